#pragma once
// Drawing helpers shared by the world map's screen and its cells.
#include <cstdint>

#include "core/StageSelectData.h"
#include "stage/Effects.h"

constexpr float kMapDepth = 32767.0f;

// White at an alpha (clamped to 0..255).
inline uint32_t MapWhite(int alpha) { return PackArgb(alpha, 255, 255, 255); }
// cStageBase::Draw of the 35 cells, in index order.
void DrawStageCells(StageSelectDataRecord& map);
