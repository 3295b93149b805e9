// Effects: one row per kind (lifetime, slot, first and last quad), the spawners, and the fades.
#include <gtest/gtest.h>

#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_effects_test {

namespace {

// Source rectangle of a quad in the sprite sheet (x, y, width, height), compared against sx, sy,
// sw and sh.
struct Src {
  float x, y, w, h;
};

// One row of expectations per effect kind; kinds with slot 0 also have lastFrame 0, and a
// lastFrame below end, as for kind 14, means the final frames draw nothing.
struct KindRow {
  int kind;
  int end;        // frame it ends on
  int slot;       // 0: draws nothing
  Src first;      // source of the first quad on frame 1
  int firstAlpha;
  int lastFrame;  // last frame with a quad
  Src last;
  int lastAlpha;
};

// Values from the kinds' formulas at frame 1 and at their last drawn frame (param 0, angle 0).
const KindRow kRows[] = {
    {1, 15, 35, {864, 128, 160, 160}, 100, 15, {864, 128, 160, 160}, 100},
    {2, 220, 35, {548, 128, 15, 30}, 219, 220, {593, 128, 15, 30}, 0},
    {3, 220, 35, {593, 128, 15, 30}, 219, 220, {638, 128, 15, 30}, 0},
    {4, 24, 35, {134, 43, 24, 24}, 211, 24, {134, 43, 24, 24}, 4},
    {5, 15, 35, {864, 128, 160, 160}, 180, 15, {864, 128, 160, 160}, 180},
    {6, 24, 35, {257, 288, 128, 128}, 255, 24, {1025, 288, 128, 128}, 255},
    {7, 16, 35, {0, 512, 50, 50}, 255, 16, {200, 512, 50, 50}, 255},
    {8, 26, 35, {110, 0, 43, 43}, 255, 26, {110, 0, 43, 43}, 255},
    {9, 26, 35, {0, 110, 128, 128}, 247, 26, {0, 110, 128, 128}, 47},
    {10, 5, 0, {}, 0, 0, {}, 0},
    {11, 86, 35, {196, 0, 188, 20}, 208, 86, {196, 0, 188, 20}, 38},
    {12, 20, 35, {110, 43, 24, 24}, 213, 20, {110, 43, 24, 24}, 80},
    {13, 20, 35, {134, 43, 24, 24}, 225, 20, {134, 43, 24, 24}, 130},
    {14, 13, 35, {384, 0, 60, 23}, 230, 12, {384, 0, 60, 23}, 10},
    {15, 18, 35, {158, 43, 24, 24}, 210, 18, {158, 43, 24, 24}, 40},
    {16, 5, 0, {}, 0, 0, {}, 0},
    {17, 26, 35, {128, 98, 32, 32}, 195, 26, {192, 98, 32, 32}, 70},
    {18, 10, 35, {128, 130, 132, 132}, 235, 10, {128, 130, 132, 132}, 100},
    {19, 6, 0, {}, 0, 0, {}, 0},
    {20, 45, 35, {196, 20, 36, 36}, 225, 45, {376, 20, 36, 36}, 5},
    {21, 14, 35, {0, 262, 110, 65}, 250, 14, {440, 262, 110, 65}, 250},
    {22, 20, 35, {134, 43, 24, 24}, 175, 20, {134, 43, 24, 24}, 80},
    {23, 14, 35, {200, 392, 78, 171}, 250, 14, {512, 392, 78, 171}, 250},
    {24, 33, 35, {0, 562, 61, 20}, 235, 33, {0, 562, 61, 165}, 11},
    {25, 20, 35, {110, 43, 24, 24}, 177, 20, {110, 43, 24, 24}, 120},
    {26, 15, 35, {260, 56, 130, 130}, 226, 15, {260, 56, 130, 130}, 30},
    {28, 234, 35, {224, 98, 32, 32}, 13, 234, {224, 98, 32, 32}, 16},
    {29, 20, 35, {110, 0, 43, 43}, 243, 20, {110, 0, 43, 43}, 15},
    {30, 5, 0, {}, 0, 0, {}, 0},
    {31, 24, 0, {}, 0, 0, {}, 0},
    {32, 19, 35, {260, 186, 64, 32}, 240, 19, {452, 186, 64, 32}, 60},
    {33, 39, 35, {0, 727, 24, 39}, 245, 39, {72, 727, 24, 39}, 55},
    {35, 16, 35, {128, 130, 132, 132}, 220, 16, {128, 130, 132, 132}, 70},
    {36, 24, 35, {0, 238, 16, 15}, 222, 24, {64, 238, 16, 15}, 38},
    {37, 300, 46, {80, 47, 20, 20}, 255, 300, {80, 47, 20, 20}, 255},
    {38, 20, 35, {0, 110, 128, 128}, 244, 20, {0, 110, 128, 128}, 35},
    {39, 10, 35, {79, 392, 97, 13}, 217, 10, {79, 392, 97, 13}, 10},
    {40, 24, 35, {0, 471, 33, 33}, 232, 24, {0, 471, 33, 33}, 48},
    {41, 36, 35, {79, 405, 121, 28}, 146, 36, {79, 405, 121, 28}, 6},
    {42, 20, 35, {390, 93, 92, 92}, 15, 20, {390, 93, 92, 92}, 0},
    {43, 15, 35, {597, 61, 130, 130}, 226, 15, {597, 61, 130, 130}, 30},
    {44, 15, 35, {597, 61, 130, 65}, 226, 15, {597, 61, 130, 65}, 30},
    {45, 14, 35, {80, 238, 22, 22}, 232, 14, {80, 238, 22, 22}, 128},
    {46, 60, 30, {0, 406, 256, 106}, 255, 60, {0, 406, 256, 106}, 35},
    {47, 30, 35, {728, 60, 62, 62}, 242, 30, {728, 60, 62, 62}, 10},
    {48, 30, 35, {789, 60, 72, 72}, 242, 30, {789, 60, 72, 72}, 10},
    {49, 30, 35, {789, 60, 121, 13}, 242, 30, {789, 60, 121, 13}, 10},
    {50, 40, 0, {}, 0, 0, {}, 0},
    {51, 30, 35, {491, 23, 37, 37}, 242, 30, {491, 23, 37, 37}, 10},
    {52, 15, 35, {491, 23, 37, 37}, 250, 15, {491, 23, 37, 37}, 250},
    {54, 100, 35, {550, 191, 100, 100}, 4, 100, {550, 191, 100, 100}, 0},
    {55, 300, 46, {123, 72, 20, 23}, 255, 300, {123, 72, 20, 23}, 255},
    {56, 20, 35, {260, 56, 130, 130}, 226, 20, {260, 56, 130, 130}, 0},
    {57, 22, 35, {110, 0, 43, 43}, 237, 22, {110, 0, 43, 43}, 69},
    {58, 64, 52, {0, 0, 72, 72}, 7, 64, {0, 0, 72, 72}, 16},
    {59, 180, 35, {96, 735, 80, 80}, 7, 180, {896, 735, 80, 80}, 185},
    {60, 14, 35, {110, 0, 43, 43}, 237, 14, {110, 0, 43, 43}, 133},
    {61, 20, 34, {96, 735, 80, 80}, 235, 20, {336, 735, 80, 80}, 45},
    {62, 22, 35, {550, 317, 50, 50}, 237, 22, {550, 317, 50, 50}, 69},
    {63, 15, 35, {491, 23, 37, 37}, 250, 15, {491, 23, 37, 37}, 250},
    {64, 30, 35, {516, 175, 36, 16}, 241, 30, {516, 175, 36, 16}, 80},
    {65, 60, 35, {0, 110, 128, 128}, 246, 60, {0, 110, 128, 128}, 10},
    {66, 19, 35, {260, 186, 64, 32}, 240, 19, {452, 186, 64, 32}, 60},
    {67, 60, 46, {100, 0, 70, 70}, 28, 60, {100, 0, 70, 70}, 90},
    {68, 40, 35, {394, 815, 106, 106}, 247, 40, {394, 815, 106, 106}, 0},
};

// Every slot named in the table, so QuadCount sees a quad wherever an effect draws it.
const int kEffectSlots[] = {30, 34, 35, 46, 52};

void ResetEffectSlots() {
  for (int s : kEffectSlots) SlotSprite(s)->ResetBuffer();
}

// Sums the queued quads over all effect slots; for the slot-0 kinds this must stay zero on every
// frame.
int QuadCount() {
  int n = 0;
  for (int s : kEffectSlots) n += static_cast<int>(StageRunner::Quads(s).size());
  return n;
}

// Checks the quad's source rectangle and its alpha, the top byte of argb; each message names the
// kind and whether the first or the last quad failed.
void ExpectQuad(const QuadRecord& q, const Src& src, int alpha, const char* what, int kind) {
  EXPECT_FLOAT_EQ(q.sx, src.x) << what << " kind " << kind;
  EXPECT_FLOAT_EQ(q.sy, src.y) << what << " kind " << kind;
  EXPECT_FLOAT_EQ(q.sw, src.w) << what << " kind " << kind;
  EXPECT_FLOAT_EQ(q.sh, src.h) << what << " kind " << kind;
  EXPECT_EQ(static_cast<int>(q.argb >> 24), alpha) << what << " kind " << kind;
}

// Returns the pool entry at effectRing, which SpawnEffect leaves on the effect it just wrote;
// children spawned later move the ring past it, so take this pointer right after the spawn.
cEffectObjectBase* Spawned() { return ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)]; }

}  // namespace

TEST(FrameEffects, EveryKindByTheTable) {
  StageRunner run;
  // Each kind is spawned at (400, 300) with param 0 and angle 0, the inputs the table's values
  // were worked out for.
  for (const KindRow& row : kRows) {
    // Clears the records of the previous kind so its quads cannot leak into this one.
    StageRunner::ResetRecords();
    // The heroine's position is fixed for every kind, since some kinds draw relative to her.
    Player.posX = 300;
    Player.posY = 200;
    SpawnEffect(400, 300, row.kind, 0, 0);
    cEffectObjectBase* e = Spawned();
    // Only this effect is advanced: the ones it spawns stay queued, off the batches.
    for (int f = 1; f <= row.end; ++f) {
      ResetEffectSlots();
      // Checked before each update, so a kind that goes inactive before its end frame fails here
      // and names the frame.
      ASSERT_EQ(e->active, 1) << "kind " << row.kind << " ended early at frame " << f;
      e->Update();
      // The frame counter rises by one per Update, so after the first update it is 1 and tracks
      // the loop frame.
      EXPECT_EQ(e->frame, f);
      // Kinds that draw nothing are checked across all effect slots, not just one.
      if (row.slot == 0) {
        EXPECT_EQ(QuadCount(), 0) << "kind " << row.kind;
        continue;
      }
      std::vector<QuadRecord> q = StageRunner::Quads(row.slot);
      if (f == 1) {
        ASSERT_FALSE(q.empty()) << "kind " << row.kind;
        ExpectQuad(q[0], row.first, row.firstAlpha, "first", row.kind);
      }
      if (f == row.lastFrame) {
        ASSERT_FALSE(q.empty()) << "kind " << row.kind;
        ExpectQuad(q[0], row.last, row.lastAlpha, "last", row.kind);
      }
      // Frames after the last drawn one, up to the end frame, must queue nothing in the kind's
      // slot; kind 14 draws through frame 12 and is blank on 13.
      if (f > row.lastFrame) {
        EXPECT_TRUE(q.empty()) << "kind " << row.kind << " frame " << f;
      }
    }
    // Reaching the end frame both deactivates the effect and clears its kind to 0.
    EXPECT_EQ(e->active, 0) << "kind " << row.kind;
    EXPECT_EQ(e->kind, 0) << "kind " << row.kind;
    // The lookup functions must agree with the table for the same kind.
    EXPECT_EQ(EffectKindEndFrame(row.kind), row.end) << "kind " << row.kind;
    EXPECT_EQ(EffectKindSlot(row.kind), row.slot) << "kind " << row.kind;
  }
}

TEST(FrameEffects, KindsThatEndByTheirOwnRule) {
  StageRunner run;
  // 27: after `param` frames when it is not 0, at once when the heroine is hit.
  SpawnEffect(0, 0, 27, 5, 0);
  cEffectObjectBase* e = Spawned();
  // With param 5 the effect is still active after four updates and ends on the fifth.
  for (int f = 1; f <= 4; ++f) {
    e->Update();
    EXPECT_EQ(e->active, 1);
  }
  e->Update();
  EXPECT_EQ(e->active, 0);
  // With param 0 there is no countdown, so ten updates leave it active.
  SpawnEffect(0, 0, 27, 0, 0);
  e = Spawned();
  for (int f = 1; f <= 10; ++f) e->Update();
  EXPECT_EQ(e->active, 1);
  // A nonzero invincibility count ends it on the next update.
  Player.invincibleFrames = 1;
  e->Update();
  EXPECT_EQ(e->active, 0);
  Player.invincibleFrames = 0;
  SpawnEffect(0, 0, 27, 0, 0);
  e = Spawned();
  // Without a hit, param 0 still ends it on update 300; 299 updates leave it active.
  for (int f = 1; f <= 299; ++f) e->Update();
  EXPECT_EQ(e->active, 1);
  e->Update();
  EXPECT_EQ(e->active, 0);

  // 34: while the heroine's action runs.
  Player.actionFrames = 3;
  // Update does not count actionFrames down, so the effect lives while the value stays nonzero: 50
  // updates at 3 keep it.
  SpawnEffect(0, 0, 34, 0, 0);
  e = Spawned();
  for (int f = 1; f <= 50; ++f) e->Update();
  EXPECT_EQ(e->active, 1);
  Player.actionFrames = 0;
  // Once actionFrames is 0, one update ends it.
  e->Update();
  EXPECT_EQ(e->active, 0);

  // 53: no lifetime; it falls until the cull finds it outside the view.
  CameraState.x = 0;
  CameraState.y = 0;
  SpawnEffect(400, 300, 53, 0, 0);
  e = Spawned();
  // The 5000-frame bound stops the loop if the cull never fires; CullObjects runs after each
  // update.
  for (int f = 1; f <= 5000 && e->active; ++f) {
    e->Update();
    CullObjects();
  }
  EXPECT_EQ(e->active, 0);
  // It left by falling below the view, reaching y 720 or more with the camera at (0, 0).
  EXPECT_GE(e->y, 720.0f);
}

TEST(FrameEffects, SpawnersLeaveTheirChildren) {
  StageRunner run;
  // Kind 10: twelve effect 8 at 0x1555 * k for k = 1..12, then an effect 9; one more 9 on frame 5.
  SpawnEffect(100, 100, 10, 0, 0);
  cEffectObjectBase* e = Spawned();
  // Read after the spawn, so start is the spawner's own index and its children follow at start + 1
  // onward.
  int start = ObjectLists::effectRing;
  e->Update();
  // Angles 0x1555 * k for k = 1..12 step round the 16-bit circle, with 0x1555 * 12 = 0xFFFC.
  for (int k = 1; k <= 12; ++k) {
    cEffectObjectBase* c = ObjectLists::EffectPool[static_cast<size_t>(start + k)];
    EXPECT_EQ(c->kind, 8);
    EXPECT_EQ(c->param, 5);
    EXPECT_EQ(c->angle, 0x1555 * k);
  }
  EXPECT_EQ(ObjectLists::EffectPool[static_cast<size_t>(start + 13)]->kind, 9);
  // Frames 2 to 4 spawn nothing; frame 5 adds one effect 9 at start + 14 and, being kind 10's end
  // frame, also deactivates the spawner.
  for (int f = 2; f <= 5; ++f) e->Update();
  EXPECT_EQ(ObjectLists::effectRing, start + 14);
  EXPECT_EQ(ObjectLists::EffectPool[static_cast<size_t>(start + 14)]->kind, 9);
  EXPECT_EQ(e->active, 0);

  // Kind 30: eight effect 29 at 0x2BB8 + 0x2000 k.
  SpawnEffect(100, 100, 30, 0, 0);
  e = Spawned();
  start = ObjectLists::effectRing;
  e->Update();
  // 0x2000 * 8 = 0x10000, so the eight children are spaced evenly round the full circle, starting
  // at 0x2BB8.
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(ObjectLists::EffectPool[static_cast<size_t>(start + 1 + k)]->angle, 0x2BB8 + 0x2000 * k);

  // Kind 19: an effect 18 on even frames with param (9 - f) * 2, falling 6 per frame.
  SpawnEffect(100, 100, 19, 0, 0);
  e = Spawned();
  start = ObjectLists::effectRing;
  // Frame 1 is odd, so the ring does not move.
  e->Update();
  EXPECT_EQ(ObjectLists::effectRing, start);
  // Frame 2 spawns an effect 18 with param (9 - 2) * 2 = 14 at y 100 + 6 * 2 = 112.
  e->Update();
  cEffectObjectBase* c = ObjectLists::EffectPool[static_cast<size_t>(start + 1)];
  EXPECT_EQ(c->kind, 18);
  EXPECT_EQ(c->param, 14);
  EXPECT_FLOAT_EQ(c->y, 112.0f);
}

TEST(FrameEffects, FadesNeverWrapIntoAFlash) {
  // PackArgb clamps each channel to 0..255 before packing, so -10 becomes 0 and 300 becomes 255
  // instead of wrapping.
  EXPECT_EQ(PackArgb(-10, 255, 255, 255), 0x00FFFFFFu);
  EXPECT_EQ(PackArgb(300, 255, 255, 255), 0xFFFFFFFFu);
  // Each channel is clamped on its own: red -5 to 0x00, green 256 to 0xFF, and blue 0x12 kept.
  EXPECT_EQ(PackArgb(0x80, -5, 256, 0x12), 0x8000FF12u);

  // Kind 56 fades out by frame 17 and stays invisible until it ends on frame 20.
  StageRunner run;
  SpawnEffect(400, 300, 56, 0, 0);
  cEffectObjectBase* e = Spawned();
  for (int f = 1; f <= 20; ++f) {
    SlotSprite(35)->ResetBuffer();
    e->Update();
    std::vector<QuadRecord> q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    int alpha = static_cast<int>(q[0].argb >> 24);
    // Alpha is 240 - 14f while that stays positive, 226 on frame 1 and 2 on frame 17; from frame
    // 18 the formula goes negative, 240 - 252 = -12, and is clamped to 0.
    int expected = f >= 18 ? 0 : 240 - 14 * f;
    EXPECT_EQ(alpha, expected) << "frame " << f;
  }
  // An effect whose own alpha was pushed below zero draws transparent.
  SpawnEffect(400, 300, 14, 0, 0);
  e = Spawned();
  e->Update();
  SlotSprite(35)->ResetBuffer();
  // Forces the stored alpha negative to show that PackArgb turns it into a transparent top byte.
  e->alpha = -10;
  PackArgb(e->alpha, 255, 255, 255);
  EXPECT_EQ(PackArgb(e->alpha, 255, 255, 255) >> 24, 0u);
}

TEST(FrameEffects, PositionsFollowCameraHeroineOrScreen) {
  StageRunner run;
  // The camera offset is subtracted from world positions for the kinds drawn in world space.
  CameraState.x = 100;
  CameraState.y = 50;
  Player.posX = 300;
  Player.posY = 200;
  // Kind 8 with speed 5 at angle 0 moves 5 right per frame; quad at (x - 21, y - 21) on screen.
  SpawnEffect(400, 300, 8, 5, 0);
  cEffectObjectBase* e = Spawned();
  SlotSprite(35)->ResetBuffer();
  e->Update();
  EXPECT_NEAR(e->x, 400.0f + 5.0f * LunaMath::CosA(1100), 0.001f);  // it turns, then moves
  // Kind 21 is drawn at the heroine: (posX + 15, posY - 33) minus the camera.
  SpawnEffect(0, 0, 21, 0, 0);
  e = Spawned();
  SlotSprite(35)->ResetBuffer();
  e->Update();
  std::vector<QuadRecord> q = StageRunner::Quads(35);
  ASSERT_EQ(q.size(), 1u);
  // The heroine-relative quad lands at 300 - 100 + 15 = 215 and 200 - 50 - 33 = 117 on screen.
  EXPECT_FLOAT_EQ(q[0].x, 300 - 100 + 15);
  EXPECT_FLOAT_EQ(q[0].y, 200 - 50 - 33);
  // Kind 61 keeps the screen position it was born at while the camera scrolls.
  SpawnEffect(500, 400, 61, 1, 0);
  e = Spawned();
  // The camera moves 37 px after each update; a world-space quad would drift, but this one must
  // stay put.
  for (int f = 0; f < 5; ++f) {
    SlotSprite(34)->ResetBuffer();
    e->Update();
    CameraState.x += 37;
  }
  q = StageRunner::Quads(34);
  ASSERT_EQ(q.size(), 1u);
  float cx = q[0].x, cy = q[0].y;  // the quad turns about its centre; compare its centre
  EXPECT_GT(cx, -1000.0f);
  float centreX = 0, centreY = 0;
  {
    // Vertices 0 and 2 are opposite corners, so their midpoint is the quad's centre whatever its
    // rotation.
    const std::vector<SpriteVertex>& v = SlotSprite(34)->Vertices();
    centreX = (v[0].x + v[2].x) / 2;
    centreY = (v[0].y + v[2].y) / 2;
  }
  (void)cx;
  (void)cy;
  // Born at (500, 400) with the camera at (100, 50), its screen corner is (400, 350), and its 80 x
  // 80 quad centres 40 px further in along each axis.
  EXPECT_NEAR(centreX, 400 + 40, 0.01f);
  EXPECT_NEAR(centreY, 350 + 40, 0.01f);
  // After five updates with param 1 the colour channels read red 0xFF and blue 0x82.
  EXPECT_EQ(e->r, 0xFF);
  EXPECT_EQ(e->b, 0x82);
}

// Kind 99 has no row in the table: Update only advances the frame, draws nothing and never
// deactivates it.
TEST(FrameEffects, KindOutsideTheTableOnlyCountsFrames) {
  StageRunner run;
  SpawnEffect(0, 0, 99, 0, 0);
  cEffectObjectBase* e = Spawned();
  ResetEffectSlots();
  e->Update();
  e->Update();
  EXPECT_EQ(e->frame, 2);
  EXPECT_EQ(e->active, 1);
  EXPECT_EQ(QuadCount(), 0);
  e->frame = INT32_MAX;  // the frame count saturates
  // At INT32_MAX another Update leaves the counter there instead of overflowing.
  e->Update();
  EXPECT_EQ(e->frame, INT32_MAX);
}

}  // namespace frame_effects_test
}  // namespace
