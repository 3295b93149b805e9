/*
 * Makes a unique folder under the system temp folder with mkdtemp; the destructor removes it
 * recursively.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dodeza-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) path_ = std::string(made) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
