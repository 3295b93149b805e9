#pragma once
// Sound effects and voices by handle; -1 is a failed load and every operation ignores it.

namespace LunaSound {
extern int SlotCount;
void SetAyamePath(const char* path);  // accepted; the mixer is always our own

int CreateFromFile(const char* path);  // a WAV through the data search; -1 on failure
void Play(int handle);                 // restarts the voice from the beginning
void Stop(int handle);
void SetVolume(int handle, float volume);  // 0 to 100
bool IsPlaying(int handle);
float Volume(int handle);  // the volume last set (100 after loading); -1 for a handle that holds nothing
void Release(int handle);
void ReleaseAll();

// The music engine's hook into the mix: called from the audio thread for each block with an
// interleaved stereo float buffer at OutputRate(); it adds its samples into `stereo`.
using StreamFn = void (*)(float* stereo, int frames, void* user);
void SetStreamSource(StreamFn fn, void* user);
StreamFn StreamSource();  // the hook now in the mix (null: none)
int OutputRate();
bool DeviceOpen();
void LockAudio();
void UnlockAudio();
// The mix device (Luna::Start / Luna::Shutdown). Without a device, sounds still load and
// keep their state; nothing is heard.
bool OpenDevice();
// False when the device did not close within a bounded wait (its output takes no more samples):
// it is left open, and the audio subsystem up, for the end of the process to take away.
bool CloseDevice();
// A device that CloseDevice left open. Its output's buffer is then the C library's to write at
// the exit, into the output that takes nothing: the process must end with _exit.
bool DeviceLeftOpen();
// Volume curve shared by effects and music: 0..100 to a linear gain.
float VolumeToGain(float volume);
}  // namespace LunaSound
