#pragma once
// The sound handles loaded at start-up (65 effects, 53 common voices) and the boss voices.

constexpr int kSoundEffectCount = 65;
constexpr int kCommonVoiceCount = 53;
constexpr int kBossVoiceCount = 62;

extern int SoundHandles[kSoundEffectCount + kCommonVoiceCount];  // -1 until loaded
extern int BossVoiceHandles[kBossVoiceCount];

// The file of each handle, in load order ("SE/jump.wav" ... then "voice/ac_01.wav" ...).
const char* SoundFileName(int index);
// The handle of a sound by its file path; `second` picks the second handle of the four files
// loaded twice. -1 when the path is not one of the start-up sounds or failed to load.
int SoundHandle(const char* path, bool second = false);
void PlaySound(const char* path, bool second = false);  // LunaSound::Play of that handle
// A boss voice: entry `index` of BossVoiceHandles released and loaded from `path` (a missing
// file leaves -1). SoundHandle and PlaySound find it by that path from then on; the path is
// kept, not copied, so it must be a literal or otherwise live for the whole run.
void LoadBossVoice(int index, const char* path);
void LoadCommonSounds();  // the 65 effects then the 53 voices, each into its own handle
void ApplySoundVolumes();
