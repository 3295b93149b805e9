/*
 * Drives the real game headless on the generated sample set through the GameHarness. The
 * constructor resets the stage runner's records and links every sample entry into the data folder
 * before any frame runs. The walks then steer the heroine frame by frame through Step: HeadFor
 * holds a direction and adds jumps when she stalls, and RunRightTo and WalkTo supply their own
 * goals to it. SkipRasterising swaps the backend's triangle hook for a no-op. Screenshot puts the
 * real hook back for one frame, and the destructor restores it for good. The free helpers read the
 * stage's maps and object lists for the tests.
 */
#include "SampleGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/Input.h"
#include "platform/Backend.h"
#include "screens/Title.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "support/PngWriter.h"
#include "support/StageRunner.h"

namespace fs = std::filesystem;

// DODEZA_SAMPLE_DIR is a string macro the build supplies.
std::string SampleDir() { return DODEZA_SAMPLE_DIR; }

// Reads each map's Enemy.dat in the stage's list order and stops at the first one that places
// `kind`; an unknown stage also gives 0.
int MapPlacingKind(int world, int stage, int kind) {
  const StageRoot* root = FindStageRoot(world, stage);
  if (!root) return 0;
  for (const MapRecord& record : root->maps) {
    std::vector<char> text = ReadWholeFile(MapFilePath(world, stage, record.map, "Enemy.dat"));
    for (const EnemyLine& line : ParseEnemyFile(text.data(), text.size()))
      if (line.kind == kind) return record.map;
  }
  return 0;
}

// Each Press holds the button for one frame and releases it for 11 more. The stage select gets up
// to 300 frames to appear.
void NewGameToTheWorldMap(SampleGame& game) {
  game.Step(20);
  ASSERT_EQ(CurrentScene, SceneTitle);
  game.Screenshot("01-title");
  game.Press(BtnMagic);  // the centre item: the file select
  ASSERT_TRUE(TitleData.fileSelectOpen);
  game.Screenshot("02-file-select");
  game.Press(BtnMagic);  // slot 1
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 300));
  EXPECT_EQ(GameData.currentSlot, 0);
  game.Step(60);
}

const cEnemyObjectBase* FirstOfKind(int kind) {
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kind) return o;
  return nullptr;
}

std::vector<Placed> PlacedOfKind(int kind) {
  std::vector<Placed> out;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kind) out.push_back({o->x, o->mode, o->param});
  return out;
}

// create_symlink throws when a name already exists in the data folder.
SampleGame::SampleGame() {
  // Every walk starts as a fresh run of the program does, whatever ran before it in this process:
  // rand at state 1, the pools idle, no talk left open, the heroine and the stage's records new.
  StageRunner::ResetRecords();
  for (const fs::directory_entry& e : fs::directory_iterator(SampleDir()))
    fs::create_symlink(e.path(), fs::path(DataDir()) / e.path().filename());
}

SampleGame::~SampleGame() {
  Stop();
  if (skipping_) LunaBackend::RenderTriangles = renderTriangles_;
}

// A second call returns early, so the saved hook stays the real renderer and not the no-op.
void SampleGame::SkipRasterising() {
  if (skipping_) return;
  skipping_ = true;
  renderTriangles_ = LunaBackend::RenderTriangles;
  LunaBackend::RenderTriangles = [](const CTexture*, const std::vector<SpriteVertex>&, int) {};
}

// Runs 2 + `wait` frames in all, 12 with the default wait.
void SampleGame::Press(int buttons, int wait) {
  Step(1, buttons);
  Step(1 + wait, 0);
}

bool SampleGame::Shooting() {
  const char* dir = std::getenv("DODEZA_SCREENSHOT_DIR");
  return dir && *dir;
}

void SampleGame::Screenshot(const std::string& name, int buttons) {
  if (!Shooting()) return;
  const char* dir = std::getenv("DODEZA_SCREENSHOT_DIR");
  auto skipped = LunaBackend::RenderTriangles;
  // Only this one frame is drawn in full; afterwards the no-op hook goes back.
  if (skipping_) LunaBackend::RenderTriangles = renderTriangles_;
  Step(1, buttons);
  if (skipping_) LunaBackend::RenderTriangles = skipped;
  SDL_Renderer* renderer = LunaBackend::Renderer();
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  // Four bytes per ARGB8888 pixel give a pitch of w * 4.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return;
  fs::create_directories(dir);
  WritePngFile((fs::path(dir) / (name + ".png")).string(), w, h, argb);
}

void SampleGame::EnterStage(int world, int stage, bool loadSheets) {
  MapState.world = world;
  MapState.stage = stage;
  MapState.map = 1;
  if (loadSheets) LoadStageSprites();
  RestartStage();
  CurrentScene = SceneStage;
}

void SampleGame::TourGallery(int world, int stage, int map) {
  if ((stage == 5 && map >= 4) || (stage == 6 && map != 2)) return;
  float lastX = 0.0f;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) lastX = std::max(lastX, o->x);
  // Stops fall 800 px apart starting at x = 300. With the furthest object at 1000, the stops are
  // 300 and 1100 (1100 < 1200), and the heroine is placed 250 px past each.
  for (float x = 300.0f; x < lastX + 200.0f; x += 800.0f) {
    ClearObjectLists();
    LoadMap();
    Player.noDamage = 1;
    int px = static_cast<int>(x) + 250, py = static_cast<int>(Player.posY);
    Player.SetPosition(px, py);
    Step(60);
    char name[64];
    std::snprintf(name, sizeof name, "gallery-%d-%d-m%d-x%05d", world, stage, map, static_cast<int>(x));
    Screenshot(name);
  }
  Player.noDamage = 0;
}

// `stuck` counts frames spent holding a direction while x moves 0.5 px or less. At 8 frames she
// jumps with the button held for 24 frames, and no new jump starts until that one ends.
bool SampleGame::HeadFor(const std::function<int()>& direction, const std::function<bool()>& done, int frames) {
  float lastX = Player.posX;
  int stuck = 0, jump = 0;
  for (int f = 0; f < frames; ++f) {
    if (done()) return true;
    const int way = direction();
    // A wall or a step ahead: jump, holding the button long enough for a full jump.
    if (jump == 0 && stuck >= 8) jump = 24;
    const int buttons = way | (jump > 0 ? BtnJump : 0);
    if (jump > 0) --jump;
    // Step reports fewer than one frame run when the game has stopped.
    if (Step(1, buttons) != 1) return false;
    stuck = way == 0 || std::fabs(Player.posX - lastX) > 0.5f ? 0 : stuck + 1;
    lastX = Player.posX;
  }
  return done();
}

bool SampleGame::RunRightTo(float goalX, int frames) {
  return HeadFor([] { return static_cast<int>(BtnRight); }, [goalX] { return Player.posX >= goalX; }, frames);
}

bool SampleGame::WalkTo(float x, int frames) {
  // Within 6 px counts as there. Being done also needs her on the ground with |vx| under 0.1, so
  // she doesn't stop mid-stride or mid-jump.
  auto there = [x] { return std::fabs(x - Player.posX) <= 6.0f; };
  return HeadFor([&] { return there() ? 0 : x > Player.posX ? BtnRight : BtnLeft; },
                 [&] { return there() && Player.onGround && std::fabs(Player.vx) < 0.1f; }, frames);
}
