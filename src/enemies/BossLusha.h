#pragma once
// The boss Lusha: the last fight of the extra route, six phases split by two story scenes, with
// Falilina (the companion) handing the heroine a crystal-breaking spell and Hina (the second
// companion, bound in chains) dropping hearts in the second half, and the extra ending after it.
//
// States: 0 approach, 1 opening scene, 4/6/8 fills, 5/7 fights, 9 the crystal event, 10 the first
// white fade, 11 the middle scene, 12 fight, 13 fill, 14 fight, 15 fill, 16 fight, 20 the last
// white fade, 21 and 22 the closing scenes, 23 records and warp, 24 done.
#include <cstdint>

#include "core/Sound.h"
#include "stage/BossBase.h"

class Boss_Lusha : public cBossBase {
 public:
  Boss_Lusha();

  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;

  void Attack();  // the patterns of the fight states 5, 7, 9, 12, 14 and 16
  void DropCompanionMagic();
  void DrawCompanion();
  void DrawSecondCompanion();

  int32_t shotAngle = 0;  // Angle16 kept between updates by some patterns
  float companionX = -100.0f, companionY = 100.0f;  // Falilina
  int32_t companionTimer = 0;
  float secondX = -100.0f, secondY = 100.0f;  // Hina
  int32_t secondTimer = 0;
  int32_t secondPose = 0;  // anim id on the Hina sheet: 0, 2 (running) or 8 (standing)
  int32_t chainAngle = 0;
  int32_t bodyAlpha = 255;  // Lusha's sprite, halos and aura; may run below 0 in a guard
  int32_t fadeAlpha = 0;    // the white full-screen fade
  int32_t haloAngle = 0;

 private:
  void Fight5(int t);
  void Fight7(int t);
  void Fight9(int t);
  void Fight12(int t);
  void Fight14(int t);
  void Fight16(int t);
  void Drift(int t, float d, int k);
  void Guard(int counterPattern);
  void CounterReappear();
  void DrawNextPattern(int k);
  void EndPattern();
  void DrawEvent();
  void WhiteFade(int t, float srcX, float srcY, float srcW, float srcH);
  void FirstFadeMove();
  void LastFadeMove();
  void Finish();
};

// Lusha's voices, by their place in her part of BossVoiceHandles.
enum LushaVoice : int {
  LushaEishou01b, LushaEishou02, LushaEishou03, LushaEishou04b,
  LushaMagic01, LushaMagic02b, LushaMagic03, LushaMagic04b, LushaMagic05,
  LushaStan01, LushaDamage01, LushaDamage01b, LushaDamage02, LushaDamage03,
  LushaHinaLine01, LushaFalilinaAction01, LushaFalilinaAction02, LushaFalilinaEnding01,
  LushaVoiceCount
};
// The first of Lusha's entries in BossVoiceHandles: her group's.
constexpr int kLushaVoiceBase = kLushaVoiceFirst;
// The voice files, in LushaVoice order.
extern const char* const kLushaVoiceFiles[LushaVoiceCount];
