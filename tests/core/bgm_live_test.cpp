// The music as the started game plays it: the roots the start-up registers, SDL's (dummy) audio
// device pulling the mix on its own thread, and the decoder thread feeding it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "platform/BGMPlayer.h"
#include "platform/LunaSound.h"
#include "support/Harness.h"
#include "support/OggWriter.h"
#include "support/PackWriter.h"

namespace {
namespace bgm_live_test {

namespace {
class BgmLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BGM_Uninitialize();
    BGM_SetHeadlessForTest(false);  // the engine as the program runs it
    SetBGMPlayerUnavailableForTest(false);
  }
  void TearDown() override {
    h.Stop();
    EXPECT_EQ(BGM_LiveObjectCount(), 0);
  }
  // A short track (a tenth of a second), so a track that is not looped ends soon.
  static const std::vector<uint8_t>& ShortOgg() {
    static const std::vector<uint8_t> bytes = OggWriter::Encode(OggWriter::Sweep(4410, 2), 2, 44100);
    return bytes;
  }
  // Waits (up to a few seconds of real time) until the mixer has played the current track out.
  static bool PlaysToItsEnd() {
    for (int i = 0; i < 1000 && CurrentBgm && CurrentBgm->IsPlaying(); ++i) SDL_Delay(5);
    return CurrentBgm && !CurrentBgm->IsPlaying();
  }
  GameHarness h;
};

TEST_F(BgmLiveTest, TracksComeFromTheTwoRegisteredRootsOnly) {
  using testsupport::BuildPack;
  h.WriteDataFile("data2/BGM/w2.ogg", ShortOgg());
  h.WriteDataFile("data/bgm/W5.OGG", ShortOgg());  // any letter case
  h.WriteDataFile("data2.bin", BuildPack({{"BGM/w7.ogg", ShortOgg()}}));
  h.WriteDataFile("data.bin", BuildPack({{"BGM/wselect.ogg", ShortOgg()}}));
  // Places the images and sounds are searched, but not the music.
  h.WriteDataFile("datae/BGM/iseki.ogg", ShortOgg());
  h.WriteDataFile("datae.bin", BuildPack({{"BGM/boss05.ogg", ShortOgg()}}));
  h.WriteDataFile("BGM/w8.ogg", ShortOgg());
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(LunaSound::DeviceOpen()) << "the dummy output did not open";

  struct Case {
    int number;
    bool found;
  };
  const Case cases[] = {{2, true}, {5, true}, {7, true}, {8, true}, {35, false}, {14, false}, {42, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    PlayBGM(c.number);
    EXPECT_EQ(CurrentBgm != nullptr, c.found);
    if (c.found) {
      EXPECT_TRUE(PlaysToItsEnd()) << "the device's mixer plays the track out";
    }
  }
}

TEST_F(BgmLiveTest, SwitchingTracksEveryFrameNeitherLeaksNorHangs) {
  h.WriteDataFile("data2/BGM/w2.ogg", ShortOgg());       // no loop
  h.WriteDataFile("data2/BGM/title.ogg", ShortOgg());    // 9 and 20: loop start past this file
  h.WriteDataFile("data2/BGM/stageselect.ogg", ShortOgg());  // 21: loops from 0
  std::vector<uint8_t> cut = ShortOgg();
  cut.resize(cut.size() / 2);
  h.WriteDataFile("data/BGM/shop.ogg", cut);  // 23: damaged
  h.WriteDataFile("data.bin", testsupport::BuildPack({{"BGM/hs_st1.ogg", ShortOgg()}}));  // 43: loop in seconds
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(LunaSound::DeviceOpen()) << "the dummy output did not open";

  const int numbers[] = {2, 9, 20, 21, 0, 23, 43, 12, 60, 21};
  for (int frame = 0; frame < 300; ++frame) {
    PlayBGM(numbers[frame % 10]);
    if (frame % 7 == 0) StopCurrentBgm();
    if (frame % 5 == 0 && CurrentBgm) CurrentBgm->SetVolume(static_cast<float>(frame % 101));
    if (frame % 3 == 0) h.Step(1);
    if (frame % 4 == 0) SDL_Delay(1);  // lets the device's thread and the decoder run in between
    ASSERT_LE(BGM_LiveObjectCount(), 1);
  }
  // Still alive afterwards: a fresh track plays out through the device.
  GameData.bgmVolume = 100;
  PlayBGM(2);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(PlaysToItsEnd());
  PlayBGM(21);
  EXPECT_EQ(BGM_LiveObjectCount(), 1);
  h.Stop();  // releases the track and stops the decoder thread
  EXPECT_EQ(CurrentBgm, nullptr);
}
}  // namespace

}  // namespace bgm_live_test
}  // namespace
