// Sanitizer builds, with either compiler: the programs that reach a sound server or the desktop
// bus leave those client libraries' own leaks out of the leak check, or their runs end in leak
// reports that are not ours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Sanitizers.h"

// Outside the file's namespace: the sanitizer runtime's C functions, declared weak so that the
// test finds out whether this program has them (a build without the leak check has neither).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions();
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace {
namespace leak_check_test {

// The runtime itself says whether the leak check is built in, whatever the compiler's macros say;
// this program (whose sound tests play through a server of their own, tests/support/SoundServer)
// and the game program then carry the list.
TEST(LeakCheck, AProgramWithTheLeakCheckLeavesOutTheClientLibraries) {
  const bool leakChecked = &__lsan_do_leak_check != nullptr;
  EXPECT_EQ(leakChecked, DODEZA_ADDRESS_SANITIZER == 1)
      << "the build's macro says otherwise than the sanitizer runtime linked in";
  if (!leakChecked) return;  // nothing to leave out
  ASSERT_NE(&__lsan_default_suppressions, nullptr) << "the leak check of this program has no suppressions";
  EXPECT_STREQ(__lsan_default_suppressions(), Sanitizers::kLeakSuppressions);

  const char* program = getenv("DODEZA_PROGRAM");
  ASSERT_NE(program, nullptr) << "DODEZA_PROGRAM names no program (the test entries set it)";
  std::ifstream file(program, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(file) << program;
  std::string bytes(static_cast<size_t>(file.tellg()), '\0');
  file.seekg(0);
  ASSERT_TRUE(file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) << program;
  EXPECT_NE(bytes.find(Sanitizers::kLeakSuppressions), std::string::npos)
      << program << " is built with the leak check and without the list";
}

}  // namespace leak_check_test
}  // namespace
