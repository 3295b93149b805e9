// Stage drawing: render order and blending, HUD figures, switch gauges, mid-boss gauge.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/Luna3D.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/ObjectLists.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_draw_test {

namespace {

using Order = std::vector<std::pair<int, int>>;

// Fills a stack array sized by kMaxStageRenderEntries through BuildStageRenderOrder and keeps only
// the first n entries it reports, as (slot, blend) pairs, so the whole order compares against
// Golden with a single EXPECT_EQ.
Order Built() {
  StageRenderEntry e[kMaxStageRenderEntries];
  int n = BuildStageRenderOrder(e);
  Order out;
  for (int i = 0; i < n; ++i) out.emplace_back(e[i].slot, e[i].blend);
  return out;
}

// The fixed part of the order; `layers`, `gameOver` and `talk` add the conditional slots.
Order Golden(int back, int mid, int front, int frontBlend, bool gameOver, bool talk) {
  Order o;
  if (back) o.emplace_back(5, 1);
  if (mid) o.emplace_back(6, 1);
  // The front layer is the only optional entry whose blend varies; the caller passes 2 or 1
  // depending on the graphics set.
  if (front) o.emplace_back(7, frontBlend);
  o.emplace_back(36, 2);
  // These twenty-four slots always appear, in this exact order, between slot 36 and slot 35, so
  // moving one in BuildStageRenderOrder breaks every case.
  for (int s : {8, 11, 22, 12, 14, 13, 15, 16, 17, 18, 19, 20, 44, 39, 42, 45, 49, 24, 25, 40, 41, 43, 21, 46})
    o.emplace_back(s, 1);
  o.emplace_back(35, 2);
  o.emplace_back(52, 4);
  for (int s : {23, 29, 26, 28, 27, 30}) o.emplace_back(s, 1);
  // Slot 31 enters only when gameOver is set, right after slot 30 and before slot 34.
  if (gameOver) o.emplace_back(31, 1);
  o.emplace_back(34, 2);
  o.emplace_back(10, 1);
  // The twelve talk slots go between slot 10 and slot 68 only while a talk is active.
  if (talk)
    for (int s : {55, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64}) o.emplace_back(s, 1);
  for (int s : {68, 65, 66, 38}) o.emplace_back(s, 1);
  // The two font entries follow slot 38, and slot 9 closes the list in every case.
  o.emplace_back(kRenderFont0, 1);
  o.emplace_back(kRenderFont2, 1);
  o.emplace_back(9, 1);
  return o;
}

// Picks HUD digit quads out of a slot by their 12 x 20 size on one screen row and returns their x
// positions in queue order, which is left to right for the figures tested here.
std::vector<float> DigitXs(int slot, float y) {
  std::vector<float> xs;
  for (const QuadRecord& q : StageRunner::Quads(slot))
    if (q.y == y && q.w == 12 && q.h == 20) xs.push_back(q.x);
  return xs;
}

// Recovers each digit from its source x, since the glyphs sit 12 px apart from sx 304: a quad with
// sx 340 reads as (340 - 304) / 12 = 3.
std::vector<int> DigitValues(float y) {
  std::vector<int> ds;
  for (const QuadRecord& q : StageRunner::Quads(26))
    if (q.y == y && q.w == 12 && q.h == 20) ds.push_back(static_cast<int>((q.sx - 304) / 12));
  return ds;
}

// Clears the three slots DrawHud fills before calling it, so quads from an earlier call in the
// same test do not mix into the checks.
void Hud() {
  SlotSprite(26)->ResetBuffer();
  SlotSprite(27)->ResetBuffer();
  SlotSprite(34)->ResetBuffer();
  DrawHud();
}

}  // namespace

TEST(FrameDraw, RenderOrderGoldenList) {
  StageRunner run;
  struct Case {
    int back, mid, front, set;
    bool gameOver, talk;
  };
  const Case cases[] = {
      {0, 0, 0, 1, false, false}, {1, 1, 1, 1, false, false}, {1, 0, 1, 70, false, false},
      {0, 1, 1, 89, true, false}, {1, 1, 0, 89, false, true}, {1, 1, 1, 88, true, true},
  };
  for (const Case& c : cases) {
    MapState.backOn = static_cast<uint8_t>(c.back);
    MapState.midOn = static_cast<uint8_t>(c.mid);
    MapState.frontOn = static_cast<uint8_t>(c.front);
    GraphicsSetId = c.set;
    StageState.gameOver = c.gameOver;
    StageState.talkActive = c.talk;
    // Sets 70 and 89 draw the front layer with blend 2; sets 1 and 88 keep blend 1.
    int frontBlend = (c.set == 70 || c.set == 89) ? 2 : 1;
    EXPECT_EQ(Built(), Golden(c.back, c.mid, c.front, frontBlend, c.gameOver, c.talk)) << c.set;
  }
  // Puts the layer flags and graphics set back to zero after the loop.
  MapState.backOn = MapState.midOn = MapState.frontOn = 0;
  GraphicsSetId = 0;
}

TEST(FrameDraw, BatchesRenderInThatOrder) {
  StageRunner run;
  StageState.paused = 1;  // the draw alone
  // One quad in each of a few slots, queued from the frame's own drawing: the HUD (26, 27, 34)
  // and an effect (35); the render log shows the slots in render order with their blends.
  Player.magic = 1;
  // Kind 7 draws into slot 35 on its first frame, which together with the HUD gives four slots to
  // check.
  SpawnEffect(100, 100, 7, 0, 0);
  CameraState.x = 0;
  CameraState.y = 0;
  LunaRenderLog::Enable(true);
  run.Step(1);
  std::vector<std::pair<const void*, int>> log;
  for (const auto& e : LunaRenderLog::Entries()) log.emplace_back(e.source, e.blend);
  LunaRenderLog::Enable(false);
  std::vector<std::pair<const void*, int>> expected = {
      {SlotSprite(35), 2}, {SlotSprite(26), 1}, {SlotSprite(27), 1}, {SlotSprite(34), 2}};
  std::vector<std::pair<const void*, int>> ours;
  // Keeps only the log entries for the four sprites of interest, in logged order; other slots that
  // render in the frame are ignored.
  for (const auto& e : log)
    for (const auto& x : expected)
      if (e.first == x.first) ours.push_back(e);
  // Slot 35 with blend 2 comes before the HUD slots 26 and 27, and slot 34 with blend 2 comes
  // after them, as in the golden order.
  EXPECT_EQ(ours, expected);
  // Every scene begun during the step must have been ended again.
  EXPECT_EQ(Luna3D::SceneNesting(), 0);
}

TEST(FrameDraw, HudMoneyAndLivesDigits) {
  StageRunner run;
  struct Case {
    int money;
    std::vector<float> xs;
    std::vector<int> digits;
  };
  // Digits are 13 px apart; figures of up to three digits end at x 249, while four-digit figures
  // start at 220 and end at 259, e.g. 50 draws 5 at 236 and 0 at 249. Longer figures show their
  // four lowest places and negative ones draw nothing.
  const Case cases[] = {
      {1005, {220, 233, 246, 259}, {1, 0, 0, 5}},
      {50, {236, 249}, {5, 0}},
      {0, {249}, {0}},
      {999, {223, 236, 249}, {9, 9, 9}},
      {9999, {220, 233, 246, 259}, {9, 9, 9, 9}},
      {123456, {220, 233, 246, 259}, {3, 4, 5, 6}},  // a longer figure: its four lowest places
      {-5, {}, {}},
  };
  Player.lives = -1;  // no lives digit on y 43 beside the money
  for (const Case& c : cases) {
    Player.money = c.money;
    Hud();
    EXPECT_EQ(DigitXs(26, 43), c.xs) << c.money;
    EXPECT_EQ(DigitValues(43), c.digits) << c.money;
  }
  // A negative money value draws no digits, so the row at y 43 holds only the lives figure.
  Player.money = -1;
  struct Lives {
    int lives;
    std::vector<float> xs;
    std::vector<int> digits;
  };
  // Lives digits end at x 183, 13 px apart, and show at most three places: INT32_MAX, 2147483647,
  // draws 6, 4, 7. Negative values draw nothing.
  const Lives lives[] = {
      {-1, {}, {}}, {0, {183}, {0}}, {7, {183}, {7}}, {42, {170, 183}, {4, 2}},
      {999, {157, 170, 183}, {9, 9, 9}}, {INT32_MAX, {157, 170, 183}, {6, 4, 7}}, {INT32_MIN, {}, {}},
  };
  for (const Lives& l : lives) {
    Player.lives = l.lives;
    Hud();
    EXPECT_EQ(DigitXs(26, 43), l.xs) << l.lives;
    EXPECT_EQ(DigitValues(43), l.digits) << l.lives;
  }
}

// With bonusMaxLife 5 and life 2 the HUD draws two frame quads from source (332, 20) at x 247 and
// 277, and two hearts from (304, 20) at x 157 and 187, 30 px apart.
TEST(FrameDraw, HudHeartsMagicAndGlow) {
  StageRunner run;
  Player.bonusMaxLife = 5;
  Player.life = 2;
  Player.magic = 0;
  Player.magic2 = 13;
  Hud();
  std::vector<float> frames, hearts;
  for (const QuadRecord& q : StageRunner::Quads(26)) {
    if (q.sx == 332 && q.sy == 20) frames.push_back(q.x);
    if (q.sx == 304 && q.sy == 20) hearts.push_back(q.x);
  }
  EXPECT_EQ(frames, (std::vector<float>{247, 277}));
  EXPECT_EQ(hearts, (std::vector<float>{157, 187}));
  std::vector<QuadRecord> icons = StageRunner::Quads(27);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_FLOAT_EQ(icons[0].sx, 66 * 3);  // magic2 13: column 3, row 1 of the small grid
  EXPECT_FLOAT_EQ(icons[0].sy, 258 + 66);
  EXPECT_FLOAT_EQ(icons[0].x, 58);
  EXPECT_FLOAT_EQ(icons[1].sx, 0);  // no magic: the first cell
  EXPECT_FLOAT_EQ(icons[1].sy, 0);
  EXPECT_FLOAT_EQ(icons[1].w, 86);
  std::vector<QuadRecord> glow = StageRunner::Quads(34);
  ASSERT_EQ(glow.size(), 1u);
  // The glow quad in slot 34 is white with alpha 0xD2, that is 210.
  EXPECT_EQ(glow[0].argb, 0xD2FFFFFFu);
  // Each DrawHud call adds 500 to the spin angle; from 0x10000 - 100 the sum wraps to 400, so the
  // angle stays within 16 bits.
  EXPECT_EQ(StageState.hudSpinAngle, 500);
  StageState.hudSpinAngle = 0x10000 - 100;
  Hud();
  EXPECT_EQ(StageState.hudSpinAngle, 400);
  // With bonusMaxLife 3 no frame quads are drawn at all.
  Player.bonusMaxLife = 3;
  Hud();
  for (const QuadRecord& q : StageRunner::Quads(26)) EXPECT_FALSE(q.sx == 332 && q.sy == 20);
}

// The gauge width is half the timer in whole pixels, capped at 400: timer 301 gives 150, timer 1
// gives 0 and so draws nothing, and anything from 800 up gives 400.
TEST(FrameDraw, SwitchGauges) {
  StageRunner run;
  struct Case {
    int timer;
    float w;  // 0: nothing drawn
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {301, 150}, {800, 400}, {801, 400}, {INT32_MAX, 400}};
  for (const Case& c : cases) {
    StageState.appearTimer = c.timer;
    StageState.hiddenTimer = c.timer;
    SlotSprite(26)->ResetBuffer();
    DrawSwitchTimers();
    std::vector<QuadRecord> q = StageRunner::Quads(26);
    if (c.w == 0) {
      EXPECT_TRUE(q.empty()) << c.timer;
      continue;
    }
    // Both timers are set, giving two quads: the first at y 9 and the second at y 25 from source
    // row 14; the first one's drawn and source widths both equal the gauge width.
    ASSERT_EQ(q.size(), 2u) << c.timer;
    EXPECT_FLOAT_EQ(q[0].w, c.w);
    EXPECT_FLOAT_EQ(q[0].sw, c.w);
    EXPECT_FLOAT_EQ(q[0].x, 500);
    EXPECT_FLOAT_EQ(q[0].y, 9);
    EXPECT_FLOAT_EQ(q[1].y, 25);
    EXPECT_FLOAT_EQ(q[1].sy, 14);
    EXPECT_EQ(q[0].argb, 0xF0FFFFFFu);
  }
}

// With 60 of 100 hit points the bar is 300 * 60 / 100 = 180 wide inside a 300-wide frame; the
// frame's left end is at 783 - 300 = 483.
TEST(FrameDraw, MidBossGauge) {
  StageRunner run;
  StageState.gaugeStrip = 0;
  SlotSprite(29)->ResetBuffer();
  DrawBossHpBar(60, 100);
  std::vector<QuadRecord> q = StageRunner::Quads(29);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(StageState.gaugeFrameW, 300);
  EXPECT_EQ(StageState.gaugeBarW, 180);
  EXPECT_FLOAT_EQ(q[1].x, 483);  // left end at 783 - 300
  EXPECT_FLOAT_EQ(q[2].x, 487);
  EXPECT_FLOAT_EQ(q[2].w, 300);
  // The bar is right-aligned at 787, so its left edge is 787 - 180 = 607.
  EXPECT_FLOAT_EQ(q[4].x, 787 - 180);
  EXPECT_FLOAT_EQ(q[4].sx, 270);  // the strip moved on by one
  // The strip wraps at 521, and the part past its end is drawn again from the start.
  StageState.gaugeStrip = 519;
  SlotSprite(29)->ResetBuffer();
  DrawBossHpBar(60, 100);
  q = StageRunner::Quads(29);
  // Each call advances gaugeStrip by one, so 519 becomes 520 here and the next call wraps it to 0.
  EXPECT_EQ(StageState.gaugeStrip, 520);
  ASSERT_EQ(q.size(), 6u);
  EXPECT_FLOAT_EQ(q[5].sx, 269);
  // At strip 520 a 180-wide bar runs 520 + 180 - 521 = 179 px past the strip's end, drawn as a
  // sixth quad from sx 269 at x 1308 - 520 - 180 = 608.
  EXPECT_FLOAT_EQ(q[5].w, 520 + 180 - 521);
  EXPECT_FLOAT_EQ(q[5].x, 1308 - 520 - 180);
  SlotSprite(29)->ResetBuffer();
  DrawBossHpBar(60, 100);
  EXPECT_EQ(StageState.gaugeStrip, 0);
  // No hit points left (or fewer than none): frame and ends, no bar.
  for (int hp : {0, -25}) {
    SlotSprite(29)->ResetBuffer();
    DrawBossHpBar(hp, 100);
    q = StageRunner::Quads(29);
    EXPECT_EQ(q.size(), 4u) << hp;
    // Even for -25 the stored bar width is 0, not negative.
    EXPECT_EQ(StageState.gaugeBarW, 0) << hp;
  }
}

}  // namespace frame_draw_test
}  // namespace
