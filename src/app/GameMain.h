#pragma once
// Start-up, the frame loop with its scene switch, and shutdown.

enum SceneId { SceneTitle = 0, SceneStageSelect = 3, SceneStage = 5 };

extern int CurrentScene;

bool GameInit();
void GameMain();
void CreateSaveFolders();
void LoadCommonResources();
// One frame of the loop body (clear, input, play time, camera, scene, refresh); GameMain calls
// it while the platform grants frames, and the headless harness calls it directly.
void RunFrame();
// The shutdown steps, in order.
void ShutdownGame();
