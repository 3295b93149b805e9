// The key map's INI reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ProfileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProfileIni ini;
  ini.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
  // The empty key and empty section make lookups that can match nothing; 7 is passed as the
  // fallback value.
  static const char* const kKeys[] = {"KEYBOARD", "PADNO", "MAGIC", "JUMP", "KEY_UP", "KEY_MENU", ""};
  int sum = 0;
  for (const char* section : {"SYSTEM", "PLAYER1", ""})
    for (const char* key : kKeys) sum += ini.GetInt(section, key, 7);
  // Folding the sum into the return value keeps every lookup's result in use; the return is
  // otherwise 0.
  return sum == 0x7FFFFFFF ? 1 : 0;
}
