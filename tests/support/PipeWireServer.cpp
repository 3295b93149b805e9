#include "support/PipeWireServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The server with a driver and one output, described as a desktop's outputs are: SDL 3 lists only
// an output with a description, and opens the default output only from its list.
const char* const kDaemonConf = R"(context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-access args = { } }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
]
context.objects = [
    { factory = metadata args = { metadata.name = default } }
    { factory = spa-node-factory
        args = { factory.name = support.node.driver node.name = Dummy-Driver node.group = pipewire.dummy
                 priority.driver = 20000 } }
    { factory = adapter
        args = { factory.name = support.null-audio-sink node.name = "test-sink" node.description = "Test sink"
                 media.class = "Audio/Sink"
                 audio.position = [ FL FR ] node.group = pipewire.dummy } }
]
)";

// The session manager without the parts that need a bus or devices (logind, Bluetooth, cards,
// cameras, the sandbox portal), which would end it here or take the machine's sound cards.
// WirePlumber 0.4: a configuration of its own, and Lua for its parts.
const char* const kManagerConf = R"(context.properties = {
  log.level = 2
  wireplumber.script-engine = lua-scripting
}
context.spa-libs = {
  audio.convert.* = audioconvert/libspa-audioconvert
  support.* = support/libspa-support
}
context.modules = [
  { name = libpipewire-module-protocol-native }
  { name = libpipewire-module-client-node }
  { name = libpipewire-module-client-device }
  { name = libpipewire-module-adapter }
  { name = libpipewire-module-metadata }
  { name = libpipewire-module-session-manager }
]
wireplumber.components = [
  { name = libwireplumber-module-lua-scripting, type = module }
  { name = main.lua, type = config/lua }
  { name = policy.lua, type = config/lua }
]
)";
const char* const kManagerParts = R"(alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
default_access.properties["enable-flatpak-portal"] = false
)";

// WirePlumber 0.5 and later: the installed configuration, started with a profile of the test's that
// has only the policy (its own "policy" profile) and leaves out what a system-wide one leaves out
// (logind, the portal, device reservation), the bus, and any state kept between runs.
const char* const kManagerProfile = R"(wireplumber.profiles = {
  dodeza-test = {
    inherits = [ policy, mixin.systemwide-session, mixin.stateless ]
    support.dbus = disabled
  }
}
)";

bool Executable(const char* path) { return access(path, X_OK) == 0; }

void SetEnvironment(const fs::path& folder) {
  setenv("HOME", (folder / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "home" / ".config").c_str(), 1);
  setenv("XDG_STATE_HOME", (folder / "home" / ".state").c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus", 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus", 1);
  unsetenv("PIPEWIRE_REMOTE");
  unsetenv("PIPEWIRE_RUNTIME_DIR");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

pid_t Spawn(const fs::path& folder, const char* program, const fs::path& log, bool daemonConfig,
            const char* profile = nullptr) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  SetEnvironment(folder);
  if (daemonConfig) setenv("PIPEWIRE_CONFIG_DIR", (folder / "daemon").c_str(), 1);
  else unsetenv("PIPEWIRE_CONFIG_DIR");
  if (!freopen(log.c_str(), "a", stderr) || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "r", stdin))
    _exit(126);
  close_range(3, ~0U, 0);
  if (profile) execl(program, program, "--profile", profile, static_cast<char*>(nullptr));
  else execl(program, program, static_cast<char*>(nullptr));
  _exit(127);
}

// What the shell command `line` writes on its standard output, or nothing where it failed.
std::string Output(const std::string& line) {
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : "";
}

// pw-dump's report of the server, or nothing where it failed.
std::string Dump(const fs::path& folder) {
  return Output("XDG_RUNTIME_DIR='" + (folder / "run").string() + "' HOME='" + (folder / "home").string() +
                "' timeout 10 pw-dump </dev/null 2>/dev/null");
}

bool Alive(pid_t& pid) {
  if (pid <= 0) return false;
  if (waitpid(pid, nullptr, WNOHANG) == pid) {
    pid = -1;
    return false;
  }
  return true;
}
}  // namespace

std::string PipeWireServer::Missing() {
  for (const char* path : {"/usr/bin/pipewire", "/usr/bin/wireplumber", "/usr/bin/pw-dump"})
    if (!Executable(path))
      return std::string(path) +
             " is not installed (scripts/test installs it only where PipeWire serves already, and CI where no sound"
             " server is installed: PipeWire would start at the next login; neither where apt-get refused that"
             " install or would remove a package for it, which scripts/test then said)";
  return UnsupportedManager("/usr/bin/wireplumber");
}

namespace {
// "Linked with libwireplumber 0.4.13": the version of `library` that `program` runs with, as its
// --version says; empty where it does not say.
std::string LinkedVersion(const std::string& program, const std::string& library) {
  const std::string said = Output("'" + program + "' --version </dev/null 2>/dev/null");
  const std::string linked = "Linked with " + library + " ";
  const size_t at = said.find(linked);
  if (at == std::string::npos) return "";
  return said.substr(at + linked.size(), said.find('\n', at) - at - linked.size());
}
}  // namespace

std::string PipeWireServer::ManagerVersion(const std::string& program) {
  // The library it runs with is what reads the configuration.
  return LinkedVersion(program, "libwireplumber");
}

std::string PipeWireServer::DaemonVersion() { return LinkedVersion("/usr/bin/pipewire", "libpipewire"); }

std::string PipeWireServer::UnsupportedManager(const std::string& program) {
  const std::string version = ManagerVersion(program);
  if (version.empty() || version.rfind("0.4.", 0) == 0 || version.rfind("0.5.", 0) == 0) return "";
  return "WirePlumber " + version + " is installed, and the test's PipeWire server is set up for WirePlumber 0.4 and"
         " 0.5 only (each reads a configuration of its own)";
}

bool PipeWireServer::Start(std::string& why) {
  why = Missing();
  if (!why.empty()) return false;
  const bool lua = ManagerVersion("/usr/bin/wireplumber").rfind("0.4.", 0) == 0;
  std::error_code ignored;
  const fs::path config = folder / "home" / ".config" / "wireplumber";
  for (const fs::path& sub : {folder / "run", folder / "daemon", config / "main.lua.d", config / "wireplumber.conf.d",
                              folder / "home" / ".state"})
    fs::create_directories(sub, ignored);
  fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace, ignored);
  std::ofstream(folder / "daemon" / "pipewire.conf") << kDaemonConf;
  if (lua) {
    std::ofstream(config / "wireplumber.conf") << kManagerConf;
    std::ofstream(config / "main.lua.d" / "89-test.lua") << kManagerParts;
  } else {
    std::ofstream(config / "wireplumber.conf.d" / "89-test.conf") << kManagerProfile;
  }
  daemon = Spawn(folder, "/usr/bin/pipewire", folder / "pipewire.log", true);
  // Generous waits, each ended by what it waits for: a machine under full load starts the two
  // slowly, and a server that did not come up in time would skip the test or fail a restart.
  for (int i = 0; i < 600 && Alive(daemon) && !fs::exists(folder / "run" / "pipewire-0"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (Alive(daemon))
    manager = Spawn(folder, "/usr/bin/wireplumber", folder / "wireplumber.log", false, lua ? nullptr : "dodeza-test");
  // Ready once the session manager has made the sink the default one.
  for (int i = 0; i < 300 && Alive(daemon) && Alive(manager); ++i) {
    if (Dump(folder).find("\"default.audio.sink\"") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string said;
  for (const char* name : {"pipewire.log", "wireplumber.log"}) {
    std::ifstream in(folder / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    said += std::string(name) + ": " + text.substr(0, 1500) + "\n";
  }
  Kill();
  why = "PipeWire did not come up here:\n" + said;
  return false;
}

void PipeWireServer::Kill() {
  for (pid_t* pid : {&manager, &daemon}) {
    if (*pid > 0) {
      kill(*pid, SIGKILL);
      waitpid(*pid, nullptr, 0);
    }
    *pid = -1;
  }
  std::error_code ignored;
  fs::remove(folder / "run" / "pipewire-0", ignored);
  fs::remove(folder / "run" / "pipewire-0.lock", ignored);
}

bool PipeWireServer::Running() { return Alive(daemon) && Alive(manager); }

namespace {
// pw-cli, talking to the server in `folder`; what it writes on its standard output.
std::string Cli(const fs::path& folder, const std::string& command) {
  return Output("XDG_RUNTIME_DIR='" + (folder / "run").string() + "' HOME='" + (folder / "home").string() +
                "' timeout 10 pw-cli " + command + " </dev/null 2>/dev/null");
}

// The id of the node named `name`, as pw-cli lists the nodes; -1 where there is none.
int NodeId(const fs::path& folder, const std::string& name) {
  const std::string list = Cli(folder, "ls Node");
  const size_t named = list.find("node.name = \"" + name + "\"");
  // Each node's head: a tab, "id", its number (its properties, "factory.id" among them, follow).
  const size_t id = named == std::string::npos ? std::string::npos : list.rfind("\tid ", named);
  return id == std::string::npos ? -1 : std::atoi(list.c_str() + id + 4);
}

// Asks `node`'s presence up to 5 seconds, until it is as `there` says; whether it came to that.
bool NodeComes(const fs::path& folder, const std::string& name, bool there) {
  for (int i = 0; i < 50; ++i) {
    if ((NodeId(folder, name) >= 0) == there) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}
}  // namespace

bool PipeWireServer::AddOutput(const std::string& name, const std::string& description) {
  // Lingering: the node stays once pw-cli, which made it, has gone.
  Cli(folder, "create-node adapter '{ factory.name = support.null-audio-sink node.name = " + name +
                  " node.description = \"" + (description.empty() ? name : description) + "\"" +
                  " media.class = Audio/Sink audio.position = [ FL FR ] node.group = pipewire.dummy object.linger = "
                  "true }'");
  return NodeComes(folder, name, true);
}

bool PipeWireServer::RemoveOutput(const std::string& name) {
  const int node = NodeId(folder, name);
  if (node < 0) return false;
  Cli(folder, "destroy " + std::to_string(node));
  return NodeComes(folder, name, false);
}

int PipeWireServer::EndStreams() {
  const std::string list = Cli(folder, "ls Node");
  int ended = 0;
  // Each node's head: a tab, "id", its number; its properties, its media class among them, follow.
  for (size_t at = list.find("\tid "); at != std::string::npos;) {
    const size_t next = list.find("\tid ", at + 1);
    const std::string node = list.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (node.find("media.class = \"Stream/Output/Audio\"") != std::string::npos) {
      Cli(folder, "destroy " + std::to_string(std::atoi(node.c_str() + 4)));
      ++ended;
    }
    at = next;
  }
  return ended;
}

int PipeWireServer::RunningStreams() const {
  const std::string dump = Dump(folder);
  if (dump.empty()) return -1;
  // pw-dump's objects, one after another: each begins with its id.
  int streams = 0;
  size_t at = dump.find("\n    \"id\":");
  while (at != std::string::npos) {
    const size_t next = dump.find("\n    \"id\":", at + 1);
    const std::string object = dump.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (object.find("\"media.class\": \"Stream/Output/Audio\"") != std::string::npos &&
        object.find("\"state\": \"running\"") != std::string::npos)
      ++streams;
    at = next;
  }
  return streams;
}
