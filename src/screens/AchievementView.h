#pragma once
// The achievements screen: eight achievements a page on six pages, the text of the one under the
// cursor and the total play time. Runs inside the title while its achievementsOpen flag is set.

void UpdateAchievementView();
void DrawAchievementView();
