// The sheep-counting boss: which sheep count, the jingle at each hundred, the end of the count
// (once, from the count only), the counter line in both languages, the approach and the scenes'
// hooks, and a whole sheep stage from the approach to the world map in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossHituji.h"
#include "platform/CFontSprite2D.h"
#include "platform/LunaSound.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectFactory.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/LfdWriter.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "support/TgaWriter.h"
#include "support/WavWriter.h"
#include "talk/Talk.h"

namespace {
namespace boss_hituji_test {

namespace {

// A flat meadow: floor tops at y 440, the heroine at column 2, the boss at column 12.
FixtureStage Meadow() {
  std::vector<std::string> rows(14, std::string(60, '.'));
  rows[11][2] = 'P';
  rows[11][12] = 'B';
  rows[12] = rows[13] = std::string(60, '#');
  FixtureMap m = FixtureMap::FromPicture(rows);
  m.objectLegend['B'] = FixtureObject{0, 0, 308};
  FixtureStage st;
  st.world = 8;
  st.stage = 2;
  st.maps = {m};
  return st;
}

class HitujiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    run_.Load(Meadow());
    const std::vector<uint8_t> wav = MakeWav(8000, 1, 8000);
    run_.Fixture().WriteFile("SE/1UP.wav", std::string(wav.begin(), wav.end()));
    LoadCommonSounds();
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
  }
  Boss_Hituji& MakeBoss(float x, float y, int state, int subState) {
    CreateEnemyObject(x, y + 12.0f, 308, 0, 0.0f, 0, 0);
    Boss_Hituji& b = *static_cast<Boss_Hituji*>(CurrentBoss.get());
    b.state = state;
    b.subState = subState;
    return b;
  }
  static cEnemyObjectBase* AddObject(int kind, int param) {
    cEnemyObjectBase* o = CreateEnemyObject(300.0f, 100.0f, kind, 0, 0.0f, 0, 0);
    o->param = param;
    return o;
  }
  static int Jingle() { return SoundHandle("SE/1UP.wav"); }
  TempDir saves_;
  StageRunner run_;
};

TEST_F(HitujiTest, CountsTheSheepTaggedThisUpdateOnly) {
  struct Case {
    int kind, param, subState;
    int counted;
  } cases[] = {{160, 10000, 3, 1}, {160, 10010, 3, 0}, {160, 9999, 3, 0}, {161, 10000, 3, 0},
               {160, 10000, 2, 0}, {160, 10000, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.param << " " << c.subState);
    ClearObjectLists();
    Boss_Hituji& b = MakeBoss(900, 300, 4, c.subState);
    AddObject(c.kind, c.param);
    b.Move();
    EXPECT_EQ(b.counter, c.counted);
  }
}

TEST_F(HitujiTest, TheJingleRingsAtEachHundredOnceAnUpdate) {
  ASSERT_GE(Jingle(), 0);
  struct Case {
    int before, sheep, after;
    bool rings;
  } cases[] = {{99, 2, 101, true}, {98, 1, 99, false}, {100, 1, 101, false}, {199, 1, 200, true},
               {0, 0, 0, false},   {899, 3, 902, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ClearObjectLists();
    Boss_Hituji& b = MakeBoss(900, 300, 4, 3);
    b.counter = c.before;
    for (int i = 0; i < c.sheep; ++i) AddObject(160, 10000);
    LunaSound::Stop(Jingle());
    b.Move();
    EXPECT_EQ(b.counter, c.after);
    EXPECT_EQ(LunaSound::IsPlaying(Jingle()), c.rings);
  }
}

TEST_F(HitujiTest, TheThousandthSheepEndsTheCountOnceFromTheCountOnly) {
  Boss_Hituji& b = MakeBoss(900, 300, 4, 3);
  b.counter = 999;
  AddObject(160, 10000);
  AddObject(160, 10000);
  b.Move();
  EXPECT_EQ(b.counter, 1001);
  EXPECT_EQ(b.state, 10);
  EXPECT_EQ(StageState.talkActive, 1);
  // Any other state keeps its own course, however high the count.
  for (int state : {0, 1, 10, 11}) {
    SCOPED_TRACE(state);
    EndTalk(TalkData);
    Boss_Hituji& other = MakeBoss(900, 300, state, 3);
    other.counter = 1000;
    other.Move();
    EXPECT_EQ(other.state, state);
    EXPECT_EQ(StageState.talkActive, 0);
  }
}

TEST_F(HitujiTest, LandingFreezesTheWorldOnlyInTheApproach) {
  for (int state : {0, 4}) {
    Boss_Hituji& b = MakeBoss(900, 300, state, 0);
    StageState.freeze = 0;
    Player.onGround = 1;
    b.Collide();
    EXPECT_EQ(StageState.freeze, state == 0 ? 1 : 0);
    Player.onGround = 0;
    StageState.freeze = 0;
    b.Collide();
    EXPECT_EQ(StageState.freeze, 0);
  }
}

TEST_F(HitujiTest, TheApproachEndsWithinOneHundredTwentyPixelsOfTheRaisedPlace) {
  struct Case {
    float startDistance;  // before the 3 px step
    bool talks;
  } cases[] = {{123.0f, true}, {123.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDistance);
    EndTalk(TalkData);
    Boss_Hituji& b = MakeBoss(1000, 500, 0, 0);
    EXPECT_EQ(b.y, 500.0f) << "placed 12 px above its map position";
    Player.posY = Player.y = 500.0f;
    Player.posX = Player.x = 1000.0f - c.startDistance;
    b.Draw();
    EXPECT_EQ(Player.posX, 1000.0f - c.startDistance + 3.0f);
    EXPECT_EQ(b.state, c.talks ? 1 : 0);
    EXPECT_EQ(Player.motion, c.talks ? MotionStandR : MotionDashR);
  }
}

TEST_F(HitujiTest, TheScenesSwitchTheCountOnAndHandTheStageOverWithoutAchievements) {
  Boss_Hituji& b = MakeBoss(900, 300, 1, 0);
  BeginTalk(TalkData);
  StageState.freeze = 1;
  Player.noDamageSoFar = 0;
  b.Draw();  // the setup frame
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(CurrentBgmNumber, 44);
  TalkData.step = 84;  // past the last line
  b.Draw();
  EXPECT_EQ(b.state, 4);
  EXPECT_EQ(b.subState, 3);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(Player.noDamageSoFar, 1);
  EXPECT_EQ(CurrentBgmNumber, 43);
  // The closing scene.
  b.state = 10;
  BeginTalk(TalkData);
  b.Draw();
  TalkData.step = 42;
  b.Draw();
  EXPECT_EQ(b.state, 11);
  EXPECT_EQ(StageState.stageCleared, 1);
  EXPECT_EQ(StageState.clearPhase, 5);
  EXPECT_EQ(StageState.secretExit, 0);
  EXPECT_EQ(GameData.stageClear[StageIndex(8, 2)], 1);
  for (int a = 0; a < kAchievementCount; ++a) EXPECT_EQ(AchievementData.state[a], 0) << a;
  b.Draw();
  EXPECT_EQ(b.state, 11);
}

// An ASCII-only font: the quads of a frame tell where each English or ASCII text was drawn.
class HitujiCounterLine : public HitujiTest {
 protected:
  void SetUp() override {
    HitujiTest::SetUp();
    // x offset 3: a fixed-pitch glyph stands at the pen + 3, a proportional one at the pen + 1.
    const std::vector<uint8_t> lfd = testsupport::BuildLfd(testsupport::AsciiFontLayout("countfont_0"));
    const std::vector<uint8_t> tga = testsupport::BuildTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    run_.Fixture().WriteFile("countfont.lfd", std::string(lfd.begin(), lfd.end()));
    run_.Fixture().WriteFile("countfont_0.tga", std::string(tga.begin(), tga.end()));
    if (FontSprites.size() < 3) FontSprites.resize(3, nullptr);
    saved_ = FontSprites[0];
    FontSprites[0] = CFontSprite2D::Create("countfont.lfd", ".tga", 14, 8192);
  }
  void TearDown() override {
    if (FontSprites[0]) FontSprites[0]->Release();
    FontSprites[0] = saved_;
    HitujiTest::TearDown();
  }
  // The glyphs' left edges and tops after one Draw of the boss.
  std::vector<std::pair<float, float>> Glyphs(Boss_Hituji& b) {
    FontSprites[0]->Begin(0);
    b.Draw();
    FontSprites[0]->End();
    std::vector<std::pair<float, float>> out;
    const auto& v = FontSprites[0]->SheetSprite(0)->Vertices();
    for (std::size_t k = 0; k + 5 < v.size(); k += 6) out.push_back({v[k].x, v[k].y});
    return out;
  }
  CFontSprite2D* saved_ = nullptr;
};

TEST_F(HitujiCounterLine, TheLineFollowsTheLanguageAndShowsOnlyOnceTheCountRuns) {
  ASSERT_NE(FontSprites[0], nullptr);
  struct Case {
    int language, subState, count;
    std::size_t glyphs;        // "Cleaved Jeeves:" 14, the count, "Bleat-Em-Up" 11; Japanese: the count + "HITsuji" 7
    std::vector<float> starts;  // the first glyph of each run
  } cases[] = {{2, 3, 160, 28, {365 + 1, 565 + 3, 635 + 1}}, {1, 3, 160, 10, {620 + 3, 700 + 3}},
               {0, 4, 160, 10, {620 + 3, 700 + 3}},          {2, 2, 160, 0, {}},
               {2, 11, 1001, 29, {365 + 1, 565 + 3, 635 + 1}}, {1, 3, 0, 8, {620 + 3, 700 + 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << c.subState << " " << c.count);
    GameData.Language = c.language;
    Boss_Hituji& b = MakeBoss(900, 300, 4, c.subState);
    b.counter = c.count;
    const auto glyphs = Glyphs(b);
    EXPECT_EQ(glyphs.size(), c.glyphs);
    for (float x : c.starts) {
      EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& g) { return g.first == x; })) << x;
    }
    for (const auto& g : glyphs) EXPECT_EQ(g.second, 20.0f);
  }
}

// The whole sheep stage: approach, opening scene, a thousand sheep knocked out by stomps (each
// tagged and counted in its own update), the closing scene and the world map.
class HitujiStageRun : public HitujiTest, public ::testing::WithParamInterface<int> {};

TEST_P(HitujiStageRun, FromTheApproachToTheWorldMap) {
  GameData.Language = GetParam();
  Player.noDamage = 1;
  Boss_Hituji* b = static_cast<Boss_Hituji*>(CurrentBoss.get());
  ASSERT_NE(b, nullptr);
  auto stepUntil = [&](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) run_.Step(1);
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return b->state == 1; }, 400)) << "the approach";
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(stepUntil([&] { return b->state == 4; }, 200)) << "the opening scene";
  run_.Buttons(0);
  EXPECT_EQ(b->subState, 3);
  EXPECT_EQ(CurrentBgmNumber, 43);
  int made = 0;
  for (int frame = 0; frame < 3000 && b->state == 4; ++frame) {
    if (frame % 2 == 0) {
      cEnemyObjectBase* sheep = CreateEnemyObject(Player.posX + 60.0f, Player.posY, 160, 0, 0.0f, 0, 0);
      sheep->stomped = 1;  // as a stomp leaves it
      sheep->stateTimer = 0;
      ++made;
    }
    run_.Step(1);
    ASSERT_LE(b->counter, made);
  }
  ASSERT_EQ(b->state, 10);
  EXPECT_EQ(b->counter, 1000);
  EXPECT_EQ(made, 1000);
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(stepUntil([&] { return b->state == 11; }, 100)) << "the closing scene";
  run_.Buttons(0);
  EXPECT_EQ(CurrentBgmNumber, 44);
  EXPECT_EQ(GameData.stageClear[StageIndex(8, 2)], 1);
  EXPECT_EQ(b->counter, 1000);  // still shown, frozen, through the clear (the boss goes with the stage)
  ASSERT_TRUE(stepUntil([&] { return CurrentScene == SceneStageSelect; }, 300));
  EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HitujiStageRun, ::testing::Values(2, 1));

}  // namespace

}  // namespace boss_hituji_test
}  // namespace
