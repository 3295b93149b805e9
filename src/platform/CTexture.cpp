#include "platform/CTexture.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <thread>

#include "platform/Backend.h"
#include "platform/HelperThread.h"
#include "platform/LunaFile.h"

static_assert(kMaxImageFileBytes <= LunaFile::kMaxWholeFileBytes);

namespace {
constexpr int kMappedBytes = 4 << 20;  // a 1024 x 1024 picture and larger
}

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

namespace {
// One file of a load, between its reading and its texture.
struct Loading {
  size_t index = 0;  // in the list of paths
  std::string key;
  std::vector<uint8_t> bytes;
  uint64_t stamp = 0;
  int width = 0, height = 0;  // as the header says (0 when it does not say)
  std::vector<uint32_t> pixels;
  bool decoded = false;
};

// A PNG's size as its header gives it (the decoder checks the rest); false when it has none in range.
bool PngSize(const std::vector<uint8_t>& b, int& width, int& height) {
  if (!IsPng(b) || b.size() < 24 || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
  const auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxImageSide) || h > static_cast<uint32_t>(kMaxImageSide))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// job(0) to job(n - 1), each once, on this thread and as many of the processor's other cores as
// there are jobs for; where no more helpers can be started, on those that could (this thread
// alone at the least).
void RunSideBySide(size_t n, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < n; i = next++) job(i);
  };
  static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  helpers.reserve(std::min(n, cores));
  for (size_t i = 1; i < std::min(n, cores); ++i) {
    helpers.emplace_back();
    if (LunaThread::Start(helpers.back(), work, "fewer threads decode the pictures")) continue;
    helpers.pop_back();
    break;
  }
  work();
  for (std::thread& t : helpers) t.join();
}
}  // namespace

CTexture* CTexture::CreateFromFile(const char* path, int, uint32_t) {
  if (!path) return nullptr;
  return CreateFromFiles({path}).front();
}

std::vector<CTexture*> CTexture::CreateFromFiles(const std::vector<std::string>& paths) {
  std::vector<CTexture*> out(paths.size(), nullptr);
  std::vector<Loading> decoding;  // decoded side by side
  std::vector<size_t> again;        // a file named twice: its first load serves it
  std::vector<std::string> keys;
  for (size_t i = 0; i < paths.size(); ++i) {
    Loading l;
    l.index = i;
    if (!LunaFile::ResolvePath(paths[i].c_str(), l.key)) continue;
    auto it = Registry().find(l.key);
    if (it != Registry().end()) {
      it->second->AddRef();
      out[i] = it->second;
      continue;
    }
    if (std::find(keys.begin(), keys.end(), l.key) != keys.end()) {
      again.push_back(i);
      continue;
    }
    keys.push_back(l.key);
    if (!LunaFile::Load(paths[i].c_str(), l.bytes, kMaxImageFileBytes)) continue;
    l.stamp = StampOf(l.bytes);
    if ((out[i] = Revive(l.key, l.stamp)) != nullptr) continue;
    ++g_decoded;
    PngSize(l.bytes, l.width, l.height);
    decoding.push_back(std::move(l));
  }

  size_t bytes = 0;
  for (const Loading& l : decoding) bytes += static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 4;
  MakeRoom(bytes);
  // Large pictures' pixels, made on the decoding cores, get memory mapped for them alone, which
  // goes back to the system when they are freed: left to itself the allocator soon keeps blocks
  // of that size in each core's own pool, where a freed picture's memory stays with the program
  // (60 to 80 MB more at its peak).
  static const bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedBytes) == 1;
  (void)mapped;
  // Decoded side by side on the processor's cores, each into pixels made on the core that decodes
  // it (a large picture's pixels take milliseconds to make, which no frame waits for then); the
  // textures are made here, in the order the files were named.
  RunSideBySide(decoding.size(), [&](size_t i) {
    Loading& l = decoding[i];
    l.decoded = DecodeImage(l.bytes, l.width, l.height, l.pixels);
    std::vector<uint8_t>().swap(l.bytes);  // the file's bytes go before the next is decoded
  });
  for (Loading& l : decoding) {
    CTexture* t = l.decoded ? CreateFromPixels(l.key, l.width, l.height, std::move(l.pixels)) : nullptr;
    if (t) t->stamp_ = l.stamp;
    out[l.index] = t;
  }
  for (size_t i : again) out[i] = CreateFromFile(paths[i].c_str());
  return out;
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
  MakeRoom(bytes);
  Released& r = g_released;
  r.live += bytes;
  r.mostLive = std::max(r.mostLive, r.live);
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

// Room for `bytes` of new pixels among the kept ones, up to the most the living have held.
void CTexture::MakeRoom(size_t bytes) {
  const Released& r = g_released;
  const size_t most = std::max(r.mostLive, r.live + bytes);
  TrimReleased(most - r.live - bytes);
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
