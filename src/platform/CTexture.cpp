#include "platform/CTexture.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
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
// They never make the pixels held (alive, kept and being decoded ahead) more than the most the
// living have come to: what a scene lets go makes room for the next one's pictures, not an
// addition to them.
struct Released {
  std::vector<CTexture*> textures;
  size_t bytes = 0;
  size_t limit = CTexture::kDefaultReleasedLimit;
  size_t live = 0, mostLive = 0;  // pixel bytes of the textures alive, now and at the most
} g_released;

struct Loading;  // a picture's decoding job, below
}  // namespace

// A picture wanted ahead: read (its job made), being decoded (the job posted), or a texture.
// Complete before the store, whose vector of them is made right there (g_ahead).
struct AheadEntry {
  std::string path, key;
  std::shared_ptr<Loading> job;  // from its reading until its texture is made
  CTexture* texture = nullptr;   // the store's reference
  bool made = false;             // decoded here: freed, not kept among the released, if dropped unused
  size_t bytes = 0;              // the pixels it answers for
};

namespace {
// The pictures decoded ahead, in order of need (CTexture.h, DecodeAhead).
struct AheadStore {
  std::vector<AheadEntry> entries;
  size_t limit = CTexture::kDefaultAheadLimit;
  size_t bytes = 0;    // the pixels the entries answer for
  size_t pending = 0;  // of those, the ones not yet a texture (being decoded)
  bool enabled = true;
  bool helperless = false;  // no helper could be started since the last request
  int decoded = 0;
} g_ahead;

// Pixel bytes alive, or about to be (decoded ahead, not yet a texture).
size_t Held() { return g_released.live + g_ahead.pending; }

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

// Large pictures' pixels, made on the decoding cores, get memory mapped for them alone, which
// goes back to the system when they are freed: left to itself the allocator soon keeps blocks
// of that size in each core's own pool, where a freed picture's memory stays with the program
// (60 to 80 MB more at its peak).
void MapLargePixels() {
  static const bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedBytes) == 1;
  (void)mapped;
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

// The textures of `key` kept among the released go.
void DropReleased(const std::string& key) {
  std::erase_if(g_released.textures, [&](CTexture* t) {
    if (t->Key() != key) return false;
    g_released.bytes -= BytesOf(t);
    t->Release();  // its last reference: destroyed now
    return true;
  });
}

// One file of a load, between its reading and its texture; a helper thread's job when the file
// is decoded ahead.
struct Loading : LunaThread::Job {
  size_t index = 0;  // in the list of paths
  std::string key;
  LunaFile::FileIdentity identity;  // taken before the bytes were read
  std::vector<uint8_t> bytes;
  uint64_t stamp = 0;
  int width = 0, height = 0;  // as the header says (0 when it does not say)
  std::vector<uint32_t> pixels;
  bool decoded = false;
  bool ran = false;     // Run has decoded it (or found it no picture)
  bool waited = false;  // a helper was decoding it when its load came: waited for after the others

  void Run() override {
    if (stamp == 0) stamp = StampOf(bytes);
    decoded = DecodeImage(bytes, width, height, pixels);
    std::vector<uint8_t>().swap(bytes);  // the file's bytes go before the next is decoded
    ran = true;
  }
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

// The helpers that decode ahead while play goes on: two at the most, so the frame's own work
// (the main thread and the drawing bands) keeps most of the cores.
LunaThread::JobQueue& AheadHelpers() {
  static auto* queue = new LunaThread::JobQueue(std::min(2u, std::max(1u, std::thread::hardware_concurrency() - 1)),
                                                "the pictures are decoded when they are loaded");
  return *queue;  // never destroyed: the platform's shutdown stops it (FreeAll)
}

bool SameFile(const char* path, const LunaFile::FileIdentity& identity) {
  LunaFile::FileIdentity now;
  return LunaFile::Identify(path, now) && now == identity;
}

AheadEntry* FindAhead(const std::string& key) {
  for (AheadEntry& e : g_ahead.entries)
    if (e.key == key) return &e;
  return nullptr;
}

// The entry of `key` out of the store, its pixels no longer counted there (its job or texture
// is the caller's).
void ForgetAhead(const std::string& key) {
  auto& entries = g_ahead.entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](const AheadEntry& e) { return e.key == key; });
  if (it == entries.end()) return;
  g_ahead.bytes -= it->bytes;
  if (it->job) g_ahead.pending -= it->bytes;
  entries.erase(it);
}

// The job of a picture being decoded ahead, for the load of `path` (the store lets go of it);
// null when none is, or its file has changed since it was read.
std::shared_ptr<Loading> TakeAhead(const std::string& key, const char* path) {
  AheadEntry* e = FindAhead(key);
  if (!e) return nullptr;
  std::shared_ptr<Loading> job = e->job;
  ForgetAhead(key);
  if (!job) return nullptr;  // not read yet: its load reads it
  if (!SameFile(path, job->identity)) {
    AheadHelpers().Abandon(*job);
    return nullptr;
  }
  // Not started by a helper: decoded by the load from the bytes already read. Started: waited
  // for after the load has decoded the others.
  job->waited = !AheadHelpers().Withdraw(*job) && !AheadHelpers().HasRun(*job);
  if (job->waited) ++g_decoded;
  return job;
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

CTexture* CTexture::Shared(const std::string& key, const char* path) {
  auto it = Registry().find(key);
  if (it == Registry().end()) return nullptr;
  CTexture* t = it->second;
  if (!t->aheadHeld_) {
    t->AddRef();
    return t;
  }
  // Held ahead: the store's reference becomes the caller's, unless the file has changed since
  // and nothing else holds the texture (then it goes, and the load decodes the file anew).
  t->aheadHeld_ = false;
  ForgetAhead(key);
  if (SameFile(path, t->identity_) || t->refs_ > 1) return t;
  delete t;
  return nullptr;
}

CTexture* CTexture::CreateFromFile(const char* path, int, uint32_t) {
  if (!path) return nullptr;
  return CreateFromFiles({path}).front();
}

std::vector<CTexture*> CTexture::CreateFromFiles(const std::vector<std::string>& paths) {
  std::vector<CTexture*> out(paths.size(), nullptr);
  std::vector<std::shared_ptr<Loading>> loading;  // each file not alive: read, or taken from the ahead store
  std::vector<size_t> again;                      // a file named twice: its first load serves it
  std::vector<std::string> keys;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string key;
    if (!LunaFile::ResolvePath(paths[i].c_str(), key)) continue;
    if ((out[i] = Shared(key, paths[i].c_str())) != nullptr) continue;
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
      again.push_back(i);
      continue;
    }
    keys.push_back(key);
    std::shared_ptr<Loading> l = TakeAhead(key, paths[i].c_str());
    if (!l) {
      l = std::make_shared<Loading>();
      // The identity first: a file that changes while it is read counts as changed later.
      LunaFile::Identify(paths[i].c_str(), l->identity);
      if (!LunaFile::Load(paths[i].c_str(), l->bytes, kMaxImageFileBytes)) continue;
      l->stamp = StampOf(l->bytes);
      if ((out[i] = Revive(key, l->stamp)) != nullptr) {
        out[i]->identity_ = l->identity;
        continue;
      }
      PngSize(l->bytes, l->width, l->height);
    }
    l->index = i;
    l->key = std::move(key);
    loading.push_back(std::move(l));
  }

  // The files to decode here: neither decoded ahead nor being decoded by a helper.
  std::vector<Loading*> decoding;
  size_t bytes = 0;
  for (const std::shared_ptr<Loading>& l : loading) {
    if (l->waited || l->ran) continue;  // (a helper may be writing `ran` of a job it runs)
    decoding.push_back(l.get());
    bytes += static_cast<size_t>(l->width) * static_cast<size_t>(l->height) * 4;
  }
  g_decoded += static_cast<int>(decoding.size());
  MakeRoom(bytes);
  MapLargePixels();
  // Decoded side by side on the processor's cores, each into pixels made on the core that decodes
  // it (a large picture's pixels take milliseconds to make, which no frame waits for then); the
  // textures are made here, in the order the files were named.
  RunSideBySide(decoding.size(), [&](size_t i) { decoding[i]->Run(); });
  for (const std::shared_ptr<Loading>& l : loading) {
    if (l->waited) AheadHelpers().Wait(*l);
    CTexture* t = l->decoded ? CreateFromPixels(l->key, l->width, l->height, std::move(l->pixels)) : nullptr;
    if (t) {
      t->stamp_ = l->stamp;
      t->identity_ = l->identity;
    }
    out[l->index] = t;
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
  r.mostLive = std::max(r.mostLive, Held());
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
  const size_t held = Held();
  const size_t most = std::max(g_released.mostLive, held + bytes);
  TrimReleased(most - held - bytes);
}

int CTexture::LiveCount() { return g_liveTextures; }

void CTexture::FreeAll() {
  DropAhead();
  AheadHelpers().Stop();
  TrimReleased(0);
  while (!Registry().empty()) delete Registry().begin()->second;
  g_released.mostLive = 0;
}

void CTexture::SetReleasedLimit(size_t bytes) {
  g_released.limit = bytes;
  g_released.mostLive = Held();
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

// ---- decoding ahead ----

void CTexture::DecodeAhead(const std::vector<std::string>& paths, bool now) {
  std::vector<AheadEntry> wanted;
  for (const std::string& path : paths) {
    AheadEntry e;
    if (!g_ahead.enabled || !LunaFile::ResolvePath(path.c_str(), e.key)) continue;
    if (std::any_of(wanted.begin(), wanted.end(), [&](const AheadEntry& w) { return w.key == e.key; })) continue;
    e.path = path;
    wanted.push_back(std::move(e));
  }
  // What is still wanted keeps what it has, in the new order; the rest goes.
  auto& held = g_ahead.entries;
  for (AheadEntry& w : wanted) {
    auto it = std::find_if(held.begin(), held.end(), [&](const AheadEntry& e) { return e.key == w.key; });
    if (it == held.end()) continue;
    w = std::move(*it);
    held.erase(it);
  }
  for (AheadEntry& e : held) Drop(e);
  held = std::move(wanted);
  std::erase_if(held, [](AheadEntry& e) { return !e.job && !e.texture && !Hold(e); });
  g_ahead.helperless = false;
  if (now) DecodeAheadNow();
}

// A picture alive or kept among the recently released, as its file still is, held as it is.
// False when it is alive but cannot be held (its file has changed, or the budget is spent): its
// loads will share it as they would have.
bool CTexture::Hold(AheadEntry& e) {
  CTexture* t = nullptr;
  auto it = Registry().find(e.key);
  if (it != Registry().end()) {
    t = it->second;
    if (!SameFile(e.path.c_str(), t->identity_) || g_ahead.bytes + BytesOf(t) > g_ahead.limit) return false;
    t->AddRef();
  } else {
    auto& kept = g_released.textures;
    auto k = std::find_if(kept.begin(), kept.end(), [&](const CTexture* r) { return r->key_ == e.key; });
    if (k == kept.end() || !SameFile(e.path.c_str(), (*k)->identity_) ||
        g_ahead.bytes + BytesOf(*k) > g_ahead.limit)
      return true;  // to be read and decoded
    t = Revive(e.key, (*k)->stamp_);
  }
  t->aheadHeld_ = true;
  e.texture = t;
  e.bytes = BytesOf(t);
  g_ahead.bytes += e.bytes;
  return true;
}

// The entry's file read into its job, its pixels counted (and room made for them among the
// released) before any is made. False when it is not decoded ahead: no such file, no PNG, or
// beyond the budget; its load reads it as it always did.
bool CTexture::ReadAhead(AheadEntry& e) {
  auto l = std::make_shared<Loading>();
  l->key = e.key;
  if (!LunaFile::Identify(e.path.c_str(), l->identity) || !LunaFile::Load(e.path.c_str(), l->bytes, kMaxImageFileBytes) ||
      !PngSize(l->bytes, l->width, l->height))
    return false;
  const size_t bytes = static_cast<size_t>(l->width) * static_cast<size_t>(l->height) * 4;
  if (g_ahead.bytes + bytes > g_ahead.limit) return false;
  MakeRoom(bytes);
  g_ahead.bytes += bytes;
  g_ahead.pending += bytes;
  g_released.mostLive = std::max(g_released.mostLive, Held());
  e.bytes = bytes;
  e.job = std::move(l);
  return true;
}

// The entry's decoded pixels made its texture, held by the store; false when they are no picture.
bool CTexture::Adopt(AheadEntry& e) {
  const std::shared_ptr<Loading> l = std::move(e.job);
  g_ahead.pending -= e.bytes;
  DropReleased(e.key);  // read before this one: it could only come back instead of it
  CTexture* t = nullptr;
  if (l->decoded && Registry().find(e.key) == Registry().end()) t = Make(e.key, l->width, l->height, std::move(l->pixels));
  if (!t) {
    g_ahead.bytes -= e.bytes;
    e.bytes = 0;
    return false;
  }
  if (LunaBackend::UploadTexture) LunaBackend::UploadTexture(t);
  t->stamp_ = l->stamp;
  t->identity_ = l->identity;
  t->aheadHeld_ = true;
  e.texture = t;
  e.made = true;
  ++g_ahead.decoded;
  return true;
}

void CTexture::Drop(AheadEntry& e) {
  if (e.job) {
    AheadHelpers().Abandon(*e.job);
    g_ahead.pending -= e.bytes;
  }
  if (CTexture* t = e.texture) {
    t->aheadHeld_ = false;
    if (e.made && t->refs_ == 1)
      delete t;  // never asked for: not kept among the released in place of what was
    else
      t->Release();
  }
  g_ahead.bytes -= e.bytes;
  e = AheadEntry{};
}

// Every picture wanted decoded now, side by side on the cores (with those the helpers decode),
// and made a texture.
void CTexture::DecodeAheadNow() {
  auto& entries = g_ahead.entries;
  std::vector<Loading*> decoding;
  std::erase_if(entries, [](AheadEntry& e) { return !e.job && !e.texture && !ReadAhead(e); });
  for (AheadEntry& e : entries)
    if (e.job && AheadHelpers().Withdraw(*e.job)) decoding.push_back(e.job.get());
  MapLargePixels();
  RunSideBySide(decoding.size(), [&](size_t i) { decoding[i]->Run(); });
  std::erase_if(entries, [](AheadEntry& e) {
    if (!e.job) return false;
    AheadHelpers().Wait(*e.job);
    return !Adopt(e);
  });
}

void CTexture::UpdateAhead() {
  auto& entries = g_ahead.entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!it->job || !AheadHelpers().HasRun(*it->job)) continue;
    if (!Adopt(*it)) entries.erase(it);
    break;
  }
  if (g_ahead.helperless) return;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->job || it->texture) continue;
    if (!ReadAhead(*it)) {
      entries.erase(it);
    } else {
      // Without a helper the job waits in the queue for its load, which takes it back; no more
      // files are read for this request.
      g_ahead.helperless = !AheadHelpers().Post(it->job);
    }
    break;
  }
}

void CTexture::SetAheadLimit(size_t bytes) { g_ahead.limit = bytes; }

size_t CTexture::AheadBytes() { return g_ahead.bytes; }

int CTexture::AheadDecodeCount() { return g_ahead.decoded; }

bool CTexture::AheadReady() {
  return std::all_of(g_ahead.entries.begin(), g_ahead.entries.end(), [](const AheadEntry& e) { return e.texture; });
}

void CTexture::EnableDecodeAhead(bool on) {
  g_ahead.enabled = on;
  if (!on) DropAhead();
}
