#include "platform/ProfileIni.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

bool ProfileIni::LoadFile(const std::string& path, size_t maxBytes, const char* what) {
  sections_.clear();
  // A pipe or anything else that is not a regular file counts as missing, never waited on.
  std::vector<char> text;
  if (ReadWholeRegularFile(path, maxBytes, what, text) != WholeFile::kRead) return false;
  LoadText(std::string_view(text.data(), text.size()));
  return true;
}

void ProfileIni::LoadText(std::string_view text) {
  sections_.clear();
  Section* current = nullptr;
  for (std::string_view raw : SplitLines(text)) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      sections_.push_back(Section{Lower(name), {}});
      current = &sections_.back();
      continue;
    }
    if (!current) continue;  // text before the first section belongs to none
    size_t eq = line.find('=');
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    current->keys.emplace_back(Lower(key), std::string(value));
  }
}

const std::string* ProfileIni::Find(std::string_view section, std::string_view key) const {
  std::string s = Lower(Trim(section)), k = Lower(Trim(key));
  for (const Section& sec : sections_) {
    if (sec.name != s) continue;
    for (const auto& kv : sec.keys)
      if (kv.first == k) return &kv.second;
    return nullptr;  // only the first section of a name is searched
  }
  return nullptr;
}

namespace {
// The leading sign and decimal digits of `value`: wrapped to 32 bits as the system's conversion
// does, and whether the number as written lies within `lowest` to `highest`.
int ParseInt(const std::string& value, int lowest, int highest, bool& within) {
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  uint32_t result = 0;
  int64_t whole = 0;  // as written, held at 2^32 at most, so a long number cannot wrap back inside
  constexpr int64_t kPastAnyInt = int64_t{1} << 32;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    result = result * 10u + static_cast<uint32_t>(value[i] - '0');
    whole = std::min(whole * 10 + (value[i] - '0'), kPastAnyInt);
  }
  if (negative) {
    result = 0u - result;
    whole = -whole;
  }
  within = whole >= lowest && whole <= highest;
  return static_cast<int>(result);
}
}  // namespace

int ProfileIni::GetInt(std::string_view section, std::string_view key, int def) const {
  const std::string* value = Find(section, key);
  if (!value || value->empty()) return def;
  bool within;
  return ParseInt(*value, INT_MIN, INT_MAX, within);
}

int ProfileIni::GetIntWithin(std::string_view section, std::string_view key, int lowest, int highest, int def,
                             std::string& outside) const {
  outside.clear();
  const std::string* value = Find(section, key);
  if (!value || value->empty()) return def;
  bool within;
  const int v = ParseInt(*value, lowest, highest, within);
  if (within) return v;
  outside = *value;
  return def;
}
