// "globalsave.dat" (117 lines: options, totals, achievement states, magic pickups, jelly count,
// best progress, secret-shop unlocks), the play clock, the checkpoint and best progress.
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "platform/AtomicFile.h"
#include "core/SaveData.h"
#include "core/SaveText.h"

using namespace savetext;

namespace {

constexpr int kMaxBestProgress = 8;
constexpr int kGlobalSaveLines = 117;

// The file read at start-up was damaged: it is put aside before the first write replaces it.
bool g_keepDamagedGlobal = false;

std::string GlobalFilePath() { return SaveFilePath("globalsave.dat"); }

// What a first start without the file gets. jellyBought is left as it is.
void ApplyGlobalDefaults() {
  GameDataRecord& g = GameData;
  g.seVolume = 70;
  g.bgmVolume = 70;
  g.voiceVolume = 75;
  g.textureFilter = 1;
  g.totalPlaySeconds = 0;
  g.totalGameOvers = 0;
  g.totalDeaths = 0;
  g.bestProgress = 0;
  for (int& s : AchievementData.state) s = 0;
  for (int& m : g.magicPickups) m = 0;
  for (int& f : g.secretFlags) f = 0;
}

}  // namespace

void LoadGlobalSave() {
  GameDataRecord& g = GameData;
  // The defaults first: a short or damaged file keeps them for the lines it lacks.
  ApplyGlobalDefaults();
  SaveReader reader;
  if (reader.Open(GlobalFilePath(), kGlobalSaveLines)) {
    int v[3];
    int* const volumes[3] = {&g.bgmVolume, &g.seVolume, &g.voiceVolume};
    int n = reader.ReadInts(v, 3);
    for (int i = 0; i < n; ++i) *volumes[i] = Clamp(v[i], 0, 100);
    reader.ReadClamped(g.totalPlaySeconds, 0, kMaxPlaySeconds);
    reader.ReadClamped(g.totalGameOvers, 0, kCounterCap);
    reader.ReadInRange(g.textureFilter, 0, 1);
    reader.ReadClamped(g.totalDeaths, 0, kCounterCap);
    for (int& s : AchievementData.state) reader.ReadInRange(s, 0, 2);
    for (int& m : g.magicPickups) reader.ReadClamped(m, 0, kMagicPickupCap);
    reader.ReadClamped(g.jellyBought, 0, kJellyBoughtCap);
    reader.ReadInRange(g.bestProgress, 0, kMaxBestProgress);
    for (int& s : g.secretFlags) reader.ReadInRange(s, 0, 1);
  }
  g_keepDamagedGlobal = reader.Damaged();
  reader.LogDamage("LoadGlobalSave");
}

bool WriteGlobalSave() {
  const GameDataRecord& g = GameData;
  std::string text;
  text.reserve(1024);
  AppendLine(text, g.bgmVolume, g.seVolume, g.voiceVolume);
  AppendLine(text, g.totalPlaySeconds);
  AppendLine(text, g.totalGameOvers);
  AppendLine(text, g.textureFilter);
  AppendLine(text, g.totalDeaths);
  for (int s : AchievementData.state) AppendLine(text, s);
  for (int m : g.magicPickups) AppendLine(text, m);
  AppendLine(text, g.jellyBought);
  AppendLine(text, g.bestProgress);
  for (int s : g.secretFlags) AppendLine(text, s);
  if (g_keepDamagedGlobal) {
    KeepDamagedFile(GlobalFilePath());
    g_keepDamagedGlobal = false;
  }
  return WriteFileAtomic(GlobalFilePath(), text);  // a failure is logged there
}

void TickPlayTime() {
  GameDataRecord& g = GameData;
  if (++g.secondFrames < 60) return;
  g.secondFrames = 0;
  if (g.totalPlaySeconds < kMaxPlaySeconds) ++g.totalPlaySeconds;
  if (CurrentScene != SceneTitle && g.currentSlot >= 0 && g.currentSlot <= 2 &&
      g.slotPlaySeconds[g.currentSlot] < kMaxPlaySeconds)
    ++g.slotPlaySeconds[g.currentSlot];
}

void UpdateBestProgress() {
  // Boss stages in story order with the progress each stands for; the last cleared one counts.
  static constexpr struct {
    int stageIndex, progress;
  } kStoryPoints[] = {{6, 1}, {16, 2}, {27, 3}, {37, 4}, {47, 5}, {56, 6}, {57, 7}, {68, 8}};
  int candidate = 0;
  for (const auto& p : kStoryPoints)
    if (GameData.stageClear[p.stageIndex] == 1) candidate = p.progress;
  if (GameData.bestProgress < candidate) GameData.bestProgress = candidate;
}
