// Stand-in until the stage frame lands.
#include "stage/StageScene.h"

void UpdateStageScene() {}
