// Stand-in until the stage list lands: an empty list.
#include "stage/StageList.h"

void CreateStageList() {}
void LoadStageList() {}
void FreeStageList() {}
