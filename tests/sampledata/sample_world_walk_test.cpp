// World 1 of the sample set played as a new player plays it: only the buttons a player presses,
// from the title through the world map and every stage to stage 1-6's hall; nothing of the save
// or the game's flags is set by hand. Then every door of that hall and every shop of 1-5's street.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/ShopData.h"
#include "core/StageSelectData.h"
#include "game/GameMain.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_world_walk_test {

namespace {

constexpr int kGoal = 210, kSecretGoal = 211, kShopEntrance = 213, kDoor = 220;

int StageEntry(int stage) { return stage; }  // world 1: entry 10 x (1 - 1) + stage

const cStageBase& Cell(int column, int row) { return StageSelectData.cells[row * 7 + column]; }

// Holds a direction on the world map until the cursor has made its move to (column, row).
void MapMove(SampleGame& game, int button, int column, int row) {
  game.Step(3, button);
  ASSERT_TRUE(game.StepUntil([] { return StageSelectData.moving == 0; }, 120));
  game.Step(20);
  ASSERT_EQ(StageSelectData.cursorColumn, column);
  ASSERT_EQ(StageSelectData.cursorRow, row);
}

// Confirms the stage under the map's cursor and waits for it; a talk that opens it is read to
// its end.
void EnterStage(SampleGame& game, int stage) {
  game.Press(BtnMagic);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStage; }, 300));
  ASSERT_EQ(MapState.stage, stage);
  game.Step(60);
  for (int f = 0; f < 3000 && StageState.talkActive; f += 11) game.Press(BtnMagic, 10);
  ASSERT_EQ(StageState.talkActive, 0);
}

// After a goal: the clear sequence (Magic stops the roulette when she holds a magic) back to
// the world map.
void ClearToTheMap(SampleGame& game) {
  ASSERT_EQ(StageState.stageCleared, 1);
  ASSERT_TRUE(game.StepUntil(
      [&] {
        if (StageState.clearPhase == 3 && StageState.rouletteState == 0) game.Step(1, BtnMagic);
        return CurrentScene == SceneStageSelect;
      },
      60 * 60));
  game.Step(60);
}

// Runs right (jumping where she stops making headway) into the band of the goal of `kind`.
void RunIntoTheGoal(SampleGame& game, int kind) {
  const cEnemyObjectBase* goal = FirstOfKind(kind);
  ASSERT_NE(goal, nullptr);
  const float band = static_cast<float>(goal->x) + 45.0f;
  ASSERT_TRUE(game.RunRightTo(band, 60 * 60)) << "stopped at x " << Player.posX << " y " << Player.posY;
  game.Step(1);
  ClearToTheMap(game);
}

// Walks to the door at `x` and takes it with Up: map `target` is loaded.
void TakeDoor(SampleGame& game, float x, int target) {
  ASSERT_TRUE(game.WalkTo(x, 60 * 30)) << "she stands at x " << Player.posX << " on the way to " << x;
  game.Press(BtnUp, 0);
  ASSERT_EQ(StageState.doorWarp, 1) << "the door at x " << x << " did not open";
  ASSERT_TRUE(game.StepUntil([] { return StageState.doorWarp == 0; }, 200));
  ASSERT_EQ(MapState.map, target);
  game.Step(30);
}

// Walks to the shop entrance and opens it with Up; the shop shows its stock.
void OpenShop(SampleGame& game, const Placed& shop) {
  ASSERT_TRUE(game.WalkTo(shop.x, 60 * 30)) << "she stands at x " << Player.posX;
  game.Press(BtnUp, 2);
  ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 1 && ShopData.phase == 2; }, 300));
  EXPECT_EQ(ShopData.shopId, shop.param);
}

// The door of the present map that leads to `target`.
float DoorTo(int target) {
  for (const Placed& d : PlacedOfKind(kDoor))
    if (d.mode == target) return d.x;
  ADD_FAILURE() << "no door to map " << target << " on map " << MapState.map;
  return 0.0f;
}

// Plays stage `stage` from the map to its goal and back to the map.
void PlayToTheGoal(SampleGame& game, int stage) {
  ASSERT_NO_FATAL_FAILURE(EnterStage(game, stage));
  ASSERT_NO_FATAL_FAILURE(RunIntoTheGoal(game, kGoal));
  EXPECT_EQ(GameData.stageClear[StageEntry(stage)], 1);
}

}  // namespace

TEST(SampleWorld, PlaysFromANewGameToTheBossHallThenEveryDoorOfTheHallAndTheStreet) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  ASSERT_NO_FATAL_FAILURE(NewGameToTheWorldMap(game));
  game.SkipRasterising();

  // 1-1, then 1-2 to 1-4 along the paths their clears open.
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnRight, 2, 0));
  ASSERT_NO_FATAL_FAILURE(PlayToTheGoal(game, 1));
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnDown, 2, 2));

  // A gallery's room is a door away from its hall, and a door brings her back.
  ASSERT_NO_FATAL_FAILURE(EnterStage(game, 2));
  game.Screenshot("world-1-2-hall");
  const float roomDoor = DoorTo(2);
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, roomDoor, 2));
  game.Screenshot("world-1-2-room");
  EXPECT_GT(ObjectLists::EnemyObjects.size(), 1u) << "the room shows its exhibits";
  EXPECT_LE(std::fabs(DoorTo(1) - Player.posX), 20.0f) << "she arrives in front of the door back";
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, DoorTo(1), 1));
  EXPECT_LE(std::fabs(roomDoor - Player.posX), 20.0f) << "she comes back in front of the room's door";
  ASSERT_NO_FATAL_FAILURE(RunIntoTheGoal(game, kGoal));

  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnRight, 4, 2));
  ASSERT_NO_FATAL_FAILURE(PlayToTheGoal(game, 3));
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnRight, 6, 2));
  ASSERT_NO_FATAL_FAILURE(PlayToTheGoal(game, 4));

  // 1-4 again, by its secret room's goal: the way up to the map's shop opens.
  ASSERT_NO_FATAL_FAILURE(EnterStage(game, 4));
  const std::vector<Placed> hallDoors = PlacedOfKind(kDoor);
  ASSERT_FALSE(hallDoors.empty());
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, hallDoors.back().x, hallDoors.back().mode));
  ASSERT_NO_FATAL_FAILURE(RunIntoTheGoal(game, kSecretGoal));
  EXPECT_EQ(GameData.secretGoal[StageEntry(4)], 1);
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnUp, 6, 0));
  game.Press(BtnMagic);
  ASSERT_TRUE(game.StepUntil([] { return ShopData.phase == 2; }, 300)) << "the map's shop opens";
  EXPECT_EQ(ShopData.shopId, 100);
  game.Press(BtnJump);
  ASSERT_TRUE(game.StepUntil([] { return StageSelectData.shopOpen == 0; }, 120));
  game.Step(20);
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnDown, 6, 2));
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnDown, 6, 4));

  // 1-5: the street of shops (each opened and left), the talk hall and back, then the goal.
  EXPECT_FALSE(Cell(4, 4).shown || Cell(4, 4).opening) << "1-6 waits for 1-5";
  ASSERT_NO_FATAL_FAILURE(EnterStage(game, 5));
  const std::vector<Placed> doors = PlacedOfKind(kDoor);
  ASSERT_GE(doors.size(), 2u);
  const Placed street = doors[doors.size() - 2], talkHall = doors.back();
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, street.x, street.mode));
  game.Screenshot("world-1-5-street");
  const std::vector<Placed> shops = PlacedOfKind(kShopEntrance);
  EXPECT_EQ(shops.size(), 30u);
  for (const Placed& shop : shops) {
    SCOPED_TRACE("shop " + std::to_string(shop.param));
    ASSERT_NO_FATAL_FAILURE(OpenShop(game, shop));
    game.Press(BtnJump);
    ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 0; }, 120));
  }
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, DoorTo(1), 1));
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, talkHall.x, talkHall.mode));
  EXPECT_EQ(StageState.talkActive, 0) << "she arrives in peace";
  EXPECT_FALSE(PlacedOfKind(270).empty());
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, DoorTo(1), 1));
  ASSERT_NO_FATAL_FAILURE(RunIntoTheGoal(game, kGoal));
  EXPECT_EQ(GameData.stageClear[StageEntry(5)], 1);
  EXPECT_EQ(GameData.secretGoal[StageEntry(5)], 0);
  EXPECT_TRUE(Cell(4, 4).shown || Cell(4, 4).opening) << "clearing 1-5 opens the way to 1-6";
  EXPECT_EQ(GameData.slotDeaths, 0) << "the ways to the goals are safe";

  // 1-6, the boss hall: its shop sells magic (a clear takes hers away), then every door in
  // turn. A room with a door back is left by it; a boss's room, whose fight begins as she
  // enters, by the pause menu's way back to the world map.
  ASSERT_NO_FATAL_FAILURE(MapMove(game, BtnLeft, 4, 4));
  ASSERT_NO_FATAL_FAILURE(EnterStage(game, 6));
  game.Screenshot("world-1-6-hall");
  EXPECT_EQ(Player.magic, 0);
  ASSERT_NO_FATAL_FAILURE(OpenShop(game, PlacedOfKind(kShopEntrance).at(0)));
  EXPECT_EQ(ShopData.items[0], 1) << "Fire";
  game.Press(BtnJump);
  ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 0; }, 120));
  const std::vector<Placed> bossDoors = PlacedOfKind(kDoor);
  ASSERT_EQ(bossDoors.size(), 10u);
  int bossRooms = 0;
  for (const Placed& door : bossDoors) {
    SCOPED_TRACE("door to map " + std::to_string(door.mode));
    ASSERT_NO_FATAL_FAILURE(TakeDoor(game, door.x, door.mode));
    if (StageState.bossPresent == 0) {
      ASSERT_NO_FATAL_FAILURE(TakeDoor(game, DoorTo(1), 1));
      continue;
    }
    ++bossRooms;
    // She is walked up to the boss, who has her say; the menu opens once the talk is read.
    game.StepUntil([] { return StageState.talkActive == 1; }, 300);
    for (int f = 0; f < 5000 && StageState.paused == 0; f += 11)
      game.Press(StageState.talkActive ? BtnMagic : BtnMenu, 10);
    ASSERT_EQ(StageState.paused, 1);
    game.Press(BtnDown);  // the second item: back to the world map
    game.Press(BtnMagic);
    game.Press(BtnMagic);  // yes
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneStageSelect; }, 300));
    game.Step(30);
    ASSERT_NO_FATAL_FAILURE(EnterStage(game, 6));
  }
  EXPECT_EQ(bossRooms, 9) << "a door to each boss, one to the mid-bosses";
  game.Stop();
}

// The boss hall's shop sells what a fight there needs: a Sword and two Jellied Yams (five hearts)
// bought with the keys, Asuka's door, her talk read, and a plain fight (walk up to her, face her,
// swing) takes most of her first phase's 60 points, or all, before the heroine's first fall.
// (At many timings the same fight wins outright; a player has lives to try again.)
TEST(SampleWorld, ASwordBoughtInTheBossHallWearsAsukaDown) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  ASSERT_NO_FATAL_FAILURE(NewGameToTheWorldMap(game));
  game.SkipRasterising();
  game.EnterStage(1, 6);  // as the world map enters it
  game.Step(30);
  ASSERT_NO_FATAL_FAILURE(OpenShop(game, PlacedOfKind(kShopEntrance).at(0)));
  ASSERT_EQ(ShopData.items[1], 4) << "Sword";
  ASSERT_EQ(ShopData.items[2], 18) << "Jellied Yam";
  game.Press(BtnDown);
  game.Press(BtnMagic, 30);
  game.Press(BtnDown);
  game.Press(BtnMagic, 30);
  game.Press(BtnMagic, 30);
  EXPECT_EQ(Player.life, 5);
  game.Press(BtnJump);
  ASSERT_TRUE(game.StepUntil([] { return StageState.shopOpen == 0; }, 120));
  ASSERT_TRUE(game.WalkTo(Player.posX + 80.0f, 600));  // onto the pickup
  ASSERT_EQ(Player.magic, 4);

  const int arena = MapPlacingKind(1, 6, 301);
  ASSERT_NO_FATAL_FAILURE(TakeDoor(game, DoorTo(arena), arena));
  for (int f = 0; f < 5000 && CurrentBoss && CurrentBoss->state < 2; f += 11) game.Press(BtnMagic, 10);
  ASSERT_TRUE(CurrentBoss);
  game.Screenshot("world-asuka-fight");
  constexpr int kSecondFight = 5;
  const cBossBase* boss = CurrentBoss.get();
  for (int f = 0; f < 60 * 120 && boss->state < kSecondFight && !StageState.playerDead; ++f) {
    const float dx = boss->x - Player.posX;
    int buttons = dx > 0 ? BtnRight : BtnLeft;
    if (std::fabs(dx) < 90.0f && f % 12 < 6) buttons |= BtnMagic;
    if (std::fabs(dx) < 50.0f) buttons &= BtnMagic;
    ASSERT_EQ(game.Step(1, buttons), 1);
  }
  EXPECT_TRUE(boss->state >= kSecondFight || boss->hp <= 20.0f) << "she keeps " << boss->hp << " of 60";
}

}  // namespace sample_world_walk_test
}  // namespace
