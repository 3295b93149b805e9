// "globalsave.dat" through the real start-up and shutdown: the first exit writes the defaults,
// and a start followed by an exit gives back exactly the file it read.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/GameData.h"
#include "core/SaveData.h"
#include "platform/RegularFile.h"
#include "support/Harness.h"
#include "support/SaveWriter.h"

namespace {
namespace save_startup_test {

namespace {

std::string Bytes(const savefix::GlobalFile& f) {
  std::string bytes;
  for (const auto& line : f.Lines()) bytes += line + "\r\n";
  return bytes;
}

// Runs the game from start-up to shutdown with a few frames (under a second, so the play clock
// does not move) and returns the bytes of "globalsave.dat" afterwards.
std::string StartAndExit(GameHarness& h) {
  EXPECT_TRUE(h.Start());
  EXPECT_EQ(h.Step(30), 30);
  h.Stop();
  return savefix::ReadFileBytes(h.SaveDir() + "globalsave.dat");
}

TEST(GlobalSaveProgram, FirstExitWritesTheDefaultsAndTheNextStartReadsThemBackUnchanged) {
  GameHarness h;
  // Leftovers of earlier tests in this program must not leak into the first start.
  AchievementData.state[20] = 2;
  GameData.jellyBought = 7;
  ASSERT_FALSE(savefix::FileExists(h.SaveDir() + "globalsave.dat"));

  // 117 lines: volumes 70 (music), 70 (effects), 75 (voices), filtering on, all else 0.
  const savefix::GlobalFile defaults;
  const std::string expected = Bytes(defaults);
  ASSERT_EQ(defaults.Lines().size(), 117u);
  ASSERT_EQ(defaults.Lines()[0], "70 70 75");
  EXPECT_EQ(StartAndExit(h), expected);

  // The second start reads them: the options show 70, 70, 75 and filtering on.
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(GameData.bgmVolume, 70);
  EXPECT_EQ(GameData.seVolume, 70);
  EXPECT_EQ(GameData.voiceVolume, 75);
  EXPECT_EQ(GameData.textureFilter, 1);
  EXPECT_EQ(GameData.Language, 2);  // English, whatever the files hold
  for (int s : AchievementData.state) EXPECT_EQ(s, 0);
  h.Stop();
  EXPECT_EQ(savefix::ReadFileBytes(h.SaveDir() + "globalsave.dat"), expected);
  EXPECT_EQ(StartAndExit(h), expected);
}

TEST(GlobalSaveProgram, AFileOfTheUsersValuesPassesThroughAStartAndExitUnchanged) {
  GameHarness h;
  savefix::GlobalFile f;
  f.bgmVolume = 35;
  f.seVolume = 100;
  f.voiceVolume = 0;
  f.totalPlaySeconds = 3599999;  // at the cap, so the frames of this run cannot move it
  f.totalGameOvers = 21;
  f.textureFilter = 0;
  f.totalDeaths = 1001;
  for (int k = 0; k < 48; ++k) f.achievements[k] = (k * 5) % 3;
  for (int k = 0; k < 30; ++k) f.magicPickups[k] = k == 17 ? 0 : 1000 - k;
  f.jellyBought = 5001;
  f.bestProgress = 8;
  f.secretFlags[0] = f.secretFlags[1] = 1;
  const std::string bytes = Bytes(f);
  savefix::WriteBytes(h.SaveDir() + "globalsave.dat", bytes);

  EXPECT_EQ(StartAndExit(h), bytes);
  EXPECT_EQ(GameData.voiceVolume, 0);
  EXPECT_EQ(GameData.bestProgress, 8);
  EXPECT_EQ(AchievementData.state[47], (47 * 5) % 3);
}

// The global save could not be read at start-up for a reason that passes (too many open files,
// too little memory, an input/output error): the run goes on with the first start's values, but
// its exit writes nothing over the file and says so; the next start reads the player's values.
TEST(GlobalSaveProgram, AFileThatCouldNotBeReadForAPassingReasonComesThroughTheRunWhole) {
  for (const int error : {EMFILE, ENOMEM, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    GameHarness h;
    savefix::GlobalFile f;
    f.bgmVolume = 35;
    f.totalPlaySeconds = 3599999;
    f.achievements[5] = 2;
    const std::string bytes = Bytes(f);
    const std::string path = h.SaveDir() + "globalsave.dat";
    savefix::WriteBytes(path, bytes);
    FailOpenForTest(path, error);
    ASSERT_TRUE(h.Start());
    FailOpenForTest("", 0);  // the reason passes while the game runs
    EXPECT_EQ(GameData.bgmVolume, 70);
    EXPECT_EQ(h.Step(30), 30);
    h.Stop();
    EXPECT_EQ(savefix::ReadFileBytes(path), bytes);
    EXPECT_FALSE(savefix::FileExists(path + ".bad"));
    EXPECT_TRUE(h.Logged("【KeepBeforeWrite】 " + path +
                         " is not written: it could not be read in this run for a reason that may pass, so it is "
                         "left as it is; this run's changes to it are not saved\n"));
    EXPECT_EQ(StartAndExit(h), bytes);
    EXPECT_EQ(GameData.bgmVolume, 35);
  }
}

}  // namespace

}  // namespace save_startup_test
}  // namespace
