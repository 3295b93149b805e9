#pragma once
// Hint signboards. While the heroine stands within 50 px a speech bubble grows out of the
// screen's centre (stateTimer 0..30 is its size) and, once full and while the game runs, shows
// the hint of the sign id `param`. The moon sign exists for the player only once the rabbits
// of the current world are her friends.
#include <cstdint>

#include "stage/EnemyObjectBase.h"
#include "texts/Text.h"

// mode: the look 0..4 (kinds 203, 204, 205, 214, 216).
class Tatehuda : public cEnemyObjectBase {
 public:
  Tatehuda();
  void CheckTerrain() override;
  void Draw() override;     // the Japanese drawing; hands over to DrawEN when Language is 2
  void DrawEN();
  int32_t near = 0;
};

class Tatehuda_Moon : public cEnemyObjectBase {
 public:
  Tatehuda_Moon();
  void CheckTerrain() override;
  void Draw() override;
  void DrawEN();
  int32_t near = 0;
};

// Whether the rabbits of the world map's current world are her friends (worlds 1..6 only).
bool RabbitFriendOfCurrentWorld();

// The text a sign draws this frame with a bubble of the given size: none until the bubble is
// full, none while the game is paused, none for an id without a text.
const char* SignTextShown(int bubble, const texts::Text* text, bool english);
