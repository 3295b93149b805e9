// The generic enemy shot (kind 400): its type picks one of the motions and one of 24 pictures.
#include <cmath>
#include <cstdint>

#include "enemies/Blocks.h"
#include "enemies/BulletDrawing.h"
#include "enemies/EnemyBullets.h"
#include "platform/LunaMath.h"
#include "stage/ConstructorValues.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/ObjectLists.h"
#include "stage/StageState.h"

namespace {

using bullets::ExtraOr;
using bullets::TurnAngle;

// ---- the type table: bullet type (mode) -> motion and picture ----

struct BulletType {
  int motion;
  int picture;
};

constexpr BulletType kBulletTypes[] = {
    {0, 0},                                                                          // (no type 0)
    {0, 1},  {1, 1},  {2, 1},  {0, 2},  {0, 3},  {3, 4},  {4, 5},  {5, 6},  {0, 7},   // 1-9
    {6, 1},  {0, 8},  {5, 9},  {5, 2},  {8, 10}, {0, 11}, {6, 12}, {1, 2},  {0, 13},  // 10-18
    {0, 14}, {5, 8},  {0, 15}, {0, 17}, {0, 16}, {0, 18}, {2, 16}, {0, 19}, {9, 16},  // 19-27
    {6, 16}, {0, 20}, {6, 21}, {0, 22}, {0, 23}, {0, 24}, {0, 21}, {10, 16},          // 28-35
};

constexpr int kCrawlerType = 14;

enum Motion { kStraight = 0, kWave = 1, kHoming = 2, kArrowDrop = 3, kLightning = 4, kLob = 5, kAccelerate = 6,
              kCrawl = 8, kWaveDown = 9, kHomingThenStraight = 10 };

// ---- the picture table ----

enum class Turn : uint8_t {
  kNone,   // not turned
  kAngle,  // by `angle`
  kParam,  // by `param`
  kSpin,   // `spin` += step each drawn frame
  kRoll,   // `spin` += the whole part of 300 x vx
  kArrow,  // the arrow tipping over as it drops
};

enum class Tone : uint8_t {
  kWhite,    // opaque white
  kFixed,    // the row's colour
  kFlicker,  // white, alpha cycling 230 .. 150, 250
  kAlpha,    // white with `alpha`
  kTint,     // alpha 240 with a random tint picked in the first two frames
};

enum class Life : uint8_t { kNever, kFixed, kExtraOr, kRampOr };

struct BulletPicture {
  int hitRadius;  // -1 keeps the radius
  int slot;       // -1 draws no quad
  rect src;
  rect dst;       // offsets from the centre and the drawn size
  Turn turn;
  int spinStep;
  Tone tone;
  uint32_t argb;     // kFixed
  int alphaAtStart;  // alpha set on the first updated frame (-1: none)
  bool fadeIn;       // from 10, +24 a frame up to 250 during the first ten frames
  int fadeFrom;      // alpha -= fadeStep each drawn frame once stateTimer reaches it (0: never)
  int fadeStep;
  int trailKind;     // effect at the centre when stateTimer % trailPeriod is 0 (-1: none)
  int trailParam;
  int trailPeriod;
  Life life;
  int lifetime;  // kFixed: the value; kExtraOr / kRampOr: the value when extra / rampSpeed is 0
};

// clang-format off
constexpr BulletPicture kPictures[] = {
  // r  slot  source                  drawn at                      turn         step  tone            colour       start fadeIn from step trail p per life            time
  {-1, -1, {0, 0, 0, 0},           {0, 0, 0, 0},               Turn::kNone,  0,    Tone::kWhite,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kNever,   0},    // 0
  {10, 46, {0, 0, 52, 47},         {-24, -23, 52, 47},         Turn::kAngle, 0,    Tone::kFlicker, 0,            -1, false, 0,  0,  45, 1, 6, Life::kFixed,   440},  // 1
  {10, 35, {196, 20, 36, 36},      {-18, -18, 36, 36},         Turn::kSpin,  1200, Tone::kAlpha,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kExtraOr, 40},   // 2
  {27, 35, {110, 67, 48, 31},      {-24, -15, 96, 62},         Turn::kParam, 0,    Tone::kFixed,   0xD7FFFFFFu,  -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   540},  // 3
  {10, 35, {444, 0, 84, 23},       {-42, -11, 84, 23},         Turn::kArrow, 0,    Tone::kFixed,   0xE6FFFFFFu,  -1, false, 0,  0,  36, 1, 1, Life::kFixed,   440},  // 4
  {15, -1, {0, 0, 0, 0},           {0, 0, 0, 0},               Turn::kNone,  0,    Tone::kWhite,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kNever,   0},    // 5
  {30, 46, {48, 0, 48, 47},        {-24, -23, 48, 47},         Turn::kSpin,  1200, Tone::kWhite,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   340},  // 6
  {30, 35, {390, 23, 70, 70},      {-35, -35, 70, 70},         Turn::kSpin,  900,  Tone::kTint,    0,            -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   440},  // 7
  {25, 45, {0, 0, 52, 52},         {-26, -26, 52, 52},         Turn::kRoll,  0,    Tone::kAlpha,   0,            -1, false, 320, 20, 45, 3, 6, Life::kFixed,  340},  // 8
  {5,  45, {94, 0, 21, 21},        {-10, -10, 21, 21},         Turn::kRoll,  0,    Tone::kAlpha,   0,            -1, false, 420, 20, -1, 0, 0, Life::kFixed,  440},  // 9
  {12, 35, {260, 56, 130, 130},    {-5, -5, 10, 10},           Turn::kSpin,  2000, Tone::kFixed,   0xFFC8FF28u,  -1, false, 0,  0,  -1, 0, 0, Life::kRampOr,  330},  // 10
  {15, 46, {81, 72, 40, 40},       {-20, -20, 40, 40},         Turn::kAngle, 0,    Tone::kWhite,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   640},  // 11
  {30, 46, {0, 0, 52, 47},         {-52, -47, 104, 94},        Turn::kAngle, 0,    Tone::kFlicker, 0,            -1, false, 0,  0,  45, 3, 6, Life::kFixed,   540},  // 12
  {-1, 35, {650, 191, 77, 80},     {-39, -40, 77, 80},         Turn::kNone,  0,    Tone::kAlpha,   0,            255, false, 370, 10, -1, 0, 0, Life::kFixed, 390},  // 13
  {20, 35, {597, 61, 130, 130},    {-10, -10, 20, 20},         Turn::kAngle, 0,    Tone::kAlpha,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   15},   // 14
  {63, 45, {52, 0, 42, 42},        {-63, -63, 126, 126},       Turn::kRoll,  0,    Tone::kAlpha,   0,            -1, false, 580, 20, -1, 0, 0, Life::kFixed,  600},  // 15
  {20, 46, {161, 79, 48, 48},      {-24, -24, 48, 48},         Turn::kSpin,  800,  Tone::kAlpha,   0,            -1, false, 500, 20, -1, 0, 0, Life::kExtraOr, 520}, // 16
  {30, 46, {209, 51, 103, 65},     {-51, -32, 103, 65},        Turn::kNone,  0,    Tone::kAlpha,   0,            240, false, 580, 20, -1, 0, 0, Life::kFixed, 600},  // 17
  {20, 52, {288, 0, 198, 62},      {-99, -31, 198, 62},        Turn::kAngle, 0,    Tone::kWhite,   0,            -1, false, 0,  0,  -1, 0, 0, Life::kExtraOr, 600},  // 18
  {14, 46, {163, 127, 41, 26},     {-21, -13, 41, 26},         Turn::kAngle, 0,    Tone::kAlpha,   0,            250, false, 120, 20, -1, 0, 0, Life::kFixed, 130},  // 19
  {15, 35, {390, 23, 70, 70},      {-17, -17, 35, 35},         Turn::kSpin,  900,  Tone::kTint,    0,            -1, false, 0,  0,  -1, 0, 0, Life::kFixed,   540},  // 20
  {90, 35, {64, 855, 109, 109},    {-109, -109, 218, 218},     Turn::kSpin,  4300, Tone::kFixed,   0xF0FFFFFFu,  -1, false, 0,  0,  -1, 0, 0, Life::kExtraOr, 540},  // 21
  {14, 35, {550, 291, 41, 26},     {-21, -13, 41, 26},         Turn::kAngle, 0,    Tone::kAlpha,   0,            -1, true,  120, 20, -1, 0, 0, Life::kFixed,  130},  // 22
  {20, 52, {161, 72, 113, 113},    {-56, -56, 113, 113},       Turn::kAngle, 0,    Tone::kAlpha,   0,            -1, true,  120, 20, -1, 0, 0, Life::kFixed,  130},  // 23
  {15, 52, {80, 185, 109, 43},     {-55, -21, 109, 43},        Turn::kAngle, 0,    Tone::kAlpha,   0,            250, false, 620, 20, -1, 0, 0, Life::kFixed, 630},  // 24
};
// clang-format on

constexpr int kLargeCrossRadius = 60;  // picture 7 fired straight down or with parameter 1

void MoveAlong(cEnemyObjectBase& o, int direction, float step) {
  o.x += LunaMath::CosA(direction) * step;
  o.y += LunaMath::SinA(direction) * step;
}

// ---- the crawler ----

enum Crawl { kFall = 0, kDown = 2, kLeft = 4, kRight = 6, kUp = 8 };

struct Box {
  float left, right, top, bottom;
};

struct CrawlProbe {
  bool hit = false;
  bool touching = false;
};

// One surface against the crawler's box: runs into it (the crawler is put flush) or lies
// exactly against the side the turning sense watches.
void ProbeSurface(EnemyBullet& b, const Box& box, const Box& s, int direction, int sense, float radius,
                  CrawlProbe& probe) {
  const bool overlapX = s.left < box.right && s.right > box.left;
  const bool overlapY = s.top < box.bottom && s.bottom > box.top;
  switch (direction) {
    case kFall:
    case kDown:
      if (overlapX && s.top <= box.bottom && box.bottom < s.bottom) {
        b.y = s.top - radius;
        probe.hit = true;
      }
      break;
    case kLeft:
      if (overlapY && s.left < box.left && box.left <= s.right) {
        b.x = s.right + radius;
        probe.hit = true;
      }
      break;
    case kRight:
      if (overlapY && s.left <= box.right && box.right < s.right) {
        b.x = s.left - radius;
        probe.hit = true;
      }
      break;
    case kUp:
      if (overlapX && s.top < box.top && box.top <= s.bottom) {
        b.y = s.bottom + radius;
        probe.hit = true;
      }
      break;
    default:
      break;
  }
  // The side watched while running in each direction, for the two senses.
  const bool rightSide = s.left == box.right && overlapY;
  const bool leftSide = s.right == box.left && overlapY;
  const bool bottomSide = s.top == box.bottom && overlapX;
  const bool topSide = s.bottom == box.top && overlapX;
  bool touching = false;
  switch (direction) {
    case kFall:
    case kDown:
      touching = sense == 0 ? rightSide : leftSide;
      break;
    case kLeft:
      touching = sense == 0 ? bottomSide : topSide;
      break;
    case kRight:
      touching = sense == 0 ? topSide : bottomSide;
      break;
    case kUp:
      touching = sense == 0 ? leftSide : rightSide;
      break;
    default:
      break;
  }
  if (touching) probe.touching = true;
}

// The next crawl direction: a hit turns one way, losing the surface the other way.
int TurnCrawl(int direction, int sense, const CrawlProbe& probe) {
  if (probe.hit) {
    switch (direction) {
      case kFall:
      case kDown: return sense == 0 ? kRight : kLeft;
      case kLeft: return sense == 0 ? kDown : kUp;
      case kRight: return sense == 0 ? kUp : kDown;
      case kUp: return sense == 0 ? kLeft : kRight;
      default: return direction;
    }
  }
  if (probe.touching) return direction;
  switch (direction) {
    case kDown: return sense == 0 ? kLeft : kRight;
    case kLeft: return sense == 0 ? kUp : kDown;
    case kRight: return sense == 0 ? kDown : kUp;
    case kUp: return sense == 0 ? kRight : kLeft;
    default: return direction;  // a fall keeps falling
  }
}

}  // namespace

EnemyBullet::EnemyBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet); }

void EnemyBullet::Move() {
  const BulletType* type = (mode >= 1) ? TableEntry(kBulletTypes, mode) : nullptr;
  motionKind = type != nullptr ? type->motion : 0;
  graphic = type != nullptr ? type->picture : 0;
  if (mode == kCrawlerType && stateTimer == 1) {
    rampSpeed = static_cast<float>(extra);
    extra = 0;
  }

  switch (motionKind) {
    case kStraight:
      MoveAlong(*this, param, vx);
      break;
    case kWave:
      x += vx;
      angle = TurnAngle(angle, param);
      y += std::fabs(vx) * LunaMath::SinA(angle);
      break;
    case kHoming:
      if (stateTimer > 600) isDead = 1;
      MoveHoming(200);
      angle = LunaMath::MaskAngle(angle);
      break;
    case kArrowDrop:
      if (stateTimer == 1) vy = 0.0f;
      if (stateTimer >= 40) vy += 0.04f;
      x += vx;
      y += vy;
      break;
    case kLightning:
      MoveLightning();
      break;
    case kLob: {
      if (stateTimer == 1) vy = 0.0f;
      const float step = LunaMath::SinA(param) * vx + vy;
      if (step < 6.0f) vy += 0.1f;
      x += LunaMath::CosA(param) * vx;
      y += step;
      break;
    }
    case kAccelerate:
      // One step of acceleration per frame: a zero or negative rate never reaches the cap.
      if (rampSpeed < 20.0f) rampSpeed += vx;
      MoveAlong(*this, param, rampSpeed);
      break;
    case kCrawl:
      Crawl();
      break;
    case kWaveDown:
      y += vx;
      angle = TurnAngle(angle, param);
      x += std::fabs(vx) * LunaMath::CosA(angle);
      break;
    case kHomingThenStraight:
      if (stateTimer < 80) {
        MoveHoming(200);
        angle = LunaMath::MaskAngle(angle);
      } else {
        MoveStraight();
      }
      break;
    default:
      break;
  }
}

void EnemyBullet::MoveLightning() {
  if (stateTimer <= 1) {
    angle = 0x4000;
    spawnX = x;
    hp = 3.0f;
  }
  vy = 30.0f;
  if (stateTimer % 2 == 0) {
    // Zigzags down around its start column; on the column itself the second draw wins.
    if (spawnX >= x) angle = GameRand() % 7000 + 9384;
    if (spawnX <= x) angle = GameRand() % 7000 + 16384;
  }
  MoveAlong(*this, angle, vy);
  MapCollision();
  if (stateTimer >= 250 || onGround == 1) {
    SpawnEffect(x, y, 16, 0, RandomEffectAngle());
    isDead = 1;
  }
}

void EnemyBullet::Crawl() {
  if (x <= -40.0f || x + 20.0f >= static_cast<float>(CurrentMap.widthPx) || y <= -40.0f ||
      y + 20.0f >= static_cast<float>(CurrentMap.heightPx)) {
    isDead = 1;
  }
  const int direction = extra;
  switch (direction) {
    case kFall:
    case kDown: y += vx; break;
    case kLeft: x -= vx; break;
    case kRight: x += vx; break;
    case kUp: y -= vx; break;
    default: break;
  }
  const int sense = angle;
  if (sense != 0 && sense != 1) return;  // runs straight on through everything

  const float r = static_cast<float>(hitRadius);
  const Box box{x - r, x + r, y - r, y + r};
  CrawlProbe probe;
  for (std::size_t i = 0; i < ObjectLists::MapChips.size(); ++i) {
    const cMapHitObjectBase* chip = ObjectLists::MapChips[i];
    if (chip == nullptr || (chip->solid == 0 && chip->oneWay == 0)) continue;
    ProbeSurface(*this, box, Box{chip->left, chip->right, chip->top, chip->bottom}, direction, sense, r, probe);
  }
  // Slide switches are surfaces too, though not platforms. One stores the kind of the hidden-block
  // switch, which is no surface, so it is told by its class.
  for (const cEnemyObjectBase* o : Carriers()) {
    if (o->solidTop != 1 && dynamic_cast<const MoveBlockSwitch*>(o) == nullptr) continue;
    ProbeSurface(*this, box, Box{o->boxLeft, o->boxRight, o->boxTop, o->boxBottom}, direction, sense, r, probe);
  }
  extra = TurnCrawl(direction, sense, probe);
}

namespace {

// The picture's rotation this frame; the spinning kinds turn their spin first.
int PictureRotation(EnemyBullet& b, const BulletPicture& p) {
  switch (p.turn) {
    case Turn::kNone: return 0;
    case Turn::kAngle: return b.angle;
    case Turn::kParam: return b.param;
    case Turn::kSpin: b.spin = TurnAngle(b.spin, p.spinStep); return b.spin;
    case Turn::kRoll: b.spin = TurnAngle(b.spin, bullets::RollStep(b.vx)); return b.spin;
    case Turn::kArrow:
      // Level at first (pointing its way), then tipping over as it drops while the world runs.
      if (b.stateTimer == 1) b.spin = b.vx > 0.0f ? 0 : 0x8000;
      if (b.stateTimer >= 40 && StageState.freeze == 0 && StageState.shopOpen == 0 && !StagePaused()) {
        if (b.vx >= 0.0f) b.spin = TurnAngle(b.spin, 100);
        if (b.vx <= 0.0f) b.spin = TurnAngle(b.spin, -100);
      }
      return b.spin;
  }
  return 0;
}

// The picture's colour this frame, with the alpha rules of its row.
uint32_t PictureColour(EnemyBullet& b, const BulletPicture& p) {
  const int t = b.stateTimer;
  if (p.alphaAtStart >= 0 && t == 1) b.alpha = p.alphaAtStart;
  if (p.fadeIn) {
    if (t == 1) b.alpha = 10;
    if (t <= 10) b.alpha = b.alpha + 24 > 250 ? 250 : b.alpha + 24;
  }
  // The shot with a lifetime in extra starts fading 20 frames before it ends.
  const int fadeFrom = (b.graphic == 16 && b.extra != 0) ? static_cast<int>(static_cast<int64_t>(b.extra) - 20) : p.fadeFrom;
  if (p.fadeStep > 0 && t >= fadeFrom) bullets::FadeDown(b.alpha, p.fadeStep);
  switch (p.tone) {
    case Tone::kWhite: return 0xFFFFFFFFu;
    case Tone::kFixed: return p.argb;
    case Tone::kFlicker:
      if (t == 1) b.alpha = 250;
      b.alpha -= 20;
      if (b.alpha < 150) b.alpha = 250;
      return bullets::WhiteWithAlpha(b.alpha);
    case Tone::kAlpha: return bullets::WhiteWithAlpha(b.alpha);
    case Tone::kTint:
      if (t <= 2) {
        b.tintR = GameRand() % 90 + 140;
        b.tintG = GameRand() % 90 + 140;
        b.tintB = GameRand() % 90 + 140;
      }
      return 0xF0000000u | (static_cast<uint32_t>(b.tintR & 0xFF) << 16) |
             (static_cast<uint32_t>(b.tintG & 0xFF) << 8) | static_cast<uint32_t>(b.tintB & 0xFF);
  }
  return 0xFFFFFFFFu;
}

// The pictures that animate or grow: their frame, size and (for the spark) alpha this frame.
// Counters that a picture advances itself wrap before the frame is chosen.
void AnimatePicture(EnemyBullet& b, rect& src, rect& dst, uint32_t& argb) {
  int& ac = b.animCounter;
  switch (b.graphic) {
    case 2: {
      if (ac >= 45 || ac < 0) ac = 0;
      const float grow = static_cast<float>(ac / 2);
      src.x = 196.0f + 36.0f * static_cast<float>(ac / 9);
      dst = rect{-18.0f - grow, -18.0f - grow, static_cast<float>(ac) + 36.0f, static_cast<float>(ac) + 36.0f};
      argb = bullets::WhiteWithAlpha(b.extra != 0 ? 230 : 230 - 5 * ac);
      break;
    }
    case 3:
      ac += 1;
      if (ac >= 12 || ac < 0) ac = 0;
      src.x = 110.0f + 48.0f * static_cast<float>(ac / 4);
      break;
    case 7:
      if (b.angle == 0x4000 || b.param == 1) {
        dst = rect{-105.0f, -105.0f, 210.0f, 210.0f};
        b.hitRadius = kLargeCrossRadius;
      }
      break;
    case 10: {
      ac += 1;
      if (ac > 20 || ac < 0) ac = 0;
      const float a = static_cast<float>(ac);
      dst = rect{-5.0f - 1.5f * a, -5.0f - 1.5f * a, 3.0f * a + 10.0f, 3.0f * a + 10.0f};
      break;
    }
    case 14: {
      // Lives 15 frames; the bound only keeps a stray timer from overflowing the product.
      const int t = b.stateTimer > 20 ? 20 : b.stateTimer;
      const float size = 8.0f * static_cast<float>(t) + 20.0f;
      dst = rect{-size / 2.0f, -size / 2.0f, size, size};
      argb = bullets::WhiteWithAlpha(240 - 14 * t);
      break;
    }
    case 17:
      ac += 1;
      if (ac >= 4 || ac < 0) ac = 0;
      src.x = 209.0f + 103.0f * static_cast<float>(ac / 2);
      src.y = LunaMath::CosA(b.angle) * b.vx > 0.0f ? 116.0f : 51.0f;
      break;
    default:
      break;
  }
}

bool PictureExpired(const EnemyBullet& b, const BulletPicture& p) {
  switch (p.life) {
    case Life::kNever: return false;
    case Life::kFixed: return b.stateTimer >= p.lifetime;
    case Life::kExtraOr: return b.stateTimer >= ExtraOr(b.extra, p.lifetime);
    case Life::kRampOr:
      return static_cast<float>(b.stateTimer) >= (b.rampSpeed != 0.0f ? b.rampSpeed : static_cast<float>(p.lifetime));
  }
  return false;
}

}  // namespace

void EnemyBullet::Draw() {
  const BulletPicture* pic = (graphic >= 1) ? TableEntry(kPictures, graphic) : nullptr;
  if (pic == nullptr) return;
  const BulletPicture& p = *pic;

  if (p.hitRadius >= 0) hitRadius = p.hitRadius;
  rect src = p.src;
  rect dst = p.dst;
  const int rotation = PictureRotation(*this, p);
  uint32_t argb = PictureColour(*this, p);
  AnimatePicture(*this, src, dst, argb);
  if (p.slot >= 0) bullets::DrawQuad(*this, p.slot, src, dst, true, rotation, argb);

  // Trails, and the burst picture that moves the shot itself. A pause holds the timer the trails
  // go by, so a shot paused on a trail frame lays one in every paused frame (effects only reuse
  // their ring); the punch shot's sparks (picture 3) alone are left out while paused.
  if (p.trailKind >= 0 && stateTimer % p.trailPeriod == 0) {
    SpawnEffect(x, y, p.trailKind, p.trailParam, RandomEffectAngle());
  }
  if (graphic == 3 && animCounter % 3 == 0 && !StagePaused()) SpawnEffect(x, y, 17, 1, RandomEffectAngle());
  if (graphic == 5 && stateTimer % 2 == 0) SpawnEffect(x, y, 14, 0, angle);
  if (graphic == 14) MoveAlong(*this, angle, vx);

  if (PictureExpired(*this, p)) isDead = 1;
}
