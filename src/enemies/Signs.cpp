#include "enemies/Signs.h"

#include "core/GameData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "texts/MoonHints.h"
#include "texts/SignHints.h"

namespace {
constexpr float kNearReach = 50.0f;
constexpr int kBubbleFull = 30;

// The board's cell on the common sheet by look; a look outside 0..4 shows the first board.
void BoardSource(int look, float& sx, float& sy) {
  sy = 0.0f;
  switch (look) {
    case 1: case 2: sx = 320.0f + 38.0f * static_cast<float>(look); break;
    case 3: sx = 320.0f; sy = 56.0f; break;
    case 4: sx = 396.0f; sy = 56.0f; break;
    default: sx = 320.0f; break;
  }
}

// The contact step of both signs: near within 50 px; away from her the bubble shrinks.
void CheckNear(cEnemyObjectBase& sign, int32_t& near, float distance) {
  near = distance <= kNearReach ? 1 : 0;
  if (near == 0 && sign.stateTimer > 0) sign.stateTimer -= 1;
}

// One drawn frame of a sign: the bubble's size, the board, the bubble and, once it is full and
// the game runs, the text (English in the proportional font, Japanese in the fixed one).
void DrawSign(cEnemyObjectBase& sign, int32_t near, float boardSx, float boardSy, const texts::Text* text,
              bool english) {
  int32_t& t = sign.stateTimer;
  if (near == 1) {
    if (t <= kBubbleFull) t += 1;
    if (t > kBubbleFull) t = kBubbleFull;
    if (t == 28) PlaySound("SE/usagitalk.wav");
  } else if (t > 0) {
    t -= 1;
  }
  DrawSlotQuad(22, boardSx, boardSy, 38.0f, 56.0f, sign.x - CameraState.x - 19.0f, sign.y - CameraState.y - 35.0f,
               38.0f, 56.0f);
  const float c = static_cast<float>(t);
  DrawSlotQuad(26, 448.0f, 310.0f, 450.0f, 300.0f, 400.0f - 7.0f * c, 260.0f - 5.0f * c, 15.0f * c, 10.0f * c);
  const char* shown = SignTextShown(t, text, english);
  if (shown == nullptr) return;
  if (english) {
    DrawFontTextP(0, shown, 220, 180, 32767.0f, 0xFFFFFFFFu);
  } else {
    DrawFontText(0, shown, 220, 180, 32767.0f, 0xFFFFFFFFu);
  }
}
}  // namespace

const char* SignTextShown(int bubble, const texts::Text* text, bool english) {
  if (bubble < kBubbleFull || StagePaused() || text == nullptr) return nullptr;
  return english ? text->en : text->jp;
}

bool RabbitFriendOfCurrentWorld() {
  const int world = StageSelectData.world;
  return world >= 1 && world <= 6 && GameData.rabbitFriend[world] == 1;
}

Tatehuda::Tatehuda() { ApplyConstructorValues(*this, ObjectClass::Tatehuda); }
Tatehuda_Moon::Tatehuda_Moon() { ApplyConstructorValues(*this, ObjectClass::Tatehuda_Moon); }

// ---- hint sign ----

void Tatehuda::CheckTerrain() { CheckNear(*this, near, PlayerDistance()); }

void Tatehuda::Draw() {
  if (GameData.Language == 2) {
    DrawEN();
    return;
  }
  float sx = 0.0f, sy = 0.0f;
  BoardSource(mode, sx, sy);
  DrawSign(*this, near, sx, sy, texts::SignHints::Find(param), false);
}

void Tatehuda::DrawEN() {
  float sx = 0.0f, sy = 0.0f;
  BoardSource(mode, sx, sy);
  DrawSign(*this, near, sx, sy, texts::SignHints::Find(param), true);
}

// ---- moon sign ----

void Tatehuda_Moon::CheckTerrain() {
  if (RabbitFriendOfCurrentWorld()) CheckNear(*this, near, PlayerDistance());
}

void Tatehuda_Moon::Draw() {
  if (GameData.Language == 2) {
    DrawEN();
    return;
  }
  if (!RabbitFriendOfCurrentWorld()) return;
  DrawSign(*this, near, 358.0f, 56.0f, texts::MoonHints::Find(param), false);
}

void Tatehuda_Moon::DrawEN() {
  if (!RabbitFriendOfCurrentWorld()) return;
  DrawSign(*this, near, 358.0f, 56.0f, texts::MoonHints::Find(param), true);
}
