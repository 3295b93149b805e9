// Lusha's picture (her rows of lusha.png, the two turning halos and the aura) and the two
// companions: Falilina, and Hina in her rotating chains.
#include "core/SpriteSlots.h"
#include "enemies/BossLusha.h"
#include "enemies/HinaSheet.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/ObjectLists.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr int kLushaSlot = 39;
constexpr int kFalilinaSlot = 44;
constexpr int kHinaSlot = 42;
constexpr int kAddSlotStage = 36;  // additive effect sheet, loaded for every stage
constexpr int kAddSlotStart = 35;  // the same sheet, loaded at start-up

enum class Row { Loop, Vanish, Appear, Single };

struct AnimRow {
  int anim;
  Row kind;
  float srcY, w, h;
  int period, wrap;  // Loop rows: frame = animCounter / period, animCounter wraps at `wrap`
  float firstX, offX, offY;
};

constexpr AnimRow kRows[] = {
    {0, Row::Loop, 100, 100, 100, 5, 45, 0, 50, 50},     // before the first update
    {2, Row::Loop, 300, 100, 100, 5, 45, 0, 50, 50},     // floating, facing right
    {3, Row::Loop, 200, 100, 100, 5, 45, 0, 50, 50},     // floating, facing left
    {4, Row::Loop, 500, 100, 100, 5, 45, 0, 50, 50},     // diving, heroine to the right
    {5, Row::Loop, 400, 100, 100, 5, 45, 0, 50, 50},     // diving, heroine to the left
    {6, Row::Vanish, 600, 70, 120, 0, 0, 0, 35, 60},
    {7, Row::Vanish, 600, 70, 120, 0, 0, 0, 35, 60},
    {8, Row::Appear, 720, 70, 120, 0, 0, 0, 35, 60},
    {9, Row::Appear, 720, 70, 120, 0, 0, 0, 35, 60},
    {10, Row::Loop, 940, 100, 100, 3, 27, 0, 50, 50},    // charging, facing right
    {11, Row::Loop, 840, 100, 100, 3, 27, 0, 50, 50},    // charging, facing left
    {12, Row::Single, 0, 52, 93, 0, 0, 952, 26, 46},     // struck, heroine to the right
    {13, Row::Single, 0, 52, 93, 0, 0, 900, 26, 46},     // struck, heroine to the left
    {15, Row::Loop, 1975, 49, 72, 7, 63, 0, 24, 36},     // beaten
};

// The vanish and appear rows run once: frame 6 + animCounter / 5, ending on frame 12.
constexpr int kOnceRowEnd = 31;

const AnimRow* FindRow(int anim) {
  for (const AnimRow& r : kRows)
    if (r.anim == anim) return &r;
  return nullptr;
}

uint32_t WhiteWithAlpha(int alpha) { return PackArgb(alpha, 255, 255, 255); }

}  // namespace

void Boss_Lusha::DrawSprite() {
  if (bodyAlpha < 0) bodyAlpha = 0;
  const float camX = CameraState.x, camY = CameraState.y;

  // An id without a row shows nothing.
  if (const AnimRow* row = FindRow(anim)) {
    int frame = 0;
    switch (row->kind) {
      case Row::Loop:
        if (animCounter >= row->wrap) animCounter = 0;
        frame = animCounter / row->period;
        break;
      case Row::Vanish:
        if (animCounter >= kOnceRowEnd) {
          animCounter = kOnceRowEnd;
          bodyAlpha = 0;
        }
        frame = animCounter / 5 + 6;
        break;
      case Row::Appear:
        frame = animCounter / 5 + 6;
        if (animCounter >= kOnceRowEnd) {
          bodyAlpha = 255;
          anim = anim == 8 ? 2 : 3;
        }
        break;
      case Row::Single: break;
    }
    const rect src{row->firstX + static_cast<float>(frame) * row->w, row->srcY, row->w, row->h};
    const rect dst{x - camX - row->offX, y - camY - row->offY, row->w, row->h};
    ::DrawSprite(kLushaSlot, &src, &dst, kDepth, WhiteWithAlpha(bodyAlpha));
  }

  haloAngle -= 200;
  if (haloAngle < -131072) haloAngle += 131072;
  const rect haloSrc{726, 158, 216, 216};
  const rect bigHalo{x - camX - 162.0f, y - camY - 162.0f, 324, 324};
  const rect smallHalo{x - camX - 81.0f, y - camY - 81.0f, 162, 162};
  DrawSpriteRotate(kAddSlotStage, &haloSrc, &bigHalo, kDepth, haloAngle, 0.0f, 0.0f, WhiteWithAlpha(bodyAlpha));
  DrawSpriteRotate(kAddSlotStage, &haloSrc, &smallHalo, kDepth, -(haloAngle / 2), 0.0f, 0.0f,
                   WhiteWithAlpha(bodyAlpha));

  if (state <= 10) {
    spriteTimer += 1;
    if (spriteTimer >= 12) spriteTimer = 0;
    const rect src{64.0f + 110.0f * static_cast<float>(spriteTimer / 4), 815, 110, 40};
    const rect dst{x - camX - 55.0f, y - camY + 10.0f, 110, 40};
    ::DrawSprite(kAddSlotStart, &src, &dst, kDepth, WhiteWithAlpha(bodyAlpha));
    if (stateTimer % 6 == 0) {
      const float ry = static_cast<float>(GameRand() % 60);
      const float rx = static_cast<float>(GameRand() % 100);
      SpawnEffect(x - 50.0f + rx, y + ry, 58, 2, -0x4000);
    }
  }

  DrawCompanion();
  DrawSecondCompanion();
  prevAnim = anim;
}

void Boss_Lusha::DrawCompanion() {
  companionTimer += 1;
  if (companionTimer >= 42) companionTimer = 0;
  const float camX = CameraState.x, camY = CameraState.y;
  const rect src{65.0f * static_cast<float>(companionTimer / 7), 0, 65, 80};
  const rect dst{companionX - camX - 32.0f, companionY - camY - 47.0f, 65, 80};
  ::DrawSprite(kFalilinaSlot, &src, &dst, kDepth, 0xFFFFFFFFu);
  if (companionTimer % 15 == 0) SpawnEffect(companionX, companionY, 28, 0, GameRand() * 2);
}

void Boss_Lusha::DrawSecondCompanion() {
  secondTimer += 1;
  const float camX = CameraState.x, camY = CameraState.y;
  // Hina from her own sheet, by the sheet's table; a pose without a row shows nothing.
  HinaSheetCell cell;
  if (LookupHinaSheet(secondPose, secondTimer, cell)) {
    const float w = static_cast<float>(cell.width), h = static_cast<float>(cell.height);
    const rect src{static_cast<float>(cell.srcX), static_cast<float>(cell.srcY), w, h};
    const rect dst{secondX - camX - static_cast<float>(cell.offsetX), secondY - camY - static_cast<float>(cell.offsetY),
                   w, h};
    ::DrawSprite(kHinaSlot, &src, &dst, kDepth, 0xFFFFFFFFu);
  }

  chainAngle += 2500;
  if (chainAngle > 65536) chainAngle -= 65536;
  const rect src{79, 392, 97, 13};
  const rect dst{secondX - camX - 50.0f, secondY - camY - 12.0f, 97, 13};
  for (int turn : {0, 9000, 18000})
    DrawSpriteRotate(kAddSlotStart, &src, &dst, kDepth, chainAngle + turn, 0.0f, 0.0f, 0xF0FFFFB4u);
}
