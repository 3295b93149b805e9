#pragma once
// A world map ready to run headless: the stage records and pools reset, a batch with the blank
// test texture in every slot the map draws, the game-wide tables cleared, the map record built
// for a world, and frames stepped through the scene function with scripted buttons.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "screens/StageSelect.h"
#include "core/StageSelectData.h"
#include "stage/Player.h"
#include "support/StageRunner.h"

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameData();
    InitStageCells();
    Player.lives = 5;
    Player.money = 100;
    Build(1);
  }
  void TearDown() override { InitStageCells(); }

  // A fresh game on the map of `world` with the cursor at rest on (column, row).
  void Build(int world, int column = 0, int row = 0) {
    InitStageSelect();
    StageSelectData.world = world;
    PlaceMapCursor(column, row);
    BuildWorldMap();
    EnterStageSelect();
    StageSelectData.idleFrames = 100;  // well past every guard
    run_.PrepareSlots();               // the map's sheets were loaded without files
    CurrentScene = SceneStageSelect;
  }

  // `frames` frames of the scene, each reporting `buttons` down.
  void Step(int frames = 1, int buttons = 0) {
    SetScriptedButtons(buttons);
    for (int i = 0; i < frames; ++i) {
      UpdateInput();
      UpdateStageSelect();
    }
  }
  // Lets go of every button for two frames, so the next press is a press.
  void Release() { Step(2, 0); }

  // Walks one node in a direction (held until the move ends) and lets go.
  void Walk(int button) {
    Step(2, button);  // pressed, then held: the move starts on the second frame
    Step(60, 0);
  }

  static cStageBase& Cell(int column, int row) { return StageSelectData.cells[row * kMapColumns + column]; }
  static void Clear(int world, int stage) { GameData.stageClear[StageIndex(world, stage)] = 1; }
  static void Secret(int world, int stage) { GameData.secretGoal[StageIndex(world, stage)] = 1; }

  StageRunner run_;
};
