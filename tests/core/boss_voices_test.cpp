// A boss's own voices: loaded into its group of the boss handles and found by their file names, so
// the fight code plays them like every other sound; reloading a group replaces only that group.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/Sound.h"
#include "platform/LunaSound.h"
#include "support/Harness.h"
#include "support/WavWriter.h"

namespace {
namespace boss_voices_test {

TEST(BossVoices, FoundByFileNameUntilTheirGroupIsReloaded) {
  GameHarness h;
  for (const char* f : {"voice/tu_magic01.wav", "voice/tu_damage03.wav", "voice/a_damage02.wav"})
    h.WriteDataFile(f, MakeWav(22050, 1, 2000));
  ASSERT_TRUE(h.Start());
  GameData.voiceVolume = 60;

  const char* const first[] = {"voice/tu_magic01.wav", "voice/tu_missing.wav", "voice/tu_damage03.wav"};
  LoadBossVoices(kTubakiVoiceFirst, first, 3);
  EXPECT_GE(BossVoiceHandles[kTubakiVoiceFirst], 0);
  EXPECT_EQ(BossVoiceHandles[kTubakiVoiceFirst + 1], -1) << "a missing file leaves its handle empty";
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav"), BossVoiceHandles[kTubakiVoiceFirst]);
  EXPECT_EQ(SoundHandle("voice/tu_damage03.wav"), BossVoiceHandles[kTubakiVoiceFirst + 2]);
  EXPECT_EQ(SoundHandle("voice/tu_missing.wav"), -1);
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav", true), -1) << "a boss voice has no second handle";
  EXPECT_EQ(LunaSound::Volume(BossVoiceHandles[kTubakiVoiceFirst + 2]), 60.0f);
  PlaySound("voice/tu_damage03.wav");
  EXPECT_TRUE(LunaSound::IsPlaying(BossVoiceHandles[kTubakiVoiceFirst + 2]));

  // Another group leaves this one alone; reloading this one replaces it.
  const char* const asuka[] = {"voice/a_damage02.wav"};
  LoadBossVoices(kAsukaVoiceFirst, asuka, 1);
  EXPECT_EQ(SoundHandle("voice/a_damage02.wav"), BossVoiceHandles[kAsukaVoiceFirst]);
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav"), BossVoiceHandles[kTubakiVoiceFirst]);
  const int asukaHandle = BossVoiceHandles[kAsukaVoiceFirst];
  const char* const second[] = {"voice/tu_damage03.wav"};
  LoadBossVoices(kTubakiVoiceFirst, second, 1);
  EXPECT_EQ(SoundHandle("voice/tu_magic01.wav"), -1);
  EXPECT_EQ(SoundHandle("voice/tu_damage03.wav"), BossVoiceHandles[kTubakiVoiceFirst]);
  EXPECT_EQ(BossVoiceHandles[kAsukaVoiceFirst], asukaHandle);
  EXPECT_EQ(LunaSound::Volume(asukaHandle), 60.0f) << "the other group's voice is still loaded";
  for (int& handle : BossVoiceHandles) {  // the next test's sounds may reuse these numbers
    LunaSound::Release(handle);
    handle = -1;
  }
}

}  // namespace boss_voices_test
}  // namespace
