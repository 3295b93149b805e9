// Every kind of talk event placed in a map, played through the stage frame to its end with the
// heroine standing beside it: the world stands still while the talk runs and moves again after.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/Input.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/MapState.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/SaveWriter.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"
#include "talk/TalkEvent.h"

namespace {
namespace talk_stage_test {

namespace {

class TalkStage : public savefix::SaveFolderTest {
 protected:
  void TearDown() override {
    SetScriptedButtons(-1);
    savefix::SaveFolderTest::TearDown();
  }
  TalkEvent* FindEvent() {
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == 270) return static_cast<TalkEvent*>(o);
    return nullptr;
  }
};

// After the meeting, the heroine is put far beyond it, standing: by a restart at a checkpoint or
// by a door. The meeting's event is made anew and must not start its talk from there (it would
// fall asleep at once with the world frozen for good); walking back to it plays the meeting again.
TEST_F(TalkStage, AMeetingDoesNotStartFromAfarAfterARestartOrADoor) {
  for (bool door : {false, true}) {
    SCOPED_TRACE(door ? "door" : "restart");
    StageRunner run;
    GameData = GameDataRecord{};
    const std::string row(120, '.');
    std::string start = row;
    start[2] = 'P';
    start[12] = 'E';
    FixtureMap m = FixtureMap::FromPicture({row, row, row, start, std::string(120, '#')});
    m.objectLegend['E'] = FixtureObject{0, 0, 270, 1};
    run.Load(FixtureStage{.world = 2, .stage = 1, .maps = {m}});
    Player.noDamage = 1;
    for (int f = 0; f < 100 && !StageState.talkActive; ++f) run.Step();
    ASSERT_EQ(StageState.talkActive, 1);
    const float floorY = Player.posY;
    for (int f = 0; f < 3000 && StageState.talkActive; ++f) {
      run.Buttons(f % 2 ? BtnMagic : 0);
      run.Step();
    }
    run.Buttons(0);
    ASSERT_EQ(StageState.talkActive, 0);
    if (door) {
      MapState.doorMap = MapState.map;
      MapState.doorX = 4000;
      MapState.doorY = static_cast<int>(floorY);
      StageState.doorWarp = 1;
      StageState.doorTimer = 0;
      for (int f = 0; f < 100 && StageState.doorWarp; ++f) run.Step();
    } else {
      GameData.Checkpoint = CheckpointRecord{1, 4000.0f, floorY, 2, 1, 1, 0};
      RestartStage();
    }
    run.Step(30);
    EXPECT_EQ(StageState.talkActive, 0);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_NEAR(Player.posX, 4000.0f, 1.0f);
    // Back at the event, the meeting plays again.
    int started = 0;
    run.Buttons(BtnLeft);
    for (int f = 1; f <= 1500 && !started; ++f) {
      run.Step();
      if (StageState.talkActive) started = f;
    }
    EXPECT_GT(started, 0);
    const TalkEvent* e = FindEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_GE(e->param, 1);
  }
}

TEST_F(TalkStage, EveryPlaceableKindPlaysToItsEndInTheStageFrame) {
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
    SCOPED_TRACE(kind);
    StageRunner run;
    GameData = GameDataRecord{};
    FixtureMap m = FixtureMap::FromPicture({
        "..............................",
        "..............................",
        "..............................",
        "..P.........E.................",
        "##############################",
    });
    m.objectLegend['E'] = FixtureObject{0, 0, 270, kind};
    run.Load(FixtureStage{.world = kind == 0 ? 1 : 2, .stage = 1, .maps = {m}});
    Player.lives = 5;
    InitTalkData();
    talkDone = 1;

    int started = 0, ended = 0;
    for (int frame = 1; frame <= 2000 && !ended; ++frame) {
      run.Buttons(frame > 60 ? BtnChangeF : 0);  // stand still until the talk has begun
      run.Step();
      if (!started && StageState.talkActive) started = frame;
      if (started && !StageState.talkActive && talkDone) ended = frame;
    }
    ASSERT_GT(started, 0);
    ASSERT_GT(ended, started);
    EXPECT_EQ(StageState.freeze, 0);
    TalkEvent* e = FindEvent();
    if (kind == 1 || kind == 2) {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->param, 3);
    } else {
      // Deleted by the culling of the next world step, or still marked dead.
      EXPECT_TRUE(e == nullptr || e->isDead);
    }
    if (kind >= 3 && kind <= 7) {
      EXPECT_EQ(GameData.eventSeen[kind - 2], 1);
    }
    if (kind == 10) {
      EXPECT_EQ(StageState.goStageSelect, 1);
      EXPECT_EQ(GameData.stageClear[11], 1);
    }
    // The world steps again: a few frames of walking move the heroine.
    if (kind != 10) {
      const float x = Player.posX;
      run.Buttons(BtnRight);
      run.Step(20);
      EXPECT_GT(Player.posX, x);
    }
  }
}

}  // namespace

}  // namespace talk_stage_test
}  // namespace
