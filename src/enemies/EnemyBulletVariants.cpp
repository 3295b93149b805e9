// The special shots of the mages, flying rabbits, the maid, Asuka and Tubaki (kinds 401-412).
#include <cmath>

#include "enemies/BulletDrawing.h"
#include "enemies/EnemyBullets.h"
#include "platform/LunaMath.h"
#include "stage/ConstructorValues.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

using bullets::DrawQuad;
using bullets::TurnAngle;
using bullets::WhiteWithAlpha;

namespace {

// Factory kind of the generic shot; CreateEnemyObject takes it with the bullet type as its mode
// argument.
constexpr int kKindEnemyBullet = 400;
// Bullet type given to the generic shot for each of the cursor's eight burst shots.
constexpr int kSniperBurstType = 19;

// The rolling balls: spin by their speed, fade out before their end and vanish at it.
struct BallPicture {
  int slot;
  rect src;
  rect dst;
  // The stateTimer value from which DrawBall lowers alpha by 20 a frame; in all four pictures this
  // is 20 frames before lifetime.
  int fadeFrom;
  // The stateTimer value at which DrawBall marks the ball dead; that frame is still drawn, because
  // the check comes after DrawQuad.
  int lifetime;
};

constexpr BallPicture kHanshaBall{45, {52, 0, 42, 42}, {-21, -21, 42, 42}, 380, 400};
constexpr BallPicture kBoundBall{45, {0, 0, 52, 52}, {-26, -26, 52, 52}, 480, 500};
// Draws a 92-pixel source square at 52 pixels, while the others draw at source size or, in the
// next one, at double size.
constexpr BallPicture kBoundBall2{35, {390, 93, 92, 92}, {-26, -26, 52, 52}, 280, 300};
constexpr BallPicture kBoundBall2Asuka{45, {0, 0, 52, 52}, {-52, -52, 104, 104}, 1200, 1220};

// The spin step comes from the horizontal speed, so a ball that rolls faster turns faster. It then
// fades, draws and only afterwards checks its lifetime.
void DrawBall(cEnemyObjectBase& o, int32_t& alpha, const BallPicture& pic) {
  o.spin = TurnAngle(o.spin, bullets::RollStep(o.vx));
  if (o.stateTimer >= pic.fadeFrom) bullets::FadeDown(alpha, 20);
  DrawQuad(o, pic.slot, pic.src, pic.dst, true, o.spin, WhiteWithAlpha(alpha));
  if (o.stateTimer >= pic.lifetime) o.isDead = 1;
}

// The two fields (slowing and pushing): the same turning ring, fading 3 a frame near the end.
void DrawField(cEnemyObjectBase& o, int32_t& alpha, int fadeAfter, int lifetime) {
  o.spin = TurnAngle(o.spin, 1000);
  // Alpha is reset on the first frame, so a field starts opaque whatever value it held before.
  if (o.stateTimer == 1) alpha = 255;
  // Both callers fade for their last 80 frames (521-600 and 821-900). At 3 a frame that removes at
  // most 240, so a field that started at 255 is still faintly visible when it dies.
  if (o.stateTimer > fadeAfter) bullets::FadeDown(alpha, 3);
  DrawQuad(o, 35, rect{128, 130, 132, 132}, rect{-66, -66, 132, 132}, true, o.spin, WhiteWithAlpha(alpha));
  if (o.stateTimer >= lifetime) o.isDead = 1;
}

// The spike's picture, shared by the drill and the ice shard.
constexpr rect kSpikeSource{170, 0, 39, 79};
// The origin sits 57 px below the top of the 79-px spike and 22 px above its bottom, so the
// position marks a point near its base.
constexpr rect kSpikeDrawn{-19, -57, 39, 79};

// Objects that never collide with the map are dropped once they are this far outside it.
constexpr float kOutsideMargin = 200.0f;

// The bounds are not symmetric: on a 640-px-wide map the object is dropped at x below -240 or from
// 820 on. The top limit is -240, and the bottom test compares y plus halfHeight with the height
// plus 200.
bool FarOutsideMap(const cEnemyObjectBase& o) {
  const float w = static_cast<float>(CurrentMap.widthPx);
  const float h = static_cast<float>(CurrentMap.heightPx);
  return o.x < -40.0f - kOutsideMargin || o.x >= w - 20.0f + kOutsideMargin || o.y < -40.0f - kOutsideMargin ||
         o.y + static_cast<float>(o.halfHeight) >= h + kOutsideMargin;
}

}  // namespace

// Each constructor only loads its class's starting fields from the per-class constructor values.
EnemyBullet_wind::EnemyBullet_wind() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_wind); }
EnemyBullet_SniperCursor::EnemyBullet_SniperCursor() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_SniperCursor); }
EnemyBullet_slow::EnemyBullet_slow() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_slow); }
EnemyBullet_HanshaBall::EnemyBullet_HanshaBall() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_HanshaBall); }
EnemyBullet_BoundBall::EnemyBullet_BoundBall() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall); }
Tubaki_Drill::Tubaki_Drill() { ApplyConstructorValues(*this, ObjectClass::Tubaki_Drill); }
Koumori::Koumori() { ApplyConstructorValues(*this, ObjectClass::Koumori); }
EnemyBullet_BoundBall2::EnemyBullet_BoundBall2() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall2); }
EnemyBullet_BoundBall2_asuka::EnemyBullet_BoundBall2_asuka() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall2_asuka); }
EnemyBullet_Ice_tubaki02::EnemyBullet_Ice_tubaki02() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Ice_tubaki02); }
EnemyBullet_OutMove::EnemyBullet_OutMove() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_OutMove); }

// ---- the gust ----

void EnemyBullet_wind::CheckTerrain() {
  // Acts only while the heroine is within 45 px.
  if (PlayerDistance() >= 45.0f) return;
  // The push grows with the gust's own speed: where CosA(param) is 1, a vx of -10 adds -2 to her
  // vx each frame.
  const float push = LunaMath::CosA(param) * vx * 0.2f;
  const bool againstWall = Player.wallHit != 0;
  // It pushes only while the gust is still faster than she is in its own direction. While she
  // touches a wall, a leftward gust to her right and a rightward gust to her left are both
  // ignored.
  if (!(againstWall && x > Player.posX) && vx < 0.0f && vx < Player.vx) Player.vx += push;
  if (!(againstWall && x < Player.posX) && vx > 0.0f && vx > Player.vx) Player.vx += push;
}

void EnemyBullet_wind::Draw() {
  // Trail effect every second frame, placed two steps of vx behind the gust.
  if (stateTimer % 2 == 0) SpawnEffect(x - 2.0f * vx, y, 32, 0, angle);
}

// ---- the sniper cursor ----

void EnemyBullet_SniperCursor::Move() {
  if (mode == 0) {
    // Chases the heroine until stateTimer passes 180, masking the angle after each homing turn.
    MoveHoming(3000);
    angle = LunaMath::MaskAngle(angle);
    if (stateTimer > 180) {
      mode = 1;
      // The timer is reset so that mode 1 counts from zero; the burst therefore fires 90 frames
      // after the cursor stops, and mode 1 no longer moves it.
      stateTimer = 0;
    }
  } else if (mode == 1) {
    if (stateTimer == 90) {
      // Eight shots 0x2000 apart, from 0x2000 up to 0x10000 taken through MaskAngle, so no
      // direction repeats.
      for (int k = 1; k <= 8; ++k) {
        CreateEnemyObject(x, y, kKindEnemyBullet, kSniperBurstType, 1.0f, 0, LunaMath::MaskAngle(0x2000 * k));
      }
    }
    // Dies two frames after the burst.
    if (stateTimer > 91) isDead = 1;
  }
}

void EnemyBullet_SniperCursor::Draw() {
  const bool standing = mode == 1;
  // A stopped cursor turns twice as fast and takes the other tint.
  spin = TurnAngle(spin, standing ? 1200 : 600);
  DrawQuad(*this, 46, rect{100, 0, 70, 70}, rect{-35, -35, 70, 70}, true, spin,
           standing ? 0xFAFFFFCDu : 0xD2FFFFFFu);
}

// ---- the slowing field ----

void EnemyBullet_slow::Move() {
  if (mode == 0) {
    MoveStraight();
  } else if (mode == 1) {
    MoveHoming(280);
    angle = LunaMath::MaskAngle(angle);
    // vx is forced to 2 on every homing frame, so the spawn speed does not carry over into mode 1.
    vx = 2.0f;
  }
}

void EnemyBullet_slow::CheckTerrain() {
  // Both speeds are halved on every frame she stays within 60 px: three frames turn a speed of 8
  // into 1.
  if (PlayerDistance() < 60.0f) {
    Player.vx *= 0.5f;
    Player.vy *= 0.5f;
  }
}

void EnemyBullet_slow::Draw() { DrawField(*this, alpha, 520, 600); }

// ---- the balls ----

void EnemyBullet_HanshaBall::Move() {
  // On the first frame only, hp becomes 1 and vy becomes 5; Move itself adds only vx to x.
  if (stateTimer == 1) {
    vy = 5.0f;
    hp = 1.0f;
  }
  x += vx;
  RecomputeBox();
}

void EnemyBullet_HanshaBall::Draw() { DrawBall(*this, alpha, kHanshaBall); }

void EnemyBullet_BoundBall::Move() {
  // The three bouncing balls differ only in hp (2, 2, 20), in their Hop value (11, 12, 13) and in
  // their picture.
  if (stateTimer == 1) hp = 2.0f;
  Hop(11.0f);
}

void EnemyBullet_BoundBall::Draw() { DrawBall(*this, alpha, kBoundBall); }

void EnemyBullet_BoundBall2::Move() {
  if (stateTimer == 1) hp = 2.0f;
  Hop(12.0f);
}

void EnemyBullet_BoundBall2::Draw() { DrawBall(*this, alpha, kBoundBall2); }

void EnemyBullet_BoundBall2_asuka::Move() {
  if (stateTimer == 1) hp = 20.0f;
  Hop(13.0f);
}

void EnemyBullet_BoundBall2_asuka::Draw() { DrawBall(*this, alpha, kBoundBall2Asuka); }

// ---- the drill ----

void Tubaki_Drill::CheckTerrain() {
  // Hurts while the heroine's point lies strictly inside the box. The test runs every frame, so
  // DamagePlayer can be called on each of them.
  if (boxLeft < Player.posX && Player.posX < boxRight && boxTop < Player.posY && Player.posY < boxBottom) {
    DamagePlayer(1);
  }
  if (stateTimer == 2) {
    for (int i = 0; i < 2; ++i) SpawnEffect(x, y, 12, 5, RandomEffectAngle());
  }
  if (stateTimer > 20) isDead = 1;
}

void Tubaki_Drill::Draw() {
  // Alpha starts at 20, climbs 30 a frame while stateTimer is below 10 and then drops 20 a frame;
  // ClampAlpha keeps it in range.
  alpha += stateTimer < 10 ? 30 : -20;
  bullets::ClampAlpha(alpha);
  DrawQuad(*this, 46, kSpikeSource, kSpikeDrawn, false, 0, WhiteWithAlpha(alpha));
}

// ---- the bat ----

void Koumori::Move() {
  // The heading is computed on frames up to 2 and never again, so it does not follow her
  // afterwards.
  if (stateTimer <= 2) angle = AimAtPlayer();
  // Speed climbs 0.1 a frame toward vx, the spawn speed: starting from 0, a vx of 4 takes 40
  // frames.
  if (speed < vx) speed += 0.1f;
  x += LunaMath::CosA(angle) * speed;
  y += LunaMath::SinA(angle) * speed;
  // It never turns back and nothing else removes it: once far outside the map it is gone.
  if (FarOutsideMap(*this)) isDead = 1;
}

void Koumori::Draw() {
  // Wrapped before the frame is chosen: a paused frame adds only one and shifts the parity.
  if (animCounter >= 36 || animCounter < 0) animCounter = 0;
  const int frame = animCounter / 9;
  // Faces left while its horizontal motion is negative. The left frames start at x 560 and the
  // right ones at 732, each 43 px wide, and animCounter / 9 gives frames 0 to 3.
  const bool left = LunaMath::CosA(angle) * speed < 0.0f;
  const float sx = (left ? 560.0f : 732.0f) + 43.0f * static_cast<float>(frame);
  DrawQuad(*this, 12, rect{sx, 0, 43, 33}, rect{-21, -16, 43, 33}, false, 0, 0xFFFFFFFFu);
  animCounter += 1;
  if (animCounter >= 36) animCounter = 0;
}

// ---- the ice shard ----

void EnemyBullet_Ice_tubaki02::Move() {
  if (mode == 0) {
    // An unprimed shard dies after 60 frames. The mode switch below still runs on that frame, but
    // isDead stays set.
    if (stateTimer > 60) isDead = 1;
    // Only horizontal distance is tested, so she primes it from any height within 70 px of its x.
    if (PlayerDistanceX() <= 70.0f) mode = 1;
  } else if (mode == 1) {
    // Here vx is the vertical speed: it drops by 0.2 a frame down to about -5, and y += vx moves
    // the shard with it. Starting from 0, it reaches -5 after 25 frames.
    if (vx > -5.0f) vx -= 0.2f;
    y += vx;
  }
}

void EnemyBullet_Ice_tubaki02::Draw() {
  if (mode == 1) {
    alpha = 250;
  } else {
    // A waiting shard fades in by 18 a frame, capped at 220, and from frame 60 fades out by 20;
    // once triggered it is drawn at 250.
    alpha += stateTimer < 60 ? 18 : -20;
    if (alpha < 0) alpha = 0;
    if (alpha > 220) alpha = 220;
  }
  DrawQuad(*this, 46, kSpikeSource, kSpikeDrawn, false, 0, WhiteWithAlpha(alpha));
  if (mode == 1 && stateTimer % 12 == 0) SpawnEffect(x, y, 12, 4, RandomEffectAngle());
}

// ---- the pushing field ----

void EnemyBullet_OutMove::Move() {
  if (extra == 1) {
    MoveStraight();
  } else {
    MoveHoming(1400);
    angle = LunaMath::MaskAngle(angle);
  }
}

void EnemyBullet_OutMove::CheckTerrain() {
  if (PlayerDistance() >= 60.0f) return;
  // Angle from the field's centre to the heroine, so the push points away from the field.
  const int away = LunaMath::MaskAngle(LunaMath::Atan2(Player.posY - y, Player.posX - x));  // (dy, dx) order
  // Each axis gains 1.2 times its share of that direction every frame, unless that speed is
  // already 15 or more.
  if (Player.vx < 15.0f) Player.vx += LunaMath::CosA(away) * 1.2f;
  if (Player.vy < 15.0f) Player.vy += LunaMath::SinA(away) * 1.2f;
}

void EnemyBullet_OutMove::Draw() { DrawField(*this, alpha, 820, 900); }
