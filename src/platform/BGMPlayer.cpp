#include "platform/BGMPlayer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HelperThread.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"

namespace {
constexpr int kRoots = 16;
constexpr size_t kRingFrames = 32768;   // about 0.7 s of stereo at 44.1 kHz
constexpr int kDecodeChunk = 4096;      // frames asked of the decoder at a time
constexpr int kPrefillFrames = 8192;    // decoded on Play so the first blocks have samples
constexpr int kMaxDecodeErrors = 32;    // holes in a row before a damaged track is given up
// How often the decoder tops the rings up: a twentieth of a second against 0.7 s of ring keeps
// the music far ahead of the mixer, while each wake decodes whole packets instead of waking
// two hundred times a second for a few hundred frames (Play wakes it at once besides).
constexpr auto kDecodeInterval = std::chrono::milliseconds(50);

struct Root {
  std::string folder, archive;
};
Root g_roots[kRoots];

// ---- Sources: a loose file, or a member of a PACK archive, through a LunaFile stream, which
// keeps its own position within the file or member.

struct Source {
  LunaFile::Stream* stream = nullptr;
  ~Source() { LunaFile::FileClose(stream); }
};

// The first registered root, in rising order, that holds `path` loose or in its archive.
LunaFile::Stream* OpenSource(const char* path) {
  for (const Root& r : g_roots) {
    if (r.folder.empty() && r.archive.empty()) continue;
    if (LunaFile::Stream* s = LunaFile::FileOpenInRoot(r.folder.c_str(), r.archive.c_str(), path)) return s;
  }
  return nullptr;
}

size_t SourceRead(void* ptr, size_t size, size_t nmemb, void* user) {
  if (size == 0) return 0;
  const size_t want = std::min<size_t>(nmemb, (size_t{1} << 30) / size) * size;
  const int got = LunaFile::FileRead(static_cast<uint32_t>(want), static_cast<Source*>(user)->stream, ptr);
  return got > 0 ? static_cast<size_t>(got) / size : 0;
}

int SourceSeek(void* user, ogg_int64_t offset, int whence) {
  return LunaFile::FileSeek(static_cast<Source*>(user)->stream, offset, whence) ? 0 : -1;
}

long SourceTell(void* user) { return static_cast<long>(LunaFile::FileTell(static_cast<Source*>(user)->stream)); }

// ---- The engine's shared state.

std::mutex g_listMutex;  // g_tracks
std::vector<std::shared_ptr<BGMObject::Track>> g_tracks;
std::vector<std::shared_ptr<BGMObject::Track>> g_mixList;  // changed only under LunaSound's audio lock

std::thread g_decoder;
std::mutex g_wakeMutex;
std::condition_variable g_wake;
bool g_stopDecoder = false;
bool g_initialized = false;
bool g_noDecoder = false;  // initialized, but the decoder thread could not be started
bool g_headless = false;
std::atomic<int> g_liveObjects{0};
}  // namespace

// ---- A track: the decoder's side (under decodeMutex), the ring between the two, and the
// mixer's side (under the audio lock).
struct BGMObject::Track {
  std::mutex decodeMutex;
  Source source;
  OggVorbis_File vf{};
  bool vfOpen = false;
  int rate = 44100, channels = 2;
  int64_t pos = 0;  // the next sample the decoder gives
  bool loop = false;
  int64_t loopStart = 0, loopEnd = -1;  // loopEnd -1: at the end of the file
  int64_t framesSinceSeek = 0;
  int errors = 0;
  std::atomic<bool> decodeDone{false};

  std::unique_ptr<float[]> ring{new float[kRingFrames * 2]};
  std::atomic<uint64_t> written{0}, read{0};

  std::atomic<bool> playing{false};
  std::atomic<float> gain{1.0f};
  double frac = 0;
  float a[2] = {}, b[2] = {};
  bool primed = false, needB = false, tail = false;

  ~Track() {
    if (vfOpen) ov_clear(&vf);
  }

  size_t Free() const { return kRingFrames - static_cast<size_t>(written.load() - read.load()); }

  void Push(float** pcm, int chans, long n) {
    uint64_t w = written.load(std::memory_order_relaxed);
    for (long i = 0; i < n; ++i) {
      float* f = ring.get() + (w % kRingFrames) * 2;
      f[0] = pcm[0][i];
      f[1] = pcm[chans > 1 ? 1 : 0][i];
      ++w;
    }
    written.store(w, std::memory_order_release);
  }

  bool Pop(float out[2]) {
    uint64_t r = read.load(std::memory_order_relaxed);
    if (r == written.load(std::memory_order_acquire)) return false;
    const float* f = ring.get() + (r % kRingFrames) * 2;
    out[0] = f[0];
    out[1] = f[1];
    read.store(r + 1, std::memory_order_release);
    return true;
  }

  bool SourceFinished() const {
    return decodeDone.load(std::memory_order_acquire) &&
           read.load(std::memory_order_acquire) == written.load(std::memory_order_acquire);
  }

  // Back to the loop start; false when that is impossible or would loop over nothing.
  bool JumpToLoopStart() {
    if (framesSinceSeek == 0 || ov_pcm_seek(&vf, loopStart) != 0) return false;
    pos = loopStart;
    framesSinceSeek = 0;
    return true;
  }

  // One decoder step; false when nothing more will come.
  bool DecodeStep(size_t maxFrames) {
    if (loop && loopEnd >= 0 && pos >= loopEnd && !JumpToLoopStart()) return false;
    int want = static_cast<int>(std::min<size_t>({maxFrames, Free(), static_cast<size_t>(kDecodeChunk)}));
    if (want <= 0) return true;
    float** pcm = nullptr;
    int link = 0;
    long got = ov_read_float(&vf, &pcm, want, &link);
    if (got == OV_HOLE) return ++errors < kMaxDecodeErrors;  // a gap in the data: skip it
    if (got < 0) return false;                                // damaged beyond repair
    if (got == 0) return loop && JumpToLoopStart();           // the end of the file
    errors = 0;
    if (loop && loopEnd >= 0 && pos + got > loopEnd) got = static_cast<long>(loopEnd - pos);
    const vorbis_info* info = ov_info(&vf, link);
    Push(pcm, info ? info->channels : 1, got);
    pos += got;
    framesSinceSeek += got;
    return true;
  }

  // Decodes up to `limit` frames while the track plays and the ring has room.
  void Pump(size_t limit) {
    std::lock_guard<std::mutex> lock(decodeMutex);
    size_t done = 0;
    while (playing.load() && !decodeDone.load() && Free() > 0 && done < limit) {
      uint64_t before = written.load();
      if (!DecodeStep(limit - done)) {
        decodeDone.store(true, std::memory_order_release);
        break;
      }
      done += static_cast<size_t>(written.load() - before);
    }
  }

  bool FillB() {
    if (Pop(b)) return true;
    if (!SourceFinished()) return false;  // the decoder is behind: wait for it
    b[0] = b[1] = 0;  // the last sample fades into silence
    tail = true;
    return true;
  }

  void Mix(float* out, int frames, double step) {
    if (!playing.load(std::memory_order_acquire)) return;
    const float g = gain.load(std::memory_order_relaxed);
    if (!primed) {
      if (!Pop(a)) {
        if (SourceFinished()) playing.store(false);
        return;
      }
      primed = true;
      needB = true;
      frac = 0;
    }
    for (int i = 0; i < frames; ++i) {
      for (;;) {
        if (needB) {
          if (!FillB()) return;
          needB = false;
        }
        if (frac < 1.0) break;
        frac -= 1.0;
        if (tail) {
          playing.store(false);
          return;
        }
        a[0] = b[0];
        a[1] = b[1];
        needB = true;
      }
      const float f = static_cast<float>(frac);
      out[2 * i] += (a[0] + (b[0] - a[0]) * f) * g;
      out[2 * i + 1] += (a[1] + (b[1] - a[1]) * f) * g;
      frac += step;
    }
  }
};

namespace {
void DecoderLoop() {
  std::unique_lock<std::mutex> wake(g_wakeMutex);
  while (!g_stopDecoder) {
    wake.unlock();
    std::vector<std::shared_ptr<BGMObject::Track>> snapshot;
    {
      std::lock_guard<std::mutex> lock(g_listMutex);
      snapshot = g_tracks;
    }
    for (auto& t : snapshot) t->Pump(kRingFrames);
    snapshot.clear();
    wake.lock();
    g_wake.wait_for(wake, kDecodeInterval, [] { return g_stopDecoder; });
  }
}
}  // namespace

void BGM_Mix(float* stereo, int frames, void*) {
  if (!stereo || frames <= 0) return;
  const int outRate = LunaSound::OutputRate() > 0 ? LunaSound::OutputRate() : 44100;
  for (auto& t : g_mixList) t->Mix(stereo, frames, static_cast<double>(t->rate) / outRate);
}

bool BGM_Initialize(void*) {
  if (g_initialized) return true;
  g_initialized = true;
  if (g_headless) return true;
  g_stopDecoder = false;
  // Without its decoder a track would stop once the samples its Play decoded had been mixed:
  // no music at all instead.
  g_noDecoder = !LunaThread::Start(g_decoder, DecoderLoop, "no music");
  if (g_noDecoder) return false;
  LunaSound::SetStreamSource(BGM_Mix, nullptr);
  return true;
}

bool BGM_SetRootPath(int index, const char* folder, const char* archive) {
  if (index < 0 || index >= kRoots) return false;
  g_roots[index] = Root{folder ? folder : "", archive ? archive : ""};
  return true;
}

void BGM_Uninitialize() {
  if (!g_initialized) return;
  g_initialized = false;
  g_noDecoder = false;
  if (g_decoder.joinable()) {
    LunaSound::SetStreamSource(nullptr, nullptr);
    {
      std::lock_guard<std::mutex> lock(g_wakeMutex);
      g_stopDecoder = true;
    }
    g_wake.notify_all();
    g_decoder.join();
  }
}

BGMObject* BGM_CreateFromFile(const char* path, int) {
  if (!path || !*path || g_noDecoder) return nullptr;
  auto track = std::make_shared<BGMObject::Track>();
  track->source.stream = OpenSource(path);
  if (!track->source.stream) {
    LogPrintf("BGM: %s: not found; no music\n", path);
    return nullptr;
  }
  const ov_callbacks callbacks{SourceRead, SourceSeek, nullptr, SourceTell};
  if (ov_open_callbacks(&track->source, &track->vf, nullptr, 0, callbacks) != 0) {
    LogPrintf("BGM: %s: not Ogg Vorbis; no music\n", path);
    return nullptr;
  }
  track->vfOpen = true;
  const vorbis_info* info = ov_info(&track->vf, -1);
  if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
    LogPrintf("BGM: %s: %d channels at %ld Hz is no music this game can play; no music\n", path,
              info ? info->channels : 0, info ? info->rate : 0L);
    return nullptr;
  }
  track->rate = static_cast<int>(info->rate);
  track->channels = info->channels;
  {
    std::lock_guard<std::mutex> lock(g_listMutex);
    g_tracks.push_back(track);
  }
  LunaSound::LockAudio();
  g_mixList.push_back(track);
  LunaSound::UnlockAudio();
  return new BGMObject(std::move(track));
}

BGMObject::BGMObject(std::shared_ptr<Track> track) : track_(std::move(track)) { ++g_liveObjects; }

void BGMObject::Release(int) {
  LunaSound::LockAudio();
  std::erase(g_mixList, track_);
  LunaSound::UnlockAudio();
  {
    std::lock_guard<std::mutex> lock(g_listMutex);
    std::erase(g_tracks, track_);
  }
  --g_liveObjects;
  delete this;
}

bool BGMObject::IsPlaying() const { return track_->playing.load(); }

void BGMObject::Play() {
  Track& t = *track_;
  {
    std::lock_guard<std::mutex> lock(t.decodeMutex);
    if (t.playing.load()) return;
    bool rewound = t.pos == 0 && t.written.load() == 0 && !t.decodeDone.load();
    if (!rewound) {
      rewound = ov_pcm_seek(&t.vf, 0) == 0;
      t.pos = 0;
    }
    LunaSound::LockAudio();
    t.written.store(0);
    t.read.store(0);
    t.primed = t.needB = t.tail = false;
    t.frac = 0;
    t.framesSinceSeek = 0;
    t.errors = 0;
    t.decodeDone.store(!rewound);
    t.playing.store(true);
    LunaSound::UnlockAudio();
  }
  t.Pump(kPrefillFrames);
  g_wake.notify_all();
}

void BGMObject::Stop() { track_->playing.store(false); }

void BGMObject::SetVolume(float volume) { track_->gain.store(LunaSound::VolumeToGain(volume)); }

void BGMObject::SetLoop(int loopStart, int loopLength) {
  Track& t = *track_;
  std::lock_guard<std::mutex> lock(t.decodeMutex);
  t.loop = true;
  t.loopStart = std::max(loopStart, 0);
  t.loopEnd = loopLength > 0 ? t.loopStart + loopLength : -1;
}

void BGMObject::SetLoopTime(double loopStart, double loopLength) {
  const double rate = track_->rate;
  auto samples = [rate](double seconds) {
    double s = seconds * rate;
    if (!std::isfinite(s)) return 0;
    return static_cast<int>(std::round(std::clamp(s, -2147483648.0, 2147483647.0)));
  };
  SetLoop(samples(loopStart), samples(loopLength));
}

int BGMObject::SampleRate() const { return track_->rate; }
int BGMObject::Channels() const { return track_->channels; }

void BGM_SetHeadlessForTest(bool on) { g_headless = on; }

void BGM_RenderForTest(float* stereo, int frames) {
  if (!stereo || frames <= 0) return;
  std::fill(stereo, stereo + size_t(frames) * 2, 0.0f);
  const int outRate = LunaSound::OutputRate() > 0 ? LunaSound::OutputRate() : 44100;
  constexpr int kBlock = 1024;
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    std::vector<std::shared_ptr<BGMObject::Track>> snapshot;
    {
      std::lock_guard<std::mutex> lock(g_listMutex);
      snapshot = g_tracks;
    }
    for (auto& t : snapshot) t->Pump(static_cast<size_t>(std::ceil(n * double(t->rate) / outRate)) + 2);
    LunaSound::LockAudio();
    BGM_Mix(stereo + size_t(done) * 2, n, nullptr);
    LunaSound::UnlockAudio();
  }
}

int BGM_LiveObjectCount() { return g_liveObjects.load(); }

namespace {
// A program that ends without BGM_Uninitialize still stops the decoder thread (and takes the
// hook away from the mixer) before the engine's records are destroyed.
struct ShutdownGuard {
  ~ShutdownGuard() { BGM_Uninitialize(); }
} g_shutdownGuard;
}  // namespace
