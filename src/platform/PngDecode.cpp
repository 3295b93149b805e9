// PNG images into 32-bit ARGB pixels through libpng. Every input is treated as hostile: a
// truncated stream, a bad checksum or a size beyond kMaxImageSide ends in false. The rows are
// decoded straight into their place (a buffer of the image's size allocated once, or the
// renderer's texture), which is asked for only once the image's data is long enough to hold that
// many rows at the most deflate can pack: a header that claims more than its file can hold is
// refused before anything is allocated.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/CTexture.h"

static_assert(std::endian::native == std::endian::little, "B, G, R, A bytes read as one ARGB word");

namespace {
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > r->size - r->pos) png_error(png, "truncated");
  memcpy(out, r->data + r->pos, count);
  r->pos += count;
}

void OnError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }

// libpng's own buffers (chunk data, row buffers, zlib state) never need more than this for an
// image within the size limit; a chunk that claims more is refused instead of allocated.
constexpr size_t kMaxPngAllocation = 16u << 20;
png_voidp CappedMalloc(png_structp, png_alloc_size_t size) {
  return size > kMaxPngAllocation ? nullptr : malloc(size);
}
void CappedFree(png_structp, png_voidp p) { free(p); }
void OnWarning(png_structp, png_const_charp) {}

struct PngReadGuard {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadGuard() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

// Deflate turns one byte into at most 258 bytes x 4 (a longest match in two bits): a stream of
// n bytes never inflates to more than this many times n.
constexpr size_t kMostInflation = 1032;

// The part that may longjmp: only plain locals and objects built before setjmp live here.
bool DecodeRows(png_structp png, png_infop info, const MemoryReader& reader, const PixelTarget& target,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, 8u << 20);  // ancillary chunks (text, profiles) stay small
  // Each chunk's CRC already guards the compressed bytes; zlib's own sum over the inflated
  // ones would cost a tenth of the decode again. From libpng 1.6.43 on the option exists only
  // where the library was configured with it (Debian's is not): there the sum is checked.
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxImageSide) || h > static_cast<png_uint_32>(kMaxImageSide))
    return false;
  // The stored rows (before any expansion) must fit in what is left of the file, inflated.
  const uint64_t stored = static_cast<uint64_t>(png_get_rowbytes(png, info)) * h;
  if (stored > static_cast<uint64_t>(reader.size - reader.pos) * kMostInflation) return false;
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);  // B, G, R, A in memory: a little-endian 0xAARRGGBB word
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;

  size_t stride = 0;
  uint32_t* first = target(static_cast<int>(w), static_cast<int>(h), stride);
  if (!first || stride < w) return false;
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(first + static_cast<size_t>(y) * stride);
  png_read_image(png, rows.data());  // every pass of an interlaced image
  png_read_end(png, nullptr);
  return true;
}
}  // namespace

bool DecodePngInto(const uint8_t* data, size_t size, const PixelTarget& target) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  PngReadGuard guard;
  guard.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, CappedMalloc,
                                       CappedFree);
  if (!guard.png) return false;
  guard.info = png_create_info_struct(guard.png);
  if (!guard.info) return false;
  MemoryReader reader{data, size, 0};
  png_set_read_fn(guard.png, &reader, ReadFromMemory);
  std::vector<png_bytep> rows;
  return DecodeRows(guard.png, guard.info, reader, target, rows);
}

bool DecodePng(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  const bool ok = DecodePngInto(data, size, [&](int iw, int ih, size_t& stride) {
    w = iw;
    h = ih;
    stride = static_cast<size_t>(iw);
    pixels.assign(static_cast<size_t>(iw) * static_cast<size_t>(ih), 0);
    return pixels.data();
  });
  if (!ok) return false;
  width = w;
  height = h;
  argb = std::move(pixels);
  return true;
}
