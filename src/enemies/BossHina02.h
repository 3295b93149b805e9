#pragma once
// The boss Hina, the second fight: the dark Hina floats and casts in four phases while her friend
// Falilina stands at the side of the arena and hands the heroine a heart after each phase. Draw
// runs the story around the fight: the two opening scenes, the white fade after the last phase,
// the ending's records and save, and one of two endings (the normal one with the staff roll,
// back to the title; or the moon-tower route, a stage clear).
//
// Files: BossHina02.cpp (phases, defeat, heart, voices), BossHina02Attack.cpp (the drift and
// the eighteen patterns), BossHina02Draw.cpp (the event script, fade, records, staff roll and
// the drawing).
#include <cstdint>

#include "stage/BossBase.h"
#include "talk/Talk.h"

class Boss_Hina02 : public cBossBase {
 public:
  Boss_Hina02();

  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;

  void Attack();
  void DropLifeItem();
  void DrawCompanion();
  void DrawStaffRoll();

  int32_t staffRollTimer = 0;  // frames of the staff roll drawn so far
  float companionX = 100.0f, companionY = 100.0f;  // Falilina
  int32_t companionTimer = 0;  // Falilina's animation counter
  float targetX = 0.0f;        // the heroine's x, remembered for a later frame of an attack
  int32_t fadeAlpha = 0;       // the white fade after the last phase

  // The two ending scenes Draw plays (states 16 and 20). They start as the game's ending
  // routines; tests put their own scenes here.
  using EndingScene = void (*)(TalkDataRecord&);
  static EndingScene normalEndingScene;
  static EndingScene moonTowerScene;

 private:
  void AttackState5();
  void AttackState7();
  void AttackState9();
  void AttackState11();
  void Drift(int facingFirst, int facingLast, float speed, float heightTarget, int choices);
  void DrawScript();
  void WhiteFade();
  void RecordEnding();
};

// The states of the script, for tests and the scenes.
enum Hina02State : int32_t {
  Hina02Setup = 0,
  Hina02Opening = 1,
  Hina02Between = 2,
  Hina02Transformation = 3,
  Hina02FirstFill = 4,
  Hina02LastFight = 11,
  Hina02WhiteFade = 12,
  Hina02Records = 15,
  Hina02NormalEnding = 16,
  Hina02ToTitle = 17,
  Hina02MoonTower = 20,
  Hina02HandOff = 21,
  Hina02Done = 22,
};

// Strips of the staff-roll sheet: k = 0..5 is drawn from its start on; the last one has left
// the screen at kHina02StaffRollEnd, where the timer stops.
constexpr int kHina02StaffStrips = 6;
constexpr int32_t kHina02StaffRollEnd = 3275;
