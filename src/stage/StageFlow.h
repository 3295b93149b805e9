#pragma once
// The stage's pause menu, death and game over (PauseMenu.cpp), the clear sequence
// (StageClear.cpp), the shop overlay, and the world-map and title calls the exits make. The shop
// and the world-map calls are stand-ins (StageFlow.cpp) until their screens define them.
#include "core/StageSelectData.h"

// Pause menu, death and game over.
void UpdatePauseMenu();
void DrawPauseMenu();
void UpdateDeathSequence();
void UpdateGameOver();
void DrawGameOver();

// Stage clear sequence.
void UpdateStageClear();
void DrawStageClear();
void BurstRemainingEnemies();  // also a boss's defeat
void UpdateClearWalk();        // phase 1: she walks out to the right
void UpdateClearRoulette();    // phase 3: the reward roulette
void DrawClearRoulette();

// Shop overlay.
void UpdateShop();
void DrawShop();

// World map: entering it, and closing its menus (cursor animation, menu, question, menu cursor,
// menu frames back to 0) on the way back to the title.
void EnterStageSelect();
void ResetStageSelectMenu();
// Opens the exits of the world-map cell the stage was entered from that this goal unlocks
// (0 the normal goal, 1 the secret one), then rebuilds the clear flags and spreads the paths.
void OpenPathsAfterClear(int goal, StageSelectDataRecord& data);

// The title screen (defined by the title screen's module): the way back to the title loads its
// pictures and resets it.
void LoadTitleImages();
void ResetTitle();
