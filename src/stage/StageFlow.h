#pragma once
// The stage's pause menu, death and game over (PauseMenu.cpp), the clear sequence
// (StageClear.cpp), the shop overlay, and the world-map and title calls the exits make.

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

// Shop overlay (screens/Shop.cpp).
void UpdateShop();
void DrawShop();

// The world map, prepared each time it is shown (screens/StageSelect.cpp).
void EnterStageSelect();

// The title screen (defined by the title screen's module): the way back to the title loads its
// pictures and resets it.
void LoadTitleImages();
void ResetTitle();
