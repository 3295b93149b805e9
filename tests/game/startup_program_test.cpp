// The real program, started headless: it runs, refuses a second copy, and ends cleanly on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// In the child: standard output and error to the given files, a throwaway home, SDL's dummy
// drivers, then the program.
[[noreturn]] void RunProgram(const std::string& program, const fs::path& home, int out, int err) {
  dup2(out, 1);
  dup2(err, 2);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

pid_t Launch(const std::string& program, const fs::path& home, const fs::path& out, const fs::path& err) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  RunProgram(program, home, open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
             open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
}

// The program with its standard output into a pipe; `readEnd` is the parent's end.
pid_t LaunchIntoPipe(const std::string& program, const fs::path& home, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid != 0) {
    close(fds[1]);
    readEnd = fds[0];
    return pid;
  }
  close(fds[0]);
  RunProgram(program, home, fds[1], open("/dev/null", O_WRONLY));
}

// Waits up to `seconds` for the child; -1 when it is still running.
int WaitExit(pid_t pid, double seconds, int& status) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}
}  // namespace

TEST(Program, RunsHeadlessRefusesASecondCopyAndStopsCleanlyOnSigterm) {
  const char* program = getenv("DODEZA_PROGRAM");
  if (!program || !*program) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
  fs::path home = fs::temp_directory_path() / ("dodeza_program_" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "run");

  pid_t first = Launch(program, home, home / "out1", home / "err1");
  ASSERT_GT(first, 0);
  // Wait until the first copy has made its save folder (which comes just before it claims the
  // single-instance lock), however slow the machine, and give it about a second of running.
  const fs::path saves = home / "share" / "zerudivu" / "dodezasave";
  int status = 0;
  for (int i = 0; i < 1000 && !fs::is_directory(saves); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_EQ(waitpid(first, &status, WNOHANG), 0) << "the program ended by itself: " << ReadFile(home / "err1");

  pid_t second = Launch(program, home, home / "out2", home / "err2");
  ASSERT_GT(second, 0);
  int status2 = 0;
  ASSERT_EQ(WaitExit(second, 20.0, status2), 0) << "the second copy kept running";
  EXPECT_TRUE(WIFEXITED(status2) && WEXITSTATUS(status2) != 0);
  EXPECT_NE(ReadFile(home / "err2").find("Application already running."), std::string::npos)
      << ReadFile(home / "err2");
  EXPECT_EQ(ReadFile(home / "out2").find("【loadSprite】"), std::string::npos);  // it loaded nothing

  ASSERT_EQ(kill(first, SIGTERM), 0);
  if (WaitExit(first, 20.0, status) != 0) {
    kill(first, SIGKILL);
    waitpid(first, &status, 0);
    FAIL() << "the program did not end on SIGTERM";
  }
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(home / "err1");

  std::string out = ReadFile(home / "out1");
  for (const char* line : {"【loadSprite】 filename: img/system/wipe.png\n\n", "【 ! loadSprite Failed】",
                           "【loadFontSprite】 FontFileName: font.lfd\n", "【loadFontSprite】 FontFileName: font_shop.lfd\n",
                           "【releaseSprite】\n", "【releaseFontSprite】\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  // Shutdown comes after start-up: the last font line precedes the first release line.
  EXPECT_LT(out.rfind("【loadFontSprite】"), out.find("【releaseSprite】"));
  EXPECT_TRUE(fs::is_directory(saves));
  // The shutdown wrote the global save: a fresh start's volumes (music 70, effects 70, voices 75)
  // on its first line.
  std::string global = ReadFile(saves / "globalsave.dat");
  EXPECT_EQ(global.rfind("70 70 75\r\n", 0), 0u) << global;
  fs::remove_all(home);
}

TEST(Program, ItsLogReachesAPipeLineByLineWhileItRuns) {
  const char* program = getenv("DODEZA_PROGRAM");
  if (!program || !*program) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
  fs::path home = fs::temp_directory_path() / ("dodeza_pipe_" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "run");
  int readEnd = -1;
  pid_t pid = LaunchIntoPipe(program, home, readEnd);
  ASSERT_GT(pid, 0);
  // A pipe is not a terminal, so nothing but a flush after each line brings the start-up's log
  // lines out while the program keeps running.
  std::string got;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{readEnd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(readEnd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  int status = 0;
  const bool running = waitpid(pid, &status, WNOHANG) == 0;
  kill(pid, SIGTERM);
  // Drain the pipe so the shutdown's lines never block the program, until it has ended.
  end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < end) {
    pollfd p{readEnd, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(readEnd, buf, sizeof buf);
      (void)n;
    }
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(readEnd);
  EXPECT_TRUE(running) << "the program ended before its log was read";
  EXPECT_NE(got.find("【loadSprite】"), std::string::npos) << got;
  fs::remove_all(home);
}
