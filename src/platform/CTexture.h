#pragma once
// Textures: decoded images, shared by resolved path and reference-counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTexture {
 public:
  // Loads an image through the data search (LunaFile). All loads of one resolved file share one
  // texture; each successful call adds a reference. Null when the file is missing or not a
  // valid image. format 14 = 32-bit with alpha; colorKey 0 = none.
  static CTexture* CreateFromFile(const char* path, int format = 14, uint32_t colorKey = 0);
  // A texture from decoded ARGB pixels (font sheets), shared under `key` like a file.
  static CTexture* CreateFromPixels(const std::string& key, int width, int height,
                                    std::vector<uint32_t> argb);
  static int LiveCount();  // textures alive now (tests)
  static void FreeAll();   // the platform's shutdown: destroys every texture still alive

  void AddRef();
  void Release();  // reference minus one; destroyed at zero
  int RefCount() const { return refs_; }

  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }  // ARGB, row-major
  const std::string& Key() const { return key_; }

  void* backend = nullptr;  // the renderer's texture, created lazily by the backend
  int backendFilter = -1;   // the filter the backend texture was last set to

 private:
  CTexture() = default;
  ~CTexture();
  std::string key_;
  int width_ = 0, height_ = 0;
  int refs_ = 0;
  std::vector<uint32_t> pixels_;
};

// Image decoders (PngDecode.cpp, TgaDecode.cpp). Both refuse truncated, malformed or oversized
// images (either side above kMaxImageSide) by returning false.
// Twice the longest side of the largest picture the game draws (2048 x 1024): a decoded image
// stays within 64 MiB.
constexpr int kMaxImageSide = 4096;
// The largest image file: a picture at the side limit with every pixel stored uncompressed in
// five bytes (a run-length TGA of one-pixel packets; a PNG of stored blocks needs about four),
// plus 1 MiB for headers, a colour map and ancillary chunks.
constexpr size_t kMaxImageFileBytes = static_cast<size_t>(kMaxImageSide) * kMaxImageSide * 5 + (1u << 20);
bool DecodePng(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb);
bool DecodeTga(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb);
