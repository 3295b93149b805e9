#include "core/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/LunaLog.h"

namespace {
bool g_resolved = false;
std::string g_parent, g_folder;

// The real user's home folder as the user database gives it (what the desktop's own libraries
// take when HOME is not set); empty when the database has no entry or no absolute home for it.
std::string UserDatabaseHome() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (error != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/') return "";
  return found->pw_dir;
}

// The application-data folder: $XDG_DATA_HOME, else <home>/.local/share, the home being $HOME or,
// when that is unset or empty, the user database's. Never a folder beside the program, which the
// run command and a rebuild replace: with no home known at all it is the root folder's, as the
// desktop's libraries take it, and the log says where the saves go.
std::string DataHome() {
  if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.local/share";
  const std::string home = UserDatabaseHome();
  const std::string base = home + "/.local/share";  // "/.local/share" with no home
  if (home.empty()) {
    LogPrintf("【SaveFolder】 no home folder: HOME names none and the user database has none for user %u; the saves "
              "go to %s/zerudivu/dodezasave/ (HOME or XDG_DATA_HOME names another folder)\n",
              static_cast<unsigned>(getuid()), base.c_str());
  } else {
    LogPrintf("【SaveFolder】 HOME names no folder: the home folder is %s, from the user database\n", home.c_str());
  }
  return base;
}

void Resolve() {
  if (g_resolved) return;
  g_resolved = true;
  const std::string base = DataHome();
  g_parent = base + "/zerudivu/";
  g_folder = base + "/zerudivu/dodezasave/";
}
}  // namespace

const std::string& SaveFolderPath() {
  Resolve();
  return g_folder;
}
const std::string& SaveParentFolderPath() {
  Resolve();
  return g_parent;
}
void SetSaveFolderForTest(const std::string& folder) {
  g_resolved = true;
  g_parent = g_folder = folder;
}
std::string SaveFilePath(const char* name) { return SaveFolderPath() + name; }
