#pragma once
// The one record of a running stage's flow and timing. Bosses, talks, gimmicks and items set its
// flags; the stage frame (StageScene.cpp) reads them to decide what runs each frame.
#include <cstdint>

struct StageStateRecord {
  // Non-zero holds the world step. Treated as a 0/1 flag: whoever holds the world sets 1 and
  // whoever releases it sets 0; the frame folds any other non-zero value back to 1.
  int32_t freeze = 0;
  uint8_t bossPresent = 0;  // CurrentBoss is live
  uint8_t talkActive = 0;   // a conversation runs
  uint8_t paused = 0;       // the pause menu is open
  int32_t pauseCursor = 0;  // 0 resume, 1 world map, 2 title
  int32_t pauseFrames = 0;  // frames since the menu or its question opened (up to 1000)
  int32_t clearTimer = 0;   // frames in the current stage-clear phase
  int32_t secretExit = 0;   // 1: the stage was left by its secret goal
  uint8_t pauseConfirming = 0;
  int32_t confirmIndex = 0;  // 0 yes, 1 no
  uint8_t shopOpen = 0;
  int32_t timeStopFrames = 0;
  int32_t slowDivisor = 0;  // set to at least 1 before slowFrames goes above 0
  int32_t slowFrames = 0;
  uint8_t gameOver = 0;
  int32_t gameOverTimer = 0;
  int32_t gameOverPhase = 0;
  int32_t gameOverChoice = 1;  // 0 title, 1 continue
  int32_t gameOverAlpha = 0;
  float gameOverTitleY = -200.0f;
  float gameOverTitleVy = 0.0f;
  int32_t gaugeFrameW = 1;  // mid-boss gauge widths
  int32_t gaugeBarW = 1;
  uint8_t playerDead = 0;
  int32_t deathTimer = 0;
  int32_t gaugeStrip = 0;  // moving strip offset of the mid-boss gauge, 0..520
  uint8_t stageCleared = 0;
  int32_t clearPhase = 0;  // 0..6
  int32_t rouletteX = 0;
  int32_t rouletteBoxX = 0;
  int32_t rouletteBoxY = 0;
  int32_t rouletteState = 0;  // 0 spinning, 1 stopping, 2 stopped
  int32_t heldCount = 0;      // magics held at the clear: 0, 1 or 2
  int32_t reward = 0;         // 0..8
  int32_t clearWalkFrames = 0;
  float clearBannerAX = 0.0f;
  float clearBannerBX = 0.0f;
  int32_t savedMagic = 0;
  int32_t savedMagic2 = 0;
  float iconAX = 0.0f, iconAY = 0.0f, iconBX = 0.0f, iconBY = 0.0f;
  int32_t hitStopFrames = 0;
  uint8_t goStageSelect = 0;  // leave to the world map
  uint8_t goTitle = 0;        // leave to the title
  uint8_t doorWarp = 0;       // a door warp is pending (target in MapState)
  int32_t doorTimer = 0;
  int32_t exitTimer = 0;
  int32_t frameCount = 0;  // stage frames drawn since the stage (re)started
  int32_t appearTimer = 0;  // frames left of the appear-block switch
  int32_t hiddenTimer = 0;  // frames left of the hidden-block switch
  int32_t hudSpinAngle = 0; // Angle16 of the turning HUD glow
};
extern StageStateRecord StageState;

// The pause menu is open (up to the exit it chose). The world step stands still, and so do the
// counts that time the objects (their timers, their animation counts, the shots' frames), while
// the stage is still drawn every frame: a drawing that makes something when it sees such a count
// at some value makes it again in every frame of the pause. An object made so would pile up for
// as long as the menu stays open, so a drawing makes no object while this holds; effects only
// take the next place of their fixed ring, and the drawings go on making them as in play (but
// where a drawing's own rule leaves them out while paused). The count still stands there when
// play goes on.
inline bool StagePaused() { return StageState.paused != 0; }

// Program-start values of every field (the initialiser above).
void ResetStageState();

// Adds `amount` to a timer (a switch's duration, say), stopping at the int range's ends.
inline void SaturatingAdd(int32_t& timer, int32_t amount) {
  int64_t v = static_cast<int64_t>(timer) + amount;
  timer = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

// The entry of a 100-entry stage table (GameData) for a world and stage counted from 1:
// 10 * (world - 1) + stage. False (and no index) when that lands outside 0..99.
bool StageTableIndex(int world, int stage, int& index);
// The clear's moon-shard mark: when MapState.moonShardTaken is 1, the moonShard entry of the
// stage in play becomes 1 (nothing for a world and stage outside the table).
void MarkStageMoonShard();

// A map coordinate truncated toward zero to whole pixels; NaN gives 0 and a value beyond the int
// range stops at its ends instead of being undefined.
inline int32_t TruncateToPixel(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return 2147483520;
  if (v <= -2147483520.0f) return -2147483520;
  return static_cast<int32_t>(v);
}

// Adds one to a frame counter, stopping at the largest int instead of wrapping.
inline void SaturatingIncrement(int32_t& counter) {
  if (counter < INT32_MAX) ++counter;
}
