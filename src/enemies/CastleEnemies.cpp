/*
 * Runs the castle's enemies and fixtures: the blade-swinging armour and its statue, ghost rabbits
 * that the Light magic dispels, maids that drop spiked balls or send gusts, wall hands, ladders,
 * the chandelier and conveyor belts. Move, CheckTerrain and Draw work on the shared object fields
 * and on the global Player. Some modes end in Draw: the armour's swing and the hand's coming out
 * both finish there when animCounter reaches their last frame.
 */
#include "enemies/CastleEnemies.h"

#include <cmath>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

Armor::Armor() { ApplyConstructorValues(*this, ObjectClass::Armor); }
GorstUsagi::GorstUsagi() { ApplyConstructorValues(*this, ObjectClass::GorstUsagi); }
Meidosan::Meidosan() { ApplyConstructorValues(*this, ObjectClass::Meidosan); }
WallHand::WallHand() { ApplyConstructorValues(*this, ObjectClass::WallHand); }
Hasigo::Hasigo() { ApplyConstructorValues(*this, ObjectClass::Hasigo); }
HasigoChain::HasigoChain() { ApplyConstructorValues(*this, ObjectClass::HasigoChain); }
Shanderia::Shanderia() { ApplyConstructorValues(*this, ObjectClass::Shanderia); }
BeltConvear::BeltConvear() { ApplyConstructorValues(*this, ObjectClass::BeltConvear); }

namespace {
constexpr int kSheet = 18;      // "img/shiroenemy.png"
constexpr int kChipSheet = 11;  // "img/mapchip/comon_mapchip.png"
constexpr int kBeltSheet = 12;  // "img/commonenemy01.png"
constexpr float kDepth = 32767.0f;
constexpr int kLightMagic = 9;
constexpr int kKindTogeBall = 149;
constexpr int kKindWindShot = 401;
}  // namespace

// ---- Armor ----

void Armor::Move() {
  if (extra == 0) {
    // animCounter doubles as a cooldown. A new swing needs her within 230 px across and a count
    // above 60, and each swing restarts the count at 0.
    if (PlayerDistanceX() < 230.0f && animCounter > 60) {
      mode = 2;
      stateTimer = 0;
      animCounter = 0;
    }
    if (mode == 2) x += vx;
  }
  // Gravity acts on every extra, the statue too, adding 1 while vy is below 8.
  if (vy < 8.0f) vy += 1.0f;
  y += vy;
}

void Armor::CheckTerrain() {
  MapCollision();
  if (extra != 0) return;
  if (boxLeft < Player.posX && Player.posX < boxRight && boxTop < Player.posY && Player.posY < boxBottom)
    DamagePlayer(1);
  if (mode == 2) {
    // The blade point sits 40 px ahead on its facing side and sweeps down 2 px a count from 60
    // above the centre; count 30 puts it level with y.
    bladeX = vx < 0.0f ? x - 40.0f : x + 40.0f;
    bladeY = y - 60.0f + 2.0f * static_cast<float>(animCounter);
    if (PointDistance(bladeX, bladeY, Player.posX, Player.posY) < 30.0f) DamagePlayer(1);
  }
}

void Armor::Draw() {
  if (extra == 1) {
    DrawStrip(kSheet, vx > 0.0f ? 514.0f : 475.0f, 129.0f, 39.0f, 94.0f, 19.0f, 48.0f, false, 0.0f, 0xFFCDCDCDu);
    return;
  }
  if (extra != 0) return;  // drawn by no one, yet still there to be hit
  if (mode == 0) {
    DrawStrip(kSheet, vx > 0.0f ? 514.0f : 475.0f, 129.0f, 39.0f, 94.0f, 19.0f, 48.0f);
    return;
  }
  if (mode != 2) return;
  if (animCounter >= 60) {
    animCounter = 0;
    mode = 0;  // the swing ends; this frame still shows it
  }
  const bool lower = animCounter >= 40;
  // Counts 0-39 give frames 0-9 of the upper row and counts 40-59 give frames 0-4 of the row
  // below; facing right adds 258. For example, count 45 facing right gives frame 1 at source y
  // 387.
  const int f = lower ? (animCounter - 40) / 4 : animCounter / 4;
  const bool right = vx > 0.0f;
  const float row = (right ? 258.0f : 0.0f) + (lower ? 129.0f : 0.0f);
  DrawStrip(kSheet, 95.0f * static_cast<float>(f), row, 95.0f, 129.0f, right ? 28.0f : 68.0f, 83.0f);
}

// ---- GorstUsagi ----

void GorstUsagi::Move() {
  switch (extra) {
    case 0:
      angle = param;
      MoveStraight();
      break;
    case 1:
      MoveSlope();
      angle = LunaMath::MaskAngle(angle + 800);
      break;
    case 2:
      MoveCircle(param);
      break;
    default:
      break;
  }
}

void GorstUsagi::CheckTerrain() {
  // Holding the Light magic within 90 px dispels it with an effect and sets hp to 0.
  if (Player.magic == kLightMagic && PlayerDistance() <= 90.0f) {
    SpawnEffect(x, y, 16, 0, 0);
    hp = 0.0f;
  }
}

void GorstUsagi::Draw() {
  const int frame = AnimFrame(4, 6);
  bool right;
  if (extra == 1) {
    right = LunaMath::CosA(angle) > 0.0f && vx >= 0.0f;
  } else {
    right = vx >= 0.0f;
  }
  DrawStrip(kSheet, (right ? 717.0f : 553.0f) + 41.0f * static_cast<float>(frame), 129.0f, 41.0f, 55.0f, 20.0f,
            27.0f);
}

// ---- Meidosan ----

void Meidosan::Move() {
  if (extra < 0 || extra >= 5) return;  // hangs where it was placed
  ApplyVelocity();
  // Extra 1 drops a spiked ball every 240 counts and extra 3 sends a gust every 180, both also at
  // stateTimer 0; the gust leaves at 0x8000 unless vx is positive.
  if (extra == 1 && stateTimer % 240 == 0) {
    CreateEnemyObject(x, y, kKindTogeBall, 500, 0.0f, 0, 0);
    SpawnEffect(x, y, 30, 0, 0);
  }
  if (extra == 3 && stateTimer % 180 == 0) CreateEnemyObject(x, y, kKindWindShot, 0, 4.0f, 0, vx <= 0.0f ? 0x8000 : 0);
}

void Meidosan::CheckTerrain() {
  MapCollision();
  // Only extras 2 and 3 turn at ledges.
  if (extra == 2 || extra == 3) TurnAtLedge();
}

void Meidosan::Draw() {
  const bool broom = extra >= 4;
  const int frame = AnimFrame(8, 7);  // 56 ticks: seven walk cells, then one still picture
  float sx, sy;
  if (animCounter <= 48) {
    sx = 137.0f * static_cast<float>(frame);
    sy = broom ? 760.0f : 516.0f;
  } else {
    sx = broom ? 0.0f : 475.0f;
    sy = broom ? 840.0f : 436.0f;
  }
  DrawStrip(kSheet, sx, sy, 137.0f, 80.0f, 68.0f, 50.0f);
}

// ---- WallHand ----

int WallHand::ChaseHeading(int aim) {
  // The aim can come back as a full turn just below 0: it counts as 0.
  int a = LunaMath::MaskAngle(aim);
  // Aims from 1 to 9001 come back unchanged; for example, 5000 goes to -4000 and back. An aim of
  // 20000 gives 11000, and an aim of 0 gives 9000.
  if (a >= 1) a -= 9000;
  if (a <= 1) a += 9000;
  return a;
}

void WallHand::Move() {
  if (mode == 0) {
    // The home height is taken when she comes within 180 px across and 300 px up or down.
    hurtsPlayer = 0;
    if (PlayerDistanceX() < 180.0f && PlayerDistanceY() < 300.0f) {
      spawnY = y;
      mode = 1;
      stateTimer = 0;
      animCounter = 0;
      PlaySound("SE/ice.wav");
    }
    return;
  }
  if (mode != 2) return;  // coming out runs in the drawing
  hitRadius = 20;
  // The hand plunges 7 px a count for the first 40 counts, 280 px in all. After count 70 it rises
  // 2 px a count and waits again at spawnY.
  if (param == 0) {
    hurtsPlayer = 1;
    if (stateTimer < 40) y += 7.0f;
    if (stateTimer > 70 && y > spawnY) {
      y -= 2.0f;
      if (y <= spawnY) {
        y = spawnY;
        mode = 0;
        animCounter = 0;
        stateTimer = 0;
      }
    }
  } else if (param == 1) {
    hurtsPlayer = 1;
    vx = 3.0f;
    const int a = ChaseHeading(LunaMath::Atan2(Player.posY - y, Player.posX - x));
    angle = a;
    x += 3.0f * LunaMath::CosA(a);
    y += 3.0f * LunaMath::SinA(a);
    if (stateTimer > 240) {
      mode = 0;
      animCounter = 0;
      stateTimer = 0;
    }
  } else {
    hurtsPlayer = 0;  // out, still and harmless
  }
}

void WallHand::Draw() {
  // Coming out ends here when the count reaches 54, and mode 2 then starts with a fresh
  // stateTimer.
  if (mode == 1 && animCounter >= 54) {
    stateTimer = 0;
    animCounter = 54;
    mode = 2;
  }
  const float hand = vx < 0.0f ? 612.0f : 697.0f;
  if (mode == 1) {
    // Cells are 85 px apart, one per 5 counts; for example, count 42 gives cell 8 at x 680. From
    // count 40 the hand is drawn over them.
    DrawStrip(kSheet, 85.0f * static_cast<float>(animCounter / 5), 597.0f, 85.0f, 82.0f, 43.0f, 41.0f);
    if (animCounter >= 40) DrawStrip(kSheet, hand, 434.0f, 85.0f, 82.0f, 43.0f, 41.0f);
  } else if (mode == 2) {
    DrawStrip(kSheet, hand, 434.0f, 85.0f, 82.0f, 43.0f, 41.0f);
  }
}

// ---- Hasigo, HasigoChain, Shanderia ----

void Hasigo::Draw() { DrawStripRotate(kChipSheet, 360.0f, 0.0f, 40.0f, 40.0f, 20.0f, 20.0f, 0); }

void HasigoChain::Draw() { DrawStripRotate(kSheet, 959.0f, 0.0f, 14.0f, 40.0f, 7.0f, 20.0f, 0); }

void Shanderia::CheckTerrain() { RecomputeBox(); }

void Shanderia::Draw() {
  // Drawn at double size; the standing line lies 39 px below the top of the picture.
  const rect src{782.0f, 439.0f, 89.0f, 77.0f};
  const rect dst{x - CameraState.x - 89.0f, y - CameraState.y - 77.0f, 178.0f, 154.0f};
  DrawSpriteRotate(kSheet, &src, &dst, kDepth, 0, 0.0f, 0.0f, 0xFFFFFFFFu);
}

// ---- BeltConvear ----

void BeltConvear::CheckTerrain() {
  cPlayer& p = Player;
  // The belt acts only when her box overlaps it across and her bottom equals its top exactly, so
  // she is standing on it.
  if (!(p.boxLeft < boxRight && p.boxRight > boxLeft && p.boxBottom == boxTop)) return;
  p.onGround = 1;
  // Once the flag is set, other belt pieces skip her, so standing across two pieces moves her only
  // once.
  if (p.conveyorMoved) return;
  if (p.wallHit == 0) {
    p.x += vx;
    UpdatePlayerHitbox(p);
  } else {
    // Pressed against something: a belt running into the wall sends her away from it, one
    // running away from it draws her along at a tenth of its speed.
    if (p.wallRight && vx < 0.0f) {
      p.x += 0.1f * vx;
      UpdatePlayerHitbox(p);
    }
    if (p.wallLeft && vx < 0.0f) {
      p.vx = -vx;
      UpdatePlayerHitbox(p);
    }
    if (p.wallRight && vx > 0.0f) {
      p.vx = -vx;
      UpdatePlayerHitbox(p);
    }
    if (p.wallLeft && vx > 0.0f) {
      p.x += 0.1f * vx;
      UpdatePlayerHitbox(p);
    }
  }
  p.conveyorMoved = 1;
}

int BeltPeriod(float vx) {
  const float p = 10.0f - std::fabs(vx);
  // For example, vx -3 gives 7 counts a frame, and any speed of 9 or more gives 1.
  return p >= 1.0f ? TruncateToPixel(p) : 1;  // a faster belt turns faster
}

void BeltConvear::Draw() {
  int frames;
  float row;
  switch (mode) {
    case 0:
      frames = 4, row = 110.0f;
      break;
    case 1:
      frames = 6, row = 150.0f;
      break;
    case 2:
      frames = 4, row = 190.0f;
      break;
    default:
      return;
  }
  const int f = AnimFrame(frames, BeltPeriod(vx));
  // Leftward belts read from x 640, or from 720 for the six-frame row; rightward and still belts
  // read from 480.
  const float base = vx < 0.0f ? (mode == 1 ? 720.0f : 640.0f) : 480.0f;
  DrawStrip(kBeltSheet, base + 40.0f * static_cast<float>(f), row, 40.0f, 40.0f, 20.0f, 20.0f);
}
