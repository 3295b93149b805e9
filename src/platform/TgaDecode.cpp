// TGA images (the font sheets): colour-mapped, true-colour and greyscale, raw or run-length
// encoded, with either origin. Every read is bounds-checked; anything truncated, oversized or
// malformed is refused.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/CTexture.h"

namespace {

// TGA header fields and 16-bit pixels are stored low byte first.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Widens a 5-bit channel to 8 bits by copying its top bits into the low ones, so 31 becomes 248|7
// = 255, 16 becomes 132 and 0 stays 0.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// One pixel value of `bytes` bytes to ARGB. `alphaBits` is the descriptor's attribute count.
uint32_t ToArgb(const uint8_t* p, int bytes, bool grey, int alphaBits) {
  switch (bytes) {
    case 1: {
      const uint32_t g = p[0];
      return 0xFF000000u | g << 16 | g << 8 | g;
    }
    case 2: {
      if (grey) {  // grey + alpha
        const uint32_t g = p[0];
        return static_cast<uint32_t>(p[1]) << 24 | g << 16 | g << 8 | g;
      }
      const uint32_t v = Le16(p);
      // Bit 15 is the attribute bit: with no attribute bits declared every pixel is opaque;
      // otherwise a set bit means opaque and a clear bit fully transparent.
      const uint32_t a = (alphaBits == 0 || (v & 0x8000)) ? 0xFFu : 0u;
      return a << 24 | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 | Expand5(v & 31);
    }
    case 3:
      // Three- and four-byte values are stored blue, green, red (then alpha), so byte 2 goes to
      // the red position.
      return 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    default:
      return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
             static_cast<uint32_t>(p[1]) << 8 | p[0];
  }
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb) {
  // The fixed header is 18 bytes; all of its fields below are read before anything else is
  // checked.
  if (!data || size < 18) return false;
  const uint8_t idLength = data[0];
  const uint8_t mapType = data[1];
  const uint8_t type = data[2];
  const uint16_t mapFirst = Le16(data + 3);
  const uint16_t mapLength = Le16(data + 5);
  const uint8_t mapEntryBits = data[7];
  const int w = Le16(data + 12);
  const int h = Le16(data + 14);
  const uint8_t depth = data[16];
  const uint8_t descriptor = data[17];

  // Types 9..11 are the run-length forms of 1..3 (colour-mapped, true-colour, greyscale), so type
  // 10 gives base 2 with rle set.
  const bool rle = type >= 9;
  const int base = rle ? type - 8 : type;
  if (base < 1 || base > 3 || (rle && type > 11) || mapType > 1) return false;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return false;
  // Bits 6 and 7 of the descriptor ask for interleaved rows.
  if (descriptor & 0xC0) return false;  // interleaved rows
  // The low four descriptor bits are the attribute (alpha) bits per pixel; zero makes 16-bit
  // pixels opaque below.
  const int alphaBits = descriptor & 0x0F;

  // The image ID field is skipped; at advances through the file from here on.
  size_t at = 18 + static_cast<size_t>(idLength);
  std::vector<uint32_t> palette;
  if (mapType == 1) {
    if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) return false;
    const int entryBytes = (mapEntryBits + 7) / 8;
    // Computed in size_t, so even 65535 four-byte entries cannot overflow; the check below tests
    // at against size first so that size - at cannot wrap.
    const size_t mapBytes = static_cast<size_t>(mapLength) * static_cast<size_t>(entryBytes);
    if (at > size || size - at < mapBytes) return false;
    // Only colour-mapped images keep the palette; for other types the map is still skipped.
    if (base == 1) {
      palette.resize(mapLength);
      for (size_t i = 0; i < mapLength; ++i)
        palette[i] = ToArgb(data + at + i * static_cast<size_t>(entryBytes), entryBytes, false,
                            mapEntryBits == 15 ? 0 : alphaBits);
    }
    at += mapBytes;
  } else if (base == 1) {
    return false;  // colour-mapped without a map
  }

  int bytes;
  switch (base) {
    case 1:
      if (depth != 8 && depth != 16) return false;
      bytes = depth / 8;
      break;
    case 2:
      if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
      // 15-bit pixels take two bytes: (15 + 7) / 8 = 2.
      bytes = (depth + 7) / 8;
      break;
    default:
      if (depth != 8 && depth != 16) return false;
      bytes = depth / 8;
      break;
  }
  if (at > size) return false;

  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  const size_t avail = size - at;
  // Refuse before allocating: raw data must be all there; a run-length packet yields at most
  // 128 pixels from a header byte and one value.
  if (!rle && avail / static_cast<size_t>(bytes) < pixels) return false;
  // Each packet takes at least a header byte and one value and covers at most 128 pixels, so a
  // 256×256 image at 4 bytes needs at least 512 packets, 2560 bytes.
  if (rle && avail / (1 + static_cast<size_t>(bytes)) < (pixels + 127) / 128) return false;

  std::vector<uint32_t> out(pixels);
  bool allAlphaZero = true;
  auto convert = [&](const uint8_t* p, uint32_t& px) -> bool {
    if (base == 1) {
      const uint32_t index = bytes == 1 ? p[0] : Le16(p);
      // An index below mapFirst or past the palette refuses the whole image; the unsigned
      // subtraction is reached only when index >= mapFirst.
      if (index < mapFirst || index - mapFirst >= palette.size()) return false;
      px = palette[index - mapFirst];
    } else {
      px = ToArgb(p, bytes, base == 3, alphaBits);
    }
    // Any pixel with nonzero alpha keeps a 32-bit image from being made opaque afterwards.
    if (px >> 24) allAlphaZero = false;
    return true;
  };

  size_t n = 0;
  if (!rle) {
    for (; n < pixels; ++n, at += static_cast<size_t>(bytes))
      if (!convert(data + at, out[n])) return false;
  } else {
    while (n < pixels) {
      if (at >= size) return false;
      const uint8_t head = data[at++];
      // The low seven bits hold the count minus one: 0x85 is a run of 6 copies of one value, 0x05
      // six raw values.
      size_t count = (head & 0x7Fu) + 1;
      if (count > pixels - n) count = pixels - n;  // a packet may not spill past the image
      if (head & 0x80) {
        if (size - at < static_cast<size_t>(bytes)) return false;
        uint32_t px;
        if (!convert(data + at, px)) return false;
        at += static_cast<size_t>(bytes);
        for (size_t i = 0; i < count; ++i) out[n++] = px;
      } else {
        if ((size - at) / static_cast<size_t>(bytes) < count) return false;
        for (size_t i = 0; i < count; ++i, at += static_cast<size_t>(bytes))
          if (!convert(data + at, out[n++])) return false;
      }
    }
  }

  // 32-bit images that declare no alpha and carry none are opaque.
  if (base == 2 && bytes == 4 && alphaBits == 0 && allAlphaZero)
    for (uint32_t& px : out) px |= 0xFF000000u;

  // Rows are stored bottom-up unless the descriptor says top-down; columns may run right to left.
  const bool bottomUp = !(descriptor & 0x20);
  const bool rightToLeft = descriptor & 0x10;
  if (bottomUp) {
    // Only h / 2 row pairs are swapped; the middle row of an odd height stays where it is.
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(y) * w, out.begin() + static_cast<std::ptrdiff_t>(y + 1) * w,
                       out.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  }
  if (rightToLeft) {
    for (int y = 0; y < h; ++y) {
      auto row = out.begin() + static_cast<std::ptrdiff_t>(y) * w;
      std::reverse(row, row + w);
    }
  }
  // The outputs are written only on success; every refusal above leaves width, height and argb as
  // they were.
  width = w;
  height = h;
  argb.swap(out);
  return true;
}
