#include "core/SaveFolder.h"

#include <cstdlib>

namespace {
bool g_resolved = false;
std::string g_parent, g_folder;

void Resolve() {
  if (g_resolved) return;
  g_resolved = true;
  std::string base;
  if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  }
  if (base.empty()) {
    g_parent = g_folder = "./save/";
  } else {
    g_parent = base + "/zerudivu/";
    g_folder = base + "/zerudivu/dodezasave/";
  }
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
