#pragma once
// A reader for small INI files that answers like the Windows private-profile reader: section and
// key names match regardless of letter case and surrounding blanks, the first section of a name
// and the first key of a name in it count, and a missing key gives the caller's default.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ProfileIni {
 public:
  // False (and nothing loaded) when the file is missing, cannot be read or holds more than
  // `maxBytes` (logged, with `what` naming the kind of file).
  bool LoadFile(const std::string& path, size_t maxBytes, const char* what);
  void LoadText(std::string_view text);

  // The value's leading sign and decimal digits (0 when there are none); `def` when the section
  // or key is missing or the value is empty.
  int GetInt(std::string_view section, std::string_view key, int def) const;
  // The value where it lies within `lowest` to `highest` as written (no 32-bit wrap: 313 is not
  // 57 to a reader of one byte); `def` where the key is missing or empty, and also where the value
  // lies outside, with the value's text in `outside` (emptied otherwise). A value with no digits
  // reads as 0, as for GetInt.
  int GetIntWithin(std::string_view section, std::string_view key, int lowest, int highest, int def,
                   std::string& outside) const;

 private:
  struct Section {
    std::string name;  // lower case
    std::vector<std::pair<std::string, std::string>> keys;  // lower-case key, value
  };
  const std::string* Find(std::string_view section, std::string_view key) const;
  std::vector<Section> sections_;
};
