// The stage's draw pass: batches emptied, quads queued in a fixed call order, batches rendered in
// a fixed slot order with their blending types. Also the HUD, the switch gauges and the
// mid-boss gauge.
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "stage/BossBase.h"
#include "platform/Luna3D.h"
#include "stage/Effects.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageFlow.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {

constexpr float kDepth = 32767.0f;

void Put(int slot, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
         uint32_t argb = 0xFFFFFFFFu) {
  rect src{sx, sy, sw, sh};
  rect dst{dx, dy, dw, dh};
  DrawSprite(slot, &src, &dst, kDepth, argb);
}

// One HUD digit (0..9) from the panel sheet.
void Digit(int d, float x) { Put(26, 304.0f + 12 * d, 0, 12, 20, x, 43, 12, 20); }

CFontSprite2D* Font(int index) {
  return index >= 0 && index < static_cast<int>(FontSprites.size()) ? FontSprites[static_cast<size_t>(index)]
                                                                      : nullptr;
}

}  // namespace

int BuildStageRenderOrder(StageRenderEntry* out) {
  int n = 0;
  auto add = [&](int slot, int blend) { out[n++] = StageRenderEntry{slot, blend}; };
  if (MapState.backOn) add(5, 1);
  if (MapState.midOn) add(6, 1);
  if (MapState.frontOn) add(7, (GraphicsSetId == 70 || GraphicsSetId == 89) ? 2 : 1);
  add(36, 2);
  for (int slot : {8, 11, 22, 12, 14, 13, 15, 16, 17, 18, 19, 20, 44, 39, 42, 45}) add(slot, 1);
  add(49, 1);
  for (int slot : {24, 25, 40, 41, 43, 21, 46}) add(slot, 1);
  add(35, 2);
  add(52, 4);
  for (int slot : {23, 29, 26, 28, 27, 30}) add(slot, 1);
  if (StageState.gameOver) add(31, 1);
  add(34, 2);
  add(10, 1);
  if (StageState.talkActive)
    for (int slot : {55, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64}) add(slot, 1);
  for (int slot : {68, 65, 66, 38}) add(slot, 1);
  add(kRenderFont0, 1);
  add(kRenderFont2, 1);
  add(9, 1);
  return n;
}

void DrawStageScene() {
  SaturatingIncrement(StageState.frameCount);

  StageRenderEntry order[kMaxStageRenderEntries];
  const int count = BuildStageRenderOrder(order);
  for (int i = 0; i < count; ++i)
    if (order[i].slot < kRenderFont0)
      if (CSprite2D* s = SlotSprite(order[i].slot)) s->ResetBuffer();
  if (CFontSprite2D* f = Font(0)) f->Begin(0);
  if (CFontSprite2D* f = Font(2)) f->Begin(0);

  DrawParallaxBackground();
  DrawObjects();
  DrawHud();
  DrawPlayer(Player);
  if (StageState.bossPresent && CurrentBoss) CurrentBoss->Draw();
  DrawPauseMenu();
  DrawGameOver();
  DrawStageClear();
  if (StageState.shopOpen) DrawShop();
  DrawTransition();

  for (int i = 0; i < count; ++i)
    if (order[i].slot < kRenderFont0)
      if (CSprite2D* s = SlotSprite(order[i].slot)) s->UpdateBuffer();
  if (CFontSprite2D* f = Font(0)) f->End();
  if (CFontSprite2D* f = Font(2)) f->End();

  if (!Luna3D::BeginScene()) return;
  for (int i = 0; i < count; ++i) {
    const StageRenderEntry& e = order[i];
    if (e.slot == kRenderFont0 || e.slot == kRenderFont2) {
      if (CFontSprite2D* f = Font(e.slot - kRenderFont0)) {
        Luna3D::SetBlendingType(e.blend);
        f->Rendering();
      }
    } else {
      RenderSlot(e.slot, e.blend);
    }
  }
  Luna3D::EndScene();
}

void DrawHud() {
  const cPlayer& p = Player;
  Put(26, 0, 0, 304, 100, 1, 1, 304, 100);
  // Heart frames past the third (the first three are part of the panel), then the hearts.
  // Frames beyond the screen's right edge are not queued.
  for (int i = 3; i < p.bonusMaxLife && 157 + 30 * i < 800; ++i) Put(26, 332, 20, 28, 28, 157.0f + 30 * i, 10, 28, 28);
  for (int i = 0; i < p.life && 157 + 30 * i < 800; ++i) Put(26, 304, 20, 28, 28, 157.0f + 30 * i, 11, 28, 28);

  if (p.magic2 >= 0 && p.magic2 < 30) {
    int k = p.magic2;
    Put(27, 66.0f * (k % 10), 258.0f + 66 * (k / 10), 66, 66, 58, 33, 66, 66);
  }
  if (p.magic >= 0 && p.magic < 30) {
    int k = p.magic;
    Put(27, 86.0f * (k % 10), 86.0f * (k / 10), 86, 86, 3, 3, 86, 86);
  }

  StageState.hudSpinAngle += 500;
  if (StageState.hudSpinAngle > 0x10000) StageState.hudSpinAngle -= 0x10000;
  {
    rect src{482, 60, 115, 115};
    rect dst{-10, -10, 115, 115};
    DrawSpriteRotate(34, &src, &dst, kDepth, StageState.hudSpinAngle, 0.0f, 0.0f, 0xD2FFFFFFu);
  }

  // The figures as they are (a slot file's counts may lie past the caps): a longer figure shows
  // its lowest places, as the world map shows it, and one below zero shows nothing.
  const int money = p.money;
  float base = money >= 1000 ? 220.0f : 210.0f;
  if (money >= 1000) Digit(money / 1000 % 10, base);
  if (money >= 100) Digit(money / 100 % 10, base + 13);
  if (money >= 10) Digit(money / 10 % 10, base + 26);
  if (money >= 0) Digit(money % 10, base + 39);

  const int lives = p.lives;
  if (lives >= 100) Digit(lives / 100 % 10, 157);
  if (lives >= 10) Digit(lives / 10 % 10, 170);
  if (lives >= 0) Digit(lives % 10, 183);

  DrawSwitchTimers();
}

void DrawSwitchTimers() {
  const StageStateRecord& s = StageState;
  if (s.appearTimer > 1) {
    int w = s.appearTimer / 2;
    if (w > 400) w = 400;
    Put(26, 496, 0, static_cast<float>(w), 14, 500, 9, static_cast<float>(w), 14, 0xF0FFFFFFu);
  }
  if (s.hiddenTimer > 1) {
    int w = s.hiddenTimer / 2;
    if (w > 400) w = 400;
    Put(26, 496, 14, static_cast<float>(w), 14, 500, 25, static_cast<float>(w), 14, 0xF0FFFFFFu);
  }
}

void DrawBossHpBar(int hp, int maxHp) {
  StageStateRecord& s = StageState;
  // A boss past its last hit point has no bar rather than a mirrored one; a gauge wider than
  // the screen is not drawn wider.
  constexpr int kMaxPoints = 1000;
  if (hp < 0) hp = 0;
  if (hp > kMaxPoints) hp = kMaxPoints;
  if (maxHp < 0) maxHp = 0;
  if (maxHp > kMaxPoints) maxHp = kMaxPoints;

  Put(29, 0, 0, 269, 72, 532, 2, 269, 72);
  s.gaugeFrameW = 3 * maxHp;
  s.gaugeBarW = 3 * hp;
  const float fw = static_cast<float>(s.gaugeFrameW), bw = static_cast<float>(s.gaugeBarW);
  Put(29, 269, 16, 4, 20, 783 - fw, 50, 4, 20);
  Put(29, 273, 16, 16, 20, 787 - fw, 50, fw, 20);
  Put(29, 289, 16, 4, 20, 787, 50, 4, 20);
  s.gaugeStrip += 1;
  if (s.gaugeStrip >= 521) s.gaugeStrip = 0;
  if (s.gaugeBarW <= 0) return;
  const float strip = static_cast<float>(s.gaugeStrip);
  Put(29, 269 + strip, 0, bw, 16, 787 - bw, 52, bw, 16);
  if (s.gaugeStrip + s.gaugeBarW > 521) {
    float over = strip + bw - 521;
    Put(29, 269, 0, over, 16, 1308 - strip - bw, 52, over, 16);
  }
}
