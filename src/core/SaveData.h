#pragma once
#include <cstdint>
// Slot saves, the global save, the play clock, the checkpoint, best progress and achievements.
//
// Every save file is plain text, one to three decimal values per line, written whole to a
// temporary file in the save folder, fsync'd and renamed over the old file, so a crash or a
// full disk never leaves a torn save. Lines end in CR LF, as the Windows build writes them;
// the readers take CR LF and bare LF alike. A failed write is logged and leaves the old file. A
// file that was damaged, or that is there but could not be read, is kept as "<name>.bad" (a second
// name or a copy; the file itself stays until the write replaces it) before the first write over
// it (not over a copy kept earlier: then as "<name>.bad.1" and so on to ".bad.9"); where it cannot
// be kept, that write is skipped and the file stays. A file that could not be read for a reason
// that may pass (too many open files, too little memory, an input/output error) is never written
// in that run: it may be whole. Nothing at all is written once the folder at the save path is no
// longer the one locked at the start.

// Loads slot `slot` (0..2) for play: it becomes currentSlot, the slot fields get the new-game
// values and the file is read over them, so a short or damaged file never keeps values of the
// slot loaded before. Every value is taken as written, out of its range too (a world of 12,
// negative money), and written back so at the next save: the places that use a value guard
// themselves. False when the slot has no file (the new-game values stay).
bool LoadSlotSave(int slot);
bool LoadSlotSave();  // the slot in play (currentSlot)
// Writes the slot in play, then EvaluateAchievements, UpdateBestProgress and WriteGlobalSave,
// whatever happened to the slot file. False when either file could not be written;
// `slotWritten`, when given, tells whether the slot file itself was.
bool WriteSlotSave(bool* slotWritten = nullptr);
// The file select's summaries: world of each slot (9 when empty) and each slot's play time.
void ReadSlotSummaries();
// New-game values in the slot fields of the slot in play (nothing is written).
void ResetSlotData();
// Derives worldCleared from stageClear.
void RebuildWorldClearFlags();
// Start-up: "globalsave.dat" read over the record as it stands; a line the file lacks or cannot
// give leaves its field alone, and every value is taken as written, out of its range too. Only
// when there is no file to read (missing, unreadable, larger than a save can be) do the first
// start's values (volumes 70, 70, 75) come in.
void LoadGlobalSave();
bool WriteGlobalSave();
// Once per frame: the total clock always, the slot clock outside the title.
void TickPlayTime();
void UpdateBestProgress();
void EvaluateAchievements();

// The heroine's lives and money belong to her record in the stage layer; the slot files and
// the achievement checks reach them through these, defined there.
int32_t& PlayerLivesForSave();
int32_t& PlayerMoneyForSave();

constexpr int kAchievementCount = 48;       // achievements 0..47
constexpr int kAchievementStateCount = 70;  // entries 48..69 stay 0 but are saved
struct AchievementDataRecord {
  int cursor = 0;    // achievements screen: cell under the cursor, 0..7
  int page = 0;      // achievements screen: page shown, 0..lastPage
  int lastPage = 5;
  int state[kAchievementStateCount] = {};  // 0 hidden, 1 hint shown, 2 achieved
  int cursorBoxX = 0, cursorBoxY = 0;
  int textX = 0, textY = 0;
};
extern AchievementDataRecord AchievementData;
// A state only rises: 2 always grants, 1 is written only over 0.
void SetAchievementState(int index, int state);
// Grants `index` when `met`, else reveals its hint.
void GrantOrRevealAchievement(int index, bool met);

// The ending checks. The normal and extra endings save the slot afterwards (the result of
// WriteSlotSave is returned); the final boss's list only grants and reveals.
bool ApplyNormalEndingAchievements(bool unhurt);
bool ApplyExtraEndingAchievements(bool unhurt);
void ApplyFinalBossAchievements();
