/*
 * Runs the objects that steer a stage rather than fight: markers that stop or turn the auto-scroll
 * through CameraState, the darkness that cross-fades with the Light magic, the invincibility
 * marker, the results screen and the credit plates. Most of them work by writing shared globals
 * such as Player, CameraState, EventImageState and StageState. The results screen is a state
 * machine on stateTimer: 420 to 450 shows the picture and 500 holds it. A press sets 20000, which
 * saves, starts the way to the title and falls back to 500.
 */
#include "enemies/CameraMarkers.h"

#include <cstdio>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/StageState.h"

namespace {
constexpr int kMagicLight = 9;
constexpr int kStaffRollSlot = 68;
constexpr int kDarknessSlot = 49;
constexpr int kResultPicture = 15;
constexpr int kResultShown = 500;
// A press sets stateTimer to this value; the leaving block then runs once and puts it back to
// kResultShown.
constexpr int kResultLeaving = 20000;
constexpr int kTitleTransition = 6;

// Alpha steps of the darkness: up to 255 and down to 0, two per drawn frame.
void RaiseAlpha(int32_t& a) {
  // From the starting 150 the value climbs 152, 154 ... 254, and then 256 is clamped to 255.
  a += 2;
  if (a > 254) a = 255;
}
void LowerAlpha(int32_t& a) {
  // From 255 it falls 253 ... 1, then -1 is clamped to 0; once at 0 it stays there.
  if (a > 0) a -= 2;
  if (a < 1) a = 0;
}

// The credit plates by extra: the magic a staff hit steals, the shot radius, the half sizes,
// the source on the staff-roll sheet and the quad's top-left corner from the centre.
struct CreditPlate {
  int magicKind, hitRadius, halfWidth, halfHeight;
  float sx, sy, sw, sh, ox, oy;
};
constexpr CreditPlate kCreditPlates[] = {
    {1, 100, 125, 65, 0, 0, 250, 130, -125, -65},         // Fire
    {4, 140, 60, 20, 870, 0, 344, 264, -80, -239},        // Sword
    {15, 100, 145, 105, 0, 130, 290, 210, -145, -105},    // Shock Bomb
    {24, 100, 125, 65, 250, 0, 250, 130, -125, -65},      // Smash
    {13, 140, 60, 20, 1214, 0, 344, 264, -80, -239},      // Arrow
    {8, 100, 145, 105, 290, 130, 290, 210, -145, -105},   // ball form
    {10, 80, 125, 65, 500, 0, 250, 130, -125, -65},       // Air Bound
    {18, 100, 145, 105, 580, 130, 290, 210, -145, -105},  // Punch
    {20, 140, 60, 20, 1558, 0, 344, 264, -80, -239},      // Speedy
    {12, 120, 205, 125, 0, 340, 410, 250, -205, -125},    // Spark
    {23, 120, 205, 125, 410, 340, 410, 250, -205, -125},  // Rain
    {6, 120, 205, 125, 820, 340, 410, 250, -205, -125},   // Broom
    {3, 150, 205, 125, 1230, 340, 410, 250, -205, -125},  // Ice
    {5, 150, 205, 125, 1640, 340, 410, 250, -205, -125},  // small form
    {14, 150, 205, 125, 0, 590, 410, 250, -205, -125},    // Shoot Rock
    {7, 150, 205, 125, 410, 590, 410, 250, -205, -125},   // Sniper
    {2, 170, 205, 125, 1268, 591, 410, 250, -205, -125},  // Wind
    {22, 150, 224, 158, 820, 590, 448, 316, -224, -168},  // Heal: no platform
    {26, 170, 205, 125, 0, 840, 410, 250, -205, -125},    // Purify
};
constexpr int kHealPlate = 17;

void DrawResultValue(int value, int y) {
  if (FontSprites.empty() || FontSprites[0] == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  FontSprites[0]->DrawString(text, 660, y, 32767.0f, 0xFFFFFFFFu);
}
}  // namespace

CaremaStartObj::CaremaStartObj() { ApplyConstructorValues(*this, ObjectClass::CaremaStartObj); }
CaremaStopObj::CaremaStopObj() { ApplyConstructorValues(*this, ObjectClass::CaremaStopObj); }
CaremaScrollChange::CaremaScrollChange() { ApplyConstructorValues(*this, ObjectClass::CaremaScrollChange); }
Kurayami::Kurayami() { ApplyConstructorValues(*this, ObjectClass::Kurayami); }
StaffRollEnd::StaffRollEnd() { ApplyConstructorValues(*this, ObjectClass::StaffRollEnd); }
PlayerMuteki::PlayerMuteki() { ApplyConstructorValues(*this, ObjectClass::PlayerMuteki); }
StaffRoll01::StaffRoll01() { ApplyConstructorValues(*this, ObjectClass::StaffRoll01); }
StaffRoll02::StaffRoll02() { ApplyConstructorValues(*this, ObjectClass::StaffRoll02); }
StaffRoll03::StaffRoll03() { ApplyConstructorValues(*this, ObjectClass::StaffRoll03); }

// ---- camera markers ----

void CaremaStopObj::Move() {
  CameraState.scrollStopped = 1;
  CameraState.scrollSpeed = 0.0f;
}

void CaremaScrollChange::Move() {
  // 0x8000 is half a turn and ±0x4000 a quarter. Only extra 2 also sets the speed, and any other
  // extra changes nothing.
  switch (extra) {
    case 0: CameraState.scrollAngle = 0x8000; break;
    case 1: CameraState.scrollAngle = -0x4000; break;
    case 2:
      CameraState.scrollAngle = 0x4000;
      CameraState.scrollSpeed = 1.0f;
      break;
    case 3: CameraState.scrollAngle = 0; break;
    default: break;
  }
}

// ---- darkness ----

float DarknessTop(float py, float cameraY, int cameraMode, float mapHeight) {
  // Mode 0 puts the top 600 above the heroine on screen while she is inside the map; for example,
  // py 900 and cameraY 400 give -100. Above the map the top is -600 and below it 0. Mode 1 does
  // the same within the camera's 600-high view. Other modes and the exact edges reach the last
  // line.
  if (cameraMode == 0 && py < 0.0f) return -600.0f;
  if (cameraMode == 0 && py < mapHeight) return py - cameraY - 600.0f;
  if ((cameraMode == 0 && py > mapHeight) || (cameraMode == 1 && py > cameraY + 600.0f)) return 0.0f;
  if (cameraMode == 1 && py < cameraY) return -600.0f;
  if (cameraMode == 1 && py < cameraY + 600.0f) return py - cameraY - 600.0f;
  return mapHeight - cameraY - 600.0f;
}

void Kurayami::Draw() {
  if (animCounter > 999) animCounter = 0;
  // This is read on every draw, so changing away from Light brings the darkness back at once,
  // fading two alpha steps per frame.
  dark = Player.magic == kMagicLight ? 0 : 1;
  if (dark == 1) {
    RaiseAlpha(darkAlpha);
    LowerAlpha(lightAlpha);
  } else {
    RaiseAlpha(lightAlpha);
    LowerAlpha(darkAlpha);
    if (!StagePaused()) {
      if (animCounter % 10 == 0) SpawnEffect(Player.posX, Player.posY, 28, 0, RandomEffectAngle());
      if (animCounter % 18 == 0) SpawnEffect(Player.posX, Player.posY, 54, 0, 0);
    }
  }
  // The quad is 1600 wide with its left edge 800 left of the heroine's screen x, so she sits at
  // its middle.
  const float left = Player.posX - CameraState.x - 800.0f;
  const float top = DarknessTop(Player.posY, CameraState.y, CameraState.mode, static_cast<float>(CurrentMap.heightPx));
  // The dark cell at source x 0 and the light cell at x 400 are both stretched 4x over the same
  // quad, each with its own alpha.
  DrawSlotQuad(kDarknessSlot, 0.0f, 0.0f, 400.0f, 300.0f, left, top, 1600.0f, 1200.0f,
               (static_cast<uint32_t>(darkAlpha) << 24) | 0xFFFFFFu);
  DrawSlotQuad(kDarknessSlot, 400.0f, 0.0f, 400.0f, 300.0f, left, top, 1600.0f, 1200.0f,
               (static_cast<uint32_t>(lightAlpha) << 24) | 0xFFFFFFu);
}

// ---- invincibility marker ----

void PlayerMuteki::Draw() {
  Player.noDamage = 1;
  if (stateTimer == 0) {  // the world has not stepped since it was made
    EventImageState.alpha1 = 0;
    Player.motion = MotionStandL;
  }
}

// ---- the end of the staff roll and its results screen ----

std::string PlayClockText(int seconds) {
  char clock[32];
  // For example, 3725 seconds gives 01:02:05; hours past 99 simply take more digits.
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return clock;
}

void StaffRollEnd::Draw() {
  // The picture loads only at exactly 420. The first update in 420..450 then shows it and jumps to
  // kResultShown, so this block runs once.
  if (stateTimer == 420) LoadEventImage1(kResultPicture);
  if (stateTimer >= 420 && stateTimer <= 450) {
    EventImageState.show1 = 1;
    EventImageState.busy1 = 1;
    stateTimer = kResultShown;
    StopCurrentBgm();
  }
  if (stateTimer >= kResultShown) {
    Player.motion = MotionStageClear;
    DrawScreenFade();
    // Every press leaves again, also while the way to the title runs: it saves once more and
    // starts the fade and the wait for the title over.
    if (PlayerPressed(BtnMagic) || PlayerPressed(BtnJump)) stateTimer = kResultLeaving;
    DrawResultValue(Player.lives, 350);
    DrawResultValue(Player.money, 390);
    DrawResultValue(GameData.slotDeaths, 437);
    DrawResultValue(GameData.moneySpent, 475);
    if (!FontSprites.empty() && FontSprites[0] != nullptr) {
      FontSprites[0]->DrawString(PlayClockText(CurrentSlotPlaySeconds()).c_str(), 660, 523, 32767.0f, 0xFFFFFFFFu);
    }
  }
  // This runs in the same draw as the press and then drops back to kResultShown, so the results
  // stay drawn while the transition plays.
  if (stateTimer >= kResultLeaving) {
    StartTransition(kTitleTransition);
    StageState.exitTimer = 0;
    StageState.goTitle = 1;
    Player.motion = MotionStageClear;
    WriteSlotSave();
    stateTimer = kResultShown;
  }
}

// ---- credit plates ----

void StaffRoll01::Move() {
  maxFall = 0.0f;  // a straight flight at its speed
  ApplyVelocity();
  RecomputeBox();
}

void StaffRoll01::Draw() {
  // An extra with no row returns here, so that plate is neither drawn nor given a hit shape from
  // the table.
  const CreditPlate* p = TableEntry(kCreditPlates, extra);
  if (p == nullptr) return;
  magicKind = p->magicKind;
  hitRadius = p->hitRadius;
  halfWidth = p->halfWidth;
  halfHeight = p->halfHeight;
  if (extra == kHealPlate) solidTop = 0;
  // The plate is drawn at source size from the corner offset; for example, Fire takes 250x130 from
  // (0, 0) and draws it from x-125, y-65.
  DrawSlotQuad(kStaffRollSlot, p->sx, p->sy, p->sw, p->sh, x - CameraState.x + p->ox, y - CameraState.y + p->oy, p->sw,
               p->sh);
}

void StaffRoll02::Move() {
  // Mode 1 is never left, so once hurt the plate homes in at speed 1.5 until it is gone.
  if (mode == 0) {
    maxFall = 0.0f;
    ApplyVelocity();
    if (invincibleFrames >= 1) mode = 1;  // a shot has just hurt it
  } else if (mode == 1) {
    vx = 1.5f;
    MoveHoming(1200);
  }
  RecomputeBox();
}

void StaffRoll02::Draw() {
  // Achievement 46 is set to state 2 on every draw while hp is at or below 0.
  if (hp <= 0.0f) SetAchievementState(46, 2);
  halfWidth = 125;
  halfHeight = 65;
  hitRadius = 100;
  DrawStrip(kStaffRollSlot, 0.0f, 0.0f, 250.0f, 130.0f, 125.0f, 65.0f);
}

void StaffRoll03::Move() { x -= 0.5f; }

void StaffRoll03::Draw() {
  // Six cells of six counts each; for example, count 20 gives cell 3 at source x 870 + 3 × 44 =
  // 1002.
  if (animCounter >= 36) animCounter = 0;
  DrawStrip(kStaffRollSlot, static_cast<float>((animCounter / 6) * 44 + 870), 264.0f, 44.0f, 66.0f, 22.0f, 45.0f);
}
