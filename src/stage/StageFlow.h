#pragma once
// The stage's pause menu, death, game over, clear sequence and shop overlay, and the world-map
// calls the exits make. Empty stand-ins for now (StageFlow.cpp): each is replaced by its own module.

// Pause menu, death and game over.
void UpdatePauseMenu();
void DrawPauseMenu();
void UpdateDeathSequence();
void UpdateGameOver();
void DrawGameOver();

// Stage clear sequence.
void UpdateStageClear();
void DrawStageClear();
void BurstRemainingEnemies();

// Shop overlay (screens/Shop.cpp).
void UpdateShop();
void DrawShop();

// The world map, prepared each time it is shown (screens/StageSelect.cpp).
void EnterStageSelect();

// The title screen (defined by the title screen's module): the way back to the title loads its
// pictures and resets it.
void LoadTitleImages();
void ResetTitle();
