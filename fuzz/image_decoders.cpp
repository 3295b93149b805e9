// Fuzz target: the PNG and TGA decoders on the same input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/CTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  // A decoder that reports success must give each side within 1..kMaxImageSide and exactly w*h
  // pixels; anything else aborts, so the fuzzer records a crash.
  if (DecodePng(data, size, w, h, argb) &&
      (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || argb.size() != static_cast<size_t>(w) * h))
    abort();
  // Cleared so the TGA check cannot pass on pixels left by the PNG decoder.
  argb.clear();
  if (DecodeTga(data, size, w, h, argb) &&
      (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || argb.size() != static_cast<size_t>(w) * h))
    abort();
  return 0;
}
