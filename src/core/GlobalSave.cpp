// "globalsave.dat" (117 lines: options, totals, achievement states, magic pickups, jelly count,
// best progress, secret-shop unlocks), the play clock, the checkpoint and best progress.
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "core/SaveData.h"
#include "core/SaveText.h"

using namespace savetext;

namespace {

constexpr int kGlobalSaveLines = 117;

// The file read at start-up was damaged or could not be read: it is kept before the first write
// replaces it, or, where the reason it could not be read may pass, never written in this run.
SaveKeep g_keepGlobal = kKeepNothing;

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
  SaveReader reader;
  if (!reader.Open(GlobalFilePath(), kGlobalSaveLines)) {
    // No file to go by (missing, unreadable, or larger than a save can be): a first start's values.
    ApplyGlobalDefaults();
  } else {
    // A missing or malformed line leaves its field as it is, and every value is taken as written,
    // out of its range too: the places that use a value guard themselves against it.
    int v[3];
    int* const volumes[3] = {&g.bgmVolume, &g.seVolume, &g.voiceVolume};
    const int n = reader.ReadInts(v, 3);
    for (int i = 0; i < n; ++i) *volumes[i] = v[i];
    reader.Read(g.totalPlaySeconds);
    reader.Read(g.totalGameOvers);
    reader.Read(g.textureFilter);
    reader.Read(g.totalDeaths);
    for (int& s : AchievementData.state) reader.Read(s);
    for (int& m : g.magicPickups) reader.Read(m);
    reader.Read(g.jellyBought);
    reader.Read(g.bestProgress);
    for (int& s : g.secretFlags) reader.Read(s);
  }
  g_keepGlobal = reader.Keep();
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
  return WriteSaveFile(GlobalFilePath(), g_keepGlobal, text);  // a failure is logged there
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
