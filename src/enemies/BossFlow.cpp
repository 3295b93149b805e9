/*
 * Runs the shared boss script. BossFlowMoveStart counts the update, BossFlowMove refills the gauge
 * in fill states and counts out the defeated wait, BossFlowCollide tests the map, shots and
 * defeat, and BossFlowDraw runs the approach walk, the scenes and the hand-off. Past states 0 and
 * 1, every state number comes from the recipe through BossFillState and its sibling helpers.
 * stateTimer and prevState tie the calls together, so a boss's Move must call BossFlowMoveStart
 * first and BossFlowMoveEnd last.
 */
#include "enemies/BossFlow.h"

#include <cmath>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "enemies/BossMoves.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"

namespace {

constexpr float kWalkStep = 3.0f;
constexpr int kFillEnd = 90;      // a fill ends on the update after stateTimer passes this
// The defeated state lasts until stateTimer passes this; then Move or Draw, whichever the recipe
// names, starts the closing scene.
constexpr int kDefeatedWait = 90;

// Returns -1 outside the fill states; with fillCount 3, state 4 gives index 1 and state 5, a
// fight, gives -1.
int FillIndex(const cBossBase& boss, const BossFlowRecipe& recipe) {
  for (int i = 0; i < recipe.fillCount; ++i)
    if (boss.state == BossFillState(i)) return i;
  return -1;
}

void StartClosingScene(cBossBase& boss, const BossFlowRecipe& recipe) {
  boss.state = BossClosingState(recipe);
  BeginTalk(TalkData);
  // With burstOnDefeat the shots and effects were already cleared on the defeated state's first
  // update, so they are not cleared twice.
  if (!recipe.burstOnDefeat) BossSwitchOffShotsAndEffects();
  if (recipe.turnToHeroineAtClosing) boss.anim = bossmoves::HeroineLeft(boss) ? 1 : 0;
}

void HandOff(cBossBase& boss, const BossFlowRecipe& recipe) {
  BossStageClearHandOff();
  boss.state = BossFinalState(recipe);
  // A recipe's achievement is always raised to 2 here; only the no-damage one depends on the run.
  SetAchievementState(recipe.achievement, 2);
  // The no-damage one: granted, or its hint shown; a state only rises.
  SetAchievementState(recipe.noDamageAchievement, Player.noDamageSoFar == 1 ? 2 : 1);
}

}  // namespace

// The walk toward the boss. It always heads for the boss and stops once she stands under or
// over it, so a boss to her left, or out of reach above, cannot walk her for ever.
bool BossApproachStep(cBossBase& boss, float distance, bool horizontal) {
  // A boss at exactly her x counts as to the right, so the step is never zero.
  const float dir = boss.x >= Player.posX ? 1.0f : -1.0f;
  Player.x += kWalkStep * dir;
  Player.posX += kWalkStep * dir;
  Player.motion = dir > 0.0f ? MotionDashR : MotionDashL;
  UpdateCamera();
  const float dx = boss.x - Player.posX, dy = boss.y - Player.posY;
  const float d = horizontal ? std::fabs(dx) : std::sqrt(dx * dx + dy * dy);
  // Example: distance 200, dx 2, dy 400 gives d over 200, but |dx| is not above 3, so the walk
  // ends and the scene starts.
  if (d > distance && std::fabs(dx) > kWalkStep) return false;
  BeginTalk(TalkData);
  boss.state = 1;
  boss.stateTimer = 0;
  ResetPlayerMotion(Player);
  Player.motion = MotionStandR;
  return true;
}

void BossSwitchOffShotsAndEffects() {
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) b->active = 0;
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
  BurstRemainingEnemies();
}

void BossStageClearHandOff() {
  StageStateRecord& s = StageState;
  s.stageCleared = 1;
  s.clearPhase = 5;
  s.clearTimer = 0;
  s.heldCount = 0;
  s.reward = 0;
  int index = 0;
  if (StageTableIndex(MapState.world, MapState.stage, index)) GameData.stageClear[index] = 1;
  s.secretExit = 0;
}

bool BossInFight(const cBossBase& boss, const BossFlowRecipe& recipe) {
  for (int i = 0; i < recipe.fillCount; ++i)
    if (boss.state == BossFightState(i)) return true;
  return false;
}

void BossFlowMoveStart(cBossBase& boss) {
  // Counting first and then zeroing on a state change means a state set in Collide or Draw starts
  // its count at 0 in the next Move.
  SaturatingIncrement(boss.stateTimer);
  if (boss.state != boss.prevState) boss.stateTimer = 0;
  if (boss.invincibleFrames > 0) boss.invincibleFrames -= 1;
}

void BossFlowMoveEnd(cBossBase& boss) { boss.prevState = boss.state; }

bool BossFlowMove(cBossBase& boss, const BossFlowRecipe& recipe) {
  const int fill = FillIndex(boss, recipe);
  if (fill >= 0) {
    const BossFill& f = recipe.fills[fill];
    boss.maxHp = f.maxHp;
    // The gain is 2 HP per update whatever the maximum, clamped so a fill that starts with HP left
    // stops at maxHp.
    boss.hp += 2.0f;
    if (boss.hp >= boss.maxHp) boss.hp = boss.maxHp;
    if (boss.stateTimer == 1 && f.voice) PlaySound(f.voice);
    if (boss.stateTimer > kFillEnd) {
      boss.state = BossFightState(fill);
      boss.pattern = 0;
      boss.stateTimer = 0;
    }
    return false;
  }
  if (boss.state == BossDefeatedState(recipe)) {
    if (boss.stateTimer == 1) {
      if (recipe.defeatedVoice) PlaySound(recipe.defeatedVoice);
      if (recipe.burstOnDefeat) BossSwitchOffShotsAndEffects();
    }
    // Only one of Move and Draw counts this wait, chosen by defeatedExitInDraw, so the closing
    // scene cannot start twice.
    if (!recipe.defeatedExitInDraw && boss.stateTimer > kDefeatedWait) StartClosingScene(boss, recipe);
    return false;
  }
  return BossInFight(boss, recipe);
}

void BossFlowCollide(cBossBase& boss, const BossFlowRecipe& recipe) {
  if (boss.state == 0) {
    if (Player.onGround == 1) StageState.freeze = 1;
    return;
  }
  boss.MapCollision();
  const bool fighting = BossInFight(boss, recipe);
  // With shotsInFightsOnly the shots are not tested during fills, scenes or the defeated wait.
  if (fighting || !recipe.shotsInFightsOnly) boss.AttackHitCheck();
  // A defeat needs a fight state at 0 HP or less; the state += 1 below turns fight f into the next
  // fill, or, after the last fight (3 + 2(n - 1)), into the defeated state 2 + 2n.
  if (!fighting || boss.hp > 0.0f) return;
  const bool last = boss.state == BossFightState(recipe.fillCount - 1);
  boss.stateTimer = 0;
  if (last && recipe.lastDefeatVoice) PlaySound(recipe.lastDefeatVoice);
  boss.state += 1;
  boss.lifeIconsLeft -= 1;
  boss.anim = bossmoves::HeroineLeft(boss) ? recipe.defeatAnimLeft : recipe.defeatAnimRight;
  PlaySound("SE/bossbrake.wav");
  SpawnEffect(boss.x, boss.y, recipe.defeatEffect, 0, recipe.defeatEffectAngle);
}

void BossFlowDraw(cBossBase& boss, const BossFlowRecipe& recipe) {
  // The gauge is drawn in the fill and fight states alone.
  if (FillIndex(boss, recipe) >= 0 || BossInFight(boss, recipe)) boss.DrawGauge();
  // Each block may change the state; the block of the new state follows in the same frame, so
  // the world never steps between the end of a scene and what comes after it.
  if (boss.state == 0) BossApproachStep(boss, recipe.approachDistance, recipe.horizontalApproach);
  if (boss.state == 1) {
    StageState.talkActive = 1;
    if (recipe.openingScene) recipe.openingScene(TalkData);
    if (talkDone == 1) {
      Player.noDamageSoFar = 1;
      StageState.freeze = 0;
      if (recipe.musicAfterOpening >= 0) PlayBGM(recipe.musicAfterOpening);
      boss.state = BossFillState(0);
    }
  }
  if (boss.state == BossDefeatedState(recipe) && recipe.defeatedExitInDraw && boss.stateTimer > kDefeatedWait)
    StartClosingScene(boss, recipe);
  if (boss.state == BossClosingState(recipe)) {
    // The scene's event pictures move and show only through this call, made before the scene.
    if (recipe.closingSceneFade) DrawScreenFade();
    StageState.talkActive = 1;
    if (recipe.closingScene) recipe.closingScene(TalkData);
    // The hand-off block below then runs in this same frame.
    if (talkDone == 1) boss.state = BossHandOffState(recipe);
  }
  // HandOff sets the final state, so it runs exactly once.
  if (boss.state == BossHandOffState(recipe)) HandOff(boss, recipe);
}
