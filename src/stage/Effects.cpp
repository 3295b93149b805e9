// The 68 effect kinds. Each kind is one row of kEffectKinds: its lifetime, its sprite slot and a
// step that moves the effect and queues its quad(s). Update runs the step and ends the effect
// when its lifetime is over (or when the step reports an end of its own).
#include "stage/Effects.h"

#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

// Each channel is clamped to 0..255 before packing, so fade formulas such as 220 - 9 * f that go
// negative late in a lifetime give a channel of 0 instead of spilling into the neighbouring bits;
// for example PackArgb(-5, 300, 10, 0) packs as 0x00FF0A00.
uint32_t PackArgb(int a, int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

namespace {

using E = cEffectObjectBase;
using LunaMath::CosA;
using LunaMath::SinA;

// Every quad queued from this file is drawn at this one depth value.
constexpr float kDepth = 32767.0f;

// White ignores the effect's r, g and b fields. Tinted uses them, and they are filled by steps
// such as K25, K28, Puff and Lilac, usually on frame 1.
uint32_t White(int a) { return PackArgb(a, 255, 255, 255); }
uint32_t Tinted(const E& e, int a) { return PackArgb(a, e.r, e.g, e.b); }

// Screen position of the effect and of the heroine's committed position.
float SX(const E& e) { return e.x - CameraState.x; }
float SY(const E& e) { return e.y - CameraState.y; }
// HX and HY follow the heroine rather than e.x and e.y, so kinds that draw with them (21, 23, 24,
// 38, 39, 67) stay attached to her every frame.
float HX() { return Player.posX - CameraState.x; }
float HY() { return Player.posY - CameraState.y; }

// Moves p units along e.angle. Most steps pass e.param here, so in those kinds param is a speed
// per frame, and a negative param moves the effect backwards.
void Move(E& e, float p) {
  e.x += p * CosA(e.angle);
  e.y += p * SinA(e.angle);
}

// A quad whose top-left lies at (bx + ox, by + oy), turned by `turn` about its centre.
void Quad(int slot, float bx, float by, float sx, float sy, float sw, float sh, float ox, float oy, float w,
          float h, uint32_t argb, int turn) {
  // The source rect is in sheet pixels. ox and oy are usually minus half of w and h so the quad
  // centres on (bx, by); for example K8 draws a 43 x 43 cell at -21, -21.
  rect src{sx, sy, sw, sh};
  rect dst{bx + ox, by + oy, w, h};
  DrawSpriteRotate(slot, &src, &dst, kDepth, turn, 0.0f, 0.0f, argb);
}

// The same without turning (kinds 1 to 7).
void Flat(int slot, float bx, float by, float sx, float sy, float sw, float sh, float ox, float oy, float w,
          float h, uint32_t argb) {
  rect src{sx, sy, sw, sh};
  rect dst{bx + ox, by + oy, w, h};
  DrawSprite(slot, &src, &dst, kDepth, argb);
}

int RandAngle() { return 2 * GameRand(); }

// Steps return true when the effect ends by a rule of its own (beside its lifetime).
using Step = bool (*)(E&, int f);

bool K1(E& e, int f) {
  // The square grows 14 px per frame about the point. At f = 10 it is 140 px wide with its
  // top-left at -70, and its alpha stays fixed at 0x64.
  Flat(35, SX(e), SY(e), 864, 128, 160, 160, -7.0f * f, -7.0f * f, 14.0f * f, 14.0f * f, 0x64FFFFFFu);
  return false;
}
// e.counter runs 1..12 and then 0, so counter / 4 picks cells 0..3, each 15 px wide, starting at
// srcX. The alpha 220 - f reaches 0 at f = 220, the end frame given in the table for kinds 2 and
// 3.
bool Rise(E& e, int f, float srcX) {  // kinds 2 and 3: a wavering rise
  e.angle += 800;
  e.y -= 3;
  e.x += 1.5f * CosA(e.angle);
  e.counter += 1;
  if (e.counter > 12) e.counter = 0;
  Flat(35, SX(e), SY(e), srcX + 15.0f * (e.counter / 4), 128, 15, 30, -8, -15, 15, 30, White(220 - f));
  return false;
}
bool K2(E& e, int f) { return Rise(e, f, 548); }
bool K3(E& e, int f) { return Rise(e, f, 593); }
bool K4(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  // 220 - 9 * f is still 4 on the end frame 24, so the quad fades almost to nothing just as the
  // effect ends.
  Flat(35, SX(e), SY(e), 134, 43, 24, 24, -12, -12, 24, 24, White(220 - 9 * f));
  return false;
}
bool K5(E& e, int f) {
  Flat(35, SX(e), SY(e), 864, 128, 160, 160, -3.0f * f, -3.0f * f, 6.0f * f, 6.0f * f, 0xB4FFFFFFu);
  return false;
}
bool K6(E& e, int f) {
  // f / 4 steps through 128 px cells every four frames; over the 24-frame life f / 4 runs from 0
  // to 6, which ends at x = 1025.
  Flat(35, SX(e), SY(e), 257.0f + 128 * (f / 4), 288, 128, 128, -64, -64, 128, 128, 0xFFFFFFFFu);
  return false;
}
bool K7(E& e, int f) {
  Flat(35, SX(e), SY(e), 50.0f * (f / 4), 512, 50, 50, -25, -25, 50, 50, 0xFFFFFFFFu);
  return false;
}
bool K8(E& e, int f) {
  e.angle += 1100;
  Move(e, static_cast<float>(e.param));
  // The same angle is both the heading and the drawn rotation, so adding 1100 each frame makes the
  // shard curl as it travels.
  Quad(35, SX(e), SY(e), 110, 0, 43, 43, -21, -21, 43, 43, 0xFFFFFFFFu, e.angle);
  return false;
}
bool K9(E& e, int f) {
  e.angle += 600;
  float o = -5.0f - 4 * f, s = 8.0f * f + 10;
  Quad(35, SX(e), SY(e), 0, 110, 128, 128, o, o, s, s, White(255 - 8 * f), e.angle);
  return false;
}
bool K10(E& e, int f) {
  if (f == 1) {
    // K10 draws nothing (slot 0 in the table). On frame 1 it fans out twelve kind-8 shards at
    // speed 5; 0x1555 * 12 = 0xFFFC, almost one full turn of 0x10000, so the shards are spaced
    // evenly around the point.
    for (int k = 1; k <= 12; ++k) SpawnEffect(e.x, e.y, 8, 5, 0x1555 * k);
    SpawnEffect(e.x, e.y, 9, 0, 0);
  }
  // Frame 5 is also the end frame in the table. Because the step runs before the end check, this
  // second kind-9 ring is still spawned.
  if (f == 5) SpawnEffect(e.x, e.y, 9, 0, 0);
  return false;
}
bool K11(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 196, 0, 188, 20, -94, -10, 188, 20, White(210 - 2 * f), e.angle);
  return false;
}
bool K12(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  float o = -12.0f - f, s = 2.0f * f + 24;
  Quad(35, SX(e), SY(e), 110, 43, 24, 24, o, o, s, s, White(220 - 7 * f), e.angle);
  return false;
}
bool K13(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  float o = -6.0f - f, s = 2.0f * f + 12;
  Quad(35, SX(e), SY(e), 134, 43, 24, 24, o, o, s, s, White(230 - 5 * f), e.angle);
  return false;
}
bool K14(E& e, int f) {
  e.alpha = 250 - 20 * f;
  // 250 - 20 * f is 10 at f = 12 and -10 at f = 13, so the step itself ends the effect on frame
  // 13, the same frame given in the table.
  if (e.alpha < 1) return true;  // the last frame shows nothing
  Quad(35, SX(e), SY(e), 384, 0, 60, 23, -30, -11, 60, 23, White(e.alpha), e.angle);
  return false;
}
bool K15(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  // spin is kept apart from angle, so the spark keeps its heading while the sprite turns.
  e.spin += 1900;
  float o = -3.0f - f, s = f + 6.0f;
  Quad(35, SX(e), SY(e), 158, 43, 24, 24, o, o, s, s, White(220 - 10 * f), e.spin);
  return false;
}
bool K16(E& e, int f) {
  if (f == 1) {
    // K16 is another spawner that draws nothing: eight kind-15 sparks at speed 12 and random
    // headings, plus the same two kind-9 rings as K10.
    for (int k = 0; k < 8; ++k) SpawnEffect(e.x, e.y, 15, 12, RandAngle());
    SpawnEffect(e.x, e.y, 9, 0, 0);
  }
  if (f == 5) SpawnEffect(e.x, e.y, 9, 0, 0);
  return false;
}
bool K17(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  float o = -3.0f - f / 2, s = f + 3.0f;
  // f / 9 + 4 picks cells 4, 5 and 6 over the 26-frame life (f = 26 gives 6).
  Quad(35, SX(e), SY(e), 32.0f * (f / 9 + 4), 98, 32, 32, o, o, s, s, White(200 - 5 * f), e.angle);
  return false;
}
bool K18(E& e, int f) {
  e.alpha = 250 - 15 * f;
  if (e.alpha < 0) e.alpha = 0;
  int p = e.param;
  // The width grows by param * f, but the left offset moves by only (param / 2) * f. With param 3
  // the quad is 3f + 12 wide yet starts at -6 - f, so it extends further to the right than to the
  // left.
  Quad(35, SX(e), SY(e), 128, 130, 132, 132, -6.0f - static_cast<float>((p / 2) * f), -6.0f - f,
       static_cast<float>(p * f + 12), f + 12.0f, White(e.alpha), 0);
  return false;
}
bool K19(E& e, int f) {
  e.y += 6;
  // The effect falls 6 px per frame and leaves a kind-18 smear on each even frame, with param (9 -
  // f) * 2. That gives 14, 10 and 6 at f = 2, 4 and 6, so later smears widen more slowly.
  if (f % 2 == 0) SpawnEffect(e.x, e.y, 18, (9 - f) * 2, 0);
  return false;
}
bool K20(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  e.spin += 1200;
  float o = -18.0f - f / 2, s = f + 36.0f;
  // f / 9 steps through cells 0..5 over the 45-frame life.
  Quad(35, SX(e), SY(e), 196.0f + 36 * (f / 9), 20, 36, 36, o, o, s, s, White(230 - 5 * f), e.spin);
  return false;
}
bool K21(E& e, int f) {
  // A param of 0 draws the first row 15 px to the right of the heroine. Any other value draws the
  // second row at -135, to her left. Over 14 frames, f / 3 selects cells 0..4.
  if (e.param == 0)
    Quad(35, HX(), HY(), 110.0f * (f / 3), 262, 110, 65, 15, -33, 110, 65, 0xFAFFFFFFu, 0);
  else
    Quad(35, HX(), HY(), 110.0f * (f / 3), 327, 110, 65, -135, -33, 110, 65, 0xFAFFFFFFu, 0);
  return false;
}
bool K22(E& e, int f) {
  float p = static_cast<float>(e.param);
  e.x += p * CosA(e.angle);
  // Scaling the vertical step by 0.2 flattens the path into a shallow drift.
  e.y += 0.2f * p * SinA(e.angle);
  float o = -6.0f - f, s = 2.0f * f + 12;
  Quad(35, SX(e), SY(e), 134, 43, 24, 24, o, o, s, s, White(180 - 5 * f), e.angle);
  return false;
}
bool K23(E& e, int f) {
  if (e.param == 0)
    Quad(35, HX(), HY(), 200.0f + 78 * (f / 3), 392, 78, 171, 65, -120, 78, 171, 0xFAFFFFFFu, 0);
  else
    Quad(35, HX(), HY(), 200.0f + 78 * (f / 3), 563, 78, 171, -133, -120, 78, 171, 0xFAFFFFFFu, 0);
  return false;
}
bool K24(E& e, int f) {
  // The angle field holds the source height of the growing beam.
  e.angle = f >= 9 ? 165 : 20 * f;
  // For any other param nothing is drawn or spawned, but the effect still ends on frame 33 from
  // the table.
  if (e.param != 0 && e.param != 1) return false;  // only the two sides exist
  if (f % 2 == 0) {
    // With a full turn of 0x10000, these kind-25 spark headings lie between 15884 and 20883, a
    // 5000-wide band around a quarter turn (16384).
    int a = GameRand() % 5000 + 15884;
    // Side 0 spawns sparks from posX + 15 to posX + 64, and side 1 from posX - 95 to posX - 46;
    // the beam itself starts at offset 15 or -76.
    float sx = e.param == 0 ? Player.posX + 15 + GameRand() % 50 : Player.posX - 95 + GameRand() % 50;
    SpawnEffect(sx, Player.posY - 44, 25, 5, a);
  }
  Quad(35, HX(), HY(), 0, 562, 61, static_cast<float>(e.angle), e.param == 0 ? 15.0f : -76.0f, -44, 61, 13.0f * f,
       White(242 - 7 * f), 0);
  return false;
}
bool K25(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  if (f == 1) {
    // The random tint is chosen once, with each channel between 30 and 249; later frames keep it.
    e.r = GameRand() % 220 + 30;
    e.g = GameRand() % 220 + 30;
    e.b = GameRand() % 220 + 30;
  }
  float o = -2.0f - f, s = 2.0f * f + 11;
  Quad(35, SX(e), SY(e), 110, 43, 24, 24, o, o, s, s, Tinted(e, 180 - 3 * f), e.angle);
  return false;
}
bool Puff(E& e, int f, float grow) {  // kinds 26 and 56
  Move(e, static_cast<float>(e.param));
  if (f == 1) {
    // Move runs before this line, so on frame 1 the puff moves along its spawn heading. From frame
    // 2 on it moves along the random heading chosen here.
    e.angle = RandAngle();
    e.r = 220;
    e.g = 220;
    e.b = 255;
  }
  // With grow 4, the puff is 2 * 4 * 15 + 20 = 140 px wide at f = 15, the end frame of kind 26.
  float o = -10.0f - grow * f, s = 2.0f * grow * f + 20;
  Quad(35, SX(e), SY(e), 260, 56, 130, 130, o, o, s, s, Tinted(e, 240 - 14 * f), e.angle);
  return false;
}
bool K26(E& e, int f) { return Puff(e, f, 4); }
bool K27(E& e, int f) {
  e.x = Player.posX;
  e.y = Player.posY;
  // Draws a 400 x 300 source stretched to 800 x 600 at the screen origin. e.x and e.y follow the
  // heroine but are not used for drawing.
  Quad(35, 0, 0, 590, 392, 400, 300, 0, 0, 800, 600, 0xFFFFFFFFu, 0);
  // A param of 0 means 300 frames. The table gives end 0, so only this rule ends the effect, and
  // it also ends as soon as invincibleFrames is at least 1.
  int life = e.param != 0 ? e.param : 300;
  return f >= life || Player.invincibleFrames >= 1;
}
bool K28(E& e, int f) {
  if (f == 1) {
    e.r = GameRand() % 190 + 60;
    e.g = GameRand() % 190 + 60;
    e.b = GameRand() % 190 + 60;
    // vx is chosen from -0.45 to 0.35 and vy from -1.0 to 0.7. param is overwritten with a size
    // from 18 to 47, so whatever param the spawner passed is ignored.
    e.vx = static_cast<float>(GameRand() % 9) * 0.1f - 0.45f;
    e.vy = static_cast<float>(GameRand() % 18) * 0.1f - 1.0f;
    e.param = GameRand() % 30 + 18;
  }
  // vy falls by 0.01 per frame until it passes -2, so every bubble ends up drifting upwards.
  if (e.vy > -2.0f) e.vy -= 0.01f;
  e.y += e.vy;
  e.x += e.vx;
  float s = static_cast<float>(e.param);
  // The alpha rises as 3f + 10 to 190 at f = 60, then falls as 250 - f, down to 16 on the end
  // frame 234.
  Quad(35, SX(e), SY(e), 224, 98, 32, 32, -10, -10, s, s, Tinted(e, f <= 60 ? 3 * f + 10 : 250 - f), 0);
  return false;
}
bool K29(E& e, int f) {
  e.spin += 1100;
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 110, 0, 43, 43, -21, -21, 30, 30, PackArgb(255 - 12 * f, 0xD7, 0xD7, 0xFF), e.spin);
  return false;
}
bool K30(E& e, int f) {
  if (f == 1) {
    // 0x2000 is an eighth of a turn, so the eight kind-29 sparks are evenly spaced, starting
    // 0x2BB8 round from angle 0.
    for (int k = 0; k < 8; ++k) SpawnEffect(e.x, e.y, 29, 5, 0x2BB8 + 0x2000 * k);
    SpawnEffect(e.x, e.y, 9, 0, 0);
  }
  if (f == 5) SpawnEffect(e.x, e.y, 9, 0, 0);
  return false;
}
bool K31(E& e, int f) {
  if (f % 2 == 0) {
    float x = Player.posX - 30, y = Player.posY + 15;
    // On each even frame, two kind-66 pairs and one kind-12 spark at speed 1 are spawned near
    // (posX - 30, posY + 15), with small random x offsets.
    SpawnEffect(x + GameRand() % 10, y, 66, 1, 0);
    SpawnEffect(x - GameRand() % 10, y, 66, 0, 0);
    SpawnEffect(x + GameRand() % 50, y, 12, 1, 0);
  }
  return false;
}
bool K32(E& e, int f) {
  // Half a turn on from the heading it was given, which may be a map object's, so any int.
  Quad(35, SX(e), SY(e), 260.0f + 64 * (f / 5), 186, 64, 32, -4, 0, 64, 32, White(250 - 10 * f),
       LunaMath::TurnAngle(e.angle, 0x8000));
  return false;
}
bool K33(E& e, int f) {
  // vy falls by 0.05 per frame down to about -1, so the sprite rises faster and faster while also
  // moving along its heading.
  if (e.vy > -1.0f) e.vy -= 0.05f;
  float p = static_cast<float>(e.param);
  e.y += e.vy + p * SinA(e.angle);
  e.x += p * CosA(e.angle);
  // f / 10 picks cells 0..3 over the 39-frame life.
  Quad(35, SX(e), SY(e), 24.0f * (f / 10), 727, 24, 39, -12, -20, 24, 39, White(250 - 5 * f), 0);
  return false;
}
bool K34(E& e, int f) {
  e.x = Player.posX;
  e.y = Player.posY;
  Quad(35, 0, 0, 590, 392, 400, 300, 0, 0, 800, 600, PackArgb(255, 0xB4, 0xFF, 0xB9), 0);
  // The table gives end 0, so only this rule ends the effect. If actionFrames is already 0 on the
  // first frame, the overlay is drawn once and then ends.
  return Player.actionFrames == 0;
}
bool K35(E& e, int f) {
  // (23 - f) * 10 would reach 0 at f = 23, but the table ends the effect at 16, when the alpha is
  // still 70.
  e.alpha = (23 - f) * 10;
  if (e.alpha < 0) e.alpha = 0;
  float o = -3.0f - 5 * f, s = 10.0f * f + 6;
  Quad(35, SX(e), SY(e), 128, 130, 132, 132, o, o, s, s, White(e.alpha), 0);
  return false;
}
bool K36(E& e, int f) {
  e.spin += 1300;
  // Moves at half of param, unlike the other moving kinds.
  Move(e, e.param * 0.5f);
  e.alpha = 230 - 8 * f;
  if (e.alpha < 0) e.alpha = 0;
  Quad(35, SX(e), SY(e), 16.0f * (f / 5), 238, 16, 15, -8, -7, 16, 15, White(e.alpha), e.spin);
  return false;
}
bool Fall(E& e, int f) {  // kinds 37 and 55: thrown, then falling and turning
  // vy is reset on frame 1 and then grows by 0.3 each frame on top of the heading move. Fall draws
  // nothing itself; K37 and K55 draw after it, and both live 300 frames.
  if (f == 1) e.vy = 0;
  Move(e, static_cast<float>(e.param));
  e.vy += 0.3f;
  e.y += e.vy;
  e.spin += 1200;
  return false;
}
bool K37(E& e, int f) {
  Fall(e, f);
  // Offsets of 0, 0 put the point at the quad's top-left instead of its centre, and the quad is
  // drawn from slot 46.
  Quad(46, SX(e), SY(e), 80, 47, 20, 20, 0, 0, 20, 20, 0xFFFFFFFFu, e.spin);
  return false;
}
bool K38(E& e, int f) {
  e.angle += 600;
  float o = -5.0f - 2 * f, s = 4.0f * f + 10;
  // Like K9, but centred on the heroine and growing half as fast. Its alpha 255 - 11 * f is 35 on
  // the end frame 20.
  Quad(35, HX(), HY(), 0, 110, 128, 128, o, o, s, s, White(255 - 11 * f), e.angle);
  return false;
}
bool K39(E& e, int f) {
  // The alpha 240 - 23 * f is 10 on the end frame 10.
  Quad(35, HX(), HY(), 79, 392, 97, 13, -50, -12, 97, 13, White(240 - 23 * f), e.angle);
  return false;
}
bool K40(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  e.spin += 800;
  e.alpha = (30 - f) * 8;
  if (e.alpha < 0) e.alpha = 0;
  Quad(35, SX(e), SY(e), 0, 471, 33, 33, -16, -16, 33, 33, White(e.alpha), e.spin);
  return false;
}
bool K41(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 79, 405, 121, 28, -60, -14, 4.0f * f + 60, 14, White(150 - 4 * f), e.angle);
  return false;
}
bool K42(E& e, int f) {
  e.angle -= 800;
  float o = -5.0f - 3 * f, s = 6.0f * f + 10;
  // The alpha forms a triangle: it rises to 150 at f = 10 and falls back to 0 at f = 20, the end
  // frame.
  int a = f <= 10 ? 15 * f : 150 - 15 * (f - 10);
  Quad(35, SX(e), SY(e), 390, 93, 92, 92, o, o, s, s, White(a), e.angle);
  return false;
}
bool K43(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  float o = -10.0f - 4 * f, s = 8.0f * f + 20;
  Quad(35, SX(e), SY(e), 597, 61, 130, 130, o, o, s, s, White(240 - 14 * f), e.angle);
  return false;
}
bool K44(E& e, int f) {
  e.x += static_cast<float>(e.param) * CosA(e.angle);
  // The top edge moves up by 23 px per frame while the height grows by the same amount, so the
  // bottom stays at +10 and the plume grows only upwards. The effect moves only horizontally.
  Quad(35, SX(e), SY(e), 597, 61, 130, 65, -10.0f - 4 * f, -10.0f - 23 * f, 8.0f * f + 20, 23.0f * f + 20,
       White(240 - 14 * f), e.angle);
  return false;
}
bool K45(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  e.spin += 5000;
  float o = -1.0f * f, s = 2.0f * f + 2;
  Quad(35, SX(e), SY(e), 80, 238, 22, 22, o, o, s, s, White(240 - 8 * f), e.spin);
  return false;
}
bool K46(E& e, int f) {
  // For its first 40 frames the effect rises 3 px per frame at full alpha. The width reaches its
  // 256 cap at f = 13 and the height its 106 cap at f = 14.
  if (f <= 40) {
    e.alpha = 255;
    e.y -= 3;
  }
  e.width = 10 * f + 128;
  if (e.width > 256) e.width = 256;
  e.height = 4 * f + 53;
  if (e.height > 106) e.height = 106;
  float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
  Quad(30, SX(e), SY(e), 0, 406, 256, 106, static_cast<float>(-e.width / 2), static_cast<float>(-e.height / 2), w, h,
       Tinted(e, e.alpha), 0);
  // The alpha is lowered after drawing, so f = 50 still draws at 255, and the last frame, 59 or
  // 60, draws at 57 or 35.
  if (f >= 50) e.alpha -= 22;
  return false;
}
bool K47(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  e.spin += 2000;
  float o = -15.0f - f, s = 2.0f * f + 30;
  Quad(35, SX(e), SY(e), 728, 60, 62, 62, o, o, s, s, White(250 - 8 * f), e.spin);
  return false;
}
bool K48(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  e.spin -= 1000;
  float o = -20.0f - 2 * f, s = 4.0f * f + 40;
  Quad(35, SX(e), SY(e), 789, 60, 72, 72, o, o, s, s, White(250 - 8 * f), e.spin);
  return false;
}
bool K49(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 789, 60, 121, 13, -5.0f - 5 * f, -1.0f - f * 0.5f, 10.0f * f + 10, f + 1.0f,
       White(250 - 8 * f), e.angle);
  return false;
}
bool K50(E& e, int f) {
  // A spawner that draws nothing. For 40 frames it emits kinds 47 and 49 every third frame and
  // kind 48 every fourth, all at random headings.
  if (f % 3 == 0) SpawnEffect(e.x, e.y, 47, 8, RandAngle());
  if (f % 4 == 0) SpawnEffect(e.x, e.y, 48, 8, RandAngle());
  if (f % 3 == 0) SpawnEffect(e.x, e.y, 49, 16, RandAngle());
  return false;
}
// Only sets the three tint channels. K61 also uses it for its three colours and for white.
void Lilac(E& e, int r, int g, int b) {
  e.r = r;
  e.g = g;
  e.b = b;
}
bool K51(E& e, int f) {
  if (f == 1) Lilac(e, 0xE3, 0xB8, 0xFC);
  Quad(35, SX(e), SY(e), 491, 23, 37, 37, -18, -18, 37, 37, Tinted(e, 250 - 8 * f), e.angle);
  return false;
}
// Kinds 52 and 63: a star that leaves a trail, carried along with the heroine.
void Streak(E& e) {
  // Moves 14 px per frame plus the heroine's velocity, so the star keeps pace with her. In this
  // helper param is added to the angle each frame, so it is a turn rate, not a speed.
  e.x += 14.0f * CosA(e.angle) + Player.vx;
  e.y += 14.0f * SinA(e.angle) + Player.vy;
  e.angle += e.param;
  Quad(35, SX(e), SY(e), 491, 23, 37, 37, -18, -18, 37, 37, Tinted(e, 250), e.angle);
}
bool K52(E& e, int f) {
  // Before moving, it leaves a kind-51 afterimage at its current position and heading each frame.
  SpawnEffect(e.x, e.y, 51, 0, e.angle);
  if (f == 1) Lilac(e, 0xE3, 0xB8, 0xFC);
  Streak(e);
  return false;
}
bool K53(E& e, int f) {
  if (f == 1) {
    // vy is chosen from 2 to 5 px per frame and the size from 8 to 27. The alpha then drops by one
    // per frame until it reaches 10, where it stays.
    e.vy = static_cast<float>(GameRand() % 4 + 2);
    e.alpha = 180;
    e.param = GameRand() % 20 + 8;
  }
  e.angle = (e.angle + 700) & 0xFFFF;  // it may live long: keep the angle in one turn
  e.y += e.vy;
  e.x += CosA(e.angle);
  if (e.alpha > 10) e.alpha -= 1;
  float s = static_cast<float>(e.param);
  Quad(35, SX(e), SY(e), 224, 98, 32, 32, -16, -16, s, s, Tinted(e, e.alpha), e.angle);
  return false;  // falls until it leaves the view
}
bool K54(E& e, int f) {
  // The alpha rises as 4f to 200 at f = 50, then falls as 400 - 4f to 0 at the end frame 100.
  Quad(35, SX(e), SY(e), 550, 191, 100, 100, -125, -120, 250, 250, White(f <= 50 ? 4 * f : 400 - 4 * f), 0);
  return false;
}
bool K55(E& e, int f) {
  Fall(e, f);
  Quad(46, SX(e), SY(e), 123, 72, 20, 23, 0, 0, 20, 23, 0xFFFFFFFFu, e.spin);
  return false;
}
bool K56(E& e, int f) { return Puff(e, f, 6); }
bool K57(E& e, int f) {
  e.spin += 1100;
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 110, 0, 43, 43, -21, -21, 43, 43, White(245 - 8 * f), e.spin);
  return false;
}
bool K58(E& e, int f) {
  if (f == 1) e.vx = 0;
  // vx is the speed along the heading here. It starts at 0 and ramps by 0.1 per frame until it
  // reaches param.
  if (e.vx < static_cast<float>(e.param)) e.vx += 0.1f;
  e.x += e.vx * CosA(e.angle);
  e.y += e.vx * SinA(e.angle);
  // The alpha rises as 7f to 217 at f = 31, then falls from 240 at f = 32 down to 16 at the end
  // frame 64.
  Quad(52, SX(e), SY(e), 0, 0, 72, 72, -36, -36, 72, 72, White(f <= 31 ? 7 * f : 240 - 7 * (f - 32)), 0);
  return false;
}
bool K59(E& e, int f) {
  e.spin += 1300;
  e.y -= 1.7f;
  // The alpha starts at 5 and gains 2 per frame up to 185 at f = 90, then holds. Over 180 frames,
  // f / 18 picks cells 0..9.
  if (f == 1) e.alpha = 5;
  if (f <= 90) e.alpha += 2;
  Quad(35, SX(e), SY(e), 96.0f + 80 * (f / 18), 735, 80, 80, -40, -40, 20, 20, White(e.alpha), e.spin);
  return false;
}
bool K60(E& e, int f) {
  if (f == 1) {
    e.r = GameRand() % 180 + 60;
    e.g = GameRand() % 180 + 60;
    e.b = GameRand() % 180 + 60;
  }
  e.spin += 1100;
  Move(e, static_cast<float>(e.param));
  Quad(35, SX(e), SY(e), 110, 0, 43, 43, -11, -11, 22, 22, Tinted(e, 245 - 8 * f), e.spin);
  return false;
}
bool K61(E& e, int f) {
  e.spin += 1200;
  if (f == 1) {
    static const int kTint[3][3] = {{0x91, 0x91, 0xFF}, {0xFF, 0xFF, 0x82}, {0xFF, 0x82, 0x82}};
    // A param of 0, 1 or 2 picks one of three tints; any other value gives white.
    if (e.param >= 0 && e.param <= 2)
      Lilac(e, kTint[e.param][0], kTint[e.param][1], kTint[e.param][2]);
    else
      Lilac(e, 255, 255, 255);
    e.alpha = 245;
    // A HUD sparkle: it keeps the screen position it was born at.
    e.vx = SX(e);
    e.vy = SY(e);
  }
  e.alpha -= 10;
  if (e.alpha < 0) e.alpha = 0;
  if (e.alpha > 255) e.alpha = 255;
  // f / 6 picks cells 0..3 over the 20-frame life.
  Quad(34, e.vx, e.vy, 96.0f + 80 * (f / 6), 735, 80, 80, 0, 0, 80, 80, Tinted(e, e.alpha), e.spin);
  return false;
}
bool K62(E& e, int f) {
  e.spin -= 700;
  Move(e, static_cast<float>(e.param));
  float o = -25.0f - f, s = 2.0f * f + 50;
  Quad(35, SX(e), SY(e), 550, 317, 50, 50, o, o, s, s, White(245 - 8 * f), e.spin);
  return false;
}
bool K63(E& e, int f) {
  SpawnEffect(e.x, e.y, 51, 0, e.angle);
  // Besides the afterimage, it spawns a kind-62 puff each frame at speed 5. Its heading is the
  // star's angle plus 0x6890 plus a random 0..7999.
  SpawnEffect(e.x, e.y, 62, 5, GameRand() % 8000 + e.angle + 0x6890);
  if (f == 1) Lilac(e, 0xF7, 0xE0, 0xFC);
  Streak(e);
  return false;
}
bool K64(E& e, int f) {
  Move(e, static_cast<float>(e.param));
  if (f == 1) e.alpha = 250;
  e.alpha -= 9;
  // The alpha drops by 9 per frame, with a single bump of 100 at frame 15. It is 124 at f = 14,
  // 215 at f = 15 and 80 at the end frame 30.
  if (f == 15) e.alpha += 100;
  Quad(35, SX(e), SY(e), 516, 175, 36, 16, -36, -16, 72, 32, White(e.alpha), e.angle);
  return false;
}
bool K65(E& e, int f) {
  if (f == 1) e.alpha = 250;
  e.spin += 1400;
  e.alpha -= 4;
  float o = -64.0f - 5 * f, s = 10.0f * f + 128;
  Quad(35, SX(e), SY(e), 0, 110, 128, 128, o, o, s, s, White(e.alpha), e.spin);
  return false;
}
bool K66(E& e, int f) {
  float sx = 260.0f + 64 * (f / 5);
  // The second random tilt overwrites angle after the first quad is drawn. So only frame 1 shows
  // opposite tilts; from frame 2 on, both halves use the negative angle.
  if (f == 1) e.angle = GameRand() % 2000;
  Quad(35, SX(e), SY(e), sx, 186, 64, 32, -4, 0, 64, 32, White(250 - 10 * f), e.angle);
  if (f == 1) e.angle = -(GameRand() % 2000);
  Quad(35, SX(e), SY(e), sx, 218, 64, 32, 4, 0, 64, 32, White(250 - 10 * f), e.angle);
  return false;
}
bool K67(E& e, int f) {
  e.spin += 800;
  if (f == 1) e.alpha = 10;
  e.alpha += 18;
  // The alpha climbs by 18 per frame and drops by 200 once it reaches 230, so it flickers. From
  // 226 the next step gives 244, which becomes 44.
  if (e.alpha >= 230) e.alpha -= 200;
  Quad(46, HX(), HY(), 100, 0, 70, 70, -35, -35, 70, 70, PackArgb(e.alpha, 0xFF, 0xFF, 0xCD), e.spin);
  return false;
}
bool K68(E& e, int f) {
  if (f == 1) e.alpha = 255;
  e.alpha -= 8;
  if (e.alpha < 0) e.alpha = 0;
  // The ring grows from 106 px by 6 px per frame. The alpha drops by 8 per frame and is clamped to
  // 0 from f = 32, before the end frame 40.
  float o = -53.0f - 3 * f, s = 6.0f * f + 106;
  Quad(35, SX(e), SY(e), 394, 815, 106, 106, o, o, s, s, PackArgb(e.alpha, 0xFF, 0xFF, 0xCD), e.spin);
  return false;
}

// EffectKindSlot reports the slot given here; the steps pass their own slot to Quad or Flat
// directly.
struct EffectKindRow {
  int end;   // the frame it ends on, after drawing (0: only by its own rule)
  int slot;  // sprite slot of its quads (0: it draws nothing)
  Step step;
};

// Kinds 1..68 in order.
const EffectKindRow kEffectKinds[kEffectKindCount] = {
    {15, 35, K1},   {220, 35, K2},  {220, 35, K3},  {24, 35, K4},   {15, 35, K5},   {24, 35, K6},
    {16, 35, K7},   {26, 35, K8},   {26, 35, K9},   {5, 0, K10},    {86, 35, K11},  {20, 35, K12},
    {20, 35, K13},  {13, 35, K14},  {18, 35, K15},  {5, 0, K16},    {26, 35, K17},  {10, 35, K18},
    {6, 0, K19},    {45, 35, K20},  {14, 35, K21},  {20, 35, K22},  {14, 35, K23},  {33, 35, K24},
    {20, 35, K25},  {15, 35, K26},  {0, 35, K27},   {234, 35, K28}, {20, 35, K29},  {5, 0, K30},
    {24, 0, K31},   {19, 35, K32},  {39, 35, K33},  {0, 35, K34},   {16, 35, K35},  {24, 35, K36},
    {300, 46, K37}, {20, 35, K38},  {10, 35, K39},  {24, 35, K40},  {36, 35, K41},  {20, 35, K42},
    {15, 35, K43},  {15, 35, K44},  {14, 35, K45},  {60, 30, K46},  {30, 35, K47},  {30, 35, K48},
    {30, 35, K49},  {40, 0, K50},   {30, 35, K51},  {15, 35, K52},  {0, 35, K53},   {100, 35, K54},
    {300, 46, K55}, {20, 35, K56},  {22, 35, K57},  {64, 52, K58},  {180, 35, K59}, {14, 35, K60},
    {20, 34, K61},  {22, 35, K62},  {15, 35, K63},  {30, 35, K64},  {60, 35, K65},  {19, 35, K66},
    {60, 46, K67},  {40, 35, K68},
};

}  // namespace

// A kind outside 1..68 gives 0 from both lookups, the same value that means "ends only by its own
// rule" or "draws nothing".
int EffectKindEndFrame(int kind) { return kind >= 1 && kind <= kEffectKindCount ? kEffectKinds[kind - 1].end : 0; }
int EffectKindSlot(int kind) { return kind >= 1 && kind <= kEffectKindCount ? kEffectKinds[kind - 1].slot : 0; }

void cEffectObjectBase::Update() {
  // The frame counter is incremented before the step runs, which is why every step sees 1 on its
  // first frame.
  SaturatingIncrement(frame);
  // An out-of-range kind, including the 0 set below when an effect ends, only advances the frame
  // counter; nothing is drawn and no rule runs.
  if (kind < 1 || kind > kEffectKindCount) return;
  const EffectKindRow& row = kEffectKinds[kind - 1];
  // The step moves and draws the effect before the end check, so the end frame is still drawn and
  // its spawns still happen.
  bool ended = row.step(*this, frame);
  // Both the step's own rule and the table lifetime end the effect the same way, by clearing kind
  // and active.
  if (ended || (row.end > 0 && frame >= row.end)) {
    kind = 0;
    active = 0;
  }
}
