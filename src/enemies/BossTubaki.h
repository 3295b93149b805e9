#pragma once
// The boss Tubaki, both fights. The first (kind 302) drifts under weak gravity through two
// phases; the second (kind 305) hovers without gravity through three, with a cap on how many
// rabbits and maids she calls while the stage is crowded. Both share her sheet, its drawing
// and her voices, and follow the shared fight script (BossFlow) with her own state numbers:
// the closing scene is state 10 in both fights.
#include <cstdint>

#include "stage/BossBase.h"

struct BossFlowRecipe;

class Boss_Tubaki : public cBossBase {
 public:
  Boss_Tubaki();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;
  // The attack of the fight states 3 and 5, one update.
  void Attack();

  float summonOffset = 0.0f;  // added to x and y where the next bat appears; kept across patterns
  int32_t drillCount = 0;     // drill pairs raised by the current drill pattern

 private:
  // The patterns, one update each: pattern 0 of both fights, then those of each fight by number.
  void Drift();
  void FireRings();
  void Armour();
  void RabbitTrio();
  void Drills();
  void Bats();
  void SlowingOrb();
  void GreatFireRings();
  void FastDrills();
  void StarFall();
  void BatSwarm();
  void QuickSlowingOrb();
  void RabbitPack();
};

class Boss_Tubaki02 : public cBossBase {
 public:
  Boss_Tubaki02();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;  // her first fight's drawing
  void LoadVoices() override;  // her first fight's voices
  // The attack of the fight states 3, 5 and 7, one update.
  void Attack();

  int32_t objectCount = 0;    // stage objects of kind 200 or less, counted by the summoning patterns
  float summonOffset = 0.0f;  // as in the first fight
  int32_t aimAngle = 0;       // Angle16: centre of the aimed fan, last angle of the closing ring

 private:
  // The patterns, one update each: pattern 0 of all fights, then those of each fight by number.
  void Hover();
  void AimedFans();
  void ThunderColumns();
  void CrawlingSparks();
  void IceLine();
  void PushOrb();
  void RabbitColumn(bool third);  // the second fight's, or the third's with the big ball
  void GhostRabbits();
  void Maids();
  void Bats();
  void HomingPushOrb();
  void SixWayFire();
  void StarFall();
  void ClosingRing();
  void LastHomingPushOrb();
};

// The scripts of the two fights (for the tests).
extern const BossFlowRecipe kTubakiFlow;
extern const BossFlowRecipe kTubaki02Flow;

// Her pictures from the boss sheet in slot 39 by animation id (0-5, 8-11; any other id draws
// nothing), shared by both fights.
void DrawTubakiSprite(cBossBase& boss);
// Her eleven voices into the boss voice handles, shared by both fights.
void LoadTubakiVoices();
// Collide of both fights: the map and her shots in every state, the freeze once the heroine
// lands during the approach, and the defeat of a fight state.
void TubakiCollide(cBossBase& boss, const BossFlowRecipe& recipe);
// Draw of both fights: the animation restarts on a new id, the fight's bars (and the gauge fill
// in state 2), then her picture.
void TubakiDraw(cBossBase& boss, const BossFlowRecipe& recipe);

// Rabbits and maids are not summoned while this many stage objects of kind 200 or less exist.
constexpr int kTubakiSummonCap = 80;
