#pragma once
// An X server of the test's own (Xvfb on a free display number), ended when it goes.
#include <sys/types.h>

#include <string>
#include <vector>

// Starts the X server `program` with `arguments`, giving it descriptor 3 to say its display number
// on (-displayfd 3, among `arguments`) and nothing else of the test's; its pid in `pid`. ":N" once
// the server takes connections, empty where it ended or said nothing within `seconds`.
std::string StartXServer(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid,
                         int seconds);

struct VirtualDisplay {
  // Whether SDL's OpenGL ES 2 renderer can draw in a window on this display, tried with SDL alone
  // (nothing of the game's) in a child process, so that the driver it loads stays out of the test.
  enum class OpenGl { kDraws, kLacking, kNoAnswer };
  pid_t pid = -1;
  std::string name;  // ":N"
  int depth = 24;    // the screen's bits a pixel, as Start makes it
  std::string size = "800x600";  // the screen's, as Start makes it

  static std::string Program();  // empty where Xvfb is not installed
  bool Start();                  // true once the server takes connections
  void Stop();
  // `why`: SDL's reason where it is lacking, or what became of the child where it gave no answer
  // within a minute.
  OpenGl TryOpenGl(std::string& why) const;
  ~VirtualDisplay() { Stop(); }
};
