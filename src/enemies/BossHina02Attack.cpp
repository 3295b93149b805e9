// Boss_Hina02's attacks: in each fight state a drift (pattern 0) that draws the next pattern,
// and the patterns themselves. t is stateTimer, which restarts with every pattern, so each
// pattern's first frame is 1. Angles may leave 0..0xFFFF (a fan's lower edge, the wide ring of
// the last phase); every reader of an angle masks it.
#include <cmath>

#include "core/Sound.h"
#include "enemies/BossHina02.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace {

// Object kinds for CreateEnemyObject. kBullet is spawned below with modes 22 to 28, one mode per
// kind of volley.
constexpr int kBullet = 400;
constexpr int kSpear = 413;
constexpr int kPillar = 414;
constexpr int kChainMaker = 415;
constexpr int kAngelWhite = 150;
constexpr int kAngelBlue = 152;
constexpr int kAngelOrange = 153;
// A repeat can still happen when all four draws hit the last pattern.
constexpr int kRetries = 3;  // a draw equal to the last pattern is drawn again at most this often

// Always even; it is not masked here, so it may leave 0..0xFFFF.
int RandomAngle() { return GameRand() * 2; }

// The angle from (fx, fy) to the heroine.
int AngleToHeroine(float fx, float fy) { return LunaMath::Atan2(Player.posY - fy, Player.posX - fx); }

void Spawn(float x, float y, int kind, int mode, float speed, int extra, int angle) {
  CreateEnemyObject(x, y, kind, mode, speed, extra, angle);
}

// n effects k/p around (x, y) at the angles step, 2 step, ..., n step.
void Ring(float x, float y, int n, int kind, int param, int step) {
  // Counting from 1 makes the last angle n·step. For example, 8·0x2000 is 0x10000, which masks to
  // 0, closing the circle; 12·0x1555 ends at 0xFFFC.
  for (int i = 1; i <= n; ++i) SpawnEffect(x, y, kind, param, step * i);
}

// One frame of a pattern. It holds the boss by reference, so every helper writes straight into her
// fields.
struct Frame {
  Boss_Hina02& b;
  int t;
  float pX() const { return Player.posX; }
  float pY() const { return Player.posY; }
  bool At(int n) const { return t == n; }
  bool In(int first, int last) const { return t >= first && t <= last; }
  // Because t starts at 1, Every(n) first fires at t = n.
  bool Every(int n) const { return t % n == 0; }
  // Both tests are strict, so when she is level with the heroine, neither holds and facing code
  // leaves anim and vx alone.
  bool Left() const { return pX() < b.x; }
  bool Right() const { return pX() > b.x; }
  // Anims 1 and 0 on the ground, 7 and 6 in the air.
  void FaceLeft() const { b.anim = b.onGround == 1 ? 1 : 7; }
  void FaceRight() const { b.anim = b.onGround == 1 ? 0 : 6; }
  // The casting pose toward the heroine (9 left, 8 right; nothing when level with her).
  void CastPose() const {
    if (Left()) b.anim = 9;
    if (Right()) b.anim = 8;
  }
  // Toward her along x at `speed`, standing still within 40 px; `move` adds vx to x.
  void Chase(float speed, bool move) const {
    // Inside 40 px vx is zeroed but anim is kept. Outside that range the air anims 7 and 6 are set
    // whether or not she is airborne.
    if (std::fabs(b.x - pX()) <= 40.0f) {
      b.vx = 0.0f;
    } else if (Left()) {
      b.vx = -speed;
      b.anim = 7;
    } else if (Right()) {
      b.vx = speed;
      b.anim = 6;
    }
    // With move false, only vx and anim change (S7Spears, S9Rain), and Drift's next x += vx uses
    // that vx later.
    if (move) b.x += b.vx;
  }
  // Backing away while facing her.
  void BackAway(float speed) const {
    // She moves away from the heroine (vx = +speed when the heroine is to the left) while the cast
    // pose faces her. When level, vx keeps its last value.
    if (Left()) {
      b.vx = speed;
      b.anim = 9;
    }
    if (Right()) {
      b.vx = -speed;
      b.anim = 8;
    }
    b.x += b.vx;
  }
  // Turning toward her within 20 px either side; x stays.
  void Turn(float speed) const {
    // Within 20 px both tests hold and the second wins. For example, at b.x == pX she faces right
    // with vx = speed.
    if (b.x > pX() - 20.0f) {
      FaceLeft();
      b.vx = -speed;
    }
    if (b.x < pX() + 20.0f) {
      FaceRight();
      b.vx = speed;
    }
  }
  // vy is `up` while y is greater than limit and `down` otherwise. With down 0 she hangs at the
  // line until Move's gravity step pulls her.
  void Rise(float limit, float up, float down) const { b.vy = b.y > limit ? up : down; }
};

// A horizontal laser volley from her hand: 16 px a frame, away from her back.
void Laser(const Frame& f) {
  // Anim 9 fires left (0x8000) from 40 px left of her; every other anim fires right (angle 0).
  if (f.b.anim == 9)
    Spawn(f.b.x - 40.0f, f.b.y, kBullet, 24, 16.0f, 0, 0x8000);
  else
    Spawn(f.b.x + 40.0f, f.b.y, kBullet, 24, 16.0f, 0, 0);
}

// Two shots along the ground, both ways.
void GroundPair(const Boss_Hina02& b, float speed) {
  PlaySound("SE/darkshot.wav");
  // Both shots start at the same point, 3 px below her centre, and fly at 0 and 0x8000.
  Spawn(b.x, b.y + 3.0f, kBullet, 22, speed, 0, 0);
  Spawn(b.x, b.y + 3.0f, kBullet, 22, speed, 0, 0x8000);
}

// The frame after a pattern's last: back to the drift.
bool Ended(Boss_Hina02& b, int last) {
  // Frame `last` is the pattern's final frame. For S5Spear (last 190), frame 191 sets pattern 0
  // and zeroes the timer, so the next update drifts.
  if (b.stateTimer <= last) return false;
  b.pattern = 0;
  b.stateTimer = 0;
  return true;
}

// Frame 1 of every pattern: the spell a staff swing can steal from now on.
void Cast(Frame f, int magic) {
  // Drift clears casting, so the steal window lasts from frame 1 until the pattern ends.
  if (!f.At(1)) return;
  f.b.stealMagic = magic;
  f.b.casting = 1;
}

// ---- state 5 ----

void S5Spear(Frame f) {  // 1
  Boss_Hina02& b = f.b;
  if (f.In(1, 69)) {
    f.Rise(700.0f, -2.0f, 0.0f);
    f.Chase(3.0f, true);
  }
  if (f.At(80)) PlaySound("voice/h2_eishou03.wav");
  if (f.At(100)) {
    if (f.Left()) {
      b.vx = -2.0f;
      b.anim = 9;
    }
    if (f.Right()) {
      b.vx = 2.0f;
      b.anim = 8;
    }
    // Taken at frame 100, so the spear at 120 falls where the heroine stood 20 frames earlier,
    // under the marker effect.
    b.targetX = f.pX();
    SpawnEffect(b.targetX, f.pY() - 100.0f, 35, 0, 0);
  }
  if (f.At(120)) {
    PlaySound("voice/h2_magic03.wav");
    PlaySound("SE/freeze.wav");
    // It starts 100 px above the camera's top edge (the sprite code subtracts CameraState.y) and
    // flies at 0x4000.
    Spawn(b.targetX, CameraState.y - 100.0f, kSpear, 0, 16.0f, 0, 0x4000);
  }
  if (f.Every(6)) SpawnEffect(b.x, b.y, 33, 3, RandomAngle());
}

void S5Laser(Frame f) {  // 2
  Boss_Hina02& b = f.b;
  // Rewritten every frame, so the drift's maxFall of 0 no longer holds.
  b.maxFall = 3.0f;
  if (f.At(1)) PlaySound("SE/darkcharge.wav");
  if (f.At(60)) PlaySound("voice/h2_eishou01.wav");
  if (f.In(1, 89)) f.BackAway(4.0f);
  if (f.Every(6)) SpawnEffect(b.x, b.y, 58, 7, RandomAngle());
  if (f.At(110)) Ring(b.x, b.y, 8, 12, 8, 0x2000);
  if (f.At(130)) {
    PlaySound("SE/darklaser.wav");
    PlaySound("voice/h2_magic01.wav");
  }
  // Frames 130, 135, ..., 170 give nine shots.
  if (f.In(130, 170) && f.Every(5)) Laser(f);
}

void S5Orbs(Frame f) {  // 3
  Boss_Hina02& b = f.b;
  b.maxFall = f.t >= 41 ? 4.0f : 3.0f;
  if (f.At(40)) PlaySound("voice/h2_eishou02.wav");
  if (f.At(120)) PlaySound("voice/h2_magic04.wav");
  if (f.In(1, 89)) f.BackAway(3.0f);
  // The orbs start behind her back and fly past her toward the heroine.
  if (f.t > 110 && f.Every(49)) {
    PlaySound("SE/darkshot.wav");
    if (b.anim == 9)
      Spawn(b.x + 100.0f, b.y - 110.0f, kBullet, 23, 5.0f, 0, 0x8000);
    else
      Spawn(b.x - 100.0f, b.y - 110.0f, kBullet, 23, 5.0f, 0, 0);
  }
  if (f.t > 110 && f.Every(73)) {
    PlaySound("SE/darkshot.wav");
    if (b.anim == 9)
      Spawn(b.x + 100.0f, b.y, kBullet, 23, 3.0f, 0, 0x8000);
    else
      Spawn(b.x - 100.0f, b.y, kBullet, 23, 3.0f, 0, 0);
  }
}

void S5Ground(Frame f) {  // 4
  Boss_Hina02& b = f.b;
  b.maxFall = 4.0f;
  if (f.In(1, 49)) {
    // Outside the band 680..720 she heads further away from it (kept as the fight was tuned).
    if (b.x > 720.0f) {
      b.vx = 4.0f;
      b.anim = 9;
    }
    if (b.x < 680.0f) {
      b.vx = -4.0f;
      b.anim = 8;
    }
    b.x += b.vx;
  }
  if (f.At(20)) PlaySound("voice/h2_eishou03.wav");
  if (f.At(70)) PlaySound("voice/h2_magic02.wav");
  // Each mark precedes its ground pair by 10 frames, and the pairs speed up from 3 to 7 to 15.
  if (f.At(60) || f.At(100) || f.At(150)) SpawnEffect(b.x, b.y, 35, 0, 0);
  if (f.At(70)) GroundPair(b, 3.0f);
  if (f.At(110)) GroundPair(b, 7.0f);
  if (f.At(160)) GroundPair(b, 15.0f);
}

// ---- state 7 ----

// The four corners 100 px out from her centre, in the order the attack uses them.
constexpr float kCorners[4][2] = {{100, 100}, {100, -100}, {-100, 100}, {-100, -100}};

void S7Corners(Frame f) {  // 1
  Boss_Hina02& b = f.b;
  b.maxFall = 0.0f;
  if (f.At(20)) PlaySound("voice/h2_eishou02.wav");
  if (f.In(1, 59)) {
    // Inside the 40 px gap, vx keeps its last value, so she can still slide.
    if (f.pX() < b.x - 40.0f) {
      f.FaceLeft();
      b.vx = -1.0f;
    }
    if (f.pX() > b.x + 40.0f) {
      f.FaceRight();
      b.vx = 1.0f;
    }
    b.x += b.vx;
  }
  if (f.At(100))
    for (const auto& c : kCorners) SpawnEffect(b.x + c[0], b.y + c[1], 42, 0, RandomAngle());
  if (f.At(120)) PlaySound("voice/h2_magic01.wav");
  if (f.At(140)) {
    // The angle is taken once from her centre, so all four shots fly parallel instead of meeting
    // at the heroine.
    const int a = AngleToHeroine(b.x, b.y);
    PlaySound("SE/darkshot.wav");
    for (const auto& c : kCorners) Spawn(b.x + c[0], b.y + c[1], kBullet, 25, 2.2f, 0, a);
  }
}

void S7Angels(Frame f) {  // 2
  Boss_Hina02& b = f.b;
  static constexpr float kPoints[6][2] = {{100, -200}, {200, -200}, {300, -160},
                                          {-100, -200}, {-200, -200}, {-300, -160}};
  if (f.At(20)) PlaySound("voice/h2_eishou01.wav");
  if (f.In(1, 69)) f.Turn(2.0f);
  if (f.In(1, 79)) f.Rise(CameraState.y + 450.0f, -1.0f, 1.0f);
  if (f.At(100))
    for (int i = 0; i < 6; ++i) SpawnEffect(b.x + kPoints[i][0], b.y + kPoints[i][1], 42, 0, i < 3 ? 0x8000 : 0);
  if (f.At(140)) {
    PlaySound("SE/enemyshoukan.wav");
    for (int i = 0; i < 6; ++i) {
      const float px = b.x + kPoints[i][0], py = b.y + kPoints[i][1];
      const int angle = i < 3 ? 0x8000 : 0;
      // Entries 2 and 5, the outermost, are slow white angels (speed 1, extra 1); the other four
      // are blue at 3.
      if (i % 3 == 2)
        Spawn(px, py, kAngelWhite, 0, 1.0f, 1, angle);
      else
        Spawn(px, py, kAngelBlue, 0, 3.0f, 0, angle);
    }
  }
}

void S7Spears(Frame f) {  // 3
  Boss_Hina02& b = f.b;
  if (f.At(20)) PlaySound("voice/h2_eishou03.wav");
  if (f.In(1, 69)) {
    f.Rise(700.0f, -2.0f, 0.0f);
    f.Chase(2.0f, false);
  }
  if (f.At(100)) {
    f.CastPose();
    b.targetX = f.pX();
    // The marks sit 150 px either side of the heroine, leaving the gap between the spears open.
    SpawnEffect(b.targetX - 150.0f, f.pY() - 100.0f, 35, 0, 0);
    SpawnEffect(b.targetX + 150.0f, f.pY() - 100.0f, 35, 0, 0);
  }
  if (f.At(120)) {
    PlaySound("voice/h2_magic03.wav");
    PlaySound("SE/freeze.wav");
    Spawn(b.targetX - 150.0f, CameraState.y - 100.0f, kSpear, 0, 16.0f, 0, 0x4000);
    Spawn(b.targetX + 150.0f, CameraState.y - 100.0f, kSpear, 0, 16.0f, 0, 0x4000);
  }
  if (f.Every(6)) SpawnEffect(b.x, b.y, 33, 3, RandomAngle());
}

void S7Orange(Frame f) {  // 4
  Boss_Hina02& b = f.b;
  static constexpr float kPoints[4][2] = {{250, -280}, {400, -280}, {-250, -280}, {-400, -280}};
  if (f.At(20)) PlaySound("voice/h2_eishou01.wav");
  if (f.In(1, 69)) f.Turn(2.0f);
  if (f.In(1, 89)) f.Rise(f.pY(), -1.0f, 1.0f);
  if (f.At(100)) {
    PlaySound("voice/h2_magic04.wav");
    // The right pair (i < 2) face 0x8000 and the left pair face 0.
    for (int i = 0; i < 4; ++i) SpawnEffect(b.x + kPoints[i][0], b.y + kPoints[i][1], 42, 0, i < 2 ? 0x8000 : 0);
  }
  if (f.At(140)) {
    PlaySound("SE/enemyshoukan.wav");
    for (int i = 0; i < 4; ++i)
      Spawn(b.x + kPoints[i][0], b.y + kPoints[i][1], kAngelOrange, 0, 3.0f, 0, i < 2 ? 0x8000 : 0);
  }
}

// ---- state 9 ----

void S9Pillars(Frame f) {  // 1
  Boss_Hina02& b = f.b;
  if (f.At(20)) PlaySound("voice/h2_eishou03.wav");
  if (f.In(1, 69)) {
    f.Rise(f.pY() - 40.0f, -2.0f, 0.0f);
    f.Chase(3.0f, true);
  }
  if (f.At(90)) {
    f.CastPose();
    b.targetX = f.pX();
  }
  if (f.At(100)) {
    PlaySound("voice/h2_magic03.wav");
    PlaySound("SE/freeze.wav");
    // Pillars are spawned at the camera's top edge: two at targetX ± 180 on frame 100, then the
    // middle one at 160.
    Spawn(b.targetX - 180.0f, CameraState.y, kPillar, 0, 0.0f, 0, 0);
    Spawn(b.targetX + 180.0f, CameraState.y, kPillar, 0, 0.0f, 0, 0);
  }
  if (f.At(160)) {
    PlaySound("SE/freeze.wav");
    Spawn(b.targetX, CameraState.y, kPillar, 0, 0.0f, 0, 0);
  }
  // -0x4000 is the opposite of the spears' 0x4000.
  if (f.Every(3)) SpawnEffect(b.x, b.y, 58, 7, -0x4000);
}

void S9Chains(Frame f) {  // 2
  Boss_Hina02& b = f.b;
  static constexpr float kGlows[4][2] = {{100, -180}, {200, -280}, {-100, -180}, {-150, -280}};
  static constexpr float kMakers[4][2] = {{100, -180}, {200, -280}, {-100, -180}, {-200, -280}};
  b.maxFall = 0.0f;
  if (f.At(30)) PlaySound("voice/h2_eishou01.wav");
  if (f.At(60) || f.At(80)) Ring(b.x, b.y, 8, 12, 8, 0x2000);
  if (f.In(1, 119)) {
    f.Rise(CameraState.y + 350.0f, -2.0f, 1.0f);
    if (f.pX() < b.x - 40.0f) {
      f.FaceLeft();
      b.vx = -2.0f;
    }
    if (f.pX() > b.x + 40.0f) {
      f.FaceRight();
      b.vx = 2.0f;
    }
    b.x += b.vx;
  }
  if (f.At(80) || f.At(100) || f.At(120)) SpawnEffect(f.pX(), f.pY(), 42, 0, 0x8000);
  if (f.At(110)) PlaySound("voice/h2_magic01.wav");
  if (f.At(130)) {
    Ring(b.x, b.y, 12, 12, 8, 0x1555);
    for (const auto& g : kGlows) SpawnEffect(b.x + g[0], b.y + g[1], 42, 0, RandomAngle());
  }
  if (f.At(170)) {
    PlaySound("SE/darkshot.wav");
    for (const auto& m : kMakers) {
      const float mx = b.x + m[0], my = b.y + m[1];
      // Unlike S7Corners, each maker aims from its own spot, so the four converge on the heroine.
      Spawn(mx, my, kChainMaker, 0, 18.0f, 0, AngleToHeroine(mx, my));
    }
  }
}

void S9Rain(Frame f) {  // 3
  if (f.At(20)) PlaySound("voice/h2_magic04.wav");
  if (f.In(1, 59)) {
    f.Rise(f.pY(), -2.0f, 2.0f);
    f.Chase(2.0f, false);
  }
  if (f.At(60)) f.CastPose();
  if (f.Every(9)) {
    // Drops span the 800 px from the camera's left edge (0..799 for a non-negative GameRand).
    // Frames 9, 18, ..., 288 give 32 drops at the fixed angle 300.
    const float rx = CameraState.x + static_cast<float>(GameRand() % 800);
    Spawn(rx, CameraState.y - 20.0f, kBullet, 27, 3.0f, 0, 300);
  }
}

void S9Ground(Frame f) {  // 4
  Boss_Hina02& b = f.b;
  b.maxFall = 4.0f;
  if (f.In(1, 29)) {
    // Outside 40 px she moves away from the heroine. Inside, both tests hold and the second wins,
    // so she moves left with anim 8.
    if (b.x > f.pX() - 40.0f) {
      b.vx = 4.0f;
      b.anim = 9;
    }
    if (b.x < f.pX() + 40.0f) {
      b.vx = -4.0f;
      b.anim = 8;
    }
    b.x += b.vx;
  }
  if (f.At(70)) PlaySound("voice/h2_magic04.wav");
  if (f.At(60) || f.At(100) || f.At(140) || f.At(180)) SpawnEffect(b.x, b.y, 35, 0, 0);
  // Frames 190 and 200 both fire, so the 4 px pair is followed 10 frames later by a 15 px one.
  if (f.At(70) || f.At(110) || f.At(150) || f.At(190)) GroundPair(b, 4.0f);
  if (f.At(200)) GroundPair(b, 15.0f);
}

void S9Fan(Frame f) {  // 5
  Boss_Hina02& b = f.b;
  b.maxFall = 3.0f;
  if (f.At(20)) {
    PlaySound("voice/h2_eishou01.wav");
    PlaySound("voice/h2_magic01.wav");
  }
  if (f.In(1, 99)) {
    // The same as S9Ground mirrored: outside 40 px she moves away, and inside the second test wins
    // with vx 2 and anim 9.
    if (b.x < f.pX() + 40.0f) {
      b.vx = -2.0f;
      b.anim = 8;
    }
    if (b.x > f.pX() - 40.0f) {
      b.vx = 2.0f;
      b.anim = 9;
    }
    b.x += b.vx;
  }
  if (f.Every(6)) SpawnEffect(b.x, b.y, 58, 7, RandomAngle());
  if (f.At(80) || f.At(100)) SpawnEffect(f.pX(), f.pY(), 42, 0, 0x8000);
  // The fan's source is 400 px above her.
  const float sky = b.y - 400.0f;
  if (f.At(100) || f.At(110)) {
    Ring(b.x, sky, 8, 12, 8, 0x2000);
    SpawnEffect(b.x, sky, 9, 0, 0);
  }
  if (f.At(120)) PlaySound("SE/darklaser.wav");
  if (f.In(120, 170) && f.Every(5)) {
    // Aimed from the sky point; the side shots are 9000 either way. Frames 120 to 170 give 11
    // volleys of three.
    const int a = AngleToHeroine(b.x, sky);
    Spawn(b.x, sky, kBullet, 24, 13.0f, 0, a);
    Spawn(b.x, sky, kBullet, 24, 13.0f, 0, a - 9000);
    Spawn(b.x, sky, kBullet, 24, 13.0f, 0, a + 9000);
  }
}

// ---- state 11 ----

void S11Scatter(Frame f) {  // 1
  Boss_Hina02& b = f.b;
  if (f.At(20)) PlaySound("voice/h2_eishou04.wav");
  if (f.In(1, 69)) {
    // She closes in on the heroine here. Inside 40 px, vx keeps its last value.
    if (b.x > f.pX() + 40.0f) {
      b.vx = -3.0f;
      b.anim = 9;
    }
    if (b.x < f.pX() - 40.0f) {
      b.vx = 3.0f;
      b.anim = 8;
    }
    b.x += b.vx;
    f.Rise(f.pY() - 180.0f, -2.0f, 2.0f);
  }
  // Frame 71 is skipped, since 71 % 4 ≠ 0. Frames 72 to 320 give 63 pairs at independent random
  // angles.
  if (f.t >= 71 && f.Every(4)) {
    const int first = RandomAngle();
    Spawn(b.x, b.y, kBullet, 28, 0.1f, 0, first);
    const int second = RandomAngle();
    Spawn(b.x, b.y, kBullet, 28, 0.1f, 0, second);
  }
  if (f.t >= 71 && f.Every(8)) PlaySound("SE/shot_s.wav");
}

void S11Pillars(Frame f) {  // 2
  Boss_Hina02& b = f.b;
  if (f.At(20)) PlaySound("voice/h2_eishou03.wav");
  if (f.In(1, 69)) {
    f.Rise(f.pY() - 40.0f, -2.0f, 0.0f);
    f.Chase(3.0f, true);
  }
  if (f.At(90)) {
    PlaySound("voice/h2_magic03.wav");
    f.CastPose();
  }
  // Frames 120, 150, ..., 330 give eight pillars. Each is taken at the heroine's current x, not at
  // targetX.
  if (f.t >= 100 && f.Every(30)) {
    PlaySound("SE/freeze.wav");
    PlaySound("SE/darkcharge.wav");
    Spawn(f.pX(), CameraState.y, kPillar, 0, 0.0f, 0, 0);
  }
  if (f.Every(3)) SpawnEffect(b.x, b.y, 58, 7, -0x4000);
}

void S11Ring(Frame f) {  // 3
  Boss_Hina02& b = f.b;
  if (f.At(20)) PlaySound("voice/h2_eishou01.wav");
  if (f.At(30) || f.At(60) || f.At(100)) Ring(b.x, b.y, 12, 22, 8, 0x1555);
  if (f.At(120)) PlaySound("voice/h2_magic01.wav");
  if (f.In(1, 119)) {
    // She settles in the 500..540 band of world x; inside it vx is zeroed.
    if (b.x < 500.0f) {
      b.vx = 3.0f;
      b.anim = 9;
    } else if (b.x > 540.0f) {
      b.vx = -3.0f;
      b.anim = 8;
    } else {
      b.vx = 0.0f;
    }
    b.x += b.vx;
  }
  // Unlike the other patterns, this runs on every frame of the pattern.
  f.Rise(f.pY() - 10.0f, -1.0f, 1.0f);
  if (f.t > 150 && f.Every(86)) {
    PlaySound("SE/darkshot.wav");
    // base is 6000..29999 for a non-negative GameRand, so the 60 bullets span 59000 of the 65536
    // circle, leaving a gap. For example, base 6000 gives 7000..66000, and the last masks to 464.
    // Volleys fire at frames 172, 258, 344 and 430.
    const int base = 6000 + GameRand() % 24000;
    for (int k = 1; k <= 60; ++k) Spawn(b.x, b.y - 250.0f, kBullet, 28, 0.03f, 0, base + 1000 * k);
  }
}

void S11Laser(Frame f) {  // 4
  Boss_Hina02& b = f.b;
  b.maxFall = 3.0f;
  if (f.At(1)) PlaySound("SE/darkcharge.wav");
  if (f.At(20)) PlaySound("voice/h2_eishou01.wav");
  if (f.In(1, 99)) f.BackAway(3.0f);
  if (f.Every(6)) SpawnEffect(b.x, b.y, 58, 7, RandomAngle());
  if (f.At(100)) PlaySound("voice/h2_magic01.wav");
  if (f.At(100) || f.At(110)) Ring(b.x, b.y, 8, 12, 8, 0x2000);
  if (f.At(120)) PlaySound("SE/darklaser.wav");
  // Frames 120 to 180 give 13 shots.
  if (f.In(120, 180) && f.Every(5)) Laser(f);
}

void S11Chain(Frame f) {  // 5
  Boss_Hina02& b = f.b;
  b.maxFall = 0.0f;
  if (f.At(1)) PlaySound("SE/darkcharge.wav");
  if (f.At(20)) PlaySound("voice/h2_eishou04.wav");
  if (f.At(60) || f.At(80)) Ring(b.x, b.y, 8, 12, 8, 0x2000);
  if (f.In(1, 99)) {
    f.Rise(CameraState.y + 480.0f, -2.0f, 1.0f);
    // She drifts away from the heroine here while facing her (kept as the fight was tuned).
    if (f.pX() < b.x - 40.0f) {
      f.FaceLeft();
      b.vx = 3.0f;
    }
    if (f.pX() > b.x + 40.0f) {
      f.FaceRight();
      b.vx = -3.0f;
    }
    b.x += b.vx;
  }
  if (f.At(80) || f.At(100)) SpawnEffect(f.pX(), f.pY(), 42, 0, 0x8000);
  if (f.At(100)) PlaySound("voice/h2_magic04.wav");
  if (f.At(120)) {
    Ring(b.x, b.y, 12, 12, 8, 0x1555);
    SpawnEffect(b.x, b.y, 42, 0, 0);
  }
  if (f.At(150)) {
    PlaySound("SE/darkshot.wav");
    // A single maker at 7 with extra 1, aimed from her centre.
    Spawn(b.x, b.y, kChainMaker, 0, 7.0f, 1, AngleToHeroine(b.x, b.y));
  }
}

using Pattern = void (*)(Frame);
// run is called each frame from 1 to last; Drift draws the row number.
struct PatternRow {
  Pattern run;
  int magic;  // the spell a steal hands out
  int last;   // the pattern's last frame
};

// Drift's `choices` must equal each table's length (4, 4, 5, 5), or some rows are never drawn or a
// draw falls out of range.
constexpr PatternRow kState5[] = {{S5Spear, 13, 190}, {S5Laser, 10, 260}, {S5Orbs, 15, 500}, {S5Ground, 3, 210}};
constexpr PatternRow kState7[] = {{S7Corners, 10, 250}, {S7Angels, 4, 270}, {S7Spears, 16, 190}, {S7Orange, 1, 220}};
constexpr PatternRow kState9[] = {
    {S9Pillars, 16, 220}, {S9Chains, 2, 250}, {S9Rain, 3, 290}, {S9Ground, 15, 230}, {S9Fan, 6, 220}};
constexpr PatternRow kState11[] = {
    {S11Scatter, 18, 320}, {S11Pillars, 16, 330}, {S11Ring, 1, 450}, {S11Laser, 10, 250}, {S11Chain, 13, 310}};

template <std::size_t N>
void RunPattern(Boss_Hina02& b, const PatternRow (&rows)[N]) {
  // An out-of-range pattern is reset to the drift.
  if (b.pattern < 1 || b.pattern > static_cast<int>(N)) {
    b.pattern = 0;
    return;
  }
  const PatternRow& row = rows[b.pattern - 1];
  // Checked before Cast and run, so frame last + 1 never runs the pattern.
  if (Ended(b, row.last)) return;
  Frame f{b, b.stateTimer};
  Cast(f, row.magic);
  row.run(f);
}

}  // namespace

void Boss_Hina02::Drift(int facingFirst, int facingLast, float speed, float heightTarget, int choices) {
  const Frame f{*this, stateTimer};
  casting = 0;
  maxFall = 0.0f;
  // Facing is refreshed only in this window (frame 1 alone for states 5 and 9, frame 2 for state
  // 11). After it, vx keeps its value and she keeps drifting that way.
  if (f.In(facingFirst, facingLast)) {
    if (f.Left()) {
      f.FaceLeft();
      vx = -speed;
    }
    if (f.Right()) {
      f.FaceRight();
      vx = speed;
    }
  }
  if (f.In(1, 79)) f.Rise(heightTarget, -1.0f, 1.0f);
  // In the air anim follows vx's sign; a vx of 0 gives 7.
  if (onGround == 0) anim = vx > 0.0f ? 6 : 7;
  x += vx;
  // Frames 1..79 drift. On frame 80 a pattern 1..choices is drawn, and the timer restart makes
  // that pattern's first frame 1.
  if (stateTimer < 80) return;
  pattern = GameRand() % choices + 1;
  for (int retry = 0; retry < kRetries && pattern == prevPattern; ++retry) pattern = GameRand() % choices + 1;
  // Recorded even when the retries ran out on a repeat.
  prevPattern = pattern;
  stateTimer = 0;
}

void Boss_Hina02::AttackState5() {
  if (pattern == 0) {
    Drift(1, 1, 2.0f, Player.posY - 160.0f, 4);
    return;
  }
  RunPattern(*this, kState5);
}

void Boss_Hina02::AttackState7() {
  if (pattern == 0) {
    Drift(1, 29, 1.0f, CameraState.y + 400.0f, 4);
    return;
  }
  RunPattern(*this, kState7);
}

void Boss_Hina02::AttackState9() {
  if (pattern == 0) {
    Drift(1, 1, 1.0f, CameraState.y + 400.0f, 5);
    return;
  }
  RunPattern(*this, kState9);
}

void Boss_Hina02::AttackState11() {
  if (pattern == 0) {
    Drift(2, 2, 2.0f, Player.posY, 5);
    return;
  }
  RunPattern(*this, kState11);
}

void Boss_Hina02::Attack() {
  // Only the fight states attack; Move already limits calls to them.
  switch (state) {
    case 5: AttackState5(); break;
    case 7: AttackState7(); break;
    case 9: AttackState9(); break;
    case 11: AttackState11(); break;
    default: break;
  }
}
