#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/DesktopTools.h"

namespace {
namespace ci_setting_test {

// CI as the tests read it, which decides whether a tool the install left out fails the run or
// skips: as every script reads it, so that a build set-up exporting CI=false is no CI to any.
TEST(CiSetting, IsReadAsTheScriptsReadIt) {
  const char* was = getenv("CI");
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  const struct {
    const char* value;  // nullptr: unset
    bool ci;
  } cases[] = {{nullptr, false}, {"", false},    {"0", false},   {"false", false}, {"FALSE", false},
               {"False", false}, {"no", false},  {"No", false},  {"true", true},   {"1", true},
               {"yes", true},    {"TRUE", true}, {"on", true}};
  for (const auto& c : cases) {
    if (c.value)
      setenv("CI", c.value, 1);
    else
      unsetenv("CI");
    EXPECT_EQ(CiIsSet(), c.ci) << "CI=" << (c.value ? c.value : "(unset)");
  }
  if (saved)
    setenv("CI", saved->c_str(), 1);
  else
    unsetenv("CI");
}

}  // namespace ci_setting_test
}  // namespace
