#pragma once
// An X server of the test's own (Xvfb on a free display number), ended when it goes.
#include <sys/types.h>

#include <string>

struct VirtualDisplay {
  pid_t pid = -1;
  std::string name;  // ":N"
  int depth = 24;    // the screen's bits a pixel, as Start makes it

  static std::string Program();  // empty where Xvfb is not installed
  bool Start();                  // true once the server takes connections
  void Stop();
  ~VirtualDisplay() { Stop(); }
};
