/*
 * Listens on a free X11 display number in the abstract namespace, and a background thread accepts
 * connections and records each peer's pid. Until Answer is called, connections only pile up; after
 * it, those from the answered process or a Let one are joined to the real server by two relay
 * threads, and the rest are kept open and never answered. The mutex guards the lists that Accept's
 * thread shares with Unanswered and Let. The destructor stops accepting first, then shuts every
 * connection down so the relays return, joins them and closes everything.
 */
#include "support/DisplayForOne.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {
// A socket at X11's name for display `number`, in the abstract namespace (Xlib's first look) or,
// where `abstract` is false, in the file system.
socklen_t X11Address(const std::string& number, bool abstract, sockaddr_un& address) {
  // Zeroing the whole address leaves sun_path[0] as 0 for an abstract name and terminates a file
  // path.
  address = {};
  address.sun_family = AF_UNIX;
  // Appended, not `"..." + number`: GCC 12's optimiser warns falsely of an overflow in the latter.
  std::string path = "/tmp/.X11-unix/X";
  path += number;
  const size_t at = abstract ? 1 : 0;  // sun_path[0] 0: abstract
  memcpy(address.sun_path + at, path.data(), path.size());
  // An abstract name is counted exactly, because any byte past it would become part of the name; a
  // file path also counts its NUL. For "6123" the path "/tmp/.X11-unix/X6123" has 20 bytes, so the
  // abstract length is the offset plus 21.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size() + (abstract ? 0 : 1));
}
}  // namespace

DisplayForOne::DisplayForOne(std::string to) : to_(std::move(to)) {
  // Starting from the pid spreads parallel test processes over 6000 to 6999: pid 41234 tries 6234
  // first. The loop ends at the first number bound, or at 7000 with `name` left empty.
  for (int n = 6000 + getpid() % 1000; n < 7000 && listener_ < 0; ++n) {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    sockaddr_un address;
    const std::string number = std::to_string(n);
    const socklen_t size = X11Address(number, true, address);
    std::string socketPath = "/tmp/.X11-unix/X";
    socketPath += number;
    // A socket file of that number means another server holds it, even where the abstract bind
    // would succeed.
    if (access(socketPath.c_str(), F_OK) == 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0) {
      close(listener_);
      listener_ = -1;
    }
    if (listener_ >= 0) name = std::string(":").append(number);
  }
  if (listener_ >= 0) accepting_ = std::thread([this] { Accept(); });
}

// The accept thread is joined first, so no Connect adds to fds_ or passing_ while they are being
// torn down.
DisplayForOne::~DisplayForOne() {
  stop_ = true;
  if (accepting_.joinable()) accepting_.join();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : fds_) shutdown(fd, SHUT_RDWR);  // every passing thread's read ends
  }
  // The joins come after the shutdowns; a relay blocked in recv would otherwise never return. Held
  // connections are in fds_ too, so they are closed below.
  for (std::thread& t : passing_) t.join();
  for (int fd : fds_) close(fd);
  if (listener_ >= 0) close(listener_);
}

std::vector<pid_t> DisplayForOne::Unanswered() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return unanswered_;
}

void DisplayForOne::Let(pid_t process) {
  const std::lock_guard<std::mutex> lock(mutex_);
  let_.push_back(process);
}

bool DisplayForOne::Answered(pid_t pid) {
  // Reads let_, so callers must hold mutex_.
  return pid == answered_ || std::find(let_.begin(), let_.end(), pid) != let_.end();
}

void DisplayForOne::Connect(int client) {
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (server < 0) {
    shutdown(client, SHUT_RDWR);  // the client sees its connection end
    return;
  }
  // The server end joins fds_ before connecting, so it is closed at destruction even when the
  // connect fails.
  fds_.push_back(server);
  sockaddr_un address;
  const std::string number = to_.substr(1);
  socklen_t length = X11Address(number, true, address);
  // The abstract name is tried first, then the socket file.
  if (connect(server, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    length = X11Address(number, false, address);
    if (connect(server, reinterpret_cast<sockaddr*>(&address), length) != 0) {
      shutdown(client, SHUT_RDWR);
      return;
    }
  }
  // One thread per direction. They share both descriptors, which stay open until the destructor
  // has joined them.
  passing_.emplace_back([this, client, server] { Pass(client, server); });
  passing_.emplace_back([this, client, server] { Pass(server, client); });
}

void DisplayForOne::Accept() {
  std::vector<std::pair<int, pid_t>> waiting;  // connections made before Answer
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 20 ms poll bounds how long a stop or a Let waits to be noticed.
    if (poll(&p, 1, 20) > 0) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      ucred peer{};
      socklen_t size = sizeof peer;
      // SO_PEERCRED gives the connecting process's pid; a connection without it is closed.
      if (client >= 0 && getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
        waiting.emplace_back(client, peer.pid);
      else if (client >= 0)
        close(client);
    }
    // Before Answer nothing is decided: connections keep collecting in `waiting`.
    if (answered_ < 0) continue;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [client, pid] : waiting) {
      // Every accepted connection enters fds_, whatever becomes of it, so the destructor closes
      // it.
      fds_.push_back(client);
      if (Answered(pid)) {
        Connect(client);
      } else {
        unanswered_.push_back(pid);
        held_.emplace_back(client, pid);
      }
    }
    waiting.clear();
    // Held connections are checked again on each round, so a Let passes them on within about 20
    // ms.
    std::erase_if(held_, [this](const std::pair<int, pid_t>& held) {
      if (!Answered(held.second)) return false;
      Connect(held.first);
      return true;
    });
  }
  // Connections still waiting at stop never reached fds_ and are closed here.
  for (const auto& [client, pid] : waiting) close(client);
}

// One way of a passed connection, until either end closes it.
void DisplayForOne::Pass(int from, int to) {
  char buf[65536];
  for (;;) {
    const ssize_t n = recv(from, buf, sizeof buf, 0);
    // Zero means the peer closed; a negative value comes from an error or the destructor's
    // shutdown.
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = send(to, buf + done, static_cast<size_t>(n - done), MSG_NOSIGNAL);
      if (w <= 0) {
        // When the other side cannot take data, reading from this side stops as well.
        shutdown(from, SHUT_RD);
        return;
      }
      done += w;
    }
  }
  // A half-close passes the end on, while the reverse direction keeps running.
  shutdown(to, SHUT_WR);
}
