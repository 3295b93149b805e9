#pragma once
// Stage play: the scene function of CurrentScene 5, the stage's drawing, its sprite sheets, the
// restart and the three exits.

// One stage frame: cull, draw, clear sequence, the world step, shop, pause menu, exits.
void UpdateStageScene();
void UpdateSwitchBlockTimers();
void RestartStage();
void ReturnToStageSelect();  // acts on the 50th frame of goStageSelect
void ReturnToTitle();        // acts on the 61st frame of goTitle
void DoorWarp();             // acts on the 54th frame of doorWarp
void LoadStageSprites();
void UnloadStage();

// The stage's drawing (StageDraw.cpp).
void DrawStageScene();
void DrawHud();
void DrawSwitchTimers();
void DrawBossHpBar(int hp, int maxHp);

// The render order of a stage frame, with each batch's blending type (1 alpha, 2 additive,
// 4 subtractive). Fonts stand in the list as kRenderFont0 and kRenderFont2. The conditional
// entries (background layers, talk portraits, game-over sheet) follow the current flags.
struct StageRenderEntry {
  int slot;
  int blend;
};
constexpr int kRenderFont0 = 1000;
constexpr int kRenderFont2 = 1002;
constexpr int kMaxStageRenderEntries = 80;
// Fills `out` (room for kMaxStageRenderEntries) and returns the number of entries.
int BuildStageRenderOrder(StageRenderEntry* out);

// The stage sheets: slot, image, batch capacity, in load order.
struct StageSpriteRow {
  int slot;
  const char* image;
  int vertices;
};
constexpr int kStageSpriteCount = 29;
extern const StageSpriteRow kStageSprites[kStageSpriteCount];

// The steps of the world step, in the order the frame runs them. The frame reports each step
// it runs to StageStepObserver when one is set (null in the game); tests count them.
enum class StageStep {
  HitStopCountdown,
  UpdatePlayer,
  UpdateObjects,
  SwitchTimers,
  PlayerPhysics,
  Camera,
  Collide,
  CommitPosition,
  DeathSequence,
  GameOver,
  Shop,
  PauseMenu,
};
extern void (*StageStepObserver)(StageStep step);
