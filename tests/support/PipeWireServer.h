#pragma once
// A PipeWire server of the test's own: the daemon with one sink that plays into nothing, driven by
// a timer of its own, and WirePlumber to link clients' streams to it, both in a runtime folder of
// the test's (never the desktop's) and with no bus to reach.
#include <sys/types.h>

#include <filesystem>
#include <string>

struct PipeWireServer {
  explicit PipeWireServer(std::filesystem::path folder) : folder(std::move(folder)) {}
  ~PipeWireServer() { Kill(); }
  PipeWireServer(const PipeWireServer&) = delete;
  PipeWireServer& operator=(const PipeWireServer&) = delete;

  // Empty where pipewire, wireplumber and pw-dump are installed, and a WirePlumber this server is
  // set up for; else what is missing.
  static std::string Missing();
  // The version of libwireplumber the WirePlumber that `program` is runs with ("0.5.8"), or empty
  // where it does not tell.
  static std::string ManagerVersion(const std::string& program);
  // The version of libpipewire the installed daemon runs with ("1.4.2"), or empty where it does not
  // tell.
  static std::string DaemonVersion();
  // Why the WirePlumber that `program` is cannot be this server's session manager (empty where it
  // can): 0.4 gets a configuration of its own, in Lua, and 0.5 a profile in its own configuration;
  // another version would read neither as meant. A version it does not tell is tried as 0.5.
  static std::string UnsupportedManager(const std::string& program);
  // True once its sink is the default one (clients are linked to it); false, with `why`, where it
  // did not come up.
  bool Start(std::string& why);
  void Kill();  // SIGKILL to both, as a crash ends them
  bool Running();  // whether both are still up
  // The clients' playback streams the graph runs now; -1 where pw-dump failed.
  int RunningStreams() const;
  // Another output (a sink that plays into nothing) named `name`, described so unless a
  // `description` is given, and that output gone, as one unplugged; whether the server lists it, or
  // no longer does. The server's own first output is "test-sink", described as "Test sink".
  bool AddOutput(const std::string& name, const std::string& description = "");
  bool RemoveOutput(const std::string& name);
  // The server ends every client's playback stream (pw-cli's destroy, as a mixer's kill of a stream
  // does), its output staying; how many it ended.
  int EndStreams();
  std::filesystem::path RuntimeDir() const { return folder / "run"; }

  std::filesystem::path folder;
  pid_t daemon = -1, manager = -1;
};
