// Stand-in until the SDL mixer lands: every load fails with -1.
#include "platform/LunaSound.h"

namespace LunaSound {
int SlotCount = 0;
void SetAyamePath(const char*) {}
int CreateFromFile(const char*) { return -1; }
void Play(int) {}
void Stop(int) {}
void SetVolume(int, float) {}
bool IsPlaying(int) { return false; }
void Release(int) {}
void ReleaseAll() {}
void SetStreamSource(StreamFn, void*) {}
int OutputRate() { return 44100; }
bool DeviceOpen() { return false; }
void LockAudio() {}
void UnlockAudio() {}
float VolumeToGain(float volume) { return volume <= 0 ? 0.0f : volume >= 100 ? 1.0f : volume / 100.0f; }
}  // namespace LunaSound
