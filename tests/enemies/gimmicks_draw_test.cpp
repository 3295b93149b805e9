// What each gimmick draws: the sheet, the cell, where it lands around the object's centre and
// its colour; map values without a picture draw nothing.
#include "GimmickWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/Blocks.h"

namespace {
namespace gimmicks_draw_test {

namespace {

// One row per drawn gimmick. kind, mode, speed, extra and param go straight to CreateEnemyObject.
// sx, sy, sw, sh are the expected source cell, and the quad's on-screen size must equal sw by sh.
// ox and oy are subtracted from the centre's screen position to give the quad's top-left corner.
// argb defaults to opaque white.
struct DrawCase {
  int kind, mode, param, extra;
  float speed;
  int slot;  // 0: draws nothing
  float sx, sy, sw, sh, ox, oy;
  uint32_t argb = 0xFFFFFFFFu;
};

// Rows with slot 0 (kind 25 mode 6, 32 mode 7, 132 param 3, 134 mode 0, 61 mode 5, 95 mode 2, 406
// mode 1) must leave every listed slot empty. Kind 27 in mode 0 and kind 29 in mode 1 expect alpha
// 0x50 instead of opaque.
const DrawCase kDrawCases[] = {
    // lifts and rails
    {20, 0, 0, 0, 1, 22, 0, 0, 120, 40, 60, 20},
    {22, 0, 0, 0, 1, 22, 0, 0, 120, 40, 60, 20},
    {21, 0, 0, 0, 1, 22, 0, 40, 120, 40, 60, 20},
    {23, 0, 0, 0, 1, 22, 0, 40, 120, 40, 60, 20},
    {131, 0, 0, 0, 1, 22, 120, 80, 120, 40, 60, 20},
    {24, 0, 0, 0, 1, 22, 0, 80, 120, 40, 60, 20},
    {50, 0, 0, 0, 0, 11, 160, 200, 40, 40, 20, 20},
    {51, 0, 0, 0, 0, 11, 200, 200, 40, 40, 20, 20},
    {52, 0, 0, 0, 0, 11, 240, 200, 40, 40, 20, 20},
    {53, 0, 0, 0, 0, 11, 280, 200, 40, 40, 20, 20},
    {54, 0, 0, 0, 0, 11, 120, 240, 40, 40, 20, 20},
    {55, 0, 0, 0, 0, 11, 120, 200, 40, 40, 20, 20},
    {60, 0, 0, 0, 0, 11, 120, 280, 40, 40, 20, 20},
    {25, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {56, 0, 0, 0, 0, 11, 160, 240, 40, 40, 20, 20},
    {57, 0, 0, 0, 0, 11, 200, 240, 40, 40, 20, 20},
    {58, 0, 0, 0, 0, 11, 240, 240, 40, 40, 20, 20},
    {59, 0, 0, 0, 0, 11, 280, 240, 40, 40, 20, 20},
    // switches and blocks
    {26, 0, 0, 0, 0, 22, 0, 212, 46, 46, 23, 23},
    {28, 0, 0, 0, 0, 22, 92, 212, 46, 46, 23, 23},
    {30, 0, 0, 0, 0, 22, 184, 212, 46, 46, 23, 23},
    {27, 0, 0, 0, 0, 11, 0, 240, 40, 40, 20, 20, 0x50FFFFFFu},
    {27, 1, 0, 0, 0, 11, 0, 240, 40, 40, 20, 20},
    {29, 0, 0, 0, 0, 11, 80, 240, 40, 40, 20, 20},
    {29, 1, 0, 0, 0, 11, 80, 240, 40, 40, 20, 20, 0x50FFFFFFu},
    {32, 0, 0, 0, 0, 11, 200, 0, 40, 40, 20, 20},
    {32, 1, 0, 0, 0, 11, 0, 320, 40, 40, 20, 20},
    {32, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {121, 0, 0, 0, 0, 11, 0, 0, 40, 40, 20, 20},
    {138, 0, 0, 0, 0, 11, 0, 280, 40, 40, 20, 20},
    {124, 0, 0, 0, 0, 12, 400, 110, 40, 40, 20, 20},
    {124, 0, 1, 0, 0, 12, 440, 110, 40, 40, 20, 20},
    {132, 0, 2, 0, 0, 12, 360, 110, 40, 40, 20, 20},
    {132, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {134, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {134, 1, 0, 0, 0, 22, 240, 80, 40, 40, 20, 20},
    // hazards
    {61, 0, 0, 0, 0, 22, 0, 120, 40, 40, 20, 20},
    {62, 0, 0, 0, 0, 22, 120, 120, 40, 40, 20, 20},
    {63, 0, 0, 0, 0, 22, 240, 120, 40, 40, 20, 20},
    {61, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {64, 0, 0, 0, 0, 22, 434, 0, 40, 34, 20, 14},
    {65, 0, 0, 0, 0, 22, 474, 0, 34, 40, 13, 20},
    {66, 0, 0, 0, 0, 22, 474, 108, 34, 40, 20, 20},
    {67, 0, 0, 0, 0, 22, 434, 108, 40, 34, 20, 20},
    {68, 0, 0, 0, 0, 22, 434, 34, 40, 34, 20, 14},
    {69, 0, 0, 0, 0, 22, 474, 40, 34, 40, 13, 20},
    {70, 0, 0, 0, 0, 22, 474, 148, 34, 40, 20, 20},
    {71, 0, 0, 0, 0, 22, 434, 142, 40, 34, 20, 20},
    {93, 0, 0, 0, 0, 12, 644, 70, 20, 40, 20, 20},  // length 20 before its first move
    {72, 0, 0, 0, 0, 22, 276, 164, 29, 94, 14, 57},
    {95, 0, 0, 0, 0, 23, 392, 472, 40, 40, 20, 20},  // the shared frame count is 9: cell 1
    {95, 1, 0, 0, 0, 23, 392, 432, 40, 40, 20, 20},
    {95, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {149, 0, 0, 1, 0, 12, 680, 230, 40, 40, 20, 20},
    // other gimmicks
    {130, 0, 0, 0, 0, 22, 720, 40, 40, 40, 20, 20},
    {133, 0, 0, 0, -1, 22, 266, 380, 177, 121, 83, 61},
    {133, 0, 0, 0, 1, 22, 443, 380, 177, 121, 83, 61},
    {406, 0, 0, 0, 2, 18, 514, 129, 39, 94, 19, 48},
    {406, 0, 0, 0, -2, 18, 475, 129, 39, 94, 19, 48},
    {406, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},
};

// Every slot the table names. QuadCount only sums these, so a quad drawn into any other slot would
// go uncounted.
constexpr int kSlots[] = {11, 12, 18, 22, 23};

// Cleared before each case so the quads read afterwards come from that case's single Draw alone.
void ResetSlots() {
  for (int s : kSlots) SlotSprite(s)->ResetBuffer();
}

int QuadCount() {
  int n = 0;
  for (int s : kSlots) n += static_cast<int>(StageRunner::Quads(s).size());
  return n;
}

// Each object is made at (300, 200) under a camera at (100, 50). For kind 26 with ox and oy of 23,
// the quad must land at x 300 - 100 - 23 = 177 and y 200 - 50 - 23 = 127.
TEST(GimmickDraw, EachGimmickDrawsItsCell) {
  StageRunner run;
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " mode " << c.mode << " param " << c.param);
    ResetObjectWorld();
    ResetSlots();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    // Set again for every case because drawing the sand can rewind the shared count (AnimatedCells
    // sees 32 go to 0), and the sand rows expect the cell for a count of 9.
    StageState.frameCount = 9;
    cEnemyObjectBase* o = CreateEnemyObject(300.0f, 200.0f, c.kind, c.mode, c.speed, c.extra, c.param);
    ASSERT_NE(o, nullptr);
    o->Draw();
    // A slot-0 row is checked over all five slots at once, not just one.
    if (c.slot == 0) {
      EXPECT_EQ(QuadCount(), 0);
      continue;
    }
    const std::vector<QuadRecord> q = StageRunner::Quads(c.slot);
    // Exactly one quad in the named slot and, with QuadCount, none in any other listed slot.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(QuadCount(), 1);
    // The expected position is taken from the object's own x and y, so the check follows wherever
    // creation put its centre.
    EXPECT_FLOAT_EQ(q[0].x, o->x - 100.0f - c.ox);
    EXPECT_FLOAT_EQ(q[0].y, o->y - 50.0f - c.oy);
    EXPECT_FLOAT_EQ(q[0].w, c.sw);
    EXPECT_FLOAT_EQ(q[0].h, c.sh);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.sw);
    EXPECT_FLOAT_EQ(q[0].sh, c.sh);
    EXPECT_EQ(q[0].argb, c.argb);
  }
  // Leaves the slots and the enemy list empty for the tests that follow.
  ResetSlots();
  ClearEnemyObjects();
}

// The spring and the burner both draw into slot 22, so q22 below holds their quads in draw order:
// spring, spring again, then burner.
TEST(GimmickDraw, AnimatedCells) {
  StageRunner run;
  ResetObjectWorld();
  ResetSlots();
  // A bouncing strong spring: the cell steps every 4 frames and settles after 12.
  cEnemyObjectBase* spring = CreateEnemyObject(300.0f, 200.0f, 63, 0, 0.0f, 0, 0);
  // graphic 10 with counter 5: 5 / 4 gives cell 1, so sx is 240 + 40. At counter 12 it is back on
  // cell 240 and graphic is reset to 0.
  spring->graphic = 10;
  spring->animCounter = 5;
  spring->Draw();
  spring->animCounter = 12;
  spring->Draw();
  EXPECT_EQ(spring->graphic, 0);
  // A lit burner's flame steps every 4 frames over four cells.
  cEnemyObjectBase* burner = CreateEnemyObject(300.0f, 200.0f, 72, 0, 0.0f, 0, 0);
  // Counter 9: 9 / 4 gives flame cell 2, and with cells 29 wide from 305 that makes sx 305 + 58.
  burner->graphic = 1;
  burner->animCounter = 9;
  burner->Draw();
  // The crumbling floor breaks in cells of 3 frames; the sand winds the shared count back.
  cEnemyObjectBase* floor = CreateEnemyObject(300.0f, 200.0f, 32, 2, 0.0f, 0, 0);
  // Mode 2 breaking with counter 7: 7 / 3 gives cell 2, so sx 80 on row 320 of slot 11.
  floor->animCounter = 7;
  floor->Draw();
  // Drawing the sand with a count of 32 sets the shared count to 0, and its quad then reads sx 352
  // in slot 23.
  StageState.frameCount = 32;
  cEnemyObjectBase* sand = CreateEnemyObject(300.0f, 200.0f, 95, 0, 0.0f, 0, 0);
  sand->Draw();
  EXPECT_EQ(StageState.frameCount, 0);

  const std::vector<QuadRecord> q22 = StageRunner::Quads(22);
  ASSERT_EQ(q22.size(), 3u);
  EXPECT_FLOAT_EQ(q22[0].sx, 240.0f + 40.0f);
  EXPECT_FLOAT_EQ(q22[1].sx, 240.0f);
  EXPECT_FLOAT_EQ(q22[2].sx, 305.0f + 2 * 29.0f);
  const std::vector<QuadRecord> q11 = StageRunner::Quads(11);
  ASSERT_EQ(q11.size(), 1u);
  EXPECT_FLOAT_EQ(q11[0].sx, 80.0f);
  EXPECT_FLOAT_EQ(q11[0].sy, 320.0f);
  const std::vector<QuadRecord> q23 = StageRunner::Quads(23);
  ASSERT_EQ(q23.size(), 1u);
  EXPECT_FLOAT_EQ(q23[0].sx, 352.0f);
  ResetSlots();
  ClearEnemyObjects();
}

// A pressed switch draws its pressed cell over it, glowing up and down between 80 and 255.
TEST(GimmickDraw, PressedSwitchGlows) {
  StageRunner run;
  ResetObjectWorld();
  auto* s = static_cast<ApeearBlockSwitch*>(CreateEnemyObject(300.0f, 200.0f, 26, 0, 0.0f, 0, 100));
  ActivateBullet(5, 0, 300.0f, 200.0f, 1);
  s->Collide();
  ASSERT_EQ(s->pressed, 1);
  std::vector<uint32_t> alphas;
  // 80 draws cover one full climb, the fall down to 80 and the first step back up.
  for (int i = 0; i < 80; ++i) {
    ResetSlots();
    s->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(22);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[1].sx, 46.0f);
    EXPECT_EQ(q[1].argb & 0xFFFFFFu, 0xFFFFFFu);
    alphas.push_back(q[1].argb >> 24);
  }
  // From 100 rising: 105 ... 250, then 250 again (up to 255 and straight back), down to 80.
  EXPECT_EQ(alphas[0], 105u);
  EXPECT_EQ(alphas[29], 250u);
  EXPECT_EQ(alphas[30], 250u);
  EXPECT_EQ(alphas[31], 245u);
  EXPECT_EQ(alphas[63], 85u);
  EXPECT_EQ(alphas[64], 80u);
  EXPECT_EQ(alphas[65], 85u);
  // The hidden switch is not set rising by its press: it fades first.
  auto* h = static_cast<HiddenBlockSwitch*>(CreateEnemyObject(300.0f, 200.0f, 28, 0, 0.0f, 0, 100));
  h->Collide();
  ResetSlots();
  h->Draw();
  EXPECT_EQ(StageRunner::Quads(22)[1].argb, 0x5FFFFFFFu);
  ResetSlots();
  ClearEnemyObjects();
}

}  // namespace

namespace {

// The extending spike's strip turned to its direction: the base stays on the spike's own cell.
TEST(GimmickDraw, ExtendingSpikeTurnsItsStrip) {
  StageRunner run;
  struct Case {
    int kind;
    float cornerX, cornerY;  // where the strip's top-left corner lands, from the centre on screen
  };
  const Case cases[] = {{91, 20.0f, -20.0f}, {92, 20.0f, 20.0f}, {93, -20.0f, -20.0f}, {94, -20.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    SlotSprite(12)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* spike = CreateEnemyObject(300.0f, 200.0f, c.kind, 0, 0.0f, 0, 0);
    spike->halfWidth = 240;
    spike->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(12);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].x, 200.0f + c.cornerX, 1e-3f);
    EXPECT_NEAR(q[0].y, 150.0f + c.cornerY, 1e-3f);
    EXPECT_NEAR(q[0].w, 240.0f, 1e-3f);
    EXPECT_NEAR(q[0].h, 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(q[0].sx, 424.0f);
    EXPECT_FLOAT_EQ(q[0].sw, 240.0f);
  }
  SlotSprite(12)->ResetBuffer();
  ClearEnemyObjects();
}

}  // namespace

}  // namespace gimmicks_draw_test
}  // namespace
