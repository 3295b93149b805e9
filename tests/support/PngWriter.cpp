/*
 * Encodes PNG images in memory with libpng for fixtures. MakePng turns 0xAARRGGBB pixels into
 * 8-bit RGBA rows and hands them, with the default layout, to MakeStoredPng. MakeStoredPng checks
 * the height and calls Encode, which writes through Append into a byte vector. An empty result
 * means failure.
 */
#include "support/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <fstream>

namespace {
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}

bool Encode(const PngLayout& layout, const std::vector<uint8_t>& stored, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this setjmp; the write struct is then destroyed and
  // false returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
               layout.bitDepth, layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Trailing palette bytes that do not complete an RGB triplet are dropped.
  for (size_t i = 0; i + 2 < layout.palette.size(); i += 3)
    palette.push_back(png_color{layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  std::vector<uint8_t> alphas = layout.transparency;
  png_color_16 key{};
  // For a palette image the bytes are per-entry alphas. Otherwise they form a key from big-endian
  // pairs: {0x12, 0x34} gives gray = red = 0x1234, and six bytes also set green and blue.
  if (!alphas.empty() && layout.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  } else if (alphas.size() >= 2) {  // a grey or RGB key, 16-bit samples big-endian
    key.gray = key.red = static_cast<png_uint_16>(alphas[0] << 8 | alphas[1]);
    if (alphas.size() >= 6) {
      key.green = static_cast<png_uint_16>(alphas[2] << 8 | alphas[3]);
      key.blue = static_cast<png_uint_16>(alphas[4] << 8 | alphas[5]);
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  // Every row is taken as size / height bytes, so stored must hold height equal rows; for example,
  // a 3-pixel-wide 8-bit RGBA image has 12 bytes per row.
  const size_t rowBytes = stored.size() / static_cast<size_t>(layout.height);
  std::vector<png_bytep> rows(static_cast<size_t>(layout.height));
  for (int y = 0; y < layout.height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(stored.data() + static_cast<size_t>(y) * rowBytes);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint32_t>& argb, bool interlaced) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // Pixels beyond width*height are ignored and missing ones stay zero, which is transparent black;
  // for example, 0x80FF0000 becomes FF 00 00 80.
  for (size_t i = 0; i < argb.size() && i * 4 < rgba.size(); ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
    rgba[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
  }
  PngLayout layout;
  layout.width = width;
  layout.height = height;
  layout.interlaced = interlaced;
  return MakeStoredPng(layout, rgba);
}

std::vector<uint8_t> MakeStoredPng(const PngLayout& layout, const std::vector<uint8_t>& stored) {
  std::vector<uint8_t> out;
  // A height of zero or less is rejected before Encode divides by it.
  if (layout.height <= 0 || !Encode(layout, stored, out)) out.clear();
  return out;
}

std::vector<uint8_t> MakeSolidPng(int width, int height, uint32_t argb) {
  return MakePng(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> bytes = MakePng(width, height, argb);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Reports whether the stream is still without error after the write.
  return static_cast<bool>(out);
}
