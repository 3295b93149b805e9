#include "platform/CTexture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "platform/Backend.h"
#include "platform/LunaFile.h"

namespace {
std::map<std::string, CTexture*>& Registry() {
  static std::map<std::string, CTexture*> r;
  return r;
}
int g_liveTextures = 0;
int g_decoded = 0;

// The recently released, longest released first; their pixels stay where they were (our copy
// or the renderer's), so one that is asked for again costs neither a decode nor an upload.
// They never make the pixels held (alive and kept) more than the most the living have come to:
// what a scene lets go makes room for the next one's pictures, not an addition to them.
struct Released {
  std::vector<CTexture*> textures;
  size_t bytes = 0;
  size_t limit = CTexture::kDefaultReleasedLimit;
  size_t live = 0, mostLive = 0;  // pixel bytes of the textures alive, now and at the most
} g_released;

size_t BytesOf(const CTexture* t) { return static_cast<size_t>(t->ImageWidth()) * t->ImageHeight() * 4; }

uint64_t StampOf(const std::vector<uint8_t>& bytes) {
  const uint64_t h = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return (h ^ (static_cast<uint64_t>(bytes.size()) * 0x9E3779B97F4A7C15ull)) | 1;  // never 0
}

bool IsPng(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool DecodeImage(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint32_t>& argb) {
  if (IsPng(bytes)) return DecodePng(bytes.data(), bytes.size(), w, h, argb);
  return DecodeTga(bytes.data(), bytes.size(), w, h, argb);
}

// Drops the longest released until what is kept fits in `limit`.
void TrimReleased(size_t limit) {
  limit = std::min(limit, g_released.limit);
  while (g_released.bytes > limit && !g_released.textures.empty()) {
    CTexture* oldest = g_released.textures.front();
    g_released.textures.erase(g_released.textures.begin());
    g_released.bytes -= BytesOf(oldest);
    oldest->Release();  // its last reference: destroyed now
  }
}
}  // namespace

CTexture* CTexture::Revive(const std::string& key, uint64_t stamp) {
  auto& kept = g_released.textures;
  auto it = std::find_if(kept.begin(), kept.end(), [&](const CTexture* t) { return t->key_ == key; });
  if (it == kept.end()) return nullptr;
  CTexture* t = *it;
  kept.erase(it);
  g_released.bytes -= BytesOf(t);
  if (t->stamp_ != stamp) {  // the file changed since
    delete t;
    return nullptr;
  }
  t->released_ = false;
  Registry()[key] = t;
  ++g_liveTextures;
  g_released.live += BytesOf(t);
  return t;  // its one reference is the caller's
}

CTexture* CTexture::CreateFromFile(const char* path, int, uint32_t) {
  if (!path) return nullptr;
  std::string key;
  if (!LunaFile::ResolvePath(path, key)) return nullptr;
  auto it = Registry().find(key);
  if (it != Registry().end()) {
    it->second->AddRef();
    return it->second;
  }
  std::vector<uint8_t> bytes;
  if (!LunaFile::Load(path, bytes)) return nullptr;
  const uint64_t stamp = StampOf(bytes);
  if (CTexture* t = Revive(key, stamp)) return t;
  ++g_decoded;
  CTexture* t = nullptr;
  bool onRenderer = false;
  if (IsPng(bytes) && LunaBackend::OpenTexture) t = DecodeOntoRenderer(key, bytes, onRenderer);
  if (!onRenderer) {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    if (!DecodeImage(bytes, w, h, argb)) return nullptr;
    std::vector<uint8_t>().swap(bytes);  // the file's bytes go before the renderer's copy is made
    t = CreateFromPixels(key, w, h, std::move(argb));
  }
  if (t) t->stamp_ = stamp;
  return t;
}

// The software renderer's texture made first and the PNG decoded into it: no copy of ours, no
// copying over. `onRenderer` false: the renderer could not make it (nothing was decoded).
CTexture* CTexture::DecodeOntoRenderer(const std::string& key, const std::vector<uint8_t>& bytes, bool& onRenderer) {
  void* handle = nullptr;
  int w = 0, h = 0;
  bool refused = false;
  const bool ok = DecodePngInto(bytes.data(), bytes.size(), [&](int iw, int ih, size_t& stride) -> uint32_t* {
    w = iw;
    h = ih;
    uint32_t* rows = nullptr;
    handle = LunaBackend::OpenTexture(iw, ih, rows, stride);
    refused = !handle;
    return rows;
  });
  onRenderer = !refused;
  CTexture* t = ok ? Make(key, w, h, {}) : nullptr;
  if (handle) LunaBackend::CloseTexture(handle, t);  // freed when there is no texture to take it
  return t;
}

CTexture* CTexture::CreateFromPixels(const std::string& key, int width, int height, std::vector<uint32_t> argb) {
  auto it = Registry().find(key);
  if (it != Registry().end()) {
    it->second->AddRef();
    return it->second;
  }
  if (argb.size() != static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)))
    return nullptr;
  CTexture* t = Make(key, width, height, std::move(argb));
  if (t && LunaBackend::UploadTexture) LunaBackend::UploadTexture(t);
  return t;
}

CTexture* CTexture::Make(const std::string& key, int width, int height, std::vector<uint32_t> argb) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  Released& r = g_released;
  // Room for the new pixels among the kept ones, up to the most the living have held.
  const size_t most = std::max(r.mostLive, r.live + bytes);
  TrimReleased(most - r.live - bytes);
  r.live += bytes;
  r.mostLive = most;
  auto* t = new CTexture();
  t->key_ = key;
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(argb);
  t->refs_ = 1;
  Registry()[key] = t;
  ++g_liveTextures;
  return t;
}

int CTexture::LiveCount() { return g_liveTextures; }

void CTexture::FreeAll() {
  TrimReleased(0);
  while (!Registry().empty()) delete Registry().begin()->second;
  g_released.mostLive = 0;
}

void CTexture::SetReleasedLimit(size_t bytes) {
  g_released.limit = bytes;
  g_released.mostLive = g_released.live;
  TrimReleased(bytes);
}

size_t CTexture::ReleasedBytes() { return g_released.bytes; }

int CTexture::DecodeCount() { return g_decoded; }

void CTexture::AddRef() { ++refs_; }

void CTexture::Release() {
  if (--refs_ > 0) return;
  const size_t bytes = BytesOf(this);
  // Kept only while a renderer is up: the platform's shutdown, which frees what is kept, comes
  // after it.
  if (released_ || stamp_ == 0 || bytes > g_released.limit || !LunaBackend::UploadTexture) {
    delete this;
    return;
  }
  // Kept: out of the registry (a load looks among the released by its file's bytes), holding
  // the one reference the cache drops when it lets it go.
  Registry().erase(key_);
  --g_liveTextures;
  g_released.live -= bytes;
  released_ = true;
  refs_ = 1;
  g_released.textures.push_back(this);
  g_released.bytes += bytes;
  TrimReleased(g_released.limit);
}

std::vector<uint32_t> CTexture::ReadPixels() const {
  if (!pixels_.empty()) return pixels_;
  std::vector<uint32_t> argb;
  if (LunaBackend::ReadTexture) LunaBackend::ReadTexture(this, argb);
  return argb;
}

void CTexture::GivePixels(std::vector<uint32_t> argb) {
  if (argb.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_)) pixels_ = std::move(argb);
}

CTexture::~CTexture() {
  if (LunaBackend::DestroyTexture) LunaBackend::DestroyTexture(this);
  if (released_) return;
  auto it = Registry().find(key_);
  if (it != Registry().end() && it->second == this) Registry().erase(it);
  --g_liveTextures;
  g_released.live -= BytesOf(this);
}
