// Falilina, the final boss: fills, drift, patterns and defeats on a bare object world, then the
// whole fight on a fixture stage from the approach to the title, in both languages.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ObjectTestWorld.h"
#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/Transition.h"
#include "enemies/Bosses.h"
#include "platform/LunaSound.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "support/WavWriter.h"
#include "talk/Talk.h"

namespace {
namespace boss_falilina_test {

namespace {

class FalilinaTest : public ObjectWorldTest {
 protected:
  void SetUp() override {
    ObjectWorldTest::SetUp();
    CurrentBgmNumber = 0;
    auto boss = std::make_unique<Boss_Falilina>();
    b = boss.get();
    int ix = 400, iy = 300;
    b->SetPosition(ix, iy);
    SetCurrentBoss(std::move(boss));
    StageState.bossPresent = 1;
  }
  // Puts her into `state` as if she had been there for a while, at stateTimer `t`.
  void Enter(int state, int t = 0, int pattern = 0) {
    b->state = b->prevState = state;
    b->stateTimer = t;
    b->pattern = pattern;
  }
  // Bullets (kind 400) in the list, in creation order.
  static std::vector<cEnemyObjectBase*> Bullets() {
    std::vector<cEnemyObjectBase*> out;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == 400) out.push_back(o);
    return out;
  }
  Boss_Falilina* b = nullptr;
};

TEST_F(FalilinaTest, FillsRiseAtTheirRateToTheirMaximumThenStartTheFightWithItsMusic) {
  struct Case {
    int state;
    float maxHp, rate;
    int lastUpdate;  // the fill ends on the update after stateTimer passes this
    int music;
    float hpAtFight;  // from 0: the first two fills reach their maximum; the last two end short
  } cases[] = {{4, 120.0f, 2.0f, 70, 10, 120.0f}, {6, 270.0f, 3.0f, 90, 11, 270.0f},
               {8, 760.0f, 8.0f, 70, 13, 8.0f * 71}, {10, 900.0f, 10.0f, 70, 15, 10.0f * 71}};
  for (const Case& c : cases) {
    Enter(c.state);
    b->hp = 0.0f;
    b->vx = 0.0f;
    CameraState = CameraStateRecord();
    b->Move();
    EXPECT_FLOAT_EQ(b->maxHp, c.maxHp) << c.state;
    EXPECT_FLOAT_EQ(b->hp, c.rate) << c.state;
    for (int u = 2; u <= c.lastUpdate; ++u) b->Move();
    EXPECT_EQ(b->state, c.state) << "still filling after update " << c.lastUpdate;
    b->Move();
    EXPECT_FLOAT_EQ(b->hp, c.hpAtFight) << c.state;
    EXPECT_EQ(b->state, c.state + 1);
    EXPECT_EQ(b->stateTimer, 0);
    EXPECT_EQ(b->pattern, 0);
    EXPECT_FLOAT_EQ(b->vx, 2.0f);
    EXPECT_EQ(CurrentBgmNumber, c.music);
    if (c.state == 4) {
      EXPECT_EQ(CameraState.mode, 1) << "the first fill starts the auto-scroll";
    }
    if (c.state == 6) {
      EXPECT_EQ(CameraState.scrollAngle, 0);
      EXPECT_FLOAT_EQ(CameraState.scrollSpeed, 1.0f) << "the second fight scrolls right";
    }
  }
}

TEST_F(FalilinaTest, HitsInFillsAndBeforeTheFightLowerHpButEndNothing) {
  for (int state : {0, 1, 2, 3, 4, 6, 8, 10}) {
    Enter(state, 10);
    b->hp = -5.0f;
    b->Collide();
    EXPECT_EQ(b->state, state);
    EXPECT_EQ(b->lifeIconsLeft, 4);
  }
  Enter(4, 10);
  b->hp = -5.0f;
  b->Move();
  EXPECT_FLOAT_EQ(b->hp, -5.0f + 2.0f) << "the fill carries on from the lowered HP";
}

TEST_F(FalilinaTest, RecoilAndHoverEachStepVerticalSpeedOnceAnUpdate) {
  struct Case {
    int invincible;
    float playerDy;  // heroine's y minus hers
    float vy0;
    float y;         // her y; the camera's top is 0
    float vy;        // expected after one Attack
  } cases[] = {
      {5, 100.0f, 0.0f, 297.0f, 0.0f - 0.3f},          // backs away up, once (an if, not a loop)
      {5, -100.0f, 0.0f, 297.0f, 0.0f + 0.3f},         // heroine above: down
      {5, 100.0f, -1.0f, 297.0f, -1.0f},               // no recoil past -1
      {0, 100.0f, 0.0f, 301.0f, 0.0f - 0.05f},         // below the band: up
      {0, 100.0f, 0.0f, 290.0f, 0.0f + 0.05f},         // above it: down
      {0, 100.0f, 1.0f, 290.0f, 1.0f},                 // not past 1
      {3, 100.0f, 0.5f, 301.0f, (0.5f - 0.3f) - 0.05f},  // recoil, then the band
  };
  for (const Case& c : cases) {
    Enter(5, 10, 1);
    b->invincibleFrames = c.invincible;
    b->vy = c.vy0;
    b->y = c.y;
    b->x = 400.0f;
    b->vx = 1.0f;
    Player.posX = 400.0f;
    Player.posY = c.y + c.playerDy;
    b->Attack();
    EXPECT_FLOAT_EQ(b->vy, c.vy) << c.invincible << " " << c.vy0 << " " << c.y;
    EXPECT_FLOAT_EQ(b->y, c.y + c.vy);
  }
}

TEST_F(FalilinaTest, DriftTurnsAtTheViewsEdgesWithTheStateStepAndCap) {
  struct Case {
    int state;
    float x, vx0;
    int anim0;
    float vx;  // after one Attack
    int anim;
  } cases[] = {
      {5, 601.0f, 0.5f, 0, 0.5f - 0.02f, 1},  {5, 199.0f, -0.5f, 1, -0.5f + 0.02f, 0},
      {7, 601.0f, -2.0f, 0, -2.0f, 1},        {7, 199.0f, 2.0f, 1, 2.0f, 0},
      {5, 400.0f, -0.5f, 0, -0.5f, 1},        {5, 600.0f, 0.5f, 1, 0.5f, 0},  // 600 is not past
      // in 9 the edges turn her, the sign of vx does not
      {9, 601.0f, 0.5f, 0, 0.5f - 0.02f, 1},  {9, 199.0f, 0.5f, 1, 0.5f + 0.02f, 0},
      {9, 400.0f, -0.5f, 0, -0.5f, 0},        {9, 400.0f, 0.5f, 1, 0.5f, 1},
      {11, 601.0f, 0.5f, 0, 0.5f - 0.04f, 1}, {11, 199.0f, -2.98f, 1, -2.98f + 0.04f, 0},
      {11, 601.0f, -3.0f, 0, -3.0f, 1},       {11, 199.0f, 2.99f, 0, 2.99f + 0.04f, 0},
  };
  for (const Case& c : cases) {
    Enter(c.state, 5, c.state == 9 ? 2 : 1);
    b->x = c.x;
    b->y = 297.0f;
    b->vy = 0.0f;
    b->vx = c.vx0;
    b->anim = c.anim0;
    b->Attack();
    EXPECT_FLOAT_EQ(b->vx, c.vx) << c.state << " at " << c.x;
    EXPECT_EQ(b->anim, c.anim) << c.state << " at " << c.x;
    EXPECT_FLOAT_EQ(b->x, c.x + c.vx);
  }
}

TEST_F(FalilinaTest, MagicTwentySixIsOfferedAtOneAndTwoHundredInTheThirdFightAndAtTwoHundredInTheFourth) {
  struct Case {
    int state, pattern, t;
    bool offered;
  } cases[] = {{9, 3, 1, true},  {9, 3, 200, true},  {9, 3, 2, false}, {9, 0, 1, true},
               {11, 7, 1, false}, {11, 7, 200, true}, {11, 8, 199, false}};
  for (const Case& c : cases) {
    Enter(c.state, c.t, c.pattern);
    b->casting = 0;
    b->stealMagic = 0;
    b->Attack();
    EXPECT_EQ(b->stealMagic == 26 && b->casting == 1, c.offered) << c.state << " t " << c.t;
  }
}

TEST_F(FalilinaTest, SummonsComeEvery361UpdatesAsTheDrawnDoubleAboveHer) {
  Enter(5);
  Player.posX = 400.0f;
  Player.posY = 297.0f;
  std::vector<int> summonUpdates;
  std::size_t seen = 0;
  for (int u = 1; u <= 700; ++u) {
    b->y = 297.0f;  // keep her in the band so nothing but the pattern matters
    b->vy = 0.0f;
    const float summonY = b->y;
    b->Move();
    std::size_t doubles = 0;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) doubles += o->kind >= 421 && o->kind <= 424;
    if (doubles > seen) {
      summonUpdates.push_back(u);
      seen = doubles;
      cEnemyObjectBase* d = ObjectLists::EnemyObjects.back();
      EXPECT_EQ(d->kind, 420 + b->pattern);
      EXPECT_EQ(static_cast<int>(d->x), static_cast<int>(b->x));
      // 250 px above her, and lifted 10 px more as every 60-px-tall object is placed.
      EXPECT_EQ(static_cast<int>(d->y), static_cast<int>(summonY - 250.0f) - 10);
    }
  }
  // 180 updates waiting, the summon at 120 of the pattern, which ends after 181.
  EXPECT_EQ(summonUpdates, (std::vector<int>{300, 661}));
  EXPECT_EQ(b->casting, 1) << "the choice exposes magic 1";
  EXPECT_EQ(b->stealMagic, 1);
}

TEST_F(FalilinaTest, RedrawAllowsARepeatOnlyAfterFourHitsOfThePreviousPattern) {
  // The previous pattern is the one the first draw gives, so at least one redraw is made.
  ReferenceRand r;
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(r.Next() % 4 + 1);
  Enter(9, 90, 0);
  b->prevPattern = draws[0];
  b->Attack();
  int expected = draws[0];
  for (int i = 1; i < 4 && expected == draws[0]; ++i) expected = draws[static_cast<std::size_t>(i)];
  EXPECT_EQ(b->pattern, expected);
  EXPECT_EQ(b->prevPattern, expected);
  EXPECT_EQ(b->stateTimer, 0);
}

TEST_F(FalilinaTest, ShotPatternsOfTheThirdFight) {
  CameraState.x = 100.0f;
  CameraState.y = 40.0f;
  Player.posX = 400.0f;
  Player.posY = 500.0f;  // straight below her: aimed shots go at 0x4000
  struct Case {
    int pattern;
    int count;       // shots until the pattern ends
    int firstShot, lastShot;
    int endsAfter;
  } cases[] = {{1, 100, 60, 110, 180}, {2, 40, 60, 60, 180}, {3, 26, 64, 264, 330}, {4, 29, 60, 340, 390}};
  for (const Case& c : cases) {
    ClearEnemyObjects();
    Enter(9, 0, c.pattern);
    b->x = 400.0f;
    b->vx = 0.0f;
    std::vector<int> shotUpdates;
    std::size_t seen = 0;
    int ended = 0;
    for (int u = 1; u <= 400 && !ended; ++u) {
      b->x = 400.0f;
      b->y = 297.0f;
      b->vy = 0.0f;
      b->Move();
      if (Bullets().size() > seen) shotUpdates.push_back(u);
      seen = Bullets().size();
      if (b->pattern == 0) ended = u;
    }
    EXPECT_EQ(static_cast<int>(seen), c.count) << c.pattern;
    ASSERT_FALSE(shotUpdates.empty());
    EXPECT_EQ(shotUpdates.front(), c.firstShot) << c.pattern;
    EXPECT_EQ(shotUpdates.back(), c.lastShot) << c.pattern;
    EXPECT_EQ(ended, c.endsAfter + 1) << c.pattern;
    std::vector<cEnemyObjectBase*> shots = Bullets();
    for (cEnemyObjectBase* s : shots) EXPECT_EQ(s->mode, 18);
    if (c.pattern == 1) {
      // Down from above the view and right from its left, every 40 px; 25 pairs a volley.
      EXPECT_EQ(static_cast<int>(shots[0]->x), 100 - 100 + 40);
      EXPECT_EQ(static_cast<int>(shots[0]->y), 40 - 20);
      EXPECT_EQ(shots[0]->angle, 0x4000);
      EXPECT_EQ(static_cast<int>(shots[1]->x), 100 - 80);
      EXPECT_EQ(static_cast<int>(shots[1]->y), 40 - 100 + 40);
      EXPECT_EQ(shots[1]->angle, 0);
      EXPECT_EQ(static_cast<int>(shots[48]->x), 100 - 100 + 1000);
      EXPECT_EQ(static_cast<int>(shots[49]->y), 40 - 100 + 1000);
      EXPECT_FLOAT_EQ(shots[0]->vx, 3.0f);
    }
    if (c.pattern == 2) {
      for (int k = 1; k <= 40; ++k) EXPECT_EQ(shots[static_cast<std::size_t>(k - 1)]->angle, 1638 * k);
      EXPECT_FLOAT_EQ(shots[0]->vx, 5.0f);
    }
    if (c.pattern == 3) {
      EXPECT_EQ(b->aimAngle, 0x4000);
      EXPECT_EQ(shots[0]->angle, 0x4000);
      EXPECT_FLOAT_EQ(shots[0]->vx, 2.0f);
    }
    if (c.pattern == 4) {
      for (cEnemyObjectBase* s : shots) {
        EXPECT_EQ(static_cast<int>(s->y), 40 + 850);
        EXPECT_GE(s->x, 0.0f);
        EXPECT_LT(s->x, 1000.0f);
        EXPECT_EQ(LunaMath::MaskAngle(s->angle), 0xC000);
      }
    }
  }
}

// Tubaki's cast voice is no start-up sound; in a game that meets no Tubaki before the last fight
// it comes with the doubles' sheets, so the dark Tubaki's cast is heard.
TEST_F(FalilinaTest, TheDarkTubakisCastIsHeardWithoutAnEarlierTubakiFight) {
  StageFixture fx;
  const std::vector<uint8_t> wav = MakeWav(22050, 1, 20000);
  fx.WriteFile("voice/tu_magic01.wav", std::string(wav.begin(), wav.end()));
  for (int& handle : BossVoiceHandles) {  // a fresh game: no boss has loaded a voice yet
    LunaSound::Release(handle);
    handle = -1;
  }
  ASSERT_EQ(SoundHandle("voice/tu_magic01.wav"), -1);
  b->LoadVoices();
  const int cast = SoundHandle("voice/tu_magic01.wav");
  ASSERT_GE(cast, 0);
  Player.posX = 400.0f;
  Player.posY = 500.0f;
  cEnemyObjectBase* dark = CreateEnemyObject(400.0f, 300.0f, 422, 0, 0.0f, 0, 0);
  ASSERT_NE(dark, nullptr);
  dark->mode = 1;  // the drills, whose cast comes at frame 120
  dark->stateTimer = 119;
  dark->Update();
  EXPECT_TRUE(LunaSound::IsPlaying(cast));
  for (int& handle : BossVoiceHandles) {
    LunaSound::Release(handle);
    handle = -1;
  }
}

TEST_F(FalilinaTest, DefeatsMoveOnAndTheLastStartsTheClosingTalkAtOnce) {
  StageFixture fx;
  const std::vector<uint8_t> wav = MakeWav(22050, 1, 20000);
  fx.WriteFile("voice/f_action01.wav", std::string(wav.begin(), wav.end()));
  b->LoadVoices();
  ASSERT_GE(BossVoiceHandles[kHina02VoiceFirst + 1], 0);
  for (int state : {5, 7, 9, 11}) {
    LunaSound::Stop(BossVoiceHandles[kHina02VoiceFirst + 1]);
    StageState.talkActive = 0;
    Enter(state, 50, 1);
    b->lifeIconsLeft = 4;
    b->hp = 0.0f;
    for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
    b->Collide();
    EXPECT_EQ(b->state, state + 1);
    EXPECT_EQ(b->stateTimer, 0);
    EXPECT_EQ(b->lifeIconsLeft, 3);
    EXPECT_EQ(LunaSound::IsPlaying(BossVoiceHandles[kHina02VoiceFirst + 1]), state != 11) << state;
    EXPECT_EQ(StageState.talkActive, state == 11 ? 1 : 0) << state;
    int bursts = 0;
    for (const cEffectObjectBase* e : ObjectLists::EffectPool) bursts += e->active && e->kind == 10 && e->angle == 3000;
    EXPECT_EQ(bursts, 1);
  }
  EXPECT_EQ(TalkData.step, 0);
  LunaSound::Release(BossVoiceHandles[kHina02VoiceFirst + 1]);
  BossVoiceHandles[kHina02VoiceFirst + 1] = -1;
}

TEST_F(FalilinaTest, CircleAndSpriteCountersWrap) {
  struct Circle {
    int before, after;
  } circles[] = {{0, -200}, {-0x20000 + 100, -100}, {-0x20000 + 200, -0x20000}};
  for (const Circle& c : circles) {
    b->circleAngle = c.before;
    b->DrawSprite();
    EXPECT_EQ(b->circleAngle, c.after);
  }
  EXPECT_EQ(InnerCircleAngle(-201), 100);
  EXPECT_EQ(InnerCircleAngle(201), -100);
  EXPECT_EQ(InnerCircleAngle(-0x20000), 0x10000);
  b->spriteCounter = 40;
  b->DrawSprite();
  EXPECT_EQ(b->spriteCounter, 41);
  b->DrawSprite();
  EXPECT_EQ(b->spriteCounter, 0);
}

TEST(FalilinaResults, TimeFigureIsHoursMinutesSecondsAndBounded) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {3599, "00:59:59"}, {3600, "01:00:00"}, {359999, "99:59:59"}};
  for (const Case& c : cases) {
    char out[16];
    FormatResultTime(c.seconds, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
  char small[9];
  FormatResultTime(2147483647, small, sizeof small);
  EXPECT_EQ(std::strlen(small), 8u) << "cut to the buffer, still terminated";
  GameData.slotPlaySeconds[0] = 77;
  GameData.currentSlot = 3;
  EXPECT_EQ(CurrentSlotPlaySeconds(), 0) << "a slot outside 0-2 shows 00:00:00";
  GameData = GameDataRecord{};
}

// ---- the whole fight on a fixture stage ----

FixtureStage FinalStage() {
  FixtureStage st;
  st.world = 7;
  st.stage = 3;
  FixtureMap m = FixtureMap::FromPicture({
      "..............................",
      "..............................",
      "..............................",
      "..P...........F...............",
      "##############################",
  });
  m.objectLegend['F'] = FixtureObject{0, 0, 309};
  st.maps = {m};
  return st;
}

class FalilinaRunTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    GameData.Language = GetParam();
    AchievementData = AchievementDataRecord{};
    CurrentBgmNumber = 0;
    run_.Load(FinalStage());
  }
  void TearDown() override { GameData = GameDataRecord{}; }
  Boss_Falilina& Boss() { return *static_cast<Boss_Falilina*>(CurrentBoss.get()); }
  // Steps until her state is `state`, at most `limit` frames; false when it never came.
  bool StepUntil(int state, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (Boss().state == state) return true;
      run_.Step();
    }
    return Boss().state == state;
  }
  // One frame without buttons, then confirm presses on every other frame until her state
  // leaves `state`; the presses made.
  int ConfirmThrough(int state, int limit = 200) {
    run_.Buttons(0);
    run_.Step();
    int presses = 0;
    for (int i = 0; i < limit && Boss().state == state; ++i) {
      run_.Buttons(BtnMagic);
      run_.Step();
      ++presses;
      if (Boss().state != state) break;
      run_.Buttons(0);
      run_.Step();
    }
    return presses;
  }
  TempDir saves_;
  StageRunner run_;
};

TEST_P(FalilinaRunTest, FromTheApproachThroughFourPhasesAndTheResultsToTheTitle) {
  ASSERT_TRUE(CurrentBoss);
  ASSERT_EQ(StageState.bossPresent, 1);
  MapState.moonShardTaken = 1;
  AchievementData.state[28] = 2;  // an earned one stays earned
  ASSERT_TRUE(StepUntil(1, 200)) << "the walk brings her within reach";
  EXPECT_EQ(StageState.freeze, 1);
  EXPECT_EQ(CameraState.mode, 1);
  const float dx = Boss().x - Player.posX, dy = Boss().y - Player.posY;
  EXPECT_LE(dx * dx + dy * dy, 200.0f * 200.0f);
  // The talk's first frame runs in the frame the walk ends: its setup is done and its first line up.
  EXPECT_EQ(TalkData.step, 1);
  EXPECT_EQ(TalkData.character[1], TalkFalilina);
  EXPECT_EQ(ConfirmThrough(1), 20) << "twenty lines before the fight";
  EXPECT_EQ(Boss().state, 4);
  EXPECT_EQ(StageState.freeze, 0);
  const int fights[] = {5, 7, 9, 11};
  const int music[] = {10, 11, 13, 15};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(StepUntil(fights[i], 200)) << fights[i];
    EXPECT_EQ(CurrentBgmNumber, music[i]);
    run_.Step(3);
    Boss().hp = 0.0f;
    run_.Step();
    EXPECT_EQ(Boss().state, fights[i] + 1);
    EXPECT_EQ(Boss().lifeIconsLeft, 3 - i);
  }
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(CurrentBgmNumber, 15) << "the last phase's music plays on";
  int index = 0;
  ASSERT_TRUE(StageTableIndex(7, 3, index));
  // The last confirm of the talk opens the results screen and is not taken for it.
  EXPECT_EQ(ConfirmThrough(12), 7) << "seven lines after the fight";
  EXPECT_EQ(Boss().state, 13);
  EXPECT_EQ(GameData.stageClear[index], 1);
  EXPECT_EQ(GameData.moonShard[index], 1);
  EXPECT_EQ(AchievementData.state[45], 2);
  EXPECT_EQ(AchievementData.state[28], 2);
  EXPECT_EQ(AchievementData.state[46], 1);
  EXPECT_EQ(AchievementData.state[44], 1);
  EXPECT_EQ(StageState.freeze, 1);
  EXPECT_EQ(EventImageState.show1, 1);
  // The slot is written as the results screen is left, not before.
  const std::string slotFile = SaveFilePath(("save0" + std::to_string(GameData.currentSlot) + ".dat").c_str());
  EXPECT_FALSE(std::filesystem::exists(slotFile));
  run_.Buttons(0);
  run_.Step(30);
  EXPECT_EQ(Boss().state, 13);
  EXPECT_EQ(Player.motion, 45);
  EXPECT_EQ(EventImageState.alpha1, 4 + 30 * 8) << "twice the usual rate after the first frame";
  run_.Buttons(BtnJump);
  run_.Step();
  EXPECT_EQ(Boss().state, 15);
  EXPECT_EQ(TransitionState.type, 6);
  EXPECT_FLOAT_EQ(TransitionState.offsetA, 0.0f);
  EXPECT_FLOAT_EQ(TransitionState.offsetB, 0.0f);
  EXPECT_EQ(StageState.goTitle, 1);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(Player.motion, 45);
  EXPECT_FLOAT_EQ(Player.vy, 0.0f);
  EXPECT_LE(StageState.exitTimer, 1) << "the exit count starts over";
  ASSERT_TRUE(std::filesystem::exists(slotFile));
  GameData.stageClear[index] = 0;
  GameData.moonShard[index] = 0;
  ASSERT_TRUE(LoadSlotSave(GameData.currentSlot));
  EXPECT_EQ(GameData.stageClear[index], 1);
  EXPECT_EQ(GameData.moonShard[index], 1);
  run_.Buttons(0);
  run_.Step(61);
  EXPECT_EQ(CurrentScene, SceneTitle);
}

TEST_P(FalilinaRunTest, WithoutTheShardTableCStaysAndHeldChangeFStillStopsAtTheResults) {
  MapState.moonShardTaken = 0;
  ASSERT_TRUE(StepUntil(1, 200));
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(StepUntil(4, 200));
  run_.Buttons(0);
  for (int fight : {5, 7, 9, 11}) {
    ASSERT_TRUE(StepUntil(fight, 200));
    Boss().hp = -3.0f;
    run_.Step();
  }
  run_.Buttons(BtnChangeF);
  ASSERT_TRUE(StepUntil(13, 100));
  run_.Step(20);
  EXPECT_EQ(Boss().state, 13) << "ChangeF leaves nothing on the results screen";
  int index = 0;
  ASSERT_TRUE(StageTableIndex(7, 3, index));
  EXPECT_EQ(GameData.stageClear[index], 1);
  EXPECT_EQ(GameData.moonShard[index], 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FalilinaRunTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 2 ? "English" : "Japanese"; });

}  // namespace

}  // namespace boss_falilina_test
}  // namespace
