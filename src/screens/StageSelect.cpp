// Stand-in until the world map lands: it draws nothing.
#include "screens/StageSelect.h"

void UpdateStageSelect() {}
void InitStageSelect() {}
void BuildWorldMap(StageSelectDataRecord&) {}
