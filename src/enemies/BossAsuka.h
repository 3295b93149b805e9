#pragma once
// The boss Asuka, both fights. The second fight shares the first's sheet, animation ids, sprite
// drawing and voices.
#include <cstdint>

#include "enemies/BossFlow.h"
#include "enemies/BossMoves.h"
#include "stage/BossBase.h"

class Boss_Asuka : public cBossBase {
 public:
  Boss_Asuka();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;
  // The attack routine of fight states 3 and 5.
  void Attack();

 private:
  void Walk();
  void FireVolley();
  void Jump(int voice);
  void Fountain();
  void AimedShots(int poseFrame, int flashFrame, int chargeFrame, int voiceFrame, const int* shotFrames,
                  int shotCount, float speed, int endFrame);
  void SparkDash(bool firstFight);
  void ReflectingBalls();
  void BouncingBalls();
};

class Boss_Asuka02 : public cBossBase {
 public:
  Boss_Asuka02();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;  // Boss_Asuka's
  void LoadVoices() override;  // Boss_Asuka's
  // The attack routine of fight states 3, 5 and 7.
  void Attack();

  uint8_t groundShotDone = 0;  // the leap's second pair of ground shots has been fired

 private:
  void Walk(int fight);
  void LobbedShots();
  void Leap();
  void SparkDash(int voiceFrame, int magic, float speed, float wallJump, int wallVoice);
  void BouncingBall();
  void BurstAndGroundShots();
  void JumpWithBall();
  void IceLance();
  void AimedBarrage();
  void Crossfire();
};

// Shared by both fights.
namespace asuka {
// The voices LoadVoices puts into BossVoiceHandles, in load order.
enum Voice : int {
  VoiceJump01,
  VoiceJump01a,
  VoiceJump02,
  VoiceJump02a,
  VoiceEisyou01a,
  VoiceEisyou02,
  VoiceEisyou03a,
  VoiceEisyou04,
  VoiceMagic01,
  VoiceMagic01a,
  VoiceMagic02,
  VoiceMagic03,
  VoiceMagic03a,
  VoiceMagic04,
  VoiceMagic04a,
  VoiceDamage01a,
  VoiceDamage02,
  VoiceCount,
};
const char* VoiceFile(int voice);  // null outside the list
void PlayVoice(int voice);
void LoadVoices();
void DrawSprite(cBossBase& boss);  // the frame of `anim` from the sheet in slot 39

// Helpers of the attack routines: the bosses' shared moves and her own.
using bossmoves::AimAtHeroine;
using bossmoves::Bullet;
using bossmoves::Effect;
using bossmoves::EffectAt;
using bossmoves::EffectRing;
using bossmoves::HeroineLeft;
using bossmoves::SetMagic;
void FacingPose(cBossBase& boss);
// The pose from the speed: rising, falling, or on the ground walking (2, 3), or casting (8, 9)
// when `castingOnGround`.
void MotionPose(cBossBase& boss, bool castingOnGround = false);
float DistanceToHeroine(const cBossBase& boss);
// Below the map: sent up hard enough to clear the arena floor again (about 13 tiles), away from
// a pit wall she is pressed against.
void RiseFromPit(cBossBase& boss);
constexpr float kGravity = 0.3f;
constexpr float kPitRise = -18.0f;
}  // namespace asuka

extern const BossFlowRecipe kBossAsukaFlow;
extern const BossFlowRecipe kBossAsuka02Flow;
