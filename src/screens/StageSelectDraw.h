#pragma once
// Drawing helpers shared by the world map's screen and its cells.
#include <cstdint>

#include "screens/StageSelectData.h"

constexpr float kMapDepth = 32767.0f;

// One quad from a sprite slot: source rectangle to destination rectangle, at the map's depth.
void DrawSheetQuad(int slot, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                   uint32_t argb);
// cStageBase::Draw of the 35 cells, in index order.
void DrawStageCells(StageSelectDataRecord& map);
