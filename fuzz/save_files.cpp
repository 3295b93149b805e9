// Fuzz target: the save readers on arbitrary text. The input stands as "save00.dat" and as
// "globalsave.dat" in a scratch save folder; the slot is loaded, the file select's summaries
// are read and the global save is loaded. Every value of both files is taken as written (their
// uses guard themselves), so what each file holds must come back whole through a write and a
// load; only what the game derives from them (the world-cleared flags, the cursor's pixel
// position) has a range of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "core/SaveData.h"
#include "core/StageSelectData.h"
#include "stage/Player.h"

namespace fuzz_save {
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "save reader left %s out of range\n", what);
  std::abort();
}

void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "save reader: %s\n", what);
  std::abort();
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool Same(const int* x, const int* y, int n) {
  for (int i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

// The slot fields, as the slot file holds them.
struct SlotFields {
  int world, column, row, lives, money, deaths, seconds, spent, exits, gameOvers;
  int stageClear[kSavedStageEntries], secretGoal[kSavedStageEntries], moonShard[kSavedStageEntries];
  int eventSeen[kSavedStageEntries], rabbitFriend[7];
  static SlotFields Now() {
    const GameDataRecord& g = GameData;
    SlotFields f{StageSelectData.world, StageSelectData.cursorColumn, StageSelectData.cursorRow, Player.lives,
                 Player.money, g.slotDeaths, g.slotPlaySeconds[0], g.moneySpent, g.slotMapExits, g.slotGameOvers, {},
                 {}, {}, {}, {}};
    for (int i = 0; i < kSavedStageEntries; ++i) {
      f.stageClear[i] = g.stageClear[i];
      f.secretGoal[i] = g.secretGoal[i];
      f.moonShard[i] = g.moonShard[i];
      f.eventSeen[i] = g.eventSeen[i];
    }
    for (int i = 0; i < 7; ++i) f.rabbitFriend[i] = g.rabbitFriend[i];
    return f;
  }
  bool operator==(const SlotFields& o) const {
    return world == o.world && column == o.column && row == o.row && lives == o.lives && money == o.money &&
           deaths == o.deaths && seconds == o.seconds && spent == o.spent && exits == o.exits &&
           gameOvers == o.gameOvers && Same(stageClear, o.stageClear, kSavedStageEntries) &&
           Same(secretGoal, o.secretGoal, kSavedStageEntries) && Same(moonShard, o.moonShard, kSavedStageEntries) &&
           Same(eventSeen, o.eventSeen, kSavedStageEntries) && Same(rabbitFriend, o.rabbitFriend, 7);
  }
};

void CheckDerived() {
  for (int w : GameData.worldCleared) Require(In(w, 0, 1), "a world-cleared flag");
  constexpr int kFarOff = 1 << 24;
  Require(In(StageSelectData.cursorX, -kFarOff, kFarOff) && In(StageSelectData.cursorY, -kFarOff, kFarOff),
          "the cursor's pixel position");
}

void CheckSlotRoundTrip(const std::string& folder) {
  CheckDerived();
  const SlotFields loaded = SlotFields::Now();
  GameData.currentSlot = 0;
  bool slotWritten = false;
  WriteSlotSave(&slotWritten);
  Expect(slotWritten, "the slot file was not written");
  InitGameData();
  Expect(LoadSlotSave(0), "the slot file written could not be loaded");
  CheckDerived();
  Expect(SlotFields::Now() == loaded, "a slot value changed through a write and a load");
  remove((folder + "save00.dat.bad").c_str());
}

// The global fields and the achievement states, as the global save holds them.
struct GlobalFields {
  GameDataRecord g;
  AchievementDataRecord a;
  bool operator==(const GlobalFields& o) const {
    return g.bgmVolume == o.g.bgmVolume && g.seVolume == o.g.seVolume && g.voiceVolume == o.g.voiceVolume &&
           g.totalPlaySeconds == o.g.totalPlaySeconds && g.totalGameOvers == o.g.totalGameOvers &&
           g.textureFilter == o.g.textureFilter && g.totalDeaths == o.g.totalDeaths &&
           g.jellyBought == o.g.jellyBought && g.bestProgress == o.g.bestProgress &&
           Same(a.state, o.a.state, kAchievementStateCount) && Same(g.magicPickups, o.g.magicPickups, 30) &&
           Same(g.secretFlags, o.g.secretFlags, 10);
  }
};

void CheckGlobalRoundTrip(const std::string& folder) {
  const GlobalFields loaded{GameData, AchievementData};
  Expect(WriteGlobalSave(), "the global save was not written");
  InitGameData();
  AchievementData = AchievementDataRecord{};
  LoadGlobalSave();
  Expect(GlobalFields{GameData, AchievementData} == loaded, "a global value changed through a write and a load");
  remove((folder + "globalsave.dat.bad").c_str());
}
}  // namespace fuzz_save

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::string f = fuzzsupport::ScratchPath("save") + "/";
    mkdir(f.c_str(), 0755);
    std::atexit([] { rmdir(fuzzsupport::ScratchPath("save").c_str()); });
    return f;
  }();
  SetSaveFolderForTest(folder);
  const std::string slot = folder + "save00.dat";
  const std::string global = folder + "globalsave.dat";
  if (!fuzzsupport::WriteScratch(slot, data, size) || !fuzzsupport::WriteScratch(global, data, size)) return 0;

  InitGameData();
  AchievementData = AchievementDataRecord{};
  LoadSlotSave(0);
  ReadSlotSummaries();
  // The summaries leave the cursor cell in the map's record; the load sets it again.
  LoadSlotSave(0);
  LoadGlobalSave();
  fuzz_save::CheckGlobalRoundTrip(folder);
  LoadSlotSave(0);  // the round trip of the global save began from a fresh record
  fuzz_save::CheckSlotRoundTrip(folder);

  remove(slot.c_str());
  remove(global.c_str());
  return 0;
}
