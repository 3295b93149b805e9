// The heroine's picture from the sheet in sprite slot 24, her voices and her two resets.
// The drawing also advances her animation count and ends the magic-get pose.
#include <cstdint>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Player.h"
#include "stage/StageState.h"

namespace {

constexpr int kPlayerSlot = 24;
constexpr int kBallSlot = 35;
constexpr float kDepth = 32767.0f;

enum CountRule : uint8_t {
  CountCycle,  // the count restarts at 0 when it exceeds n - 1
  CountHeld,   // the count stays at n once it passes it (the last frame stays)
  CountZero,   // the count stays 0
  CountFree,   // the count runs on (the magic-get pose, which ends by itself)
};

constexpr int16_t kAlways = 32767;    // last phase of a row
constexpr int16_t kDefaultY = -999;   // drawOffsetY: 10 without a carried block, 0 with one

// A stretch of counts: source x = ((c - sub) / div + add) * step + base, source y = y.
struct Phase {
  int16_t until;  // used while c < until
  int16_t sub, div, add, step, base, y;
};

struct FrameRow {
  int16_t motion;
  CountRule rule;
  int16_t n;
  int16_t w, h;
  int16_t offX, offY;
  Phase phase[3];
};

constexpr Phase P(int16_t div, int16_t add, int16_t step, int16_t base, int16_t y) {
  return Phase{kAlways, 0, div, add, step, base, y};
}
constexpr Phase Until(int16_t until, int16_t sub, int16_t div, int16_t add, int16_t step, int16_t base, int16_t y) {
  return Phase{until, sub, div, add, step, base, y};
}
constexpr Phase Fixed(int16_t x, int16_t y) { return Phase{kAlways, 0, 1, 0, 0, x, y}; }

// Without a carried block.
constexpr FrameRow kFreeRows[] = {
    {0, CountCycle, 48, 40, 80, 0, kDefaultY, {P(12, 0, 40, 0, 0)}},
    {1, CountCycle, 48, 40, 80, 0, kDefaultY, {P(12, 4, 40, 0, 0)}},
    {2, CountCycle, 48, 40, 80, 0, kDefaultY, {P(8, 0, 40, 0, 160)}},
    {3, CountCycle, 48, 40, 80, 0, kDefaultY, {P(8, 0, 40, 240, 160)}},
    {6, CountCycle, 18, 80, 80, 0, kDefaultY, {P(6, 3, 80, 0, 240)}},
    {7, CountCycle, 18, 80, 80, 0, kDefaultY, {P(6, 6, 80, 0, 240)}},
    {8, CountCycle, 18, 40, 80, 0, kDefaultY, {P(6, 0, 40, 0, 240)}},
    {9, CountCycle, 18, 40, 80, 0, kDefaultY, {P(6, 3, 40, 0, 240)}},
    {14, CountZero, 0, 50, 80, 0, kDefaultY, {Fixed(640, 0)}},
    {15, CountZero, 0, 50, 80, 0, kDefaultY, {Fixed(690, 0)}},
    {18, CountCycle, 24, 122, 104, 0, kDefaultY, {P(3, 0, 122, 0, 560)}},
    {19, CountCycle, 24, 122, 104, 0, kDefaultY, {P(3, 0, 122, 0, 664)}},
    {20, CountCycle, 32, 58, 80, 10, kDefaultY, {P(8, 0, 58, 480, 480)}},
    {21, CountCycle, 32, 58, 80, -10, kDefaultY, {P(8, 0, 58, 712, 480)}},
    {22, CountHeld, 48, 108, 74, 0, kDefaultY, {P(7, 0, 108, 0, 1112)}},
    {23, CountHeld, 48, 108, 74, 0, kDefaultY, {P(7, 0, 108, 0, 1186)}},
    {24, CountCycle, 16, 32, 74, 0, kDefaultY, {P(4, 0, 32, 336, 1038)}},
    {25, CountCycle, 16, 32, 74, 0, kDefaultY, {P(4, 0, 32, 208, 1038)}},
    {26, CountHeld, 195, 78, 78, 0, 6, {Until(32, 0, 4, 0, 78, 960, 0), Until(kAlways, 32, 15, 0, 78, 960, 78)}},
    {27, CountHeld, 195, 78, 78, 0, 6, {Until(32, 0, 4, 0, 78, 960, 156), Until(kAlways, 32, 15, 0, 78, 960, 234)}},
    {40, CountCycle, 24, 40, 80, 0, kDefaultY, {P(12, 0, -40, 780, 0)}},
    {41, CountCycle, 24, 40, 80, 0, kDefaultY, {P(12, 0, 40, 740, 0)}},
    {42, CountZero, 0, 40, 80, 0, kDefaultY, {Fixed(740, 0)}},
    {43, CountCycle, 20, 52, 74, 0, kDefaultY, {P(5, 0, 52, 0, 1038)}},
    {45, CountHeld, 88, 80, 98, 0, 17,
     {Until(36, 0, 4, 0, 80, 0, 842), Until(65, 36, 7, 0, 80, 0, 940), Until(kAlways, 65, 4, 0, 80, 320, 940)}},
};

// Carrying a block.
constexpr FrameRow kCarryRows[] = {
    {0, CountCycle, 48, 40, 80, 0, kDefaultY, {P(12, 8, 40, 0, 0)}},
    {1, CountCycle, 48, 40, 80, 0, kDefaultY, {P(12, 12, 40, 0, 0)}},
    {2, CountCycle, 48, 40, 80, 0, kDefaultY, {P(8, 0, 40, 480, 160)}},
    {3, CountCycle, 48, 40, 80, 0, kDefaultY, {P(8, 0, 40, 720, 160)}},
    {6, CountCycle, 18, 80, 80, 0, kDefaultY, {P(6, 3, 80, 0, 400)}},
    {7, CountCycle, 18, 80, 80, 0, kDefaultY, {P(6, 6, 80, 0, 400)}},
    {8, CountCycle, 18, 40, 80, 0, kDefaultY, {P(6, 0, 40, 0, 400)}},
    {9, CountCycle, 18, 40, 80, 0, kDefaultY, {P(6, 3, 40, 0, 400)}},
};

// Either way.
constexpr FrameRow kCommonRows[] = {
    {4, CountCycle, 36, 80, 80, 0, kDefaultY, {P(6, 0, 80, 0, 320)}},
    {5, CountCycle, 36, 80, 80, 0, kDefaultY, {P(6, 6, 80, 0, 320)}},
    {10, CountCycle, 20, 80, 74, 0, kDefaultY, {P(5, 0, 80, 0, 768)}},
    {11, CountCycle, 20, 80, 74, 0, kDefaultY, {P(5, 4, 80, 0, 768)}},
    {12, CountHeld, 10, 40, 80, 0, kDefaultY, {P(3, 0, 40, 0, 80)}},
    {13, CountHeld, 10, 40, 80, 0, kDefaultY, {P(3, 4, 40, 0, 80)}},
    {16, CountCycle, 15, 80, 80, 0, kDefaultY, {P(5, 0, 80, 0, 480)}},
    {17, CountCycle, 15, 80, 80, 0, kDefaultY, {P(5, 3, 80, 0, 480)}},
    {28, CountHeld, 23, 60, 80, 0, kDefaultY, {P(4, 16, 60, 0, 393)}},
    {29, CountHeld, 23, 60, 80, 0, kDefaultY, {P(4, 16, 60, 0, 313)}},
    {30, CountHeld, 15, 60, 80, 0, kDefaultY, {P(4, 23, 60, 0, 393)}},
    {31, CountHeld, 15, 60, 80, 0, kDefaultY, {P(4, 23, 60, 0, 313)}},
    {32, CountHeld, 20, 129, 119, -25, 30, {P(3, 0, 129, 0, 1260)}},
    {33, CountHeld, 20, 129, 119, 25, 30, {P(3, 7, 129, 0, 1260)}},
    {34, CountHeld, 23, 129, 119, -25, 30, {Until(21, 0, 3, 0, 129, 0, 1379), Fixed(0, 1498)}},
    {35, CountHeld, 23, 129, 119, 25, 30, {Until(21, 0, 3, 7, 129, 0, 1379), Fixed(903, 1498)}},
    {36, CountHeld, 35, 129, 119, -25, 30, {Until(18, 0, 3, 1, 129, 0, 1498), Until(kAlways, 18, 3, 0, 129, 0, 1617)}},
    {37, CountHeld, 35, 129, 119, 25, 30, {Until(18, 0, 3, 8, 129, 0, 1498), Until(kAlways, 18, 3, 7, 129, 0, 1617)}},
    {38, CountHeld, 49, 131, 106, 4, 16, {Until(27, 0, 3, 0, 131, 800, 768), Until(kAlways, 27, 3, 0, 131, 800, 874)}},
    {39, CountHeld, 49, 131, 106, 4, 16, {Until(27, 0, 3, 0, 131, 800, 980), Until(kAlways, 27, 3, 0, 131, 800, 1086)}},
    {44, CountFree, 0, 80, 80, 0, kDefaultY, {Until(24, 0, 3, 4, 80, 0, 80), Fixed(880, 80)}},
};

template <size_t N>
const FrameRow* FindIn(const FrameRow (&rows)[N], int motion) {
  for (const FrameRow& r : rows) {
    if (r.motion == motion) return &r;
  }
  return nullptr;
}

const FrameRow* FindOwn(bool carrying, int motion) {
  return carrying ? FindIn(kCarryRows, motion) : FindIn(kFreeRows, motion);
}

// The row of a motion. A pose the carrying state does not list (it does not arise in play) falls
// back to the other table.
const FrameRow* FindRow(int motion, bool carrying) {
  const FrameRow* r = FindOwn(carrying, motion);
  if (r == nullptr) r = FindIn(kCommonRows, motion);
  if (r == nullptr) r = FindOwn(!carrying, motion);
  return r;
}

void ApplyCountRule(const FrameRow& r, int32_t& c) {
  switch (r.rule) {
    case CountCycle:
      if (c > r.n - 1) c = 0;
      break;
    case CountHeld:
      if (c > r.n) c = r.n;
      break;
    case CountZero:
      c = 0;
      break;
    case CountFree:
      break;
  }
}

rect SourceOf(const FrameRow& r, int c) {
  for (const Phase& ph : r.phase) {
    if (ph.div == 0) break;  // unused phase
    if (c < ph.until) {
      float sx = static_cast<float>(((c - ph.sub) / ph.div + ph.add) * ph.step + ph.base);
      return rect{sx, static_cast<float>(ph.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    }
  }
  return rect{0, 0, static_cast<float>(r.w), static_cast<float>(r.h)};
}

struct VoiceRow {
  int count;
  const char* files[3];
  int cooldown;
};

constexpr VoiceRow kVoices[10] = {
    {3, {"voice/ac_01.wav", "voice/ac_02.wav", "voice/ac_03.wav"}, 20},
    {3, {"voice/ac_04.wav", "voice/ac_05.wav", "voice/ac_06.wav"}, 30},
    {1, {"voice/ac_07.wav"}, 0},
    {1, {"voice/ac_08.wav"}, 50},
    {1, {"voice/kuria_b.wav"}, 60},
    {1, {"voice/gameover_ok.wav"}, 0},
    {1, {"voice/gameover_no.wav"}, 0},
    {3, {"voice/t_magic01.wav", "voice/t_magic01_a.wav", "voice/t_magic01_c.wav"}, 30},
    {2, {"voice/t_magic01_c.wav", "voice/t_magic01_b.wav"}, 30},
    {2, {"voice/t_ochiru.wav", "voice/t_ochiru02.wav"}, 50},
};

}  // namespace

void DrawPlayer(cPlayer& player) {
  cPlayer& p = player;
  // 1: the count runs while the world is frozen or in a talk, not while paused or in hit stop.
  if (!StagePaused() && StageState.hitStopFrames <= 0 && p.animCounter < INT32_MAX) p.animCounter += 1;

  // 2
  p.drawOffsetX = 0;
  p.drawOffsetY = 0;
  if (p.onLadder != 1) {
    if (p.motion == MotionLadderDown) {
      p.motion = MotionAirL;
    } else if (p.motion == MotionLadderUp) {
      p.motion = MotionAirR;
    }
  }

  // 3: the frame
  const bool carrying = p.forcedDash != 0;
  const FrameRow* row = FindRow(p.motion, carrying);
  if (row == nullptr) return;  // a pose with no picture
  ApplyCountRule(*row, p.animCounter);
  int c = p.animCounter;

  // 4: the magic-get pose ends after 30 drawn frames and gives the world back.
  if (p.motion == MotionMagicGet && c >= 30) {
    c = 0;
    p.animCounter = 0;
    int saved = p.savedMotion;
    if (saved == MotionStaffR || saved == MotionBallR) {
      saved = MotionStandR;
    } else if (saved == MotionStaffL || saved == MotionBallL) {
      saved = MotionStandL;
    } else if (saved == MotionMagicGet) {
      saved = p.vx <= 0.0f ? MotionStandL : MotionStandR;
    }
    p.motion = saved;
    StageState.freeze = 0;
  }

  rect src = SourceOf(*row, c);
  p.drawW = row->w;
  p.drawH = row->h;
  p.drawOffsetX = row->offX;
  p.drawOffsetY = row->offY == kDefaultY ? (carrying ? 0 : 10) : row->offY;

  // 5: the small form is drawn at half size
  const bool small = p.magic == 5;
  if (small) {
    p.drawW /= 2;
    p.drawH /= 2;
    p.drawOffsetY = 5;
  }

  // 6
  if (p.motion == MotionDashR || p.motion == MotionDashL) {
    p.drawOffsetY += small ? 1 : -2;
  } else if (p.motion == MotionStaffR || p.motion == MotionStaffL) {
    p.drawOffsetY = 18;
  } else if (p.motion == MotionSparkCast) {
    p.drawOffsetY = 7;
  } else if (p.motion == MotionThunderR || p.motion == MotionThunderL) {
    p.drawOffsetY = 5;
  }

  const float left = p.posX - CameraState.x - static_cast<float>(p.drawW / 2) - static_cast<float>(p.drawOffsetX);
  const float top = p.posY - CameraState.y - static_cast<float>(p.drawH / 2) - static_cast<float>(p.drawOffsetY);
  const float w = static_cast<float>(p.drawW);
  const float h = static_cast<float>(p.drawH);

  // 7: after-images while she is fast
  if (((p.magic == 20 || p.magic == 25) && p.actionActive == 1) || (p.magic == 6 && p.actionLock == 1)) {
    rect back4{left - 4.0f * p.vx, top - 4.0f * p.vy, w, h};
    DrawSpriteRotate(kPlayerSlot, &src, &back4, kDepth, 0, 0.0f, 0.0f, 0x8CB4B4FFu);
    rect back2{left - 2.0f * p.vx, top - 2.0f * p.vy, w, h};
    DrawSpriteRotate(kPlayerSlot, &src, &back2, kDepth, 0, 0.0f, 0.0f, 0xC8B4B4FFu);
  }

  // 8: the heroine, blinking on odd counts while invincible
  rect dst{left, top, w, h};
  if (p.invincible != 1) {
    DrawSprite(kPlayerSlot, &src, &dst, kDepth, 0xFFFFFFFFu);
  } else if ((c & 1) == 0) {
    DrawSpriteRotate(kPlayerSlot, &src, &dst, kDepth, 0, 0.0f, 0.0f, 0xC8FFFFFFu);
  }

  // 9: the ball over her
  if (p.magic == 8) {
    rect ballSrc{0.0f, 392.0f, 79.0f, 79.0f};
    rect ballDst{p.posX - CameraState.x - 40.0f, p.posY - CameraState.y - 42.0f, 79.0f, 79.0f};
    DrawSpriteRotate(kBallSlot, &ballSrc, &ballDst, kDepth, LunaMath::MaskAngle(p.rollAngle), 0.0f, 0.0f,
                     0x96FFFFFFu);
  }
}

void PlayPlayerVoice(cPlayer& player, int category) {
  if (category < 0 || category > 9) return;  // no such category: nothing plays
  if (player.voiceCooldown != 0) return;
  const VoiceRow& v = kVoices[category];
  int pick = 0;
  if (v.count > 1) {
    pick = GameRand() % v.count;
    player.voiceChoice = pick;
  }
  PlaySound(v.files[pick]);
  player.voiceCooldown = v.cooldown;
}

namespace {

// What both resets clear: her speed, pose, running action and the ground flags.
void StopPlayer(cPlayer& p) {
  p.vx = 0.0f;
  p.vy = 0.0f;
  p.motion = 0;
  p.actionActive = 0;
  p.actionLock = 0;
  p.invincible = 0;
  p.noDamage = 0;
  p.onLadder = 0;
  p.inAir = 0;
  p.onGround = 0;
  p.forcedDash = 0;
  p.onSlopeDown = 0;
  p.onSlopeUp = 0;
  p.actionFrame = 0;
  p.actionFrames = 0;
  p.inputLock = 0;
}

}  // namespace

void ResetPlayer(cPlayer& p) {
  StopPlayer(p);
  p.animCounter = 0;
  p.invincibleFrames = 0;
  p.magic = 0;
  p.magic2 = 0;
  p.life = p.maxLife;
  p.bonusMaxLife = p.maxLife;
  // The box of the form she is left in, standing: the small form's half sizes would otherwise
  // outlive the form, and a crouch started before the first update keeps them, so that she lands
  // short of the floor, stands up into it and is pushed out backward for good.
  UpdatePlayerHitbox(p);
}

// Magic, life, the invincibility count and the position stay as they are.
void ResetPlayerMotion(cPlayer& p) {
  StopPlayer(p);
  p.swordStep = 0;
  p.airMaxRight = p.dashMax;
  p.airMaxLeft = -p.dashMax;
  p.wallHit = 0;
  p.wallRight = 0;
  p.wallLeft = 0;
  p.actionLockFrames = 0;
}
