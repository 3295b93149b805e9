#include "enemies/Hazards.h"

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/GimmickContact.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {
constexpr int kShotFire = 1;
constexpr int kShotIce = 3;
constexpr float kDepth = 32767.0f;

// ---- springs ----
constexpr float kSpringThrow[] = {-17.0f, -22.0f, -28.0f};  // weak, medium, strong
constexpr float kSpringSheetX[] = {0.0f, 120.0f, 240.0f};
constexpr int kSpringBouncing = 10;

// ---- spikes, by placement (keypad code) ----
struct SpikeLook {
  int mode;
  float normalX, normalY;  // Toge_Normal's cell
  float deathX, deathY;    // Toge_Death's cell
  float w, h;
  float ox, oy;            // the cell's top-left corner, left of and above the centre
};
constexpr SpikeLook kSpikeLooks[] = {
    {2, 434, 0, 434, 34, 40, 34, 20, 14},
    {4, 474, 0, 474, 40, 34, 40, 13, 20},
    {6, 474, 108, 474, 148, 34, 40, 20, 20},
    {8, 434, 108, 434, 142, 40, 34, 20, 20},
};

const SpikeLook* SpikeLookFor(int mode) {
  for (const SpikeLook& l : kSpikeLooks) {
    if (l.mode == mode) return &l;
  }
  return nullptr;
}

// The spike's box by placement, then the touch: her box reaches it, from 4 pixels below its
// box and from `topSlack` pixels above its top. Standing on it counts.
void SpikeTouch(cEnemyObjectBase& o, float topSlack, int damage) {
  if (o.mode == 2 || o.mode == 8) {
    o.halfWidth = 20;
    o.halfHeight = 17;
    o.RecomputeBox();
  } else if (o.mode == 4 || o.mode == 6) {
    o.halfWidth = 17;
    o.halfHeight = 20;
    o.RecomputeBox();
  }
  if (Player.boxRight >= o.boxLeft && Player.boxLeft <= o.boxRight && Player.boxTop <= o.boxBottom + 4.0f &&
      Player.boxBottom >= o.boxTop - topSlack) {
    DamagePlayer(damage);
  }
}

// ---- extending spikes ----
struct SpikeRhythm {
  int period;     // the wait restarts whenever the stage's frame count is a multiple of it
  int wait;       // frames retracted
  int step;       // pixels per frame out and in
  int holdFrames; // frames of each of the extending and retracting phases
};
constexpr SpikeRhythm kSpikeRhythms[] = {{440, 120, 2, 180}, {160, 60, 4, 50}};  // slow, fast
constexpr int kSpikeShortest = 40;
constexpr int kSpikeLongest = 240;

// ---- burners ----
constexpr int kBurnerPutOut = 3;
constexpr int kBurnerSparkAngles[] = {10922, 21844, 32766, 43688, 54610, 65532};
}  // namespace

Bane::Bane() { ApplyConstructorValues(*this, ObjectClass::Bane); }
Toge_Normal::Toge_Normal() { ApplyConstructorValues(*this, ObjectClass::Toge_Normal); }
Toge_Death::Toge_Death() { ApplyConstructorValues(*this, ObjectClass::Toge_Death); }
Nobitoge::Nobitoge() { ApplyConstructorValues(*this, ObjectClass::Nobitoge); }
Baanaa::Baanaa() { ApplyConstructorValues(*this, ObjectClass::Baanaa); }
Ryuusa::Ryuusa() { ApplyConstructorValues(*this, ObjectClass::Ryuusa); }
TogeBall::TogeBall() { ApplyConstructorValues(*this, ObjectClass::TogeBall); }

// ---- spring ----

void Bane::CheckTerrain() {
  if (!PlayerStandsOn(*this)) return;
  // A crouch turns into the rising pose, facing kept.
  if (Player.motion == MotionCrouchL) Player.motion = MotionRiseL;
  if (Player.motion == MotionCrouchR) Player.motion = MotionRiseR;
  const float* throwSpeed = TableEntry(kSpringThrow, mode);
  if (throwSpeed == nullptr) return;
  Player.vy = *throwSpeed;
  graphic = kSpringBouncing;
  animCounter = 0;
  PlaySound("SE/bane.wav");
  Player.onGround = 0;
  Player.jumpHoldFrames = Player.jumpHoldBase + 4;  // holding Jump cannot lengthen the throw
}

void Bane::Draw() {
  const float* b = TableEntry(kSpringSheetX, mode);
  if (b == nullptr) return;
  if (graphic == 0) {
    DrawStrip(22, *b, 120.0f, 40.0f, 40.0f, 20.0f, 20.0f);
  } else if (graphic == kSpringBouncing) {
    if (animCounter >= 12) {
      animCounter = 0;
      graphic = 0;
    }
    DrawStrip(22, *b + 40.0f * static_cast<float>(animCounter / 4), 120.0f, 40.0f, 40.0f, 20.0f, 20.0f);
  }
}

// ---- spikes ----

void Toge_Normal::CheckTerrain() { SpikeTouch(*this, 0.0f, 1); }
void Toge_Death::CheckTerrain() { SpikeTouch(*this, 2.0f, 10); }

void Toge_Normal::Draw() {
  if (const SpikeLook* l = SpikeLookFor(mode)) DrawStrip(22, l->normalX, l->normalY, l->w, l->h, l->ox, l->oy);
}

void Toge_Death::Draw() {
  if (const SpikeLook* l = SpikeLookFor(mode)) DrawStrip(22, l->deathX, l->deathY, l->w, l->h, l->ox, l->oy);
}

// ---- extending spikes: halfWidth is the length L, param the phase ----

void Nobitoge::Move() {
  const SpikeRhythm* r = TableEntry(kSpikeRhythms, extra);
  if (r == nullptr) return;  // any other rhythm holds it still
  int& length = halfWidth;
  int& phase = param;
  if (phase == 0) {
    if (StageState.frameCount % r->period == 0) stateTimer = 0;
    length = kSpikeShortest;
    halfHeight = 10;
    if (stateTimer > r->wait) {
      phase = 1;
      stateTimer = 0;
    }
  } else if (phase == 1) {
    if (length < kSpikeLongest) length += r->step;
    if (stateTimer > r->holdFrames) {
      phase = 2;
      stateTimer = 0;
    }
  } else if (phase == 2) {
    if (length > kSpikeShortest) length -= r->step;
    if (stateTimer > r->holdFrames) {
      phase = 0;
      stateTimer = 0;
    }
  }
}

void Nobitoge::CheckTerrain() {
  const float l = static_cast<float>(halfWidth);
  switch (mode) {
    case 2:
      boxLeft = x - 10.0f, boxRight = x + 10.0f, boxTop = y - 20.0f, boxBottom = y + l;
      break;
    case 8:
      boxLeft = x - 10.0f, boxRight = x + 10.0f, boxTop = y - l, boxBottom = y + 20.0f;
      break;
    case 6:
      boxLeft = x - 20.0f, boxRight = x + l - 8.0f, boxTop = y - 10.0f, boxBottom = y + 10.0f;
      break;
    case 4:
      boxLeft = x - l + 8.0f, boxRight = x + 20.0f, boxTop = y - 10.0f, boxBottom = y + 10.0f;
      break;
    default:
      break;
  }
  if (boxLeft < Player.posX && Player.posX < boxRight && boxTop <= Player.posY && Player.posY <= boxBottom) {
    DamagePlayer(1);
  }
}

void Nobitoge::Draw() {
  const int length = halfWidth;
  const float l = static_cast<float>(length);
  const float half = static_cast<float>(length / 2);
  const float sx = x - CameraState.x, sy = y - CameraState.y;
  const rect src{664.0f - l, 70.0f, l, 40.0f};
  if (mode == 6) {  // the strip as drawn on the sheet
    const rect dst{sx - 20.0f, sy - 20.0f, l, 40.0f};
    DrawSprite(12, &src, &dst, kDepth, 0xFFFFFFFFu);
    return;
  }
  // The other directions turn the same strip about its centre.
  rect dst{0.0f, 0.0f, l, 40.0f};
  int turn = 0;
  if (mode == 2) {
    dst.x = sx - half, dst.y = sy + half - 40.0f, turn = 0x4000;
  } else if (mode == 4) {
    dst.x = sx + 20.0f - l, dst.y = sy - 20.0f, turn = 0x8000;
  } else if (mode == 8) {
    dst.x = sx - half, dst.y = sy - half, turn = -0x4000;
  } else {
    return;
  }
  DrawSpriteRotate(12, &src, &dst, kDepth, turn, 0.0f, 0.0f, 0xFFFFFFFFu);
}

// ---- burner: graphic is the flame flag ----

void Baanaa::CheckTerrain() {
  switch (mode) {
    case 0:  // burns for good
      graphic = 1;
      break;
    case 1:  // off, then on after 120 frames
      if (stateTimer >= 120) {
        stateTimer = 0;
        mode = 2;
        graphic = 1;
      }
      break;
    case 2:  // on, then off after 180 frames
      if (stateTimer >= 180) {
        stateTimer = 0;
        mode = 1;
        graphic = 0;
      }
      break;
    case kBurnerPutOut:
      stateTimer = 0;
      graphic = 0;
      break;
    default:
      break;
  }
  if (graphic == 1 && boxLeft < Player.posX && Player.posX < boxRight && boxTop < Player.posY &&
      Player.posY < boxBottom) {
    DamagePlayer(1);
  }
  ForEachActiveBullet([this](const cPlayerBullet& b) {
    if (BulletDistance(b, *this) >= 30.0f) return;
    if (b.kind == kShotIce && mode != kBurnerPutOut) {
      stateTimer = 0;
      mode = kBurnerPutOut;
      for (int angle : kBurnerSparkAngles) SpawnEffect(x, y, 20, 2, angle);
    } else if (b.kind == kShotFire && mode != 0) {
      mode = 0;  // relit, it burns without pause
      stateTimer = 0;
      SpawnEffect(x, y, 33, 2, 0);
    }
  });
}

void Baanaa::Draw() {
  if (graphic == 1) {
    if (animCounter >= 16) animCounter = 0;
    DrawStrip(22, 305.0f + 29.0f * static_cast<float>(animCounter / 4), 164.0f, 29.0f, 94.0f, 14.0f, 57.0f);
  } else {
    if (animCounter > 120) animCounter = 0;
    DrawStrip(22, 276.0f, 164.0f, 29.0f, 94.0f, 14.0f, 57.0f);
  }
}

// ---- quicksand: vx is how fast she sinks ----

void Ryuusa::CheckTerrain() {
  if (param != 0) return;  // disabled
  if (!(boxRight > Player.boxLeft && Player.boxRight > boxLeft && boxTop < Player.boxBottom &&
        boxBottom > Player.boxTop)) {
    return;
  }
  if (Player.vy > 5.0f) Player.vy = 0.0f;  // a fall stops at the surface
  if (Player.vy > vx + 2.0f) Player.vy = vx + 1.0f;
  if (Player.vy < -4.0f) Player.vy = -3.0f;  // jumps out are weak
  // She counts as standing and may jump again, but cannot lengthen a jump.
  Player.jumpHoldLimit = 0;
  Player.inAir = 0;
  Player.onGround = 1;
  Player.jumpHoldFrames = 0;
}

void Ryuusa::Draw() {
  // The sand runs on the stage's shared frame count, which it winds back itself every 32
  // frames; other gimmicks timed by that count keep a different rhythm while sand is drawn.
  if (StageState.frameCount > 31) StageState.frameCount = 0;
  const float cell = 352.0f + 40.0f * static_cast<float>(StageState.frameCount / 8);
  if (mode == 0) DrawStrip(23, cell, 472.0f, 40.0f, 40.0f, 20.0f, 20.0f);
  if (mode == 1) DrawStrip(23, cell, 432.0f, 40.0f, 40.0f, 20.0f, 20.0f);
}

// ---- spiked ball: mode is its lifetime, extra its strength ----

void TogeBall::CheckTerrain() {
  if (mode > 0) {
    mode -= 1;
    if (mode == 0) {
      SpawnEffect(x, y, 20, 0, 0);
      isDead = 1;
    }
  }
  if (PlayerDistance() < 18.0f) {
    if (extra == 2) {
      DamagePlayer(10);
    } else if (extra < 2) {
      DamagePlayer(1);
    }
  }
}

void TogeBall::Draw() { DrawStrip(12, 640.0f + 40.0f * static_cast<float>(extra), 230.0f, 40.0f, 40.0f, 20.0f, 20.0f); }
