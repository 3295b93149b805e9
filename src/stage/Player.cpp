#include "stage/Player.h"

#include "core/SaveData.h"

#include <cmath>

cPlayer Player;

int32_t& PlayerLivesForSave() { return Player.lives; }
int32_t& PlayerMoneyForSave() { return Player.money; }

void InitPlayer() {
  // A fresh record carries every start value; fields without one are zero.
  Player = cPlayer();
}

void cPlayer::SetPosition(int& px, int& py) {
  x = posX = static_cast<float>(px);
  y = posY = static_cast<float>(py);
  boxLeft = posX - halfW;
  boxTop = posY - halfH;
  boxRight = posX + halfW;
  boxBottom = posY + halfH;
}

void UpdatePlayerHitbox(cPlayer& p) {
  if (p.magic == 5) {
    p.halfW = p.smallHalfW;
    p.halfH = p.smallHalfH;
    p.boxLeft = p.x - p.halfW;
    p.boxRight = p.x + p.halfW;
    p.boxTop = p.y - p.halfH;
    p.boxBottom = p.y + p.halfH;
  } else if (p.magic == 8) {
    // The ball keeps the normal form's box.
    p.halfW = p.normalHalfW;
    p.halfH = 30;
    p.boxLeft = p.x - p.halfW;
    p.boxRight = p.x + p.halfW;
    p.boxTop = p.y - p.halfH;
    p.boxBottom = p.y + p.halfH;
  } else {
    p.halfW = p.normalHalfW;
    p.boxLeft = p.x - p.halfW;
    p.boxRight = p.x + p.halfW;
    p.boxBottom = p.y + p.normalHalfH;
    if (p.motion == MotionCrouchR || p.motion == MotionCrouchL) {
      p.boxTop = p.y + 10.0f;  // halfH keeps its value while crouching
    } else {
      p.halfH = p.normalHalfH;
      p.boxTop = p.y - p.halfH;
    }
  }
}

namespace {
void BoxFromWorking(cPlayer& p) {
  p.boxRight = p.x + p.halfW;
  p.boxLeft = p.x - p.halfW;
  p.boxTop = p.y - p.halfH;
  p.boxBottom = p.y + p.halfH;
}
}  // namespace

void CommitPlayerPosition(cPlayer& p) {
  p.posX = p.x;
  p.posY = p.y;
  BoxFromWorking(p);
  if (p.magic == 8) {
    // The ball's turn: the sum of the old turn and the speed's share, cut toward zero. A speed far
    // out of range (a carrier writing nonsense) is limited to one turn per frame and a turn left
    // out of range by another writer is folded back first, so the angle never overflows however
    // long she rolls.
    float step = p.vx * 100.0f;
    if (!(step < 65536.0f)) step = 65536.0f;  // also catches NaN
    if (step < -65536.0f) step = -65536.0f;
    int32_t turn = p.rollAngle;
    if (turn > 0x10000 || turn < -0x10000) turn %= 0x10000;
    int32_t a = static_cast<int32_t>(step + static_cast<float>(turn));
    if (a > 0x10000) a -= 0x10000;
    if (a < -0x10000) a += 0x10000;
    p.rollAngle = a;
  }
}

void RestorePlayerHeight(cPlayer& p) {
  p.y -= 30.0f;
  p.posY -= 30.0f;
  BoxFromWorking(p);
}
