// A tour of every screen a new player meets on the sample set, as scripts/screenshots shows them:
// the title with its cursor, the file select, the options, the key configuration and its reset
// question, the achievements, the world map with its hint and its menu, a stage's opening talk and
// its HUD, the pause menu, the shop, a sign's bubble, the darkness, a boss's opening talk and the
// fight with its gauge.
// On the way every quad drawn must cut its picture from inside its sheet (a sample sheet smaller
// than the cells the game cuts shows garbage there), and no quad may cut a cell that is clear or
// one flat box (a cell the sample set leaves out shows nothing, or its sheet's ground).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BlankDraws.h"
#include "SampleGame.h"
#include "core/Input.h"
#include "core/ShopData.h"
#include "core/GameData.h"
#include "core/StageSelectData.h"
#include "game/GameMain.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "talk/Talk.h"

namespace {
namespace sample_screens_test {

namespace {

constexpr int kSign = 203;
constexpr int kDarkness = 225;
constexpr int kAsuka = 301;

// The quads of the last frame whose texture coordinates leave their sheet (a little slack for
// the half-pixel inset of filtered drawing).
std::string QuadsOutsideTheirSheet(const SampleGame& game) {
  std::string out;
  for (const LunaRenderLog::Entry& e : game.Rendered()) {
    if (!e.texture) continue;
    for (const SpriteVertex& v : e.vertices) {
      if (v.u < -0.01f || v.u > 1.01f || v.v < -0.01f || v.v > 1.01f) {
        out += e.texture->Key() + " u " + std::to_string(v.u) + " v " + std::to_string(v.v) + "\n";
        break;
      }
    }
  }
  return out;
}

// A picture of this frame (when pictures are wanted), and the check of its quads.
void Look(SampleGame& game, const std::string& name, int buttons = 0) {
  if (SampleGame::Shooting())
    game.Screenshot(name, buttons);
  else
    game.Step(1, buttons);
  EXPECT_EQ(QuadsOutsideTheirSheet(game), "") << name;
}

// One step of a tour: a button pressed (none: frames only), the frames waited after it, and the
// picture then taken (none: only the check).
struct TourStep {
  int button, wait;
  const char* picture = nullptr;
};

// From the title through the options, the key configuration (from the options' fourth row) and
// its reset question (answered no), the achievements, to a new game on the first slot.
constexpr TourStep kFrontEnd[] = {
    {0, 120, "01-title"}, {BtnDown, 20, "02-title-cursor-on-quit"}, {BtnUp, 20}, {BtnMagic, 60, "03-file-select"},
    {BtnJump, 10}, {BtnUp, 10}, {BtnMagic, 60}, {BtnDown, 10, "04-options"}, {BtnDown, 10}, {BtnDown, 10},
    {BtnMagic, 60, "05-key-configuration"}, {BtnDown, 10}, {BtnMagic, 20, "06-key-reset-question"},
    {BtnRight, 10}, {BtnMagic, 10}, {BtnJump, 20}, {BtnLeft, 10}, {BtnMagic, 80, "07-achievements"},
    {BtnJump, 10}, {BtnRight, 10}, {BtnMagic, 10}, {BtnMagic, 10},
};
// The world map, its hint once she has stood still, its menu and the menu's question.
constexpr TourStep kWorldMap[] = {
    {0, 60, "08-world-map"}, {0, 520, "09-world-map-hint"}, {BtnMenu, 30, "10-map-menu"}, {BtnDown, 10},
    {BtnMagic, 20, "11-map-menu-question"}, {BtnJump, 10},
};

// A new game from the title, straight to the world map.
constexpr TourStep kToANewGame[] = {{0, 20}, {BtnMagic, 10}, {BtnMagic, 10}};

template <std::size_t N>
void Tour(SampleGame& game, const TourStep (&steps)[N]) {
  for (const TourStep& step : steps) {
    if (step.button)
      game.Press(step.button, step.wait);
    else
      game.Step(step.wait);
    if (step.picture) Look(game, step.picture);
  }
}

// Loads the map of world 1 that places `kind`, as a door into it would; false when none does.
bool EnterMapPlacing(SampleGame& game, int kind) {
  for (int stage = 1; stage <= 9; ++stage) {
    if (const int map = MapPlacingKind(1, stage, kind)) {
      game.EnterStage(1, stage, false);
      MapState.map = map;
      ClearObjectLists();
      LoadMap();
      return true;
    }
  }
  return false;
}

TEST(SampleScreens, EveryScreenCutsItsPicturesFromInsideItsSheets) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  BlankDrawWatch watch(game);
  if (!SampleGame::Shooting()) game.SkipRasterising();
  Tour(game, kFrontEnd);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 200));
  Tour(game, kWorldMap);
  EXPECT_EQ(StageSelectData.menuOpen, 0);

  // Stage 1-1: her opening monologue, then the stage with its HUD, then the pause menu.
  game.EnterStage(1, 1);
  ASSERT_TRUE(game.StepUntil([] { return StageState.talkActive == 1; }, 300));
  game.Step(60);
  Look(game, "12-stage-talk");
  ASSERT_TRUE(game.StepUntil(
      [&] {
        game.Press(BtnMagic, 8);
        return StageState.talkActive == 0;
      },
      2000));
  game.Step(60, BtnRight);
  Look(game, "13-stage-hud");
  game.Press(BtnMenu, 20);
  Look(game, "14-pause");
  game.Press(BtnJump, 20);

  // A shop as its entrance opens it: the ordinary clerk, then the secret one.
  for (int shop : {0, 205}) {
    StageState.shopOpen = 1;
    StageState.freeze = 1;
    ShopData.phase = 0;
    ShopData.shopId = shop;
    ASSERT_TRUE(game.StepUntil([] { return ShopData.phase == 2; }, 300));
    game.Press(BtnDown, 20);
    Look(game, "15-shop-" + std::to_string(shop));
    game.Press(BtnJump);
    ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 0; }, 120));
  }

  // A sign read out in its bubble, and the darkness over a stage, each where a map places it.
  for (const auto& [kind, name] : {std::pair{kSign, "16-sign"}, std::pair{kDarkness, "17-darkness"}}) {
    ASSERT_TRUE(EnterMapPlacing(game, kind)) << "no stage of world 1 places kind " << kind;
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (o->kind != kind) continue;
      int x = static_cast<int>(o->x), y = static_cast<int>(o->y) - 20;
      Player.SetPosition(x, y);
      break;
    }
    game.Step(90);
    Look(game, name);
  }

  // Asuka's arena: the opening scene with both portraits, then the fight with the boss gauge.
  ASSERT_TRUE(EnterMapPlacing(game, kAsuka)) << "no stage of world 1 places Asuka";
  ASSERT_TRUE(CurrentBoss);
  cBossBase* boss = CurrentBoss.get();
  ASSERT_TRUE(game.StepUntil([&] { return StageState.talkActive == 1; }, 900)) << "the opening scene";
  bool asukaSpeaks = false;
  for (int f = 0; f < 2000 && StageState.talkActive == 1 && !asukaSpeaks; f += 21) {
    game.Press(BtnMagic, 20);
    asukaSpeaks = TalkData.speaker == 1;
  }
  game.Step(30);
  Look(game, "18-boss-talk");
  Player.noDamage = 1;
  ASSERT_TRUE(game.StepUntil(
      [&] {
        game.Step(1, BtnMagic);
        return boss->state == 3;
      },
      2000))
      << "the fight";
  game.Step(120);
  Look(game, "19-boss-fight");
  const std::string blank = watch.Unexpected();
  EXPECT_TRUE(blank.empty()) << blank;
  game.Stop();
}

// The world map as a player finds it after the first stages: 1-1 cleared with its moon shard,
// 1-2 and 1-3 cleared, the roads their clears open, and the heroine on 1-4, the next one.
TEST(SampleScreens, TheWorldMapAfterTheFirstStages) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  LunaRenderLog::Enable(true);
  if (!SampleGame::Shooting()) game.SkipRasterising();
  Tour(game, kToANewGame);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 300));
  for (int stage : {1, 2, 3}) GameData.stageClear[StageIndex(1, stage)] = 1;
  GameData.moonShard[StageIndex(1, 1)] = 1;
  BuildWorldMap(StageSelectData);
  PlaceMapCursor(6, 2, StageSelectData);
  game.Step(120);
  Look(game, "20-world-map-after-three-stages");
  EXPECT_EQ(StageSelectData.stage, 4) << "she stands on stage 1-4";
  game.Stop();
}

}  // namespace

}  // namespace sample_screens_test
}  // namespace
