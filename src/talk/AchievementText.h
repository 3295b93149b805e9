#pragma once
// The achievement texts at AchievementData's text position: the locked label, the hint or the
// achieved text by the achievement's state. Indices outside 0..47 draw nothing.
void DrawAchievementTextJP(int index);
void DrawAchievementTextEN(int index);
