// Fuzz target: the save readers on arbitrary text. The input stands as "save00.dat" and as
// "globalsave.dat" in a scratch save folder; the slot is loaded, the file select's summaries
// are read and the global save is loaded. Every slot value that indexes a table or drives a
// loop must come out inside its range; the global values are taken as written (their uses guard
// themselves), so what the global save holds must come back whole through a write and a load.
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

void CheckSlot() {
  const GameDataRecord& g = GameData;
  Require(In(StageSelectData.world, 1, kLastMapWorld), "the world");
  Require(IsMapNode(StageSelectData.cursorColumn, StageSelectData.cursorRow), "the cursor");
  Require(StageSelectData.cursorX == MapCursorPixelX(StageSelectData.cursorColumn) &&
              StageSelectData.cursorY == MapCursorPixelY(StageSelectData.cursorRow),
          "the cursor's pixel position");
  Require(In(Player.lives, 0, 999) && In(Player.money, 0, 9999), "lives or money");
  for (int s : g.slotPlaySeconds) Require(In(s, 0, kMaxPlaySeconds), "a slot's play time");
  for (int i = 0; i < kStageTableSize; ++i)
    Require(In(g.stageClear[i], 0, 1) && In(g.secretGoal[i], 0, 1) && In(g.moonShard[i], 0, 1) &&
                In(g.eventSeen[i], 0, 1),
            "a stage flag");
  for (int w : g.worldCleared) Require(In(w, 0, 1), "a world-cleared flag");
  for (int r : g.rabbitFriend) Require(In(r, 0, 1), "a rabbit friend");
  Require(g.slotDeaths >= 0 && g.moneySpent >= 0 && g.slotMapExits >= 0 && g.slotGameOvers >= 0,
          "a slot counter");
  for (int w : {g.slotWorld0, g.slotWorld1, g.slotWorld2}) Require(In(w, 1, 9), "a summary");
}

// The global fields and the achievement states, as the global save holds them.
struct GlobalFields {
  GameDataRecord g;
  AchievementDataRecord a;
  bool operator==(const GlobalFields& o) const {
    auto same = [](const int* x, const int* y, int n) {
      for (int i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
      return true;
    };
    return g.bgmVolume == o.g.bgmVolume && g.seVolume == o.g.seVolume && g.voiceVolume == o.g.voiceVolume &&
           g.totalPlaySeconds == o.g.totalPlaySeconds && g.totalGameOvers == o.g.totalGameOvers &&
           g.textureFilter == o.g.textureFilter && g.totalDeaths == o.g.totalDeaths &&
           g.jellyBought == o.g.jellyBought && g.bestProgress == o.g.bestProgress &&
           same(a.state, o.a.state, kAchievementStateCount) && same(g.magicPickups, o.g.magicPickups, 30) &&
           same(g.secretFlags, o.g.secretFlags, 10);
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
  fuzz_save::CheckSlot();
  fuzz_save::CheckGlobalRoundTrip(folder);

  remove(slot.c_str());
  remove(global.c_str());
  return 0;
}
