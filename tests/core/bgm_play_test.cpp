// PlayBGM and the BGM table: which numbers play, restart, stop or do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "platform/LunaSound.h"
#include "support/MusicFixture.h"
#include "support/OggWriter.h"

namespace {
namespace bgm_play_test {

namespace {
class PlayBgmTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    ref = OggWriter::DecodeStereo(SweepOgg());
    for (const char* name : {"BGM/title.ogg", "BGM/w2.ogg", "BGM/stageselect.ogg"}) Put("data2", name, SweepOgg());
  }
  // The next frames continue the track from `frame` of the sweep.
  void ExpectPlaysFrom(size_t frame, int frames = 1000) {
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_LE(MaxDiff(Render(frames), 0, ref, frame, size_t(frames), gain), 1e-6f) << "from " << frame;
  }
  std::vector<float> ref;
  float gain = LunaSound::VolumeToGain(100);
};

TEST_F(PlayBgmTest, TheTableNamesTheFileOfEachNumber) {
  struct Row {
    int number;
    const char* file;
  };
  const Row rows[] = {{0, nullptr},  {1, "BGM/w1.ogg"},  {9, "BGM/title.ogg"},     {12, nullptr},
                      {16, nullptr}, {20, "BGM/title.ogg"}, {21, "BGM/stageselect.ogg"}, {34, nullptr},
                      {43, "BGM/hs_st1.ogg"}, {44, "BGM/hs_chat.ogg"}, {49, nullptr}, {50, "BGM/muteki.ogg"},
                      {51, "BGM/staffroll.ogg"}, {52, nullptr}, {-1, nullptr}};
  for (const Row& r : rows) {
    const char* f = BgmFileName(r.number);
    if (!r.file)
      EXPECT_EQ(f, nullptr) << r.number;
    else
      EXPECT_STREQ(f, r.file) << r.number;
  }
}

TEST_F(PlayBgmTest, TheNumberPlayingGoesOnAndAnotherNumberStartsOver) {
  PlayBGM(20);
  EXPECT_EQ(CurrentBgmNumber, 20);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->IsPlaying());
  ExpectPlaysFrom(0);
  PlayBGM(20);  // goes on where it was
  ExpectPlaysFrom(1000);
  PlayBGM(9);   // the same file under another number: starts over
  EXPECT_EQ(CurrentBgmNumber, 9);
  ExpectPlaysFrom(0);
  EXPECT_EQ(BGM_LiveObjectCount(), 1);
}

TEST_F(PlayBgmTest, SilentRowsAndNumbersOutsideTheTableStopTheMusic) {
  for (int number : {0, 12, 60, -1, 52, 16}) {
    SCOPED_TRACE(number);
    PlayBGM(21);
    ASSERT_NE(CurrentBgm, nullptr);
    PlayBGM(number);
    EXPECT_EQ(CurrentBgm, nullptr);
    EXPECT_EQ(CurrentBgmNumber, number);
    EXPECT_EQ(BGM_LiveObjectCount(), 0);
    const std::vector<float> out = Render(500);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  }
}

TEST_F(PlayBgmTest, ATrackThatFailedToOpenIsNotTriedAgainUntilAnotherNumberPlays) {
  PlayBGM(5);  // "BGM/w5.ogg" does not exist
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(CurrentBgmNumber, 5);
  Put("data2", "BGM/w5.ogg", SweepOgg());
  PlayBGM(5);
  EXPECT_EQ(CurrentBgm, nullptr);
  PlayBGM(0);
  PlayBGM(5);
  ASSERT_NE(CurrentBgm, nullptr);
  ExpectPlaysFrom(0);
}

TEST_F(PlayBgmTest, FinishedAndStoppedTracksAreCreatedAgain) {
  PlayBGM(2);  // no loop
  Render(Rate() + 100);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_FALSE(CurrentBgm->IsPlaying());
  PlayBGM(2);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->IsPlaying());
  ExpectPlaysFrom(0);

  Render(3000);
  StopCurrentBgm();
  EXPECT_EQ(CurrentBgmNumber, 2);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_FALSE(CurrentBgm->IsPlaying());
  PlayBGM(2);
  ExpectPlaysFrom(0);
  EXPECT_EQ(BGM_LiveObjectCount(), 1);
}

TEST_F(PlayBgmTest, TheTablesLoopPointsAndTheGameVolumeApply) {
  // Title: loop start 192 with an end far past this short file, so it loops at the file's end.
  GameData.bgmVolume = 40;
  gain = LunaSound::VolumeToGain(40);
  PlayBGM(9);
  Render(Rate() - 500);
  ExpectPlaysFrom(size_t(Rate() - 500), 500);
  ExpectPlaysFrom(192, 800);
  // Stage select: loop start 0.
  PlayBGM(21);
  Render(Rate());
  ExpectPlaysFrom(0, 500);
}

TEST_F(PlayBgmTest, WithoutTheMusicEngineNothingPlaysAndNumbersAreStillKept) {
  // As with a music library that is missing or lacks one of its four entry points.
  SetBGMPlayerUnavailableForTest(true);
  EXPECT_FALSE(LoadBGMPlayer());
  PlayBGM(20);
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(CurrentBgmNumber, 20);
  PlayBGM(21);
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(CurrentBgmNumber, 21);
  UnloadBGMPlayer();  // nothing bound: calls nothing
  SetBGMPlayerUnavailableForTest(false);
  EXPECT_TRUE(LoadBGMPlayer());
  PlayBGM(20);
  EXPECT_NE(CurrentBgm, nullptr);
}
}  // namespace

}  // namespace bgm_play_test
}  // namespace
