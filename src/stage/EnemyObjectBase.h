#pragma once
// cEnemyObjectBase: the one base class of every object in ObjectLists::EnemyObjects (items,
// gimmicks, signs, doors, goals, camera markers, talk triggers, enemies, mid-bosses, enemy
// bullets, dark doubles). Bosses are cBossBase objects and live apart (enemies/BossBase.h).
//
// The 23 virtual operations keep their fixed slot order; every concrete class derives
// directly from this class and replaces Move, CheckTerrain, Draw and a few others.
// Objects are made only by CreateEnemyObject (stage/ObjectFactory.h) and are deleted
// through a pointer to this class, so the destructor is virtual.
#include <cstddef>
#include <cstdint>

#include "stage/ObjectLists.h"

struct rect;

// Map data (mode, param, extra) used as a table index: the entry, or null when the index lies
// outside the table, so a bad map line draws or does nothing instead of reading past the end.
template <class T, std::size_t N>
const T* TableEntry(const T (&table)[N], int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return &table[index];
}

// The Euclidean distance of two points, in the one order of operations every touch test uses.
float PointDistance(float ax, float ay, float bx, float by);

class cEnemyObjectBase {
 public:
  cEnemyObjectBase() = default;
  virtual ~cEnemyObjectBase() = default;

  cEnemyObjectBase(const cEnemyObjectBase&) = delete;
  cEnemyObjectBase& operator=(const cEnemyObjectBase&) = delete;

  // ---- the 23 operations, in slot order ----
  virtual void SetPosition(int& px, int& py);  // 1
  virtual void Update();                       // 2
  virtual void Move() {}                       // 3: the class behaviour
  virtual void ApplyVelocity();                // 4
  virtual void PatrolX(float accel);           // 5
  virtual void PatrolY(float accel);           // 6
  virtual void Hop(float jumpSpeed);           // 7
  virtual void MoveSlope();                    // 8
  virtual void MoveHoming(int turn);           // 9
  virtual void MoveCircle(int step);           // 10
  virtual void ApplyFriction();                // 11
  virtual void Die();                          // 12
  virtual void FallOut();                      // 13
  virtual void Crawl() {}                      // 14: surface runners among the bullets
  virtual void MoveStraight();                 // 15
  virtual void Collide();                      // 16
  virtual void CheckTerrain() {}               // 17: the class's contact step
  virtual void MapCollision();                 // 18
  virtual void TurnAtLedge();                  // 19
  virtual void Damage(int amount);             // 20
  virtual void AttackHitCheck();               // 21
  virtual void DrawFrame();                    // 22
  virtual void Draw() {}                       // 23: the class picture

  // ---- the record ----
  uint8_t isDead = 0;
  uint8_t isAwake = 0;
  int32_t deathTimer = 0;
  int32_t stateTimer = 0;
  int32_t animCounter = 0;
  int32_t mode = 0;
  int32_t graphic = 0;
  int32_t initialMode = 0;
  int32_t hitRadius = 20;
  int32_t halfWidth = 20;
  int32_t halfHeight = 20;
  int32_t kind = 0;
  float hp = 1.0f;
  float coins = 1.0f;
  int32_t angle = 0;
  int32_t spawnParam = 0;
  int32_t param = 0;
  int32_t extra = 0;
  int32_t spin = 0;
  float x = 0.0f, y = 0.0f;
  float spawnX = 0.0f, spawnY = 0.0f;
  float spawnSpeed = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  float maxFall = 8.0f;
  uint8_t alwaysAwake = 0;
  uint8_t removeWhenFar = 0;
  int32_t wakeRange = 1400;
  float boxTop = 0.0f, boxLeft = 0.0f, boxRight = 0.0f, boxBottom = 0.0f;
  uint8_t hurtsPlayer = 0;
  CarrierFlag solidTop = 0;  // others stand on it
  uint8_t stompable = 0;
  uint8_t shootable = 0;
  uint8_t noFloorAhead = 0;
  uint8_t fixedBox = 0;
  uint8_t diesByStomp = 0;
  uint8_t stomped = 0;
  uint8_t isLadder = 0;
  uint8_t noDeathBurst = 0;
  uint8_t hitWall = 0, onGround = 0, hitCeiling = 0;
  uint8_t reverseAtWall = 1;
  uint8_t carriesMagic = 0;
  int32_t immuneBulletKind = 0;
  int32_t lastBulletKind = 0;
  int32_t magicKind = 0;
  int32_t motionKind = 0;
  int32_t invincibleFrames = 0;
  int32_t lastDamage = 0;

  // The box from the centre and the half sizes.
  void RecomputeBox();

 protected:
  // ---- the seven shared bodies several classes put into their slots ----
  void MoveByVelocityOnly() { ApplyVelocity(); }
  void CheckTerrainMapOnly() { MapCollision(); }
  void CheckTerrainTurnAtLedge() {
    MapCollision();
    TurnAtLedge();
  }
  void SetPositionNoLift(int& px, int& py);
  void CheckTerrainMapAndShots() {
    MapCollision();
    AttackHitCheck();
  }
  void CheckTerrainShotsOnly() { AttackHitCheck(); }
  void MoveStraightOnly() { MoveStraight(); }

  // MapCollision's body. With `chipSides` false the object still lands on map chips and bumps its
  // head on them but passes through their sides; platforms among the objects, the map's sides and
  // the auto-scrolling view meet it as they meet any object.
  void MapContact(bool chipSides);

  // The killing hit's knock-back: harmless and no longer solid, it flies off away from the
  // heroine, rising (higher after a sword shot while she rises fast), with the stomp sound.
  void KnockAwayOnKill();

  // ---- common rules every family follows ----
  // Frame of a looping animation: animCounter / period; the counter wraps to 0 at
  // frames x period. A period or frame count below 1 shows frame 0.
  int AnimFrame(int frames, int period);
  // Same, but the counter holds at its last frame instead of wrapping.
  int AnimFrameHold(int frames, int period);
  // Facing by the sign of vx: 1 right, 0 left. Where vx is exactly 0, `zeroFacesRight` decides
  // (the rabbits face right, the mages left).
  bool FacesRight(bool zeroFacesRight) const;
  // Facing of an object flying along `angle`: the sign of cos(angle).
  bool FacesRightByAngle(bool zeroFacesRight) const;
  // One quad from a sprite slot: source {sx, sy, sw, sh} on the sheet, drawn at
  // (x - camera x - ox, y - camera y - oy) with the source size, depth 32767, opaque white.
  // Picks the right-facing strip at sx + stripOffset when `right` is set.
  void DrawStrip(int slot, float sx, float sy, float sw, float sh, float ox, float oy, bool right = false,
                 float stripOffset = 0.0f, uint32_t argb = 0xFFFFFFFFu);
  void DrawStripRotate(int slot, float sx, float sy, float sw, float sh, float ox, float oy, int rotation,
                       uint32_t argb = 0xFFFFFFFFu);
  // Horizontal and vertical distances to the heroine's committed position.
  float PlayerDistanceX() const;
  float PlayerDistanceY() const;
  float PlayerDistance() const;
  bool PlayerIsLeft() const;   // posX < x (strict)
  bool PlayerIsRight() const;  // posX > x (strict)
  // Angle16 from the object to the heroine's committed position.
  int AimAtPlayer() const;
  // Camera windows: the wide one (x - 250 .. x + 1050, y - 200 .. y + 800) and the shot
  // window (x - 200 .. x + 1000, x only).
  bool InWideWindow() const;
  bool InShotWindow() const;
  // Firing: CreateEnemyObject at the centre (plus offset) with a bullet kind, mode, speed,
  // extra and direction.
  void Fire(int bulletKind, int bulletMode, float speed, int shotAngle, int shotExtra = 0, float dx = 0.0f,
            float dy = 0.0f);
  // The cast announcement: effect 9 at the centre.
  void CastFlash();
  // Random effect angle, rand() x 2.
  static int RandomEffectAngle();
  // In the contact step: true on the frame of the killing hit (the collision pass still calls
  // CheckTerrain then, and never again once hp is below 1).
  bool JustKilled() const { return shootable == 1 && hp <= 0.0f; }
};

// Respawn of a sleeping object far from the heroine: back to its spawn point with its
// initial mode, speed and parameter; other fields keep their values.
void ReturnObjectToSpawn(cEnemyObjectBase& object);
