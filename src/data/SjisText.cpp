// Stand-in until the CP932 conversion lands: bytes pass through unchanged.
#include "data/SjisText.h"

#include <map>

std::string ToSjis(const std::string& utf8) { return utf8; }
const char* SjisText(const char* utf8) {
  static std::map<std::string, std::string> cache;
  auto it = cache.try_emplace(utf8 ? utf8 : "", utf8 ? utf8 : "").first;
  return it->second.c_str();
}
std::string SjisToUtf8(const std::string& sjis) { return sjis; }
