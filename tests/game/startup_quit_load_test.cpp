// A quit signal that arrives while the start-up reads the stage list: the load stops between
// records, the game runs no frame, and its shutdown still writes the global save.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Luna.h"
#include "stage/StageList.h"
#include "support/Harness.h"
#include "support/StageFixture.h"

namespace {
namespace startup_quit_load_test {

namespace {

constexpr int kRecords = 100;  // the longest list the game takes
constexpr int kSignalAfter = 10;

int g_asked = 0;
// Sends the quit signal to this process when the loader asks before record kSignalAfter + 1.
bool SignalAfterTenRecords() {
  if (++g_asked == kSignalAfter + 1) raise(SIGTERM);
  return Luna::QuitRequested();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// Runs in a child process: the signal stays there.
[[noreturn]] void LoadInterruptedBySigterm() {
  Luna::InstallQuitSignals();
  {
    GameHarness h;
    std::vector<std::pair<int, int>> stages;
    for (int i = 0; i < kRecords; ++i) {
      FixtureStage s;
      s.world = 1 + i / 10;
      s.stage = i % 10;
      stages.push_back({s.world, s.stage});
      h.WriteDataFile("stage/" + std::to_string(s.world) + "_" + std::to_string(s.stage) + "Root.bml",
                      BuildStageRootBytes(s));
    }
    h.WriteDataFile("stage/stagelist.bin", BuildStageListBytes(stages));
    StageLoadShouldStop = &SignalAfterTenRecords;
    if (!h.Start()) Fail("the platform did not start");
    if (!StageList || StageList->roots.size() != kSignalAfter) Fail("the load did not stop after ten records");
    if (!h.Logged("【LoadStageList】 stage/stagelist.bin: stopped by a quit request after 10 records\n"))
      Fail("the stop was not logged");
    if (h.Step(5) != 0) Fail("frames ran after the quit signal");
    h.Stop();
    if (!std::filesystem::is_regular_file(h.SaveDir() + "globalsave.dat")) Fail("no global save was written");
  }
  std::exit(0);
}

TEST(StartupQuitDuringLoad, ASigtermStopsTheStageListBetweenRecordsAndTheShutdownStillSaves) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadInterruptedBySigterm(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace startup_quit_load_test
}  // namespace
