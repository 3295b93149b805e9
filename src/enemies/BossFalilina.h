#pragma once
// The boss Falilina, the final boss. She floats over the auto-scrolling stage and fights four
// phases, each with its own gauge fill and music: two of summoned dark doubles, one of shot
// patterns and one of both. After the last defeat her closing talk runs, the stage is recorded
// and saved, a results screen shows the run's figures, and the game goes back to the title.
//
// States: 0 approach, 1 opening talk, 4/6/8/10 fills, 5/7/9/11 fights, 12 closing talk,
// 13 results screen, 14 leave for the title, 15 idle.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Falilina : public cBossBase {
 public:
  Boss_Falilina();
  void Move() override;
  void Collide() override;
  void Draw() override;
  void DrawSprite() override;
  void LoadVoices() override;

  // The fight step of states 5, 7, 9 and 11: hover, drift and the current pattern.
  void Attack();

  int32_t circleAngle = 0;    // the magic circle's turn, kept in -0x20000 .. 0
  int32_t aimAngle = 0;       // the last aimed volley's direction
  int32_t spriteCounter = 0;  // 0..41: six frames of seven drawn frames each

 private:
  void ChoosePattern(int choices);
  void Summon();
  void Curtain();
  void Ring();
  void Aimed(float speed);
  void Rain();
  void DrawResults();
};

// The inner circle turns the other way at half speed: -(outer x 0.5), truncated toward zero.
int InnerCircleAngle(int circleAngle);

// The play-time figure of the results screen: "hh:mm:ss" of `seconds` into `out` (always
// terminated, cut to `size`).
void FormatResultTime(int seconds, char* out, int size);
