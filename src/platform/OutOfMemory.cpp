// Memory that runs out (under a limit of the user's, `ulimit -v`, or a machine without any to
// spare) shows as an exception nothing catches, often in a helper thread: std::terminate. The
// program ends then with a message that says so (the box and the log) and status 1, instead of
// the runtime's note on the exception and an abort.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

#include "platform/Luna.h"

namespace {
std::terminate_handler g_standard = nullptr;
std::atomic<bool> g_ending{false};

// The message for the exception on its way out when it stands for memory that ran out; null
// for any other.
const char* Shortage() {
  const std::exception_ptr e = std::current_exception();
  if (!e) return nullptr;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return "The game ran out of memory.";
  } catch (const std::system_error& error) {
    // A thread whose stack cannot be had.
    if (error.code() == std::errc::resource_unavailable_try_again)
      return "The game ran out of memory: a thread could not be started.";
  } catch (...) {
  }
  return nullptr;
}

[[noreturn]] void OnTerminate() {
  const char* text = Shortage();
  if (!text) {
    if (g_standard) g_standard();
    std::abort();
  }
  // A second thread that runs out while the first says so waits for the end.
  if (g_ending.exchange(true)) {
    for (;;) pause();
  }
  try {
    Luna::MessageBox(text, "ERROR");
  } catch (...) {
    static const char plain[] = "[ERROR] The game ran out of memory.\n";
    (void)!write(STDERR_FILENO, plain, sizeof plain - 1);
  }
  // Nothing of the normal exit: the other threads still run, and what they hold is left as it is.
  _exit(1);
}
}  // namespace

namespace Luna {
void EndOnOutOfMemory() { g_standard = std::set_terminate(OnTerminate); }
}  // namespace Luna
