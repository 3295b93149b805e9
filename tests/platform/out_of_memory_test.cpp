// The end for memory that runs out, where its own report fails: the process must end, never wait
// for an end that no other thread will bring.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <new>
#include <thread>

#include "platform/Luna.h"
#include "platform/LunaMessageBox.h"

namespace {
namespace out_of_memory_test {

namespace {

[[noreturn]] void RunOut() { throw std::bad_alloc(); }
// Memory that runs out where nothing may catch it: std::terminate, on this thread.
void RunOutWhereNothingCatches() noexcept { RunOut(); }

// A box whose showing runs out itself.
bool OpenThatRunsOut(const char*, const char*, SDL_Window*) {
  RunOutWhereNothingCatches();
  return false;
}
// A box that takes a while, and meanwhile another thread runs out.
bool OpenWhileAnotherRunsOut(const char*, const char*, SDL_Window*) {
  std::thread(RunOut).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return false;
}
LunaMessageBox::State NeverPolled() { return LunaMessageBox::State::Failed; }
void NothingToAbandon() {}

// In the child: the program's end for memory that runs out, the given box, and memory that runs
// out on this thread. An end that never comes is ended by the alarm (SIGALRM).
void RunOutWithBox(bool (*open)(const char*, const char*, SDL_Window*)) {
  alarm(20);
  Luna::EndOnOutOfMemory();
  LunaMessageBox::Display = {open, NeverPolled, NothingToAbandon};
  RunOutWhereNothingCatches();
}

}  // namespace

// The report itself runs out (the end is asked for again on the thread that reports): the
// process ends at once with status 1, saying nothing more. Another thread that runs out while
// the first reports waits for the first's end: the message comes once, then status 1.
TEST(OutOfMemory, AnEndAskedForWhileItIsReportedComesAtOnceOnlyOnTheReportingThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunOutWithBox(OpenThatRunsOut), ::testing::ExitedWithCode(1), "^$");
  EXPECT_EXIT(RunOutWithBox(OpenWhileAnotherRunsOut), ::testing::ExitedWithCode(1),
              "^\\[ERROR\\] The game ran out of memory\\.\n$");
}

}  // namespace out_of_memory_test
}  // namespace
