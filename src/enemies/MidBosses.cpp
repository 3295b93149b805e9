/*
 * Mid-bosses, each with a hand-written attack pattern in Move, usually a mode or phase state
 * machine timed by stateTimer. The attacks spawn bullets, rabbits and other objects through
 * CreateEnemyObject. CheckTerrain runs collision where the boss needs it. Once JustKilled reports
 * the kill, PayReward throws coins, plays the burst and opens the exit from that boss's
 * MidBossExit row. The exit is a door object, a restarted auto-scroll, or a signal to the current
 * boss. Draw puts up the HP gauge and an enlarged cell through DrawBig.
 */
#include "enemies/MidBosses.h"

#include <cmath>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/Map.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"

ChuubosuUsagi::ChuubosuUsagi() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi); }
ChuubosuPanchi::ChuubosuPanchi() { ApplyConstructorValues(*this, ObjectClass::ChuubosuPanchi); }
ChuubosuSaboten::ChuubosuSaboten() { ApplyConstructorValues(*this, ObjectClass::ChuubosuSaboten); }
ChuubosuUsagi2::ChuubosuUsagi2() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi2); }
ChuubosuKaijuu::ChuubosuKaijuu() { ApplyConstructorValues(*this, ObjectClass::ChuubosuKaijuu); }
ChuubosuYukinko::ChuubosuYukinko() { ApplyConstructorValues(*this, ObjectClass::ChuubosuYukinko); }
ChuubosuMeido::ChuubosuMeido() { ApplyConstructorValues(*this, ObjectClass::ChuubosuMeido); }
ChuubosuSiroma::ChuubosuSiroma() { ApplyConstructorValues(*this, ObjectClass::ChuubosuSiroma); }
ChuubosuUsagi3::ChuubosuUsagi3() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi3); }
ChuubosuKimokuro::ChuubosuKimokuro() { ApplyConstructorValues(*this, ObjectClass::ChuubosuKimokuro); }

namespace {

constexpr int kKindOkane = 100;
constexpr int kKindNormalDoor = 220;
constexpr int kKindEnemyBullet = 400;
constexpr int kRewardCoins = 20;

// ---- the reward and the way out ----

enum class ExitKind { Door, Scroll, BossSignal };

// Only the fields of its own kind are read. The helpers below fill the others with zeros.
struct MidBossExit {
  ExitKind kind;
  float doorX, doorY;      // a door's place in the arena (absolute map pixels)
  int map, tileX, tileY;   // where the door leads
  float scrollSpeed;       // the auto-scroll that starts again
  int scrollAngle;
};

constexpr MidBossExit DoorExit(float x, float y, int map, int tileX, int tileY) {
  return {ExitKind::Door, x, y, map, tileX, tileY, 0.0f, 0};
}
constexpr MidBossExit ScrollExit(float speed, int angle) { return {ExitKind::Scroll, 0, 0, 0, 0, 0, speed, angle}; }
constexpr MidBossExit kBossSignal{ExitKind::BossSignal, 0, 0, 0, 0, 0, 0.0f, 0};

constexpr MidBossExit kUsagiExit = DoorExit(520.0f, 1060.0f, 3, 2, 19);
constexpr MidBossExit kPanchiExit = DoorExit(600.0f, 660.0f, 4, 1, 17);
constexpr MidBossExit kSabotenExit = ScrollExit(2.0f, 500);
constexpr MidBossExit kUsagi2Exit = ScrollExit(2.0f, 0);
constexpr MidBossExit kYukinkoExit = DoorExit(1120.0f, 580.0f, 3, 1, 20);
constexpr MidBossExit kMeidoExit = DoorExit(1400.0f, 660.0f, 4, 2, 12);
constexpr MidBossExit kSiromaExit = DoorExit(840.0f, 660.0f, 3, 10, 12);
constexpr MidBossExit kUsagi3Exit = DoorExit(840.0f, 660.0f, 5, 10, 12);
constexpr MidBossExit kKimokuroExit = DoorExit(480.0f, 1060.0f, 7, 2, 16);

void OpenExit(const MidBossExit& e) {
  switch (e.kind) {
    case ExitKind::Door:
      // The door object takes the target map as its mode, tileY in the extra slot and tileX in the
      // angle slot. The effect appears 20 px below it.
      CreateEnemyObject(e.doorX, e.doorY, kKindNormalDoor, e.map, 0.0f, e.tileY, e.tileX);
      SpawnEffect(e.doorX, e.doorY + 20.0f, 10, 0, 0);
      return;
    case ExitKind::Scroll:
      // Camera mode 1 is the auto-scroll that ChuubosuUsagi3::MapCollision also tests.
      CameraState.mode = 1;
      CameraState.scrollSpeed = e.scrollSpeed;
      CameraState.scrollAngle = e.scrollAngle;
      return;
    case ExitKind::BossSignal:
      AdvanceCurrentBossState();  // the race boss waits for this; nothing when no boss is live
      return;
  }
}

// The burst at the body and its sound.
void BreakBurst(const cEnemyObjectBase& o) {
  SpawnEffect(o.x, o.y, 50, 0, 0);
  PlaySound("SE/bossbrake.wav");
}

// Twenty coins thrown up from (x, coinY), the burst, and the exit.
void PayReward(const cEnemyObjectBase& o, float coinY, int coinLift, const MidBossExit& e) {
  for (int n = 0; n < kRewardCoins; ++n) {
    // For a non-negative GameRand this gives -2.0 to 1.6 in steps of 0.4. coinLift goes in the
    // angle slot.
    const float speed = static_cast<float>(GameRand() % 10 - 5) * 0.4f;
    CreateEnemyObject(o.x, coinY, kKindOkane, 2, speed, 0, coinLift);
  }
  BreakBurst(o);
  OpenExit(e);
}

// A mid-boss that fell out of its arena (200 px below the map) takes no reward with it, but its
// arena must not stay shut: the way out still opens.
bool FellOut(uint8_t wasDead, const cEnemyObjectBase& o) { return wasDead == 0 && o.isDead == 1; }

// ---- shared pieces ----

void Shot(float x, float y, int type, float speed, int angle, int extra = 0) {
  // Every boss bullet is kind 400. The angle is masked, so sums such as spiralAngle + 2000 may run
  // past a full turn.
  CreateEnemyObject(x, y, kKindEnemyBullet, type, speed, extra, LunaMath::MaskAngle(angle));
}

// The rabbit spawns at the boss's centre in mode 0, with param in the angle slot.
void SummonRabbit(const cEnemyObjectBase& o, int kind, float speed, int param) {
  CreateEnemyObject(o.x, o.y, kind, 0, speed, 0, param);
}

// Angle16 from (x, y) to the heroine's committed position, with a vertical offset on her side.
int AimFrom(float x, float y, float playerDy = 0.0f) {
  // A positive playerDy aims below her. ChuubosuKaijuu passes 25.
  return LunaMath::MaskAngle(LunaMath::Atan2(Player.posY + playerDy - y, Player.posX - x));  // (dy, dx)
}

// hp is truncated toward zero for the bar.
void DrawGauge(float hp, int gaugeMax) { DrawBossHpBar(static_cast<int>(hp), gaugeMax); }

// One enlarged quad: source {sx, sy, sw, sh}, drawn w x h at (x - camera x - ox, y - camera y - oy).
void DrawBig(const cEnemyObjectBase& o, int slot, float sx, float sy, float sw, float sh, float ox, float oy, float w,
             float h) {
  DrawSlotQuad(slot, sx, sy, sw, sh, o.x - CameraState.x - ox, o.y - CameraState.y - oy, w, h);
}

// A tie counts as right.
bool PlayerRightOrLevel(const cEnemyObjectBase& o) { return Player.posX >= o.x; }

// ---- the rabbit throwers ----

struct RabbitSummon {
  // The phase-1 stateTimer value on which this rabbit appears.
  int timer;
  bool sound;
  int kind;
  float speedOffset;  // added to its own vx
  int param;
  bool signOnly;      // speed 1.0 or -1.0 by the sign of its vx instead
};

struct RabbitThrower {
  int effectAt;  // the jump's warning
  // The stateTimer value on which it leaps with vy -12 and restarts the timer.
  int jumpAt;
  const RabbitSummon* summons;
  int summonCount;
};

constexpr RabbitSummon kUsagiSummons[] = {
    {120, true, 1, 0.0f, 9, false},
    {125, false, 2, -1.0f, 9, false},
    {130, true, 4, 1.0f, 0, false},
    {135, false, 9, 0.5f, 0, false},
};
constexpr RabbitSummon kUsagi2Summons[] = {
    {120, true, 1, 0.0f, 9, false}, {125, false, 2, -1.0f, 9, false}, {130, true, 4, 1.0f, 0, false},
    {135, false, 9, 0.5f, 0, false}, {140, true, 6, 1.0f, 0, false},  {145, false, 8, 0.0f, 0, true},
};
// Usagi warns at 120 and leaps at 140. Usagi2 does the same 20 frames sooner.
constexpr RabbitThrower kUsagiRule{120, 140, kUsagiSummons, 4};
constexpr RabbitThrower kUsagi2Rule{100, 120, kUsagi2Summons, 6};
// Summoning pauses on any frame where CountMatching reports 20 or more.
constexpr int kRabbitCap = 20;
constexpr int kJumpsBeforeSummons = 3;

// Counts enemy objects whose kind equals this boss's param and whose mode equals its own mode.
// Null entries are skipped.
int CountMatching(const cEnemyObjectBase& o) {
  int n = 0;
  for (const cEnemyObjectBase* other : ObjectLists::EnemyObjects) {
    if (other != nullptr && other->kind == o.param && other->mode == o.mode) ++n;
  }
  return n;
}

// Phase 0 walks and jumps. Phase 1 hangs in place and summons on the exact frames of its table,
// then walking resumes after 200 frames. jumpCount is reset on the way into phase 1.
void RunRabbitThrower(cEnemyObjectBase& o, const RabbitThrower& rule, int32_t& rabbitCount, int32_t& jumpCount,
                      int32_t& phase) {
  if (phase == 0) {
    o.ApplyVelocity();
    if (o.stateTimer == rule.effectAt) SpawnEffect(o.x, o.y, 35, 0, 0);
    if (o.stateTimer >= rule.jumpAt) {
      PlaySound("SE/ball.wav");
      o.vy = -12.0f;
      jumpCount += 1;
      o.stateTimer = 0;
    }
    // This test runs in the same frame as the third leap. Its vy of -12 is zeroed before it moves,
    // and the timer restarts at 0, which matches no summon frame.
    if (jumpCount >= kJumpsBeforeSummons) {  // the last jump is cut off at once
      phase = 1;
      o.vy = 0.0f;
      o.stateTimer = 0;
      jumpCount = 0;
    }
  }
  if (phase == 1) {  // it hangs where it is
    rabbitCount = CountMatching(o);
    if (rabbitCount < kRabbitCap) {
      for (int i = 0; i < rule.summonCount; ++i) {
        const RabbitSummon& s = rule.summons[i];
        if (o.stateTimer != s.timer) continue;
        if (s.sound) PlaySound("SE/puni.wav");
        // Example: with vx 3 and speedOffset -1 the rabbit gets 2. A signOnly row gives 1.0, or
        // -1.0 when vx is negative.
        const float speed = s.signOnly ? (o.vx >= 0.0f ? 1.0f : -1.0f) : o.vx + s.speedOffset;
        SummonRabbit(o, s.kind, speed, s.param);
      }
    }
    if (o.stateTimer >= 200) {
      phase = 0;
      o.stateTimer = 0;
    }
  }
}

// The big rabbit's walk cycle: faster steps at higher speed, from 8 px a frame at the pace of 6.
void DrawRabbitThrower(cEnemyObjectBase& o, int frame) {
  const bool right = o.vx >= 0.0f;
  // Right-facing cells start six cells in (246 px). The 41 x 32 cell is drawn three times larger.
  const float sx = 41.0f * static_cast<float>(right ? frame + 6 : frame);
  DrawBig(o, 13, sx, 0.0f, 41.0f, 32.0f, 61.0f, 48.0f, 123.0f, 96.0f);
}

int RabbitWalkPeriod(float vx) {
  const float s = std::fabs(vx);
  // |vx| is truncated. Below 8 the period is 9 - a, so vx -2.5 gives 7 and |vx| 7.9 gives 2. From
  // 8 upward a is 6, which gives 3.
  const int a = s < 8.0f ? static_cast<int>(s) : 6;
  return 9 - a;
}

}  // namespace

// ---- ChuubosuUsagi, ChuubosuUsagi2 ----

void ChuubosuUsagi::Move() { RunRabbitThrower(*this, kUsagiRule, rabbitCount, jumpCount, phase); }
void ChuubosuUsagi2::Move() { RunRabbitThrower(*this, kUsagi2Rule, rabbitCount, jumpCount, phase); }

void ChuubosuUsagi::CheckTerrain() {
  // Read before MapCollision, so FellOut can see isDead go from 0 to 1 during this call.
  const uint8_t wasDead = isDead;
  MapCollision();
  if (FellOut(wasDead, *this)) {
    OpenExit(kUsagiExit);
  } else if (JustKilled()) {
    // Coins here get -7 in the angle slot, against -4 for the other bosses.
    PayReward(*this, y, -7, kUsagiExit);
  }
}

void ChuubosuUsagi2::CheckTerrain() {
  // Only a kill opens kUsagi2Exit here.
  MapCollision();
  if (JustKilled()) PayReward(*this, y, -4, kUsagi2Exit);
}

void ChuubosuUsagi::Draw() {
  DrawGauge(hp, gaugeMax);
  DrawRabbitThrower(*this, AnimFrame(5, RabbitWalkPeriod(vx)));
}

void ChuubosuUsagi2::Draw() {
  DrawGauge(hp, gaugeMax);
  DrawRabbitThrower(*this, AnimFrame(5, RabbitWalkPeriod(vx)));
}

// ---- ChuubosuUsagi3: a jump from every landing, two rabbits with each ----

void ChuubosuUsagi3::Move() {
  if (phase == 0) {
    ApplyVelocity();
    if (stateTimer == 100) SpawnEffect(x, y, 35, 0, 0);
    // onGround comes from this boss's own MapCollision in the previous CheckTerrain.
    if (onGround == 1) {  // landed in the last collision step
      PlaySound("SE/ball.wav");
      jumpCount += 1;
      vy = -14.0f;
      stateTimer = 0;
      PlaySound("SE/puni.wav");
      if (hitWall == 1) vx = -vx;
      // For a non-negative GameRand the first rabbit is a kind from 1 to 9 and the second from 1
      // to 10. Both fly with param 9.
      const int first = GameRand() % 9 + 1;
      SummonRabbit(*this, first, vx, 9);
      const int second = GameRand() % 10 + 1;
      SummonRabbit(*this, second, vx, 9);
    }
    // Eight landings end the bouncing. The leap just started is cancelled by zeroing vy.
    if (jumpCount >= 8) {
      phase = 1;
      vy = 0.0f;
      stateTimer = 0;
      jumpCount = 0;
    }
  }
  if (phase == 1) {
    if (stateTimer == 60) {
      PlaySound("SE/puni.wav");
      // Three rabbits at vx, vx + 1 and vx - 1.
      for (const float dv : {0.0f, 1.0f, -1.0f}) {
        const int kind = GameRand() % 9 + 1;
        SummonRabbit(*this, kind, vx + dv, 9);
      }
    }
    if (stateTimer >= 100) phase = 0;
  }
}

void ChuubosuUsagi3::CheckTerrain() {
  const uint8_t wasDead = isDead;
  MapCollision();
  if (FellOut(wasDead, *this)) {
    OpenExit(kUsagi3Exit);
  } else if (JustKilled()) {
    PayReward(*this, y, -4, kUsagi3Exit);
  }
}

void ChuubosuUsagi3::MapCollision() {
  // The flags are cleared each call, so Move sees only what this pass found.
  hitWall = 0;
  onGround = 0;
  hitCeiling = 0;
  // A shootable boss with hp below 1 skips all collision.
  if (hp < 1.0f && shootable == 1) return;

  const float hw = static_cast<float>(halfWidth);
  const float hh = static_cast<float>(halfHeight);

  // Chips: it lands on them and bumps its head, and passes through their sides.
  ForEachMapChipNear([&] { return MapChipArea{x - hw, y - hh, x + hw, y + hh}; }, [&](const cMapHitObjectBase& chip) {
    // Chips that are neither solid nor one-way are ignored entirely.
    if (chip.solid == 0 && chip.oneWay == 0) return;
    const float h = static_cast<float>(chip.half);
    const float cl = chip.x - h, cr = chip.x + h, ct = chip.y - h, cb = chip.y + h;
    const float l = x - hw, r = x + hw, t = y - hh, b = y + hh;
    if (!(l < cr && cl < r && t < cb && ct < b)) return;
    const float a = std::fabs(vx);
    // Landing requires the chip's top to be no higher than 4 px plus this frame's fall above its
    // bottom edge. With b 400 and vy 6, chip.top must be at least 390.
    if (vy >= 0.0f && chip.top >= b - vy - 4.0f) {
      y = ct - hh;
      vy = 0.0f;
      onGround = 1;
    } else if (r - a - 2.0f > cl && l + a + 2.0f < cr && (vy < 0.0f || LunaMath::SinA(angle) * vx < 0.0f) &&
               t - vy > cb - 9.0f) {
      // Only solid chips stop a rise. It jumps up through one-way chips.
      if (chip.solid != 0) {
        y = cb + hh;
        // A small downward speed starts the fall again at once.
        vy = 0.1f;
        hitCeiling = 1;
      }
    }
  });

  // Platforms among the objects stop and turn it as they stop anything.
  for (std::size_t i = 0; i < ObjectLists::EnemyObjects.size(); ++i) {
    cEnemyObjectBase* other = ObjectLists::EnemyObjects[i];
    // An object counts as a platform when its solidTop is 1, or when its kind is 95.
    if (other == nullptr || (other->solidTop != 1 && other->kind != 95)) continue;
    const float ow = static_cast<float>(other->halfWidth), oh = static_cast<float>(other->halfHeight);
    const float ol = other->x - ow, orr = other->x + ow, ot = other->y - oh, ob = other->y + oh;
    const float l = x - hw, r = x + hw, t = y - hh, b = y + hh;
    if (!(l < orr && ol < r && t < ob && ot < b)) continue;
    const float a = std::fabs(vx);
    if (vy >= 0.0f && other->boxTop >= b - vy - 4.0f) {
      y = other->boxTop - hh;
      // When sin(angle) times vx is positive, it is lifted a further vx + 4 px.
      if (LunaMath::SinA(angle) * vx > 0.0f) y -= vx + 4.0f;
      onGround = 1;
      vy = 0.0f;
    } else if (r - a > ol && l + a < orr && (vy < 0.0f || LunaMath::SinA(angle) * vx < 0.0f) && t > ob - 5.0f) {
      y = other->boxBottom + hh;
      vy = 0.1f;
      hitCeiling = 1;
    } else if ((ot <= b && t <= ot) || ob <= b) {
      hitWall = 1;
      if (vx > 0.0f) {
        // It is pushed 2 px clear of the object. The box is updated so later objects in this loop
        // test the new place.
        x = other->boxLeft - hw - 2.0f;
      } else if (vx < 0.0f) {
        x = other->boxRight + hw + 2.0f;
      }
      boxLeft = x - hw;
      boxRight = x + hw;
      // It turns only when reverseAtWall is set. The map edges below always turn it.
      if (reverseAtWall == 1) vx = -vx;
    }
  }

  // The map's sides and the auto-scrolling view turn it back.
  const float widthPx = static_cast<float>(CurrentMap.widthPx);
  // The right limit is 20 px inside the map's width.
  if (x + hw >= widthPx - 20.0f) {
    x = widthPx - hw - 20.0f;
    hitWall = 1;
    vx = -vx;
  }
  if (x - hw < -40.0f) {
    // hw - 39 puts its left edge at -39, 1 px inside the -40 limit, so the next frame does not
    // turn it again.
    x = hw - 39.0f;
    hitWall = 1;
    vx = -vx;
  }
  if (CameraState.mode == 1) {
    // During auto-scroll it turns back when it passes 800 px right of camera x while moving right,
    // or left of camera x while moving left.
    if ((x > CameraState.x + 800.0f && vx > 0.0f) || (x < CameraState.x && vx < 0.0f)) vx = -vx;
  }
  // This isDead is what FellOut picks up in CheckTerrain.
  if (y + hh >= static_cast<float>(CurrentMap.heightPx) + 200.0f) isDead = 1;
  RecomputeBox();
}

void ChuubosuUsagi3::Draw() {
  DrawGauge(hp, gaugeMax);
  // A counter from 0 to 55 gives cells 0 to 7 at 7 frames each. The 96 x 100 cell is drawn three
  // times larger.
  if (animCounter > 55 || animCounter < 0) animCounter = 0;
  const float f = static_cast<float>(animCounter / 7);
  const float row = vx < 0.0f ? 288.0f : 388.0f;
  DrawBig(*this, 13, 96.0f * f, row, 96.0f, 100.0f, 144.0f, 150.0f, 288.0f, 300.0f);
}

// ---- ChuubosuPanchi: waits, charges along the floor, stands and blows gusts ----

void ChuubosuPanchi::Move() {
  // Phase 0 waits 60 frames, then the charge begins.
  if (phase == 0 && stateTimer >= 60) {
    phase = 1;
    stateTimer = 0;
    magicKind = 18;
  }
  if (phase == 1) {
    ApplyVelocity();
    if (stateTimer >= 600) {
      // chargeCount is only incremented here.
      chargeCount += 1;
      phase = 2;
      stateTimer = 0;
    }
  }
  if (phase == 2) {
    if (stateTimer >= 300) {  // fourteen gusts, 90 to 285: the 300th frame only ends it
      phase = 0;
      stateTimer = 0;
    } else {
      // The side the heroine is on when it stops sets its facing and its next charge.
      if (stateTimer == 1) vx = Player.posX >= x ? 8.0f : -8.0f;
      // This is recomputed every frame but used only on shot frames. Facing right, it falls within
      // 10000 of 0. Facing left, it falls between 22768 and 42767.
      angle = vx > 0.0f ? GameRand() % 20000 - 10000 : GameRand() % 20000 + 22768;
      if (stateTimer >= 90 && stateTimer % 15 == 0) {
        PlaySound("SE/windshot.wav");
        Shot(x, y, 5, 6.0f, angle);
      }
    }
  }
  RecomputeBox();
}

void ChuubosuPanchi::CheckTerrain() {
  const uint8_t wasDead = isDead;
  MapCollision();
  if (FellOut(wasDead, *this)) {
    OpenExit(kPanchiExit);
  } else if (JustKilled()) {
    PayReward(*this, y, -4, kPanchiExit);
  }
}

void ChuubosuPanchi::Draw() {
  const bool right = vx >= 0.0f;
  // The gust pose uses row 453 with seven cells per facing. The other phases use row 341 with six.
  // Cells are drawn at double size.
  if (phase == 2) {
    const int f = AnimFrame(7, 5);
    DrawBig(*this, 12, 112.0f * static_cast<float>(right ? f + 7 : f), 453.0f, 112.0f, 112.0f, 112.0f, 132.0f, 224.0f,
            224.0f);
  } else {
    const int f = AnimFrame(6, 5);
    DrawBig(*this, 12, 112.0f * static_cast<float>(right ? f + 6 : f), 341.0f, 112.0f, 112.0f, 112.0f, 132.0f, 224.0f,
            224.0f);
  }
  DrawGauge(hp, gaugeMax);
}

// ---- ChuubosuSaboten: walks across the view growing and shrinking, attacks past its left edge ----

namespace {
// One of the shots that fall from the top edge of the view.
void DropFromTop(float xFromCameraLeft) {
  Shot(CameraState.x + xFromCameraLeft, CameraState.y - 20.0f, 15, 4.0f, 0x4000);
}
}  // namespace

void ChuubosuSaboten::Move() {
  hurtsPlayer = 0;  // its touch is its own box test
  if (mode == 0) {
    // halfHeight swings by 6 a frame between 194 and 524. The limits are checked before the step,
    // so 518 climbs to 524 before turning, and 200 falls to 194.
    if (halfHeight >= 520) growing = 0;
    if (halfHeight < 200) growing = 1;
    halfHeight += growing == 1 ? 6 : -6;
    if (x > CameraState.x + 800.0f) walkRight = 0;
    // Walking off the left of the view turns it right and starts the attack. Walking past 800 px
    // right of camera x only turns it left.
    if (x < CameraState.x) {
      walkRight = 1;
      stateTimer = 0;
      mode = 1;
    }
    x += walkRight == 1 ? 2.0f : -2.0f;
  }
  if (mode == 1) {
    const int t = stateTimer;
    // For the first 120 frames it fires upward from its top edge every 2 frames, 60 shots in all.
    if (t % 2 == 0 && t < 120) {
      Shot(x, y - static_cast<float>(halfHeight), 15, 12.0f, -0x4000);
      volleyX = 0;
    }
    if (t % 7 == 0) {
      // Multiples of 7 from 182 to 245 make ten drops at 91 to 910 px. From 266 to 329 another ten
      // step back to 130 px.
      if (t >= 181 && t <= 249) {  // a row sweeping right
        volleyX += 91;
        DropFromTop(static_cast<float>(volleyX));
      }
      if (t >= 261 && t <= 329) {  // and back left
        volleyX -= 78;
        DropFromTop(static_cast<float>(volleyX));
      }
      if (t > 400) {  // then anywhere
        volleyX = GameRand() % 800;
        DropFromTop(static_cast<float>(volleyX));
      }
    }
    // It goes back to walking right, nudged 4 px so the left-edge test does not fire again at
    // once.
    if (t > 600) {
      mode = 0;
      stateTimer = 0;
      x += walkRight == 1 ? 4.0f : -4.0f;
    }
  }
  // The box stays 120 px wide and follows the current halfHeight.
  const float hh = static_cast<float>(halfHeight);
  boxLeft = x - 60.0f;
  boxRight = x + 60.0f;
  boxTop = y - hh;
  boxBottom = y + hh;
}

void ChuubosuSaboten::CheckTerrain() {
  if (JustKilled()) {
    PayReward(*this, y - 120.0f, -4, kSabotenExit);
    // On the kill frame the contact test is skipped.
    return;
  }
  // Contact is judged at her committed point, not her box.
  if (boxLeft < Player.posX && Player.posX < boxRight && boxTop < Player.posY && Player.posY < boxBottom) {
    DamagePlayer(1);
  }
}

void ChuubosuSaboten::Draw() {
  DrawGauge(hp, gaugeMax);
  const int f = AnimFrame(5, 4);
  const float hh = static_cast<float>(halfHeight);
  // The source is halfHeight / 2 tall and is drawn 2 * halfHeight tall: four times larger
  // vertically, with 37 px wide drawn at 120.
  DrawBig(*this, 16, 37.0f * static_cast<float>(f), 0.0f, 37.0f, static_cast<float>(halfHeight / 2), 60.0f, hh, 120.0f,
          2.0f * hh);
}

// ---- ChuubosuKaijuu: stands still; a spiral with one gap, or aimed volleys ----

void ChuubosuKaijuu::Move() {
  if (mode == 0 && stateTimer > 180) {
    // This boss picks only between modes 1 and 2 (for a non-negative GameRand). It does not use
    // ChooseAttack.
    mode = GameRand() % 2 + 1;
    stateTimer = 0;
    angle = 0;
    magicKind = 1;
    carriesMagic = 1;
  }
  if (mode == 1) {
    if (stateTimer == 0) {
      angle = 0;
      // The gap opens somewhere between 15000 and 31999 along the spiral.
      gapAngle = GameRand() % 17000 + 15000;
    }
    if (stateTimer % 10 == 0) {
      angle += 1600;
      Shot(x, y, 16, 0.01f, angle);
      PlaySound("SE/magic_fire.wav");
    }
    // Raising gapAngle to 70000, beyond the 65536 end, keeps a second gap from opening.
    if (angle > gapAngle) {  // one skipped arc per spiral
      angle += 9000;
      gapAngle = 70000;
    }
    if (angle > 65536) {
      mode = 0;
      stateTimer = 0;
    }
  }
  if (mode == 2) {
    const int t = stateTimer;
    if (t < 200 && t % 10 == 0) SpawnEffect(x - 30.0f, y, 33, 3, RandomEffectAngle());
    // Three volleys of four aimed shots each, on frames 200-260, 320-380 and 440-500. Each shot
    // leaves from 20 px above its centre.
    const bool volley = (t >= 200 && t <= 260) || (t >= 320 && t <= 380) || (t >= 440 && t <= 500);
    if (volley && t % 20 == 0) {
      angle = AimFrom(x, y, 25.0f);
      PlaySound("SE/magic_fire.wav");
      Shot(x, y - 20.0f, 16, 0.04f, angle);
    }
    if (t > 600) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

void ChuubosuKaijuu::CheckTerrain() {
  // No coins and no door here. Defeat plays the burst and signals the current boss.
  if (!JustKilled()) return;
  BreakBurst(*this);
  OpenExit(kBossSignal);
}

void ChuubosuKaijuu::Draw() {
  DrawGauge(hp, gaugeMax);
  // It faces the heroine, not its motion.
  const bool right = PlayerRightOrLevel(*this);
  int cell;
  if (mode == 0) {
    const int f = AnimFrame(2, 9);
    cell = right ? f : f + 4;
  } else {
    const int f = AnimFrameHold(2, 9);
    cell = right ? f + 6 : f + 2;
  }
  DrawBig(*this, 16, 35.0f * static_cast<float>(cell), 425.0f, 35.0f, 35.0f, 70.0f, 70.0f, 140.0f, 140.0f);
}

// ---- the map-placed four: idle, then an attack drawn with rand() % 3 + 1 ----

namespace {
// Idle past `idleFrames`: the attack is drawn, the timer restarts, and the attack runs at once.
bool ChooseAttack(cEnemyObjectBase& o, int idleFrames) {
  if (o.mode != 0 || o.stateTimer <= idleFrames) return false;
  // An attack from 1 to 3 for a non-negative GameRand. Each boss reads mode in the same frame.
  o.mode = GameRand() % 3 + 1;
  o.stateTimer = 0;
  o.angle = 0;
  return true;
}

void EndAttack(cEnemyObjectBase& o) {
  o.mode = 0;
  o.stateTimer = 0;
}
}  // namespace

// ---- ChuubosuYukinko: drifts back toward the middle of its arena ----

void ChuubosuYukinko::Move() {
  // Past 1000 px or short of 200 px it steers back by 0.02 a frame, up to 2 px a frame. In
  // between, vx is kept as it is.
  if (x > 1000.0f && vx > -2.0f) vx -= 0.02f;
  if (x < 200.0f && vx < 2.0f) vx += 0.02f;
  if (ChooseAttack(*this, 90)) {
    magicKind = 3;
    carriesMagic = 1;
  }
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 60) {
      // Eighteen shots 3640 units apart: 3640 * 18 = 65520, so an almost full ring.
      for (int k = 1; k <= 18; ++k) Shot(x, y, 4, 1.0f, 3640 * k, 900);
    }
    if (t >= 200) EndAttack(*this);
  } else if (mode == 2) {
    // 21 aimed shots, every 10 frames from 70 to 270. lastAim holds the latest one.
    if (t >= 70 && t <= 270 && t % 10 == 0) {
      lastAim = AimFrom(x, y);
      Shot(x, y, 4, 2.0f, lastAim, 1200);
    }
    if (t >= 520) EndAttack(*this);
  } else if (mode == 3) {
    if (t == 60) CreateEnemyObject(x, y, 135, 0, -0.1f, 500, 0);  // a wind pushing her left
    if (t >= 400) EndAttack(*this);
  }
  x += vx;
}

void ChuubosuYukinko::CheckTerrain() {
  if (JustKilled()) PayReward(*this, y, -4, kYukinkoExit);
}

void ChuubosuYukinko::Draw() {
  DrawGauge(hp, gaugeMax);
  const int f = AnimFrame(2, 9);
  // The base is 204 with the heroine to the right and 144 otherwise. Two 30 px cells are used per
  // side.
  const float sx = 30.0f * static_cast<float>(f) + (Player.posX > x ? 204.0f : 144.0f);
  DrawBig(*this, 17, sx, 41.0f, 30.0f, 41.0f, 60.0f, 82.0f, 120.0f, 164.0f);
}

// ---- ChuubosuMeido: follows the heroine, sends ghosts, slow fields, winds, a flying rabbit ----

void ChuubosuMeido::Move() {
  // It accelerates 0.02 a frame toward her. The limit is checked before the step, so the speed can
  // reach 3.52.
  if (Player.posX < x && vx > -3.5f) vx -= 0.02f;
  if (Player.posX > x && vx < 3.5f) vx += 0.02f;
  ChooseAttack(*this, 130);
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 100 || t == 150) {  // a ghost in from the right edge at her height
      CreateEnemyObject(CameraState.x + 800.0f, Player.posY, 117, 0, -2.0f, 1, 200);
    }
    if (t >= 200) EndAttack(*this);
  } else if (mode == 2) {
    if (t == 90 || t == 180) {
      lastAim = AimFrom(x, y);
      // Kind 403 is aimed at her from 50 px below its centre.
      CreateEnemyObject(x, y + 50.0f, 403, 0, 2.5f, 0, lastAim);
    }
    if (t == 100 || t == 150 || t == 200) {
      const int y1 = GameRand() % 70;
      // Each frame listed sends a pair of kind 401 objects, one left and one right, each at a
      // random height of 0 to 69 px below its centre.
      CreateEnemyObject(x, y + static_cast<float>(y1), 401, 0, -5.0f, 0, 0);
      const int y2 = GameRand() % 70;
      CreateEnemyObject(x, y + static_cast<float>(y2), 401, 0, 5.0f, 0, 0);
    }
    if (t > 219) EndAttack(*this);
  } else if (mode == 3) {
    if (t == 30) SpawnEffect(x, y, 10, 0, 0);
    if (t == 60) {
      // Angle 0 or 0x8000, chosen at random.
      const int side = GameRand() % 2 == 0 ? 0 : 0x8000;
      CreateEnemyObject(x, y, 140, 0, 1.0f, 500, side);
    }
    if (t > 219) EndAttack(*this);
  }
  x += vx;
}

void ChuubosuMeido::CheckTerrain() {
  MapCollision();
  // The stop lasts only until the pursuit in Move speeds it up again.
  if (hitWall == 1) vx = 0.0f;
  if (JustKilled()) PayReward(*this, y, -4, kMeidoExit);
}

void ChuubosuMeido::Draw() {
  DrawGauge(hp, gaugeMax);
  if (animCounter > 55 || animCounter < 0) animCounter = 0;
  // A counter of 0-48 walks cells 0-6 of row 760. From 49 to 55 it holds the cell at (0, 840).
  const float sx = animCounter <= 48 ? 137.0f * static_cast<float>(animCounter / 7) : 0.0f;
  const float sy = animCounter <= 48 ? 760.0f : 840.0f;  // the last frames: a closing pose
  DrawBig(*this, 18, sx, sy, 137.0f, 80.0f, 205.0f, 150.0f, 411.0f, 240.0f);
}

// ---- ChuubosuSiroma: creeps left under a rain of stars, and casts the heroine's own rain ----

namespace {
constexpr int kStarSlant = 19384;  // falling steeply down and to the right

void StarFromAbove(float x, int angle) { Shot(x, CameraState.y - 70.0f, 9, 5.0f, angle); }
}  // namespace

void ChuubosuSiroma::Move() {
  // vx is forced every frame, so the stop that CheckTerrain gives at a wall lasts one frame.
  vx = -0.2f;
  if (ChooseAttack(*this, 130)) {
    magicKind = 23;
    carriesMagic = 1;
  }
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 0) SpawnEffect(x, y, 9, 0, 0);
    // Each star falls at a random x up to 899 px right of camera x.
    if (t > 50 && t % 6 == 0) StarFromAbove(CameraState.x + static_cast<float>(GameRand() % 900), kStarSlant);
    // The rain of magic 23, on the heroine's side: it hurts whatever it falls on, this one too.
    if (t == 180) SpawnPlayerBullet(x, CameraState.y - 70.0f, 23, 23, 0x4000, 1);
    if (t >= 200) EndAttack(*this);
  } else if (mode == 2) {
    if (t == 60) {
      // Fifteen stars, at x - 710 to x + 550, 90 px apart.
      for (int k = 1; k <= 15; ++k) StarFromAbove(x - 800.0f + 90.0f * static_cast<float>(k), kStarSlant);
    }
    if (t >= 90) EndAttack(*this);
  } else if (mode == 3) {
    if (t == 30) SpawnEffect(x, y, 10, 0, 0);
    if (t > 50 && t % 6 == 0) {
      // 11385 to 21384 for a non-negative GameRand.
      lastAim = 21384 - GameRand() % 10000;
      StarFromAbove(CameraState.x + static_cast<float>(GameRand() % 900), lastAim);
    }
    if (t == 180) SpawnPlayerBullet(x, CameraState.y - 70.0f, 23, 23, 0x4000, 1);
    if (t >= 220) EndAttack(*this);
  }
  x += vx;
}

void ChuubosuSiroma::CheckTerrain() {
  MapCollision();
  if (hitWall == 1) vx = 0.0f;
  if (JustKilled()) PayReward(*this, y, -4, kSiromaExit);
}

void ChuubosuSiroma::Draw() {
  DrawGauge(hp, gaugeMax);
  // This class keeps vx at -0.2 or 0, so right stays false and the left-facing cells are drawn.
  const bool right = vx > 0.0f;
  int cell;
  if (mode == 0) {
    const int f = AnimFrame(4, 9);
    cell = right ? f + 7 : f;
  } else {
    // The counter is clamped to 0-10, so the cast pose shows cell 4 until 10 and cell 5 from then
    // on.
    if (animCounter > 10) animCounter = 10;
    if (animCounter < 0) animCounter = 0;
    const int f = animCounter / 10;
    cell = right ? f + 11 : f + 4;
  }
  DrawBig(*this, 14, 51.0f * static_cast<float>(cell), 640.0f, 51.0f, 80.0f, 102.0f, 185.0f, 204.0f, 320.0f);
}

// ---- ChuubosuKimokuro: floats up and down near the lake's floor ----

void ChuubosuKimokuro::Move() {
  const float mapH = static_cast<float>(CurrentMap.heightPx);
  // It turns upward below mapH - 140 and downward above mapH - 600, changing speed by 0.02 a frame
  // up to 1.5.
  if (y > mapH - 140.0f) sinking = 0;
  if (y < mapH - 600.0f) sinking = 1;
  if (sinking == 1) {
    if (vy < 1.5f) vy += 0.02f;
  } else if (vy > -1.5f) {
    vy -= 0.02f;
  }
  ChooseAttack(*this, 130);
  const int t = stateTimer;
  if (mode == 1) {
    if (t > 30 && t % 6 == 0) {
      PlaySound("SE/darkshot.wav");
      Shot(x + 100.0f, y - 140.0f, 23, 4.0f, 0x8000);
      Shot(x + 100.0f, y + 140.0f, 23, 4.0f, 0x8000);
      // The end test sits inside the every-6-frames block. It ends at 210, which is a multiple of
      // 6.
      if (t >= 210) EndAttack(*this);
    }
  } else if (mode == 2) {
    if (t == 10) SpawnEffect(x, y, 10, 0, 0);
    if (t > 30 && t % 4 == 0) {
      PlaySound("SE/darkshot.wav");
      spiralAngle = LunaMath::MaskAngle(spiralAngle + 1400);  // kept in one turn, however long it spins
      Shot(x, y + 100.0f, 23, 5.0f, spiralAngle);
    }
    if (t >= 220) EndAttack(*this);
  } else if (mode == 3) {
    if (t == 10) SpawnEffect(x, y, 10, 0, 0);
    if (t % 5 == 0) SpawnEffect(x, y, 57, 5, RandomEffectAngle());
    if (t == 60 || t == 120 || t == 180 || t == 240) {
      PlaySound("SE/darkshot.wav");
      spiralAngle = AimFrom(x, y);
      // spiralAngle holds the aim here. Five shots spread ±1000 and ±2000 around it, and Shot
      // masks each sum.
      for (const int spread : {0, -1000, 1000, -2000, 2000}) Shot(x, y, 23, 11.0f, spiralAngle + spread);
    }
    if (t >= 300) EndAttack(*this);
  }
  // Only y moves: vx is never applied.
  y += vy;
}

void ChuubosuKimokuro::CheckTerrain() {
  AttackHitCheck();  // a second shot test: the base Collide ran one already
  if (JustKilled()) PayReward(*this, y, -4, kKimokuroExit);
}

void ChuubosuKimokuro::Draw() {
  DrawGauge(hp, gaugeMax);
  const int f = AnimFrame(5, 7);
  // Row 83 is idle and row 898 is attacking. The 78 x 83 cell is drawn about four times larger.
  DrawBig(*this, 19, 78.0f * static_cast<float>(f), mode == 0 ? 83.0f : 898.0f, 78.0f, 83.0f, 158.0f, 166.0f, 316.0f,
          332.0f);
}
