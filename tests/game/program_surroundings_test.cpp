// The real program where its surroundings fail it: no home folder named, a file-size limit, an X
// server that goes away under it, too little memory, a sound output that stops taking samples.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
#include "support/PngWriter.h"
#include "support/ProgramRunner.h"
#include "support/SoundServer.h"
#include "support/VirtualDisplay.h"
#include "support/WindowOnDisplay.h"

namespace {
namespace program_surroundings_test {

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "Dodeza_and_the_Hour_of_the_Roriza_Divurar_ver1.16.lock";
constexpr int kSide = 4096;  // the largest picture side the game reads

using ProgramSurroundings = ProgramTest;

// Both locks of a game that has ended free: the save folder's (on the folder) and the runtime
// folder's.
void ExpectLocksFree(const fs::path& saves, const fs::path& runtime) {
  for (const fs::path& locked : {saves, runtime / kLockName}) {
    const int fd = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << locked;
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << locked << " is still locked";
    close(fd);
  }
}

// What the machine lacks for a run of the program built without the sanitizers on a display of
// the test's own, with the sample world beside the test build's `program`: empty where nothing.
std::string LackForAPlainRunOnXvfb(const std::string& program) {
  const char* plain = getenv("DODEZA_PLAIN_PROGRAM");
  if (!plain || !*plain) return "DODEZA_PLAIN_PROGRAM is not set (ctest sets it)";
  if (VirtualDisplay::Program().empty()) return "Xvfb is not installed (scripts/install-deps installs it)";
  if (!fs::is_directory(fs::path(program).parent_path() / "sample"))
    return "no sample world beside the program (the test build makes it)";
  return "";
}

// Whether a child can have a mount namespace of its own (root, and a system that allows it).
bool MountNamespaceWorks() {
  if (geteuid() != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) _exit(unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : 1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In the child: `passwd` in place of /etc/passwd (for the child alone), then the user `uid`.
std::function<bool()> WithUserDatabase(const fs::path& passwd, uid_t uid) {
  return [passwd, uid] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
      return false;
    return uid == 0 || (setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0);
  };
}

// With HOME unset or empty and no XDG_DATA_HOME the saves go under the home folder the user
// database names, never beside the program (which the run command and a rebuild replace); with
// no home in the database either, the log says where the saves go, and that is no folder beside
// the program either.
TEST_F(ProgramSurroundings, WithoutHomeTheSavesGoUnderTheUserDatabasesHome) {
  if (!MountNamespaceWorks()) GTEST_SKIP() << "needs root and mount namespaces (to give the program a user database)";
  const fs::path besideProgram = fs::path(program_).parent_path() / "save";
  fs::remove_all(besideProgram);  // only ever made by the program's old fall-back
  const fs::path dbHome = home_ / "dbhome";
  const fs::path passwd = home_ / "passwd";
  std::ofstream(passwd) << "root:x:0:0:root:" << dbHome.string() << ":/bin/sh\n";
  const fs::path saves = Saves(dbHome / ".local" / "share");
  const struct {
    const char* name;
    bool homeEmpty;  // else unset
  } cases[] = {{"HOME unset", false}, {"HOME empty", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dbHome);
    ProgramRun run("dbhome");
    run.unset = {"XDG_DATA_HOME"};
    if (c.homeEmpty) {
      run.env = {{"HOME", ""}};
    } else {
      run.unset.push_back("HOME");
    }
    run.inChild = WithUserDatabase(passwd, 0);
    run.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, saves));
    ASSERT_NO_FATAL_FAILURE(EndIt(run, saves));
    EXPECT_NE(run.Out().find("【SaveFolder】 HOME names no folder: the home folder is " + dbHome.string() +
                             ", from the user database\n"),
              std::string::npos)
        << run.Out().substr(0, 2000);
    EXPECT_FALSE(fs::exists(besideProgram));
  }

  // A user the database does not know, HOME unset: the log says where the saves go; that folder
  // cannot be made by this user, which the box for it says, and the game runs on without saving.
  // That user runs a copy of the program it can reach, whatever folder the build lies in.
  const uid_t nobodyKnown = 54321;
  const ReachableCopy copy(program_);
  ASSERT_FALSE(copy.program.empty()) << "no copy of the program in /tmp";
  const fs::path runtime = copy.folder / "run-unknown";  // the runs above left a lock file of root's in run/
  fs::create_directories(runtime);
  ASSERT_EQ(chown(runtime.c_str(), nobodyKnown, nobodyKnown), 0);
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  ProgramRun run("unknown");
  run.runtimeDir = runtime;
  run.unset = {"HOME", "XDG_DATA_HOME"};
  run.inChild = WithUserDatabase(passwd, nobodyKnown);
  run.Launch(copy.program, home_);
  ASSERT_TRUE(run.WaitUntilCatching(SIGTERM, 60.0)) << run.Err();
  for (int i = 0; i < 1500 && run.Running() && run.Out().find("【loadFontSprite】") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.Running()) << run.Err();
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  EXPECT_NE(run.Out().find("【SaveFolder】 no home folder: HOME names none and the user database has none for user 54321; "
                           "the saves go to /.local/share/zerudivu/dodezasave/ (HOME or XDG_DATA_HOME names another "
                           "folder)\n"),
            std::string::npos)
      << run.Out().substr(0, 2000);
  EXPECT_NE(run.Out().find("【MessageBox】 エラー: セーブフォルダを作れませんでした。 まるどか☆までご連絡ください。 "
                           "(/.local/share/zerudivu/)\n"),
            std::string::npos)
      << run.Out().substr(0, 2000);
  EXPECT_FALSE(fs::exists(copy.folder / "save"));
}

// The file-size limit for the child's own writes, set just before the exec.
std::function<bool()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// A global save write that would pass the file-size limit fails (the program is not ended by
// SIGXFSZ): the log says so, the previous save stays as it was and no temporary file is left.
TEST_F(ProgramSurroundings, AWritePastTheFileSizeLimitFailsAndTheGameEndsAsUsual) {
  ProgramRun first("first");
  first.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));
  ASSERT_NO_FATAL_FAILURE(EndIt(first, Saves()));
  const fs::path global = Saves() / "globalsave.dat";
  std::string kept = ReadWholeTextFile(global);
  kept.replace(0, 8, "10 20 30");  // volumes of the player's own
  std::ofstream(global, std::ios::binary) << kept;
  ASSERT_GT(kept.size(), 64u);

  ProgramRun limited("limited");
  limited.stdoutPipe = true;  // the log itself is not a file under the limit
  limited.inChild = FileSizeLimit(64);
  limited.Launch(program_, home_);
  ASSERT_GT(limited.pid, 0);
  std::string out;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t n; (n = read(limited.outPipe, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  });
  LetItStart(limited, Saves());
  kill(limited.pid, SIGTERM);
  const bool ended = limited.Wait(30.0);
  reader.join();
  close(limited.outPipe);
  ASSERT_TRUE(ended) << "it did not end";
  EXPECT_EQ(limited.ExitCode(), 0) << limited.Err();
  EXPECT_NE(out.find("【WriteFileAtomic】 could not write " + global.string() + " (File too large)"), std::string::npos)
      << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  EXPECT_NE(out.find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
  EXPECT_EQ(ReadWholeTextFile(global), kept);
  EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat.tmp"));
}

// A log file that has reached the file-size limit (standard output appended to a file that
// large): the lines that do not fit are dropped, and the game starts, runs and saves as usual.
TEST_F(ProgramSurroundings, ALogFileAtTheFileSizeLimitCostsOnlyLogLines) {
  constexpr rlim_t kLimit = 64 * 1024;
  const fs::path log = home_ / "full.log";
  std::ofstream(log, std::ios::binary) << std::string(kLimit, 'x');
  ProgramRun run("full");
  const std::function<bool()> limit = FileSizeLimit(kLimit);
  run.inChild = [log, limit] {
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND);
    return fd >= 0 && dup2(fd, STDOUT_FILENO) == STDOUT_FILENO && close(fd) == 0 && limit();
  };
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
  EXPECT_EQ(fs::file_size(log), kLimit);
}

// Pictures larger than the memory the program may have (an address-space limit): it ends with a
// box and a log line that say it ran out of memory, and status 1, not with the runtime's abort.
// The limit also leaves no room for a helper thread's stack, now and then before any picture
// runs out: such a thread is no end (the pictures are decoded on the threads there are), so the
// allocation that fails is what ends it, whichever comes first.
// The program is the build without the sanitizers (DODEZA_PLAIN_PROGRAM), whose allocator
// leaves the failure to the program; it reads its data from its own folder, so it is linked into
// a folder beside the pictures.
TEST_F(ProgramSurroundings, RunningOutOfMemorySaysSo) {
  const char* plain = getenv("DODEZA_PLAIN_PROGRAM");
  if (!plain || !*plain) GTEST_SKIP() << "DODEZA_PLAIN_PROGRAM is not set (ctest sets it)";
  const fs::path game = home_ / "game";
  fs::create_directories(game / "img" / "system");
  std::error_code linked;
  fs::create_hard_link(plain, game / "dodeza", linked);
  if (linked) fs::copy_file(plain, game / "dodeza");
  const std::vector<uint8_t> big = MakeSolidPng(kSide, kSide, 0xff102030);
  for (const char* name : {"img/system/title.png", "img/system/collection.png", "img/system/special.png",
                           "img/system/config.png", "img/hina.png"})
    std::ofstream(game / name, std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());
  ProgramRun run("starved");
  run.inChild = [] {
    const rlimit limit{256u << 20, 256u << 20};
    return setrlimit(RLIMIT_AS, &limit) == 0;
  };
  run.Launch((game / "dodeza").string(), home_);
  ASSERT_TRUE(run.Wait(60.0)) << "it kept running";
  EXPECT_EQ(run.ExitCode(), 1) << run.Err();
  EXPECT_NE(run.Out().find("【MessageBox】 ERROR: The game ran out of memory.\n"), std::string::npos) << run.Err();
  EXPECT_NE(run.Err().find("[ERROR] The game ran out of memory.\n"), std::string::npos) << run.Err();
  EXPECT_EQ(run.Err().find("terminate called"), std::string::npos) << run.Err();
}

// The X server goes away under the running game (its session ends): the game ends as on a quit
// signal, through its shutdown (the global save written), with status 0, and leaves no lock held.
TEST_F(ProgramSurroundings, ALostDisplayEndsTheGameAsAQuitSignalDoes) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  ProgramRun run("x11");
  run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  for (int i = 0; i < 1500 && run.Out().find("【loadFontSprite】") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(run.Out().find("[Luna] renderer: "), std::string::npos) << run.Out().substr(0, 2000);
  ASSERT_TRUE(run.Running()) << run.Err();

  display.Stop();
  ASSERT_TRUE(run.Wait(30.0)) << "it kept running without its display";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  EXPECT_NE(run.Out().find("【Luna】 the connection to the display was lost: the game ends as on a quit signal\n"),
            std::string::npos);
  EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
  ASSERT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
  EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
  ExpectLocksFree(Saves(), home_ / "run");
}

// The renderer the log line names ("[Luna] renderer: NAME on the ..."), or empty where none.
std::string RendererNamed(const std::string& out) {
  const std::string renderer = "[Luna] renderer: ";
  const size_t at = out.find(renderer);
  if (at == std::string::npos) return "";
  const size_t from = at + renderer.size();
  return out.substr(from, out.find(' ', from) - from);
}

// A display of depth 30: the game reaches its title, no box shown, and the window shows the
// picture whole. SDL 2's software renderer finds no format for such a window: the game draws with
// the accelerated renderer instead (on the processor, without a graphics card), the log saying why
// the software one did not start; SDL 3's draws there. So too where SDL_RENDER_DRIVER asks for the
// software renderer, and where it is exported empty: SDL, asked by name, would go down its own list
// from a renderer that did not start (or a name that is none) to "opengl", which draws the
// subtractive blend as a darkening one. Never "opengl": OpenGL ES 2 or the software renderer.
// The program is the build without the sanitizers: the OpenGL driver it loads keeps memory of its
// own to the end, which the leak check would count.
TEST_F(ProgramSurroundings, OnADisplayOfDepth30TheGameReachesItsTitle) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  const std::string lacking = LackForAPlainRunOnXvfb(program_);
  if (!lacking.empty()) GTEST_SKIP() << lacking;
  const ReachableCopy copy(getenv("DODEZA_PLAIN_PROGRAM"), fs::path(program_).parent_path() / "sample");
  ASSERT_FALSE(copy.program.empty()) << "no copy of the program in /tmp";
  VirtualDisplay display;
  display.depth = 30;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start at depth 30";
  // Whether this machine has an OpenGL for such a display at all, asked of SDL alone: where it
  // has none and the software renderer cannot draw there either, no renderer can.
  std::string why;
  const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
  ASSERT_NE(openGl, VirtualDisplay::OpenGl::kNoAnswer) << why;
  const std::string box = "【MessageBox】", title = "【loadFontSprite】";
  const struct {
    const char* name;
    const char* renderDriver;  // SDL_RENDER_DRIVER's value; null: unset
    const char* failed;        // the log line of a software renderer that did not start
  } cases[] = {
      {"SDL_RENDER_DRIVER unset", nullptr, "[Luna] the software renderer did not start: "},
      {"SDL_RENDER_DRIVER=software", "software",
       "[Luna] the renderer SDL_RENDER_DRIVER asks for (software) did not start: "},
      {"SDL_RENDER_DRIVER exported empty", "", "[Luna] the software renderer did not start: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // OpenGL is not loaded as the last resort where its probe gave no answer in the game's few
    // seconds, which a machine under load can take: such a run is started again, nine times at most.
    std::unique_ptr<ProgramRun> started;
    std::string out;
    for (int attempt = 0; attempt < 10; ++attempt) {
      started = std::make_unique<ProgramRun>("depth30-" + std::to_string(&c - cases) + "-" + std::to_string(attempt));
      started->env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
      if (c.renderDriver) {
        started->env.emplace_back("SDL_RENDER_DRIVER", c.renderDriver);
      } else {
        started->unset = {"SDL_RENDER_DRIVER"};
      }
      started->Launch(copy.program, home_);
      const auto settled = [&] {
        out = started->Out();
        return out.find(box) != std::string::npos || out.find(title) != std::string::npos;
      };
      for (int i = 0; i < 3000 && started->Running() && !settled(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      out = started->Out();
      if (out.find("[Luna] the accelerated renderer is not tried: as its probe gave no whole answer: none within") ==
          std::string::npos)
        break;
    }
    ProgramRun& run = *started;
    if (openGl == VirtualDisplay::OpenGl::kLacking && out.find("Failed to create the renderer.") != std::string::npos)
      GTEST_SKIP() << "neither SDL's software renderer nor OpenGL ES 2 draws on a display of depth 30 here: " << why;
    ASSERT_EQ(out.find(box), std::string::npos) << out.substr(0, 2000);
    ASSERT_NE(out.find(title), std::string::npos) << "it did not reach its title: " << out.substr(0, 2000) << run.Err();
    const size_t at = out.find("[Luna] renderer: ");
    ASSERT_NE(at, std::string::npos) << out.substr(0, 2000);
    const std::string line = out.substr(at, out.find('\n', at) - at);
    const std::string renderer = RendererNamed(out);
    EXPECT_TRUE(renderer == "software" || renderer == "opengles2") << line;
    if (renderer == "opengles2") {
      // Only as the software renderer's stand-in.
      EXPECT_NE(out.find(c.failed), std::string::npos) << out.substr(0, 2000);
      EXPECT_NE(line.find("the accelerated renderer is what started"), std::string::npos) << line;
    }
    // What the player sees: the title's picture over the whole window (its sky is lit to the edges).
    WindowOnDisplay window(display.name);
    ASSERT_TRUE(window.Connected());
    ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
    WindowOnDisplay::Box lit;
    bool whole = false;
    for (int i = 0; i < 300 && run.Running() && !whole; ++i) {
      whole = window.Lit(lit) && lit.x <= 1 && lit.y <= 1 && lit.w >= 798 && lit.h >= 598;
      if (!whole) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(whole) << "the window shows " << lit.w << "x" << lit.h << " at " << lit.x << "," << lit.y << ": "
                       << line;
    ASSERT_TRUE(run.Running()) << run.Err();
    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
  }
}

// A sound output that stops taking samples, as a hung sound server does: SDL's disk driver
// writing into a FIFO whose reader takes 64 KiB and then reads no more, so the thread SDL mixes on
// never comes back from its write. On a quit signal the game writes its global save, waits a
// bounded time for the sound device, says in the log that it did not close, and ends with status 0
// within a few seconds, its locks gone: a second start right after runs.
TEST_F(ProgramSurroundings, AStalledSoundOutputDoesNotHoldUpTheEnd) {
  const fs::path fifo = home_ / "sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Open before the game opens it for writing, which would wait for a reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ProgramRun run("stalled");
  run.env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", fifo.string()}};
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  constexpr size_t kTaken = 64 * 1024;
  ASSERT_EQ(TakeSound(reader, kTaken, [&run] { return run.Running(); }), kTaken) << "the game wrote no sound into the FIFO: " << run.Err();
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the FIFO full again, the mixing thread stuck

  const auto asked = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  close(reader);
  EXPECT_LT(seconds, 20.0) << "the end waited on the sound device";
  EXPECT_NE(run.Out().find("LunaSound: the sound device did not close within 2 seconds"), std::string::npos)
      << run.Out().substr(0, 3000);
  ExpectLocksFree(Saves(), home_ / "run");

  ProgramRun second("second");
  second.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(second, Saves()));
  ASSERT_NO_FATAL_FAILURE(EndIt(second, Saves()));
  EXPECT_EQ(second.Out().find("Application already running."), std::string::npos) << second.Out().substr(0, 3000);
}

// Too few descriptors for the pipe the OpenGL probe answers through (`ulimit -n`): the probe
// cannot start, and the game draws with SDL's software renderer, not with an OpenGL nobody named,
// the log saying why. On a display of depth 30, where SDL 2's software renderer cannot start (SDL
// 3's can), OpenGL is not loaded as the last resort either, untried as it is: the box says why, and
// the game ends there. The limits: from 3 up, each run that reaches its renderer or that box (below, a start ends
// or shows a box for what it could not open), until the probe has its pipe. The program is the
// build without the sanitizers: their own checks need descriptors too (UndefinedBehaviorSanitizer's
// check of an object's type reads its memory through a pipe).
TEST_F(ProgramSurroundings, WithNoDescriptorForTheProbesPipeOpenGlIsNotLoaded) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  const std::string lacking = LackForAPlainRunOnXvfb(program_);
  if (!lacking.empty()) GTEST_SKIP() << lacking;
  const ReachableCopy copy(getenv("DODEZA_PLAIN_PROGRAM"), fs::path(program_).parent_path() / "sample");
  ASSERT_FALSE(copy.program.empty()) << "no copy of the program in /tmp";
  const std::string renderer = "[Luna] renderer: ";
  const std::string noPipe =
      std::string("as its probe could not be started: no pipe for its answer (") + strerror(EMFILE) + ")";
  const std::string notTried = "the accelerated renderer: not tried, " + noPipe;  // in the box
  const struct {
    int depth;
    // The renderers the runs that reach one may draw with: at depth 30 OpenGL ES 2 where the
    // software renderer does not start there.
    std::vector<std::string> drawWith;
    bool softwareMayFail;  // and so the box, no renderer, without the probe's pipe
  } cases[] = {{24, {"software"}, false}, {30, {"software", "opengles2"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth));
    VirtualDisplay display;
    display.depth = c.depth;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    if (c.depth == 30) {
      // Where the software renderer cannot draw there, the runs with their pipe draw with OpenGL
      // ES 2, where the machine has it.
      std::string why;
      const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
      ASSERT_NE(openGl, VirtualDisplay::OpenGl::kNoAnswer) << why;
      if (openGl == VirtualDisplay::OpenGl::kLacking)
        GTEST_SKIP() << "no OpenGL ES 2 for a display of depth 30 here: " << why;
    }
    int withoutPipe = 0;  // runs that reached the renderer, or the box, with no pipe for the probe
    bool piped = false;   // the probe had its pipe, and answered or not
    for (rlim_t limit = 3; limit < 64 && !piped; ++limit) {
      SCOPED_TRACE("descriptors: " + std::to_string(limit));
      fs::remove_all(home_ / "share");
      ProgramRun run("fd" + std::to_string(c.depth) + "-" + std::to_string(limit));
      run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
      run.unset = {"SDL_RENDER_DRIVER"};
      run.inChild = [limit] {
        const rlimit few{limit, limit};
        close_range(3, ~0U, 0);  // none of the test's own
        return setrlimit(RLIMIT_NOFILE, &few) == 0;
      };
      run.Launch(copy.program, home_);
      const std::string box = "【MessageBox】";  // a box waits for the player, who closes the window
      const auto shown = [&] {
        const std::string out = run.Out();
        return out.find(renderer) != std::string::npos || out.find(box) != std::string::npos;
      };
      for (int i = 0; i < 3000 && run.Running() && !shown(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::string out = run.Out();
      const size_t at = out.find(renderer);
      const size_t boxAt = out.find(box);
      if (at == std::string::npos) {
        if (boxAt != std::string::npos && out.find(notTried, boxAt) != std::string::npos) {
          EXPECT_TRUE(c.softwareMayFail) << out.substr(boxAt, 600);
          EXPECT_NE(out.find("[Luna] the software renderer did not start: "), std::string::npos) << out.substr(0, 3000);
          EXPECT_NE(out.find("[Luna] the accelerated renderer is not tried: " + noPipe + "\n"), std::string::npos)
              << out.substr(0, 3000);
          ++withoutPipe;
        }
        if (run.Running()) kill(run.pid, SIGTERM);
        ASSERT_TRUE(!run.Running() || run.Wait(30.0)) << "it neither ended nor picked a renderer: " << out;
        continue;
      }
      const std::string line = out.substr(at, out.find('\n', at) - at);
      const std::string drawsWith = RendererNamed(out);
      EXPECT_NE(std::find(c.drawWith.begin(), c.drawWith.end(), drawsWith), c.drawWith.end()) << line;
      EXPECT_EQ(line.rfind(renderer + drawsWith + " on the x11 video driver (", 0), 0u) << line;
      if (line.find("(no OpenGL named, " + noPipe + ")") != std::string::npos) {
        EXPECT_EQ(drawsWith, "software") << "OpenGL loaded though its probe could not be started: " << line;
        ++withoutPipe;
      } else {
        piped = true;
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));  // frames on the screen
      ASSERT_EQ(kill(run.pid, SIGTERM), 0);
      ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
      EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    }
    EXPECT_GT(withoutPipe, 0) << "no run reached its renderer, or the box, without a pipe for the probe";
    EXPECT_TRUE(piped) << "the probe never had its pipe";
  }
}

}  // namespace

}  // namespace program_surroundings_test
}  // namespace
