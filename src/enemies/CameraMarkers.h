#pragma once
// Camera markers, the darkness, the invincibility marker of the ending maps and the staff roll.
// They steer a stage as a whole rather than meet the heroine.
#include <cstdint>
#include <string>

#include "stage/EnemyObjectBase.h"

// Places the view: the factory sets the camera's corner to its creation point.
class CaremaStartObj : public cEnemyObjectBase {
 public:
  CaremaStartObj();
};

// Holds the auto-scroll still until the camera is reset (restart or door warp).
class CaremaStopObj : public cEnemyObjectBase {
 public:
  CaremaStopObj();
  void Move() override;
};

// Turns the auto-scroll: extra 0 left, 1 up, 2 down (and slows it to 1.0), 3 right.
class CaremaScrollChange : public cEnemyObjectBase {
 public:
  CaremaScrollChange();
  void Move() override;
};

// The darkness over a map: the Light magic cross-fades it into the light cell.
class Kurayami : public cEnemyObjectBase {
 public:
  Kurayami();
  void Draw() override;
  uint8_t dark = 1;
  int32_t darkAlpha = 150;
  int32_t lightAlpha = 150;
};

// The end of the staff roll: the results screen 420 updates after its first update, then the
// save and the way back to the title on Magic or Jump.
class StaffRollEnd : public cEnemyObjectBase {
 public:
  StaffRollEnd();
  void Draw() override;
};

// Keeps the heroine from harm on the ending maps.
class PlayerMuteki : public cEnemyObjectBase {
 public:
  PlayerMuteki();
  void Draw() override;
};

// A credit plate carrying a magic: extra picks its size, its picture and the magic a staff
// hit steals. It flies straight at its speed; she can stand on it and shoot it down.
class StaffRoll01 : public cEnemyObjectBase {
 public:
  StaffRoll01();
  void Move() override;
  void Draw() override;
};

// The plate that chases her once a shot has hurt it.
class StaffRoll02 : public cEnemyObjectBase {
 public:
  StaffRoll02();
  void Move() override;
  void Draw() override;
};

// A figure walking left along the roll.
class StaffRoll03 : public cEnemyObjectBase {
 public:
  StaffRoll03();
  void Move() override;
  void Draw() override;
};

// The top edge of the darkness quad for the heroine's height py, the camera's y and mode and
// the map's height.
float DarknessTop(float py, float cameraY, int cameraMode, float mapHeight);

// The results screen's play time: "%02d:%02d:%02d" of hours, minutes and seconds.
std::string PlayClockText(int seconds);
