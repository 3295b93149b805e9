// libFuzzer target: the PNG decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  if (DecodePng(data, size, w, h, argb)) {
    // __builtin_trap stops the process at once, so a decoder that claims success with a bad size
    // or pixel count shows up as a crash.
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
        argb.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
      __builtin_trap();
  }
  return 0;
}
