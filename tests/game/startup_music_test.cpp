// Start-up's title music through the real mixer: the music engine's decoder thread and its hook
// into the SDL audio callback (dummy audio driver), from the first frame to a clean shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/Bgm.h"
#include "game/GameMain.h"
#include "core/Sound.h"
#include "platform/BGMPlayer.h"
#include "platform/LunaSound.h"
#include "support/Harness.h"
#include "support/OggWriter.h"
#include "support/WavWriter.h"

namespace {
namespace startup_music_test {

namespace {
// A quarter second of stereo: shorter than the title's loop, so the track loops at its end.
const std::vector<uint8_t>& ShortOgg() {
  static const std::vector<uint8_t> bytes = OggWriter::Encode(OggWriter::Sweep(11025, 2), 2, 44100);
  return bytes;
}

std::atomic<float> g_peak{0};
std::atomic<int> g_blocks{0};
// The engine's mix, measured on its way to the output.
void Tap(float* stereo, int frames, void* user) {
  BGM_Mix(stereo, frames, user);
  float peak = g_peak.load();
  for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::fabs(stereo[i]));
  g_peak = peak;
  ++g_blocks;
}

// Runs the engine as the program does: a decoder thread feeding the mixer's callback.
class StartupMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BGM_Uninitialize();  // an engine another test left running headless
    BGM_SetHeadlessForTest(false);
    SetBGMPlayerUnavailableForTest(false);
  }
  void TearDown() override {
    h.Stop();
    SetBGMPlayerUnavailableForTest(false);
    EXPECT_EQ(BGM_LiveObjectCount(), 0);
  }
  GameHarness h;
};
}  // namespace

TEST_F(StartupMusicTest, TitleMusicPlaysThroughTheMixerFromTheFirstFrameAndStopsCleanly) {
  h.WriteDataFile("data/BGM/title.ogg", ShortOgg());
  CurrentScene = SceneStage;
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(LunaSound::DeviceOpen());

  ASSERT_EQ(h.Step(1), 1);
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(CurrentBgmNumber, 20);
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->IsPlaying());
  ASSERT_EQ(LunaSound::StreamSource(), &BGM_Mix);  // the engine feeds the mixer's callback

  // Listen to what the engine adds on the audio thread for half a second of frames, longer than
  // the file: the samples arrive, and the track loops on past its end.
  g_peak = 0;
  g_blocks = 0;
  LunaSound::SetStreamSource(Tap, nullptr);
  for (int i = 0; i < 30 || (g_blocks < 30 && i < 300); ++i) {
    h.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  LunaSound::SetStreamSource(BGM_Mix, nullptr);
  EXPECT_GE(g_blocks.load(), 30);
  EXPECT_GT(g_peak.load(), 0.05f);  // the sweep reached the output (at the BGM volume, 70: -12 dB)
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->IsPlaying());

  // Shutdown releases the track, stops the decoder thread and takes the hook off the mixer.
  h.Stop();
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(BGM_LiveObjectCount(), 0);
  EXPECT_EQ(LunaSound::StreamSource(), nullptr);
  EXPECT_FALSE(LunaSound::DeviceOpen());

  // A second run in the same process starts the music again.
  ASSERT_TRUE(h.Start());
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->IsPlaying());
}

TEST_F(StartupMusicTest, WithoutAMusicLibraryTheGameRunsEveryScenePlayingSoundsButNoMusic) {
  h.WriteDataFile("data/BGM/title.ogg", ShortOgg());
  h.WriteDataFile("SE/jump.wav", MakeWav(22050, 1, 2000));
  SetBGMPlayerUnavailableForTest(true);
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_EQ(CurrentBgmNumber, 20);
  for (int scene : {SceneTitle, SceneStageSelect, SceneStage}) {
    CurrentScene = scene;
    EXPECT_EQ(h.Step(2), 2) << scene;
    PlaySound("SE/jump.wav");
    EXPECT_TRUE(LunaSound::IsPlaying(SoundHandle("SE/jump.wav"))) << scene;
    EXPECT_EQ(CurrentBgm, nullptr) << scene;
  }
}

}  // namespace startup_music_test
}  // namespace
