#pragma once
// The heroine: one static object, `Player`, alive for the whole run of the program.
// She has two positions: the working one (`x`, `y`), moved by her update and corrected by the
// physics step, and the committed one (`posX`, `posY`), copied from it once per frame after the
// objects' collision. Everything that aims at her, follows her or measures a distance to her
// reads the committed one.
//
// Collision compares floats exactly (platform tops against `boxBottom`, seams of chips), so the
// fields stay float and the order of the arithmetic in the .cpp files matters.
#include <cstdint>

// Upward speeds the movement files share. A jump (from the ground, a ladder or a slope) and a
// stomp's bounce start at kJumpSpeed; the ball form's jumps and a stomp with Jump held start at
// kHopSpeed and take their height from the longer hold.
constexpr float kJumpSpeed = -6.0f;
constexpr float kHopSpeed = -5.0f;
// An object counts as stomped only while its top lies at most this far above her feet.
constexpr float kStompReach = 15.0f;

// Her pose. Even numbers face right, odd numbers face left (40..45 have no facing).
enum PlayerMotion : int32_t {
  MotionStandR = 0, MotionStandL = 1,
  MotionWalkR = 2, MotionWalkL = 3,          // Dash held or a block carried
  MotionDashR = 4, MotionDashL = 5,          // the ordinary run
  MotionAirR = 6, MotionAirL = 7,
  MotionRiseR = 8, MotionRiseL = 9,          // rising while Jump is held
  MotionBroomR = 10, MotionBroomL = 11,
  MotionCrouchR = 12, MotionCrouchL = 13,
  MotionHurtR = 14, MotionHurtL = 15,
  MotionCastR = 16, MotionCastL = 17,
  MotionStaffR = 18, MotionStaffL = 19,
  MotionBallR = 20, MotionBallL = 21,
  MotionDownR = 22, MotionDownL = 23,        // knocked out
  MotionThunderR = 24, MotionThunderL = 25,
  MotionHealR = 26, MotionHealL = 27,
  MotionArrowDrawR = 28, MotionArrowDrawL = 29,
  MotionArrowShotR = 30, MotionArrowShotL = 31,
  MotionSword1R = 32, MotionSword1L = 33,
  MotionSword2R = 34, MotionSword2L = 35,
  MotionSword3R = 36, MotionSword3L = 37,
  MotionSmashR = 38, MotionSmashL = 39,
  MotionLadderUp = 40,     // climbing up or right
  MotionLadderDown = 41,   // climbing down or left
  MotionLadderHang = 42,
  MotionSparkCast = 43,    // Spark, Stop and Slow
  MotionMagicGet = 44,
  MotionStageClear = 45,
};

class cPlayer {
 public:
  virtual ~cPlayer() = default;
  // Places her at (x, y), both positions, and sets the box from the committed position.
  virtual void SetPosition(int& x, int& y);

  // Position
  float x = 700.0f, y = 2800.0f;        // working position of her centre
  float posX = 700.0f, posY = 2800.0f;  // committed position
  int32_t drawW = 80, drawH = 80;

  // Life and purse
  int32_t maxLife = 3;
  int32_t life = 3;
  int32_t bonusMaxLife = 0;
  int32_t lives = 0;    // at most 999
  int32_t money = 100;  // at most 9999

  // Movement constants and velocities
  float walkAccel = 0.3f;
  float walkAccelBase = 0.3f;
  float walkMax = 3.5f;
  float dashAccel = 0.4f;
  float dashAccelBase = 0.4f;
  float dashMax = 6.0f;
  float vx = 0.0f, vy = 0.0f;
  float ballMaxSpeed = 9.0f;
  float ballAccel = 0.1f;
  int32_t rollAngle = 0;  // Angle16
  float airAccel = 0.25f;
  float airMaxLeft = -3.5f, airMaxRight = 3.5f;
  float iceAccel = 0.08f;
  uint8_t onIce = 0;
  float jumpHoldAccel = 1.5f;
  float maxRise = 8.0f;
  float apexBand = 0.5f;
  float groundFriction = 0.25f;
  float groundFrictionBase = 0.25f;
  float iceFriction = 0.04f;
  float gravity = 0.5f;
  float apexGravity = 0.2f;
  float windGravity = 0.2f;
  float maxFall = 9.0f;
  int32_t jumpHoldFrames = 0;
  int32_t jumpHoldLimit = 8;
  int32_t ladderHoldLimit = 13;
  int32_t jumpHoldBase = 16;

  // Motion and action state
  int32_t animCounter = 0;
  int32_t motion = 0;      // a PlayerMotion
  int32_t prevMotion = 0;
  int32_t savedMotion = 0;  // pose to return to after the magic-get pose
  int32_t drawOffsetX = 0, drawOffsetY = 0;
  uint8_t actionActive = 0;
  uint8_t actionLock = 0;
  uint8_t noDamage = 0;
  uint8_t conveyorMoved = 0;
  uint8_t noDamageSoFar = 0;
  int32_t magic = 0;   // MagicKind; 5 small form, 8 ball form
  int32_t magic2 = 0;
  int32_t actionLockFrames = 0;
  int32_t actionFrame = 0;
  int32_t actionFrames = 0;
  int32_t swordStep = 0;
  int32_t inputLock = 0;
  int32_t voiceCooldown = 0;
  int32_t bulletCount = 0;
  uint8_t invincible = 0;
  int32_t hurtInvincibleFrames = 100;
  int32_t invincibleFrames = 0;
  uint8_t onLadder = 0;
  uint8_t inAir = 0;
  uint8_t onGround = 0;
  uint8_t forcedDash = 0;  // carrying a block
  uint8_t onSlopeDown = 0, onSlopeUp = 0;
  uint8_t wallHit = 0, wallRight = 0, wallLeft = 0;
  uint8_t touchingLadder = 0;
  uint8_t stuck = 0;
  uint8_t stuckPushTurned = 0;  // the push-out runs with her facing: the map's side was behind her
  int32_t voiceChoice = 0;

  // Box
  float boxTop = 2770.0f, boxLeft = 688.0f, boxRight = 712.0f, boxBottom = 2830.0f;
  int32_t halfW = 12, halfH = 30;
  int32_t normalHalfW = 12, normalHalfH = 30;
  int32_t smallHalfW = 9, smallHalfH = 13;
  int32_t touchRadius = 9;
  int32_t smallTouchRadius = 4;
};
extern cPlayer Player;

// The static initialiser: every start value above, zero elsewhere.
void InitPlayer();
void UpdatePlayerHitbox(cPlayer& p);
void CommitPlayerPosition(cPlayer& p);
void RestorePlayerHeight(cPlayer& p);

// Movement (PlayerMove.cpp)
void UpdatePlayer(cPlayer& p);
void UpdatePlayerSpeedy(cPlayer& p);
void UpdatePlayerBall(cPlayer& p);
void UpdatePlayerLadder(cPlayer& p);
void ApplyPlayerFriction(cPlayer& p);

// Collision (PlayerCollision.cpp)
void UpdatePlayerPhysics(cPlayer& p);
void CollidePlayerNormal(cPlayer& p);
void CollidePlayerSmall(cPlayer& p);
void CollidePlayerBall(cPlayer& p);  // the ball form's routine, with the actions work
void LandPlayer(cPlayer& p);
void BumpPlayerHead(cPlayer& p, float y);

// Damage, life, lives and money (PlayerDamage.cpp)
void DamagePlayer(int amount);
void AddPlayerLife(int n);
void AddPlayerLives(int n);
void AddPlayerMoney(int n);

// Drawing, voices and resets (PlayerDraw.cpp)
void DrawPlayer(cPlayer& player);
void PlayPlayerVoice(cPlayer& player, int category);
void ResetPlayer(cPlayer& player);
void ResetPlayerMotion(cPlayer& player);

// Actions and magic (PlayerAction.cpp)
void UpdatePlayerAction(cPlayer& player);
void GivePlayerMagic(cPlayer& player, int kind);
