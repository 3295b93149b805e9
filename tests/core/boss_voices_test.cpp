// A boss's own voices: loaded into the boss handles and found by their file names, so the fight
// code plays them like every other sound; the next boss's voices replace them.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/Sound.h"
#include "platform/LunaSound.h"
#include "support/Harness.h"
#include "support/WavWriter.h"

TEST(BossVoices, FoundByFileNameUntilTheNextBossReplacesThem) {
  GameHarness h;
  for (const char* f : {"voice/tu_magic01.wav", "voice/tu_damage03.wav", "voice/a_damage02.wav"})
    h.WriteDataFile(f, MakeWav(22050, 1, 2000));
  ASSERT_TRUE(h.Start());
  GameData.voiceVolume = 60;

  const char* const first[] = {"voice/tu_magic01.wav", "voice/tu_missing.wav", "voice/tu_damage03.wav"};
  LoadBossVoices(first, 3);
  EXPECT_GE(BossVoiceHandles[0], 0);
  EXPECT_EQ(BossVoiceHandles[1], -1) << "a missing file leaves its handle empty";
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav"), BossVoiceHandles[0]);
  EXPECT_EQ(SoundHandle("voice/tu_damage03.wav"), BossVoiceHandles[2]);
  EXPECT_EQ(SoundHandle("voice/tu_missing.wav"), -1);
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav", true), -1) << "a boss voice has no second handle";
  EXPECT_EQ(LunaSound::Volume(BossVoiceHandles[2]), 60.0f);
  PlaySound("voice/tu_damage03.wav");
  EXPECT_TRUE(LunaSound::IsPlaying(BossVoiceHandles[2]));

  const int old = BossVoiceHandles[0];
  const char* const second[] = {"voice/a_damage02.wav"};
  LoadBossVoices(second, 1);
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav"), -1);
  EXPECT_EQ(SoundHandle("voice/a_damage02.wav"), BossVoiceHandles[0]);
  EXPECT_EQ(BossVoiceHandles[2], -1);
  if (old != BossVoiceHandles[0]) {
    EXPECT_EQ(LunaSound::Volume(old), -1.0f) << "released";
  }
  LoadBossVoices(second, 0);
}
