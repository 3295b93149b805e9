#pragma once
#include "core/GameData.h"  // CurrentScene and the scene numbers
// Start-up, the frame loop with its scene switch, and shutdown.

bool GameInit();
void GameMain();
void CreateSaveFolders();
void LoadCommonResources();
// GameMain's set-up before the loop: the platform's start, device states, depth surface,
// camera, music engine, LoadCommonResources, LoadKeyMap. False when the platform cannot start.
bool SetUpGame();
// One frame of the loop body (clear, input, play time, camera, scene, refresh); GameMain calls
// it while the platform grants frames, and the headless harness calls it directly.
void RunFrame();
// The shutdown steps, in order.
void ShutdownGame();

// Tests: replace the function of a scene number in the switch (null: nothing), and restore.
void SetSceneFunctionForTest(int scene, void (*update)());
void ResetSceneFunctionsForTest();
