#pragma once
// Test fixtures: TGA images.
#include <cstdint>
#include <vector>

namespace testsupport {
struct TgaOptions {
  int type = 2;          // 1 colour-mapped, 2 true colour, 3 greyscale; +8 run-length encoded
  int depth = 32;        // bits per pixel: 32 or 24 (true colour), 8 (grey or map index)
  bool topDown = false;  // rows stored top first (descriptor bit 5)
  int idLength = 0;      // bytes of image id written after the header
};
// Pixels are ARGB, row-major from the top. Greyscale takes the blue channel; colour-mapped
// images get a 32-bit palette of the distinct colours (at most 256).
std::vector<uint8_t> BuildTga(int width, int height, const std::vector<uint32_t>& argb, const TgaOptions& opt = {});
}  // namespace testsupport
