// The log names every file the start-up looks for and cannot find or cannot use: sounds, music,
// fonts, archives and the stage list, one line each, so that a player who brings a data folder
// with something missing learns what from the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Sound.h"
#include "game/GameMain.h"
#include "support/Harness.h"

namespace {
namespace missing_data_log_test {

namespace {
int Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

std::string Joined(const std::vector<std::string>& log) {
  std::string all;
  for (const std::string& l : log) all += l.back() == '\n' ? l : l + "\n";
  return all;
}
}  // namespace

TEST(MissingDataLog, WithNoDataEveryStartUpSoundIsNamedOnce) {
  GameHarness h;
  CurrentScene = SceneStage;
  ASSERT_TRUE(h.Start());
  const auto& log = h.Log();
  // Four files are loaded into two handles each: a line for each load.
  for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i) {
    const std::string file = SoundFileName(i);
    int loads = 0;
    for (int j = 0; j < kSoundEffectCount + kCommonVoiceCount; ++j) loads += file == SoundFileName(j);
    EXPECT_EQ(Count(log, "LunaSound: " + file + ": not found; no sound\n"), loads) << file;
  }
}

// One data folder per case, made before the start; the line the log must hold after the first
// frame (the title has asked for its music by then).
TEST(MissingDataLog, EachFileThatCannotBeFoundOrUsedHasItsLine) {
  struct Case {
    const char* what;
    std::function<void(GameHarness&)> make;
    const char* line;
  } cases[] = {
      {"no data at all: the stage list", [](GameHarness&) {},
       "【LoadStageList】 stage/stagelist.bin: the stage list was not found; as if empty\n"},
      {"no data at all: an archive and its folder", [](GameHarness&) {},
       "LunaFile: datae.bin: no archive, and no folder datae/: nothing is read from this slot\n"},
      {"no data at all: the title's music", [](GameHarness&) {}, "BGM: BGM/title.ogg: not found; no music\n"},
      {"no data at all: a font", [](GameHarness&) {},
       "CBaseFontSheet: font.lfd: not found; the font is not loaded\n"},
      {"an archive missing beside its folder", [](GameHarness& h) { h.WriteDataFile("data2/readme.txt", "x"); },
       "LunaFile: data2.bin: no archive; the folder data2/ serves loose files only\n"},
      {"an archive that is a pipe",
       [](GameHarness& h) { ASSERT_EQ(mkfifo((h.DataDir() + "data.bin").c_str(), 0644), 0); },
       "LunaFile: data.bin: not a regular file, and no folder data/: nothing is read from this slot\n"},
      {"an archive that is a folder", [](GameHarness& h) { h.WriteDataFile("datae.bin/x", "x"); },
       "LunaFile: datae.bin: not a regular file, and no folder datae/: nothing is read from this slot\n"},
      {"a sound that is no WAV", [](GameHarness& h) { h.WriteDataFile("SE/jump.wav", "not a sound at all"); },
       "LunaSound: SE/jump.wav: not a WAV sound this game can play; no sound\n"},
      {"an empty sound", [](GameHarness& h) { h.WriteDataFile("SE/jump.wav", ""); },
       "LunaSound: SE/jump.wav: 0 bytes is no sound of this game (1 to 33554432); no sound\n"},
      {"music that is no Ogg Vorbis",
       [](GameHarness& h) { h.WriteDataFile("data/BGM/title.ogg", std::string(4096, 'x')); },
       "BGM: BGM/title.ogg: not Ogg Vorbis; no music\n"},
      {"a stage list naming a missing stage",
       [](GameHarness& h) { h.WriteDataFile("data/stage/stagelist.bin", std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0}); },
       "【LoadStageList】 stage/1_1Root.bml: the stage root was not found; as if empty\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    c.make(h);
    CurrentScene = SceneStage;
    ASSERT_TRUE(h.Start());
    h.Step(1);
    EXPECT_EQ(Count(h.Log(), c.line), 1) << "wanted: " << c.line << "the log:\n" << Joined(h.Log());
    h.Stop();
  }
}

}  // namespace missing_data_log_test
}  // namespace
