#pragma once
// The script every boss fight follows, written once and driven by each boss's numbers:
//   approach   the heroine is walked up to the boss (Draw), the world freezes once she lands
//              (Collide), and the opening scene starts when she is close enough;
//   opening    the scene runs in Draw; when it is done the freeze lifts;
//   fill       Move refills the gauge 2 HP an update for 92 updates, then the next fight starts;
//   fight      Move runs the boss's own attack; Collide tests the map, the shots and the defeat;
//   defeated   the boss waits 90 updates, then every shot and effect goes and the closing
//              scene starts;
//   closing    the scene runs in Draw; when it is done the hand-off follows;
//   hand-off   the stage-clear sequence takes over at its pose, with the stage recorded as
//              cleared and the boss's two achievements; then the final state, drawn only.
//
// A boss class calls BossFlowMoveStart / BossFlowMove / BossFlowMoveEnd from its Move,
// BossFlowCollide from its Collide and BossFlowDraw from its Draw (after its sprite). States are
// the boss's own numbers: fills and fights alternate (fill f, fight f + 1), then the defeated,
// closing, hand-off and final states.
#include "stage/BossBase.h"
#include "talk/Talk.h"

using TalkSceneRoutine = void (*)(TalkDataRecord&);

struct BossFill {
  float maxHp;
  const char* voice;  // played on the fill's first update; null: none
};

// One boss's numbers for the script: distances, scenes, fills, voices, poses and achievements.
struct BossFlowRecipe {
  float approachDistance;   // the opening scene starts within this distance of her
  bool horizontalApproach;  // measure the approach on x alone
  TalkSceneRoutine openingScene;
  int musicAfterOpening;    // PlayBGM when the opening scene ends; -1 none
  int fillCount;            // fights: 1..3; fill states 2, 4, 6, fight states 3, 5, 7
  BossFill fills[3];
  bool shotsInFightsOnly;   // else the shots are tested in every update
  const char* lastDefeatVoice;    // at the defeat of the last fight; null: none
  int defeatAnimLeft, defeatAnimRight;  // pose when the heroine is left / right of the boss
  int defeatEffect, defeatEffectAngle;
  bool defeatedExitInDraw;  // the defeated wait is counted out by Draw, else by Move
  const char* defeatedVoice;  // on the defeated state's first update; null: none
  bool burstOnDefeat;         // shots, effects and enemies go at the defeat, not at the scene
  bool turnToHeroineAtClosing;  // anim 1 when she is left, else 0
  TalkSceneRoutine closingScene;
  int achievement, noDamageAchievement;
  int closingState = 0;  // the closing scene's state; 0: the one after the defeated state. The
                         // hand-off and the final state follow it.
  bool closingSceneFade = false;  // DrawScreenFade before each frame of the closing scene
};

// The state numbers that follow from a recipe.
inline int BossFillState(int i) { return 2 + 2 * i; }  // i = 0 .. fillCount - 1
inline int BossFightState(int i) { return 3 + 2 * i; }
inline int BossDefeatedState(const BossFlowRecipe& s) { return 2 + 2 * s.fillCount; }
inline int BossClosingState(const BossFlowRecipe& s) {
  return s.closingState > 0 ? s.closingState : BossDefeatedState(s) + 1;
}
inline int BossHandOffState(const BossFlowRecipe& s) { return BossClosingState(s) + 1; }
inline int BossFinalState(const BossFlowRecipe& s) { return BossClosingState(s) + 2; }
bool BossInFight(const cBossBase& boss, const BossFlowRecipe& recipe);

// Move, first thing: stateTimer counts the update (restarting on a state set from outside
// Move) and the invincible frames run down.
void BossFlowMoveStart(cBossBase& boss);
// Move: the gauge fills and the defeated wait (when Move counts it). True in a fight state,
// where the boss runs its attack.
bool BossFlowMove(cBossBase& boss, const BossFlowRecipe& recipe);
// Move, last thing.
void BossFlowMoveEnd(cBossBase& boss);
// Collide: the freeze on landing during the approach; the map, the shots and the defeat test.
void BossFlowCollide(cBossBase& boss, const BossFlowRecipe& recipe);
// Draw, after the boss's sprite: the approach walk, the scenes, the gauge and the hand-off.
void BossFlowDraw(cBossBase& boss, const BossFlowRecipe& recipe);

// The pieces of the script on their own, for bosses whose states are not the shared ones.
// One frame of the approach walk: a 3 px step toward the boss (camera along); within `distance`
// (on x alone when `horizontal`), or once she stands under or over the boss, the opening scene
// starts (BeginTalk, state 1, stateTimer 0, the heroine stopped). True in that frame.
bool BossApproachStep(cBossBase& boss, float distance, bool horizontal);
// The stage-clear part of the hand-off: the clear sequence from its pose (phase 5), the stage
// recorded as cleared in play, no secret exit. The boss's state and achievements are the caller's.
void BossStageClearHandOff();
// Every player shot and effect switched off and the enemies left burst (before a closing scene).
void BossSwitchOffShotsAndEffects();
