#pragma once
// cBossBase: the base of the nine bosses. A boss is not a list object: at most one lives at a
// time, owned by CurrentBoss, and the stage frame calls it only while
// StageState.bossPresent is 1.
#include <cstdint>
#include <memory>

class cBossBase {
 public:
  cBossBase() = default;
  virtual ~cBossBase() = default;

  cBossBase(const cBossBase&) = delete;
  cBossBase& operator=(const cBossBase&) = delete;

  // ---- the 14 operations, in slot order ----
  virtual void SetPosition(int& px, int& py);  // 0: centre from the integers, box rebuilt
  virtual void Init() {}                       // 1
  virtual void Move() {}                       // 2: per-update phase machine and attacks
  virtual void Collide() {}                    // 3: map, shots, defeat test
  virtual void MapCollision();                 // 4: chips, solid-top objects, the map's sides
  virtual void AttackHitCheck();               // 5: the heroine's shots, with the spell steal
  virtual void Damage(int amount);             // 6: 15 invincible frames after a hit
  virtual void Draw() {}                       // 7: sprite, gauge and the event script
  virtual void DrawSprite() {}                 // 8
  virtual void DrawGauge();                    // 9: the HP gauge and life icons, top right
  virtual void GaugeFillHook() {}              // 10
  virtual void Reserved11() {}                 // 11: never called
  virtual void Reserved12(int, int, int) {}    // 12: never called
  virtual void LoadVoices() {}                 // 13

  // The box from the centre and the half sizes.
  void RecomputeBox();

  // ---- the record ----
  uint8_t casting = 0;     // 1 while a spell the staff can steal is being cast
  int32_t stealMagic = 0;  // MagicKind a steal hands out; 0 nothing
  float vx = 0.0f;
  float vy = 0.0f;
  uint8_t hitWall = 0;
  uint8_t reverseAtWall = 0;  // set by each boss constructor
  uint8_t onGround = 0;
  int32_t stateTimer = 0;
  int32_t animCounter = 0;
  float hp = 100.0f;
  float maxHp = 0.0f;  // gauge maximum, set by each boss constructor
  int32_t counter = 0;
  float maxFall = 5.0f;
  int32_t state = 0;  // BossState
  int32_t subState = 0;
  int32_t pattern = 0;
  int32_t prevPattern = 0;
  int32_t prevState = 0;
  int32_t anim = 0;
  int32_t prevAnim = 0;
  float x = 0.0f, y = 0.0f;
  int32_t hitRadius = 30;
  int32_t halfWidth = 30, halfHeight = 30;
  float boxTop = 0.0f, boxLeft = 0.0f, boxRight = 0.0f, boxBottom = 0.0f;
  int32_t gaugeScroll = 0;
  int32_t lifeIcons = 1;
  int32_t lifeIconsLeft = 1;
  int32_t invincibleFrames = 0;
  int32_t spriteTimer = 0;
};

// The boss the factory created last. It owns its object: a new boss frees the old one, and
// ClearCurrentBoss frees it when the map's objects are cleared.
extern std::unique_ptr<cBossBase> CurrentBoss;

// Makes `boss` the current boss, freeing the one before.
void SetCurrentBoss(std::unique_ptr<cBossBase> boss);
// Frees the current boss (map change, stage exit). StageState.bossPresent is the caller's.
void ClearCurrentBoss();
// A mid-boss's death moves the waiting boss on by one state; nothing when no boss is live.
void AdvanceCurrentBossState();
