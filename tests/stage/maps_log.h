#pragma once
// The images LoadSpriteFile was asked for while the log was captured, in order.
#include <string>
#include <vector>

#include "platform/LunaLog.h"

inline std::vector<std::string> LoadedSpritePaths() {
  std::vector<std::string> paths;
  const std::string prefix = "【loadSprite】 filename: ";
  for (const std::string& line : LunaLog::Captured())
    if (line.rfind(prefix, 0) == 0) paths.push_back(line.substr(prefix.size(), line.find('\n') - prefix.size()));
  return paths;
}
