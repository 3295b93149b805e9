// The rooms of the sample set a player visits through doors: stage 1-5's street with an entrance
// to every shop list and its hall with every kind of talk event.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/Input.h"
#include "core/ShopData.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageState.h"

namespace {
namespace sample_rooms_test {

namespace {

constexpr int kShopEntrance = 213;
constexpr int kTalkEvent = 270;

// Loads the map of stage 1-5 that holds at least `least` objects of `kind`, as a door would.
bool LoadMapWith(int kind, size_t least) {
  const StageRoot* root = FindStageRoot(1, 5);
  if (!root) return false;
  for (const MapRecord& record : root->maps) {
    MapState.map = record.map;
    ClearObjectLists();
    LoadMap();
    if (PlacedOfKind(kind).size() >= least) return true;
  }
  return false;
}

// Puts her on the ground at `x` (the maps' ground is level) and lets the camera follow.
void StandAt(SampleGame& game, int x) {
  int px = x, py = static_cast<int>(Player.posY);
  Player.SetPosition(px, py);
  game.Step(30);
}

}  // namespace

// Every shop list has an entrance on the street; each opens with Up, shows its stock and is left
// with Jump, and between them they sell every item of the game.
TEST(SampleSet, TheShopStreetSellsEveryItem) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  game.EnterStage(1, 5);
  ASSERT_TRUE(LoadMapWith(kShopEntrance, 20));
  game.Step(30);
  std::set<int> items;
  std::set<int> shops;
  for (const Placed& shop : PlacedOfKind(kShopEntrance)) {
    SCOPED_TRACE("shop " + std::to_string(shop.param));
    StandAt(game, static_cast<int>(shop.x));
    game.Press(BtnUp, 2);
    ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 1 && ShopData.phase == 2; }, 300));
    EXPECT_EQ(ShopData.shopId, shop.param);
    for (int item : ShopData.items)
      if (item != 0) items.insert(item);
    shops.insert(shop.param);
    if (shop.param == 205) game.Screenshot("shop-205");
    game.Press(BtnJump);
    ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 0; }, 120));
    game.Step(20);
  }
  EXPECT_EQ(shops.size(), 30u);
  std::set<int> every;
  for (int i = 1; i <= 22; ++i) every.insert(i);
  for (int i = 27; i <= 30; ++i) every.insert(i);
  EXPECT_EQ(items, every);
  game.Stop();
}

// Each talk event of the hall starts its conversation when she reaches it, and the talk runs to
// its end.
TEST(SampleSet, EveryTalkEventOfTheHallTalksToItsEnd) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  game.EnterStage(1, 5);
  ASSERT_TRUE(LoadMapWith(kTalkEvent, 8));
  std::set<int> talked;
  for (const Placed& event : PlacedOfKind(kTalkEvent)) {
    SCOPED_TRACE("talk event kind " + std::to_string(event.mode));
    // A door back into the hall, just before the event (an event talks as soon as it wakes): a
    // meeting's mid-boss and its arena stay behind.
    MapState.doorMap = MapState.map;
    MapState.doorX = static_cast<int>(event.x) - 250;
    MapState.doorY = static_cast<int>(Player.posY);
    StageState.doorWarp = 1;
    StageState.doorTimer = 0;
    ASSERT_TRUE(game.StepUntil([] { return StageState.doorWarp == 0; }, 120));
    bool started = false;
    for (int f = 0; f < 600 && !started; ++f) {
      game.Step(1, BtnRight);
      started = StageState.talkActive == 1;
    }
    ASSERT_TRUE(started) << "she stands at x " << Player.posX;
    // Events stand 2,400 px apart and talk once awake (within 1,400 px).
    ASSERT_LT(std::fabs(Player.posX - event.x), 1400.0f) << "another event talks";
    game.Screenshot("talk-" + std::to_string(event.mode));
    for (int f = 0; f < 3000 && StageState.talkActive; f += 11) {
      game.Press(BtnMagic, 10);
      // A few lines in, the window and the portraits have faded in.
      if (f == 33 && StageState.talkActive) game.Screenshot("talk-" + std::to_string(event.mode) + "-lines");
    }
    EXPECT_EQ(StageState.talkActive, 0);
    talked.insert(event.mode);
  }
  EXPECT_EQ(talked, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 10}));
  game.Stop();
}

}  // namespace sample_rooms_test
}  // namespace
