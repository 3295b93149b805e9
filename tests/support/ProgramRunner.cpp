/*
 * Runs the program under test as a child process with its own home, data and runtime folders, and
 * gives gtest fixtures to start, watch, stop and check it. ProgramRun owns one child: Launch forks
 * and execs it, Running looks at its state without reaping it, Wait reaps it or kills it, and
 * ExitCode reads the status these stored. ReachableCopy and AsAnotherUser let a test running as
 * root run a copy of the program under an unused user id. ProgramTest ties these together per test
 * and removes its home folder at teardown.
 */
#include "support/ProgramRunner.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// Empty when the variable is unset, which SetUp turns into a skip.
std::string ProgramUnderTest() {
  const char* program = getenv("DODEZA_PROGRAM");
  return program ? program : "";
}

std::string ReadWholeTextFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void ProgramRun::Launch(const std::string& program, const fs::path& home) {
  out = home / (name + ".out");
  err = home / (name + ".err");
  const fs::path data = dataHome.empty() ? home / "share" : dataHome;
  const fs::path runtime = runtimeDir.empty() ? home / "run" : runtimeDir;
  // A runtime folder made here is the user's own with no access for others, as the game asks of
  // one; a folder the test made itself stays as the test made it.
  if (fs::create_directories(runtime)) fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  int fds[2] = {-1, -1};
  // If the pipe cannot be made, Launch returns before forking, and pid keeps whatever value it
  // had.
  if (stdoutPipe && pipe(fds) != 0) return;
  // The pipe is shrunk to 4096 bytes and filled with non-blocking writes until one fails, then
  // made blocking again, so the program's first write to stdout blocks until the test reads
  // outPipe.
  if (stdoutPipe && stdoutFull) {
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    const std::string page(4096, 'x');
    while (write(fds[1], page.data(), page.size()) > 0) {
    }
    fcntl(fds[1], F_SETFL, 0);  // the program gets a pipe that blocks, as any launcher's
  }
  sigset_t block, previous;
  sigemptyset(&block);
  if (pendingSignal) sigaddset(&block, pendingSignal);
  // The child inherits this mask and exec keeps it, so the signal sent after the fork stays
  // pending until the program itself unblocks it.
  sigprocmask(SIG_BLOCK, &block, &previous);
  pid = fork();
  if (pid == 0) {
    if (stdoutPipe) close(fds[0]);
    // o is the pipe's write end or the .out file; with stderrToStdout, fds 1 and 2 both end up on
    // it.
    const int o = stdoutPipe ? fds[1] : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(stderrToStdout ? o : e, 2);
    if (o > 2) close(o);
    if (e > 2) close(e);
    // With stdoutClosed the program starts with fd 1 closed.
    if (stdoutClosed) close(1);
    // A fresh start whatever the test runner ignores: the quit signals as a shell gives them.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // These entries come after the fixed SDL variables, so a test's own SDL_VIDEODRIVER overrides
    // dummy; unset runs last and wins over both.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unset) unsetenv(name.c_str());
    // inChild runs just before exec, for example AsAnotherUser's switch of user; its failure exits
    // with 126, and a failed exec with 127, which ExitCode then reports.
    if (inChild && !inChild()) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (stdoutPipe) {
    close(fds[1]);
    outPipe = fds[0];
  }
  // Sent while the child still has it blocked: it waits for the program to take it.
  if (pid > 0 && pendingSignal) kill(pid, pendingSignal);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

ProgramRun::~ProgramRun() {
  // Nothing to do for a child that never started or was already reaped; a live one is killed and
  // reaped so no zombie remains.
  if (pid <= 0 || reaped) return;
  if (Running()) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// Asked without reaping the program: ended, it stays a zombie until Wait or the end of the run
// takes it, so that its pid is not given to another process meanwhile (on a busy machine pids
// come round again within minutes), which a signal the test then sends to `pid` would reach.
bool ProgramRun::Running() {
  if (pid <= 0 || reaped) return false;
  siginfo_t info{};
  // WNOWAIT leaves the child unreaped; a waitid failure counts as not running.
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  // With WNOHANG, si_pid stays 0 while the child has not ended. Otherwise status is rebuilt in
  // waitpid's encoding: exit 3 gives 0x300, and SIGKILL gives 9, plus 0x80 if a core was dumped.
  if (info.si_pid == 0) return true;
  // Its status as waitpid would give it.
  status = info.si_code == CLD_EXITED ? (info.si_status & 0xff) << 8
                                       : (info.si_status & 0x7f) | (info.si_code == CLD_DUMPED ? 0x80 : 0);
  return false;
}

bool ProgramRun::WaitUntilCatching(int sig, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
  // Polls every 10 ms; returns false at the deadline, or as soon as the program has ended.
  while (std::chrono::steady_clock::now() < end && Running()) {
    // "SigCgt:" lists the caught signals as a hexadecimal mask, bit n - 1 for signal n.
    std::istringstream lines(ReadWholeTextFile(statusFile));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
      // Signal n is bit n-1, so SIGTERM (15) tests 0x4000.
      if (mask & (1ull << (sig - 1))) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool ProgramRun::Wait(double seconds) {
  if (pid <= 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Polls every 20 ms. At the deadline the child is killed and reaped, and false is returned;
  // reaped is set either way, so the destructor and Running leave it alone.
  while (std::chrono::steady_clock::now() < end) {
    if (reaped) return true;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  reaped = true;
  return false;
}

int ProgramRun::ExitCode() const {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by SIGKILL reports -9; a status that is neither an exit nor a signal gives
  // -1000.
  return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

ReachableCopy::ReachableCopy(const std::string& from, const fs::path& data) {
  char pattern[] = "/tmp/dodeza_copy_XXXXXX";
  // mkdtemp fills in the XXXXXX; on failure folder and program stay empty.
  if (!mkdtemp(pattern)) return;
  folder = pattern;
  // The folder gets mode 0755 and copied files 0644, so another user can traverse the tree and
  // read it.
  const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read;
  std::error_code error;
  fs::permissions(folder, open, error);
  if (!data.empty()) {
    // Copies the data tree, keeping relative paths; any error stops the constructor and leaves
    // program empty.
    for (auto it = fs::recursive_directory_iterator(data, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      const fs::path to = folder / fs::relative(it->path(), data);
      if (it->is_directory()) {
        fs::create_directory(to, error);
        fs::permissions(to, open, error);
      } else if (fs::copy_file(it->path(), to, error)) {
        fs::permissions(to, readable, error);
      }
      if (error) return;
    }
  }
  const fs::path copy = folder / fs::path(from).filename();
  // program is set only once the copy and its 0755 mode have both succeeded.
  if (!error && fs::copy_file(from, copy, error) && !error) {
    fs::permissions(copy, open, error);
    if (!error) program = copy.string();
  }
}

ReachableCopy::~ReachableCopy() {
  std::error_code ignored;
  if (!folder.empty()) fs::remove_all(folder, ignored);
}

uid_t UnusedUserId() {
  // The real user ids of the processes running now.
  std::set<uid_t> running;
  std::error_code error;
  // Only the first number on the Uid: line, the real uid, is taken; entries without a status file
  // add nothing.
  for (auto it = fs::directory_iterator("/proc", error); !error && it != fs::directory_iterator(); it.increment(error)) {
    std::istringstream lines(ReadWholeTextFile(it->path() / "status"));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Uid:", 0) == 0) running.insert(static_cast<uid_t>(std::strtoul(line.c_str() + 4, nullptr, 10)));
  }
  // Apart from other test processes that look for one at the same time.
  for (uid_t uid = 60000 + static_cast<uid_t>(getpid() % 4000);; ++uid)
    if (!getpwuid(uid) && !getgrgid(uid) && !running.count(uid)) return uid;
}

AsAnotherUser::AsAnotherUser(const std::string& from) : root(geteuid() == 0) {
  user = root ? UnusedUserId() : geteuid();
  group = root ? user : getegid();
  if (!root) {
    program = from;
    return;
  }
  copy_.emplace(from);
  program = copy_->program;
  // Supplementary groups and the gid are dropped while the process is still root; after setuid it
  // can no longer change them.
  inChild = [u = user, g = group] { return setgroups(0, nullptr) == 0 && setgid(g) == 0 && setuid(u) == 0; };
}

bool AsAnotherUser::Give(const std::vector<fs::path>& paths) const {
  for (const fs::path& p : paths)
    if (root && lchown(p.c_str(), user, group) != 0) return false;
  return true;
}

void ProgramTest::SetUp() {
  program_ = ProgramUnderTest();
  if (program_.empty()) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The name combines the suite, the pid and the test, so concurrent runs get separate homes;
  // leftovers from an earlier run are removed first.
  home_ = fs::temp_directory_path() /
          ("dodeza_" + std::string(info->test_suite_name()) + "_" + std::to_string(getpid()) + "_" + info->name());
  fs::remove_all(home_);
  fs::create_directories(home_);
}

void ProgramTest::TearDown() {
  if (!home_.empty()) fs::remove_all(home_);
}

void ProgramTest::LetItStart(ProgramRun& run, const fs::path& saves) {
  // A SIGTERM handler being installed is taken as the sign of a start; then up to 1000 × 20 ms =
  // 20 s are allowed for the saves folder, plus one more second.
  ASSERT_TRUE(run.WaitUntilCatching(SIGTERM, 60.0)) << run.name << " did not start: " << run.Err();
  for (int i = 0; i < 1000 && !fs::is_directory(saves); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(run.Running()) << run.name << " ended by itself: " << run.Err();
}

void ProgramTest::LaunchAtTitle(ProgramRun& run, const std::string& display) {
  // These entries are applied after the dummy default, so x11 takes effect.
  run.env.insert(run.env.end(), {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display}});
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  const std::string title = "【loadFontSprite】 FontFileName: font_shop.lfd\n";  // the title's last load
  // Generous: the sanitizers' build drawing a large display on a loaded machine is slow to start.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
  while (run.Running() && run.Out().find(title) == std::string::npos && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.Running()) << run.Err();
  const std::string out = run.Out();
  // On failure, at most the last 3000 characters of output are shown.
  ASSERT_NE(out.find(title), std::string::npos)
      << "the title did not come within three minutes; the last of its output: " << out.substr(out.size() - std::min<size_t>(out.size(), 3000));
}

void ProgramTest::EndIt(ProgramRun& run, const fs::path& saves, double seconds) {
  // Expects a clean exit within `seconds` after SIGTERM, and a globalsave.dat whose first line is
  // "70 70 75"; rfind(..., 0) == 0 tests for that prefix.
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(seconds)) << run.name << " did not end: " << run.Out().substr(0, 3000);
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  ASSERT_TRUE(fs::is_regular_file(saves / "globalsave.dat"));
  EXPECT_EQ(ReadWholeTextFile(saves / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
}

void ProgramTest::ExpectRefused(ProgramRun& run, const std::string& lock) {
  // The second copy must end by itself within 30 s with exit code 1, report the lock path on the
  // line after its message on stderr and in the stdout message box line, and load no sprites.
  ASSERT_TRUE(run.Wait(30.0)) << run.name << ", a second copy, kept running";
  EXPECT_EQ(run.ExitCode(), 1) << run.Err();
  EXPECT_NE(run.Err().find("Application already running."), std::string::npos) << run.Err();
  EXPECT_NE(run.Err().find("Application already running.\n" + lock + "\n"), std::string::npos) << run.Err();
  EXPECT_NE(run.Out().find("【MessageBox】 ERROR: Application already running. " + lock + " (" + lock + ")\n"),
            std::string::npos)
      << run.Out();
  EXPECT_EQ(run.Out().find("【loadSprite】"), std::string::npos) << "it loaded pictures";
}
