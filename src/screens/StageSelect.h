#pragma once
// The world map.
void UpdateStageSelect();
