#include "platform/CTexture.h"

#include <map>

#include "platform/Backend.h"
#include "platform/LunaFile.h"

static_assert(kMaxImageFileBytes <= LunaFile::kMaxWholeFileBytes);

namespace {
std::map<std::string, CTexture*>& Registry() {
  static std::map<std::string, CTexture*> r;
  return r;
}
int g_liveTextures = 0;

bool DecodeImage(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint32_t>& argb) {
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    return DecodePng(bytes.data(), bytes.size(), w, h, argb);
  return DecodeTga(bytes.data(), bytes.size(), w, h, argb);
}
}  // namespace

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
  if (!LunaFile::Load(path, bytes, kMaxImageFileBytes)) return nullptr;
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  if (!DecodeImage(bytes, w, h, argb)) return nullptr;
  return CreateFromPixels(key, w, h, std::move(argb));
}

CTexture* CTexture::CreateFromPixels(const std::string& key, int width, int height, std::vector<uint32_t> argb) {
  auto it = Registry().find(key);
  if (it != Registry().end()) {
    it->second->AddRef();
    return it->second;
  }
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  auto* t = new CTexture();
  t->key_ = key;
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(argb);
  t->refs_ = 1;
  Registry()[key] = t;
  ++g_liveTextures;
  if (LunaBackend::UploadTexture) LunaBackend::UploadTexture(t);
  return t;
}

int CTexture::LiveCount() { return g_liveTextures; }

void CTexture::FreeAll() {
  while (!Registry().empty()) delete Registry().begin()->second;
}

void CTexture::AddRef() { ++refs_; }

void CTexture::Release() {
  if (--refs_ <= 0) delete this;
}

CTexture::~CTexture() {
  if (LunaBackend::DestroyTexture) LunaBackend::DestroyTexture(this);
  auto it = Registry().find(key_);
  if (it != Registry().end() && it->second == this) Registry().erase(it);
  --g_liveTextures;
}
