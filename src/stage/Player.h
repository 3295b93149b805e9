#pragma once
// The heroine: one static object for the whole run. The full record is filled in with her
// movement; the saves read and write `lives` and `money`.
#include <cstdint>

class cPlayer {
 public:
  virtual ~cPlayer() = default;
  virtual void SetPosition(float x, float y) {
    (void)x;
    (void)y;
  }

  int32_t lives = 0;    // at most 999
  int32_t money = 100;  // at most 9999
};
extern cPlayer Player;
