// The title's picture: background, logo with its fade and glow, the cross menu with the attract
// run of the heroine and Hina, the file select, and the open sub-screens.
#include <cstdio>

#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "core/SaveData.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"
#include "screens/AchievementView.h"
#include "screens/Config.h"
#include "screens/KeyConfig.h"
#include "screens/SpecialRoom.h"
#include "screens/Title.h"
#include "stage/ObjectLists.h"

namespace {

// Packed as alpha in the top byte and 0xFF in each colour byte, the format WhiteAt builds.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kTitleSheet = 0;
constexpr int kGlowSheet = 1;
constexpr int kHeroineSheet = 24;
constexpr int kHinaSheet = 42;
// Slots are never negative, so -1 can mark the font's place in kBatches without clashing with a
// sprite slot.
constexpr int kFont = -1;  // stands for font 0 in the batch order

struct Batch {
  int slot;  // kFont: font 0
  int blend;
};
// The title's batches, in the order they are filled and rendered.
constexpr Batch kBatches[] = {{0, 1}, {1, 2}, {24, 1}, {42, 1}, {2, 1}, {3, 1}, {4, 1},
                              {35, 2}, {65, 1}, {kFont, 1}, {9, 1}};

// Puts alpha in the top byte over full white, so WhiteAt(128) is 0x80FFFFFF.
uint32_t WhiteAt(int alpha) { return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu; }

CFontSprite2D* Font0() { return FontSprites.empty() ? nullptr : FontSprites[0]; }

// The highlight bar's five-step animation, 6 frames a step.
float BlinkRow(int blinkFrames) { return (blinkFrames / 6 + 30) * 20.0f; }

// One run of the attract animation: in its frame range (and for the heroine's rows, the roll of
// this cycle) the runner moves by dx, its counter wraps, and it is drawn from a strip of cells.
enum Roll { kAnyRoll, kLowRoll, kHighRoll };  // low: the roll is below 160, high: 160 or more
struct AttractRun {
  bool heroine;
  int first, last;
  Roll roll;
  float dx;
  int wrapAbove, wrapTo;
  int divisor, cellOffset;
  float cellWidth, srcY, width, height;
  float offsetX, offsetY;  // the picture's top-left from the runner's position
};
// The heroine runs right on frames 340..599. From frame 670 she runs back left, to frame 999 on a
// low roll. On a high roll she runs back only until frame 780, then trips on frames 781..850.
// Hina's runs take no roll.
constexpr AttractRun kAttractRuns[] = {
    {true, 340, 599, kAnyRoll, 5, 35, 0, 6, 0, 80, 320, 80, 80, 45, 50},
    {true, 670, 999, kLowRoll, -7, 23, 0, 4, 6, 80, 320, 80, 80, 45, 50},
    {true, 670, 780, kHighRoll, -7, 23, 0, 4, 6, 80, 320, 80, 80, 45, 50},
    {true, 781, 850, kHighRoll, -3, 4, 5, 3, 3, 108, 1186, 108, 74, 54, 44},  // she trips
    {false, 60, 270, kAnyRoll, 3, 35, 0, 6, 0, 44, 66, 44, 66, 22, 36},
    {false, 271, 410, kAnyRoll, 0, 23, 0, 6, 4, 28, 0, 28, 66, 14, 36},  // Hina stands
    {false, 411, 600, kAnyRoll, 5, 29, 0, 5, 0, 44, 66, 44, 66, 22, 36},
    {false, 650, 900, kAnyRoll, -7, 23, 0, 4, 0, 44, 132, 44, 66, 22, 36},
};
// A roll is 0..219, so 160 of the 220 values are low.
constexpr int kRollThreshold = 160;

void DrawAttractAnimation() {
  TitleDataRecord& t = TitleData;
  // A new cycle puts both runners back off the left edge and draws a new roll.
  if (++t.attractFrames > 999) {
    t.attractFrames = 0;
    t.heroineX = t.hinaX = -100.0f;
    t.attractRoll = GameRand() % 220;
  }
  // Both counters tick every frame, even outside a run. A run may therefore start with any counter
  // value, and its wrap rule pulls the counter back into range. In the trip run, any counter above
  // 4 becomes 5, so it always shows cell (5 / 3 + 3) * 108 = 432.
  ++t.heroineFrames;
  ++t.hinaFrames;
  const int f = t.attractFrames;
  const bool low = t.attractRoll < kRollThreshold;
  for (const AttractRun& run : kAttractRuns) {
    if (f < run.first || f > run.last) continue;
    if ((run.roll == kLowRoll && !low) || (run.roll == kHighRoll && low)) continue;
    float& x = run.heroine ? t.heroineX : t.hinaX;
    const float y = run.heroine ? t.heroineY : t.hinaY;
    int& counter = run.heroine ? t.heroineFrames : t.hinaFrames;
    x += run.dx;
    if (counter > run.wrapAbove) counter = run.wrapTo;
    // In the first run the counter cycles 0..35, giving cells 0..5 at x 0..400.
    const float srcX = (counter / run.divisor + run.cellOffset) * run.cellWidth;
    DrawSlotQuad(run.heroine ? kHeroineSheet : kHinaSheet, srcX, run.srcY, run.width, run.height, x - run.offsetX,
        y - run.offsetY, run.width, run.height);
  }
  // Both wait off the right edge to run back.
  if (f == 600) t.heroineX = t.hinaX = 900.0f;
}

// Each open sub-screen is drawn in this order, so the file select goes into the batches last.
void DrawSubScreens() {
  const TitleDataRecord& t = TitleData;
  if (t.optionsOpen) DrawConfig();
  if (t.keyConfigOpen) DrawKeyConfig();
  if (t.achievementsOpen) DrawAchievementView();
  if (t.specialOpen) DrawSpecialRoom();
  if (t.fileSelectOpen) DrawFileSelect();
}

}  // namespace

void DrawTitle() {
  TitleDataRecord& t = TitleData;
  ++t.blinkFrames;
  // Every batch is opened, then filled by the drawing below, then closed and rendered in kBatches
  // order. Later batches therefore render over earlier ones.
  for (const Batch& b : kBatches) {
    if (b.slot == kFont) {
      if (CFontSprite2D* f = Font0()) f->Begin(0);
    } else if (CSprite2D* s = SlotSprite(b.slot)) {
      s->ResetBuffer();
    }
  }

  DrawSlotQuad(kTitleSheet, 0, 0, 800, 600, 0, 0, 800, 600);
  // The logo stays up under the file select, but the cross menu does not.
  if (!(t.optionsOpen || t.keyConfigOpen || t.achievementsOpen || t.specialOpen)) {
    DrawTitleLogo();
    if (!t.fileSelectOpen) DrawTitleMenu();
  }
  DrawSubScreens();
  DrawTransition();

  for (const Batch& b : kBatches) {
    if (b.slot == kFont) {
      if (CFontSprite2D* f = Font0()) f->End();
    } else if (CSprite2D* s = SlotSprite(b.slot)) {
      s->UpdateBuffer();
    }
  }
  // If the scene cannot begin, nothing is rendered this frame, although the buffers have already
  // been filled and closed.
  if (!Luna3D::BeginScene()) return;
  for (const Batch& b : kBatches) {
    if (b.slot == kFont) {
      if (CFontSprite2D* f = Font0()) {
        Luna3D::SetBlendingType(b.blend);
        f->Rendering();
      }
    } else {
      RenderSlot(b.slot, b.blend);
    }
  }
  Luna3D::EndScene();
}

void DrawTitleLogo() {
  TitleDataRecord& t = TitleData;
  // Starting from 0, logoAlpha reaches the cap of 235 after 118 frames.
  if (t.frames < 160) {
    t.logoAlpha += 2;
    if (t.logoAlpha > 235) t.logoAlpha = 235;
  }
  DrawSlotQuad(kTitleSheet, 0, 761, 605, 186, 101, 59, 605, 186, WhiteAt(t.logoAlpha));
  // The glow rises by 1 a frame to frame 80, then fades.
  if (t.frames < 80) ++t.glowAlpha;
  if (t.frames > 80) --t.glowAlpha;
  if (t.glowAlpha < 0) t.glowAlpha = 0;
  if (t.glowAlpha > 80) t.glowAlpha = 80;
  // This resets the frames counter that UpdateTitle's confirm guard also reads.
  if (t.frames > 240) t.frames = 0;  // the glow pulses again
  DrawSlotQuad(kGlowSheet, 0, 761, 605, 186, 101, 59, 605, 186, WhiteAt(t.glowAlpha));
}

void DrawTitleMenu() {
  TitleDataRecord& t = TitleData;
  struct Spot {
    float x, y;
  };
  static constexpr Spot kBarSpots[5] = {{305, 368}, {305, 303}, {104, 368}, {488, 368}, {305, 433}};
  // The wrap keeps BlinkRow within the five rows of the bar's strip.
  if (t.blinkFrames > 29) t.blinkFrames = 0;
  if (t.item >= 0 && t.item <= 4)
    DrawSlotQuad(kTitleSheet, 521, BlinkRow(t.blinkFrames), 187, 20, kBarSpots[t.item].x, kBarSpots[t.item].y, 187, 20);
  DrawSlotQuad(kTitleSheet, 0, 600, 521, 161, 121, 298, 521, 161);
  // Title.cpp's special-room confirm needs this same achievement state to equal 2. Below that
  // value, an extra piece is drawn at (530, 360).
  if (AchievementData.state[20] < 2) DrawSlotQuad(kTitleSheet, 521, 700, 103, 35, 530, 360, 103, 35);
  DrawAttractAnimation();
  UpdateActiveEffects();
}

void DrawFileSelect() {
  TitleDataRecord& t = TitleData;
  const GameDataRecord& g = GameData;
  // kEmptySlot is 9, so a slot written back as new takes its label from y 349 + 22 * 9 = 547.
  DrawSlotQuad(kTitleSheet, 800, 0, 541, 261, 130, 310, 541, 261);
  const int worlds[3] = {g.slotWorld0, g.slotWorld1, g.slotWorld2};
  const float labelY[3] = {333, 400, 467};
  // Worked out in floats: a slot file's world is taken as written and may be anything.
  for (int s = 0; s < 3; ++s)
    DrawSlotQuad(kTitleSheet, 800, 349.0f + 22.0f * static_cast<float>(worlds[s]), 307, 22, 338, labelY[s], 307, 22);

  if (t.blinkFrames > 29) t.blinkFrames = 0;
  // Rows 0..2 give bars at 334, 402 and 470; the delete entry sits lower, at 543.
  const float barY = t.fileRow == 3 ? 543.0f : 334.0f + 68 * t.fileRow;
  if (t.deleteMode == 0) {
    DrawSlotQuad(kTitleSheet, 521, BlinkRow(t.blinkFrames), 187, 20, 137, barY, 187, 20);
    DrawSlotQuad(kTitleSheet, 800, 261, 453, 55, 259, 257, 453, 55);
  }
  // The tab slides from 800 to 750 at 2 pixels a frame, taking 25 frames.
  if (t.fileSlideX > 750) t.fileSlideX -= 2;
  DrawSlotQuad(kTitleSheet, 1253, 261, 38, 57, t.fileSlideX, 274, 38, 57);
  if (t.deleteMode != 0) {
    DrawSlotQuad(kTitleSheet, 708, BlinkRow(t.blinkFrames), 187, 20, 137, barY, 187, 20);
    DrawSlotQuad(kTitleSheet, 800, 316, 453, 55, 259, 257, 453, 55);
  }
  if (t.deleteConfirm) {
    DrawSlotQuad(kTitleSheet, 895, 586, 416, 190, 219, 257, 416, 190);
    DrawSlotQuad(kTitleSheet, 708, 700, 187, 20, 250.0f + 190 * t.deleteChoice, 394, 187, 20);
  }
  const float timeY[3] = {360, 428, 498};
  // While the delete question is open, the play times are dimmed to alpha 0x14.
  const uint32_t colour = t.deleteConfirm ? 0x14FFFFFFu : kWhite;
  for (int s = 0; s < 3; ++s) {
    const int seconds = g.slotPlaySeconds[s];
    char text[32];
    // For example, 3725 seconds prints as "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    DrawPlayTimeDigits(text, 534, timeY[s], colour);
  }
}

void DrawPlayTimeDigits(const char* text, float x, float y, uint32_t argb) {
  for (int k = 0; text[k]; ++k) {
    const char c = text[k];
    // Any non-digit, such as the colon, takes the cell at x 930.
    const float srcX = (c >= '0' && c <= '9') ? 800.0f + 10 * (c - '0') : 930.0f;
    DrawSlotQuad(kTitleSheet, srcX, 569, 10, 17, x + 13.0f * k, y, 10, 17, argb);
  }
}

void DrawSlidingTab(int slot, float srcX, float width) {
  TitleDataRecord& t = TitleData;
  // UpdateTitle puts tabX back to -50 whenever no sub-screen is open, so each opening slides the
  // tab in again over 35 frames.
  if (t.tabX < 20) t.tabX += 2;
  DrawSlotQuad(slot, srcX, 0, width, 57, t.tabX, 69, width, 57);
}
