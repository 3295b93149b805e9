// The start-up sound handles and the options' volumes.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/Sound.h"
#include "platform/LunaSound.h"
#include "support/Harness.h"
#include "support/WavWriter.h"

namespace {
namespace sound_test {

TEST(SoundHandles, TheFourDoubledEffectsHaveTwoVoicesAndVolumesFollowTheOptions) {
  GameHarness h;
  for (const char* f : {"SE/jump.wav", "SE/stardust.wav", "SE/charge01.wav", "SE/bomb.wav", "SE/freeze.wav",
                        "voice/ac_01.wav", "voice/t_get26.wav", "voice/boss.wav"})
    h.WriteDataFile(f, MakeWav(22050, 1, 22050 * 10));  // long enough to still play on a loaded machine
  ASSERT_TRUE(h.Start());

  for (const char* f : {"SE/stardust.wav", "SE/charge01.wav", "SE/bomb.wav", "SE/freeze.wav"}) {
    int a = SoundHandle(f), b = SoundHandle(f, true);
    ASSERT_GE(a, 0) << f;
    ASSERT_GE(b, 0) << f;
    EXPECT_NE(a, b) << f;
    LunaSound::Play(a);
    LunaSound::Play(b);
    EXPECT_TRUE(LunaSound::IsPlaying(a) && LunaSound::IsPlaying(b)) << f;
  }
  EXPECT_EQ(SoundHandle("SE/jump.wav", true), -1);  // loaded once: no second handle

  // Start-up gave them the options read at start-up: with no "globalsave.dat", effects at 70.
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/jump.wav")), 70.0f);

  int boss = LunaSound::CreateFromFile("voice/boss.wav");
  ASSERT_GE(boss, 0);
  BossVoiceHandles[3] = boss;
  GameData.seVolume = 30;
  GameData.voiceVolume = 80;
  GameData.bgmVolume = 10;
  ApplySoundVolumes();  // the other 61 boss handles hold -1 and are passed over
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/jump.wav")), 30.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("SE/freeze.wav", true)), 30.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("voice/ac_01.wav")), 80.0f);
  EXPECT_EQ(LunaSound::Volume(SoundHandle("voice/t_get26.wav")), 80.0f);
  EXPECT_EQ(LunaSound::Volume(boss), 80.0f);
  EXPECT_EQ(LunaSound::Volume(-1), -1.0f);
  BossVoiceHandles[3] = -1;
}

TEST(SoundHandles, LoadOrderEffectsThenVoices) {
  // Positions from the start-up list: 65 effects first, then the 53 voices.
  EXPECT_STREQ(SoundFileName(0), "SE/jump.wav");
  EXPECT_STREQ(SoundFileName(24), "SE/stardust.wav");
  EXPECT_STREQ(SoundFileName(34), "SE/stardust.wav");
  EXPECT_STREQ(SoundFileName(64), "SE/darkhasira.wav");
  EXPECT_STREQ(SoundFileName(65), "voice/ac_01.wav");
  EXPECT_STREQ(SoundFileName(117), "voice/t_get26.wav");
  EXPECT_EQ(SoundFileName(118), nullptr);
  EXPECT_EQ(SoundFileName(-1), nullptr);
  for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i)
    EXPECT_STRNE(SoundFileName(i), "voice/t_get17.wav");
}

}  // namespace sound_test
}  // namespace
