// The talk event: what starts each kind's talk, the walk-up of the meetings, the end actions of
// every kind, the NPCs, and the meetings not played twice.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "enemies/ObjectTestWorld.h"
#include "platform/LunaLog.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "support/SaveWriter.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"
#include "talk/TalkEvent.h"

namespace {
namespace talk_event_test {

namespace {

class TalkEventTest : public savefix::SaveFolderTest {
 protected:
  void SetUp() override {
    savefix::SaveFolderTest::SetUp();
    ResetObjectWorld();
    InitTalkData();
    talkDone = 1;  // the state after any earlier talk
    GameData.Language = 2;
    Player.lives = 5;
    Player.onGround = 1;
    SetScriptedButtons(0);
    UpdateInput();
    UpdateInput();
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    ClearEnemyObjects();
    savefix::SaveFolderTest::TearDown();
  }
  TalkEvent* Place(int kind, float x = 400.0f, float y = 300.0f, int param = 0) {
    cEnemyObjectBase* o = CreateEnemyObject(x, y, 270, kind, 0.0f, 0, param);
    return static_cast<TalkEvent*>(o);
  }
  // The heroine's committed and working position, `dx`, `dy` from the event's centre.
  void PutHeroine(const TalkEvent& e, float dx, float dy) {
    // Both the committed x and the working posX are set, because the walk-up test moves posX and
    // then expects x to match it.
    Player.x = Player.posX = e.x + dx;
    Player.y = Player.posY = e.y + dy;
  }
  // One drawn frame of a talk: input, then the event's draw step.
  void Frame(TalkEvent& e, int buttons) {
    SetScriptedButtons(buttons);
    UpdateInput();
    e.DrawFrame();
  }
  // Frames with ChangeF held until the talk is done; the number of frames.
  int TalkToTheEnd(TalkEvent& e, int limit = 400) {
    // Returns the 1-based frame in which talkDone became 1, or 0 once `limit` frames pass; callers
    // ASSERT_GT 0, so a talk that never ends fails the test instead of looping.
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(e, BtnChangeF);
      if (talkDone == 1) return frame;
    }
    return 0;
  }
  StageRunner run;
};

// Each row sets only the fields it names; the defaults are five lives, on the ground, no
// checkpoint, 1-1 not cleared, unseen, param 0 and no talk running. A talk that starts sets param
// 1 and talkActive 1 and clears talkDone. A talk that does not start leaves param and talkActive
// as they were placed.
TEST_F(TalkEventTest, TriggerConditionsOfEachKind) {
  struct Case {
    const char* what;
    int kind;
    int lives = 5;
    uint8_t onGround = 1;
    uint8_t checkpoint = 0;
    int cleared11 = 0;
    int seenFlag = 0;  // D[kind - 2] for kinds 3..7
    int param = 0;
    uint8_t talkActive = 0;
    bool starts = false;
    int freeze = 0;
  };
  // The opening (kind 0) starts only with exactly five lives, on the ground, with no checkpoint
  // and 1-1 not cleared. Four or six lives, a checkpoint, a cleared 1-1 or being in the air each
  // keep it asleep. It is also the only starting kind whose expected freeze is 0.
  const Case cases[] = {
      {.what = "opening on a fresh start", .kind = 0, .starts = true},
      {.what = "opening after a lost life", .kind = 0, .lives = 4},
      {.what = "opening with more lives", .kind = 0, .lives = 6},
      {.what = "opening past a checkpoint", .kind = 0, .checkpoint = 1},
      {.what = "opening with 1-1 cleared", .kind = 0, .cleared11 = 1},
      {.what = "opening in the air", .kind = 0, .onGround = 0},
      {.what = "meeting Asuka", .kind = 1, .lives = 2, .starts = true, .freeze = 1},
      {.what = "meeting Tubaki past a checkpoint", .kind = 2, .checkpoint = 1, .starts = true, .freeze = 1},
      {.what = "meeting in the air", .kind = 1, .onGround = 0},
      {.what = "desert intro unseen", .kind = 3, .starts = true, .freeze = 1},
      {.what = "desert intro seen", .kind = 3, .seenFlag = 1},
      {.what = "sheep intro unseen", .kind = 7, .lives = 1, .cleared11 = 1, .starts = true, .freeze = 1},
      {.what = "sheep intro seen", .kind = 7, .seenFlag = 1},
      {.what = "moon arrival", .kind = 10, .lives = 3, .checkpoint = 1, .starts = true, .freeze = 1},
      {.what = "moon arrival in the air", .kind = 10, .onGround = 0},
      {.what = "kind 8", .kind = 8},
      {.what = "kind 11", .kind = 11},
      {.what = "kind -1", .kind = -1},
      {.what = "placed with a parameter", .kind = 3, .param = 5},
      {.what = "another talk running", .kind = 10, .talkActive = 1},
  };
  // Each row resets every shared value an earlier row may have changed: objects, freeze,
  // talkActive, talkDone, lives, ground, checkpoint, the 1-1 clear and all seen flags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEnemyObjects();
    StageState.freeze = 0;
    StageState.talkActive = c.talkActive;
    talkDone = 1;
    Player.lives = c.lives;
    Player.onGround = c.onGround;
    GameData.Checkpoint.set = c.checkpoint;
    GameData.stageClear[StageIndex(1, 1)] = c.cleared11;
    for (int& d : GameData.eventSeen) d = 0;
    // Only kinds 3..7 have a seen flag, stored at eventSeen[kind - 2], so kind 3 uses index 1 and
    // kind 7 uses index 5.
    if (c.kind >= 3 && c.kind <= 7) GameData.eventSeen[c.kind - 2] = c.seenFlag;
    TalkEvent* e = Place(c.kind, 400.0f, 300.0f, c.param);
    ASSERT_NE(e, nullptr);
    // CheckTerrain alone decides whether the talk starts; no frame is drawn in this test.
    e->CheckTerrain();
    EXPECT_EQ(e->param, c.starts ? 1 : c.param);
    EXPECT_EQ(StageState.talkActive, c.starts ? 1 : c.talkActive);
    EXPECT_EQ(talkDone, c.starts ? 0 : 1);
    EXPECT_EQ(StageState.freeze, c.freeze);
  }
}

// Kinds 3 and 4 are both unseen and placed at the same spot. The first to run CheckTerrain sets
// talkActive, and as in the "another talk running" row, that keeps the second one at param 0.
TEST_F(TalkEventTest, TwoEventsTouchedInOneFrameStartOneTalk) {
  GameData.eventSeen[1] = GameData.eventSeen[2] = 0;
  TalkEvent* first = Place(3);
  TalkEvent* second = Place(4);
  first->CheckTerrain();
  second->CheckTerrain();
  EXPECT_EQ(first->param, 1);
  EXPECT_EQ(second->param, 0);
}

// Starting a meeting turns a dashing heroine to MotionStandR, puts the NPC at the event's x and 8
// px below its centre, and loads sprite slots 39 and 65.
TEST_F(TalkEventTest, MeetingStartLoadsTheNpcSheetAndStopsTheHeroine) {
  TalkEvent* e = Place(2);
  Player.motion = MotionDashL;
  e->CheckTerrain();
  EXPECT_EQ(Player.motion, MotionStandR);
  EXPECT_FLOAT_EQ(e->npcX, e->x);
  EXPECT_FLOAT_EQ(e->npcY, e->y + 8.0f);
  EXPECT_NE(SpriteSlots[39].sprite, nullptr);
  EXPECT_NE(SpriteSlots[65].sprite, nullptr);
  EXPECT_EQ(EventImageState.show1, 0);  // loaded, not shown: BeginTalk hid both pictures
}

// P is the heroine's start and E is a kind-3 event in the row above the floor. She falls, and the
// talk must begin in the very frame she first stands on the floor.
TEST_F(TalkEventTest, TalkStartsOnTheFirstLandingOfAHeroineComingFromTheAir) {
  FixtureMap m = FixtureMap::FromPicture({
      "....................",
      "...P................",
      "....................",
      "....................",
      "....................",
      "....................",
      "......E.............",
      "####################",
  });
  m.objectLegend['E'] = FixtureObject{0, 0, 270, 3};
  run.Load(FixtureStage{.world = 3, .stage = 1, .maps = {m}});
  GameData.eventSeen[1] = 0;
  Player.lives = 5;
  int landed = 0, talking = 0;
  for (int frame = 1; frame <= 200 && !talking; ++frame) {
    run.Step();
    if (!landed && Player.onGround) landed = frame;
    if (StageState.talkActive) talking = frame;
  }
  // A landing frame above 1 shows that she started in the air rather than on the ground.
  EXPECT_GT(landed, 1);
  EXPECT_EQ(talking, landed);
  EXPECT_EQ(StageState.freeze, 1);
}

// She walks 3 px a frame toward the event until she is within 200 px of it or reaches its x. -500
// takes 100 steps to -200, and -201 takes one step to -198. At (-150, -300) the 50 steps reach x 0
// while she is still 300 px away, so the walk ends at the event's x. A heroine 1 px off ends there
// in one frame.
TEST_F(TalkEventTest, WalkUpEndsWithinTwoHundredPixelsOrAtTheEvent) {
  struct Case {
    const char* what;
    float dx, dy;    // heroine from the event's centre
    int endFrame;    // the frame the talk begins in
    float finalDx;   // where she stands then
    int walkMotion;  // her pose while walking (cases longer than a frame)
  };
  const Case cases[] = {
      {"500 px to the left: 100 steps of 3 px", -500.0f, 0.0f, 100, -200.0f, MotionDashR},
      {"500 px to the right walks left", 500.0f, 0.0f, 100, 200.0f, MotionDashL},
      {"201 px to the left: one step", -201.0f, 0.0f, 1, -198.0f, 0},
      {"vertical distance counts", -150.0f, -300.0f, 50, 0.0f, MotionDashR},
      {"far above ends at the event's x", -30.0f, -1000.0f, 10, 0.0f, MotionDashR},
      {"far above, 1 px off", 1.0f, -1000.0f, 1, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEnemyObjects();
    // InitTalkData puts TalkData.step back between rows, since each row expects step 1 once the
    // talk begins.
    InitTalkData();
    StageState.talkActive = 0;
    TalkEvent* e = Place(1);
    PutHeroine(*e, c.dx, c.dy);
    e->CheckTerrain();
    ASSERT_EQ(e->param, 1);
    int end = 0;
    for (int frame = 1; frame <= 1000 && !end; ++frame) {
      Frame(*e, 0);
      // param 2 marks that the walk-up is over and the talk has begun.
      if (e->param == 2) end = frame;
      // The pose is checked only in frame 1 and only when the walk did not end there, so the 0 in
      // the one-frame rows is never compared.
      if (frame == 1 && !end) {
        EXPECT_EQ(Player.motion, c.walkMotion);
      }
    }
    EXPECT_EQ(end, c.endFrame);
    EXPECT_FLOAT_EQ(Player.posX - e->x, c.finalDx);
    EXPECT_FLOAT_EQ(Player.x, Player.posX);
    // The scene's setup ran in that same frame: she stands, and the meeting picture fades in.
    EXPECT_EQ(Player.motion, MotionStandR);
    EXPECT_EQ(TalkData.step, 1);
    EXPECT_EQ(EventImageState.show1, 1);
  }
}

// Kind 1 brings mid-boss 250 and kind 2 brings 251. Each spawns at the truncated x + 150 of the
// event, which is 550 for an event at 400. The NPC moves +6 px in x per frame, reaching 6 after
// its first step and 12 after the next, while its y changes by npcDy.
TEST_F(TalkEventTest, MeetingsEndWithTheirMidBossAndTheNpcLeaving) {
  struct Case {
    int kind;
    int midBoss;
    float offsetY;  // the mid-boss's centre from the event's
    float vx;
    float npcDy;    // the NPC's vertical move per frame when leaving from its spot
  };
  for (const Case& c : {Case{1, 250, -200.0f, -2.0f, -4.0f}, Case{2, 251, 0.0f, -8.0f, 0.0f}}) {
    SCOPED_TRACE(c.kind);
    ClearEnemyObjects();
    InitTalkData();
    StageState.talkActive = 0;
    TalkEvent* e = Place(c.kind, 400.0f, 300.0f);
    PutHeroine(*e, -100.0f, 0.0f);
    e->CheckTerrain();
    ASSERT_GT(TalkToTheEnd(*e), 0);
    EXPECT_EQ(e->param, 3);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_EQ(StageState.talkActive, 0);
    ASSERT_EQ(CountKind(c.midBoss), 1);
    // The new mid-boss is the newest enemy object, so it sits at the back of the list.
    const cEnemyObjectBase* boss = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(boss->kind, c.midBoss);
    EXPECT_FLOAT_EQ(boss->spawnX, std::trunc(e->x + 150.0f));
    EXPECT_FLOAT_EQ(boss->vx, c.vx);
    // The NPC already took its first step off in that frame.
    EXPECT_EQ(e->npcPose, 6);
    EXPECT_FLOAT_EQ(e->npcX, e->x + 6.0f);
    const float y0 = e->npcY;
    Frame(*e, 0);
    EXPECT_FLOAT_EQ(e->npcX, e->x + 12.0f);
    EXPECT_FLOAT_EQ(e->npcY, y0 + c.npcDy);
    // After a meeting the event stays alive in param 3 while its NPC walks off.
    EXPECT_FALSE(e->isDead);
  }
}

TEST_F(TalkEventTest, AMeetingMakesOneMidBossAndPlaysAgainAfterARestart) {
  TalkEvent* e = Place(1);
  PutHeroine(*e, -100.0f, 0.0f);
  e->CheckTerrain();
  ASSERT_GT(TalkToTheEnd(*e), 0);
  ASSERT_EQ(CountKind(250), 1);

  // Put back at its spawn point while asleep (param = spawnParam): it stays gone.
  e->param = e->spawnParam;
  // Back at its spawn param, CheckTerrain leaves it in param 3 with no new talk and no second
  // mid-boss.
  e->CheckTerrain();
  EXPECT_EQ(e->param, 3);
  EXPECT_EQ(StageState.talkActive, 0);
  EXPECT_EQ(CountKind(250), 1);

  // A restart makes the event anew: the walk-up and the talk play again, and the mid-boss
  // comes only after them.
  ClearEnemyObjects();
  // A freshly placed event keeps nothing of the earlier meeting, so 600 px away it begins a
  // walk-up with freeze set, and no mid-boss appears until its talk ends.
  TalkEvent* again = Place(1);
  PutHeroine(*again, -600.0f, 0.0f);
  again->CheckTerrain();
  EXPECT_EQ(again->param, 1);
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(StageState.freeze, 1);
  EXPECT_EQ(CountKind(250), 0);
  ASSERT_GT(TalkToTheEnd(*again), 0);
  EXPECT_EQ(again->param, 3);
  EXPECT_EQ(CountKind(250), 1);
}

// For each intro kind 3..7, the end of the talk sets eventSeen[kind - 2], kills the event and
// releases freeze and talkActive. A new event of the same kind then stays at param 0.
TEST_F(TalkEventTest, WorldIntrosSetTheirSeenFlagAndGo) {
  for (int kind = 3; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    ClearEnemyObjects();
    TalkEvent* e = Place(kind);
    e->CheckTerrain();
    ASSERT_GT(TalkToTheEnd(*e), 0);
    EXPECT_EQ(GameData.eventSeen[kind - 2], 1);
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_EQ(StageState.talkActive, 0);
    TalkEvent* again = Place(kind);
    again->CheckTerrain();
    EXPECT_EQ(again->param, 0);
  }
}

// The opening records nothing when it ends: no seen flag and no stage clear. A second opening
// placed afterwards therefore starts again with param 1.
TEST_F(TalkEventTest, OpeningSetsNoFlagAndPlaysAgainOnAFreshStart) {
  TalkEvent* e = Place(0);
  e->CheckTerrain();
  EXPECT_EQ(StageState.freeze, 0);  // the world is not frozen, only talkActive holds it
  ASSERT_GT(TalkToTheEnd(*e), 0);
  EXPECT_TRUE(e->isDead);
  for (int d : GameData.eventSeen) EXPECT_EQ(d, 0);
  for (int a : GameData.stageClear) EXPECT_EQ(a, 0);
  TalkEvent* again = Place(0);
  again->CheckTerrain();
  EXPECT_EQ(again->param, 1);
}

TEST_F(TalkEventTest, MoonArrivalClearsTheStageSavesAndOpensWorldSeven) {
  // World 6, stage 5, slot 1, a secret exit and cursor (4, 2) are set beforehand, so every value
  // checked below shows a change made by the end of the moon talk.
  GameData.currentSlot = 1;
  MapState.world = 6;
  MapState.stage = 5;
  StageSelectData.world = 6;
  PlaceMapCursor(4, 2);
  StageState.secretExit = 1;
  TalkEvent* e = Place(10);
  e->CheckTerrain();
  // Seven lines and the final step: with ChangeF held, setup, seven lines from frame 2, end in 9.
  EXPECT_EQ(TalkToTheEnd(*e), 9);
  EXPECT_EQ(GameData.stageClear[55], 1);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(StageState.secretExit, 0);
  EXPECT_TRUE(e->isDead);
  // The end of the talk starts transition type 4 at frame 0 and alpha 255, asks for the stage
  // select, moves both world numbers to 7 and puts the cursor back at column 0, row 0.
  EXPECT_EQ(TransitionState.type, 4);
  EXPECT_EQ(TransitionState.frame, 0);
  EXPECT_EQ(TransitionState.alpha, 255);
  EXPECT_EQ(StageState.goStageSelect, 1);
  EXPECT_EQ(StageSelectData.world, 7);
  EXPECT_EQ(MapState.world, 7);
  EXPECT_EQ(StageSelectData.cursorColumn, 0);
  EXPECT_EQ(StageSelectData.cursorRow, 0);
  EXPECT_EQ(StageSelectData.cursorX, 100);
  EXPECT_EQ(StageSelectData.cursorY, 76);
  // World 7's map picture was loaded for the world map.
  bool picture = false;
  for (const std::string& line : LunaLog::Captured())
    picture = picture || line.find("img/stageselect/world07.png") != std::string::npos;
  EXPECT_TRUE(picture);
  // Slot 1 writes save01.dat, whose first line holds the world (7 here).
  const auto lines = savefix::FileLines(Path("save01.dat"));
  ASSERT_GE(lines.size(), 62u);
  EXPECT_EQ(lines[0], "7");
  EXPECT_EQ(lines[1], "0 0");
  EXPECT_EQ(lines[6 + 55], "1 0 0");  // stage 6-5's clear, secret and moon-shard flags
}

// Each row draws one NPC frame into slot 39 and checks the cut rectangle, the screen spot and the
// counter. The screen spot is the NPC position minus the camera minus the origin offset: for Asuka
// waiting that is 500 - 100 - 16 = 384 and 300 - 50 - 46 = 204. The counter is left as it was
// except at its wrap value, 16 for Asuka waiting and 20 for Tubaki leaving, where it becomes 0.
TEST_F(TalkEventTest, NpcDrawersCutTheirPoses) {
  struct Case {
    const char* what;
    int kind, pose, counter;  // animCounter before the draw
    float sx, sy, sw, sh, ox, oy;
    int counterAfter;
  };
  const Case cases[] = {
      {"Asuka waiting, picture 1", 1, 9, 5, 160, 276, 32, 78, 16, 46, 5},
      {"Asuka waiting wraps at 16", 1, 9, 16, 128, 276, 32, 78, 16, 46, 0},
      {"Asuka leaving, picture 2", 1, 6, 8, 60, 202, 30, 74, 15, 37, 8},
      {"Tubaki waiting, picture 3", 2, 9, 15, 280, 194, 40, 64, 20, 32, 15},
      {"Tubaki leaving wraps at 20", 2, 6, 20, 0, 128, 40, 66, 20, 33, 0},
      {"Tubaki leaving, picture 3", 2, 6, 19, 120, 128, 40, 66, 20, 33, 19},
  };
  CameraState.x = 100.0f;
  CameraState.y = 50.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TalkEvent e;
    e.npcX = 500.0f;
    e.npcY = 300.0f;
    e.npcPose = c.pose;
    e.npcPrevPose = c.pose;
    e.animCounter = c.counter;
    // Emptying slot 39 first means Quads(39) holds only this draw.
    SlotSprite(39)->ResetBuffer();
    if (c.kind == 1)
      DrawAsukaNpc(e);
    else
      DrawTubakiNpc(e);
    const auto q = StageRunner::Quads(39);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.sw);
    EXPECT_FLOAT_EQ(q[0].sh, c.sh);
    EXPECT_FLOAT_EQ(q[0].x, 500.0f - 100.0f - c.ox);
    EXPECT_FLOAT_EQ(q[0].y, 300.0f - 50.0f - c.oy);
    EXPECT_EQ(e.animCounter, c.counterAfter);
  }
  // A new pose starts its loop from the first picture.
  TalkEvent e;
  e.npcPose = 6;
  e.npcPrevPose = 9;
  e.animCounter = 7;
  DrawAsukaNpc(e);
  EXPECT_EQ(e.animCounter, 0);
  EXPECT_EQ(e.npcPrevPose, 6);
}

// Kind 9, even forced to param 1, draws nothing, leaves talkDone at 1 and keeps the event alive.
TEST_F(TalkEventTest, UnknownKindsNeitherStartNorDraw) {
  TalkEvent* e = Place(9);
  e->param = 1;  // even in a talking state
  SlotSprite(39)->ResetBuffer();
  e->DrawFrame();
  EXPECT_TRUE(StageRunner::Quads(39).empty());
  EXPECT_EQ(talkDone, 1);
  EXPECT_FALSE(e->isDead);
}

}  // namespace

}  // namespace talk_event_test
}  // namespace
