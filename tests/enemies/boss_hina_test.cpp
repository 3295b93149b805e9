// The race boss: the runs, jumps and voices of the race script, slow motion, the three waits and
// their spawns, the start of the race, the middle talk and the last fight, the waits of state 6,
// the achievements and the hand-off, the mend for a called mid-boss that leaves without dying,
// the sprite, and a whole race on a fixture stage in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossHina.h"
#include "platform/LunaSound.h"
#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "support/WavWriter.h"
#include "talk/Talk.h"
#include "talk/TalkHinaScenes.h"
#include "talk/TalkScene.h"

namespace {
namespace boss_hina_test {

namespace {

constexpr int kColumns = 280;  // 11,200 px: the camera can reach x 9880
constexpr int kHinaColumn = 20;
constexpr int kLowFloorColumn = 185;

// A long stage: floor tops at y 680 up to column 184, then at y 920 (where Hina waits at y 880),
// so the heroine stays on screen while the scroll climbs at first and sinks after the cactus.
// The heroine starts at column 2, Hina at column 20.
FixtureStage RaceStage() {
  std::vector<std::string> rows(26, std::string(kColumns, '.'));
  for (int r = 18; r < 26; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (c < kLowFloorColumn || r >= 24) rows[r][c] = '#';
  rows[17][2] = 'P';
  rows[17][kHinaColumn] = 'H';
  FixtureMap m = FixtureMap::FromPicture(rows);
  m.objectLegend['H'] = FixtureObject{0, 0, 303};
  FixtureStage st;
  st.world = 3;
  st.stage = 7;
  st.maps = {m};
  return st;
}

class HinaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    run_.Load(RaceStage());
    const std::vector<uint8_t> wav = MakeWav(8000, 1, 8000);
    for (int v = 0; v < kHinaVoiceCount; ++v)
      run_.Fixture().WriteFile(HinaVoiceFile(v), std::string(wav.begin(), wav.end()));
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
  }
  // The boss of the stage is made again where a test wants it (the factory's own path).
  Boss_Hina& MakeHina(float x, float y, int state) {
    CreateEnemyObject(x, y + 16.0f, 303, 0, 0.0f, 0, 0);
    run_.PrepareSlots();  // the test texture where the sheet failed to load
    Boss_Hina& b = *static_cast<Boss_Hina*>(CurrentBoss.get());
    b.state = b.prevState = state;
    return b;
  }
  static bool Voice(int v) { return LunaSound::IsPlaying(BossVoiceHandles[HinaVoiceHandleIndex(v)]); }
  static void StopVoices() {
    for (int v = 0; v < kHinaVoiceCount; ++v) LunaSound::Stop(BossVoiceHandles[HinaVoiceHandleIndex(v)]);
  }
  // The race script at a pattern's first update, the camera far behind.
  static void AtPattern(Boss_Hina& b, int pattern, float x, float y) {
    b.state = b.prevState = 3;
    b.pattern = pattern;
    b.stateTimer = 0;
    b.x = x;
    b.y = y;
    b.vy = 0.0f;
    b.maxFall = 1.0f;
    b.onGround = 0;
    CameraState.x = 0.0f;
  }
  static cEnemyObjectBase* LastObject() {
    return ObjectLists::EnemyObjects.empty() ? nullptr : ObjectLists::EnemyObjects.back();
  }
  static bool InList(const cEnemyObjectBase* o) {
    for (const cEnemyObjectBase* e : ObjectLists::EnemyObjects)
      if (e == o) return true;
    return false;
  }
  static void Remove(cEnemyObjectBase* o) {
    o->isDead = 1;
    CullObjects();
  }
  TempDir saves_;
  StageRunner run_;
};

TEST_F(HinaTest, TheApproachEndsWithinTwoHundredPixelsAndTheWorldFreezesOnLanding) {
  struct Case {
    float startDistance;  // before the 3 px step
    bool talks;
  } cases[] = {{203.0f, true}, {203.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDistance);
    EndTalk(TalkData);
    Boss_Hina& b = MakeHina(1000, 500, 0);
    EXPECT_EQ(b.y, 500.0f) << "placed 16 px above its map position";
    Player.posY = Player.y = 500.0f;
    Player.posX = Player.x = 1000.0f - c.startDistance;
    b.Draw();
    EXPECT_EQ(b.state, c.talks ? 1 : 0);
    EXPECT_EQ(Player.motion, c.talks ? MotionStandR : MotionDashR);
    EXPECT_EQ(StageState.talkActive, c.talks ? 1 : 0);
  }
  Boss_Hina& b = MakeHina(1000, 500, 0);
  StageState.freeze = 0;
  Player.onGround = 0;
  b.Collide();
  EXPECT_EQ(StageState.freeze, 0);
  Player.onGround = 1;
  b.Collide();
  EXPECT_EQ(StageState.freeze, 1);
  b.Move();
  EXPECT_EQ(b.anim, 0);
}

TEST_F(HinaTest, RunsEndAtTheirFixedPlaces) {
  struct Case {
    int pattern, lastFrame;
    float endX, endY;
  } cases[] = {{0, 290, 3760.0f, 640.0f}, {2, 340, 7600.0f, 880.0f}, {4, 340, 10280.0f, 880.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Boss_Hina& b = MakeHina(500, 300, 3);
    AtPattern(b, c.pattern, 500.0f, 300.0f);
    for (int f = 1; f < c.lastFrame; ++f) {
      b.Move();
      if (f == 100) {
        EXPECT_EQ(b.x, 500.0f + 400.0f) << "4 px an update";
      }
    }
    EXPECT_EQ(b.pattern, c.pattern);
    b.Move();
    EXPECT_EQ(b.pattern, c.pattern + 1);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_EQ(b.x, c.endX);
    EXPECT_EQ(b.y, c.endY + b.vy) << "Move's own fall follows the placing";
  }
}

TEST_F(HinaTest, JumpsAndVoicesOfTheRunsAndTheFallTakenTwice) {
  struct Case {
    int pattern, frame;
    float vy;   // set by the script in that update
    int voice;  // played in that update, -1 none
  } cases[] = {{0, 30, -4.0f, HinaJump01}, {0, 140, -5.0f, -1},       {2, 10, -4.0f, -1},
               {2, 140, -5.0f, HinaJump02}, {4, 10, -4.0f, HinaJump01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " frame " << c.frame);
    Boss_Hina& b = MakeHina(500, 300, 3);
    AtPattern(b, c.pattern, 500.0f, 300.0f);
    for (int f = 1; f < c.frame; ++f) b.Move();
    StopVoices();
    const float y0 = b.y;
    b.Move();
    // The script adds vy to y, then Move's fall adds it once more after gravity's 0.1.
    EXPECT_EQ(b.vy, c.vy + 0.1f);
    EXPECT_EQ(b.y, (y0 + c.vy) + (c.vy + 0.1f));
    for (int v = 0; v < kHinaVoiceCount; ++v) EXPECT_EQ(Voice(v), v == c.voice) << "voice " << v;
  }
}

TEST_F(HinaTest, SlowMotionSpeedsUpOnlyTheFirstRun) {
  StageState.slowDivisor = 3;
  StageState.slowFrames = 400;  // Move alone does not count it down
  struct Case {
    int frame;
    float vy;  // after the update
  } cases[] = {{1, -6.0f + 0.1f}, {30, -6.0f + 0.1f}, {120, -6.0f + 0.1f}, {121, -6.0f + 0.1f + 0.1f},
               {140, -14.0f + 0.1f}};
  Boss_Hina& b = MakeHina(500, 300, 3);
  AtPattern(b, 0, 500.0f, 300.0f);
  std::size_t next = 0;
  for (int f = 1; f <= 140; ++f) {
    b.Move();
    EXPECT_EQ(b.vx, 12.0f);
    if (next < std::size(cases) && cases[next].frame == f) {
      EXPECT_FLOAT_EQ(b.vy, cases[next].vy) << "frame " << f;
      ++next;
    }
  }
  EXPECT_EQ(b.x, 500.0f + 12.0f * 140.0f);
  // The second run ignores it.
  AtPattern(b, 2, 500.0f, 300.0f);
  for (int f = 1; f <= 10; ++f) b.Move();
  EXPECT_EQ(b.vx, 4.0f);
  EXPECT_EQ(b.vy, -4.0f + 0.1f);
  EXPECT_EQ(b.x, 540.0f);
}

TEST_F(HinaTest, WaitsEndOnTheCameraAloneAndCallTheirMidBosses) {
  struct Case {
    int pattern;
    float cameraX;
    int kind;  // the mid-boss called, 0 for the third wait (the talk)
    float dx, dy, speed;
    int voice;
  } cases[] = {{1, 3100.0f, 252, 100.0f, 110.0f, -2.0f, HinaMagic01},
               {3, 7000.0f, 253, 100.0f, -40.0f, -4.0f, HinaMagic02},
               {5, 9880.0f, 0, 0, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Boss_Hina& b = MakeHina(500, 300, 3);
    AtPattern(b, c.pattern, 3000.0f, 640.0f);
    b.maxFall = 0.0f;
    Player.x = Player.posX = 100.0f;  // far behind: it does not matter
    Player.motion = MotionDashR;
    Player.vx = 3.0f;
    CameraState.scrollSpeed = 2.0f;
    CameraState.scrollAngle = 500;
    CameraState.x = c.cameraX - 1.0f;
    const std::size_t objects = ObjectLists::EnemyObjects.size();
    for (int f = 0; f < 5; ++f) b.Move();
    EXPECT_EQ(b.pattern, c.pattern);
    EXPECT_EQ(b.state, 3);
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), objects);
    StopVoices();
    CameraState.x = c.cameraX;
    b.x = 3000.0f;
    b.y = 640.0f;
    b.vy = 0.0f;
    b.Move();
    if (c.kind == 0) {
      EXPECT_EQ(b.state, 4);
      EXPECT_EQ(b.stateTimer, 0);
      EXPECT_EQ(StageState.talkActive, 1);
      EXPECT_EQ(TalkData.step, 0);
      EXPECT_EQ(Player.motion, MotionStandR);
      EXPECT_EQ(Player.vx, 0.0f);
      EndTalk(TalkData);
      continue;
    }
    EXPECT_EQ(b.pattern, c.pattern + 1);
    EXPECT_EQ(b.stateTimer, 0);
    ASSERT_EQ(ObjectLists::EnemyObjects.size(), objects + 1);
    const cEnemyObjectBase* m = LastObject();
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_EQ(m->spawnX, 3000.0f + c.dx);
    EXPECT_EQ(m->spawnY, 640.0f + c.dy);
    EXPECT_EQ(m->vx, c.speed);
    EXPECT_EQ(m->param, 0);
    EXPECT_EQ(CameraState.mode, 1);
    EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
    EXPECT_EQ(CameraState.scrollAngle, 0);
    EXPECT_TRUE(Voice(c.voice));
  }
}

TEST_F(HinaTest, TheStartSetsHpAndTheScrollUpAndRightForSeventyOneUpdates) {
  Boss_Hina& b = MakeHina(500, 300, 2);
  b.prevState = 1;  // entered from the opening scene
  for (int update = 1; update <= 71; ++update) {
    b.Move();
    ASSERT_EQ(b.state, 2) << update;
  }
  EXPECT_EQ(b.stateTimer, 70);
  EXPECT_EQ(b.hp, 9990.0f);
  EXPECT_EQ(b.maxHp, 9990.0f);
  EXPECT_EQ(CameraState.mode, 1);
  EXPECT_EQ(CameraState.scrollAngle, -1000);
  EXPECT_EQ(CameraState.scrollSpeed, 2.0f);
  b.Move();
  EXPECT_EQ(b.state, 3);
  EXPECT_EQ(b.pattern, 0);
  EXPECT_EQ(b.stateTimer, 0);
  // Angle -1000 of 65536: 2 cos(0.0959 rad) = 1.9908 right, 2 sin = 0.1916 up.
  CameraState.scrollFrames = 30;
  CameraState.x = 1000.0f;
  CameraState.y = 300.0f;
  UpdateCamera();
  EXPECT_NEAR(CameraState.x, 1001.9908f, 1e-3f);
  EXPECT_NEAR(CameraState.y, 300.0f - 0.19158f, 1e-3f);
}

TEST_F(HinaTest, TheMiddleTalkSendsTheLastMidBossAndHinaRunsOnRight) {
  Boss_Hina& b = MakeHina(500, 300, 4);
  b.x = 10300.0f;
  b.y = 880.0f;
  CameraState.scrollSpeed = 2.0f;
  BeginTalk(TalkData);
  b.Draw();  // the scene's setup
  EXPECT_EQ(b.state, 4);
  EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
  EXPECT_EQ(StageState.talkActive, 1);
  StopVoices();
  TalkData.step = 8;  // the last line advanced from: the final step
  b.Draw();
  EXPECT_EQ(b.state, 5);
  EXPECT_EQ(b.pattern, 0);
  EXPECT_EQ(StageState.talkActive, 0);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_TRUE(Voice(HinaMagic01));
  const cEnemyObjectBase* k = LastObject();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->kind, 254);
  EXPECT_EQ(k->spawnX, 10580.0f);
  EXPECT_EQ(k->spawnY, 707.0f);
  EXPECT_EQ(k->vx, -4.0f);
  EXPECT_EQ(CameraState.mode, 1);
  EXPECT_EQ(CameraState.scrollAngle, 0);
  // However long the fight: Draw zeroes the timer, so every update runs her 4 px right.
  b.maxFall = 0.0f;
  b.vy = 0.0f;
  for (int frame = 0; frame < 500; ++frame) {
    b.Draw();
    b.Move();
  }
  EXPECT_EQ(b.state, 5);
  EXPECT_EQ(b.x, 10300.0f + 4.0f * 500.0f);
  EXPECT_EQ(b.vx, 4.0f);
}

TEST_F(HinaTest, StateSixEndsAfterNinetyOneFrozenDrawsOrAboutFortySixPlayedFrames) {
  // Frozen (paused): Draw alone counts, from 0.
  {
    Boss_Hina& b = MakeHina(500, 300, 6);
    b.stateTimer = 0;
    int draws = 0;
    while (b.state == 6 && draws < 200) {
      b.Draw();
      ++draws;
    }
    EXPECT_EQ(draws, 91);
    EXPECT_EQ(b.state, 7);
    EXPECT_EQ(StageState.talkActive, 1);
  }
  EndTalk(TalkData);
  // Played: the last mid-boss's death moved 5 to 6 in a collision pass; Draw and Move both count,
  // Move's first update in the new state restarting the count.
  {
    Boss_Hina& b = MakeHina(500, 300, 5);
    b.Draw();
    b.Move();
    AdvanceCurrentBossState();
    ASSERT_EQ(b.state, 6);
    ObjectLists::PlayerBulletPool[3]->active = 1;
    int frames = 0;
    while (b.state == 6 && frames < 200) {
      b.Draw();
      if (b.state == 6) b.Move();
      ++frames;
    }
    EXPECT_EQ(frames, 47) << "about 46: Move's first update in the state restarts the count";
    EXPECT_EQ(b.state, 7);
    EXPECT_EQ(ObjectLists::PlayerBulletPool[3]->active, 0) << "shots and effects off for the monologue";
    EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
  }
}

TEST_F(HinaTest, TheMonologueGivesTheAchievementsAndHandsTheStageOver) {
  struct Case {
    int noDamageSoFar, before, after;
  } cases[] = {{1, 0, 2}, {0, 0, 1}, {0, 2, 2}, {1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.noDamageSoFar << " " << c.before);
    StageState.stageCleared = 0;
    GameData.stageClear[StageIndex(3, 7)] = 0;
    AchievementData.state[8] = 0;
    AchievementData.state[9] = c.before;
    Player.noDamageSoFar = static_cast<uint8_t>(c.noDamageSoFar);
    Boss_Hina& b = MakeHina(500, 300, 7);
    BeginTalk(TalkData);
    StageState.freeze = 1;
    b.Draw();  // setup
    TalkData.step = 5;
    b.Draw();
    EXPECT_EQ(b.state, 12);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_EQ(AchievementData.state[8], 2);
    EXPECT_EQ(AchievementData.state[9], c.after);
    EXPECT_EQ(StageState.stageCleared, 1);
    EXPECT_EQ(StageState.clearPhase, 5);
    EXPECT_EQ(StageState.secretExit, 0);
    EXPECT_EQ(GameData.stageClear[StageIndex(3, 7)], 1);
    b.Draw();  // the final state only draws
    EXPECT_EQ(b.state, 12);
  }
}

// A called mid-boss that leaves the list without dying (the rabbit falling out of the map) does
// what its death would have done; one whose death did its work changes nothing more.
TEST_F(HinaTest, ACalledMidBossGoneWithoutDyingLetsTheRaceGoOn) {
  struct Case {
    int pattern;         // the wait that calls it
    bool deathDidItsWork;  // the scroll already running when it goes
    float speed;
    int angle;
  } cases[] = {{1, false, 2.0f, 500}, {3, false, 2.0f, 0}, {1, true, 2.0f, 123}, {3, true, 1.5f, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " " << c.deathDidItsWork);
    Boss_Hina& b = MakeHina(500, 300, 3);
    AtPattern(b, c.pattern, 3000.0f, 640.0f);
    CameraState.x = 9000.0f;
    b.Move();
    ASSERT_EQ(b.pattern, c.pattern + 1);
    cEnemyObjectBase* m = LastObject();
    CameraState.x = 0.0f;  // the next wait stays far ahead
    for (int f = 0; f < 3; ++f) b.Move();
    EXPECT_EQ(CameraState.scrollSpeed, 0.0f) << "held while it is there";
    if (c.deathDidItsWork) {
      CameraState.scrollSpeed = c.speed;
      CameraState.scrollAngle = c.angle;
    }
    Remove(m);
    b.Move();
    EXPECT_EQ(CameraState.mode, 1);
    EXPECT_EQ(CameraState.scrollSpeed, c.speed);
    EXPECT_EQ(CameraState.scrollAngle, c.angle);
    CameraState.scrollSpeed = 0.0f;  // later stops are not its business
    b.Move();
    EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
  }
  // The last mid-boss gone in the fight ends it like its death; gone after its death, nothing.
  for (bool died : {false, true}) {
    Boss_Hina& b = MakeHina(500, 300, 4);
    BeginTalk(TalkData);
    b.Draw();
    TalkData.step = 8;
    b.Draw();
    ASSERT_EQ(b.state, 5);
    b.Move();
    EXPECT_EQ(b.state, 5);
    if (died) AdvanceCurrentBossState();
    Remove(LastObject());
    b.Move();
    EXPECT_EQ(b.state, 6) << "once, died or not: " << died;
    EXPECT_EQ(b.stateTimer, 0);
  }
}

TEST_F(HinaTest, ADefeatInTheRaceStartsTheMiddleTalkAndInTheFightTheWait) {
  struct Case {
    int state;
    float playerX;
    int anim;
    bool talk;
  } cases[] = {{3, 400.0f, 10, true}, {5, 600.0f, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    StageState.talkActive = 0;
    Boss_Hina& b = MakeHina(500, 300, c.state);
    b.hp = 0.0f;
    Player.x = Player.posX = c.playerX;
    Player.motion = MotionDashR;
    b.Collide();
    EXPECT_EQ(b.state, c.state + 1);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_EQ(b.lifeIconsLeft, 1);
    EXPECT_EQ(b.anim, c.anim);
    EXPECT_EQ(StageState.talkActive, c.talk ? 1 : 0);
    EXPECT_EQ(Player.motion, c.talk ? MotionStandR : MotionDashR);
    EndTalk(TalkData);
  }
}

TEST_F(HinaTest, TheSpriteComesFromTheSheetTableAndNoGaugeIsDrawn) {
  struct Case {
    int anim;
    int draws;  // frames drawn with it
    float sx, sy, w, h, ox, oy;
  } cases[] = {{2, 13, 88, 66, 44, 66, 22, 36}, {6, 21, 0, 198, 30, 69, 15, 35}, {10, 1, 256, 0, 32, 66, 16, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    Boss_Hina& b = MakeHina(500, 300, 12);
    b.x = 1234.0f;
    b.y = 456.0f;
    CameraState.x = 1000.0f;
    CameraState.y = 200.0f;
    b.anim = c.anim;
    const int slots[] = {39, 29};
    for (int i = 0; i < c.draws; ++i) {
      ResetSlotBuffers(slots, 2);
      b.Draw();
    }
    const auto q = StageRunner::Quads(39);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.w);
    EXPECT_FLOAT_EQ(q[0].sh, c.h);
    EXPECT_FLOAT_EQ(q[0].x, 234.0f - c.ox);
    EXPECT_FLOAT_EQ(q[0].y, 256.0f - c.oy);
    EXPECT_FLOAT_EQ(q[0].w, c.w);
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
    EXPECT_TRUE(StageRunner::Quads(29).empty());
  }
  Boss_Hina& b = MakeHina(500, 300, 12);
  b.anim = 3;  // no row: nothing
  const int slot = 39;
  ResetSlotBuffers(&slot, 1);
  b.Draw();
  EXPECT_TRUE(StageRunner::Quads(39).empty());
}

// The whole race on the fixture stage: approach, opening scene, three waits (the first two
// mid-bosses shot down, or the rabbit falling out of the map), the middle talk, the last fight,
// the monologue and the way back to the world map with the slot saved.
class HinaRaceRun : public HinaTest, public ::testing::WithParamInterface<int> {};

TEST_P(HinaRaceRun, FromTheApproachToTheWorldMap) {
  GameData.Language = GetParam();
  Player.noDamage = 1;
  Boss_Hina* b = static_cast<Boss_Hina*>(CurrentBoss.get());
  ASSERT_NE(b, nullptr);
  int frames = 0;
  auto stepUntil = [&](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i, ++frames) run_.Step(1);
    return done();
  };

  ASSERT_TRUE(stepUntil([&] { return b->state == 1; }, 400)) << "the approach";
  EXPECT_LE(std::hypot(b->x - Player.posX, b->y - Player.posY), 200.0f);
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(stepUntil([&] { return b->state != 1; }, 200)) << "the opening scene";
  run_.Buttons(BtnRight);  // she keeps up with the scroll
  EXPECT_EQ(b->state, 2);
  EXPECT_EQ(Player.noDamageSoFar, 1);
  // The talk's stop switched her immunity off; the mid-bosses fight for real, and this run is
  // the one that earns the no-damage achievement.
  Player.noDamage = 1;
  ASSERT_TRUE(stepUntil([&] { return b->state == 3; }, 100));
  // The first wait: the cactus. It and the rabbit leave without dying (down a hole, say): the
  // race goes on as their deaths would have made it.
  ASSERT_TRUE(stepUntil([&] { return b->pattern == 2; }, 2500)) << "camera " << CameraState.x;
  EXPECT_GE(CameraState.x, 3100.0f);
  cEnemyObjectBase* cactus = LastObject();
  ASSERT_EQ(cactus->kind, 252);
  run_.Step(30);
  EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
  if (InList(cactus)) Remove(cactus);
  ASSERT_TRUE(stepUntil([&] { return CameraState.scrollSpeed == 2.0f; }, 5)) << "the scroll resumes";
  EXPECT_EQ(CameraState.scrollAngle, 500);
  // The second: the rabbit.
  ASSERT_TRUE(stepUntil([&] { return b->pattern == 4; }, 3000)) << "camera " << CameraState.x;
  EXPECT_GE(CameraState.x, 7000.0f);
  cEnemyObjectBase* rabbit = LastObject();
  ASSERT_EQ(rabbit->kind, 253);
  run_.Step(30);
  EXPECT_EQ(CameraState.scrollSpeed, 0.0f);
  if (InList(rabbit)) Remove(rabbit);
  ASSERT_TRUE(stepUntil([&] { return CameraState.scrollSpeed == 2.0f; }, 5));
  EXPECT_EQ(CameraState.scrollAngle, 0);
  // The third: the middle talk, then the monster, whose death moves the race on.
  ASSERT_TRUE(stepUntil([&] { return b->state == 4; }, 2500)) << "camera " << CameraState.x;
  EXPECT_GE(CameraState.x, 9880.0f);
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(stepUntil([&] { return b->state == 5; }, 100)) << "the middle talk";
  run_.Buttons(BtnRight);
  cEnemyObjectBase* monster = LastObject();
  ASSERT_EQ(monster->kind, 254);
  const float hinaX = b->x;
  run_.Step(60);
  EXPECT_GT(b->x, hinaX + 200.0f) << "she runs on during the fight";
  ASSERT_EQ(b->state, 5);
  AdvanceCurrentBossState();  // what the monster's death does
  ASSERT_TRUE(stepUntil([&] { return b->state == 6; }, 1));
  ASSERT_TRUE(stepUntil([&] { return b->state == 7; }, 100)) << "the wait";
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(stepUntil([&] { return b->state == 12; }, 100)) << "the monologue";
  run_.Buttons(0);
  EXPECT_EQ(AchievementData.state[8], 2);
  EXPECT_EQ(AchievementData.state[9], 2);
  EXPECT_EQ(GameData.stageClear[StageIndex(3, 7)], 1);
  ASSERT_TRUE(stepUntil([&] { return CurrentScene == SceneStageSelect; }, 300));
  EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
  EXPECT_LT(frames, 9000);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HinaRaceRun, ::testing::Values(2, 1));

}  // namespace

}  // namespace boss_hina_test
}  // namespace
