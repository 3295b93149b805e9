// Lusha's attack routine: in each fight a drift toward the heroine that draws the next pattern,
// and the patterns themselves (vanish, reappear, then shots, pillars, chains, lances, crystals,
// slow orbs); two guards turn a hit into a counter; fight 9 is the crystal event.
#include <cstdint>

#include "core/Sound.h"
#include "enemies/BossLusha.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace {

constexpr int kKindBullet = 400;
constexpr int kKindLightPillar = 414;
constexpr int kKindChainMaker = 415;
constexpr int kKindPillar = 416;
constexpr int kKindCrystal = 417;
constexpr int kKindEventShot = 418;
constexpr int kKindLance = 419;
constexpr int kKindSlowOrb = 420;
constexpr int kKindFlyingRabbit = 145;

// Each voice is looked up at kLushaVoiceBase plus its LushaVoice value, so the enum order must
// match both kLushaVoiceFiles and the order the handles were loaded in. StopVoice uses the same
// index.
void Voice(LushaVoice v) { LunaSound::Play(BossVoiceHandles[kLushaVoiceBase + v]); }
void StopVoice(LushaVoice v) { LunaSound::Stop(BossVoiceHandles[kLushaVoiceBase + v]); }

int RandomAngle() { return GameRand() * 2; }

// The index k runs from 1 to count, so the first effect sits one step past angle 0 and the last at
// count × step. For example, 12 × 0x1555 = 0xFFFC, just short of a full Angle16 turn.
void Ring(float x, float y, int kind, int param, int count, int step) {
  for (int k = 1; k <= count; ++k) SpawnEffect(x, y, kind, param, step * k);
}

void RandomEffects(float x, float y, int kind, int param, int count) {
  for (int i = 0; i < count; ++i) SpawnEffect(x, y, kind, param, RandomAngle());
}

// Objects of a kind in the list; `living` leaves out those already marked dead this frame.
int CountKind(int kind, bool living = false) {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kind && !(living && o->isDead)) ++n;
  return n;
}

// The angle from (x, y) to (tx, ty).
int AngleTo(float x, float y, float tx, float ty) { return LunaMath::Atan2(ty - y, tx - x); }

// Pushes the heroine away along `angle`, unless she already runs fast that way.
void PushHeroine(int angle, float power) {
  // Each axis is tested on its own. The pushed part is added only while that velocity is below 15,
  // whatever the sign of the push.
  if (Player.vx < 15.0f) Player.vx += power * LunaMath::CosA(angle);
  if (Player.vy < 15.0f) Player.vy += power * LunaMath::SinA(angle);
}

// Both values are assigned outright, so a new shake replaces any shake still running.
void Shake(float power, int frames) {
  CameraState.shakePower = power;
  CameraState.shakeFrames = frames;
}

void Bullet(float x, float y, int type, float speed, int extra, int angle) {
  CreateEnemyObject(x, y, kKindBullet, type, speed, extra, angle);
}

}  // namespace

// Pattern 0 is the drift of each fight, so ending a pattern always returns to the drift. The
// drift's timer then counts from 0 again.
void Boss_Lusha::EndPattern() {
  pattern = 0;
  stateTimer = 0;
}

// The draw gives 1..k. A repeat of the last pattern is redrawn up to three times, so a repeat
// stays possible. With k = 3 each redraw has a one-in-three chance of repeating again. With k = 1
// all three redraws run and give 1 anyway.
void Boss_Lusha::DrawNextPattern(int k) {
  pattern = GameRand() % k + 1;
  for (int again = 0; again < 3 && pattern == prevPattern; ++again) pattern = GameRand() % k + 1;
  prevPattern = pattern;
  stateTimer = 0;
}

// Pattern 0 of fights 5, 7 and 14: toward the heroine, then the next pattern.
void Boss_Lusha::Drift(int t, float d, int k) {
  // Nothing can be stolen during the drift.
  casting = 0;
  // For the first 30 updates, vx is set only when the heroine is more than d px to either side.
  // Inside that band vx keeps its old value; it is never zeroed here.
  if (t < 30) {
    if (Player.posX < x - d) vx = -1.0f;
    if (Player.posX > x + d) vx = 1.0f;
  }
  // Only vy is chosen here, aiming for 40 px above the heroine. Only x is advanced by this method.
  if (t < 80)
    vy = y <= Player.posY - 40.0f ? 1.0f : -1.0f;
  else
    vy = 0.0f;
  // When vx is 0 she takes anim 3.
  anim = vx > 0.0f ? 2 : 3;
  x += vx;
  if (t >= 80) DrawNextPattern(k);
}

// While a hit keeps her invincible she fades out; once gone, the counter pattern starts.
void Boss_Lusha::Guard(int counterPattern) {
  // Without a hit the guard does nothing. The caller's timeout then ends the guard pattern. If the
  // invincible frames run out before she is gone, the fade stops partway.
  if (invincibleFrames <= 0) return;
  anim = vx > 0.0f ? 6 : 7;
  // From 255 the steps are 215, 175, 135, 95, 55, 15 and then -25. The seventh guarded update
  // therefore starts the counter. The negative alpha is clamped to 0 in DrawSprite.
  bodyAlpha -= 40;
  if (bodyAlpha < 1) {
    pattern = counterPattern;
    stateTimer = 0;
  }
  // Only the first guarded update (255 down to 215) passes this test, so the burst plays once per
  // guard.
  if (bodyAlpha > 200) {
    SpawnEffect(x, y, 35, 0, 0);
    Ring(x, y, 64, 18, 12, 0x1555);
  }
}

// The counter patterns' first update: fully visible again, and never outside the map.
void Boss_Lusha::CounterReappear() {
  // The caller has already placed her 200 or 160 px beside the heroine, which can lie outside the
  // map. Past -20 she moves to 40, and past the map width to 40 px inside it. Between -20 and 0
  // she is left where she is.
  bodyAlpha = 255;
  const float w = static_cast<float>(CurrentMap.widthPx);
  if (x < -20.0f) x = 40.0f;
  if (x > w) x = w - 40.0f;
}

void Boss_Lusha::Attack() {
  // The timer is read once. Patterns that reset stateTimer still see the old value for the rest of
  // this update.
  const int t = stateTimer;
  switch (state) {
    case 5: Fight5(t); break;
    case 7: Fight7(t); break;
    case 9: Fight9(t); break;
    case 12:
    case 14:
    case 16:
      // The drop is timed by stateTimer, which every pattern resets. It therefore falls at t 0,
      // 60, 120 and so on of each pattern, the drift included.
      if (t % 60 == 0) DropCompanionMagic();
      if (state == 12) Fight12(t);
      else if (state == 14) Fight14(t);
      else Fight16(t);
      break;
    default: break;
  }
}

void Boss_Lusha::Fight5(int t) {
  const float pX = Player.posX, pY = Player.posY;
  switch (pattern) {
    case 0:
      // With d = 0, any difference in x steers her during the first 30 updates.
      Drift(t, 0.0f, 3);
      break;
    case 1:  // pillars from both walls
      if (t == 1) {
        // A set stealMagic together with casting = 1 marks the spell as one the staff can steal.
        stealMagic = 16;
        casting = 1;
      }
      if (t == 30) anim = vx > 0.0f ? 6 : 7;
      if (t == 70) {
        Voice(LushaMagic02b);
        x = pX;
        y = pY - 200.0f;
        anim = vx > 0.0f ? 8 : 9;
      }
      // The heroine's y is read here at t 120, not at t 70. Three pairs are made, at her y and
      // ±100. The left one starts at x 0 with angle 0 and the right one at x 960 with angle
      // 0x8000.
      if (t == 120) {
        PlaySound("SE/freeze.wav");
        for (float dy : {0.0f, -100.0f, 100.0f}) {
          CreateEnemyObject(0.0f, pY + dy, kKindPillar, 0, 0.0f, 0, 0);
          CreateEnemyObject(960.0f, pY + dy, kKindPillar, 0, 0.0f, 0, 0x8000);
        }
      }
      if (t > 280) EndPattern();
      break;
    case 2:  // chain burst
      if (t == 1) {
        casting = 1;
        stealMagic = 13;
        Voice(LushaEishou02);
      }
      if (t == 120) {
        PlaySound("SE/darkshot.wav");
        // Six chain makers are made 0x2AAA apart, so 6 × 0x2AAA = 0xFFFC covers nearly the whole
        // circle.
        for (int k = 1; k <= 6; ++k) CreateEnemyObject(x, y, kKindChainMaker, 0, 2.5f, 2, 0x2AAA * k);
      }
      if (t > 240) EndPattern();
      break;
    case 3:  // guard
      if (t == 1) {
        casting = 1;
        stealMagic = 4;
        Voice(LushaEishou04b);
      }
      // Guard may switch to pattern 4 and zero stateTimer. The pattern == 3 test keeps the stale t
      // from ending the new pattern in the same update.
      Guard(4);
      if (pattern == 3 && t > 240) EndPattern();
      break;
    case 4:  // counter volley
      if (t == 1) {
        StopVoice(LushaEishou04b);
        Voice(LushaMagic01);
        // If the heroine's x equals Lusha's, she counters from the left, 200 px left of the
        // heroine.
        if (pX <= x) {
          x = pX - 200.0f;
          anim = 8;
        } else {
          x = pX + 200.0f;
          anim = 9;
        }
        CounterReappear();
      }
      if (t % 6 == 0) SpawnEffect(x, y, 58, 7, RandomAngle());
      if (t == 50) Ring(x, y, 12, 8, 8, 0x2000);
      if (t == 60) {
        PlaySound("SE/darklaser.wav");
        // If the appear row has ended, DrawSprite has turned 9 into 3, and 3 selects 11, the
        // leftward volley. Any other anim fires to the right.
        anim = anim == 3 ? 11 : 10;
      }
      // The volleys fall at t 60, 65 … 120: 13 volleys of three bullets spread ±8000 around the
      // facing.
      if (t >= 60 && t <= 120 && t % 5 == 0) {
        if (anim == 11) {
          for (int a : {0x8000, 0x8000 - 8000, 0x8000 + 8000}) Bullet(x - 40.0f, y, 24, 16.0f, 0, a);
        } else {
          for (int a : {0, -8000, 8000}) Bullet(x + 40.0f, y, 24, 16.0f, 0, a);
        }
      }
      if (t > 200) EndPattern();
      break;
    // An unknown pattern number falls back to the drift.
    default: EndPattern(); break;
  }
}

void Boss_Lusha::Fight7(int t) {
  const float pX = Player.posX, pY = Player.posY;
  const float camX = CameraState.x, camY = CameraState.y;
  switch (pattern) {
    case 0:
      Drift(t, 30.0f, 3);
      break;
    case 1:  // rising shots
      if (t == 1) {
        stealMagic = 1;
        casting = 1;
      }
      if (t == 30) anim = vx > 0.0f ? 6 : 7;
      if (t == 70) {
        x = pX;
        y = pY - 160.0f;
        anim = vx > 0.0f ? 8 : 9;
        Voice(LushaMagic03);
      }
      // This fires at the multiples of 21 between 63 and 210, eight shots in all. Each starts at a
      // random x from camX-500 to camX+499 and 680 below the camera's y, at angle -0x4000.
      if (t >= 60 && t <= 220 && t % 21 == 0) {
        PlaySound("SE/shot_m.wav");
        Bullet(camX - 500.0f + static_cast<float>(GameRand() % 1000), camY + 680.0f, 30, 0.06f, 0, -0x4000);
      }
      // This fires at t 70, 140 and 210, at the heroine's x. At t 210 both this shot and the
      // random one fire.
      if (t >= 60 && t <= 220 && t % 70 == 0) {
        PlaySound("SE/shot_m.wav");
        Bullet(pX, camY + 680.0f, 30, 0.04f, 0, -0x4000);
      }
      if (t > 280) EndPattern();
      break;
    case 2: {  // pillar ambush: she shows on one side, a pillar follows from beyond the view
      if (t == 1) {
        stealMagic = 3;
        casting = 1;
      }
      if (t == 30) {
        Voice(LushaEishou03);
        anim = vx > 0.0f ? 6 : 7;
      }
      auto pillar = [&](float px, int angle) {
        PlaySound("SE/freeze.wav");
        CreateEnemyObject(px, pY, kKindPillar, 0, 0.0f, 0, angle);
      };
      // She shows at 60/160/260 on the heroine's left, and at 120/220 on her right. Ten updates
      // later a pillar comes from the opposite edge of the view. At 120, anim changes to 9 only
      // when vx <= 0.
      switch (t) {
        case 60:
        case 160:
        case 260:
          x = pX - 300.0f;
          y = pY;
          anim = 8;
          break;
        case 120:
          x = pX + 300.0f;
          y = pY;
          if (vx <= 0.0f) anim = 9;
          break;
        case 220:
          x = pX + 300.0f;
          y = pY;
          anim = 9;
          break;
        case 70:
        case 170:
        case 270: pillar(camX - 100.0f, 0); break;
        case 130:
        case 230: pillar(camX + 900.0f, 0x8000); break;
        default: break;
      }
      if (t > 330) EndPattern();
      break;
    }
    case 3:  // summons
      if (t == 1) {
        stealMagic = 4;
        casting = 1;
      }
      if (t == 30) anim = vx > 0.0f ? 6 : 7;
      if (t == 60) {
        x = pX;
        y = pY - 200.0f;
        anim = 8;
      }
      if (t == 100 || t == 140) {
        // The spots are taken from her x and y at each of the two updates. The rabbits at 140 land
        // on the effects drawn at 100 only if she has not moved in between.
        const float spots[3][2] = {{x - 100.0f, y - 100.0f}, {x + 100.0f, y - 100.0f}, {x, y - 150.0f}};
        if (t == 100) {
          Voice(LushaMagic01);
          for (const auto& s : spots) SpawnEffect(s[0], s[1], 42, 0, 0x8000);
        } else {
          PlaySound("SE/enemyshoukan.wav");
          for (const auto& s : spots) CreateEnemyObject(s[0], s[1], kKindFlyingRabbit, 0, 0.2f, 0, 0x4000);
        }
      }
      if (t > 230) EndPattern();
      break;
    default: EndPattern(); break;
  }
}

// The crystal event: to the middle, then two crystals whose shots strike the heroine harmlessly;
// the strike ends the fight.
void Boss_Lusha::Fight9(int t) {
  const float pY = Player.posY;
  if (pattern == 0) {
    casting = 0;
    if (t < 30) {
      // She heads for the band x 430..450 at 3 px per update. Inside the band vx keeps its old
      // value.
      if (x > 450.0f) vx = -3.0f;
      if (x < 430.0f) vx = 3.0f;
    }
    if (t < 80)
      vy = y <= pY - 40.0f ? 1.0f : -1.0f;
    else
      vy = 0.0f;
    anim = vx > 0.0f ? 2 : 3;
    x += vx;
    if (t == 60) Voice(LushaStan01);
    // The crystal pattern is set directly rather than drawn, so no random numbers are spent.
    if (t >= 80) {
      pattern = 1;
      prevPattern = 1;
      stateTimer = 0;
    }
    return;
  }
  if (t == 20) {
    CreateEnemyObject(x - 150.0f, y, kKindCrystal, 0, 0.0f, 0, 0);
    CreateEnemyObject(x + 150.0f, y, kKindCrystal, 0, 0.0f, 0, 0);
    PlaySound("SE/darklaser.wav");
  }
  if (t % 3 == 0) RandomEffects(x, y, 64, 18, 3);
  // Crystals broken before they fired would leave nothing to strike her: with neither a crystal
  // nor an event shot left, the event ends as if she had been struck.
  const bool nothingLeft = t > 20 && CountKind(kKindCrystal, true) == 0 && CountKind(kKindEventShot, true) == 0;
  // Any invincibility the heroine has counts as the strike, even if it is already running when the
  // crystals appear. The fight then moves on to state 10, the first white fade.
  if (Player.invincibleFrames > 0 || nothingLeft) {
    state += 1;
    stateTimer = 0;
  }
}

void Boss_Lusha::Fight12(int t) {
  const float pX = Player.posX, pY = Player.posY;
  switch (pattern) {
    case 0:
      casting = 0;
      if (t < 70) {
        if (pX < x - 30.0f) vx = -1.0f;
        if (pX > x + 30.0f) vx = 1.0f;
        // This drift aims for 80 px above the heroine and climbs at 2 px per update, faster than
        // it sinks.
        vy = y <= pY - 80.0f ? 1.0f : -2.0f;
      } else {
        vy = 0.0f;
      }
      anim = vx > 0.0f ? 2 : 3;
      x += vx;
      if (t >= 70) DrawNextPattern(3);
      break;
    case 1:  // shooting crystals
      if (t < 30) {
        // When the heroine is within 30 px, both tests hold and the second wins, giving anim 3 and
        // vx 1.
        if (pX < x + 30.0f) {
          anim = 2;
          vx = -1.0f;
        }
        if (pX > x - 30.0f) {
          anim = 3;
          vx = 1.0f;
        }
      }
      if (t == 20) Voice(LushaMagic03);
      if (t == 60) Ring(x, y, 57, 4, 8, 0x2000);
      // New crystals are made only if no crystal object is listed at all. Unlike fight 9's
      // crystals, these pass 1 as their extra value.
      if (t == 80 && CountKind(kKindCrystal) == 0) {
        CreateEnemyObject(x - 150.0f, y + 40.0f, kKindCrystal, 0, 0.0f, 1, 0);
        CreateEnemyObject(x + 150.0f, y + 40.0f, kKindCrystal, 0, 0.0f, 1, 0);
        PlaySound("SE/darklaser.wav");
      }
      if (t >= 200) EndPattern();
      break;
    case 2:  // a ring of shots closing in on her
      if (t == 30) {
        anim = vx > 0.0f ? 6 : 7;
        Voice(LushaEishou02);
      }
      if (t == 60) SpawnEffect(pX, pY, 42, 0, 0x8000);
      if (t == 70) {
        x = pX;
        y = pY - 160.0f;
        anim = vx > 0.0f ? 8 : 9;
        SpawnEffect(pX, pY, 42, 0, 0x8000);
      }
      if (t == 80) {
        PlaySound("SE/darkshot.wav");
        // There are 36 shots, 0x71C apart (36 × 0x71C = 0xFFF0), on a circle of radius 340 around
        // the heroine. Each has a negative speed along its outward angle a. shotAngle is left at
        // the last angle.
        for (int k = 1; k <= 36; ++k) {
          const int a = 0x71C * k;
          Bullet(pX + 340.0f * LunaMath::CosA(a), pY + 340.0f * LunaMath::SinA(a), 33, -1.2f, 210, a);
          shotAngle = a;
        }
      }
      if (t >= 320) EndPattern();
      break;
    case 3:  // aimed chains
      if (t == 30) {
        anim = vx > 0.0f ? 6 : 7;
        Voice(LushaEishou01b);
      }
      if (t == 70) {
        x = 420.0f;
        y = pY - 160.0f;
        anim = vx > 0.0f ? 8 : 9;
      }
      // At t 70, x and y have already moved to the new place, so the ring marks where she
      // reappears.
      if (t == 50 || t == 70) {
        SpawnEffect(pX, pY, 42, 0, 0x8000);
        Ring(x, y, 64, 18, 12, 0x1555);
      }
      // Chains go out at t 120, 160, 200, 240 and 280. Each is aimed afresh at the heroine's
      // current place.
      if (t > 100 && t % 40 == 0) {
        PlaySound("SE/darkshot.wav");
        shotAngle = AngleTo(x, y, pX, pY);
        CreateEnemyObject(x, y, kKindChainMaker, 0, 14.0f, 3, shotAngle);
      }
      if (t >= 310) EndPattern();
      break;
    default: EndPattern(); break;
  }
}

void Boss_Lusha::Fight14(int t) {
  const float pX = Player.posX, pY = Player.posY;
  const float camY = CameraState.y;
  const float W = static_cast<float>(CurrentMap.widthPx), H = static_cast<float>(CurrentMap.heightPx);
  // The vanish row is chosen by which side the heroine stands, not by vx.
  auto vanishBySide = [&] { anim = x < pX ? 6 : 7; };
  switch (pattern) {
    case 0:
      // The drift draws from 1..4, so pattern 5 is reached only through the guard.
      Drift(t, 30.0f, 4);
      break;
    case 1:  // rows of light pillars; every hit on her pushes the heroine back
      if (t == 30) anim = vx > 0.0f ? 6 : 7;
      if (t == 70) {
        x = 480.0f;
        y = pY - 160.0f;
        anim = vx > 0.0f ? 8 : 9;
        Voice(LushaMagic02b);
      }
      if (t >= 100 && t <= 240) {
        vy = -0.2f;
        // Tested once per update: the push lasts as long as the hit's invincible frames.
        if (invincibleFrames > 0) {
          // These effects show only on the updates where invincibleFrames is exactly 5 or 3.
          if (invincibleFrames == 5 || invincibleFrames == 3) SpawnEffect(x, y, 65, 0, 0);
          Shake(4.0f, 9);
          shotAngle = AngleTo(x, y, pX, pY);
          PushHeroine(shotAngle, 1.4f);
        }
        // Pairs come at t 100, 120 … 240, eight in all. The left row starts at 3t-380 (-80 up to
        // 340), and the right row at W+300-3t (W down to W-420). The two rows close in by 60 px
        // per pair.
        if (t % 20 == 0) {
          PlaySound("SE/freeze.wav");
          const float ft = static_cast<float>(t);
          CreateEnemyObject(3.0f * ft - 380.0f, camY - 200.0f, kKindLightPillar, 0, 0.0f, 0, 0);
          CreateEnemyObject(W + 3.0f * (100.0f - ft), camY - 200.0f, kKindLightPillar, 0, 0.0f, 0, 0);
        }
      }
      if (t >= 320) EndPattern();
      break;
    case 2: {  // lances from the right, then from the left
      auto lance = [&](float ly, int angle) {
        PlaySound("SE/darkshot.wav");
        SpawnEffect(x, ly, 42, 0, RandomAngle());
        CreateEnemyObject(x, ly, kKindLance, 0, 15.0f, 0, angle);
      };
      switch (t) {
        case 1:
          stealMagic = 13;
          casting = 1;
          Ring(x, y, 64, 18, 7, 0x2492);
          break;
        case 30:
          Voice(LushaMagic05);
          vanishBySide();
          break;
        case 70:
          x = pX + 300.0f;
          y = pY;
          anim = 9;
          // 0x87D0 and 0x7830 are 0x8000 ± 2000, matching the 0 and ±2000 used for the second side
          // at t 250.
          for (int a : {0x8000, 0x87D0, 0x7830}) SpawnEffect(x, y, 64, 18, a);
          break;
        // The first lance of each side comes at her own y. The next two come at the heroine's y as
        // it is at that update.
        case 110: lance(y, 0x8000); break;
        case 140:
        case 170: lance(pY, 0x8000); break;
        case 220:
          vanishBySide();
          Voice(LushaMagic01);
          break;
        case 250:
          x = pX - 300.0f;
          y = pY;
          anim = 9;
          for (int a : {0, 2000, -2000}) SpawnEffect(x, y, 64, 18, a);
          break;
        case 290: lance(y, 0); break;
        case 315:
        case 340: lance(pY, 0); break;
        default: break;
      }
      if (t >= 400) EndPattern();
      break;
    }
    case 3: {  // dives down and up through the map, shooting sideways
      auto shots = [&] {
        // The two bullets on her left go at angle 0 and the two on her right at 0x8000. Each pair
        // starts 120 px out and points back across her.
        Bullet(x - 120.0f, y - 80.0f, 33, 12.0f, 210, 0);
        Bullet(x + 120.0f, y - 80.0f, 33, 12.0f, 210, 0x8000);
        Bullet(x - 120.0f, y + 80.0f, 33, 12.0f, 210, 0);
        Bullet(x + 120.0f, y + 80.0f, 33, 12.0f, 210, 0x8000);
      };
      if (t < 30) vy = -7.0f;
      if (t == 30) {
        vanishBySide();
        vy = 0.0f;
        Voice(LushaEishou03);
      }
      if (t == 70) {
        x = 420.0f;
        y = 80.0f;
        anim = 9;
        PlaySound("SE/darklaser.wav");
      }
      // Volleys fall on the multiples of 5 from 95 to 345, 51 in all. The rising half, from 445 to
      // 695, gives another 51.
      if (t > 90 && t < 350) {
        vy = 3.8f;
        anim = x < pX ? 4 : 5;
        if (t % 5 == 0) shots();
      }
      if (t == 380) {
        vanishBySide();
        vy = 0.0f;
      }
      if (t == 410) {
        x = 420.0f;
        y = H - 80.0f;
        anim = 8;
        PlaySound("SE/darklaser.wav");
      }
      if (t > 440 && t < 700) {
        vy = -4.0f;
        anim = x < pX ? 4 : 5;
        if (t % 5 == 0) shots();
      }
      if (t >= 800) EndPattern();
      break;
    }
    case 4:  // guard, nothing to steal
      Guard(5);
      if (t == 20) Voice(LushaEishou04b);
      // The pattern == 4 test keeps this from ending the counter that Guard(5) may just have
      // started.
      if (pattern == 4 && t >= 220) EndPattern();
      break;
    case 5:  // spiral counter: two arms turning opposite ways
      if (t == 1) {
        shotAngle = 0;
        // The side she reappears on is random here, not taken from the heroine's position.
        if (GameRand() % 2 == 0) {
          x = pX + 160.0f;
          anim = 9;
        } else {
          x = pX - 160.0f;
          anim = 8;
        }
        CounterReappear();
      }
      if (t == 10) {
        Ring(x, y, 12, 8, 8, 0x2000);
        StopVoice(LushaEishou04b);
        Voice(LushaMagic01);
      }
      if (t == 20) {
        PlaySound("SE/darklaser.wav");
        anim = anim == 3 ? 11 : 10;
      }
      // From t 30 to 99 every third update, 24 steps of 3000, so shotAngle reaches 72000. The two
      // arms mirror each other about ±0x4000, and the angles are passed on unmasked.
      if (t >= 30 && t <= 100 && t % 3 == 0) {
        shotAngle += 3000;
        Bullet(x, y, 34, 8.0f, 30, shotAngle + 0x4000);
        Bullet(x, y, 34, 8.0f, 30, -0x4000 - shotAngle);
      }
      if (t >= 30 && t <= 100 && t % 6 == 0) PlaySound("SE/windshot.wav");
      if (t >= 200) EndPattern();
      break;
    default: EndPattern(); break;
  }
}

void Boss_Lusha::Fight16(int t) {
  const float pX = Player.posX, pY = Player.posY;
  if (pattern == 0) {
    casting = 0;
    // This drift does not steer vx. She keeps whatever vx she had, and vy is zeroed only from t
    // 80.
    if (t >= 80) vy = 0.0f;
    anim = vx > 0.0f ? 2 : 3;
    x += vx;
    if (t >= 120) {
      DrawNextPattern(1);  // always 1; the draw still spends its random numbers
      // If no crystal is listed, two crystals are made, 250 px to each side and 280 below her.
      // DrawNextPattern has already zeroed the timer, so pattern 1 starts on the next update.
      if (CountKind(kKindCrystal) == 0) {
        CreateEnemyObject(x - 250.0f, y + 280.0f, kKindCrystal, 0, 0.0f, 1, 0);
        CreateEnemyObject(x + 250.0f, y + 280.0f, kKindCrystal, 0, 0.0f, 1, 0);
        PlaySound("SE/darklaser.wav");
      }
    }
    return;
  }
  if (pattern != 1 && pattern != 2) {
    EndPattern();
    return;
  }
  // Patterns 1 and 2: a rain of slow orbs from above, launched at t 340 away from Lusha (1) or
  // at the heroine (2).
  const bool first = pattern == 1;
  if (t == 20) {
    anim = vx > 0.0f ? 6 : 7;
    Voice(first ? LushaEishou02 : LushaMagic02b);
  }
  if (t == 60) {
    x = 460.0f;
    y = 180.0f;
    anim = vx > 0.0f ? 8 : 9;
  }
  if (t % 4 == 0) {
    SpawnEffect(x, y, 11, 23, RandomAngle());
    SpawnEffect(x, y, 64, 18, RandomAngle());
  }
  if (t >= 100 && t <= 250) {
    if (t % 4 == 0) PlaySound("SE/darkshot.wav");
    if (t % 2 == 0) {
      static constexpr float kOffsets[] = {-200.0f, 80.0f, 0.0f, -400.0f, 280.0f};
      // The top edge moves 40 px down each wave. For example, with y at 180, the top is at -220 at
      // t 100 and at 2780 at t 250.
      const float top = y - 2400.0f + 20.0f * static_cast<float>(t);
      auto spot = [&](float o, float& sx, float& sy) {
        // The random numbers are spent in a fixed order: y then x, and all five effects before all
        // five orbs. So the effects do not mark the orbs' spots.
        sy = top + static_cast<float>(GameRand() % 100);  // y's number first
        sx = x + o + static_cast<float>(GameRand() % 120);
      };
      for (float o : kOffsets) {
        float sx, sy;
        spot(o, sx, sy);
        SpawnEffect(sx, sy, 26, 0, 0);
      }
      for (float o : kOffsets) {
        float sx, sy;
        spot(o, sx, sy);
        CreateEnemyObject(sx, sy, kKindSlowOrb, 0, 0.0f, 0, 0);
      }
    }
  }
  if (t == 310 || t == 315) SpawnEffect(x, y, 65, 0, 0);
  if (t == 340) {
    PlaySound("SE/yamihina_tukinoyamai.wav");
    if (first) Voice(LushaMagic01);
    // Every slow orb in the list is launched, including any left from an earlier pattern. In
    // pattern 2, the angle from the heroine to the orb plus a half turn points each orb back at
    // her.
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (o->kind != kKindSlowOrb) continue;
      o->extra = 1;
      o->angle = first ? AngleTo(x, y, o->x, o->y) : AngleTo(pX, pY, o->x, o->y) + 0x8000;
    }
    Shake(3.0f, 20);
  }
  // For 31 updates she pushes the heroine along the angle from Lusha to her, that is, away from
  // Lusha.
  if (t >= 310 && t <= 340) {
    shotAngle = AngleTo(x, y, pX, pY);
    PushHeroine(shotAngle, 1.2f);
  }
  // Pattern 1 goes straight on to pattern 2 without a drift. After pattern 2 the drift returns.
  if (t >= 400) {
    if (first) {
      pattern = 2;
      stateTimer = 0;
    } else {
      Voice(LushaMagic04b);
      EndPattern();
    }
  }
}
