#pragma once
// A reader for small INI files that answers like the Windows private-profile reader: section and
// key names match regardless of letter case and surrounding blanks, the first section of a name
// and the first key of a name in it count, and a missing key gives the caller's default.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ProfileIni {
 public:
  // False (and nothing loaded) when the file cannot be read. Only the first kMaxFileBytes are read.
  bool LoadFile(const std::string& path);
  void LoadText(std::string_view text);

  // The value's leading sign and decimal digits (0 when there are none); `def` when the section
  // or key is missing or the value is empty.
  int GetInt(std::string_view section, std::string_view key, int def) const;

  static constexpr size_t kMaxFileBytes = 1 << 20;

 private:
  struct Section {
    std::string name;  // lower case
    std::vector<std::pair<std::string, std::string>> keys;  // lower-case key, value
  };
  const std::string* Find(std::string_view section, std::string_view key) const;
  std::vector<Section> sections_;
};
