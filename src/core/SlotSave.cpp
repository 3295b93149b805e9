// The slot files "save00.dat" to "save02.dat": 196 lines holding the world-map position, the
// heroine's lives and money and the slot fields of the game-wide record.
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "core/SaveData.h"
#include "core/SaveText.h"
#include "platform/LunaLog.h"
#include "core/StageSelectData.h"

using namespace savetext;

namespace {

constexpr int kRabbitFriendEntries = 7;
constexpr int kEmptySlotWorld = 9;
constexpr int kSlotSaveLines = 196;

// A slot whose file was damaged or could not be read when it was looked at: the file is kept
// before the next write of that slot replaces it.
SaveKeep g_keepSlot[3] = {};

bool IsSlot(int slot) { return slot >= 0 && slot <= 2; }

std::string SlotFilePath(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "save0%d.dat", slot);
  return SaveFilePath(name);
}

// Lines 1 and 2: the world and the cursor cell, each value as written (a world of 12 or a cell
// off the grid too: the map guards itself where it uses them). A line that is missing or not
// numbers leaves what it would fill as it is.
void ReadWorldAndCursor(SaveReader& reader, int& world, int& column, int& row) {
  int v[2];
  if (reader.ReadInts(v, 1) == 1) world = v[0];
  const int n = reader.ReadInts(v, 2);
  if (n >= 1) column = v[0];
  if (n >= 2) row = v[1];
}

// Lines 7 to 96: stage cleared, secret goal and moon shard of one entry, as written.
void ReadStageFlags(SaveReader& reader, int entry) {
  GameDataRecord& g = GameData;
  int* const fields[3] = {&g.stageClear[entry], &g.secretGoal[entry], &g.moonShard[entry]};
  int v[3];
  const int n = reader.ReadInts(v, 3);
  for (int i = 0; i < n; ++i) *fields[i] = v[i];
}

}  // namespace

void ResetSlotData() {
  GameDataRecord& g = GameData;
  PlayerLivesForSave() = 5;
  PlayerMoneyForSave() = 100;
  StageSelectData.world = 1;
  PlaceMapCursor(0, 0);
  for (int i = 0; i < kSavedStageEntries; ++i) {
    g.stageClear[i] = 0;
    g.secretGoal[i] = 0;
    g.moonShard[i] = 0;
    g.eventSeen[i] = 0;
  }
  if (IsSlot(g.currentSlot)) g.slotPlaySeconds[g.currentSlot] = 0;
  for (int& w : g.worldCleared) w = 0;
  g.slotGameOvers = 0;
  g.slotDeaths = 0;
  g.moneySpent = 0;
  g.slotMapExits = 0;
  for (int& r : g.rabbitFriend) r = 0;
}

void RebuildWorldClearFlags() {
  // worldCleared entry and the boss stage that clears it; entry 6 has none.
  static constexpr struct {
    int entry, stageIndex;
  } kWorldBoss[] = {{0, 6}, {1, 16}, {2, 27}, {3, 37}, {4, 47}, {5, 57}, {7, 68}};
  for (int& w : GameData.worldCleared) w = 0;
  for (const auto& b : kWorldBoss)
    if (GameData.stageClear[b.stageIndex] == 1) GameData.worldCleared[b.entry] = 1;
}

bool LoadSlotSave() { return LoadSlotSave(GameData.currentSlot); }

bool LoadSlotSave(int slot) {
  if (!IsSlot(slot)) {
    LogPrintf("【LoadSlotSave】 no such slot: %d\n", slot);
    return false;
  }
  GameDataRecord& g = GameData;
  g.currentSlot = slot;
  // Every field starts from the new game, so what the file lacks never comes from the slot
  // that was loaded before.
  ResetSlotData();
  SaveReader reader;
  const bool opened = reader.Open(SlotFilePath(slot), kSlotSaveLines);
  if (opened) {
    // Every value is taken as written, out of its range too (a world of 12, negative money), and
    // so written back at the next save; the places that use a value guard themselves against it.
    int world = StageSelectData.world, column = StageSelectData.cursorColumn, row = StageSelectData.cursorRow;
    ReadWorldAndCursor(reader, world, column, row);
    StageSelectData.world = world;
    PlaceMapCursor(column, row);

    reader.Read(PlayerLivesForSave());
    reader.Read(PlayerMoneyForSave());
    reader.Read(g.slotDeaths);
    reader.Read(g.slotPlaySeconds[slot]);

    for (int i = 0; i < kSavedStageEntries; ++i) ReadStageFlags(reader, i);
    for (int i = 0; i < kSavedStageEntries; ++i) reader.Read(g.eventSeen[i]);
    RebuildWorldClearFlags();

    reader.Read(g.moneySpent);
    reader.Read(g.slotMapExits);
    reader.Read(g.slotGameOvers);
    for (int i = 0; i < kRabbitFriendEntries; ++i) reader.Read(g.rabbitFriend[i]);
  }
  g_keepSlot[slot] = reader.Keep();
  reader.LogDamage("LoadSlotSave");
  return opened;
}

void ReadSlotSummaries() {
  GameDataRecord& g = GameData;
  int* const summary[3] = {&g.slotWorld0, &g.slotWorld1, &g.slotWorld2};
  for (int s = 0; s < 3; ++s) {
    // The title only shows what it finds; a damaged file is reported when the slot is loaded.
    SaveReader reader;
    if (!reader.Open(SlotFilePath(s), kSlotSaveLines)) {
      *summary[s] = kEmptySlotWorld;
      // A file that is there but cannot be read shows as an empty slot, and whatever the player
      // does with the slot (a new game, a delete) first keeps a copy of it, or, where the reason
      // may pass, leaves it alone.
      if (reader.CouldNotRead()) g_keepSlot[s] = reader.Keep();
      continue;
    }
    // Read now: a reason that passed has passed.
    if (g_keepSlot[s] == kLeaveAlone) g_keepSlot[s] = kKeepNothing;
    int world = 1, column = 0, row = 0;
    ReadWorldAndCursor(reader, world, column, row);
    // The summary reads the cursor into the map's cursor cell, which the slot load or a new
    // game sets again before the map runs.
    StageSelectData.cursorColumn = column;
    StageSelectData.cursorRow = row;
    // A slot still standing on the first cell of world 1 counts as empty.
    *summary[s] = (world == 1 && column == 0 && row == 0) ? kEmptySlotWorld : world;
    int skipped[1];
    for (int line = 3; line <= 5; ++line) reader.ReadInts(skipped, 1);
    // A missing or damaged line 6 leaves the time the title already knows for the slot.
    reader.Read(g.slotPlaySeconds[s]);
  }
}

bool WriteSlotSave(bool* slotWritten) {
  GameDataRecord& g = GameData;
  bool ok = false;
  const int slot = g.currentSlot;
  if (!IsSlot(slot)) {
    LogPrintf("【WriteSlotSave】 no such slot: %d\n", slot);
  } else {
    std::string text;
    text.reserve(2048);
    AppendLine(text, StageSelectData.world);
    AppendLine(text, StageSelectData.cursorColumn, StageSelectData.cursorRow);
    AppendLine(text, PlayerLivesForSave());
    AppendLine(text, PlayerMoneyForSave());
    AppendLine(text, g.slotDeaths);
    AppendLine(text, g.slotPlaySeconds[slot]);
    for (int i = 0; i < kSavedStageEntries; ++i)
      AppendLine(text, g.stageClear[i], g.secretGoal[i], g.moonShard[i]);
    for (int i = 0; i < kSavedStageEntries; ++i) AppendLine(text, g.eventSeen[i]);
    AppendLine(text, g.moneySpent);
    AppendLine(text, g.slotMapExits);
    AppendLine(text, g.slotGameOvers);
    for (int i = 0; i < kRabbitFriendEntries; ++i) AppendLine(text, g.rabbitFriend[i]);
    ok = WriteSaveFile(SlotFilePath(slot), g_keepSlot[slot], text);  // a failure is logged there
  }
  if (slotWritten) *slotWritten = ok;
  EvaluateAchievements();
  UpdateBestProgress();
  const bool globalOk = WriteGlobalSave();
  return ok && globalOk;
}
