// Empty stand-ins: each of these is replaced by its own module.
#include "stage/StageFlow.h"

void UpdatePauseMenu() {}
void DrawPauseMenu() {}
void UpdateDeathSequence() {}
void UpdateGameOver() {}
void DrawGameOver() {}
void UpdateStageClear() {}
void DrawStageClear() {}
void BurstRemainingEnemies() {}
