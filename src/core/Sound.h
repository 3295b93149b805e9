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
void LoadCommonSounds();  // the 65 effects then the 53 voices, each into its own handle
void ApplySoundVolumes();
// The groups of the boss handles: each boss (or pair of fights) releases and reloads only its own.
// The final boss reloads the first two of the second Hina fight's; Lusha's group shares its end
// with that group, which is free while she fights.
constexpr int kAsukaVoiceFirst = 0;    // 17 voices
constexpr int kTubakiVoiceFirst = 17;  // 11
constexpr int kHinaVoiceFirst = 28;    // 4
constexpr int kHina02VoiceFirst = 32;  // 14
constexpr int kLushaVoiceFirst = 42;   // 20
// Where Tubaki's group keeps "voice/tu_magic01.wav", her cast voice, which her dark double
// shares.
constexpr int kTubakiCastVoice = kTubakiVoiceFirst + 4;
// A boss's own voices: the handles first .. first + count - 1 are released, `files` loaded into
// them in order, and the volumes applied. SoundHandle and PlaySound find them by path from then
// on, so the fight code may name its voices by file like every other sound.
void LoadBossVoices(int first, const char* const* files, int count);
