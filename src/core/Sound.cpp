/*
 * Loads the start-up sound files into SoundHandles, one handle for each entry of kSoundFiles and
 * in the same order. It also loads boss voices into BossVoiceHandles and records each boss
 * handle's path in g_bossVoiceFiles. SoundHandle turns a file path back into a handle, searching
 * the common table first and then the boss paths, and PlaySound plays whatever handle it finds.
 * Volumes come from GameData: effects use seVolume, and both common and boss voices use
 * voiceVolume.
 */
#include "core/Sound.h"

#include <cstring>

#include "core/GameData.h"
#include "platform/Luna.h"
#include "platform/LunaSound.h"

int SoundHandles[kSoundEffectCount + kCommonVoiceCount] = {};
int BossVoiceHandles[kBossVoiceCount] = {};
// Holds the caller's pointers as given, not copies of the strings, so the file arrays passed to
// LoadBossVoices must outlive any lookup by path; each entry is null until its handle is first
// loaded.
static const char* g_bossVoiceFiles[kBossVoiceCount] = {};  // the file of each boss handle

namespace {
// Load order: the 65 effects, then the 53 common voices. Four effects appear twice; each load
// gets its own handle so both can sound at once.
const char* const kSoundFiles[kSoundEffectCount + kCommonVoiceCount] = {
    "SE/jump.wav", "SE/playerdamage.wav", "SE/save.wav", "SE/coin.wav",
    "SE/lifeup.wav", "SE/1UP.wav", "SE/itembuy.wav", "SE/magicget.wav",
    "SE/bane.wav", "SE/magic_fire.wav", "SE/menuopen.wav", "SE/menucancel.wav",
    "SE/stump.wav", "SE/menufocus.wav", "SE/titlefocus.wav", "SE/titledecide.wav",
    "SE/chakuti.wav", "SE/stagemove.wav", "SE/stagestart.wav", "SE/tueswing.wav",
    "SE/tuepoko.wav", "SE/ice.wav", "SE/sword02.wav", "SE/sword03.wav",
    "SE/stardust.wav", "SE/blockopen.wav", "SE/charge01.wav", "SE/charge03.wav",
    "SE/headhit.wav", "SE/thunder.wav", "SE/worldstop.wav", "SE/speedup.wav",
    "SE/slow.wav", "SE/crash.wav", "SE/stardust.wav", "SE/ball.wav",
    "SE/secretmoon.wav", "SE/floorbrake.wav", "SE/rockbrake.wav", "SE/bomb.wav",
    "SE/floorbrake_first.wav", "SE/enemydead.wav", "SE/bossdamage.wav", "SE/bossbrake.wav",
    "SE/freeze.wav", "SE/shot_s.wav", "SE/shot_m.wav", "SE/freeze.wav",
    "SE/acs.wav", "SE/charge01.wav", "SE/biribiri.wav", "SE/bomb.wav",
    "SE/usagitalk.wav", "SE/yamihina_tukinoyamai.wav", "SE/darkshot.wav", "SE/dooropen.wav",
    "SE/windshot.wav", "SE/submenuopen.wav", "SE/submenudecide.wav", "SE/puni.wav",
    "SE/gameover.wav", "SE/enemyshoukan.wav", "SE/darklaser.wav", "SE/darkcharge.wav",
    "SE/darkhasira.wav", "voice/ac_01.wav", "voice/ac_02.wav", "voice/ac_03.wav",
    "voice/ac_04.wav", "voice/ac_05.wav", "voice/ac_06.wav", "voice/ac_07.wav",
    "voice/ac_08.wav", "voice/kuria_b.wav", "voice/gameover_no.wav", "voice/gameover_ok.wav",
    "voice/shop_01.wav", "voice/shop_02.wav", "voice/shop_03.wav", "voice/shop_04.wav",
    "voice/shop2_01.wav", "voice/shop2_02.wav", "voice/shop2_03.wav", "voice/shop2_04.wav",
    "voice/t_ochiru.wav", "voice/t_ochiru02.wav", "voice/t_magic01.wav", "voice/t_magic01_a.wav",
    "voice/t_magic01_b.wav", "voice/t_magic01_c.wav", "voice/t_checkpoint.wav", "voice/t_get01.wav",
    "voice/t_get02.wav", "voice/t_get03.wav", "voice/t_get04.wav", "voice/t_get05.wav",
    "voice/t_get06.wav", "voice/t_get07.wav", "voice/t_get08.wav", "voice/t_get09.wav",
    "voice/t_get10.wav", "voice/t_get11.wav", "voice/t_get12.wav", "voice/t_get13.wav",
    "voice/t_get14.wav", "voice/t_get15.wav", "voice/t_get16.wav", "voice/t_get18.wav",
    "voice/t_get19.wav", "voice/t_get20.wav", "voice/t_get21.wav", "voice/t_get22.wav",
    "voice/t_get22_d.wav", "voice/t_get22_b.wav", "voice/t_get23.wav", "voice/t_get24.wav",
    "voice/t_get25.wav", "voice/t_get26.wav"};

// Runs during this file's dynamic initialisation, after the arrays above are zero-initialised, so
// every handle reads -1 (no sound) rather than 0 until it is loaded.
struct HandleInit {
  HandleInit() {
    for (int& h : SoundHandles) h = -1;
    for (int& h : BossVoiceHandles) h = -1;
  }
} g_handleInit;
}  // namespace

const char* SoundFileName(int index) {
  // Any index outside the 118 load-order entries gives null.
  if (index < 0 || index >= kSoundEffectCount + kCommonVoiceCount) return nullptr;
  return kSoundFiles[index];
}

int SoundHandle(const char* path, bool second) {
  if (!path) return -1;
  // With `second`, the first match is passed over and the next one returned: "SE/stardust.wav"
  // sits at indices 24 and 34, so it gives SoundHandles[34], while a path listed only once gives
  // -1.
  bool seenFirst = false;
  for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i) {
    if (strcmp(kSoundFiles[i], path) != 0) continue;
    if (!second || seenFirst) return SoundHandles[i];
    seenFirst = true;
  }
  // Only the common table is asked for a second copy. Boss voices are searched only after no
  // common file matched, so a common path always wins over a boss path.
  if (second) return -1;
  for (int i = 0; i < kBossVoiceCount; ++i)
    if (g_bossVoiceFiles[i] && strcmp(g_bossVoiceFiles[i], path) == 0) return BossVoiceHandles[i];
  return -1;
}

void PlaySound(const char* path, bool second) { LunaSound::Play(SoundHandle(path, second)); }

void LoadCommonSounds() {
  for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i) {
    LunaSound::Release(SoundHandles[i]);  // a second load replaces, never leaks, the first
    // A quit signal is answered between files: the game ends before any sound is played, so the
    // rest need not be read (-1 is no sound).
    SoundHandles[i] = Luna::QuitRequested() ? -1 : LunaSound::CreateFromFile(kSoundFiles[i]);
  }
}

void ApplySoundVolumes() {
  // Each volume is GameData's int cast to float as it stands; boss handles not loaded yet are
  // still -1 and are passed to SetVolume like any other handle.
  for (int i = 0; i < kSoundEffectCount; ++i)
    LunaSound::SetVolume(SoundHandles[i], static_cast<float>(GameData.seVolume));
  for (int i = kSoundEffectCount; i < kSoundEffectCount + kCommonVoiceCount; ++i)
    LunaSound::SetVolume(SoundHandles[i], static_cast<float>(GameData.voiceVolume));
  for (int h : BossVoiceHandles) LunaSound::SetVolume(h, static_cast<float>(GameData.voiceVolume));
}

void LoadBossVoices(int first, const char* const* files, int count) {
  for (int i = 0; i < count; ++i) {
    const int h = first + i;
    // Each handle is checked on its own, so a group that runs past the last of the 62 boss handles
    // loads only its in-range part and never reads files[i] for the rest.
    if (h < 0 || h >= kBossVoiceCount) continue;
    LunaSound::Release(BossVoiceHandles[h]);
    // Recording the path before loading lets SoundHandle find the new file at this handle, and the
    // previous file's path is dropped with the old handle.
    g_bossVoiceFiles[h] = files[i];
    BossVoiceHandles[h] = LunaSound::CreateFromFile(files[i]);
  }
  // Every handle's volume is set again, not just the new ones, so the voices just loaded take the
  // current voice volume.
  ApplySoundVolumes();
}
