// Empty bodies until the bullets' behaviour module lands.
#include "stage/PlayerBullet.h"

void UpdatePlayerBullet(cPlayerBullet& bullet) { (void)bullet; }
void DrawPlayerBullet(cPlayerBullet& bullet) { (void)bullet; }
