// Sound effects and voices: WAV files read and checked when loaded, converted once into the
// mix format the first time they play (a game loads far more sounds at its start than it plays
// then, and the conversion, a resampling most often, is most of a load), and played by our own
// mixer in the SDL audio callback. Each handle is one independent voice with its own volume;
// the music engine adds its stream into the same callback through the StreamFn hook.
#include "platform/LunaSound.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/HelperThread.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"

namespace LunaSound {
int SlotCount = 0;
}

namespace {
// The mix rate, the same on every device the game opens (SDL converts where an output differs),
// so that sounds converted for it play the same on a device opened later.
constexpr int kMixRate = 44100;
constexpr uint32_t kMaxWavBytes = 32u << 20;  // larger files are not sounds of this game
// The decoded sound may grow by the conversion (8-bit mono at 8 kHz to float stereo at the mix
// rate is some 44 times); beyond this it is refused rather than allocated.
constexpr uint64_t kMaxDecodedBytes = 256u << 20;
// How long the game waits for the sound device to open or close: SDL can wait far longer (or for
// ever) on an output that does not answer, a sound server that takes a connection and says nothing.
constexpr std::chrono::seconds kDeviceWait{2};
std::chrono::seconds g_deviceWait{kDeviceWait};  // the tests give theirs more on a loaded machine
// While the game has no device, the default output is tried again this long after the output went
// away or the game's first try failed; each further try in a row that gives no lasting device
// doubles the wait, up to kRetryMost: with no sound at all, each try writes what the sound library
// has to say about it into standard error.
constexpr std::chrono::seconds kRetryFirst{3};
constexpr std::chrono::seconds kRetryMost{60};
// A device whose mixer was called over this long before its output went away gave the game sound
// (a sound server restarted under a game that played): the waits start afresh, so that each
// restart has the sound back within seconds. One that never mixed, or mixed for less, did not.
constexpr std::chrono::seconds kMixedForGood{2};
// A device held and playing whose mixer, once called, has not been called again for this long has
// lost its output, whatever SDL says: some of SDL's drivers (PipeWire's) report neither a removal
// nor a stopped device when their server goes away.
constexpr std::chrono::seconds kMixerSilent{2};
// An output can take seconds to ask for its first samples (a wireless headset waking as its stream
// starts): a device whose mixer has not been called at all is lost only this long after it opened.
constexpr std::chrono::seconds kFirstMixWait{10};
// How often SDL is asked whether it reports the game's device stopped (SDL 2 does so for an output
// that went away, whose word the game may have missed).
constexpr std::chrono::seconds kAskEvery{1};
// How long after SDL's word of an output removed, naming none of the game's devices, the outputs are
// looked at: SDL 3 keeps the game's output listed, dead, until the game's device has followed the
// default output to another, which its sound driver's thread does within moments of the removal
// (a headset unplugged, the desktop's default going back to the speakers); an output removed and
// added again at once (a Bluetooth headset changing its profile) is listed again by then.
constexpr std::chrono::milliseconds kRemovalSettles{500};
// SDL 3's id for its default output (SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK), which the game's device is
// opened on and follows.
constexpr Uint32 kSdl3DefaultOutput = 0xFFFFFFFFu;

// A WAV's samples as the file holds them, with the conversion that makes them the mix format.
struct Unconverted {
  std::vector<Uint8> raw;
  SDL_AudioCVT cvt{};
};

struct Voice {
  bool used = false;
  std::shared_ptr<Unconverted> pending;  // until the first play; then samples
  std::vector<float> samples;  // interleaved stereo at the mix rate
  size_t pos = 0;
  bool playing = false;
  float gain = 1.0f;
  float volume = 100.0f;
};

SDL_AudioDeviceID g_device = 0;
bool g_leftOpen = false;  // a device whose open or close did not come in time, or left silent
// The voices, the music hook and g_mixOn are the mixer's and the game's under the game's own lock,
// never SDL's: SDL 3's lock of a device waits for a mixing thread that an output taking no more
// samples holds for ever, and the game's thread must never wait on that.
std::recursive_mutex g_mixMutex;
std::vector<Voice> g_voices;
LunaSound::StreamFn g_stream = nullptr;
void* g_streamUser = nullptr;
// The game holds the device the mixer is called for: until then (SDL's open unpauses it before the
// game takes it) and once the game leaves it (lost, or at the end), the mixer puts out silence and
// touches nothing of the game's.
bool g_mixOn = false;

// When the mixer was first and last called since the game took its device, in steady-clock ticks
// (0: not yet). The first is stored after the last, so that one who reads it set finds the last
// no earlier.
std::atomic<std::chrono::steady_clock::rep> g_firstMix{0};
std::atomic<std::chrono::steady_clock::rep> g_lastMix{0};

void Mix(void*, Uint8* out, int bytes) {
  float* buffer = reinterpret_cast<float*>(out);
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  for (int i = 0; i < frames * 2; ++i) buffer[i] = 0.0f;
  std::lock_guard<std::recursive_mutex> lock(g_mixMutex);
  if (!g_mixOn) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  g_lastMix.store(now, std::memory_order_relaxed);
  if (g_firstMix.load(std::memory_order_relaxed) == 0) g_firstMix.store(now, std::memory_order_release);
  for (Voice& v : g_voices) {
    if (!v.used || !v.playing) continue;
    size_t left = v.samples.size() - v.pos;
    size_t n = std::min(left, static_cast<size_t>(frames) * 2);
    const float* src = v.samples.data() + v.pos;
    for (size_t i = 0; i < n; ++i) buffer[i] += src[i] * v.gain;
    v.pos += n;
    if (v.pos >= v.samples.size()) v.playing = false;
  }
  if (g_stream) g_stream(buffer, frames, g_streamUser);
  for (int i = 0; i < frames * 2; ++i) buffer[i] = std::clamp(buffer[i], -1.0f, 1.0f);
}

Voice* Find(int handle) {
  if (handle < 0 || handle >= static_cast<int>(g_voices.size()) || !g_voices[static_cast<size_t>(handle)].used)
    return nullptr;
  return &g_voices[static_cast<size_t>(handle)];
}

struct AudioLock {
  AudioLock() { LunaSound::LockAudio(); }
  ~AudioLock() { LunaSound::UnlockAudio(); }
};

// The whole file through the data search, bounded in size; a file that is missing, empty, too
// large or unreadable is logged by name.
bool ReadWhole(const char* path, std::vector<uint8_t>& bytes) {
  LunaFile::Stream* s = LunaFile::FileOpen(path);
  if (!s) {
    LogPrintf("LunaSound: %s: not found; no sound\n", path);
    return false;
  }
  uint32_t size = LunaFile::FileSize(s);
  bool ok = size > 0 && size <= kMaxWavBytes;
  if (!ok) LogPrintf("LunaSound: %s: %u bytes is no sound of this game (1 to %u); no sound\n", path, size, kMaxWavBytes);
  if (ok) {
    bytes.resize(size);
    uint32_t done = 0;
    while (done < size) {
      int n = LunaFile::FileRead(size - done, s, bytes.data() + done);
      if (n <= 0) break;
      done += static_cast<uint32_t>(n);
    }
    bytes.resize(done);
    ok = done > 0;
    if (!ok) LogPrintf("LunaSound: %s: could not be read; no sound\n", path);
  }
  LunaFile::FileClose(s);
  return ok;
}

// A WAV image in memory, read and checked: its samples and their conversion to interleaved
// stereo floats at the mix rate.
bool ReadWav(const std::vector<uint8_t>& bytes, Unconverted& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) return false;
  SDL_AudioCVT& cvt = out.cvt;
  bool ok = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, kMixRate) >= 0;
  ok = ok && static_cast<uint64_t>(len) * static_cast<uint64_t>(cvt.len_mult > 0 ? cvt.len_mult : 1) <= kMaxDecodedBytes;
  // A sound that converts to nothing (shorter than one stereo frame) is no sound.
  const uint64_t converted = cvt.needed ? static_cast<uint64_t>(static_cast<double>(len) * cvt.len_ratio) : len;
  ok = ok && converted >= 2 * sizeof(float);
  if (ok) out.raw.assign(buf, buf + len);
  SDL_FreeWAV(buf);
  return ok;
}

// The samples in the mix format; false when the conversion failed.
bool Convert(Unconverted& in, std::vector<float>& out) {
  SDL_AudioCVT& cvt = in.cvt;
  const size_t len = in.raw.size();
  std::vector<Uint8> work(len * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  memcpy(work.data(), in.raw.data(), len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out.assign(outBytes / sizeof(float), 0.0f);
  memcpy(out.data(), work.data(), out.size() * sizeof(float));
  if (out.size() % 2) out.pop_back();
  return !out.empty();
}

// What the game asks of SDL's audio, each on a thread of its own: a device's open, its close, and
// whether SDL still reports it playing (with the open and with that, the output it plays on). SDL's
// audio subsystem is started with the open and stopped with the close, so that an output that went
// away (a sound server restarted) is looked for afresh.
// The game's own thread never calls SDL on a device: SDL 3 answers anything about one only once its
// mixing thread lets go of it, which an output that takes no more samples never does. The threads
// never run two at a time, and only the main thread starts or quits another SDL subsystem, before
// the first and after the last.
struct Task {
  enum Kind { kOpen, kClose, kStatus } kind = kOpen;
  // The close's (0: only the audio subsystem) and the status's; the open's once it opened.
  SDL_AudioDeviceID device = 0;
  bool quitFirst = false;        // an open's: the audio subsystem is still up from the try before
  bool up = false;               // a failed open's: the audio subsystem left up
  std::string error;             // why the open failed
  bool stopped = false;          // a status's answer: SDL reports the device stopped, its output gone
  bool look = false;             // a status's: asked to look into an output removed (see Update)
  std::string output;            // an open's and a status's: the output the device plays on (PlayingOutput)
  std::vector<Uint32> outputIds;  // and SDL 3's ids of the outputs listed under its name (OutputIds)
  std::vector<Uint32> listedBefore;  // an open's: SDL 3's ids of every output listed before it opened (ListedIds)
  std::chrono::steady_clock::time_point deadline;
  bool said = false;  // its lateness logged
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
};

// The outputs SDL lists now, by name, sorted (a name twice where two outputs have it). Asked only on
// the game's thread (sdl2-compat makes its list anew, and frees the names of the one before, each
// time it hands over a word of an output added or removed, on the thread that takes SDL's events),
// while it holds its device (the audio subsystem is up, and no task can be stopping it).
std::vector<std::string> ListedOutputs() {
  std::vector<std::string> names;
  const int n = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < n; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.emplace_back(name ? name : "");
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The SDL 3 that sdl2-compat has loaded underneath, for what only its own interface tells (null: SDL 2
// itself plays).
void* Sdl3() {
  static void* const sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
  return sdl3;
}

// The output the game's device plays on, as SDL lists it: SDL's default output, which the device was
// opened on and follows from one default to the next. Only SDL 3 names it (3.4 does, 3.2 does not),
// and only through its own interface, underneath sdl2-compat (whose SDL 2 word for the default is
// "System default"). SDL 3.4 names it whether it is still listed or not: an output gone while the
// game's device plays on it stays the default, off the list, until another becomes the default.
// Empty where this SDL names none (SDL 2, SDL 3.2). SDL takes the output's lock for it, which its
// mixing thread holds: asked only on a task's thread.
std::string PlayingOutput() {
  using Name = const char* (*)(Uint32);
  static const Name name = Sdl3() ? reinterpret_cast<Name>(dlsym(Sdl3(), "SDL_GetAudioDeviceName")) : nullptr;
  const char* said = name ? name(kSdl3DefaultOutput) : nullptr;
  return said ? said : "";
}

// SDL 3's own ids of the outputs it lists under `name` (where SDL 3 plays underneath): an output
// removed and added again under its name (a card's profile switched, re-probed) is listed under a
// new id, which the name alone does not tell.
std::vector<Uint32> OutputIds(const std::string& name) {
  using List = Uint32* (*)(int*);
  using Name = const char* (*)(Uint32);
  using Free = void (*)(void*);
  static const List list = Sdl3() ? reinterpret_cast<List>(dlsym(Sdl3(), "SDL_GetAudioPlaybackDevices")) : nullptr;
  static const Name named = Sdl3() ? reinterpret_cast<Name>(dlsym(Sdl3(), "SDL_GetAudioDeviceName")) : nullptr;
  static const Free release = Sdl3() ? reinterpret_cast<Free>(dlsym(Sdl3(), "SDL_free")) : nullptr;
  std::vector<Uint32> ids;
  if (name.empty() || !list || !named || !release) return ids;
  int n = 0;
  Uint32* const listed = list(&n);
  for (int i = 0; listed && i < n; ++i) {
    const char* said = named(listed[i]);
    if (said && name == said) ids.push_back(listed[i]);
  }
  release(listed);
  return ids;
}

// SDL 3's own ids of every output it lists (where SDL 3 plays underneath), sorted: an output removed
// and added again under its name is listed under a new id, while an output the game's device still
// plays on is kept listed under its own after it went away (SDL 3.2). Only the list is read, no
// output's own state, so no output's lock is taken (sdl2-compat reads the same list on the game's
// thread for ListedOutputs); empty under SDL 2.
std::vector<Uint32> ListedIds() {
  using List = Uint32* (*)(int*);
  using Free = void (*)(void*);
  static const List list = Sdl3() ? reinterpret_cast<List>(dlsym(Sdl3(), "SDL_GetAudioPlaybackDevices")) : nullptr;
  static const Free release = Sdl3() ? reinterpret_cast<Free>(dlsym(Sdl3(), "SDL_free")) : nullptr;
  std::vector<Uint32> ids;
  if (!list || !release) return ids;
  int n = 0;
  Uint32* const listed = list(&n);
  if (listed) ids.assign(listed, listed + std::max(n, 0));
  release(listed);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<Uint32> Union(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  std::vector<Uint32> both;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

// The one in flight, or done and not yet taken. Its thread is never joined (the task's own state
// says when it is done), so that no end of the process, however it comes, meets a thread to join.
std::shared_ptr<Task> g_task;
bool g_wanted = false;         // sound asked for, and not ended: an output that is missing is tried again
bool g_lost = false;           // the output went away during the run
bool g_failSaid = false;       // a failed open logged since the last device
// Up after a failed open, without a device: SDL's word that an output was added then reaches the
// game, which tries it at once. The next try starts it afresh, so that a sound server that came
// since is found.
bool g_audioUp = false;
// SDL's word of a removal naming a device came while an open was under way: the output went away
// between SDL's open and the game's taking it (the device is not yet the game's to match SDL's word
// to). Words naming none (another output's, or under SDL 3 any) are counted, and looked into once the
// open is taken, where the game knows the output it plays on.
bool g_removedInOpen = false;
int g_unnamedRemovalsInOpen = 0;
// The outputs SDL listed when the game last looked, by name, where SDL names the output the game
// plays on (SDL 3.4: TheGamesOutputLeft).
std::vector<std::string> g_outputs;
// SDL 3's ids of the outputs it listed when the game last looked, while the game holds its device,
// with those added since (ListedIds; empty under SDL 2), for a removal's word where SDL names no
// output the game plays on (SDL 3.2: TheGamesOutputWent).
std::vector<Uint32> g_listedIds;
// The output the game's device plays on, as SDL last named it (PlayingOutput; empty: this SDL names
// none), and SDL 3's ids of the outputs listed under that name then.
std::string g_output;
std::vector<Uint32> g_outputIds;
// SDL's word of an output removed, naming none of the game's devices, not yet looked into (see
// DeviceRemoved), and when it is; how many such words came since the game last looked.
bool g_removalPending = false;
int g_removalWords = 0;
std::chrono::steady_clock::time_point g_removalLookedAt;
// A device lost while SDL was being asked its status: closed once that answer has come (0: none).
SDL_AudioDeviceID g_closeNext = 0;
int g_misses = 0;  // tries in a row that gave the game no lasting device
std::chrono::steady_clock::time_point g_nextTry;
std::chrono::steady_clock::time_point g_nextAsk;  // when SDL is next asked the device's status
// Whence the mixer's silence counts: when the game took the device it holds, or went on after it
// was stopped as a whole.
std::chrono::steady_clock::time_point g_watchFrom;
// SDL's last word of an output removed, naming none of the game's devices, while the game holds its
// device: SDL 3 may then be moving the device onto another output (the default one).
std::chrono::steady_clock::time_point g_removedAt;
std::chrono::steady_clock::time_point g_lastUpdate;  // the game's last step of the sound

// How long the mixer of the game's device was called for, from its first call to its last.
std::chrono::steady_clock::duration MixedFor() {
  const auto first = g_firstMix.load(std::memory_order_acquire);
  if (first == 0) return {};
  return std::chrono::steady_clock::duration{g_lastMix.load(std::memory_order_relaxed) - first};
}

// The wait before the next try after `misses` tries in a row that gave no lasting device.
std::chrono::seconds RetryWait(int misses) {
  return std::min(kRetryMost, kRetryFirst * (1 << std::min(misses, 5)));
}
int Seconds(std::chrono::seconds s) { return static_cast<int>(s.count()); }

void RunTask(Task& t) {
  switch (t.kind) {
    case Task::kOpen: {
      if (t.quitFirst) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        t.error = SDL_GetError();
        break;
      }
      // The outputs before the open: one removed while it is under way is counted as gone from the
      // list, as during play.
      t.listedBefore = ListedIds();
      SDL_AudioSpec want{};
      want.freq = kMixRate;
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      want.samples = 1024;
      want.callback = Mix;
      t.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (!t.device) {
        // Also where SDL cannot start the thread it mixes on (a task limit used up).
        t.error = SDL_GetError();
        t.up = true;
        break;
      }
      // Started here rather than by the game's thread (see above): its mixer puts out silence
      // until the game takes the device.
      SDL_PauseAudioDevice(t.device, 0);
      t.output = PlayingOutput();
      t.outputIds = OutputIds(t.output);
      break;
    }
    case Task::kClose:
      if (t.device) SDL_CloseAudioDevice(t.device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      break;
    case Task::kStatus:
      t.stopped = SDL_GetAudioDeviceStatus(t.device) == SDL_AUDIO_STOPPED;
      t.output = PlayingOutput();
      t.outputIds = OutputIds(t.output);
      break;
  }
}

void FinishTask(Task& t) {
  std::lock_guard<std::mutex> lock(t.mutex);
  t.done = true;
  t.finished.notify_all();
}

// Starts the task, to be waited for until `deadline` (the bound from now when none is given).
// Where no thread can be started it runs here when `here`, and is not run at all otherwise (false).
bool BeginTask(Task::Kind kind, SDL_AudioDeviceID device, bool here,
               std::chrono::steady_clock::time_point deadline = {}) {
  auto task = std::make_shared<Task>();
  task->kind = kind;
  task->device = device;
  task->quitFirst = kind == Task::kOpen && g_audioUp;
  task->deadline = deadline != std::chrono::steady_clock::time_point{} ? deadline
                                                                        : std::chrono::steady_clock::now() + g_deviceWait;
  const char* instead = kind == Task::kClose  ? "the sound device is paused and left open, for the end of the game"
                        : kind == Task::kStatus ? "SDL is not asked whether the sound device still plays"
                        : here                  ? "the sound device is opened with no bound on the wait"
                                                : "the game runs silent and tries the default output again later";
  const auto body = [task] {
    RunTask(*task);
    SDL_TLSCleanup();  // SDL's error text of this thread, which SDL frees only for threads of its own
    FinishTask(*task);
  };
  if (kind == Task::kOpen) {
    g_removedInOpen = false;  // only a removal from now on is this open's
    g_unnamedRemovalsInOpen = 0;
    // SDL's word of an output added is left out until the open is taken (which drops it anyway):
    // under SDL 3, handing that word to the game takes a lock the open holds, and an open stuck on
    // its output (a FIFO nobody reads) would hold the game's event loop, and its end, with it.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  }
  std::thread thread;
  if (LunaThread::Start(thread, body, instead)) {
    thread.detach();
    if (kind != Task::kStatus) g_audioUp = false;  // the task's now
    g_task = std::move(task);
    return true;
  }
  if (!here) return false;
  g_audioUp = false;
  RunTask(*task);
  FinishTask(*task);
  g_task = std::move(task);
  return true;
}

// Waits for the task in flight until `until` (its own deadline when none is given); whether it is done.
bool WaitForTask(std::chrono::steady_clock::time_point until = {}) {
  std::unique_lock<std::mutex> lock(g_task->mutex);
  if (until == std::chrono::steady_clock::time_point{}) until = g_task->deadline;
  return g_task->finished.wait_until(lock, until, [] { return g_task->done; });
}

bool TaskDone() {
  std::lock_guard<std::mutex> lock(g_task->mutex);
  return g_task->done;
}

// The device out of the game's hands, its mixer putting out silence from now on, for a close to
// take (0: there is none). Only the game's own lock is taken, which the mixer holds while it mixes
// and never while it waits on its output.
SDL_AudioDeviceID LeaveDevice() {
  const SDL_AudioDeviceID device = g_device;
  {
    // Its mixer's times go with it: a loss before the next device is taken (one during its open)
    // is not to be judged by how long this one mixed.
    std::lock_guard<std::recursive_mutex> lock(g_mixMutex);
    g_mixOn = false;
    g_firstMix.store(0, std::memory_order_relaxed);
    g_lastMix.store(0, std::memory_order_relaxed);
  }
  g_device = 0;
  g_removalPending = false;
  return device;
}

// The device (and the audio subsystem) left as they are for the end of the process: its output's
// buffer is then the C library's to write at the exit, so the process ends with _exit.
void LeaveOpen() {
  g_leftOpen = true;
  g_wanted = false;
}

// The task in flight has not come within its bound: the log says so, and what the game does. A
// status that does not come is SDL waiting on the device's mixing thread, as a close would.
void SayLate(const char* then) {
  g_task->said = true;
  const bool open = g_task->kind == Task::kOpen;
  LogPrintf("LunaSound: the sound device did not %s within %d seconds (%s); %s\n", open ? "open" : "close",
            static_cast<int>(g_deviceWait.count()),
            open ? "its output does not answer" : "its output takes no more samples", then);
}

// A task that did not come within its bound at the end: left to the end of the process.
bool Stuck() {
  SayLate("the game ends without closing it");
  LeaveOpen();
  return false;
}

const char* const kRemovedWord = "the sound device was removed (its output went away)";

// The game's device lost its output (`how` says how the game knows): the game runs silent, closes
// it on a thread of its own and tries the default output again after a wait, or `atOnce` once it has
// closed (a loss after which the default output most likely plays at once: an output is there). At
// once only where the device gave sound (its mixer called for kMixedForGood): an output that flaps (a
// loose connector, a dock) is otherwise opened again as often as it flaps, each open cutting every
// voice. Such a loss waits the first wait, no more, and lengthens none after it: an output is there,
// and the doubling is for a machine with none.
void Lose(const char* how, bool atOnce = false) {
  const auto now = std::chrono::steady_clock::now();
  const bool gaveSound = MixedFor() >= kMixedForGood;
  if (gaveSound) g_misses = 0;
  const std::chrono::seconds wait = !atOnce ? RetryWait(g_misses++) : gaveSound ? std::chrono::seconds{0} : kRetryFirst;
  atOnce = atOnce && gaveSound;
  g_nextTry = now + wait;
  g_lost = true;
  const SDL_AudioDeviceID device = LeaveDevice();
  // The close first: only a close that started lets the game try the default output again. While
  // SDL is being asked about the device, the close follows its answer.
  if (g_task) {
    g_closeNext = device;
  } else if (!BeginTask(Task::kClose, device, false)) {
    LeaveOpen();  // as at the end without a thread; the helper thread's line has said so
    LogPrintf("LunaSound: %s; the game runs silent\n", how);
    return;
  }
  if (atOnce)
    LogPrintf("LunaSound: %s; the game runs silent and tries the default output again at once\n", how);
  else
    LogPrintf("LunaSound: %s; the game runs silent and tries the default output again in %d seconds\n", how,
              Seconds(wait));
}

// Whether the output the game's device plays on, as SDL named it last (g_output, known), has left
// SDL's list: SDL 3.4 takes an output that went away off its list at once, and keeps the game's
// device on it (its mixer called on, into nothing) until another output becomes the default, which
// may never come (the game's stream ended by the sound server, its output staying). An output that
// is listed is the game's still, or again (removed and added at once: SDL moves the game's device
// onto it as it becomes the default again), whatever else left the list.
bool TheGamesOutputLeft() {
  g_outputs = ListedOutputs();
  return std::find(g_outputs.begin(), g_outputs.end(), g_output) == g_outputs.end();
}

// Whether the output the game's device plays on, listed under its name still, has lost one of the ids
// SDL 3 listed under that name when the game learnt it (or had none then, being gone already):
// removed and added again under the same name (a card's profile switched, re-probed). SDL 3.4 keeps
// the game's device on the output removed (its default named the same, off the list, its mixer called
// into nothing) and sends no word when that device's stream ends or its server restarts: the game's
// own output is lost, and the default output (the one re-created) plays at once. Where two outputs
// have the name (two headsets of one make), the one that stays does not tell which went: either
// id gone is taken for the game's, at the cost of a needless quick reopen where it was the other's.
bool TheGamesOutputRecreated() {
  if (g_output.empty()) return false;
  const std::vector<Uint32> now = OutputIds(g_output);
  if (now.empty()) return false;
  for (const Uint32 id : g_outputIds)
    if (std::find(now.begin(), now.end(), id) == now.end()) return true;
  return g_outputIds.empty();
}

// The finished task's result; for an open, whether the game has a device now.
bool TakeTask() {
  const std::shared_ptr<Task> task = std::move(g_task);
  const auto now = std::chrono::steady_clock::now();
  if (task->kind == Task::kStatus) {
    if (g_closeNext) {
      // The device lost while SDL was asked: closed now (at the end, by the end's own close).
      if (g_wanted && !BeginTask(Task::kClose, std::exchange(g_closeNext, 0), false)) LeaveOpen();
      return true;
    }
    if (task->device != g_device || !g_wanted) return true;
    // The ids of the output the device plays on are those of the name SDL gave first: an output
    // added again under that name later is told by its new id. None learnt (the output gone as the
    // game asked) are not learnt later under the same name: they would be the new output's.
    if (!task->output.empty() && task->output != g_output) {
      g_output = task->output;
      g_outputIds = task->outputIds;
    }
    // A removal whose word from SDL never reached the game (its event queue full, say) is found
    // all the same where SDL reports the device stopped, as SDL 2 does.
    if (task->stopped) {
      Lose(kRemovedWord);
    } else if (task->look) {
      // An output removed, looked into with SDL's word, asked after the removal settled, of the
      // output the game's device plays on: gone from the list (where others are listed, the default
      // output is one of them, at once; SDL may name the new default late), or there again under a
      // new id.
      if (TheGamesOutputLeft()) Lose(kRemovedWord, !g_outputs.empty());
      else if (TheGamesOutputRecreated()) Lose(kRemovedWord, true);
    }
    return true;
  }
  // A close keeps the next try where the loss that asked for it put it.
  if (task->kind == Task::kClose) return true;
  // The open is over: SDL's word of an output added reaches the game again (see BeginTask).
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_ENABLE);
  if (task->device) {
    g_device = task->device;
    // The outputs listed before the open and as the game takes its device: one removed during the
    // open has left the list, one added during it is there.
    g_listedIds = Union(task->listedBefore, ListedIds());
    g_output = task->output;
    g_outputIds = task->outputIds;
    g_watchFrom = now;
    // SDL is asked at once: an output gone since the open whose word from SDL was lost.
    g_nextAsk = now;
    // An output that went away between SDL's open and now: SDL said so once, while the game had
    // no device to match its word to. It is handled as removed, closed and tried again, and the
    // sound is not back; at the end (sound no longer wanted) the close that follows takes it.
    if (std::exchange(g_removedInOpen, false)) {
      if (g_wanted) Lose(kRemovedWord);
      return false;
    }
    // Removals naming no device during the open, under SDL 3 (whose words name no device of the
    // game's): where the game knows the output it plays on, the open's loss where that output is no
    // longer listed (where others are, the default output is one of them); else looked into as during
    // play (SDL 3.2, naming none, lists the output the game's device plays on after it went away, so
    // the list just made may hold it dead). SDL 2 names the game's device where its own output went:
    // a word naming none is another output's.
    if (const int words = std::exchange(g_unnamedRemovalsInOpen, 0); words > 0 && Sdl3()) {
      if (!g_output.empty() && TheGamesOutputLeft()) {
        if (g_wanted) Lose(kRemovedWord, !g_outputs.empty());
        return false;
      }
      g_removalPending = true;
      g_removalWords = words;
      g_removalLookedAt = now + kRemovalSettles;
    }
    {
      // A voice is heard when it is played or not at all: one played while the game had no
      // output, or cut off when its output went away, would be heard now, late or from its middle
      // (the music, though, goes on from where it was). Its mixer's times start afresh.
      std::lock_guard<std::recursive_mutex> lock(g_mixMutex);
      for (Voice& v : g_voices) v.playing = false;
      g_firstMix.store(0, std::memory_order_relaxed);
      g_lastMix.store(0, std::memory_order_relaxed);
      g_mixOn = true;
    }
    if (g_lost || task->said || g_failSaid) LogPrintf("LunaSound: sound is back (the default output opened)\n");
    g_lost = g_failSaid = false;
    return true;
  }
  // The outputs SDL found as this try started it, and could not open: no word of one added since.
  g_audioUp = task->up;
  SDL_FlushEvent(SDL_AUDIODEVICEADDED);
  const std::chrono::seconds wait = RetryWait(g_misses++);
  g_nextTry = now + wait;
  // Only an audio subsystem left up hears of an output added; at the end nothing is tried again.
  if (!g_failSaid && g_wanted)
    LogPrintf("LunaSound: no sound device (%s); the game runs silent and tries the default output again in %d "
              "seconds, each further failure doubling the wait up to %d seconds%s\n",
              task->error.c_str(), Seconds(wait), Seconds(kRetryMost),
              g_audioUp ? ", and at once when an output is added" : "");
  else if (!g_failSaid)
    LogPrintf("LunaSound: no sound device (%s)\n", task->error.c_str());
  g_failSaid = true;
  return false;
}

// Whether an output removed, of SDL's word naming none of the game's devices, was the game's own,
// where SDL 3 does not name the output the game plays on (SDL 3.2), told by SDL 3's ids of the
// outputs it lists: an output that went away leaves SDL's list, while one the game's device still
// plays on stays listed under its id (SDL 3.2 keeps it, dead, for the device to follow the default
// output when one comes: a sound server killed, the last output gone, the game's stream ended), and
// an output removed and added again (a headset's loose connector, a dock) is listed under a new id,
// its old one gone. So it was the game's where none is left (kGone), and may have been where fewer
// ids left the list since the game last looked than SDL sent words of a removal (kMaybe): the game's
// output may go with another's within the moment the game waits to look (a headset unplugged, then
// the sound server gone). Another output gone alone, or gone and back, leaves the sound as it is,
// and the log too. Where the default output itself went and others are there, SDL or the sound
// server moves the game's stream onto the new default (the output it leaves is then no longer
// listed), or the stream ends and SDL names the game's device.
enum class Went { kNo, kMaybe, kGone };
Went TheGamesOutputWent(int words) {
  std::vector<Uint32> now = ListedIds();
  std::vector<Uint32> left;
  std::set_difference(g_listedIds.begin(), g_listedIds.end(), now.begin(), now.end(), std::back_inserter(left));
  g_listedIds = std::move(now);
  if (g_listedIds.empty()) return Went::kGone;
  return words > static_cast<int>(left.size()) ? Went::kMaybe : Went::kNo;
}

// The watch over the device the game holds, from the mixer's own times: a mixer not called is an
// output lost without a word. And SDL is asked, now and then, whether it reports the device stopped.
void Watch(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration sinceUpdate) {
  // A game stopped as a whole (the machine suspended, the process stopped or held in a debugger)
  // stopped its mixer as well: the mixer gets its whole wait from now on.
  if (sinceUpdate >= kMixerSilent) g_watchFrom = now;
  // The watch starts at the mixer's first call: until then the output may still be waking.
  if (g_firstMix.load(std::memory_order_acquire) == 0) {
    if (now - g_watchFrom >= kFirstMixWait) {
      Lose("the sound device has asked for no samples in the 10 seconds since it opened (its output does not "
           "play)");
      return;
    }
  } else {
    const std::chrono::steady_clock::time_point mixed{
        std::chrono::steady_clock::duration{g_lastMix.load(std::memory_order_relaxed)}};
    if (now - std::max(mixed, g_watchFrom) >= kMixerSilent) {
      // Not called since SDL's word of an output removed: SDL 3 moving the device onto another
      // output (its own gone, or gone and back) that has not started, or never does (SDL 3.4 at
      // times leaves it on none): tried again at once.
      if (mixed < g_removedAt)
        Lose("the sound device has asked for no samples in the 2 seconds since an output was removed (SDL moved it "
             "onto no output that plays)",
             true);
      else
        Lose("the sound device has asked for no samples for 2 seconds (its output stopped without a word)");
      return;
    }
  }
  if (!g_task && now >= g_nextAsk) {
    g_nextAsk = now + kAskEvery;
    BeginTask(Task::kStatus, g_device, false);
  }
}
}  // namespace

namespace LunaSound {
void SetAyamePath(const char*) {}

bool OpenDevice() {
  if (g_device) return true;
  g_wanted = true;
  g_misses = 0;
  g_failSaid = false;  // a start of the sound says why it has none, whatever an earlier one said
  if (!g_task) BeginTask(Task::kOpen, 0, true);
  if (!WaitForTask()) {
    SayLate("the game runs silent until it does");
    return false;
  }
  return TakeTask();
}

void Update() {
  const auto now = std::chrono::steady_clock::now();
  const auto sinceUpdate = now - g_lastUpdate;
  g_lastUpdate = now;
  if (!g_wanted || g_leftOpen) return;
  if (g_task) {
    if (TaskDone()) {
      TakeTask();
    } else if (!g_task->said && now >= g_task->deadline && (g_task->kind != Task::kStatus || g_closeNext)) {
      SayLate(g_task->kind == Task::kOpen ? "the game runs silent until it does"
                                          : "the game runs silent, and tries the default output again once it has closed");
    }
  }
  if (g_leftOpen) return;
  if (g_device && g_removalPending && now >= g_removalLookedAt) {
    // Where SDL names the output the game plays on, it is asked afresh (SDL's default may have moved
    // on since the last ask), on a status's thread, and the answer decides once it comes (TakeTask).
    // Without a thread for it, the last answer decides now.
    if (!g_output.empty() && !g_task && BeginTask(Task::kStatus, g_device, false)) {
      g_task->look = true;
      g_nextAsk = now + kAskEvery;
      g_removalPending = false;
    } else if (!g_output.empty() && g_task) {
      // The status in flight was asked before: the next one is the look's.
    } else {
      g_removalPending = false;
      // SDL 2 names the game's device where its own output went: a word naming none is another
      // output's, whatever SDL lists (its watch of the outputs can miss one added as the audio
      // subsystem starts, and still report its removal).
      const Went went = !g_output.empty() ? (TheGamesOutputLeft() ? Went::kGone : Went::kNo)
                        : Sdl3()          ? TheGamesOutputWent(std::exchange(g_removalWords, 0))
                                          : Went::kNo;
      // A loss resting only on a list that did not change as SDL said is tried again at once: where
      // it was another output's removal, the sound is back within moments. So is one where other
      // outputs are listed: the default output is one of them (kGone, where SDL names none, is
      // none listed).
      if (went != Went::kNo) {
        Lose(kRemovedWord, went == Went::kMaybe || (!g_output.empty() && !g_outputs.empty()));
        return;
      }
    }
  }
  if (g_device) {
    Watch(now, sinceUpdate);
    return;
  }
  if (g_task || g_closeNext || now < g_nextTry) return;
  // Without a thread the game goes without this time: an open on this thread could hold the game
  // for as long as the output does not answer. A thread may start at a later try.
  if (!BeginTask(Task::kOpen, 0, false)) g_nextTry = now + RetryWait(g_misses++);
}

void DeviceAdded() {
  // The list a removal's word is told by gains the outputs added, and loses none: SDL 3 hands over
  // words of outputs added (the default output changed) with a removal, before the removal's word,
  // its list already without the output removed. While a removal is pending, the list from before
  // it stands.
  if (g_device && g_wanted && !g_leftOpen && !g_removalPending) g_listedIds = Union(g_listedIds, ListedIds());
  if (!g_wanted || g_leftOpen || g_device || g_task) return;
  g_nextTry = std::chrono::steady_clock::now();
}

void DeviceRemoved(unsigned device) {
  if (g_device) {
    // SDL 2 names the game's device where its own output went away (the server gone, the stream
    // ended), and reports every other output's removal, as of 2.24, naming none (0): the game opened
    // the default output, no device SDL could name. SDL 3 (under sdl2-compat) names none for any
    // output: not the game's device, which follows the default output. What tells them apart is
    // looked at a moment later (kRemovalSettles): whether the output the game plays on is still
    // listed, and under the ids it had, where SDL names it (SDL 3.4: TheGamesOutputLeft,
    // TheGamesOutputRecreated), else the list of outputs (SDL 3.2: TheGamesOutputWent); under SDL 2
    // a word naming none is another output's.
    if (device == 0) {
      const auto now = std::chrono::steady_clock::now();
      g_removedAt = now;
      if (!g_removalPending) {
        g_removalLookedAt = now + kRemovalSettles;
        g_removalWords = 0;
      }
      g_removalPending = true;
      ++g_removalWords;
      return;
    }
    if (device == g_device) Lose(kRemovedWord);
    return;
  }
  // During an open, only a word naming a device is the open's: the game opens no other. One naming
  // none is another output's (SDL 2.24 on), or under SDL 3 any output's.
  if (g_task && g_task->kind == Task::kOpen) {
    if (device != 0) g_removedInOpen = true;
    else ++g_unnamedRemovalsInOpen;
  }
}

bool CloseDevice() {
  g_wanted = false;
  if (g_leftOpen) return false;
  // One bound for the whole end: a task in flight is waited for within it (one late already, a
  // stalled output's, may yet come: the output back), and the close that follows gets what is left.
  const auto bound = std::chrono::steady_clock::now() + g_deviceWait;
  if (g_task) {
    if (!WaitForTask(bound)) return Stuck();
    TakeTask();
  }
  SDL_AudioDeviceID device = LeaveDevice();
  if (!device) device = std::exchange(g_closeNext, 0);
  if (!device && !g_audioUp) return true;
  // SDL's close waits for its audio thread, which never comes back from a write into an output
  // that takes no more samples (a hung sound server): the close runs on a thread of its own and
  // is waited for a bounded time. A close that does not come within it is left to the end of
  // the process, and so is the audio subsystem, whose teardown would wait for the same thread.
  // Where no thread can be started the device stays open, silent, for the end of the process to
  // take away: a close here could wait for ever. An audio subsystem without a device is left to
  // the platform's end, as the other subsystems.
  if (!BeginTask(Task::kClose, device, false, bound)) {
    if (!device) return true;
    LeaveOpen();
    return false;
  }
  if (!WaitForTask()) return Stuck();
  TakeTask();
  return true;
}

int CreateFromFile(const char* path) {
  if (!path) return -1;
  std::vector<uint8_t> bytes;
  auto wav = std::make_shared<Unconverted>();
  if (!ReadWhole(path, bytes)) return -1;
  if (!ReadWav(bytes, *wav)) {
    LogPrintf("LunaSound: %s: not a WAV sound this game can play; no sound\n", path);
    return -1;
  }
  AudioLock lock;
  int used = 0;
  size_t freeSlot = g_voices.size();
  for (size_t i = 0; i < g_voices.size(); ++i) {
    if (g_voices[i].used) ++used;
    else if (freeSlot == g_voices.size()) freeSlot = i;
  }
  if (SlotCount > 0 && used >= SlotCount) return -1;
  if (freeSlot == g_voices.size()) g_voices.emplace_back();
  Voice& v = g_voices[freeSlot];
  v = Voice{};
  v.used = true;
  v.pending = std::move(wav);
  v.gain = VolumeToGain(100.0f);
  return static_cast<int>(freeSlot);
}

void Play(int handle) {
  // Converted outside the audio lock: the mixer never reads a voice that has not played yet,
  // and only this thread changes the voices.
  std::shared_ptr<Unconverted> wav;
  if (Voice* v = Find(handle)) wav = v->pending;
  std::vector<float> samples;
  const bool converted = wav && Convert(*wav, samples);
  AudioLock lock;
  Voice* v = Find(handle);
  if (!v) return;
  if (wav && v->pending == wav) {
    v->pending.reset();
    v->samples = std::move(samples);
    if (!converted) return;  // silent from now on
  }
  v->pos = 0;
  v->playing = true;
}

void Stop(int handle) {
  AudioLock lock;
  if (Voice* v = Find(handle)) v->playing = false;
}

void SetVolume(int handle, float volume) {
  AudioLock lock;
  if (Voice* v = Find(handle)) {
    v->volume = volume;
    v->gain = VolumeToGain(volume);
  }
}

float Volume(int handle) {
  AudioLock lock;
  Voice* v = Find(handle);
  return v ? v->volume : -1.0f;
}

bool IsPlaying(int handle) {
  AudioLock lock;
  Voice* v = Find(handle);
  return v && v->playing;
}

void Release(int handle) {
  AudioLock lock;
  if (Voice* v = Find(handle)) *v = Voice{};
}

void ReleaseAll() {
  AudioLock lock;
  g_voices.clear();
}

void SetStreamSource(StreamFn fn, void* user) {
  AudioLock lock;
  g_stream = fn;
  g_streamUser = user;
}

StreamFn StreamSource() {
  AudioLock lock;
  return g_stream;
}

int OutputRate() { return kMixRate; }
bool DeviceOpen() { return g_device != 0; }
bool DeviceLeftOpen() { return g_leftOpen; }

void SetDeviceWaitForTest(int seconds) { g_deviceWait = std::chrono::seconds{seconds}; }
void LockAudio() { g_mixMutex.lock(); }
void UnlockAudio() { g_mixMutex.unlock(); }

// DirectSound-style attenuation: the 0..100 scale maps linearly onto -40 dB .. 0 dB
// (SetVolume in hundredths of a decibel: (volume - 100) * 40), and 0 is silence rather
// than -40 dB. So 100 is full gain, 50 is -20 dB (0.1), 75 is -10 dB.
float VolumeToGain(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  if (volume >= 100.0f) return 1.0f;
  float db = (volume - 100.0f) * 0.4f;
  return std::pow(10.0f, db / 20.0f);
}
}  // namespace LunaSound
