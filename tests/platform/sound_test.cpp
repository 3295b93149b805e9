// Sound handles: WAV loading through the data search, independent voices, -1 ignored; the sound
// output missing, going away and coming back.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/HelperThread.h"
#include "platform/Luna.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"
#include "support/WavWriter.h"

namespace {
namespace sound_test {

namespace fs = std::filesystem;

namespace {
// What the mix put out since ResetHeard, as the music hook sees it (the voices added, not yet
// clamped): how many blocks, and the loudest sample; when the last came, and the longest the mixer
// went uncalled between two (measured by the mixer's own thread, whatever the test is doing).
std::atomic<int> g_blocks{0};
std::atomic<float> g_peak{0.0f};
using Ticks = std::chrono::steady_clock::rep;
std::atomic<Ticks> g_lastBlock{0};
std::atomic<Ticks> g_longestStill{0};
void Listen(float* stereo, int frames, void*) {
  float peak = 0.0f;
  for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::fabs(stereo[i]));
  if (peak > g_peak.load()) g_peak.store(peak);
  const Ticks now = std::chrono::steady_clock::now().time_since_epoch().count();
  const Ticks last = g_lastBlock.exchange(now);
  if (last != 0 && now - last > g_longestStill.load()) g_longestStill.store(now - last);
  ++g_blocks;
}
void ResetHeard() {
  g_blocks = 0;
  g_peak = 0.0f;
  g_longestStill = 0;
}
// The longest the mixer went uncalled since ResetHeard, the wait since its last call included.
std::chrono::duration<double> LongestStill() {
  const Ticks now = std::chrono::steady_clock::now().time_since_epoch().count();
  const Ticks still = std::max(g_longestStill.load(), now - g_lastBlock.load());
  return std::chrono::steady_clock::duration{still};
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dodeza_sound_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "SE");
    previous_ = fs::current_path();
    fs::current_path(dir_);
    LunaSound::ReleaseAll();
    LunaSound::SlotCount = 0;
    // A close that a loaded machine makes slower than the game's bound would leave the device open
    // for the rest of the process, and every later case without sound: these cases wait longer.
    LunaSound::SetDeviceWaitForTest(30);
    ResetHeard();  // what an earlier case heard is not this one's
  }
  void TearDown() override {
    LunaSound::CloseDevice();
    LunaSound::SetDeviceWaitForTest(2);
    LunaSound::SetStreamSource(nullptr, nullptr);
    LunaSound::ReleaseAll();
    LunaSound::SlotCount = 0;
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_, previous_;
};

// Environment variables changed for a while, and put back as they were.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    const char* value = getenv(name.c_str());
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Calls `step` every 10 ms until `done` holds, for up to `seconds`; whether it did.
template <typename Step, typename Done>
bool Until(double seconds, Step step, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}
void Idle() {}

// One frame of the game's loop as Luna::MessageLoop runs it: SDL's events first, then the sound's
// own step.
void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) LunaSound::DeviceRemoved(e.adevice.which);
  LunaSound::Update();
}

// The same with SDL's word of an output added, as the game's loop hands it over too.
void GameFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_AUDIODEVICEADDED && !e.adevice.iscapture) LunaSound::DeviceAdded();
    if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) LunaSound::DeviceRemoved(e.adevice.which);
  }
  LunaSound::Update();
}

// Whether SDL 3 plays underneath, through sdl2-compat, which numbers its releases from 2.32.50 on.
bool Sdl3Underneath() {
  SDL_version v;
  SDL_GetVersion(&v);
  return v.major == 2 && v.minor >= 32 && v.patch >= 50;
}

// Whether SDL names the output the game's device plays on (its default output): SDL 3.4 does,
// through its own interface underneath sdl2-compat; SDL 2 and SDL 3.2 do not. Asked while the audio
// subsystem is up.
bool SdlNamesTheGamesOutput() {
  void* sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
  using Name = const char* (*)(Uint32);
  const auto name = sdl3 ? reinterpret_cast<Name>(dlsym(sdl3, "SDL_GetAudioDeviceName")) : nullptr;
  const char* said = name ? name(0xFFFFFFFFu) : nullptr;  // SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK
  if (sdl3) dlclose(sdl3);
  return said && *said;
}

// Whether a word of an output removed naming no device can be the game's own loss, told by the list
// of outputs alone: under SDL 3 where it names no output the game plays on (SDL 3.2). SDL 2 names the
// game's device where its own output went; SDL 3.4 names the output. Asked while the audio subsystem
// is up.
bool OnlyTheListTells() { return Sdl3Underneath() && !SdlNamesTheGamesOutput(); }

// The id SDL gave the game's device (its removal event names it): the one open device that plays.
SDL_AudioDeviceID TheGamesDevice() {
  for (SDL_AudioDeviceID id = 1; id < 32; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  return 0;
}

bool Logged(const std::string& text) {
  for (const std::string& line : LunaLog::Captured())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::string Log() {
  std::string all;
  for (const std::string& line : LunaLog::Captured()) all += line;
  return all;
}

// The retry after an open that failed at `failed` is due 3 seconds later: one step starts it on its
// own thread, and the retry's stream at the server tells it has opened, which no step takes yet.
::testing::AssertionResult StartTheRetry(SoundServer& server, std::chrono::steady_clock::time_point failed) {
  std::this_thread::sleep_until(failed + std::chrono::milliseconds(3050));
  LunaSound::Update();
  if (Until(10.0, Idle, [&] { return server.Streams() > 0; })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the retry did not open\n" << Log();
}

// The longest wait for a try that the log has given ("... tries the default output again in N
// seconds"), in seconds; 0 where none.
int LongestWaitSaid() {
  const std::string waits = "tries the default output again in ";
  int longest = 0;
  for (const std::string& line : LunaLog::Captured()) {
    const size_t at = line.find(waits);
    if (at != std::string::npos) longest = std::max(longest, std::atoi(line.c_str() + at + waits.size()));
  }
  return longest;
}

// The game's output on a sound server of the test's own (started by the test), with SDL's events
// up for the removals SDL sends; the device closed, and everything as it was, afterwards.
class ServerOutput {
 public:
  ServerOutput() {
    // A socket's path has room for 107 bytes: a folder with a short name.
    char folder[] = "/tmp/dodeza_output_XXXXXX";
    if (mkdtemp(folder)) folder_ = folder;
    server.emplace(folder_ / "native", folder_ / "server");
    // The client's settings and cookie in a home of the test's, which never starts a server.
    fs::create_directories(folder_ / "home" / ".config" / "pulse");
    std::ofstream(folder_ / "home" / ".config" / "pulse" / "client.conf") << "autospawn = no\n";
    env_.Set("SDL_AUDIODRIVER", "pulseaudio");
    env_.Set("PULSE_SERVER", server->Address());
    env_.Set("HOME", (folder_ / "home").string());
    env_.Unset("XDG_CONFIG_HOME");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
  }
  ~ServerOutput() {
    LunaLog::StopCapture();
    LunaSound::CloseDevice();  // before SDL's events go: no close is then on its way
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    server.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ServerOutput(const ServerOutput&) = delete;
  ServerOutput& operator=(const ServerOutput&) = delete;

  // The server started with a second output, "headset", beside its default ("null"), and the game's
  // device open on the default, its stream on the server; `headset` is that output's number. With a
  // `twin`, a third output, "twin", described as the default is ("Null Output": two headsets of one
  // make), there before the open too.
  void StartWithHeadset(int& headset, bool twin = false) {
    std::string why;
    ASSERT_TRUE(server->Start(why)) << why;
    headset = server->AddOutput("headset");
    ASSERT_GE(headset, 0);
    if (twin) {
      ASSERT_GE(server->AddOutput("twin", "Null Output"), 0);
    }
    ASSERT_TRUE(server->SetDefaultOutput("null"));
    ASSERT_TRUE(LunaSound::OpenDevice()) << Log();
    ASSERT_TRUE(Until(10.0, GameFrame, [&] { return server->Streams() == 1; })) << Log();
  }

  std::optional<SoundServer> server;

 private:
  fs::path folder_;
  ScopedEnv env_;
};

const char* const kRemoved = "LunaSound: the sound device was removed (its output went away); the game runs silent";
const char* const kBack = "LunaSound: sound is back (the default output opened)\n";

// A sound server that takes each connection and closes it at once, as one that is shutting down
// does: every try of the game's fails at once. It counts them.
class RefusingServer {
 public:
  explicit RefusingServer(const fs::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strcpy(address.sun_path, socket.c_str());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0)) {
      close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) thread_ = std::thread([this] { Serve(); });
  }
  ~RefusingServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  RefusingServer(const RefusingServer&) = delete;
  RefusingServer& operator=(const RefusingServer&) = delete;
  bool Listening() const { return fd_ >= 0; }
  int Connections() const { return connections_.load(); }

 private:
  void Serve() {
    while (!stop_) {
      pollfd in{fd_, POLLIN, 0};
      if (poll(&in, 1, 20) <= 0) continue;
      const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      close(client);
    }
  }
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// In the death test's child: the game at the end, while a try of the default output (SDL's disk
// output, into a FIFO nobody reads yet) is under way. The FIFO's reader comes a second into the
// end, so that the open finishes within its bound; it takes nothing, on a pipe too small for one
// block, so that the close then waits for ever. Status 0 where the end took no more than the bound
// and a little, 1 where it took longer. Where SDL's mixing thread wrote its first block before the
// pipe was made small and the close came after all, the case was not reached: it is tried again.
[[noreturn]] void EndWhileAnOpenFinishesLate(const fs::path& folder) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "nosuchdriver");
    if (LunaSound::OpenDevice()) _exit(10);
    const fs::path fifo = folder / ("sound" + std::to_string(attempt) + ".fifo");
    if (mkfifo(fifo.c_str(), 0600) != 0) _exit(11);
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", fifo.string());
    // The retry, 3 seconds after the failure: its open waits for the FIFO's reader.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    LunaSound::Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (LunaSound::DeviceOpen()) _exit(12);
    std::thread reader([&fifo] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      char drain[65536];
      while (fd >= 0 && fcntl(fd, F_SETPIPE_SZ, 4096) < 0)
        if (read(fd, drain, sizeof drain) < 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
    const auto asked = std::chrono::steady_clock::now();
    const bool closed = LunaSound::CloseDevice();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    reader.join();
    if (closed) continue;
    fprintf(stderr, "the end took %.2f seconds\n%s", seconds, Log().c_str());
    _exit(seconds < 2.5 ? 0 : 1);
  }
  fprintf(stderr, "the close never waited\n");
  _exit(20);
}

// In the death test's child: the platform started on a sound server that takes the connection and
// never answers, so that the open's helper stays inside SDL's start of the audio subsystem, and
// shut down. Status 0 where SDL's events are still up after the shutdown, 1 where they are not.
[[noreturn]] void ShutDownWhileTheOpenHangs(const fs::path& folder) {
  const SilentServer server(folder / "wedged");
  if (server.fd < 0) _exit(10);
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "pulseaudio");
  env.Set("PULSE_SERVER", "unix:" + (folder / "wedged").string());
  env.Set("HOME", folder.string());
  Luna::WindowTitle = "sound test";
  Luna::UseFlags = 2;
  if (!Luna::Start()) _exit(11);
  if (LunaSound::DeviceOpen()) _exit(12);
  Luna::Shutdown();
  if (!LunaSound::DeviceLeftOpen()) _exit(13);
  _exit(SDL_WasInit(SDL_INIT_EVENTS) ? 0 : 1);
}

// In the death test's child: the game's device on SDL's disk output into a FIFO whose reader takes
// the first 64 KB and then nothing, on a pipe too small for one block: an output that stops taking
// samples, whose mixing thread waits in its write for ever. The game steps on as a frame does
// (voices played, their volume set), finds its mixer no longer called, steps on, and ends within
// its bound, leaving the device. Its log on standard error, and status 0; a child held up past the
// alarm ends with it.
[[noreturn]] void PlayOnAStalledOutput(const fs::path& folder) {
  alarm(90);
  const fs::path fifo = folder / "sound.fifo";
  if (mkfifo(fifo.c_str(), 0600) != 0) _exit(10);
  // Open before SDL opens it for writing, which would wait for a reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0 || fcntl(reader, F_SETPIPE_SZ, 4096) < 0) _exit(11);
  std::thread taker([reader] {
    char drain[4096];
    for (size_t taken = 0; taken < 64 * 1024;) {
      const ssize_t n = read(reader, drain, sizeof drain);
      if (n > 0) taken += static_cast<size_t>(n);
      else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });  // the reader stays open: a writer without one would get SIGPIPE rather than wait
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "disk");
  env.Set("SDL_DISKAUDIOFILE", fifo.string());
  const int h = LunaSound::CreateFromFile("SE/short.wav");
  if (h < 0) _exit(12);
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  if (!LunaSound::OpenDevice()) _exit(13);
  const auto step = [h] {
    LunaSound::Play(h);
    LunaSound::SetVolume(h, 50.0f);
    LunaSound::Update();
  };
  if (!Until(60.0, step, [] { return !LunaSound::DeviceOpen(); })) _exit(14);
  Until(3.0, step, [] { return false; });
  const bool closed = LunaSound::CloseDevice();
  taker.join();
  fputs(Log().c_str(), stderr);
  _exit(closed ? 15 : 0);
}

// In the death test's child: the game's device on SDL's dummy output removed, where helper threads
// start (`threads`) or none does; the log's lines on standard error, and status 0.
[[noreturn]] void RemoveTheDevice(bool threads) {
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  if (!LunaSound::OpenDevice()) _exit(10);
  const SDL_AudioDeviceID device = TheGamesDevice();
  if (!device) _exit(11);
  LunaThread::FailStartForTest(!threads);
  LunaSound::DeviceRemoved(device);
  fputs(Log().c_str(), stderr);
  // _exit: a device left open is the end of the process's to take away.
  _exit(0);
}
}  // namespace

TEST(LunaSoundVolume, DecibelCurveFromSilenceToFullGain) {
  EXPECT_EQ(LunaSound::VolumeToGain(0), 0.0f);
  EXPECT_EQ(LunaSound::VolumeToGain(-5), 0.0f);
  EXPECT_FLOAT_EQ(LunaSound::VolumeToGain(100), 1.0f);
  EXPECT_FLOAT_EQ(LunaSound::VolumeToGain(150), 1.0f);
  EXPECT_NEAR(LunaSound::VolumeToGain(50), 0.1f, 1e-4);   // -20 dB
  EXPECT_NEAR(LunaSound::VolumeToGain(75), 0.3162f, 1e-3);  // -10 dB
  float last = 0;
  for (int v = 1; v <= 100; ++v) {
    float g = LunaSound::VolumeToGain(static_cast<float>(v));
    EXPECT_GT(g, last) << v;
    last = g;
  }
}

TEST_F(SoundTest, LoadsWavesAndRefusesWhatIsNotOne) {
  auto good = MakeWav(22050, 1, 2205);
  auto truncated = good;
  truncated.resize(30);
  auto liar = good;  // claims far more data than the file holds
  liar[40] = 0xFF, liar[41] = 0xFF, liar[42] = 0xFF, liar[43] = 0x7F;
  Write("SE/good.wav", good);
  Write("SE/stereo.wav", MakeWav(48000, 2, 100));
  Write("SE/truncated.wav", truncated);
  Write("SE/garbage.wav", std::vector<uint8_t>(500, 0x33));
  Write("SE/empty.wav", {});
  Write("SE/liar.wav", liar);
  EXPECT_GE(LunaSound::CreateFromFile("SE/good.wav"), 0);
  EXPECT_GE(LunaSound::CreateFromFile("SE/stereo.wav"), 0);
  for (const char* bad : {"SE/missing.wav", "SE/truncated.wav", "SE/garbage.wav", "SE/empty.wav"})
    EXPECT_EQ(LunaSound::CreateFromFile(bad), -1) << bad;
  // A data size past the end is either cut to what is there or refused; never a crash.
  int h = LunaSound::CreateFromFile("SE/liar.wav");
  LunaSound::Play(h);
  LunaSound::Release(h);
  EXPECT_EQ(LunaSound::CreateFromFile(nullptr), -1);
}

TEST_F(SoundTest, OversizedWavesAreRefusedBeforeTheyAreRead) {
  // A 40 MB file (sparse: nothing is written) is no sound of this game.
  Write("SE/huge.wav", MakeWav(44100, 2, 10));
  fs::resize_file(dir_ / "SE/huge.wav", 40u << 20);
  EXPECT_EQ(LunaSound::CreateFromFile("SE/huge.wav"), -1);
  // 12 MB of 8 kHz mono would become some 270 MB of float stereo at the mix rate.
  Write("SE/long.wav", MakeWav(8000, 1, 6'200'000));
  EXPECT_EQ(LunaSound::CreateFromFile("SE/long.wav"), -1);
  // A modest one of the same kind is fine.
  Write("SE/short.wav", MakeWav(8000, 1, 8000));
  EXPECT_GE(LunaSound::CreateFromFile("SE/short.wav"), 0);
}

TEST_F(SoundTest, EachLoadIsAnIndependentVoiceAndMinusOneIsIgnored) {
  Write("SE/a.wav", MakeWav(44100, 1, 44100));
  int first = LunaSound::CreateFromFile("SE/a.wav");
  int second = LunaSound::CreateFromFile("SE/a.wav");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  LunaSound::Play(first);
  LunaSound::Play(second);
  EXPECT_TRUE(LunaSound::IsPlaying(first));
  EXPECT_TRUE(LunaSound::IsPlaying(second));
  LunaSound::Stop(first);
  EXPECT_FALSE(LunaSound::IsPlaying(first));
  EXPECT_TRUE(LunaSound::IsPlaying(second));
  LunaSound::SetVolume(second, 30);
  LunaSound::Release(first);
  EXPECT_FALSE(LunaSound::IsPlaying(first));
  LunaSound::Play(first);  // a released handle stays silent
  EXPECT_FALSE(LunaSound::IsPlaying(first));

  LunaSound::Play(-1);
  LunaSound::Stop(-1);
  LunaSound::SetVolume(-1, 50);
  LunaSound::Release(-1);
  EXPECT_FALSE(LunaSound::IsPlaying(-1));
  EXPECT_FALSE(LunaSound::IsPlaying(9999));
}

TEST_F(SoundTest, SlotCountLimitsLiveHandles) {
  Write("SE/a.wav", MakeWav(44100, 1, 10));
  LunaSound::SlotCount = 2;
  int a = LunaSound::CreateFromFile("SE/a.wav");
  int b = LunaSound::CreateFromFile("SE/a.wav");
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_EQ(LunaSound::CreateFromFile("SE/a.wav"), -1);
  LunaSound::Release(a);
  EXPECT_GE(LunaSound::CreateFromFile("SE/a.wav"), 0);
}

TEST_F(SoundTest, TheMixFinishesVoicesAndFeedsTheMusicHook) {
  // SDL's dummy output is always built in: where it does not open, the fault is the game's.
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  static std::atomic<int> blocks{0};
  blocks = 0;
  LunaSound::SetStreamSource([](float* stereo, int frames, void*) {
    EXPECT_GT(frames, 0);
    EXPECT_NE(stereo, nullptr);
    ++blocks;
  }, nullptr);
  Write("SE/short.wav", MakeWav(44100, 1, 64));
  int h = LunaSound::CreateFromFile("SE/short.wav");
  ASSERT_GE(h, 0);
  LunaSound::Play(h);
  for (int i = 0; i < 400 && (blocks < 3 || LunaSound::IsPlaying(h)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(blocks.load(), 3);
  EXPECT_FALSE(LunaSound::IsPlaying(h));
  LunaSound::SetStreamSource(nullptr, nullptr);
}

// A voice is heard when it is played or not at all: one played while the game has no output, and
// one cut off when its output went away, are not heard once an output comes (late, or from their
// middle). A voice played then is.
TEST_F(SoundTest, AVoiceIsNotHeardLateWhenTheOutputComesBack) {
  Write("SE/long.wav", MakeWav(44100, 1, 4 * 44100, 16000));  // four seconds at about half the full level
  const int h = LunaSound::CreateFromFile("SE/long.wav");
  ASSERT_GE(h, 0);
  LunaSound::SetStreamSource(Listen, nullptr);
  const auto heard = [] { return g_peak.load() > 0.4f; };
  enum How { kNoOutputAtFirst, kOutputWentAway };
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  for (How how : {kNoOutputAtFirst, kOutputWentAway}) {
    SCOPED_TRACE(how == kNoOutputAtFirst ? "played with no output" : "playing when its output went away");
    ResetHeard();
    if (how == kNoOutputAtFirst) {
      ScopedEnv env;
      env.Set("SDL_AUDIODRIVER", "nosuchdriver");
      ASSERT_FALSE(LunaSound::OpenDevice());
      LunaSound::Play(h);
    } else {
      ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
      LunaSound::Play(h);
      ASSERT_TRUE(Until(10.0, Idle, heard)) << "the voice was not heard";
      const SDL_AudioDeviceID device = TheGamesDevice();
      ASSERT_NE(device, 0u);
      LunaSound::DeviceRemoved(device);
      ASSERT_FALSE(LunaSound::DeviceOpen());
    }
    ResetHeard();
    // The dummy output opens at the next try: 3 seconds after the loss or the failed open.
    ASSERT_TRUE(Until(15.0, LunaSound::Update, [] { return LunaSound::DeviceOpen() && g_blocks.load() >= 5; }));
    EXPECT_FALSE(LunaSound::IsPlaying(h));
    EXPECT_EQ(g_peak.load(), 0.0f) << "the voice was heard on the output that came";
    LunaSound::Play(h);
    EXPECT_TRUE(Until(10.0, Idle, heard)) << "a voice played now was not heard";
    LunaSound::Stop(h);
    EXPECT_TRUE(LunaSound::CloseDevice());
  }
}

// An output that goes away after the game's retry opened it and before the game took that open:
// SDL says so once, while the game has no device to match it to. The game keeps no dead device,
// does not say its sound is back, and tries again: with the server back, its stream is there. Where
// only the list tells (SDL 3.2: its word names no device, and it keeps the output gone listed), the
// game takes the open and finds it lost half a second on, as in play.
TEST_F(SoundTest, AnOutputGoneBeforeTheGameTookItsOpenIsTriedAgain) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  // The server must go after SDL's open has ended and before the game takes it. Where it went
  // sooner (SDL still waiting on it, as a loaded machine can leave it), that open failed instead,
  // SDL says nothing, and the whole case is played again: five times at most.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    ServerOutput output;
    SoundServer& server = *output.server;
    ASSERT_FALSE(LunaSound::OpenDevice()) << "no server yet";
    const auto failed = std::chrono::steady_clock::now();
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;
    // The retry is due 3 seconds after the failed open: one step starts it on its own thread, and
    // no step takes it until the server is gone and SDL has said so.
    ASSERT_TRUE(StartTheRetry(server, failed));
    server.Kill();
    bool said = false;
    const auto events = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type != SDL_AUDIODEVICEREMOVED || e.adevice.iscapture) continue;
        said = true;
        LunaSound::DeviceRemoved(e.adevice.which);
      }
    };
    if (!Until(10.0, events, [&] { return said; })) continue;

    ASSERT_TRUE(Until(10.0, Frame, [] { return Logged(kBack) || Logged(kRemoved); })) << Log();
    if (LunaSound::DeviceOpen() && OnlyTheListTells()) {
      EXPECT_TRUE(Until(10.0, Frame, [] { return Logged(kRemoved); })) << Log();
    } else {
      EXPECT_FALSE(Logged(kBack)) << Log();
    }
    EXPECT_FALSE(LunaSound::DeviceOpen()) << "the game keeps a device whose output went away";
    ASSERT_TRUE(server.Start(why)) << why;
    EXPECT_TRUE(Until(15.0, Frame, [&] { return LunaSound::DeviceOpen() && server.Streams() > 0; })) << Log();
    EXPECT_TRUE(Logged(kBack)) << Log();
    return;
  }
  FAIL() << "in five attempts the server never went between the end of SDL's open and the game's taking it";
}

// An output lost while the game has its device, where SDL's word of it does not reach the game:
// the game finds it out all the same from the device SDL reports stopped, says so, and gets its
// sound back with the server. SDL 3 reports the device playing on (its mixer called on, its output
// gone): there only SDL's word tells of the loss.
TEST_F(SoundTest, AnOutputLostWithoutSdlsWordIsFoundAndTriedAgain) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  ASSERT_TRUE(LunaSound::OpenDevice()) << Log();
  const SDL_AudioDeviceID device = TheGamesDevice();
  ASSERT_NE(device, 0u);
  server.Kill();
  const bool found = Until(10.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); });
  if (!found && SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED)
    GTEST_SKIP() << "this SDL reports the device of an output gone as playing on: only its word tells of the loss";
  EXPECT_TRUE(found) << "the game keeps a device whose output went away";
  EXPECT_TRUE(Logged(std::string(kRemoved) + " and tries the default output again in 3 seconds\n")) << Log();
  SDL_FlushEvent(SDL_AUDIODEVICEREMOVED);  // SDL's word, lost
  ASSERT_TRUE(server.Start(why)) << why;
  EXPECT_TRUE(Until(15.0, Frame, [&] { return LunaSound::DeviceOpen() && server.Streams() > 0; })) << Log();
  EXPECT_TRUE(Logged(kBack)) << Log();
}

// SDL's word that an output went away, while the game holds its device, naming the game's device
// (SDL 2, its own output gone) is the loss of that device, at once: on SDL's dummy output, its one
// output. The game runs silent, says so, and opens the default output again.
TEST_F(SoundTest, AnOutputRemovedIsTheGamesLossWhereSdlNamesItsDevice) {
  LunaLog::StartCapture();
  LunaLog::ClearCaptured();
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  const SDL_AudioDeviceID device = TheGamesDevice();
  ASSERT_NE(device, 0u);
  LunaSound::DeviceRemoved(device);
  EXPECT_FALSE(LunaSound::DeviceOpen()) << "the game keeps a device whose output went away";
  EXPECT_TRUE(Logged(std::string(kRemoved) + " and tries the default output again in 3 seconds\n")) << Log();
  EXPECT_TRUE(Until(15.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
  EXPECT_TRUE(Logged(kBack)) << Log();
  EXPECT_TRUE(LunaSound::CloseDevice());
  LunaLog::StopCapture();
}

// SDL's word that an output went away, naming none of the game's devices, where half a second on
// the list of outputs is as it was: an output removed and added again at once (a Bluetooth headset
// changing its profile), or the game's own output gone and kept listed, dead (SDL 3.2). On SDL's
// dummy output, its one output, three times in a row, each after the device played 2 seconds. Where
// SDL names the output the game plays on (SDL 3.4) and lists it under its id, that is no loss: no
// line, the device kept; so under SDL 2, which names the game's device where its own output went.
// Under SDL 3.2 it is a loss tried again at once, not after the wait, and not counted as a try that
// gave no sound: a loss after them waits 3 seconds, not more.
TEST_F(SoundTest, AListUnchangedByARemovalIsNoLossWhereTheGamesOutputIsListedAndElseTriedAgainAtOnce) {
  LunaLog::StartCapture();
  LunaLog::ClearCaptured();
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  const bool named = !OnlyTheListTells();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("removal " + std::to_string(i));
    Until(2.5, LunaSound::Update, [] { return false; });  // the device gives sound
    const auto removed = std::chrono::steady_clock::now();
    LunaSound::DeviceRemoved(0);
    EXPECT_TRUE(LunaSound::DeviceOpen()) << "the outputs were looked at at once";
    if (named) {
      EXPECT_FALSE(Until(2.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); })) << Log();
      EXPECT_EQ(Log(), "");
      continue;
    }
    // A moment after on the game's clock; the margin is a busy machine's.
    ASSERT_TRUE(Until(10.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); })) << Log();
    EXPECT_TRUE(Logged(std::string(kRemoved) + " and tries the default output again at once\n")) << Log();
    ASSERT_TRUE(Until(10.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
    // Back before the 3 s wait a loss would have had, counted from the look half a second after
    // the removal: whatever a busy machine adds to the open, it is not that wait.
    EXPECT_LT(std::chrono::steady_clock::now() - removed, std::chrono::milliseconds(3400)) << "not tried at once";
    EXPECT_TRUE(Logged(kBack)) << Log();
  }
  if (!named) {
    LunaLog::ClearCaptured();
    const SDL_AudioDeviceID device = TheGamesDevice();
    ASSERT_NE(device, 0u);
    LunaSound::DeviceRemoved(device);
    EXPECT_TRUE(Logged(std::string(kRemoved) + " and tries the default output again in 3 seconds\n")) << Log();
  }
  EXPECT_TRUE(LunaSound::CloseDevice());
  LunaLog::StopCapture();
}

// During the game's own open (a try after a failed one), SDL's word that an output went away naming
// no device is another output's (SDL 2.24 on), or under SDL 3 any output's: where SDL names the
// output the game plays on (SDL 3.4) and lists it, and under SDL 2, the open is kept, and the sound is
// back, with no loss said. Where SDL 3 names none (SDL 3.2), it may be the game's own output, gone
// during the open and kept listed, dead (a server restarting while the game opens its output again):
// looked into as in play, the list unchanged half a second on is a loss, and the sound is back. A word
// naming a device is the open's own (the game opens no other): that open is lost, and tried again.
TEST_F(SoundTest, DuringTheOpenOnlyAWordNamingADeviceIsTheOpensLoss) {
  LunaLog::StartCapture();
  const struct {
    const char* name;
    bool named;
  } cases[] = {{"a word naming no device (a loss where only the list tells)", false}, {"a word naming a device", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaLog::ClearCaptured();
    {
      ScopedEnv none;
      none.Set("SDL_AUDIODRIVER", "nosuchdriver");
      ASSERT_FALSE(LunaSound::OpenDevice());
    }
    ScopedEnv dummy;
    dummy.Set("SDL_AUDIODRIVER", "dummy");
    LunaSound::DeviceAdded();  // the next try at once
    LunaSound::Update();       // which starts on its own thread, and is taken at a later step
    ASSERT_FALSE(LunaSound::DeviceOpen());
    LunaSound::DeviceRemoved(c.named ? 1 : 0);
    if (!c.named) {
      ASSERT_TRUE(Until(10.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
      EXPECT_TRUE(Logged(kBack)) << Log();
      if (OnlyTheListTells()) {
        EXPECT_TRUE(Until(10.0, LunaSound::Update, [] { return Logged(kRemoved); })) << Log();
        EXPECT_TRUE(Until(15.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
      } else {
        EXPECT_FALSE(Until(2.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); })) << Log();
        EXPECT_FALSE(Logged(kRemoved)) << Log();
      }
    } else {
      EXPECT_TRUE(Until(10.0, LunaSound::Update, [] { return Logged(kRemoved); })) << Log();
      EXPECT_FALSE(Logged(kBack)) << Log();
      EXPECT_TRUE(Until(15.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
    }
    EXPECT_TRUE(LunaSound::CloseDevice());
  }
  LunaLog::StopCapture();
}

// On a sound server with a second output: that output (a headset) unplugged while the game plays,
// whether it came before the game opened its device or during play, leaves the game's sound as it
// is, and the log without a line (SDL 2 and SDL 3 both say an output went away, naming none of the
// game's). The game's own output gone with the other still there: its sound goes on or is back
// within seconds. The last output gone: the game's loss, said, and its sound back once an output
// comes.
TEST_F(SoundTest, AnotherOutputUnpluggedLeavesTheSoundAndTheLastOneGoneIsALoss) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  const auto frame = GameFrame;
  const auto playsFor = [&](double seconds) {
    Until(seconds, frame, [] { return !LunaSound::DeviceOpen(); });
    return LunaSound::DeviceOpen() && server.Streams() == 1;
  };
  // There before the open.
  int headset = -1;
  ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
  const int own = server.FirstOutput();
  ASSERT_GE(own, 0);
  ASSERT_TRUE(server.RemoveOutput(headset));
  EXPECT_TRUE(playsFor(2.0)) << "a headset there before the open, unplugged\n" << Log();
  // Plugged in and unplugged during play, five times.
  for (int i = 0; i < 5; ++i) {
    headset = server.AddOutput("headset");
    ASSERT_GE(headset, 0);
    EXPECT_TRUE(playsFor(0.5)) << "a headset plugged in\n" << Log();
    ASSERT_TRUE(server.RemoveOutput(headset));
    EXPECT_TRUE(playsFor(1.0)) << "a headset plugged in during play, unplugged\n" << Log();
  }
  // SDL 3 hands over a word of an output added (the default output changed) before the removal's,
  // its list already without the output removed: here in that order by hand.
  headset = server.AddOutput("headset");
  ASSERT_GE(headset, 0);
  EXPECT_TRUE(playsFor(0.5)) << Log();
  ASSERT_TRUE(server.RemoveOutput(headset));
  // SDL's own word of the removal may come after its list has changed (SDL 3.2): waited for, so that
  // none of SDL's words is left to come after those by hand.
  ASSERT_TRUE(Until(5.0, SDL_PumpEvents, [] {
    return SDL_GetNumAudioDevices(0) == 1 && SDL_HasEvent(SDL_AUDIODEVICEREMOVED);
  }));
  SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
  LunaSound::DeviceAdded();
  LunaSound::DeviceRemoved(0);
  EXPECT_TRUE(playsFor(1.0)) << "a word of an output added before the removal's\n" << Log();
  EXPECT_EQ(Log(), "");

  // The game's own output gone, the headset there.
  headset = server.AddOutput("headset");
  ASSERT_GE(headset, 0);
  EXPECT_TRUE(playsFor(0.5)) << Log();
  ASSERT_TRUE(server.RemoveOutput(own));
  EXPECT_TRUE(Until(15.0, frame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; }))
      << "no sound on the output left\n" << Log();

  // The last output gone: a loss, and the sound back with an output. SDL 3's PulseAudio driver (as
  // of 3.4.18) ends the process where the server is left with no output at all: there the server
  // goes instead, as a crash takes it, and comes back.
  LunaLog::ClearCaptured();
  const bool sdl3 = Sdl3Underneath();
  if (sdl3) server.Kill();
  else ASSERT_TRUE(server.RemoveOutput(headset));
  EXPECT_TRUE(Until(10.0, frame, [] { return Logged(kRemoved); })) << Log();
  EXPECT_FALSE(LunaSound::DeviceOpen()) << "the game keeps a device with no output left";
  std::string why;
  if (sdl3) ASSERT_TRUE(server.Start(why)) << why;
  else ASSERT_GE(server.AddOutput("speakers"), 0);
  EXPECT_TRUE(Until(15.0, frame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
  EXPECT_TRUE(Logged(kBack)) << Log();
}

// Another output unplugged and, within the moment the game waits before it looks, the sound server
// gone (a crash as the headset goes): one output left SDL's list, but two went. Where SDL names
// neither the game's device nor its output (SDL 3.2), which keeps the dead output the game plays on
// listed, only the count of SDL's words tells the game's loss from the headset's alone.
TEST_F(SoundTest, AnotherOutputUnpluggedAndTheServerGoneAtOnceIsALoss) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  int headset = -1;
  ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
  LunaLog::ClearCaptured();
  ASSERT_TRUE(server.RemoveOutput(headset));
  server.Kill();
  EXPECT_TRUE(Until(10.0, GameFrame, [] { return Logged(kRemoved); })) << Log();
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  EXPECT_TRUE(Until(15.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
  EXPECT_TRUE(Logged(kBack)) << Log();
}

// The sound server ends the game's stream while its output stays (a mixer's kill, a stream error, a
// move that failed), another output there: the game's loss, said, and its sound back within
// seconds. SDL 2 names the game's device; SDL 3.4 names none, takes the game's output off its list
// (the server still has it) and keeps the game's device on it, its mixer called into nothing: with
// the other output listed, the default output is one that plays, tried at once after a device that
// gave sound (SDL may name the new default late). Then the same once the server's default has moved
// to the other output, which SDL 3 moves the game's device onto.
TEST_F(SoundTest, TheServerEndingTheGamesStreamIsALossWhateverOutputStays) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  int headset = -1;
  LunaSound::SetStreamSource(Listen, nullptr);
  ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
  const bool named = SdlNamesTheGamesOutput();
  for (const std::string playsOn : {"null", "headset"}) {
    SCOPED_TRACE("the game's stream on " + playsOn);
    LunaLog::ClearCaptured();
    if (playsOn == "headset") {
      ASSERT_TRUE(server.SetDefaultOutput("headset"));
      Until(1.5, GameFrame, [] { return !LunaSound::DeviceOpen(); });
      EXPECT_TRUE(LunaSound::DeviceOpen() && server.Streams() == 1) << Log();
      EXPECT_EQ(Log(), "");
    }
    // The device gives sound: its mixer called for longer than a device that gave none (an output's
    // first samples can take a second or two on this server, longer on a busy machine).
    const int before = g_blocks.load();
    ASSERT_TRUE(Until(10.0, GameFrame, [&] { return g_blocks.load() != before; })) << Log();
    Until(2.5, GameFrame, [] { return !LunaSound::DeviceOpen(); });
    ASSERT_TRUE(LunaSound::DeviceOpen()) << Log();
    ASSERT_EQ(server.EndStreams(), 1);
    EXPECT_TRUE(Until(10.0, GameFrame, [] { return Logged(kRemoved); })) << Log();
    if (named) {
      EXPECT_TRUE(Logged(std::string(kRemoved) + " and tries the default output again at once\n")) << Log();
    }
    EXPECT_TRUE(Until(15.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
    EXPECT_TRUE(Logged(kBack)) << Log();
  }
}

// The game's own output removed and added again under its name (a card's profile switched or
// re-probed, keeping the sink's name), in one write to the server or half a second apart, and made the
// default again; then the server ends the game's stream, or restarts. SDL 3.4 keeps the game's device
// on the output removed (the new one has its name, and its default stays so named) and sends no word
// when that stream ends: the game goes silent for the rest of the run unless it takes its own output
// re-created for its loss. So too with a second output of the same name listed throughout (two
// headsets of one make), which stays under its own id. Each way, the loss is said and the game's
// stream is back within seconds.
TEST_F(SoundTest, TheGamesOwnOutputReCreatedThenItsStreamEndedOrItsServerRestartedIsALoss) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  const std::string add = "load-module module-null-sink sink_name=null sink_properties='device.description=\"Null Output\"'\n"
                          "set-default-sink null\n";
  const struct {
    const char* name;
    bool oneWrite;  // removed and added again in one write, else half a second apart
    bool restart;   // then the server restarts, else it ends the game's stream
    bool twin;      // another output of the same name listed from before the open
  } cases[] = {
      {"re-created in one write, then the stream ended", true, false, false},
      {"re-created in one write, then the server restarted", true, true, false},
      {"re-created half a second after its removal, then the stream ended", false, false, false},
      {"re-created in one write beside a twin, then the stream ended", true, false, true},
      {"re-created in one write beside a twin, then the server restarted", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerOutput output;
    SoundServer& server = *output.server;
    int headset = -1;
    ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset, c.twin));
    Until(2.5, GameFrame, [] { return !LunaSound::DeviceOpen(); });  // the device gives sound
    ASSERT_TRUE(LunaSound::DeviceOpen()) << Log();
    const std::string remove = "unload-module " + std::to_string(server.FirstOutput()) + "\n";
    if (c.oneWrite) {
      ASSERT_TRUE(server.Commands(remove + add));
    } else {
      ASSERT_TRUE(server.Commands(remove));
      Until(0.5, GameFrame, [] { return false; });
      ASSERT_TRUE(server.Commands(add));
    }
    // Whatever the game made of the output re-created, its stream plays on or is back by now.
    Until(3.0, GameFrame, [] { return false; });
    ASSERT_TRUE(Until(15.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
    LunaLog::ClearCaptured();
    if (c.restart) {
      server.Kill();
      std::string why;
      ASSERT_TRUE(server.Start(why)) << why;
    } else {
      ASSERT_EQ(server.EndStreams(), 1);
    }
    EXPECT_TRUE(Until(10.0, GameFrame, [] { return Logged(kRemoved); })) << Log();
    EXPECT_TRUE(Until(15.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
    EXPECT_TRUE(Logged(kBack)) << Log();
  }
}

// An output removed and added again at once (a Bluetooth headset changing its profile, a monitor's
// output waking), another than the game's, once and then five times 1.5 seconds apart: the game's
// sound goes on, its mixer never still for a second, and the log says nothing (SDL 3 lists the output
// added under a new id of its own, and SDL 3.4 names the game's output, still listed; SDL 2 lists the
// output added under a name of its own). The game's own
// output removed and added again at once: its sound is back at once (SDL 3.4 moves the game's device
// onto it as it becomes the default again, or the game opens the default output again at once), and
// never after the wait of a loss.
TEST_F(SoundTest, AnOutputRemovedAndAddedAgainAtOnceLeavesTheSoundOrHasItBackAtOnce) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  LunaSound::SetStreamSource(Listen, nullptr);
  int headset = -1;
  ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
  ASSERT_TRUE(Until(10.0, GameFrame, [] { return g_blocks.load() > 50; })) << Log();
  const auto frame = GameFrame;
  Until(2.5, frame, [] { return false; });  // the device gives sound
  for (const int times : {1, 5}) {
    SCOPED_TRACE(std::to_string(times) + " times");
    g_longestStill = 0;
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(server.RemoveOutput(headset));
      headset = server.AddOutput("headset");
      ASSERT_GE(headset, 0);
      Until(1.5, frame, [] { return !LunaSound::DeviceOpen(); });
      EXPECT_TRUE(LunaSound::DeviceOpen() && server.Streams() == 1) << Log();
    }
    EXPECT_LT(LongestStill().count(), 1.0) << "the mixer was still for " << LongestStill().count() << " seconds";
    EXPECT_EQ(Log(), "");
  }

  // The game's own output: SDL 3.4 moves the game's device onto it again, where that output's
  // first samples take a second or two on this server (as at an open), and at times onto no output
  // that plays, whose silence the game takes for a loss after 2 seconds, tried again at once.
  LunaLog::ClearCaptured();
  const auto flapped = std::chrono::steady_clock::now();
  ASSERT_TRUE(server.RemoveOutput(server.FirstOutput()));
  ASSERT_GE(server.AddOutput("null", "Null Output"), 0);
  ASSERT_TRUE(server.SetDefaultOutput("null"));
  const auto playing = [&] {
    const int before = g_blocks.load();
    Until(0.2, frame, [] { return false; });
    return LunaSound::DeviceOpen() && g_blocks.load() != before && server.Streams() == 1;
  };
  // Looked at once the removal has settled, and for long enough to see a loss's wait go by.
  Until(1.0, frame, [] { return false; });
  EXPECT_TRUE(Until(5.0, Idle, playing)) << Log();
  EXPECT_LT(std::chrono::steady_clock::now() - flapped, std::chrono::milliseconds(5500)) << Log();
  Until(3.0, frame, [] { return false; });
  EXPECT_TRUE(playing()) << Log();
  EXPECT_FALSE(Logged("tries the default output again in")) << Log();
}

// Two outputs removed in one write to the server (a dock unplugged with its headset and its speakers):
// two words of SDL's, two outputs gone from its list. Two others than the game's leave its sound as it
// is, with no line; the game's own with another, a third output staying, has the stream back within
// seconds, and no loss waits longer than the first 3 seconds.
TEST_F(SoundTest, TwoOutputsRemovedInOneWriteLeaveTheSoundOrHaveItBackWithinSeconds) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "the game's own output and another" : "two other outputs");
    ServerOutput output;
    SoundServer& server = *output.server;
    LunaSound::SetStreamSource(Listen, nullptr);
    int headset = -1;
    ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
    const int dock = server.AddOutput("dock");
    ASSERT_GE(dock, 0);
    ASSERT_TRUE(Until(10.0, GameFrame, [] { return g_blocks.load() > 50; })) << Log();
    Until(2.5, GameFrame, [] { return false; });  // the device gives sound
    LunaLog::ClearCaptured();
    g_longestStill = 0;
    const int other = own ? server.FirstOutput() : dock;
    ASSERT_TRUE(server.Commands("unload-module " + std::to_string(headset) + "\nunload-module " +
                                std::to_string(other) + "\n"));
    if (!own) {
      Until(2.0, GameFrame, [] { return !LunaSound::DeviceOpen(); });
      EXPECT_TRUE(LunaSound::DeviceOpen() && server.Streams() == 1) << Log();
      EXPECT_LT(LongestStill().count(), 1.0) << "the mixer was still for " << LongestStill().count() << " seconds";
      EXPECT_EQ(Log(), "");
      continue;
    }
    Until(1.0, GameFrame, [] { return false; });
    EXPECT_TRUE(Until(10.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; })) << Log();
    EXPECT_LE(LongestWaitSaid(), 3) << Log();
  }
}

// An output that flaps (a loose connector, a dock): removed, added again 0.4 seconds later, removed
// again 0.6 seconds after that, for 20 seconds (the game's own, 30), then left there. Another output flapping so leaves the
// game's stream on the server: never gone for more than about 3 seconds (where SDL names no output,
// SDL 3.2, the game tells the output re-created by SDL 3's new id for it, and the game's own dead
// output by its id kept listed), and there within about 3 seconds of the last flap. The game's own
// output flapping has its stream back within a few seconds of the last flap. Neither way does a loss
// wait longer than the first 3 seconds: an output is there throughout, and waits that grew with each
// flap would pile up silence. The stream is looked for on the server by a thread of the test's, as
// often as the server answers, while the game's steps go on.
TEST_F(SoundTest, AnOutputFlappingNeverLeavesTheGameSilentForLong) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  const struct {
    const char* name;
    bool own;         // the game's own output flaps, else the headset
    int seconds;      // how long it flaps
    double gapMost;   // the longest the stream may be gone during the flapping (0: not looked at)
    double backMost;  // the longest after the last flap until the stream is there
  } cases[] = {
      {"another output", false, 20, 4.0, 4.0},
      {"the game's own output", true, 30, 0.0, 6.0},
  };
  using Clock = std::chrono::steady_clock;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerOutput output;
    SoundServer& server = *output.server;
    LunaSound::SetStreamSource(Listen, nullptr);
    int headset = -1;
    ASSERT_NO_FATAL_FAILURE(output.StartWithHeadset(headset));
    ASSERT_TRUE(Until(10.0, GameFrame, [] { return g_blocks.load() > 50; })) << Log();
    Until(2.5, GameFrame, [] { return false; });  // the device gives sound
    LunaLog::ClearCaptured();
    // The watch: the longest the stream was gone, counted from the last time it was seen.
    std::atomic<bool> watching{true};
    std::atomic<Clock::rep> longest{0};
    std::thread watch([&] {
      Clock::time_point seen = Clock::now();
      while (watching) {
        const auto now = Clock::now();
        if (server.Streams() == 1) seen = now;
        longest = std::max(longest.load(), (now - seen).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    int module = c.own ? server.FirstOutput() : headset;
    const auto end = Clock::now() + std::chrono::seconds(c.seconds);
    bool flapped = true;
    while (flapped && Clock::now() < end) {
      flapped = server.RemoveOutput(module);
      Until(0.4, GameFrame, [] { return false; });
      module = c.own ? server.AddOutput("null", "Null Output") : server.AddOutput("headset");
      flapped = flapped && module >= 0 && (!c.own || server.SetDefaultOutput("null"));
      Until(0.6, GameFrame, [] { return false; });
    }
    const auto last = Clock::now();
    const bool back =
        flapped && Until(c.backMost + 10.0, GameFrame, [&] { return LunaSound::DeviceOpen() && server.Streams() == 1; });
    const double after = std::chrono::duration<double>(Clock::now() - last).count();
    watching = false;
    watch.join();
    ASSERT_TRUE(flapped) << "the server did not take the flaps";
    const double gone = std::chrono::duration<double>(Clock::duration{longest.load()}).count();
    EXPECT_TRUE(back) << Log();
    EXPECT_LT(after, c.backMost) << "the stream came back " << after << " seconds after the last flap\n" << Log();
    if (c.gapMost > 0) {
      EXPECT_LT(gone, c.gapMost) << "the stream was gone for " << gone << " seconds\n" << Log();
    }
    EXPECT_LE(LongestWaitSaid(), 3) << Log();
  }
}

// The outputs the game's device is told by are listed as the game takes its device, on its own
// thread: an output added while the open was under way (whose word the game leaves out then), and
// removed during play, is another output gone, no loss. SDL 3 lists it (its watch of the outputs is
// set up before the open's stream). SDL 2's watch is set up by a thread of its own at the lowest
// priority, after the outputs were first listed, with nothing waiting for it: on a busy machine an
// output added as the open ends can be missed for good, and its removal still reported, naming no
// device; the game must not take that for its own loss either.
TEST_F(SoundTest, AnOutputAddedDuringTheOpenAndRemovedInPlayLeavesTheSound) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  ASSERT_FALSE(LunaSound::OpenDevice()) << "no server yet";
  const auto failed = std::chrono::steady_clock::now();
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  // The retry is due 3 seconds after the failed open: one step starts it on its own thread, and no
  // step takes it until the output is added and SDL lists it.
  ASSERT_TRUE(StartTheRetry(server, failed));
  ASSERT_FALSE(LunaSound::DeviceOpen());
  const int headset = server.AddOutput("headset");
  ASSERT_GE(headset, 0);
  const bool listed = Until(10.0, Idle, [] { return SDL_GetNumAudioDevices(0) == 2; });
  if (Sdl3Underneath()) {
    ASSERT_TRUE(listed) << "SDL 3 did not list the output added";
  }
  ASSERT_TRUE(Until(10.0, GameFrame, LunaSound::DeviceOpen)) << Log();
  Until(1.0, GameFrame, [] { return !LunaSound::DeviceOpen(); });
  LunaLog::ClearCaptured();
  ASSERT_TRUE(server.RemoveOutput(headset));
  EXPECT_FALSE(Until(2.0, GameFrame, [] { return !LunaSound::DeviceOpen(); })) << Log();
  EXPECT_EQ(server.Streams(), 1);
  EXPECT_EQ(Log(), "");
}

// Another output removed while the game's open is under way (a retry after a failed one), SDL's word
// of it coming before the game takes the open: the outputs listed as the open is taken already lack
// it, so it is counted against those listed before the open, and the sound is as it was, with no line.
// Where SDL names no output (SDL 3.2) the game's own output may be the one gone, kept listed: only the
// list from before the open tells another's removal from it.
TEST_F(SoundTest, AnotherOutputRemovedDuringTheOpenLeavesTheSound) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  ServerOutput output;
  SoundServer& server = *output.server;
  ASSERT_FALSE(LunaSound::OpenDevice()) << "no server yet";
  const auto failed = std::chrono::steady_clock::now();
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  const int headset = server.AddOutput("headset");
  ASSERT_GE(headset, 0);
  ASSERT_TRUE(server.SetDefaultOutput("null"));
  // The retry is due 3 seconds after the failed open: one step starts it on its own thread, and no
  // step takes it until the headset is gone and SDL has said so.
  ASSERT_TRUE(StartTheRetry(server, failed));
  ASSERT_FALSE(LunaSound::DeviceOpen());
  ASSERT_TRUE(server.RemoveOutput(headset));
  EXPECT_TRUE(Until(10.0, SDL_PumpEvents, [] { return SDL_HasEvent(SDL_AUDIODEVICEREMOVED); }))
      << "SDL said nothing of the headset removed";
  ASSERT_TRUE(Until(10.0, GameFrame, LunaSound::DeviceOpen)) << Log();
  LunaLog::ClearCaptured();
  EXPECT_FALSE(Until(2.0, GameFrame, [] { return !LunaSound::DeviceOpen(); })) << Log();
  EXPECT_EQ(server.Streams(), 1);
  EXPECT_EQ(Log(), "");
}

// An output that stops taking samples (a hung sound server, a stalled wireless output) holds up
// neither the game's steps nor its end: its mixing thread waits in SDL for ever, and the game
// never waits on it. The game says it lost its output, and at the end that the device did not
// close within its bound.
TEST(LunaSoundDeathTest, AStalledOutputHoldsUpNeitherTheGamesStepsNorItsEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using ::testing::AllOf;
  using ::testing::HasSubstr;
  const TempDir folder;
  fs::create_directories(folder / "SE");
  {
    std::ofstream out(folder / "SE/short.wav", std::ios::binary);
    const std::vector<uint8_t> wav = MakeWav(44100, 1, 4410);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_EXIT(PlayOnAStalledOutput(folder.path()), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr("LunaSound: the sound device has asked for no samples for 2 seconds (its output "
                              "stopped without a word); the game runs silent"),
                    HasSubstr("LunaSound: the sound device did not close within 2 seconds (its output takes no more "
                              "samples); the game ends without closing it\n")));
  fs::current_path(previous);
}

// A removed device's log line says the game tries the default output again only where it does:
// where no thread can close the device, it is left open, nothing is tried again, and the helper
// thread's line says what became of the device.
TEST(LunaSoundDeathTest, TheRemovalsLinePromisesNoTryThatWillNotCome) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using ::testing::AllOf;
  using ::testing::HasSubstr;
  using ::testing::Not;
  const std::string removed = kRemoved;
  const std::string helper =
      "[Luna] a helper thread could not be started (Resource temporarily unavailable): the sound device is paused "
      "and left open, for the end of the game\n";
  const struct {
    bool threads;
    std::string said, unsaid;
  } cases[] = {
      {true, removed + " and tries the default output again in 3 seconds\n", removed + "\n"},
      {false, removed + "\n", "tries the default output again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threads ? "threads start" : "no thread starts");
    using Said = ::testing::Matcher<const std::string&>;
    const Said helperLine = c.threads ? Said(Not(HasSubstr(helper))) : Said(HasSubstr(helper));
    EXPECT_EXIT(RemoveTheDevice(c.threads), ::testing::ExitedWithCode(0),
                AllOf(HasSubstr(c.said), Not(HasSubstr(c.unsaid)), helperLine));
  }
}

// A mixer not called for 2 seconds while the game steps on: its output stopped without a word
// from SDL (as SDL's PipeWire driver leaves it), and the game closes the device and gets its sound
// back. Not where the game itself was stopped as long as its mixer (the machine suspended, the
// process held in a debugger): the mixer then gets its whole wait again. Holding the device's lock
// keeps its mixer from being called; each time only once it has been called (the 2 seconds count
// from its first call).
TEST_F(SoundTest, AMixerSilentWhileTheGameStepsIsALossButNotOneStoppedWithTheGame) {
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  LunaSound::SetStreamSource(Listen, nullptr);
  const auto mixes = [] {
    ResetHeard();
    return Until(10.0, LunaSound::Update, [] { return g_blocks.load() > 0; });
  };
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  const std::string silent = "LunaSound: the sound device has asked for no samples for 2 seconds";
  SDL_AudioDeviceID device = TheGamesDevice();
  ASSERT_NE(device, 0u);
  ASSERT_TRUE(mixes()) << "the mixer was not called";
  SDL_LockAudioDevice(device);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the game stopped, its mixer too
  Until(1.0, LunaSound::Update, [] { return false; });            // then a second of steps
  const bool kept = LunaSound::DeviceOpen();
  SDL_UnlockAudioDevice(device);
  EXPECT_TRUE(kept) << Log();
  EXPECT_FALSE(Logged(silent)) << Log();

  device = TheGamesDevice();
  ASSERT_NE(device, 0u);
  ASSERT_TRUE(mixes()) << "the mixer was not called again";
  SDL_LockAudioDevice(device);
  const bool lost = Until(10.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); });
  SDL_UnlockAudioDevice(device);  // the close waits for the mixer's thread, which waits for this
  ASSERT_TRUE(lost) << Log();
  EXPECT_TRUE(Logged(silent + " (its output stopped without a word); the game runs silent and tries the default "
                              "output again in 3 seconds\n"))
      << Log();
  EXPECT_TRUE(Until(15.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
  LunaLog::StopCapture();
}

// A loss tried again at once (here: the mixer not called since SDL's word of an output removed) is
// tried at once only where the device gave sound (its mixer called for 2 seconds): an output that
// flaps every second or two is otherwise opened again as often, each open cutting every voice. Such
// a loss waits the first 3 seconds, and no more however often it comes in a row: an output is there,
// and waits that grow would pile up silence with each flap. Holding the device's lock keeps its mixer
// from being called. Where only the list tells (SDL 3.2), the list unchanged half a second on is itself
// such a loss, and the lock is not taken: SDL 3.2 lists its outputs only once the device's mixing
// thread lets go.
TEST_F(SoundTest, ALossIsTriedAgainAtOnceOnlyAfterADeviceThatGaveSoundAndElseAfterTheFirstWait) {
  LunaLog::StartCapture();
  LunaSound::SetStreamSource(Listen, nullptr);
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  const std::string lost = "; the game runs silent and tries the default output again ";
  const struct {
    const char* name;
    double mixes;  // seconds the device mixes before each removal
    int times;     // losses in a row, each after the device came back
    std::string said;
  } cases[] = {
      {"gave sound for 3 seconds", 3.0, 1, lost + "at once\n"},
      {"gave sound for a moment", 0.0, 1, lost + "in 3 seconds\n"},
      {"gave sound for a moment, three times in a row", 0.0, 3, lost + "in 3 seconds\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
    for (int i = 1; i <= c.times; ++i) {
      SCOPED_TRACE("loss " + std::to_string(i));
      LunaLog::ClearCaptured();
      ASSERT_TRUE(Until(15.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
      ResetHeard();
      ASSERT_TRUE(Until(10.0, LunaSound::Update, [] { return g_blocks.load() > 0; })) << "the mixer was not called";
      Until(c.mixes, LunaSound::Update, [] { return false; });
      const SDL_AudioDeviceID device = TheGamesDevice();
      ASSERT_NE(device, 0u);
      const bool held = !OnlyTheListTells();
      LunaSound::DeviceRemoved(0);
      if (held) SDL_LockAudioDevice(device);
      const bool gone = Until(10.0, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); });
      if (held) SDL_UnlockAudioDevice(device);  // the close waits for the mixer's thread, which waits for this
      ASSERT_TRUE(gone) << Log();
      EXPECT_TRUE(Logged(c.said)) << Log();
    }
    EXPECT_TRUE(LunaSound::CloseDevice());
  }
  LunaLog::StopCapture();
}

// A device lost during the open that followed the loss of one that gave sound: how long that one
// mixed is not this open's, whose loss (SDL's word naming a device, on SDL's dummy output) counts as a
// try in a row that gave no sound, its wait doubled, not started afresh.
TEST_F(SoundTest, ALossDuringAnOpenIsNotJudgedByTheDeviceBeforeIt) {
  LunaLog::StartCapture();
  LunaLog::ClearCaptured();
  LunaSound::SetStreamSource(Listen, nullptr);
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  ASSERT_TRUE(Until(10.0, LunaSound::Update, [] { return g_blocks.load() > 0; })) << "the mixer was not called";
  Until(3.0, LunaSound::Update, [] { return false; });  // the device gives sound
  const SDL_AudioDeviceID device = TheGamesDevice();
  ASSERT_NE(device, 0u);
  const std::string removed = std::string(kRemoved) + " and tries the default output again in ";
  LunaSound::DeviceRemoved(device);
  ASSERT_TRUE(Logged(removed + "3 seconds\n")) << Log();
  // The next try is due in 3 seconds: once the close is taken, the try comes at once with an output
  // added, on its own thread, and is taken at a later step; the word comes before that.
  Until(2.5, LunaSound::Update, [] { return false; });
  LunaLog::ClearCaptured();
  LunaSound::DeviceAdded();
  LunaSound::Update();
  ASSERT_FALSE(LunaSound::DeviceOpen());
  LunaSound::DeviceRemoved(1);
  ASSERT_TRUE(Until(10.0, LunaSound::Update, [] { return Logged(kRemoved); })) << Log();
  EXPECT_TRUE(Logged(removed + "6 seconds\n")) << Log();
  EXPECT_TRUE(LunaSound::CloseDevice());
  LunaLog::StopCapture();
}

// An output that opens and is lost at once is not opened again every few frames: the next try
// comes 3 seconds after the loss, and after a second loss in a row, 6; the log says when.
TEST_F(SoundTest, TriesAfterALossAreSpacedAndGrowFartherApart) {
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
  const std::string removed = std::string(kRemoved) + " and tries the default output again in ";
  for (const int wait : {3, 6}) {
    SCOPED_TRACE(std::to_string(wait) + " seconds");
    const SDL_AudioDeviceID device = TheGamesDevice();
    ASSERT_NE(device, 0u);
    // Taken before the loss: the game's own clock for the wait starts inside the call, later
    // still on a loaded machine, so the next try can come no sooner than this many seconds on.
    const auto lost = std::chrono::steady_clock::now();
    LunaSound::DeviceRemoved(device);
    EXPECT_TRUE(Logged(removed + std::to_string(wait) + " seconds\n")) << Log();
    ASSERT_TRUE(Until(wait + 10.0, LunaSound::Update, LunaSound::DeviceOpen)) << Log();
    EXPECT_GE(std::chrono::steady_clock::now() - lost, std::chrono::seconds(wait))
        << "opened again too soon";
  }
  LunaLog::StopCapture();
}

// With no sound output at all, each try writes what the sound library has to say into standard
// error: the tries come farther and farther apart (3, then 6, then 12 seconds...).
TEST_F(SoundTest, WithNoOutputTheTriesComeFartherApart) {
  char folder[] = "/tmp/dodeza_refuse_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const fs::path home = fs::path(folder) / "home";
  fs::create_directories(home / ".config" / "pulse");
  std::ofstream(home / ".config" / "pulse" / "client.conf") << "autospawn = no\n";
  int first = 0, later = 0;
  {
    RefusingServer server(fs::path(folder) / "native");
    ASSERT_TRUE(server.Listening());
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "pulseaudio");
    env.Set("PULSE_SERVER", "unix:" + (fs::path(folder) / "native").string());
    env.Set("HOME", home.string());
    env.Unset("XDG_CONFIG_HOME");
    ASSERT_FALSE(LunaSound::OpenDevice());
    first = server.Connections();
    // Tries at 3 and 9 seconds; the next at 21.
    Until(16.0, LunaSound::Update, [] { return false; });
    later = server.Connections() - first;
  }
  fs::remove_all(folder);
  ASSERT_GT(first, 0) << "the first try never reached the server";
  EXPECT_EQ(later, 2 * first) << "tries after the first (each of " << first << " connections)";
}

// How long the game's device mixed before its loss decides the wait for the next try, and a mixer
// not yet called is given time to wake. Each case follows a failed try (so a loss that counts as
// another in a row doubles the wait, 3 to 6 seconds), the next try taken on SDL's dummy output.
// Where the case needs the mixer held from the start, the device's lock is taken once SDL has
// opened and started it, before the game takes it: its mixer is not called until the lock goes.
TEST_F(SoundTest, TheNextTryWaitsByHowLongTheDeviceMixedAndAMixerNotYetCalledHasTimeToWake) {
  const std::string removed = std::string(kRemoved) + " and tries the default output again in ";
  const std::string silent = "LunaSound: the sound device has asked for no samples";
  const std::string neverMixed = silent + " in the 10 seconds since it opened (its output does not play); the game "
                                          "runs silent and tries the default output again in ";
  const struct {
    const char* name;
    bool held;         // the mixer held from before the game takes its device, for the steps
    double steps;      // seconds of the game's steps while the device is kept
    bool removed;      // the output then removed
    bool lost;         // the device is then lost
    std::string said;  // the loss's line (none where it is kept)
  } cases[] = {
      // One that gave no sound counts as another try in a row that gave none.
      {"removed at once", false, 0, true, true, removed + "6 seconds\n"},
      // One that played gave the game sound: a sound server restarted under it is tried as soon
      // as the first time.
      {"mixed for 3 s, then removed", false, 3, true, true, removed + "3 seconds\n"},
      // An output slow to wake (a wireless headset as its stream starts) is not a loss.
      {"held 3 s before its first mix", true, 3, false, false, ""},
      // One that never mixes is lost 10 seconds after the open, and gave no sound.
      {"never mixing", true, 30, false, true, neverMixed + "6 seconds\n"},
  };
  LunaLog::StartCapture();
  LunaSound::SetStreamSource(Listen, nullptr);
  ScopedEnv dummy;
  dummy.Set("SDL_AUDIODRIVER", "dummy");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lock must be taken between SDL's open and the game's taking it; where the game took the
    // open first, the case is played again: five times at most.
    bool reached = false;
    for (int attempt = 1; attempt <= 5 && !reached; ++attempt) {
      LunaLog::ClearCaptured();
      {
        ScopedEnv none;
        none.Set("SDL_AUDIODRIVER", "nosuchdriver");
        ASSERT_FALSE(LunaSound::OpenDevice());
      }
      ResetHeard();
      LunaSound::DeviceAdded();  // the next try at once
      SDL_AudioDeviceID held = 0;
      std::chrono::steady_clock::time_point taken;  // no later than the game took the device
      const auto take = [&] {
        if (c.held && !held && !LunaSound::DeviceOpen()) {
          held = TheGamesDevice();
          if (held) SDL_LockAudioDevice(held);
        }
        taken = std::chrono::steady_clock::now();
        LunaSound::Update();
      };
      ASSERT_TRUE(Until(10.0, take, LunaSound::DeviceOpen)) << "the dummy output did not open\n" << Log();
      reached = !c.held || held;
      if (reached) {
        // The held device is not asked about while its lock is held: under SDL 3 the ask waits on
        // the device's thread, which waits for the lock in the mixer's call.
        const SDL_AudioDeviceID device = held ? held : TheGamesDevice();
        ASSERT_NE(device, 0u);
        const bool kept = !Until(c.steps, LunaSound::Update, [] { return !LunaSound::DeviceOpen(); });
        const auto steps = std::chrono::steady_clock::now() - taken;
        if (c.removed) {
          EXPECT_TRUE(kept) << Log();
          if (c.steps > 0) {
            EXPECT_GT(g_blocks.load(), 0) << "the device did not mix";
          }
          LunaSound::DeviceRemoved(device);
        }
        if (held) {
          EXPECT_EQ(g_blocks.load(), 0) << "the mixer was called before the game took its device";
          SDL_UnlockAudioDevice(held);  // a close under way waits for the mixer's thread, which waits for this
        }
        EXPECT_EQ(LunaSound::DeviceOpen(), !c.lost) << Log();
        if (!c.said.empty()) {
          EXPECT_TRUE(Logged(c.said)) << Log();
        }
        if (!c.lost) {
          EXPECT_FALSE(Logged(silent)) << Log();
          // Its first mix comes, and the device plays on.
          EXPECT_TRUE(Until(10.0, LunaSound::Update, [] { return g_blocks.load() >= 5; })) << Log();
          EXPECT_TRUE(LunaSound::DeviceOpen()) << Log();
        } else if (!c.removed) {
          EXPECT_GE(steps, std::chrono::seconds(10)) << "taken for lost before its 10 seconds";
        }
      } else if (held) {
        SDL_UnlockAudioDevice(held);
      }
      EXPECT_TRUE(LunaSound::CloseDevice());
    }
    EXPECT_TRUE(reached) << "in five attempts the game always took the open before its lock was taken";
  }
  LunaLog::StopCapture();
}

// The log promises no try that will not come: an output added is heard of only where SDL's audio
// subsystem is up (a driver that started, whose output could not be opened), and a try that fails
// as the game ends is not followed by another.
TEST_F(SoundTest, TheLineOfAFailedTryPromisesOnlyTriesThatCome) {
  const std::string failed = "LunaSound: no sound device (";
  const std::string again = "the game runs silent and tries the default output again in 3 seconds, each further "
                            "failure doubling the wait up to 60 seconds";
  const struct {
    const char* name;
    const char* driver;  // for the try
    bool atTheEnd;       // the try fails as the game ends (after a loss, so the line is said)
    std::string said, unsaid;
  } cases[] = {
      {"no sound driver starts", "nosuchdriver", false, again + "\n", "when an output is added"},
      {"a driver starts, its output cannot be opened", "disk", false,
       again + ", and at once when an output is added\n", ""},
      {"the game ends as a try fails", "nosuchdriver", true, failed, "tries the default output again"},
  };
  LunaLog::StartCapture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // At the end, the try must start at a step of its own after the loss's close was taken; where
    // that step took the close instead, the case is played again: five times at most.
    bool reached = false;
    for (int attempt = 1; attempt <= 5 && !reached; ++attempt) {
      LunaLog::ClearCaptured();
      ScopedEnv env;
      env.Set("SDL_AUDIODRIVER", "dummy");
      env.Set("SDL_DISKAUDIOFILE", (dir_ / "no such folder" / "sound.raw").string());
      if (!c.atTheEnd) {
        env.Set("SDL_AUDIODRIVER", c.driver);
        EXPECT_FALSE(LunaSound::OpenDevice());
        EXPECT_TRUE(LunaSound::CloseDevice());
        reached = true;
      } else {
        ASSERT_TRUE(LunaSound::OpenDevice()) << "the dummy output did not open";
        env.Set("SDL_AUDIODRIVER", c.driver);
        const SDL_AudioDeviceID device = TheGamesDevice();
        ASSERT_NE(device, 0u);
        LunaSound::DeviceRemoved(device);
        const auto lost = std::chrono::steady_clock::now();
        Until(2.5, LunaSound::Update, [] { return false; });  // the close taken
        std::this_thread::sleep_until(lost + std::chrono::milliseconds(3100));
        LunaLog::ClearCaptured();
        LunaSound::Update();  // the try, due 3 seconds after the loss
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(LunaSound::CloseDevice());
        reached = Logged(failed);
      }
    }
    ASSERT_TRUE(reached) << "in five attempts the try never started at its own step\n" << Log();
    EXPECT_TRUE(Logged(c.said)) << Log();
    if (!c.unsaid.empty()) {
      EXPECT_FALSE(Logged(c.unsaid)) << Log();
    }
  }
  LunaLog::StopCapture();
}

// SDL's word that an output was added has the default output tried at once, however long the wait
// for the next try.
TEST(LunaSoundAdded, AnOutputAddedIsTriedAtOnce) {
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "nosuchdriver");
  Luna::WindowTitle = "sound test";
  Luna::UseFlags = 2;
  Luna::SetPacing(false);
  Luna::SetFrameLimit(0);
  ASSERT_TRUE(Luna::Start());
  ASSERT_FALSE(LunaSound::DeviceOpen());
  const auto failed = std::chrono::steady_clock::now();
  env.Set("SDL_AUDIODRIVER", "dummy");
  SDL_Event added{};
  added.type = SDL_AUDIODEVICEADDED;
  added.adevice.which = 0;
  SDL_PushEvent(&added);
  while (std::chrono::steady_clock::now() - failed < std::chrono::milliseconds(2500) && !LunaSound::DeviceOpen()) {
    Luna::MessageLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(LunaSound::DeviceOpen()) << "not tried before the next try was due";
  Luna::Shutdown();
  Luna::UseFlags = 0;
}

// Where no helper thread starts, the log says what becomes of the missing output, and it is so: it
// is tried again, and opens once a thread starts.
TEST_F(SoundTest, WithoutAThreadTheLogSaysTheOutputIsTriedAgainAndItIs) {
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "nosuchdriver");
    ASSERT_FALSE(LunaSound::OpenDevice());
  }
  LunaThread::FailStartForTest(true);
  const bool said = Until(10.0, LunaSound::Update, [] { return Logged("[Luna] a helper thread could not be started"); });
  LunaThread::FailStartForTest(false);
  ASSERT_TRUE(said) << Log();
  EXPECT_TRUE(Logged("): the game runs silent and tries the default output again later\n")) << Log();
  EXPECT_FALSE(Logged("not tried again")) << Log();
  EXPECT_TRUE(Until(30.0, LunaSound::Update, LunaSound::DeviceOpen)) << "the output was not tried again\n" << Log();
  LunaLog::StopCapture();
}

// The end waits for the sound device two seconds at most, an open that finishes late into them
// and the close that follows included.
TEST(LunaSoundDeathTest, AnOpenFinishingAtTheEndLeavesTheCloseOnlyWhatIsLeftOfTheBound) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char folder[] = "/tmp/dodeza_end_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  EXPECT_EXIT(EndWhileAnOpenFinishesLate(folder), ::testing::ExitedWithCode(0), "the end took");
  fs::remove_all(folder);
}

// A shutdown that leaves a sound device behind (its open still inside SDL's start of the audio
// subsystem) leaves SDL's events up, which that start uses.
TEST(LunaSoundDeathTest, AShutdownLeavingTheDeviceKeepsTheEventsUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char folder[] = "/tmp/dodeza_wedged_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  EXPECT_EXIT(ShutDownWhileTheOpenHangs(folder), ::testing::ExitedWithCode(0), "");
  fs::remove_all(folder);
}

}  // namespace sound_test
}  // namespace
