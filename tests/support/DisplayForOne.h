#pragma once
// An X server that answers one process only: the connections that process makes are passed on to
// a real X server, every other one is taken and never answered (as a server stuck under load
// leaves a client). For a helper of the program that hangs on its display while the program
// itself runs on.
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DisplayForOne {
  // `to`: the real server's display name, ":N".
  explicit DisplayForOne(std::string to);
  ~DisplayForOne();
  DisplayForOne(const DisplayForOne&) = delete;
  DisplayForOne& operator=(const DisplayForOne&) = delete;

  std::string name;  // ":N", empty where no socket could be had

  // The process answered from now on; a connection made before this waits for it.
  void Answer(pid_t process) { answered_ = process; }
  // The processes whose connections are held, never answered, in the order they came.
  std::vector<pid_t> Unanswered();
  // A process whose connections are held answered after all: those it made are passed on now, and
  // those it makes later as they come (a test has traced it meanwhile).
  void Let(pid_t process);

 private:
  void Accept();
  bool Answered(pid_t pid);
  void Connect(int client);  // the client's connection passed on to the real server
  void Pass(int from, int to);

  std::string to_;
  int listener_ = -1;
  std::atomic<pid_t> answered_{-1};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<int> fds_;  // every connection's, both ends of the passed ones
  std::vector<pid_t> unanswered_;
  std::vector<std::pair<int, pid_t>> held_;  // the connections of those
  std::vector<pid_t> let_;
  std::vector<std::thread> passing_;
  std::thread accepting_;
};
