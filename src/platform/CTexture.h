#pragma once
// Textures: decoded images, shared by resolved path and reference-counted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LunaFile.h"

struct AheadEntry;

class CTexture {
 public:
  // Loads an image through the data search (LunaFile). All loads of one resolved file share one
  // texture; each successful call adds a reference. Null when the file is missing or not a
  // valid image. format 14 = 32-bit with alpha; colorKey 0 = none.
  // A file's texture released to no references while a renderer is up is kept a while among
  // the recently released (up to the released limit in pixel bytes, and never so many that the
  // pixels alive and kept exceed the most the living have held; the longest released goes
  // first): loaded again with the same bytes, it comes back without being decoded; a file whose
  // bytes changed is decoded.
  static CTexture* CreateFromFile(const char* path, int format = 14, uint32_t colorKey = 0);
  // CreateFromFile of each path, the PNGs decoded side by side on the processor's cores: for the
  // moments that load several large pictures at once. Each texture holds a reference as
  // CreateFromFile's do; null where that file did not load.
  static std::vector<CTexture*> CreateFromFiles(const std::vector<std::string>& paths);
  // A texture from decoded ARGB pixels (font sheets), shared under `key` like a file.
  static CTexture* CreateFromPixels(const std::string& key, int width, int height,
                                    std::vector<uint32_t> argb);
  static int LiveCount();  // textures alive now (tests); the recently released are not counted
  static void FreeAll();   // the platform's shutdown: destroys every texture still alive or kept

  // Pixel bytes the recently released may keep (0: none kept); tests set their own (which also
  // starts the most the living have held afresh).
  static constexpr size_t kDefaultReleasedLimit = 64u << 20;
  static void SetReleasedLimit(size_t bytes);
  static size_t ReleasedBytes();
  // Images a load decoded from files so far, or waited for a helper thread to decode (tests and
  // benchmarks: what a frame decoded).
  static int DecodeCount();

  // Decoding ahead: the pictures the game is about to load (the first pictures of the talks the
  // map's objects can start) decoded before the frame that loads them, and held, within a budget
  // of their own, until a load takes them (without a decode or an upload) or they are no longer
  // wanted. Each call names, in order of need, all that is wanted now: what an earlier call asked
  // for and this one does not name is dropped, what both name is kept as it is. A picture alive
  // or kept among the recently released is held as it is (its slot may let it go meanwhile).
  // `now`: decoded at once, side by side on the processor's cores, for a load that a transition
  // hides; otherwise on helper threads while play goes on, with one file read and one texture
  // made a frame (UpdateAhead); where no helper thread runs, those are left to their loads, which
  // decode as they always did. Only PNG files are decoded ahead. A load whose file changed on disk
  // (another identity) since it was read decodes it again.
  static void DecodeAhead(const std::vector<std::string>& paths, bool now);
  static void DropAhead() { DecodeAhead({}, false); }  // the stage is left
  // Once a frame (the platform's present): one picture a helper has decoded made a texture (its
  // copy made on a hardware renderer) and the next file read and handed to a helper.
  static void UpdateAhead();
  static constexpr size_t kDefaultAheadLimit = 128u << 20;
  static void SetAheadLimit(size_t bytes);  // for what is asked for from now on
  static size_t AheadBytes();               // pixel bytes held or being decoded ahead
  static int AheadDecodeCount();            // images decoded ahead so far
  static bool AheadReady();                 // every picture held is a texture
  // Off: nothing is decoded ahead (the benchmarks' figures before); what is held is dropped.
  static void EnableDecodeAhead(bool on);

  void AddRef();
  // Reference minus one; at zero kept among the recently released, or destroyed.
  void Release();
  int RefCount() const { return refs_; }

  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  // Our copy of the pixels (ARGB, row-major). Empty once the renderer holds the only copy (the
  // software renderer keeps them in memory and reads them in place).
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // The pixels wherever they are: our copy, or read back from the renderer.
  std::vector<uint32_t> ReadPixels() const;
  const std::string& Key() const { return key_; }

  // The backend's side: our copy handed over to the renderer, and given back.
  void DropPixels() { std::vector<uint32_t>().swap(pixels_); }
  void GivePixels(std::vector<uint32_t> argb);

  void* backend = nullptr;  // the renderer's texture, created lazily by the backend
  int backendFilter = -1;   // the filter the backend texture was last set to

 private:
  CTexture() = default;
  ~CTexture();
  static CTexture* Revive(const std::string& key, uint64_t stamp);
  static void MakeRoom(size_t bytes);
  // A new texture registered under `key` with one reference; null for a size out of range.
  static CTexture* Make(const std::string& key, int width, int height, std::vector<uint32_t> argb);
  // The texture alive under `key` with a reference for the caller; null when there is none, or
  // when only the ahead store held it and its file has changed since (it is freed).
  static CTexture* Shared(const std::string& key, const char* path);
  // The ahead store's side (CTexture.cpp, "decoding ahead").
  static bool Hold(AheadEntry& e);
  static bool ReadAhead(AheadEntry& e);
  static bool Adopt(AheadEntry& e);
  static void Drop(AheadEntry& e);
  static void DecodeAheadNow();

  std::string key_;
  int width_ = 0, height_ = 0;
  int refs_ = 0;
  uint64_t stamp_ = 0;  // the file's bytes (size and hash); 0 for pixels not read from a file
  LunaFile::FileIdentity identity_;  // the file as it was when read
  bool released_ = false;  // kept among the recently released
  bool aheadHeld_ = false;  // the ahead store holds one of the references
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
// Where a decoder puts an image: called once its header has passed every check, with its size;
// returns where the first row goes (each next row `stride` pixels further), or null to stop.
// After a false return, what was written there is not an image.
using PixelTarget = std::function<uint32_t*(int width, int height, size_t& stride)>;
bool DecodePngInto(const uint8_t* data, size_t size, const PixelTarget& target);
bool DecodeTga(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint32_t>& argb);
