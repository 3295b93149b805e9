#pragma once
// The boss Hina, the race: after the approach and the opening scene the camera scrolls on its
// own while Hina runs ahead along a fixed script, waits three times for the camera, calls a
// mid-boss at the first two waits (the scroll stops until it is beaten), talks at the third,
// and the race ends with the defeat of the last mid-boss she sends, then a monologue and the
// stage clear. Her HP is set far out of reach: the race never ends by damage to her.
#include <cstdint>

#include "stage/BossBase.h"

class cEnemyObjectBase;

class Boss_Hina : public cBossBase {
 public:
  Boss_Hina();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;
  // The race script, called by Move in states 3 and 5.
  void Attack();

  // The mid-boss the race waits for and its kind. The pointer is only compared with the objects
  // of EnemyObjects: once it is gone from there without its death having done its work (resumed
  // the scroll, ended the fight), the race goes on as that death would have made it.
  const cEnemyObjectBase* calledMidBoss = nullptr;
  int32_t calledKind = 0;

 private:
  void CallMidBoss(float mx, float my, int kind, float speed);
  void WatchCalledMidBoss();
};

// The voices the race plays, by their files.
enum HinaVoice { HinaJump01, HinaJump02, HinaMagic01, HinaMagic02, kHinaVoiceCount };
// The file of a race voice and the BossVoiceHandles entry it is loaded into.
const char* HinaVoiceFile(int voice);
int HinaVoiceHandleIndex(int voice);
