#pragma once
// The angels (factory kinds 150-158): flyers that pass through walls and floors, hurt on touch,
// and can be shot and stomped. Five small winged ones and four girl angels, one behaviour per
// colour. The map's speed is the flight speed, its angle value the flight direction, and its
// extra picks the variant: 0 the active angel (1 also the homing white one); any other value
// hangs still. All draw from sprite slot 19.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// The shooter: shots to alternate sides (extra 0), or a homing flyer aiming its shots (extra 1).
class Tensi_Kimousa_siro : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_siro();
  void Move() override;
  void Draw() override;
  int32_t shotAngle = 0;  // Angle16 of the next shot
};

// The chaser: aims at the heroine every 80 frames, and flees faster each time it is hurt.
class Tensi_Kimousa_kuro : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_kuro();
  void Move() override;
  void Draw() override;
};

// The diver: once level with the heroine it hangs a moment, then dives at her height's side.
class Tensi_Kimousa_ao : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_ao();
  void Move() override;
  void Draw() override;
};

// The homing bomb: flies at her, stops close by, and bursts into a ring.
class Tensi_Kimousa_orange : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_orange();
  void Move() override;
  void Draw() override;
};

// The charger: once hurt it turns on her and speeds up for good.
class Tensi_Kimousa_red : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_red();
  void Move() override;
  void Draw() override;
};

// The archer: stops at her height and drops a volley of arrows toward her side.
class Tensi_Girl_siro : public cEnemyObjectBase {
 public:
  Tensi_Girl_siro();
  void Move() override;
  void Draw() override;
  int32_t shotOffsetX = 0;  // where the next arrow starts, from her centre
  int32_t shotOffsetY = 0;
  int32_t arrowSpeed = 0;   // -12 or 12: the volley's side
};

// The volley caster: six parallel shots from a ring of points.
class Tensi_Girl_aka : public cEnemyObjectBase {
 public:
  Tensi_Girl_aka();
  void Move() override;
  void Draw() override;
  int32_t aimAngle = 0;
};

// The ring casters: a ring of shots every 300 frames.
class Tensi_Girl_ki : public cEnemyObjectBase {
 public:
  Tensi_Girl_ki();
  void Move() override;
  void Draw() override;
};

class Tensi_Girl_kuro : public cEnemyObjectBase {
 public:
  Tensi_Girl_kuro();
  void Move() override;
  void Draw() override;
};
