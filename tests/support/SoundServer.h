#pragma once
// A PulseAudio server of the test's own, with one sink that plays into nothing, on a socket the
// test names, and its command socket; a server that takes connections and never answers, as a wedged one does; and the
// reader of a FIFO that takes the sound SDL's disk driver writes into it.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

struct SoundServer {
  // `socket`: the Unix socket it listens on; `folder`: its own home and runtime folder.
  SoundServer(std::filesystem::path socket, std::filesystem::path folder)
      : socket(std::move(socket)), folder(std::move(folder)) {}
  ~SoundServer() { Kill(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  static std::string Program();  // empty where pulseaudio is not installed
  // Empty where pulseaudio and pactl are installed; else what is missing. A test skips for that
  // alone: a server installed that does not come up is a failure.
  static std::string Missing();
  // True once it takes clients (pactl answers); false, with `why`, where it did not come up
  // within a minute (a machine under full load starts it in seconds).
  bool Start(std::string& why);
  void Kill();  // SIGKILL, as a crash ends it; its socket removed
  // The streams of clients playing into it now (pactl's sink inputs); -1 where pactl failed.
  int Streams() const;
  // Another output (a sink that plays into nothing) named `name`, and described so (as SDL lists it)
  // unless a `description` is given: the index of its module, -1 where pactl failed. The server's own
  // first output is the module FirstOutput gives, named "null" and described as "Null Output".
  int AddOutput(const std::string& name, const std::string& description = "");
  int FirstOutput() const;
  bool RemoveOutput(int module);  // the output of that module gone, as one unplugged
  bool SetDefaultOutput(const std::string& name);
  // The server ends every client's stream, its output staying, as a mixer's kill of a stream does
  // (`kill-sink-input`, through its command socket); how many it ended, -1 where that failed.
  int EndStreams();
  // `lines`, each a command ending in a newline, sent to its command socket in one write, so that the
  // server carries them out one right after the other (an output removed, added again under its name
  // and made the default, as a card's profile switched does); whether it carried out each.
  bool Commands(const std::string& lines);
  std::string Address() const { return "unix:" + socket.string(); }

  std::filesystem::path socket, folder;
  pid_t pid = -1;
};

// A socket that takes connections (the system queues them) and never says a word.
struct SilentServer {
  explicit SilentServer(const std::filesystem::path& socket);
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int fd = -1;  // -1: it could not listen
};

// Reads `bytes` from `reader`, the read end of a FIFO a program writes its sound into, for up to a
// minute while `running()` holds; how many it took.
size_t TakeSound(int reader, size_t bytes, const std::function<bool()>& running);
