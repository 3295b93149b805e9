#pragma once
// Slot saves, the global save, the play clock, the checkpoint, best progress and achievements.

bool LoadSlotSave(int slot);   // false when the slot has no file (ResetSlotData ran instead)
bool WriteSlotSave();          // the slot in play, then achievements, best progress, global save
void ReadSlotSummaries();
void ResetSlotData();
void RebuildWorldClearFlags();
void LoadGlobalSave();
bool WriteGlobalSave();
void TickPlayTime();
void SetCheckpoint(float x, float y);
void UpdateBestProgress();
void EvaluateAchievements();

constexpr int kAchievementCount = 48;
struct AchievementDataRecord {
  int state[kAchievementCount] = {};  // 0 hidden, 1 hint shown, 2 achieved
};
extern AchievementDataRecord AchievementData;
// A state only rises: 2 always grants, 1 is written only over 0.
void SetAchievementState(int index, int state);
