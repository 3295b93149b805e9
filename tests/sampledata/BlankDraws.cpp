#include "BlankDraws.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"

namespace {

// A sheet pixel's flags.
constexpr uint8_t kSeen = 1, kOpaque = 2, kUnlikeLeft = 4, kUnlikeAbove = 8;
constexpr int kFlatSide = 16;  // smaller flat cells are dots and bars, not boxes

std::string ClassName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// What stands nearest the map point (x, y): an object, the boss, an active effect or shot.
std::string NearestTo(float x, float y) {
  float best = std::numeric_limits<float>::max();
  std::string out;
  auto consider = [&](float ox, float oy, auto describe) {
    const float d = std::hypot(ox - x, oy - y);
    if (d < best) {
      best = d;
      out = describe();
    }
  };
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    consider(o->x, o->y, [&] { return ClassName(typeid(*o)) + " kind " + std::to_string(o->kind) + " mode " +
                                      std::to_string(o->mode); });
  if (CurrentBoss) {
    const cBossBase& boss = *CurrentBoss;  // typeid(*CurrentBoss) would evaluate a call, which clang warns of
    consider(boss.x, boss.y, [&] { return ClassName(typeid(boss)); });
  }
  for (const cEffectObjectBase* e : ObjectLists::EffectPool)
    if (e->active && e->kind) consider(e->x, e->y, [&] { return "effect kind " + std::to_string(e->kind); });
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool)
    if (b->active)
      consider(b->x, b->y, [&] { return "shot kind " + std::to_string(b->kind) + " look " + std::to_string(b->look); });
  consider(Player.posX, Player.posY, [] { return std::string("the heroine"); });
  if (out.empty()) return out;
  return out + " at " + std::to_string(static_cast<int>(best)) + " px";
}

}  // namespace

BlankDrawWatch::BlankDrawWatch(SampleGame& game) : game_(game) {
  LunaRenderLog::Enable(true);
  game_.OnEachFrame([this](double, double) { LookAtFrame(); });
}

BlankDrawWatch::~BlankDrawWatch() { game_.OnEachFrame({}); }

BlankDrawWatch::Sheet& BlankDrawWatch::SheetOf(const CTexture* texture) {
  // By file: the sample set's files do not change while it runs, so a sheet loaded again (a new
  // texture) is looked at only once.
  Sheet& sheet = sheets_[texture->Key()];
  if (sheet.read && sheet.w == texture->ImageWidth() && sheet.h == texture->ImageHeight()) return sheet;
  sheet = Sheet{true, texture->ImageWidth(), texture->ImageHeight(), {}, {}};
  const std::vector<uint32_t> argb = texture->ReadPixels();
  if (argb.size() != static_cast<size_t>(sheet.w) * sheet.h) {
    sheet.w = sheet.h = 0;  // no pixels to look at: every cell counts as shown
    return sheet;
  }
  sheet.flags.resize(argb.size());
  const size_t w = static_cast<size_t>(sheet.w);
  for (size_t j = 0, i = 0; j < static_cast<size_t>(sheet.h); ++j) {
    for (size_t x = 0; x < w; ++x, ++i) {
      const uint32_t p = argb[i], a = p >> 24;
      sheet.flags[i] = static_cast<uint8_t>((a ? kSeen : 0) | (a == 255 ? kOpaque : 0) |
                                            (x > 0 && argb[i - 1] != p ? kUnlikeLeft : 0) |
                                            (j > 0 && argb[i - w] != p ? kUnlikeAbove : 0));
    }
  }
  return sheet;
}

BlankDrawWatch::Verdict BlankDrawWatch::Judge(Sheet& sheet, int x, int y, int w, int h) {
  const uint64_t key = (static_cast<uint64_t>(x & 0xFFFF) << 48) | (static_cast<uint64_t>(y & 0xFFFF) << 32) |
                       (static_cast<uint64_t>(w & 0xFFFF) << 16) | static_cast<uint64_t>(h & 0xFFFF);
  auto known = sheet.cells.find(key);
  if (known != sheet.cells.end()) return known->second;
  const int x0 = std::clamp(x, 0, sheet.w), y0 = std::clamp(y, 0, sheet.h);
  const int x1 = std::clamp(x + w, 0, sheet.w), y1 = std::clamp(y + h, 0, sheet.h);
  bool clear = x1 > x0 && y1 > y0;
  // One colour throughout: no pixel differs from its neighbour inside the rectangle.
  bool flat = x1 - x0 >= kFlatSide && y1 - y0 >= kFlatSide;
  for (int j = y0; (clear || flat) && j < y1; ++j) {
    for (int i = x0; i < x1; ++i) {
      const uint8_t f = sheet.flags[static_cast<size_t>(j) * sheet.w + i];
      clear = clear && !(f & kSeen);
      flat = flat && (f & kOpaque) && !(i > x0 && (f & kUnlikeLeft)) && !(j > y0 && (f & kUnlikeAbove));
    }
  }
  const Verdict verdict = clear ? Clear : flat ? Flat : Shown;
  sheet.cells.emplace(key, verdict);
  return verdict;
}

void BlankDrawWatch::LookAtFrame() {
  // The batches of the sprite slots as they stand now: a frame that changed scenes may have
  // released the texture a batch rendered with (and made another where it was). The font
  // batches are left out: a space is a clear glyph.
  live_.clear();
  for (const SpriteSlot& slot : SpriteSlots)
    if (slot.sprite && slot.sprite->Texture()) live_.emplace_back(slot.sprite, slot.sprite->Texture());
  std::map<Cell, std::string> thisFrame;
  for (const LunaRenderLog::Entry& e : game_.Rendered()) {
    if (!e.texture || std::find(live_.begin(), live_.end(), std::make_pair(e.source, e.texture)) == live_.end()) continue;
    if (e.texture->ImageWidth() <= 0 || e.texture->ImageHeight() <= 0) continue;
    Sheet& sheet = SheetOf(e.texture);
    const float iw = static_cast<float>(sheet.w), ih = static_cast<float>(sheet.h);
    for (size_t q = 0; q + 6 <= e.vertices.size(); q += 6) {
      // A quad's vertices: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
      // of its source (turned or not); a mirrored source has them the other way round.
      const SpriteVertex *a = &e.vertices[q], *b = &e.vertices[q + 2];
      if (((a->color | e.vertices[q + 1].color | b->color | e.vertices[q + 4].color) >> 24) == 0) continue;
      const float u0 = std::min(a->u, b->u), u1 = std::max(a->u, b->u);
      const float v0 = std::min(a->v, b->v), v1 = std::max(a->v, b->v);
      // The pixels whose centres the texture coordinates span (with or without the half-texel inset).
      auto first = [](float t, float size) { return static_cast<int>(std::ceil(t * size - 0.5f - 1e-3f)); };
      auto last = [](float t, float size) { return static_cast<int>(std::floor(t * size - 0.5f + 1e-3f)); };
      int x0 = first(u0, iw), x1 = last(u1, iw), y0 = first(v0, ih), y1 = last(v1, ih);
      if (x1 < x0) x0 = x1 = static_cast<int>(std::floor(u0 * iw));
      if (y1 < y0) y0 = y1 = static_cast<int>(std::floor(v0 * ih));
      const Verdict verdict = Judge(sheet, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
      if (verdict == Shown) continue;
      const Cell cell{e.texture->Key(), x0, y0, x1 - x0 + 1, y1 - y0 + 1, verdict == Flat};
      if (thisFrame.count(cell)) continue;
      float sx = 0, sy = 0;
      for (size_t k = q; k < q + 6; ++k) sx += e.vertices[k].x / 6, sy += e.vertices[k].y / 6;
      thisFrame[cell] = NearestTo(sx + CameraState.x, sy + CameraState.y);
    }
  }
  for (auto& [cell, nearest] : thisFrame) {
    Seen& seen = found_[cell];
    if (seen.frames++ == 0) {
      seen.context = context_;
      seen.nearest = nearest;
    }
  }
}

namespace {

std::string Describe(const BlankDrawWatch::Cell& cell, const BlankDrawWatch::Seen& seen) {
  return cell.texture + " " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " " + std::to_string(cell.w) +
         "x" + std::to_string(cell.h) + (cell.flat ? " flat" : " clear") + "  frames " + std::to_string(seen.frames) +
         "  [" + seen.context + "]  " + seen.nearest + "\n";
}

}  // namespace

std::string BlankDrawWatch::Report() const {
  std::string out;
  for (const auto& [cell, seen] : found_) out += Describe(cell, seen);
  return out;
}

std::string BlankDrawWatch::Unexpected() const {
  std::string out;
  for (const auto& [cell, seen] : found_) {
    const bool fill = cell.texture.find("img/system/wipe.png") != std::string::npos ||
                      cell.texture.find("img/event/") != std::string::npos;
    if (cell.texture.find("img/bg/") == std::string::npos && !(cell.flat && fill)) out += Describe(cell, seen);
  }
  if (out.empty()) return out;
  return "quads that cut a clear cell or a flat box (sheet, x,y wxh, clear or flat, frames drawn, where first seen, "
         "what stood nearest):\n" + out;
}
