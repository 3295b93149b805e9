#pragma once
// The achievement texts at AchievementData's text position: the locked label, the hint or the
// achieved text by the achievement's state. Indices outside 0..47 draw nothing.

// The CP932 text achievement `index` shows in its present state (language 2 English, any other
// Japanese); null when it shows none.
const char* AchievementText(int index, int language);
void DrawAchievementTextJP(int index);
void DrawAchievementTextEN(int index);
