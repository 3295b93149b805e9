#pragma once
// The flying-rabbit family (factory kinds 140-146).
// Winged rabbits that fly along their map direction, stop in the air to cast and fly on; the
// colour picks the spell. They ignore the terrain (no contact step) and draw from sprite slot 15
// ("img/tobiusa.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Tobiusa_red : public cEnemyObjectBase {
 public:
  Tobiusa_red();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_ki : public cEnemyObjectBase {
 public:
  Tobiusa_ki();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_ao : public cEnemyObjectBase {
 public:
  Tobiusa_ao();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_midori : public cEnemyObjectBase {
 public:
  Tobiusa_midori();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_pink : public cEnemyObjectBase {
 public:
  Tobiusa_pink();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_kuro : public cEnemyObjectBase {
 public:
  Tobiusa_kuro();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};

class Tobiusa_siro : public cEnemyObjectBase {
 public:
  Tobiusa_siro();
  void Move() override;
  void Draw() override;

 private:
  void Cast();
};
