// The end-to-end walks: the real game started headless on the generated sample set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SampleGame.h"
#include "core/Bgm.h"
#include "core/Input.h"
#include "platform/CTexture.h"
#include "core/GameData.h"
#include "game/GameMain.h"
#include "screens/Title.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LfdFont.h"
#include "platform/SjisText.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_walk_test {

namespace fs = std::filesystem;

namespace {
const std::string kFailedLoad = "【 ! loadSprite Failed】";

bool AnyLoadFailed(const GameHarness& game) {
  for (const std::string& line : game.Log())
    if (line.find(kFailedLoad) != std::string::npos) return true;
  return false;
}

// Every quad of the last frame took its picture from inside its sheet: a cell beyond the
// sheet's edge is a sheet made too small, or a drawing that reads the wrong place.
void ExpectQuadsInsideTheirSheets(const GameHarness& game) {
  constexpr float kSlack = 1e-3f;
  for (const LunaRenderLog::Entry& e : game.Rendered()) {
    if (!e.texture) continue;
    for (const SpriteVertex& v : e.vertices) {
      if (v.u >= -kSlack && v.u <= 1 + kSlack && v.v >= -kSlack && v.v <= 1 + kSlack) continue;
      ADD_FAILURE() << e.texture->Key() << " (" << e.texture->ImageWidth() << " x " << e.texture->ImageHeight()
                    << ") read at u " << v.u << " v " << v.v;
      break;
    }
  }
}

}  // namespace

TEST(SampleSet, UsesEveryPlaceOfTheDataSearch) {
  const fs::path dir = SampleDir();
  for (const char* archive : {"datae.bin", "data2.bin", "data.bin"}) EXPECT_TRUE(fs::is_regular_file(dir / archive));
  for (const char* loose : {"datae/img/system/wipe.png", "data2/font_stage.lfd", "data/BGM/w1.ogg",
                            "font_shop.lfd", "stage/stagelist.bin", "data/stage/1_1_1Map.dat"})
    EXPECT_TRUE(fs::is_regular_file(dir / loose)) << loose;
}

TEST(SampleSet, StartUpFindsEveryCommonImageFontSoundAndTheTitleMusic) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(3);
  game.Screenshot("title");
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_FALSE(AnyLoadFailed(game));
  ASSERT_EQ(FontSprites.size(), 3u);
  for (CFontSprite2D* font : FontSprites) {
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->Sheet().SheetTexture(0), nullptr);
    for (const char* text : {"A", "z", "0", "あ", "ア", "☆", "日本"}) {
      uint16_t code = 0;
      std::string sjis = ToSjis(text);
      ReadSjisChar(sjis.c_str(), code);
      EXPECT_NE(font->Sheet().FindGlyph(code), nullptr) << text;
    }
  }
  for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i)
    EXPECT_NE(SoundHandles[i], -1) << SoundFileName(i);
  EXPECT_EQ(CurrentBgmNumber, 20);
  EXPECT_NE(CurrentBgm, nullptr);
  ASSERT_NE(SpriteSlots[24].texture, nullptr);  // the heroine's sheet, an LZSS member of data2.bin
  EXPECT_EQ(SpriteSlots[24].texture->ImageWidth(), 2048);
  ASSERT_NE(StageList, nullptr);
  ASSERT_GE(StageList->roots.size(), 2u);
  for (const auto& root : StageList->roots) {
    ASSERT_TRUE(root->header);
    EXPECT_GT(root->header->mapCount, 0);
  }
  game.Stop();
}

std::string ReadSave(const GameHarness& game, const char* name) {
  std::ifstream in(game.SaveDir() + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A new game as a player starts it: the title's menu, the file select's first slot, the world
// map's first stage, stage 1-1 run to its goal, the clear sequence back to the world map with the
// slot saved; then the stage again, its pause menu and the way back to the title.
TEST(SampleSet, NewGameThroughStageOneOneToItsClearThenPauseBackToTheTitle) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  NewGameToTheWorldMap(game);
  game.Step(3, BtnRight);  // a held direction moves the map cursor: world 1's first stage
  game.Step(60);
  game.Screenshot("03-world-map");
  game.SkipRasterising();
  game.Press(BtnMagic);  // the stage under the cursor
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStage; }, 300));
  EXPECT_EQ(MapState.world, 1);
  EXPECT_EQ(MapState.stage, 1);
  // A new game's first visit opens with her monologue, once she stands on the ground.
  ASSERT_TRUE(game.StepUntil([] { return StageState.talkActive == 1; }, 120));
  game.Step(30);
  EXPECT_FALSE(AnyLoadFailed(game));
  game.Screenshot("04-stage-1-1");
  for (int f = 0; f < 3000 && StageState.talkActive; f += 11) game.Press(BtnMagic, 10);
  ASSERT_EQ(StageState.talkActive, 0);
  const cEnemyObjectBase* goal = FirstOfKind(210);
  ASSERT_NE(goal, nullptr);
  // The gate's band begins 40 px right of the goal's x: running into it clears the stage.
  ASSERT_TRUE(game.RunRightTo(static_cast<float>(goal->x) + 45.0f, 60 * 120))
      << "stopped at x " << Player.posX << " y " << Player.posY;
  game.Step(1);
  EXPECT_EQ(StageState.stageCleared, 1) << "the goal's touch clears the stage";
  ASSERT_TRUE(game.StepUntil([] { return StageState.clearPhase >= 2; }, 600));
  game.Screenshot("05-stage-clear");
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 60 * 60));
  EXPECT_FALSE(ReadSave(game, "save00.dat").empty()) << "the clear saves the slot";
  game.Step(60);

  game.Press(BtnMagic);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStage; }, 300));
  game.Step(30);
  game.Press(BtnMenu);
  ASSERT_EQ(StageState.paused, 1);
  game.Press(BtnDown);
  game.Press(BtnDown);  // the third item: back to the title
  EXPECT_EQ(StageState.pauseCursor, 2);
  game.Screenshot("06-pause");
  game.Press(BtnMagic);  // the question
  game.Press(BtnMagic);  // yes
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneTitle; }, 300));
  game.Stop();
}

// The heroine falls into the pit of stage 1-8 until her lives run out; game over offers to go
// on, and going on opens the world map with five lives.
TEST(SampleSet, FallingUntilGameOverThenContinuing) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  NewGameToTheWorldMap(game);
  game.SkipRasterising();
  game.EnterStage(1, 8, false);  // as the world map enters a stage, without walking its paths
  int deaths = 0;
  bool wasDead = false;
  for (int frame = 0; frame < 60 * 90 && !StageState.gameOver; ++frame) {
    ASSERT_EQ(game.Step(1, BtnRight), 1);
    if (StageState.playerDead && !wasDead) ++deaths;
    wasDead = StageState.playerDead;
  }
  ASSERT_EQ(StageState.gameOver, 1) << deaths << " falls";
  EXPECT_GE(deaths, 2);
  game.Step(30);
  game.Press(BtnMagic);  // past the falling title
  game.Screenshot("07-game-over");
  EXPECT_EQ(StageState.gameOverChoice, 1);  // continue is offered first
  game.Press(BtnMagic);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 300));
  EXPECT_EQ(Player.lives, 5);
  game.Stop();
}

// Every map of every sample stage loads with its chips and objects and runs for a second: the
// later stages place every object kind of the game.
TEST(SampleSet, EveryMapOfEveryStageLoadsAndRuns) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  std::vector<std::pair<int, int>> stages;
  for (const auto& root : StageList->roots) stages.emplace_back(root->header->world, root->header->stage);
  for (auto [world, stage] : stages) {
    game.EnterStage(world, stage, stages.front() == std::make_pair(world, stage));
    const StageRoot* root = FindStageRoot(world, stage);
    for (const MapRecord& record : root->maps) {
      SCOPED_TRACE(std::to_string(world) + "-" + std::to_string(stage) + " map " + std::to_string(record.map));
      MapState.map = record.map;
      ClearObjectLists();
      LoadMap();
      EXPECT_GT(ObjectLists::MapChips.size(), 0u);
      // Each line of the map's object file made its list object (the start and bosses make none).
      std::vector<char> text = ReadWholeFile(MapFilePath(world, stage, record.map, "Enemy.dat"));
      size_t listObjects = 0;
      for (const EnemyLine& line : ParseEnemyFile(text.data(), text.size()))
        if (line.kind != 300 && !(line.kind >= 301 && line.kind <= 309) && ObjectKindCreates(line.kind)) ++listObjects;
      EXPECT_GE(ObjectLists::EnemyObjects.size(), listObjects);
      for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(game.Step(1), 1);
        ExpectQuadsInsideTheirSheets(game);
      }
      if (record.map == 1) game.Screenshot("stage-" + std::to_string(world) + "-" + std::to_string(stage));
      if (SampleGame::Shooting() && world == 1 && stage >= 2 && stage <= 6) game.TourGallery(world, stage, record.map);
    }
  }
  game.Stop();
}

}  // namespace sample_walk_test
}  // namespace
