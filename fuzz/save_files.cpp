// Fuzz target: the save readers on arbitrary text. The input stands as "save00.dat" and as
// "globalsave.dat" in a scratch save folder; the slot is loaded, the file select's summaries
// are read and the global save is loaded, and every value that indexes a table or drives a
// loop must come out inside its range.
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

void CheckGlobal() {
  const GameDataRecord& g = GameData;
  for (int v : {g.bgmVolume, g.seVolume, g.voiceVolume}) Require(In(v, 0, 100), "a volume");
  Require(In(g.totalPlaySeconds, 0, kMaxPlaySeconds), "the total play time");
  Require(g.totalGameOvers >= 0 && g.totalDeaths >= 0, "a total");
  Require(In(g.textureFilter, 0, 1), "the filter");
  for (int s : AchievementData.state) Require(In(s, 0, 2), "an achievement state");
  for (int m : g.magicPickups) Require(In(m, 0, kMagicPickupCap), "a pickup count");
  Require(In(g.jellyBought, 0, kJellyBoughtCap), "the jelly count");
  Require(In(g.bestProgress, 0, 8), "best progress");
  for (int f : g.secretFlags) Require(In(f, 0, 1), "a secret flag");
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
  fuzz_save::CheckGlobal();

  remove(slot.c_str());
  remove(global.c_str());
  return 0;
}
