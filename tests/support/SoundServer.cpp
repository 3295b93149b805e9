#include "support/SoundServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Sanitizers.h"

namespace fs = std::filesystem;

#if DODEZA_ADDRESS_SANITIZER
// Sanitizer builds of the test programs whose own process plays into this server (the platform's
// sound tests): what the leak check leaves out, as in the program (src/main.cpp).
extern "C" const char* __lsan_default_suppressions() { return Sanitizers::kLeakSuppressions; }
#endif

namespace {
// `command` run through the shell with the server's folder as home; its output, or nothing where
// it failed.
bool Run(const SoundServer& server, const std::string& command, std::string& output) {
  const std::string line = "HOME='" + server.folder.string() + "' XDG_RUNTIME_DIR='" + (server.folder / "run").string() +
                           "' PULSE_SERVER='" + server.Address() + "' " + command + " 2>/dev/null";
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0;
}
}  // namespace

std::string SoundServer::Program() {
  for (const char* path : {"/usr/bin/pulseaudio", "/usr/local/bin/pulseaudio"})
    if (access(path, X_OK) == 0 && access("/usr/bin/pactl", X_OK) == 0) return path;
  return "";
}

std::string SoundServer::Missing() {
  return Program().empty() ? "pulseaudio and pactl are not installed (scripts/test installs them, but not beside "
                             "PipeWire, which may be a desktop's own sound server, nor where sudo or apt-get "
                             "refused that install, which scripts/test then said)"
                           : "";
}

bool SoundServer::Start(std::string& why) {
  const std::string program = Program();
  why = Missing();
  if (!why.empty()) return false;
  std::error_code ignored;
  fs::create_directories(folder / "run", ignored);
  fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace, ignored);
  fs::remove(socket, ignored);
  const fs::path log = folder / "server.log";
  pid = fork();
  if (pid == 0) {
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus", 1);
    unsetenv("DISPLAY");
    unsetenv("PULSE_SERVER");
    if (!freopen(log.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
    close_range(3, ~0U, 0);
    // No default configuration (-n): only the socket, which lets any client of this machine in,
    // a sink that plays into nothing, and the command socket (in the server's own folder). Root is
    // told it should run a system-wide server; it runs this one all the same.
    const std::string native = "module-native-protocol-unix socket=" + socket.string() + " auth-anonymous=1";
    const std::string cli = "module-cli-protocol-unix socket=" + (folder / "cli").string();
    execl(program.c_str(), "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
          "--disable-shm=yes", "--log-target=stderr", "-L", native.c_str(), "-L", "module-null-sink", "-L",
          cli.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) {
    why = std::string("no process for the server: ") + strerror(errno);
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < end) {
    std::string info;
    if (Run(*this, "pactl info", info)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Kill();
  std::string said;
  if (FILE* f = fopen(log.c_str(), "r")) {
    char buffer[2048];
    said.assign(buffer, fread(buffer, 1, sizeof buffer - 1, f));
    fclose(f);
  }
  why = "pulseaudio did not come up here: " + said;
  return false;
}

void SoundServer::Kill() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
  std::error_code ignored;
  fs::remove(socket, ignored);
}

int SoundServer::Streams() const {
  std::string list;
  if (!Run(*this, "pactl list short sink-inputs", list)) return -1;
  int lines = 0;
  for (char c : list) lines += c == '\n';
  return lines;
}

int SoundServer::AddOutput(const std::string& name, const std::string& description) {
  std::string index;
  if (!Run(*this,
           "pactl load-module module-null-sink sink_name='" + name + "' \"sink_properties='device.description=\\\"" +
               (description.empty() ? name : description) + "\\\"'\"",
           index))
    return -1;
  return std::atoi(index.c_str());
}

int SoundServer::FirstOutput() const {
  std::string list;
  if (!Run(*this, "pactl list short modules", list)) return -1;
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find('\n', at), list.size());
    const std::string line = list.substr(at, end - at);
    if (line.find("module-null-sink") != std::string::npos) return std::atoi(line.c_str());
    at = end + 1;
  }
  return -1;
}

bool SoundServer::RemoveOutput(int module) {
  std::string ignored;
  return Run(*this, "pactl unload-module " + std::to_string(module), ignored);
}

bool SoundServer::SetDefaultOutput(const std::string& name) {
  std::string ignored;
  return Run(*this, "pactl set-default-sink '" + name + "'", ignored);
}

bool SoundServer::Commands(const std::string& lines) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const fs::path cli = folder / "cli";
  if (cli.string().size() >= sizeof address.sun_path) return false;
  strcpy(address.sun_path, cli.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return false;
  }
  // The server says nothing for a command carried out, and its reason for one it could not carry
  // out; it takes the lines in order, so the answer to a list of its outputs after them tells that it
  // carried them all out (and what it said about them, before that).
  const std::string all = lines + "list-sinks\n";
  // A server that ends (a test restarting it, a busy machine's timeout) closes the connection: the
  // write fails rather than end the test program with SIGPIPE.
  bool ok = send(fd, all.data(), all.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(all.size());
  std::string answer;
  size_t listed = std::string::npos;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ok && listed == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd in{fd, POLLIN, 0};
    if (poll(&in, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    listed = answer.find("available.\n");
  }
  close(fd);
  if (!ok || listed == std::string::npos) return false;
  // Anything said before the list's first line answered a command that was not carried out.
  return answer.rfind('\n', listed) == std::string::npos;
}

int SoundServer::EndStreams() {
  std::string list;
  if (!Run(*this, "pactl list short sink-inputs", list)) return -1;
  int ended = 0;
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find('\n', at), list.size());
    const std::string line = list.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    if (!Commands("kill-sink-input " + std::to_string(std::atoi(line.c_str())) + "\n")) return -1;
    ++ended;
  }
  return ended;
}

SilentServer::SilentServer(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket.string().size() >= sizeof address.sun_path) return;
  strcpy(address.sun_path, socket.c_str());
  fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    close(fd);
    fd = -1;
  }
}

SilentServer::~SilentServer() {
  if (fd >= 0) close(fd);
}

size_t TakeSound(int reader, size_t bytes, const std::function<bool()>& running) {
  size_t taken = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (taken < bytes && std::chrono::steady_clock::now() < until && running()) {
    pollfd in{reader, POLLIN, 0};
    if (poll(&in, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(reader, buffer, std::min(sizeof buffer, bytes - taken));
    if (n > 0) taken += static_cast<size_t>(n);
  }
  return taken;
}
