// The sheep-counting boss: the count in Move, the landing freeze in Collide, the counter line
// and the event script in Draw.
#include "enemies/BossHituji.h"

#include <cstdio>

#include "core/GameData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossFlow.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "talk/Talk.h"
#include "talk/TalkHitujiScenes.h"
#include "texts/HitujiCounter.h"

namespace {

constexpr int kSheepKind = 160;
constexpr int kFirstKnockOutTag = 10000;  // a sheep carries it for one update only
constexpr int kGoal = 1000;
constexpr int kCountingState = kHitujiCountingState, kClosingState = kHitujiClosingState,
              kDoneState = kHitujiDoneState;
constexpr int kCountOn = 3;  // subState from which the count runs and shows
constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

void Boss_Hituji::Move() {
  if (subState > 2) {
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (o->kind != kSheepKind || o->param != kFirstKnockOutTag) continue;
      counter += 1;
      if (counter >= 100 && counter % 100 == 0) PlaySound("SE/1UP.wav");
    }
  }
  // Only the count's own state ends it, once: after the hand-off the count stays at its goal.
  if (state == kCountingState && counter >= kGoal) {
    BeginTalk(TalkData);
    state = kClosingState;
  }
}

void Boss_Hituji::Collide() {
  if (state == 0 && Player.onGround == 1) StageState.freeze = 1;
}

void Boss_Hituji::DrawCounter() const {
  char count[32];
  std::snprintf(count, sizeof count, "%d", counter);
  if (GameData.Language == 2) {
    DrawFontTextP(0, texts::HitujiCounter::label.en, 365, 20, kDepth, kWhite);
    DrawFontText(0, count, 565, 20, kDepth, kWhite);
    DrawFontTextP(0, texts::HitujiCounter::unit.en, 635, 20, kDepth, kWhite);
  } else {
    DrawFontText(0, texts::HitujiCounter::label.jp, 380, 20, kDepth, kWhite);
    DrawFontText(0, count, 620, 20, kDepth, kWhite);
    DrawFontText(0, texts::HitujiCounter::unit.jp, 700, 20, kDepth, kWhite);
  }
}

// The blocks are tested one after the other, so a block that changes the state is followed in
// the same frame by the block of the new one.
void Boss_Hituji::Draw() {
  if (subState >= kCountOn) DrawCounter();
  if (state == 0) BossApproachStep(*this, 120.0f, false);
  if (state == 1) {
    UpdateCamera();
    StageState.talkActive = 1;
    TalkHitujiStartJP(TalkData);
    if (talkDone == 1) {
      Player.noDamageSoFar = 1;
      StageState.freeze = 0;
      state = kCountingState;
      subState = kCountOn;
    }
  }
  if (state == kClosingState) {
    StageState.talkActive = 1;
    TalkHitujiEndJP(TalkData);
    if (talkDone == 1) {
      BossStageClearHandOff();  // no achievement for this one
      state = kDoneState;
    }
  }
}
