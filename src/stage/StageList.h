#pragma once
// The stage list and the stage roots.

void CreateStageList();
void LoadStageList();
void FreeStageList();
