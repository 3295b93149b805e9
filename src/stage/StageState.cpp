#include "stage/StageState.h"

StageStateRecord StageState;

void ResetStageState() { StageState = StageStateRecord{}; }
