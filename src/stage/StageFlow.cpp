// Stand-ins until the shop and the world map define these.
#include "stage/StageFlow.h"

void UpdateShop() {}
void DrawShop() {}
void EnterStageSelect() {}
void ResetStageSelectMenu() {}
void OpenPathsAfterClear(int, StageSelectDataRecord&) {}
