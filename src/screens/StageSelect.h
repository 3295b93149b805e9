#pragma once
// The world map.
struct StageSelectDataRecord;

void UpdateStageSelect();
// A game start from the title: the map's sheets and cells, then the world of the loaded slot.
void InitStageSelect();
void BuildWorldMap(StageSelectDataRecord& data);
