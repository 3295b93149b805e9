#include "platform/HelperThread.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "platform/LunaLog.h"

namespace {
std::atomic<bool> g_failForTest{false};
}

namespace LunaThread {
bool Start(std::thread& thread, std::function<void()> body, const char* instead) {
  std::error_code error;
  if (g_failForTest.load()) {
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
  } else {
    try {
      thread = std::thread(std::move(body));
      return true;
    } catch (const std::system_error& e) {
      error = e.code();
    }
  }
  LogPrintf("[Luna] a helper thread could not be started (%s): %s\n", error.message().c_str(), instead);
  return false;
}

void FailStartForTest(bool on) { g_failForTest.store(on); }
}  // namespace LunaThread
