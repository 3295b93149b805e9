// The test programs' main: the framework's own, with each case's start written to stderr as it
// starts. The entries run with the framework's brief output, which says nothing of a case until it
// fails, and stdout is a pipe there, whose buffer a kill at the entry's time bound loses; stderr is
// written at once, so an entry ended while a case hangs names that case. ctest shows an entry's
// output only where it failed, so a green run's log is no longer for it.
#include <gtest/gtest.h>

#include <cstdio>

namespace {
namespace TestMain {

class CaseStarts : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    std::fprintf(stderr, "[ RUN      ] %s.%s\n", info.test_suite_name(), info.name());
  }
};

}  // namespace TestMain
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The framework owns and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new TestMain::CaseStarts);
  return RUN_ALL_TESTS();
}
