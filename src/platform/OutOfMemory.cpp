// Memory that runs out (under a limit of the user's, `ulimit -v`, or a machine without any to
// spare) shows as a std::bad_alloc nothing catches, often in a helper thread: std::terminate. The
// program ends then with a message that says so (the box and the log) and status 1, instead of
// the runtime's note on the exception and an abort. (A helper thread that cannot be started is
// no such end: its caller does the work, see HelperThread.h.)
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/Luna.h"

namespace {
std::terminate_handler g_standard = nullptr;
std::atomic<bool> g_ending{false};
thread_local bool t_reporting = false;  // this thread is in OnTerminate

// Whether the exception on its way out stands for memory that ran out.
bool RanOut() {
  const std::exception_ptr e = std::current_exception();
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
  }
  return false;
}

[[noreturn]] void OnTerminate() {
  // Ended again while it reports (the report itself ran out, or anything else in it called for
  // the end): nothing more is said, and nothing is waited for, since this very thread may be
  // the one that would end the process.
  if (t_reporting) _exit(1);
  if (!RanOut()) {
    if (g_standard) g_standard();
    std::abort();
  }
  t_reporting = true;
  // Another thread that runs out while the first says so waits for the end, which that one
  // brings.
  if (g_ending.exchange(true)) {
    for (;;) pause();
  }
  try {
    Luna::MessageBox("The game ran out of memory.", "ERROR");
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
