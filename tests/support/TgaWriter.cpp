/*
 * Builds a TGA file in memory: an 18-byte header, optional id bytes, a palette for colour-mapped
 * images, then the pixel data, written raw or packed into run-length packets. Rows are reordered
 * bottom-up unless topDown is set.
 */
#include "support/TgaWriter.h"

#include <algorithm>

namespace testsupport {

std::vector<uint8_t> BuildTga(int width, int height, const std::vector<uint32_t>& argb, const TgaOptions& opt) {
  // The low three bits give the image type and bit 8 turns on run-length encoding: type 10 gives
  // base 2 packed.
  const int base = opt.type & 7;
  const bool rle = opt.type & 8;
  std::vector<uint32_t> palette;
  if (base == 1) {
    // Distinct colours in first-seen order; a pixel's palette index is its position in this list.
    for (uint32_t px : argb)
      if (std::find(palette.begin(), palette.end(), px) == palette.end()) palette.push_back(px);
  }
  std::vector<uint8_t> out(18, 0);
  out[0] = static_cast<uint8_t>(opt.idLength);
  out[1] = base == 1 ? 1 : 0;
  out[2] = static_cast<uint8_t>(opt.type);
  if (base == 1) {
    // Palette length, little-endian, with 32-bit entries.
    out[5] = static_cast<uint8_t>(palette.size());
    out[6] = static_cast<uint8_t>(palette.size() >> 8);
    out[7] = 32;
  }
  out[12] = static_cast<uint8_t>(width);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = static_cast<uint8_t>(opt.depth);
  // Descriptor: 8 alpha bits for 32-bit depth, plus bit 5 for top-down rows.
  out[17] = static_cast<uint8_t>((opt.depth == 32 ? 8 : 0) | (opt.topDown ? 0x20 : 0));
  for (int i = 0; i < opt.idLength; ++i) out.push_back(static_cast<uint8_t>('i'));
  for (uint32_t c : palette)
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(c >> (8 * k)));

  auto value = [&](uint32_t px) {
    std::vector<uint8_t> v;
    if (base == 1) {
      v.push_back(static_cast<uint8_t>(std::find(palette.begin(), palette.end(), px) - palette.begin()));
    } else if (base == 3) {
      v.push_back(static_cast<uint8_t>(px));
    } else {
      for (int k = 0; k < opt.depth / 8; ++k) v.push_back(static_cast<uint8_t>(px >> (8 * k)));
    }
    return v;
  };
  std::vector<uint32_t> stored;
  for (int r = 0; r < height; ++r) {
    // Bottom-up by default: with height 3, stored rows are image rows 2, 1, 0.
    const int y = opt.topDown ? r : height - 1 - r;
    stored.insert(stored.end(), argb.begin() + static_cast<long>(y) * width, argb.begin() + static_cast<long>(y + 1) * width);
  }
  if (!rle) {
    for (uint32_t px : stored) {
      auto v = value(px);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }
  // Runs of equal pixels become run packets, everything else raw packets (both up to 128).
  size_t i = 0;
  while (i < stored.size()) {
    size_t run = 1;
    while (i + run < stored.size() && run < 128 && stored[i + run] == stored[i]) ++run;
    if (run >= 2) {
      // The count is stored minus one with the top bit set: a run of 5 gives 0x84.
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      auto v = value(stored[i]);
      out.insert(out.end(), v.begin(), v.end());
      i += run;
      continue;
    }
    size_t raw = 1;
    // A raw packet stops before a pixel that starts an equal pair, which then becomes a run: A B C
    // C gives raw A B, then a run of two C.
    while (i + raw < stored.size() && raw < 128 &&
           !(i + raw + 1 < stored.size() && stored[i + raw] == stored[i + raw + 1]))
      ++raw;
    out.push_back(static_cast<uint8_t>(raw - 1));
    for (size_t k = 0; k < raw; ++k) {
      auto v = value(stored[i + k]);
      out.insert(out.end(), v.begin(), v.end());
    }
    i += raw;
  }
  return out;
}

}  // namespace testsupport
