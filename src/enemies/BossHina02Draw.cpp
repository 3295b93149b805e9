// Boss_Hina02::Draw: the story around the second Hina fight, run every drawn frame. The state
// blocks follow one another, so a block that changes the state hands over to the next block in
// the same frame. Also the white fade, the ending's records, the staff roll and the drawing of
// Hina, her aura, the arena's falling particles and Falilina.
#include <algorithm>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossHina02.h"
#include "enemies/HinaSheet.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"
#include "talk/TalkHina02EndScenes.h"
#include "talk/TalkHina02Scenes.h"

namespace {

constexpr int kBossSheetSlot = 39;
constexpr int kCompanionSlot = 44;
constexpr int kWipeSlot = 9;
constexpr int kAdditiveSlot = 35;
constexpr int kStaffRollSlot = 68;

constexpr int kRunFromStep = 23;     // the heroine's cry: she runs to Hina
constexpr int kWalkInFromStep = 43;  // the dark Hina walks in
constexpr int kAuraFromStep = 65;    // in the transformation scene
constexpr int kAuraUntilStep = 5;    // in the fight and after

constexpr int kFadeTeleport = 260;
constexpr int kFadeHold = 300;
constexpr int kFadeEnd = 450;

struct StaffStrip {
  int width, start;
};
constexpr StaffStrip kStaffStrips[kHina02StaffStrips] = {
    {976, 0}, {962, 488}, {930, 969}, {1008, 1434}, {942, 1938}, {932, 2409}};

// The moon shards the moon-tower route asks for: worlds 1-6, stage 7 only in worlds 3-5.
struct ShardWorld {
  int world, lastStage;
};
constexpr ShardWorld kShardWorlds[] = {{1, 6}, {2, 6}, {3, 7}, {4, 7}, {5, 7}, {6, 6}};

bool AllMoonShards() {
  for (const ShardWorld& w : kShardWorlds) {
    for (int stage = 1; stage <= w.lastStage; ++stage) {
      int i = 0;
      if (!StageTableIndex(w.world, stage, i) || GameData.moonShard[i] != 1) return false;
    }
  }
  return true;
}

void SwitchOffShotsAndEffects() {
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) b->active = 0;
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
}

// One frame of a scene whose first frame shares its Draw with the end of the scene before: the
// press that ended that scene must not also advance this one.
void RunWithoutTalkKeys(void (*scene)(TalkDataRecord&)) {
  constexpr uint16_t kTalkKeys = BtnMagic | BtnJump | BtnChangeF;
  const uint16_t pressed = InputState.pressed, held = InputState.held;
  InputState.pressed = static_cast<uint16_t>(pressed & ~kTalkKeys);
  InputState.held = static_cast<uint16_t>(held & ~kTalkKeys);
  scene(TalkData);
  InputState.pressed = pressed;
  InputState.held = held;
}

void SetHeroineX(float px) {
  Player.x = px;
  Player.posX = px;
}

}  // namespace

void Boss_Hina02::Draw() {
  if (state >= 4 && state <= 11) DrawGauge();
  DrawScreenFade();
  if (anim != prevAnim) animCounter = 0;
  animCounter += 1;
  MapState.backX = 550.0f;
  MapState.midX = 550.0f;
  MapState.backY = 300.0f;
  MapState.midY = 300.0f;
  DrawScript();
  DrawSprite();
  DrawCompanion();
  prevAnim = anim;
}

void Boss_Hina02::DrawScript() {
  if (state == Hina02Setup) {
    // No approach walk: the arena is set at once and the opening scene starts.
    Player.motion = MotionDashR;
    CameraState.x = 400.0f;
    CameraState.y = 200.0f;
    CameraState.mode = 1;
    companionX = x - 120.0f;
    companionY = y;
    Player.posY = y + 5.0f;
    Player.y = y + 5.0f;
    BeginTalk(TalkData);
    state = Hina02Opening;
    stateTimer = 0;
    ResetPlayerMotion(Player);
    Player.motion = MotionStandR;
  }
  bool openingEnded = false;
  if (state == Hina02Opening) {
    StageState.talkActive = 1;
    TalkHina02StartJP(TalkData);
    if (TalkData.step >= kRunFromStep) {
      anim = 8;
      Player.posY = 650.0f;
      Player.y = 650.0f;
      if (Player.posX < 780.0f) {
        Player.x += 5.0f;
        Player.posX += 5.0f;
        Player.motion = MotionDashR;
      } else {
        Player.motion = MotionCastR;
      }
    }
    if (talkDone == 1) {
      state = Hina02Between;
      x += 400.0f;
      openingEnded = true;
    }
  }
  if (state == Hina02Between) {
    BeginTalk(TalkData);
    state = Hina02Transformation;
    PlaySound("SE/yamihina_tukinoyamai.wav");
    PlaySound("SE/darkhasira.wav");
    SetHeroineX(440.0f);
    companionX = 140.0f;
    x = 1000.0f;
    CameraState.x = 100.0f;
    Player.motion = MotionStandR;
    ReleaseSpriteSlot(kBossSheetSlot);
    LoadSpriteFile("img/hina_d.png", kBossSheetSlot, 600);
  }
  if (state == Hina02Transformation) {
    if (TalkData.step >= kWalkInFromStep) {
      if (x > 560.0f) x -= 1.0f;
      anim = 9;
      y = 480.0f;
    }
    StageState.talkActive = 1;
    if (openingEnded)
      RunWithoutTalkKeys(TalkHina02MidJP);
    else
      TalkHina02MidJP(TalkData);
    if (talkDone == 1) {
      state = Hina02FirstFill;
      stateTimer = 0;
      StageState.freeze = 0;
      CameraState.mode = 0;
    }
  }
  if (state == Hina02WhiteFade) WhiteFade();
  if (state == Hina02Records) RecordEnding();
  if (state == Hina02NormalEnding) {
    Player.motion = x > Player.posX ? MotionStandR : MotionStandL;
    if (normalEndingScene) normalEndingScene(TalkData);
    if (TalkData.step >= kHina02EndStaffRollStep) DrawStaffRoll();
    if (talkDone == 1) state = Hina02ToTitle;
  }
  if (state == Hina02ToTitle) StageState.goTitle = 1;
  if (state == Hina02MoonTower) {
    Player.motion = x > Player.posX ? MotionStandR : MotionStandL;
    if (moonTowerScene) moonTowerScene(TalkData);
    if (talkDone == 1) {
      state = Hina02HandOff;
      StageState.freeze = 0;
    }
  }
  if (state == Hina02HandOff) {
    StageStateRecord& s = StageState;
    s.stageCleared = 1;
    s.clearPhase = 5;
    s.clearTimer = 0;
    s.heldCount = 0;
    s.reward = 0;
    state = Hina02Done;
    int i = 0;
    if (StageTableIndex(MapState.world, MapState.stage, i)) GameData.stageClear[i] = 1;
    s.secretExit = 0;
  }
}

void Boss_Hina02::WhiteFade() {
  SaturatingIncrement(stateTimer);
  StageState.freeze = 1;
  if (stateTimer <= kFadeHold) fadeAlpha = std::min(2 * stateTimer, 255);
  if (stateTimer == kFadeTeleport) {
    // Behind the full white: everyone to the ending's places, the field cleared.
    CameraState.x = 0.0f;
    anim = 10;
    x = 540.0f;
    y = 650.0f;
    Player.motion = MotionStandR;
    SetHeroineX(390.0f);
    Player.posY = 650.0f;
    companionX = 330.0f;
    SwitchOffShotsAndEffects();
    BurstRemainingEnemies();
  }
  if (stateTimer > kFadeHold) fadeAlpha = std::max(fadeAlpha - 2, 0);
  if (stateTimer > kFadeEnd) state = Hina02Records;
  const uint32_t colour = (static_cast<uint32_t>(fadeAlpha) << 24) | 0x00FFFFFFu;
  DrawSlotQuad(kWipeSlot, 400, 300, 400, 300, 0, 0, 800, 600, colour);
}

void Boss_Hina02::RecordEnding() {
  MarkStageMoonShard();
  state = AllMoonShards() ? Hina02MoonTower : Hina02NormalEnding;
  BeginTalk(TalkData);
  StageState.talkActive = 1;
  // The achievements of the normal ending, then the save, before either ending plays.
  ApplyNormalEndingAchievements(Player.noDamageSoFar == 1);
}

void Boss_Hina02::DrawStaffRoll() {
  // The timer stops once the last strip has left, so an ending left open never overflows it.
  if (staffRollTimer < kHina02StaffRollEnd) staffRollTimer += 1;
  const int t = staffRollTimer;
  for (int k = 0; k < kHina02StaffStrips; ++k) {
    const StaffStrip& strip = kStaffStrips[k];
    if (t < strip.start) continue;
    const float w = static_cast<float>(strip.width);
    DrawSlotQuad(kStaffRollSlot, 0, 64.0f * static_cast<float>(k), w, 64,
                 800.0f - 2.0f * static_cast<float>(t - strip.start), 0, w, 64);
  }
}

void Boss_Hina02::DrawSprite() {
  const float camX = CameraState.x, camY = CameraState.y;
  // Her frame from the Hina sheet (the dark one from the transformation on); an anim without a
  // row draws no frame, the rest still runs.
  HinaSheetCell cell;
  if (LookupHinaSheet(anim, animCounter, cell)) {
    const float w = static_cast<float>(cell.width), h = static_cast<float>(cell.height);
    DrawSlotQuad(kBossSheetSlot, static_cast<float>(cell.srcX), static_cast<float>(cell.srcY), w, h,
                 x - camX - static_cast<float>(cell.offsetX), y - camY - static_cast<float>(cell.offsetY), w, h);
  }
  // Falling particles over the arena.
  if (animCounter % 4 == 0) {
    const float oy = static_cast<float>(GameRand() % 60);
    const float ox = static_cast<float>(GameRand() % 400);
    SpawnEffect(camX + 200.0f + ox, camY + oy, 58, 7, 0x4000);
  }
  if (animCounter % 13 == 0) {
    const int angle = GameRand() * 2;
    const float ox = static_cast<float>(GameRand() % 400);
    SpawnEffect(camX + 200.0f + ox, camY + 620.0f, 28, 0, angle);
  }
  // The aura: at the end of the transformation scene, and from the fight on while no scene
  // has gone past its first lines.
  const int step = TalkData.step;
  const bool aura = (state == Hina02Transformation && step >= kAuraFromStep) ||
                    (state >= Hina02FirstFill && state <= Hina02Records && step <= kAuraUntilStep);
  if (!aura) return;
  spriteTimer += 1;
  if (spriteTimer >= 12) spriteTimer = 0;
  DrawSlotQuad(kAdditiveSlot, 64.0f + 110.0f * static_cast<float>(spriteTimer / 4), 815, 110, 40, x - camX - 55.0f,
               y - camY - 10.0f, 110, 40);
  if (stateTimer % 6 == 0) {
    const float oy = static_cast<float>(GameRand() % 60);
    const float ox = static_cast<float>(GameRand() % 100);
    SpawnEffect(x - 50.0f + ox, y + oy, 58, 2, -0x4000);
  }
}

void Boss_Hina02::DrawCompanion() {
  companionTimer += 1;
  if (companionTimer >= 42) companionTimer = 0;
  const int frame = companionTimer / 7;
  DrawSlotQuad(kCompanionSlot, 65.0f * static_cast<float>(frame), 0, 65, 80, companionX - CameraState.x - 32.0f,
               companionY - CameraState.y - 47.0f, 65, 80);
}
