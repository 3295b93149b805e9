// Stand-ins for the heroine's magic and staff actions and the ball form's collision. The actions
// work replaces these bodies; until then she has no actions and the ball form collides as nothing.
#include "stage/Player.h"

void UpdatePlayerAction(cPlayer& player) { (void)player; }

void CollidePlayerBall(cPlayer& p) { (void)p; }

void GivePlayerMagic(cPlayer& player, int kind) {
  (void)player;
  (void)kind;
}
