// Stand-in until the save files land: nothing is read or written.
#include "data/SaveData.h"

AchievementDataRecord AchievementData;

bool LoadSlotSave(int) { return false; }
bool WriteSlotSave() { return false; }
void ReadSlotSummaries() {}
void ResetSlotData() {}
void RebuildWorldClearFlags() {}
void LoadGlobalSave() {}
bool WriteGlobalSave() { return false; }
void TickPlayTime() {}
void SetCheckpoint(float, float) {}
void UpdateBestProgress() {}
void EvaluateAchievements() {}
void SetAchievementState(int index, int state) {
  if (index < 0 || index >= kAchievementCount || state < 0 || state > 2) return;
  int& s = AchievementData.state[index];
  // A request of 0 changes nothing. 0 then 1 gives 1, 2 then 1 stays 2, and an index or state out
  // of range returns early.
  if (state == 2 || (state == 1 && s == 0)) s = state;
}
