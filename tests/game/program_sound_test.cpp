// The real program and its sound output: one that never answers as it is opened, one that goes
// away during play and comes back (on PulseAudio, and on PipeWire through SDL's own driver, which
// says nothing of it), the game's stream ended by the server, another output unplugged during play
// or removed and added again at once, and one that comes only after the game has started.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
#include "support/PipeWireServer.h"
#include "support/ProgramRunner.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"

namespace {
namespace program_sound_test {

namespace fs = std::filesystem;

namespace {

const char* const kTitle = "【loadFontSprite】 FontFileName: font_shop.lfd\n";  // the title's last load

// Waits up to `seconds` until `done` holds while the program runs; whether it did.
template <typename Done>
bool WaitFor(ProgramRun& run, double seconds, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end && run.Running()) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// Watches the game's stream in a thread of its own while the test changes the outputs: looked at
// every 50 ms, or as often as the server answers (`playing`: whether it is there), from its start
// until it goes out of scope. A gap counts from the last time the stream was seen, so one that
// begins while the outputs are removed and added (seconds of the server's tools on a busy machine)
// is counted whole. Start it where the stream has just been seen.
class StreamWatch {
 public:
  using Clock = std::chrono::steady_clock;
  explicit StreamWatch(std::function<bool()> playing) : playing_(std::move(playing)), heard_(Clock::now()) {
    thread_ = std::thread([this] { Watch(); });
  }
  ~StreamWatch() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }
  StreamWatch(const StreamWatch&) = delete;
  StreamWatch& operator=(const StreamWatch&) = delete;

  // Lets the watch go on for `seconds` more while the game runs; the longest the stream was not
  // there since the last call (or the start), in seconds, a gap that began before then counted
  // from its beginning.
  double Longest(ProgramRun& run, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && run.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::lock_guard<std::mutex> lock(mutex_);
    const Clock::duration longest = longest_;
    longest_ = {};
    return std::chrono::duration<double>(longest).count();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      lock.unlock();
      const auto now = Clock::now();
      const bool there = playing_();
      lock.lock();
      if (there) heard_ = now;
      longest_ = std::max(longest_, now - heard_);
      woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
    }
  }

  const std::function<bool()> playing_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stop_ = false;
  Clock::time_point heard_;     // the last time the stream was seen
  Clock::duration longest_{};  // since the last call of Longest
  std::thread thread_;
};

class ProgramSound : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    // A client that finds no server never starts one of its own here.
    fs::create_directories(home_ / ".config" / "pulse");
    std::ofstream(home_ / ".config" / "pulse" / "client.conf") << "autospawn = no\n";
    // Sockets in a folder with a short name: a socket's path has room for 107 bytes.
    char folder[] = "/tmp/dodeza_sound_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    sockets_ = folder;
  }
  void TearDown() override {
    if (!sockets_.empty()) fs::remove_all(sockets_);
    ProgramTest::TearDown();
  }
  // The program on PulseAudio, at `server` (empty: where a desktop puts it, in the runtime folder).
  void LaunchOnPulse(ProgramRun& run, const std::string& server) {
    run.env = {{"SDL_AUDIODRIVER", "pulseaudio"}};
    if (server.empty()) run.unset.push_back("PULSE_SERVER");
    else run.env.emplace_back("PULSE_SERVER", server);
    run.Launch(program_, home_);
  }
  // The program on SDL's own PipeWire driver, on the test's PipeWire `server`, started here, until
  // the game's stream runs there; skips where PipeWire or SDL's driver for it is missing.
  // The game started with its stream on the test's PipeWire server; with `headset`, a second
  // output added after that, the game given a second to see it.
  void StartOnPipeWire(PipeWireServer& server, ProgramRun& run, bool headset = false) {
    if (const std::string missing = PipeWireServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    bool sdlPlaysOnPipeWire = false;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
      sdlPlaysOnPipeWire |= std::string(SDL_GetAudioDriver(i)) == "pipewire";
    if (!sdlPlaysOnPipeWire) GTEST_SKIP() << "this SDL was built without its PipeWire driver";
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;
    run.runtimeDir = server.RuntimeDir();
    run.env = {{"SDL_AUDIODRIVER", "pipewire"}};
    run.unset = {"PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR"};
    run.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    ASSERT_TRUE(WaitFor(run, 30.0, [&] { return server.RunningStreams() > 0; }))
        << "no stream of the game's: " << run.Out().substr(0, 3000);
    if (!headset) return;
    ASSERT_TRUE(server.AddOutput("headset"));
    WaitFor(run, 1.0, [] { return false; });
  }
  bool Said(ProgramRun& run, const std::string& line) { return run.Out().find(line) != std::string::npos; }
  static int Times(ProgramRun& run, const std::string& line) {
    const std::string out = run.Out();
    int n = 0;
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
    return n;
  }

  fs::path sockets_;
};

// An output that does not answer as it is opened: a sound server that takes the connection and
// says nothing (where a desktop puts it, or named by PULSE_SERVER), or SDL's disk driver writing
// into a FIFO that nobody reads. The game does not wait on it: its title comes within seconds,
// silent, the log says why, and a quit signal ends it with status 0 and the global save written.
TEST_F(ProgramSound, AnOutputThatNeverAnswersHoldsUpNeitherTheStartNorTheEnd) {
  enum Where { kRuntimeFolder, kNamedServer, kFifo };
  for (Where where : {kRuntimeFolder, kNamedServer, kFifo}) {
    SCOPED_TRACE(where);
    const fs::path folder = sockets_ / std::to_string(where);
    fs::create_directories(folder);
    ProgramRun run("never" + std::to_string(where));
    run.runtimeDir = folder / "run";
    fs::create_directories(folder / "run" / "pulse");
    fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path socket = where == kRuntimeFolder ? folder / "run" / "pulse" / "native" : folder / "wedged";
    const SilentServer server(socket);
    ASSERT_GE(server.fd, 0) << socket;
    const fs::path fifo = folder / "sound.fifo";
    if (where == kFifo) {
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      run.env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", fifo.string()}};
      run.Launch(program_, home_);
    } else {
      LaunchOnPulse(run, where == kNamedServer ? "unix:" + socket.string() : "");
    }
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, kTitle); })) << "no title: " << run.Out().substr(0, 3000);
    EXPECT_TRUE(Said(run, "LunaSound: the sound device did not open within 2 seconds (its output does not answer); "
                          "the game runs silent until it does\n"))
        << run.Out().substr(0, 3000);

    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
    EXPECT_TRUE(Said(run, "【releaseFontSprite】\n")) << "the shutdown did not run";
    EXPECT_TRUE(Said(run, "LunaSound: the sound device did not open within 2 seconds (its output does not answer); "
                          "the game ends without closing it\n"))
        << run.Out().substr(0, 3000);
    fs::remove(Saves() / "globalsave.dat");
  }
}

// A sound server killed during play and started again: the game says it lost its output, plays
// on, and its stream is on the new server within seconds. Then a quit signal ends it as usual.
TEST_F(ProgramSound, AServerKilledAndStartedAgainGetsTheGamesStreamBack) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  SoundServer server(sockets_ / "native", sockets_ / "server");
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  ProgramRun run("restarted");
  LaunchOnPulse(run, server.Address());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);

  server.Kill();
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, "LunaSound: the sound device was removed"); }))
      << run.Out().substr(0, 3000);
  ASSERT_TRUE(server.Start(why)) << why;
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Said(run, "LunaSound: sound is back (the default output opened)\n"); }))
      << run.Out().substr(0, 3000);

  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
  EXPECT_FALSE(Said(run, "the game ends without closing it")) << run.Out().substr(0, 3000);
}

// A second output (a headset) plugged in and unplugged while the game plays through the first,
// five times: SDL says an output went away each time (SDL 2 and SDL 3 alike, naming none of the
// game's), and the game's sound goes on, its stream never ended, and the log says nothing of it.
// Then the last output gone (or, under SDL 3, the server: see below): the game's loss, said, and
// its sound back once an output comes.
TEST_F(ProgramSound, AnotherOutputUnpluggedDuringPlayLeavesTheGamesSound) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  SoundServer server(sockets_ / "native", sockets_ / "server");
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  const int own = server.FirstOutput();
  ASSERT_GE(own, 0);
  ProgramRun run("headset");
  LaunchOnPulse(run, server.Address());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);
  const auto stillPlaying = [&](double seconds) {
    WaitFor(run, seconds, [] { return false; });
    return run.Running() && server.Streams() == 1;
  };
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("headset " + std::to_string(i));
    const int headset = server.AddOutput("headset");
    ASSERT_GE(headset, 0);
    EXPECT_TRUE(stillPlaying(1.0));
    ASSERT_TRUE(server.RemoveOutput(headset));
    EXPECT_TRUE(stillPlaying(1.5));
  }
  EXPECT_FALSE(Said(run, "LunaSound: the sound device was removed")) << run.Out().substr(0, 3000);
  EXPECT_FALSE(Said(run, "LunaSound: sound is back")) << run.Out().substr(0, 3000);

  // SDL 3's PulseAudio driver (as of 3.4.18) ends the process where the server is left with no
  // output at all: there the server goes instead, as a crash takes it, and comes back.
  SDL_version version;
  SDL_GetVersion(&version);
  const bool sdl3 = version.major == 2 && version.minor >= 32 && version.patch >= 50;  // sdl2-compat
  if (sdl3) server.Kill();
  else ASSERT_TRUE(server.RemoveOutput(own));
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, "LunaSound: the sound device was removed"); }))
      << run.Out().substr(0, 3000);
  if (sdl3) ASSERT_TRUE(server.Start(why)) << why;
  else ASSERT_GE(server.AddOutput("speakers"), 0);
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Said(run, "LunaSound: sound is back (the default output opened)\n"); }))
      << run.Out().substr(0, 3000);

  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
  EXPECT_FALSE(Said(run, "the game ends without closing it")) << run.Out().substr(0, 3000);
}

// The sound server ends the game's stream during play while its output stays (a mixer's kill, a
// stream error), with a second output there: the game says it lost its output, and its stream is
// back within seconds (SDL 3.4 names no device of the game's, and takes the output off its list).
TEST_F(ProgramSound, TheServerEndingTheGamesStreamIsALossAndItsSoundComesBack) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  SoundServer server(sockets_ / "native", sockets_ / "server");
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  ASSERT_GE(server.AddOutput("headset"), 0);
  ASSERT_TRUE(server.SetDefaultOutput("null"));
  ProgramRun run("ended");
  LaunchOnPulse(run, server.Address());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);

  ASSERT_EQ(server.EndStreams(), 1);
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, "LunaSound: the sound device was removed"); }))
      << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Said(run, "LunaSound: sound is back (the default output opened)\n"); }))
      << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

// A second output removed and added again at once (a Bluetooth headset changing its profile), once
// and then five times, while the game plays through the first: its stream is never gone for a second,
// and the log says nothing of it. Then the game's own output removed and added again at once: its
// stream is back at once, never after the wait of a loss.
TEST_F(ProgramSound, AnOutputRemovedAndAddedAgainAtOnceLeavesTheGamesSound) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  SoundServer server(sockets_ / "native", sockets_ / "server");
  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  int headset = server.AddOutput("headset");
  ASSERT_GE(headset, 0);
  ASSERT_TRUE(server.SetDefaultOutput("null"));
  ProgramRun run("flapped");
  LaunchOnPulse(run, server.Address());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() == 1; })) << run.Out().substr(0, 3000);
  StreamWatch watch([&] { return server.Streams() == 1; });
  for (const int times : {1, 5}) {
    SCOPED_TRACE(std::to_string(times) + " times");
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(server.RemoveOutput(headset));
      headset = server.AddOutput("headset");
      ASSERT_GE(headset, 0);
      EXPECT_LT(watch.Longest(run, 1.5), 1.0) << run.Out().substr(0, 3000);
    }
  }
  EXPECT_FALSE(Said(run, "LunaSound: the sound device")) << run.Out().substr(0, 3000);
  EXPECT_FALSE(Said(run, "LunaSound: sound is back")) << run.Out().substr(0, 3000);

  ASSERT_TRUE(server.RemoveOutput(server.FirstOutput()));
  ASSERT_GE(server.AddOutput("null", "Null Output"), 0);
  ASSERT_TRUE(server.SetDefaultOutput("null"));
  // SDL 3.4 moves the game's device onto it again, or at times onto no output that plays, which the
  // game finds silent after 2 seconds and opens the default output again at once.
  EXPECT_LT(watch.Longest(run, 6.0), 4.0) << run.Out().substr(0, 3000);
  EXPECT_FALSE(Said(run, "tries the default output again in")) << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

// The test's PipeWire server is set up for WirePlumber 0.4 (in Lua) and 0.5 (a profile of its
// configuration): any other version, which would read neither as meant, is what the machine lacks,
// said with its number before the test, rather than a server that "did not come up". One that
// tells no version is tried.
TEST(PipeWireServerManager, OnlyWirePlumber04And05AreTakenAndAnyOtherSaidWithItsVersion) {
  const TempDir folder;
  const struct {
    const char* name;
    const char* says;  // to `wireplumber --version`
    const char* version;  // as read from it
    const char* refused;  // the start of the reason, or empty where it is taken
  } cases[] = {
      {"0.4", "wireplumber\nCompiled with libwireplumber 0.4.13\nLinked with libwireplumber 0.4.13\n", "0.4.13", ""},
      {"0.5", "wireplumber\nCompiled with libwireplumber 0.5.8\nLinked with libwireplumber 0.5.8\n", "0.5.8", ""},
      {"built with 0.4, running with 0.5",
       "wireplumber\nCompiled with libwireplumber 0.4.13\nLinked with libwireplumber 0.5.0\n", "0.5.0", ""},
      {"0.6", "wireplumber\nCompiled with libwireplumber 0.6.1\nLinked with libwireplumber 0.6.1\n", "0.6.1",
       "WirePlumber 0.6.1 is installed, and the test's PipeWire server is set up for WirePlumber 0.4 and 0.5 only"},
      {"0.3", "wireplumber\nCompiled with libwireplumber 0.3.96\nLinked with libwireplumber 0.3.96\n", "0.3.96",
       "WirePlumber 0.3.96 is installed"},
      {"no version told", "wireplumber: unknown option --version\n", "", ""},
  };
  const std::string program = folder / "wireplumber";
  std::ofstream(program) << "#!/bin/sh\ncat '" << (folder / "says") << "'\n";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "says") << c.says;
    EXPECT_EQ(PipeWireServer::ManagerVersion(program), c.version);
    const std::string why = PipeWireServer::UnsupportedManager(program);
    if (*c.refused) EXPECT_EQ(why.rfind(c.refused, 0), 0u) << why;
    else EXPECT_EQ(why, "");
  }
}

// A PipeWire server killed during play and started again, the game on SDL's own PipeWire driver,
// which reports neither a removal nor a stopped device: the game finds its mixer no longer called,
// says so, and its stream runs on the new server within seconds; a quit signal ends it as usual.
TEST_F(ProgramSound, APipeWireServerKilledAndStartedAgainGetsTheGamesStreamBack) {
  PipeWireServer server(sockets_ / "pipewire");
  ProgramRun run("pipewire");
  ASSERT_NO_FATAL_FAILURE(StartOnPipeWire(server, run));
  if (IsSkipped()) return;

  std::string why;
  for (int restart = 1; restart <= 2; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    server.Kill();
    // On a loaded machine the server may go before the stream's first call of the mixer, which the
    // game then tells as an output that never played: a loss all the same.
    EXPECT_TRUE(WaitFor(run, 15.0, [&] {
      return Times(run, "LunaSound: the sound device has asked for no samples for 2 seconds (its output stopped "
                        "without a word); the game runs silent and tries the default output again in ") +
                 Times(run, "LunaSound: the sound device has asked for no samples in the 10 seconds since it opened "
                            "(its output does not play); the game runs silent and tries the default output again in ") ==
             restart;
    })) << run.Out().substr(0, 3000);
    ASSERT_TRUE(server.Start(why)) << why;
    EXPECT_TRUE(WaitFor(run, 30.0, [&] { return server.RunningStreams() > 0; })) << run.Out().substr(0, 3000);
    EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Times(run, "LunaSound: sound is back (the default output opened)\n") == restart; }))
        << run.Out().substr(0, 3000);
  }

  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
  EXPECT_FALSE(Said(run, "the game ends without closing it")) << run.Out().substr(0, 3000);
}

// The same on PipeWire through SDL's own driver: a second output plugged in and unplugged five
// times while the game plays leaves its stream running, and the log without a line of it.
TEST_F(ProgramSound, AnotherOutputUnpluggedOnPipeWireLeavesTheGamesSound) {
  PipeWireServer server(sockets_ / "pipewire");
  ProgramRun run("pipewire-headset");
  ASSERT_NO_FATAL_FAILURE(StartOnPipeWire(server, run));
  if (IsSkipped()) return;
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("headset " + std::to_string(i));
    ASSERT_TRUE(server.AddOutput("headset"));
    WaitFor(run, 1.0, [] { return false; });
    ASSERT_TRUE(server.RemoveOutput("headset"));
    WaitFor(run, 1.5, [] { return false; });
    EXPECT_TRUE(run.Running() && server.RunningStreams() == 1) << run.Out().substr(0, 3000);
  }
  EXPECT_FALSE(Said(run, "LunaSound: the sound device")) << run.Out().substr(0, 3000);
  EXPECT_FALSE(Said(run, "LunaSound: sound is back")) << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

// The same on PipeWire through SDL's own driver: a second output removed and added again at once,
// once and then five times, leaves the game's stream running and the log without a line; and the
// server ending the game's stream, the outputs staying, has it back within seconds.
TEST_F(ProgramSound, OnPipeWireAnOutputRemovedAndAddedAgainLeavesTheGamesSoundAndAnEndedStreamComesBack) {
  PipeWireServer server(sockets_ / "pipewire");
  ProgramRun run("pipewire-flapped");
  ASSERT_NO_FATAL_FAILURE(StartOnPipeWire(server, run, true));
  if (IsSkipped()) return;
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.RunningStreams() == 1; })) << run.Out().substr(0, 3000);
  StreamWatch watch([&] { return server.RunningStreams() == 1; });
  for (const int times : {1, 5}) {
    SCOPED_TRACE(std::to_string(times) + " times");
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(server.RemoveOutput("headset"));
      ASSERT_TRUE(server.AddOutput("headset"));
      EXPECT_LT(watch.Longest(run, 1.5), 1.0) << run.Out().substr(0, 3000);
    }
  }
  EXPECT_FALSE(Said(run, "LunaSound: the sound device")) << run.Out().substr(0, 3000);

  ASSERT_EQ(server.EndStreams(), 1);
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, "LunaSound: the sound device"); })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return server.RunningStreams() == 1; })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Said(run, "LunaSound: sound is back (the default output opened)\n"); }))
      << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

// The game's own output on PipeWire removed and added again at once, another there: its stream is
// back at once, never after the wait of a loss. The PipeWire 0.3 daemon (Debian 12's 0.3.65) itself
// ends there now and then, its own output removed while a stream plays on it: not tested on such a
// PipeWire, which CI's install replaces.
TEST_F(ProgramSound, OnPipeWireTheGamesOwnOutputRemovedAndAddedAgainHasItsSoundBackAtOnce) {
  // A PipeWire that is not there at all (beside PulseAudio, where no install adds it) skips as in
  // the other PipeWire tests; only one that is there at 0.x needs the install's 1.x.
  if (const std::string missing = PipeWireServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  if (const std::string version = PipeWireServer::DaemonVersion(); version.rfind("0.", 0) == 0)
    SKIP_WITHOUT_TOOL("PipeWire " + version + " is installed, whose daemon ends now and then as its own output is" +
                      " removed with a stream playing on it: PipeWire 1.x is needed (scripts/install-deps takes it" +
                      " from the release's backports under CI)");
  PipeWireServer server(sockets_ / "pipewire");
  ProgramRun run("pipewire-own");
  ASSERT_NO_FATAL_FAILURE(StartOnPipeWire(server, run, true));
  if (IsSkipped()) return;
  ASSERT_TRUE(WaitFor(run, 15.0, [&] { return server.RunningStreams() == 1; })) << run.Out().substr(0, 3000);
  StreamWatch watch([&] { return server.RunningStreams() == 1; });
  ASSERT_TRUE(server.RemoveOutput("test-sink"));
  ASSERT_TRUE(server.AddOutput("test-sink", "Test sink")) << (server.Running() ? "" : "the daemon ended");
  EXPECT_LT(watch.Longest(run, 6.0), 4.0) << run.Out().substr(0, 3000);
  EXPECT_FALSE(Said(run, "tries the default output again in")) << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

// A server that comes only after the game has started (a desktop still logging in): the game
// starts silent, saying so, and its stream is on the server within seconds of its start.
TEST_F(ProgramSound, AServerStartedAfterTheGameGetsItsStream) {
  if (const std::string missing = SoundServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  SoundServer server(sockets_ / "native", sockets_ / "server");
  ProgramRun run("late");
  LaunchOnPulse(run, server.Address());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return Said(run, kTitle); })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(Said(run, "LunaSound: no sound device (")) << run.Out().substr(0, 3000);

  std::string why;
  ASSERT_TRUE(server.Start(why)) << why;
  EXPECT_TRUE(WaitFor(run, 15.0, [&] { return server.Streams() > 0; })) << run.Out().substr(0, 3000);
  EXPECT_TRUE(WaitFor(run, 5.0, [&] { return Said(run, "LunaSound: sound is back (the default output opened)\n"); }))
      << run.Out().substr(0, 3000);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(), 10.0));
}

}  // namespace

}  // namespace program_sound_test
}  // namespace
