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
// keep their state; nothing is heard, then or later: a device that comes starts with every voice
// stopped (the music goes on from where it was). The open runs on a thread of its own and is
// waited for a bounded time: false when it failed or did not come within it (it may still come;
// Update takes it). Call it once the other SDL subsystems the game uses are up.
bool OpenDevice();
// Each frame: takes an open or close that has come, and while the game has no device (none at the
// start, or one that went away) tries the default output again, never waiting: 3 seconds after the
// loss or the failure, each further try in a row that gives no lasting device (one whose mixer was
// called for 2 seconds or more) doubling the wait, up to a minute. A device whose output went away
// is handled as DeviceRemoved says, whether SDL's word of it came or not (it can come before the
// game takes the device, or be lost), and so is one whose mixer, once called, has not been called
// for 2 seconds (some outputs go without a word; tried again at once where it has not been called
// since SDL's word of an output removed, SDL 3 moving the device to another output that does not
// play), or has not been called at all 10 seconds after the open. A try "at once" comes at once only
// after a device that gave sound (its mixer called for 2 seconds or more); after one that did not (an
// output that flaps), it comes after the first wait, 3 seconds, and lengthens none of the waits after it.
void Update();
// SDL's word that an output device was added: while the game has no device, the default output is
// tried at the next Update; while it has one, the outputs listed are noted, for a removal's word.
void DeviceAdded();
// SDL's word that an output device went away (the id SDL gives: the game's device, or 0 for none
// of the game's). While the game holds a device, the loss of its output: told by SDL naming its
// device, or by 0 where, half a second on, at an Update, the output the game plays on has left
// SDL's list or has lost an id of SDL 3's it was listed under (where SDL names it, as SDL 3.4 does,
// asked of SDL then on a thread of the game's; SDL 3.4 drops an output gone at once, and keeps the
// game's device on it, also where the output is added again under its name; of two outputs of one
// name, either's id gone is taken for the game's), or under SDL 3.2 where none is left or fewer of
// SDL 3's ids left the list than SDL sent words of a removal (SDL 3.2 keeps an output the game's
// device plays on listed under its id after it went away; an output removed and added again is
// listed under a new one); under SDL 2, 0 is another output's. It runs silent, closes the device (with
// the same bound) and tries the default output again; at once where the loss rests only on a list that
// did not change as SDL said, or other outputs are listed, that try not counting as one that gave no
// sound. Where no thread can close the device, it is left open, silent, and nothing is tried again.
// Another output gone, or gone and back, changes nothing. During an open, only a word naming a device
// is the open's loss; under SDL 3, those naming none are looked into once the open is taken, against
// the outputs listed before it.
void DeviceRemoved(unsigned device);
// The whole end is bounded by the same wait, an open or close still in flight included.
// False when the device did not close (or open) within the bounded wait, its output taking no more
// samples or not answering, or was left open, paused, where no thread could close it: it is left
// open, and the audio subsystem up, for the end of the process to take away.
bool CloseDevice();
// A device that CloseDevice left open. Its output's buffer is then the C library's to write at
// the exit, into the output that takes nothing: the process must end with _exit.
bool DeviceLeftOpen();
// Tests: the bound of each wait on the device, in seconds (2 unless set): a test of the sound's
// steps on a loaded machine, whose device may close slower, is not ended by a device left open.
void SetDeviceWaitForTest(int seconds);
// Volume curve shared by effects and music: 0..100 to a linear gain.
float VolumeToGain(float volume);
}  // namespace LunaSound
