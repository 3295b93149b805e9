// Stand-in until the stage frame lands.
#include "stage/StageScene.h"

void (*StageStepObserver)(StageStep step) = nullptr;
const StageSpriteRow kStageSprites[kStageSpriteCount] = {};

void UpdateStageScene() {}
void UpdateSwitchBlockTimers() {}
void RestartStage() {}
void ReturnToStageSelect() {}
void ReturnToTitle() {}
void DoorWarp() {}
void LoadStageSprites() {}
void UnloadStage() {}
void DrawStageScene() {}
void DrawHud() {}
void DrawSwitchTimers() {}
void DrawBossHpBar(int, int) {}
