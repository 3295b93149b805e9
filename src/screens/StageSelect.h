#pragma once
// The world-map scene (CurrentScene 3): the cursor walks the open paths, a confirm enters a stage,
// opens the shop or changes world, and a small menu leads back to the title. EnterStageSelect,
// which prepares it each time it is shown, is declared in stage/StageFlow.h for the stage's exit.
#include "core/StageSelectData.h"
#include "stage/StageFlow.h"

// The scene function: updates, then draws the map.
void UpdateStageSelect();

// Steps of the scene.
void MoveMapCursor(StageSelectDataRecord& map = StageSelectData);
void UpdateMapMenu(StageSelectDataRecord& map = StageSelectData);
void DrawStageSelect(StageSelectDataRecord& map = StageSelectData);
void DrawMapMenu(StageSelectDataRecord& map = StageSelectData);
void EnterStageFromMap(StageSelectDataRecord& map = StageSelectData);
void ReturnToTitleFromMap(StageSelectDataRecord& map = StageSelectData);

// The English name of a stage (Shift-JIS), "" for a world or stage outside 1..9 or a stage without
// one.
const char* StageNameEN(int world, int stage);
