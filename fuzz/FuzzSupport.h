#pragma once
// Shared by the fuzz targets: inputs that the readers take from a file are written to a
// scratch file of this process first.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzzsupport {
inline std::string ScratchPath(const char* tag) {
  return "/tmp/dodeza_fuzz_" + std::string(tag) + "_" + std::to_string(getpid());
}
inline bool WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}
}  // namespace fuzzsupport
