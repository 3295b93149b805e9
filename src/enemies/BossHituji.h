#pragma once
// The sheep-counting boss: no picture, no gauge, no attack. It walks the heroine up, plays the
// opening scene, counts the sheep she knocks out (subState 3 switches the count on), shows the
// count at the top of the screen, rings at every hundredth and hands the stage over at 1000.
#include <cstdint>

#include "stage/BossBase.h"

// The states that count the sheep, hold the closing scene and end the fight.
constexpr int kHitujiCountingState = 4, kHitujiClosingState = 10, kHitujiDoneState = 11;

class Boss_Hituji : public cBossBase {
 public:
  Boss_Hituji();
  void Move() override;
  void Collide() override;
  void Draw() override;

 private:
  void DrawCounter() const;
};
