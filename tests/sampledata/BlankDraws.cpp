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
  if (CurrentBoss) consider(CurrentBoss->x, CurrentBoss->y, [&] { return ClassName(typeid(*CurrentBoss)); });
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
  Sheet& sheet = sheets_[texture];
  // A texture released and another made at its place: its pixels are read afresh.
  if (sheet.key == texture->Key() && sheet.w == texture->ImageWidth() && sheet.h == texture->ImageHeight()) return sheet;
  sheet = Sheet{texture->Key(), texture->ImageWidth(), texture->ImageHeight(), {}, {}};
  const std::vector<uint32_t> argb = texture->ReadPixels();
  if (argb.size() != static_cast<size_t>(sheet.w) * sheet.h) {
    sheet.w = sheet.h = 0;  // no pixels to look at: nothing counts as clear
    return sheet;
  }
  sheet.alpha.reserve(argb.size());
  for (uint32_t p : argb) sheet.alpha.push_back(static_cast<uint8_t>(p >> 24));
  return sheet;
}

bool BlankDrawWatch::Clear(Sheet& sheet, int x, int y, int w, int h) {
  const uint64_t key = (static_cast<uint64_t>(x & 0xFFFF) << 48) | (static_cast<uint64_t>(y & 0xFFFF) << 32) |
                       (static_cast<uint64_t>(w & 0xFFFF) << 16) | static_cast<uint64_t>(h & 0xFFFF);
  auto known = sheet.clear.find(key);
  if (known != sheet.clear.end()) return known->second;
  const int x0 = std::clamp(x, 0, sheet.w), y0 = std::clamp(y, 0, sheet.h);
  const int x1 = std::clamp(x + w, 0, sheet.w), y1 = std::clamp(y + h, 0, sheet.h);
  bool clear = x1 > x0 && y1 > y0;
  for (int j = y0; clear && j < y1; ++j)
    for (int i = x0; clear && i < x1; ++i) clear = sheet.alpha[static_cast<size_t>(j) * sheet.w + i] == 0;
  sheet.clear.emplace(key, clear);
  return clear;
}

void BlankDrawWatch::LookAtFrame() {
  ++frames_;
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
      if (!Clear(sheet, x0, y0, x1 - x0 + 1, y1 - y0 + 1)) continue;
      const Cell cell{sheet.key, x0, y0, x1 - x0 + 1, y1 - y0 + 1};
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
         "x" + std::to_string(cell.h) + "  frames " + std::to_string(seen.frames) + "  [" + seen.context + "]  " +
         seen.nearest + "\n";
}

}  // namespace

std::string BlankDrawWatch::Report() const {
  std::string out;
  for (const auto& [cell, seen] : found_) out += Describe(cell, seen);
  return out;
}

std::string BlankDrawWatch::Unexpected() const {
  std::string out;
  for (const auto& [cell, seen] : found_)
    if (cell.texture.find("img/bg/") == std::string::npos) out += Describe(cell, seen);
  if (out.empty()) return out;
  return "quads that cut a clear cell (sheet, x,y wxh, frames drawn, where first seen, what stood nearest):\n" + out;
}
