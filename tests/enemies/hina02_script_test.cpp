// The second Hina fight's event script on a fixture stage: the two opening scenes and what the
// boss does during them, the white fade, the ending's choice and records, the staff roll, and the
// whole fight from the opening to either ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/BossHina02.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/PngWriter.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "support/WavWriter.h"
#include "talk/Talk.h"

namespace {
namespace hina02_script_test {

namespace {

// ---- synthetic ending scenes ----
int g_endingFrames = 0;
// Frame count at which EndingScene ends the talk; the default of 1000000 keeps the scene running
// for any test, while the normal-ending test sets 200 and the whole-fight cases set 300.
int g_endingLength = 1000000;  // frames until the scene ends
// Set on the scene's first frame only, so a test can tell whether the save slot was already on
// disk when the ending began.
bool g_savedBeforeEnding = false;
std::string g_saveFile;

// Installed as both ending hooks in SetUp: each call counts one frame, sets TalkData.step to half
// the count capped at 90 (frame 170 gives step 85, frame 171 still 85), and calls EndTalk once the
// count reaches g_endingLength.
void EndingScene(TalkDataRecord& t) {
  // The count is still 0 only on the first call, so the file check happens before the scene has
  // run a frame.
  if (g_endingFrames == 0) g_savedBeforeEnding = std::filesystem::exists(g_saveFile);
  g_endingFrames += 1;
  t.step = std::min(g_endingFrames / 2, 90);  // the staff roll's step 85 comes on frame 170
  if (g_endingFrames >= g_endingLength) EndTalk(t);
}

// Builds a one-map stage for the given world and stage: 'P' places the player on the row above the
// two rows of ground, and 'H' gets a legend entry below, which Load relies on to produce a
// CurrentBoss.
FixtureStage Arena(int world, int stage) {
  FixtureStage st;
  st.world = world;
  st.stage = stage;
  FixtureMap m = FixtureMap::FromPicture({
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "........................................",
      "....P...........H.......................",
      "........................................",
      "########################################",
      "########################################",
  });
  // The legend entry for 'H'; Load asserts that the loaded stage has a boss.
  m.objectLegend['H'] = FixtureObject{0, 0, 306};
  st.maps = {m};
  return st;
}

class Hina02Script : public ::testing::Test {
 protected:
  // The save folder is pointed at the temporary directory before anything can write a slot, the
  // globals and the two scene hooks are reset, and only then is world 6 stage 5 loaded, so every
  // test starts with the boss in place.
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    // Talk state lives in globals, so it is reset here rather than left to the stage load.
    InitTalkData();  // a hidden window or a done talk from another test must not carry over
    g_endingFrames = 0;
    g_endingLength = 1000000;
    g_savedBeforeEnding = false;
    // Slot 0's file; the records and whole-fight tests remove it and then expect it to reappear
    // before the ending's first frame.
    g_saveFile = (std::filesystem::path(saves_.path()) / "save00.dat").string();
    // Both endings use the same counting scene, so tests can drive either route through
    // g_endingFrames and g_endingLength.
    Boss_Hina02::normalEndingScene = EndingScene;
    Boss_Hina02::moonTowerScene = EndingScene;
    Load(6, 5);
  }
  // Puts back the hooks captured by the member initialisers, which ran at construction, before
  // SetUp replaced them.
  void TearDown() override {
    Boss_Hina02::normalEndingScene = savedNormal_;
    Boss_Hina02::moonTowerScene = savedMoon_;
  }
  // Called again by tests that need a fresh stage; the ASSERT inside a void helper only leaves
  // this helper, not the test.
  void Load(int world, int stage) {
    run_.Load(Arena(world, stage));
    ASSERT_NE(CurrentBoss, nullptr);
    Player.noDamage = 1;
  }
  // Reads CurrentBoss on every call, so after a reload it follows the new boss; the cast assumes
  // that boss is a Boss_Hina02.
  Boss_Hina02& B() { return static_cast<Boss_Hina02&>(*CurrentBoss); }

  // One frame with confirm pressed in it, then one without: each press advances one step.
  void Confirm() {
    // BtnMagic serves as confirm; it is pressed for one frame and released at once, so holding it
    // never counts as repeated presses.
    run_.Buttons(BtnMagic);
    run_.Step(1);
    run_.Buttons(0);
  }
  // Frames until the boss reaches `state`, pressing confirm every other frame when `talk`.
  bool Until(int state, int limit, bool talk = false) {
    // Checks the state before each frame and stops as soon as it matches. With talk, even
    // iterations press confirm (one frame) and odd ones step one plain frame, so presses are
    // always separated by a release.
    for (int i = 0; i < limit && B().state != state; ++i) {
      if (talk && i % 2 == 0)
        Confirm();
      else
        run_.Step(1);
    }
    // False when the limit ran out first; callers wrap this in ASSERT_TRUE.
    return B().state == state;
  }
  // The fight: each phase's gauge shot down as soon as it starts.
  void WinTheFight() {
    // The four fight states; zeroing hp must move each one to the next state in a single frame, so
    // 11 leads to 12, where the white fade starts.
    for (int fight : {5, 7, 9, 11}) {
      ASSERT_TRUE(Until(fight, 200)) << fight;
      B().hp = 0.0f;
      run_.Step(1);
      ASSERT_EQ(B().state, fight + 1);
    }
  }
  void SetAllShards(int value) {
    // The last stage number of each world 1 to 6; 6+6+7+7+7+6 gives the 39 entries the "all 39"
    // case refers to.
    static constexpr int kLast[] = {6, 6, 7, 7, 7, 6};
    for (int w = 1; w <= 6; ++w)
      for (int s = 1; s <= kLast[w - 1]; ++s) GameData.moonShard[StageIndex(w, s)] = value;
  }

  TempDir saves_;
  StageRunner run_;
  // Captured when the fixture is constructed, before SetUp installs EndingScene, so these hold the
  // game's own scenes; the whole-fight cases install them to read through the real endings.
  Boss_Hina02::EndingScene savedNormal_ = Boss_Hina02::normalEndingScene;
  Boss_Hina02::EndingScene savedMoon_ = Boss_Hina02::moonTowerScene;
};

// What happened in the frames of the two scenes.
struct SceneLog {
  // Filled with TalkData.step at the end of every frame spent in state 1 or state 3.
  std::set<int> openingSteps, transformationSteps;  // TalkData.step after each frame
  int step23Frames = 0;
  // Stays at -1 unless a frame moved the boss straight from state 1 to state 3.
  int stepAfterSwitch = -1;  // at the end of the frame in which the opening ended
  bool voicePlayed = false;
};

}  // namespace

// The first frame must both enter state 1 and run the scene's setup step: the camera is fixed at
// 400,200, the companion stands 120 to the boss's left, the player is set 5 below the boss's y,
// and the map layers are placed.
TEST_F(Hina02Script, SetUpFrameStartsTheOpeningAtOnce) {
  Boss_Hina02& b = B();
  const float bx = b.x, by = b.y;
  run_.Step(1);
  EXPECT_EQ(b.state, 1);
  EXPECT_FLOAT_EQ(CameraState.x, 400.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 200.0f);
  EXPECT_EQ(CameraState.mode, 1);
  EXPECT_FLOAT_EQ(b.companionX, bx - 120.0f);
  EXPECT_FLOAT_EQ(b.companionY, by);
  EXPECT_FLOAT_EQ(Player.posY, by + 5.0f);
  EXPECT_FLOAT_EQ(Player.y, by + 5.0f);
  EXPECT_EQ(Player.motion, 0);
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(TalkData.step, 1) << "the setup step ran in the same frame";
  EXPECT_FLOAT_EQ(MapState.backX, 550.0f);
  EXPECT_FLOAT_EQ(MapState.midY, 300.0f);
}

TEST_F(Hina02Script, BothScenesWithConfirmOnlyOrChangeFHeld) {
  // A WAV at the voice path and a 64-wide PNG at the dark sheet path are written before
  // LoadVoices, so the voice handle exists and the width check on slot 39 at the end can tell that
  // this sheet was the one loaded.
  run_.Fixture().WriteFile("voice/t_serihu01.wav", [] {
    auto w = MakeWav(22050, 1, 22050);
    return std::string(w.begin(), w.end());
  }());
  {
    auto png = MakeSolidPng(64, 32, 0xFF000000u);
    run_.Fixture().WriteFile("img/hina_d.png", std::string(png.begin(), png.end()));
  }
  B().LoadVoices();
  // Runs both scenes twice, first with confirm pressed every other frame, then with ChangeF held
  // on every frame; the second pass reloads the stage so it starts from state 0 again.
  for (bool changeF : {false, true}) {
    SCOPED_TRACE(changeF ? "ChangeF held" : "confirm only");
    if (changeF) Load(6, 5);
    const int voice = SoundHandle("voice/t_serihu01.wav");
    ASSERT_GE(voice, 0) << "the scene's voice is the boss's handle";
    // Stopped here so that IsPlaying during steps 24 to 30 can only report a play started inside
    // the scene.
    LunaSound::Stop(voice);
    SceneLog log;
    int prevState = 0;
    // Ends when the boss reaches the fight (state 4) or after 3000 frames; the ASSERT after the
    // loop reports the timeout.
    for (int i = 0; i < 3000 && B().state < 4; ++i) {
      if (changeF) {
        run_.Buttons(BtnChangeF);
        run_.Step(1);
      } else if (i % 2 == 0) {
        Confirm();
      } else {
        run_.Step(1);
      }
      const int st = B().state;
      if (st == 1) {
        log.openingSteps.insert(TalkData.step);
        if (TalkData.step == 23) log.step23Frames += 1;
        if (TalkData.step >= 24 && TalkData.step < 31 && LunaSound::IsPlaying(voice)) log.voicePlayed = true;
      }
      if (st == 3) {
        if (prevState == 1) log.stepAfterSwitch = TalkData.step;
        log.transformationSteps.insert(TalkData.step);
      }
      prevState = st;
    }
    run_.Buttons(0);
    ASSERT_EQ(B().state, 4);
    EXPECT_EQ(log.stepAfterSwitch, 20) << "the press that ended the opening does not pass line 20";
    EXPECT_LE(log.step23Frames, 1) << "the cry's voice step lasts a single frame";
    EXPECT_TRUE(log.voicePlayed);
    // The transformation scene is expected to show no step from 1 to 19, and the opening never to
    // stop on step 11.
    for (int s = 1; s <= 19; ++s) EXPECT_EQ(log.transformationSteps.count(s), 0u) << s;
    EXPECT_EQ(log.openingSteps.count(11), 0u);
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_EQ(CameraState.mode, 0);
    EXPECT_LT(B().x, 1000.0f) << "the dark Hina walked in";
    EXPECT_EQ(B().anim, 9);
    ASSERT_NE(SpriteSlots[39].texture, nullptr);
    EXPECT_EQ(SpriteSlots[39].texture->ImageWidth(), 64) << "the dark sheet";
  }
}

// Jump hides the talk window; while it is hidden the step stays put but the player keeps running
// at 5 per frame (50 over 10 frames) and stops at 780, and Hina keeps walking left at 1 per frame.
TEST_F(Hina02Script, TheRunAndTheWalkInGoOnWhileTheWindowIsHidden) {
  Boss_Hina02& b = B();
  ASSERT_TRUE(Until(1, 5));
  while (TalkData.step < 24) Confirm(), run_.Step(1);
  Player.x = Player.posX = 600.0f;
  run_.Buttons(BtnJump);  // hide the window
  run_.Step(1);
  run_.Buttons(0);
  ASSERT_EQ(TalkData.hidden, 1);
  const int step = TalkData.step;
  const float x0 = Player.posX;
  run_.Step(10);
  EXPECT_EQ(TalkData.step, step);
  EXPECT_FLOAT_EQ(Player.posX, x0 + 50.0f);
  EXPECT_EQ(Player.motion, 4);
  EXPECT_FLOAT_EQ(Player.posY, 650.0f);
  EXPECT_EQ(b.anim, 8);
  run_.Step(40);
  EXPECT_FLOAT_EQ(Player.posX, 780.0f) << "she stops at 780";
  EXPECT_EQ(Player.motion, 16);
  // The transformation scene: hidden from step 43 on, Hina still walks in.
  run_.Buttons(BtnJump);
  run_.Step(1);
  run_.Buttons(0);
  ASSERT_TRUE(Until(3, 400, true));
  while (TalkData.step < 43) Confirm(), run_.Step(1);
  // Jump is only taken once the window has faded in; 25 frames are waited before the press.
  run_.Step(25);  // the window fades in before it can be hidden
  run_.Buttons(BtnJump);
  run_.Step(1);
  run_.Buttons(0);
  ASSERT_EQ(TalkData.hidden, 1);
  const float bx = b.x;
  run_.Step(10);
  EXPECT_FLOAT_EQ(b.x, bx - 10.0f);
  EXPECT_EQ(b.anim, 9);
  EXPECT_FLOAT_EQ(b.y, 480.0f);
}

// State 12's fade: alpha rises 2 per frame (127 gives 254) and is clamped at 255 from frame 128,
// holds through frame 300, then falls 2 per frame (301 gives 253, 427 gives 1, 428 is clamped at
// 0). Frame 260 places everyone for the ending.
TEST_F(Hina02Script, WhiteFadeRisesHoldsAndClears) {
  Boss_Hina02& b = B();
  b.state = 12;
  b.stateTimer = 0;
  b.companionX = 900.0f;
  struct Case {
    int t, alpha;
  } cases[] = {{1, 2}, {127, 254}, {128, 255}, {259, 255}, {260, 255}, {300, 255},
               {301, 253}, {427, 1}, {428, 0}, {450, 0}};
  int frame = 0;
  for (const Case& c : cases) {
    // Steps only the frames since the previous case, so the boss's timer runs on without a break
    // across the cases.
    run_.Step(c.t - frame);
    frame = c.t;
    ASSERT_EQ(b.state, 12) << c.t;
    EXPECT_EQ(b.stateTimer, c.t);
    EXPECT_EQ(b.fadeAlpha, c.alpha) << c.t;
    EXPECT_EQ(StageState.freeze, 1);
    std::vector<QuadRecord> q;  // the wipe slot also carries the stage's own transition
    for (const QuadRecord& r : StageRunner::Quads(9))
      if (r.sx == 400.0f && r.sy == 300.0f && r.sw == 400.0f) q.push_back(r);
    ASSERT_EQ(q.size(), 1u) << c.t;
    EXPECT_EQ(q[0].argb, (static_cast<uint32_t>(c.alpha) << 24) | 0xFFFFFFu) << c.t;
    EXPECT_FLOAT_EQ(q[0].w, 800.0f);
    EXPECT_FLOAT_EQ(q[0].sx, 400.0f);
    EXPECT_FLOAT_EQ(b.companionX, c.t < 260 ? 900.0f : 330.0f) << c.t;
    if (c.t == 260) {
      EXPECT_FLOAT_EQ(b.x, 540.0f);
      EXPECT_FLOAT_EQ(b.y, 650.0f);
      EXPECT_EQ(b.anim, 10);
      EXPECT_FLOAT_EQ(Player.posX, 390.0f);
      EXPECT_FLOAT_EQ(Player.x, 390.0f);
      EXPECT_FLOAT_EQ(Player.posY, 650.0f);
      EXPECT_FLOAT_EQ(CameraState.x, 0.0f);
    }
  }
  run_.Step(1);
  // Frame 451 runs the records (state 15) and starts the normal ending in the same frame, so the
  // scene has already counted one frame.
  EXPECT_EQ(b.state, 16) << "frame 451: the records, then the normal ending in the same frame";
  EXPECT_EQ(g_endingFrames, 1);
}

// Drawing in state 15 is expected to choose state 20 only when every shard entry listed in kLast
// holds 1, and 16 otherwise. A 2 counts as missing, and a shard carried in this stage (6-5) is
// written to its entry before the check.
TEST_F(Hina02Script, RecordsPickTheEndingFromTableC) {
  struct Case {
    const char* what;
    int missingWorld, missingStage;  // 0: none
    int value;                       // what the missing entry holds
    bool takenNow;                   // this stage's shard carried now
    int want;
  } cases[] = {
      {"all 39", 0, 0, 0, false, 20},
      {"one missing", 4, 3, 0, false, 16},
      {"world 3 stage 7 counts", 3, 7, 0, false, 16},
      {"world 5 stage 7 counts", 5, 7, 0, false, 16},
      {"world 1 stage 7 does not", 1, 7, 0, false, 20},
      {"world 6 stage 7 does not", 6, 7, 0, false, 20},
      {"a 2 is not found", 2, 4, 2, false, 16},
      {"this stage's shard taken now", 6, 5, 0, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData = GameDataRecord{};
    SetAllShards(1);
    // Only the listed entry is changed, to 0 or 2; every other entry stays 1.
    if (c.missingWorld) GameData.moonShard[StageIndex(c.missingWorld, c.missingStage)] = c.value;
    MapState.world = 6;
    MapState.stage = 5;
    MapState.moonShardTaken = c.takenNow ? 1 : 0;
    B().state = 15;
    B().Draw();
    EXPECT_EQ(B().state, c.want);
    if (c.takenNow) {
      EXPECT_EQ(GameData.moonShard[StageIndex(6, 5)], 1);
    }
    EXPECT_EQ(StageState.talkActive, 1);
  }
}

// Each case sets one slot's counters and checks which achievements the records raise to 2. The
// pairs 3900 and 3901 seconds, and 10800 and 10801 seconds, pin the edges of the time limits; slot
// 3 has no play-seconds entry, so only slots 0 to 2 get one.
TEST_F(Hina02Script, RecordsGrantTheEndingsAchievementsAndSaveFirst) {
  struct Case {
    const char* what;
    int slot, seconds, gameOvers, exits, deaths, spent;
    bool unhurt;
    int a21, a31, a32, a40, a41, a44;
  } cases[] = {
      {"3900 s", 0, 3900, 0, 10, 5, 0, true, 2, 2, 2, 2, 2, 2},
      {"3901 s", 1, 3901, 0, 10, 5, 0, true, 2, 2, 2, 2, 2, 0},
      {"10801 s, a game over", 2, 10801, 1, 0, 0, 0, true, 2, 0, 1, 2, 2, 0},
      {"slot 3 keeps no clock", 3, 0, 0, 0, 0, 0, true, 2, 0, 2, 2, 2, 0},
      {"21 exits, 6 deaths, money spent, hurt", 0, 100, 0, 21, 6, 1, false, 1, 2, 1, 0, 0, 2},
      {"11 exits", 0, 100, 0, 11, 0, 0, true, 2, 2, 2, 0, 2, 2},
      {"10800 s, 20 exits", 0, 10800, 0, 20, 0, 0, true, 2, 2, 2, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(g_saveFile);
    AchievementData = AchievementDataRecord{};
    // Entry 2 starts at 2 and must still be 2 afterwards, while entries 6, 10, 14, 18 and 22 are
    // expected at 1.
    AchievementData.state[2] = 2;  // a hint never lowers an achievement
    GameData.currentSlot = c.slot;
    if (c.slot <= 2) GameData.slotPlaySeconds[c.slot] = c.seconds;
    GameData.slotGameOvers = c.gameOvers;
    GameData.slotMapExits = c.exits;
    GameData.slotDeaths = c.deaths;
    GameData.moneySpent = c.spent;
    Player.noDamageSoFar = c.unhurt ? 1 : 0;
    // Reset so the ending's first call samples the save file again for this case.
    g_endingFrames = 0;
    B().state = 15;
    B().Draw();
    const int* s = AchievementData.state;
    EXPECT_EQ(s[20], 2);
    EXPECT_EQ(s[21], c.a21);
    EXPECT_EQ(s[31], c.a31);
    EXPECT_EQ(s[32], c.a32);
    EXPECT_EQ(s[40], c.a40);
    EXPECT_EQ(s[41], c.a41);
    EXPECT_EQ(s[44], c.a44);
    EXPECT_EQ(s[2], 2);
    for (int i : {6, 10, 14, 18, 22}) EXPECT_EQ(s[i], 1) << i;
    // Only slot 0 is checked, since g_saveFile names save00.dat.
    if (c.slot == 0) {
      EXPECT_TRUE(g_savedBeforeEnding) << "the slot is written before the ending's first frame";
    }
  }
}

// Each DrawStaffRoll call adds 1 to the timer and then draws; the first strip starts at 800 and
// moves 2 per frame, and each later strip starts at 800 as the right edge of the one before it
// reaches 800. The widths sum to 5750, so the last strip leaves at 2 × 3275 = 800 + 5750, where
// the timer stops.
TEST_F(Hina02Script, StaffRollStripsScrollAndTheTimerStops) {
  Boss_Hina02& b = B();
  struct Case {
    int t;
    std::vector<float> xs;  // strips 1.. drawn
  } cases[] = {
      {1, {798}},
      {488, {-176, 800}},
      {969, {-1138, -162, 800}},
      {2409, {-4018, -3042, -2080, -1150, -142, 800}},
      {3275, {-5750, -4774, -3812, -2882, -1874, -932}},
  };
  const float widths[] = {976, 962, 930, 1008, 942, 932};
  const int slot = 68;
  for (const Case& c : cases) {
    // One below the target, because the call adds 1 before drawing.
    b.staffRollTimer = c.t - 1;
    // Clears slot 68 so that only this call's quads are counted.
    ResetSlotBuffers(&slot, 1);
    b.DrawStaffRoll();
    EXPECT_EQ(b.staffRollTimer, c.t);
    const auto q = StageRunner::Quads(slot);
    ASSERT_EQ(q.size(), c.xs.size()) << c.t;
    for (std::size_t k = 0; k < q.size(); ++k) {
      EXPECT_FLOAT_EQ(q[k].x, c.xs[k]) << c.t << " strip " << k + 1;
      EXPECT_FLOAT_EQ(q[k].y, 0.0f);
      EXPECT_FLOAT_EQ(q[k].w, widths[k]);
      EXPECT_FLOAT_EQ(q[k].h, 64.0f);
      EXPECT_FLOAT_EQ(q[k].sy, 64.0f * static_cast<float>(k));
      EXPECT_FLOAT_EQ(q[k].sw, widths[k]);
    }
  }
  ResetSlotBuffers(&slot, 1);
  b.DrawStaffRoll();
  EXPECT_EQ(b.staffRollTimer, 3275) << "stopped once the last strip has left";
  EXPECT_FLOAT_EQ(StageRunner::Quads(slot).back().x, -932.0f);
}

// EndingScene reaches step 85 on frame 170 (170 / 2), which starts the roll timer; 30 frames
// later, on frame 200 (g_endingLength), the scene ends, the boss goes to state 17 and asks for the
// title.
TEST_F(Hina02Script, NormalEndingRollsFromStep85AndReturnsToTheTitle) {
  Boss_Hina02& b = B();
  g_endingLength = 200;
  b.state = 16;
  StageState.freeze = 1;  // as the fade left it
  Player.posX = 300.0f;
  b.x = 540.0f;
  TalkData.step = 0;
  run_.Step(169);
  EXPECT_EQ(b.staffRollTimer, 0) << "steps below 85";
  // posX 300 is left of the boss's 540, so she faces right (motion 0).
  EXPECT_EQ(Player.motion, 0) << "she faces Hina on her right";
  run_.Step(1);
  EXPECT_EQ(b.staffRollTimer, 1) << "the first frame of step 85";
  run_.Step(29);
  EXPECT_EQ(b.staffRollTimer, 30);
  run_.Step(1);
  EXPECT_EQ(b.state, 17);
  EXPECT_EQ(StageState.goTitle, 1);
  for (int i = 0; i < 200 && CurrentScene == SceneStage; ++i) run_.Step(1);
  EXPECT_EQ(CurrentScene, SceneTitle);
}

// Each case plays from the opening through all four phases, the fade and the records. With every
// shard held it takes state 20 and ends at the stage select; otherwise it takes state 16 and
// returns to the title. The gameScenes cases read the game's own scenes with confirm.
TEST_F(Hina02Script, AWholeFightToEitherEndingInBothLanguages) {
  struct Case {
    const char* what;
    int language;
    bool allShards;
    bool gameScenes;  // the game's own ending scenes, read through with confirm
    int finalScene;
  } cases[] = {
      {"English, normal ending", 2, false, false, SceneTitle},
      {"Japanese, normal ending", 0, false, false, SceneTitle},
      {"Japanese, moon-tower route", 0, true, false, SceneStageSelect},
      {"English, the game's normal ending", 2, false, true, SceneTitle},
      {"Japanese, the game's moon-tower route", 0, true, true, SceneStageSelect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(g_saveFile);
    // The hooks are set before Load so the reloaded boss sees this case's choice.
    Boss_Hina02::normalEndingScene = c.gameScenes ? savedNormal_ : EndingScene;
    Boss_Hina02::moonTowerScene = c.gameScenes ? savedMoon_ : EndingScene;
    Load(6, 5);
    GameData = GameDataRecord{};
    GameData.Language = c.language;
    SetAllShards(c.allShards ? 1 : 0);
    g_endingFrames = 0;
    // With step 85 coming on frame 170, a 300-frame scene leaves 130 frames of staff roll, which
    // the normal-ending branch checks.
    g_endingLength = 300;
    ASSERT_TRUE(Until(4, 1200, true)) << "the two scenes";
    EXPECT_EQ(Player.noDamageSoFar, 1) << "set by the first fill";
    WinTheFight();
    EXPECT_EQ(B().lifeIconsLeft, 0);
    ASSERT_EQ(B().state, 12);
    // The fade lasts 451 frames, so 460 leaves a small margin.
    ASSERT_TRUE(Until(c.allShards ? 20 : 16, 460)) << "the white fade";
    EXPECT_TRUE(std::filesystem::exists(g_saveFile)) << "saved before the ending plays";
    EXPECT_EQ(AchievementData.state[20], 2);
    EXPECT_EQ(AchievementData.state[21], 2);
    if (c.gameScenes) {
      int rolled = 0;
      for (int i = 0; i < 4000 && CurrentScene == SceneStage; ++i) {
        // Sampled while the boss is in state 16; a nonzero value shows the roll advanced.
        if (B().state == 16) rolled = B().staffRollTimer;
        if (i % 2 == 0)
          Confirm();
        else
          run_.Step(1);
      }
      if (!c.allShards) {
        EXPECT_GT(rolled, 0) << "the staff roll ran";
      }
    } else if (c.allShards) {
      EXPECT_TRUE(g_savedBeforeEnding);
      ASSERT_TRUE(Until(22, 400)) << "the route's scene and the hand-off";
      EXPECT_EQ(GameData.stageClear[StageIndex(6, 5)], 1);
      EXPECT_EQ(StageState.clearPhase, 5);
    } else {
      EXPECT_TRUE(g_savedBeforeEnding);
      ASSERT_TRUE(Until(17, 400)) << "the ending";
      EXPECT_EQ(B().staffRollTimer, 130);
    }
    // Lets the stage finish its hand-off before the final scene is compared.
    for (int i = 0; i < 400 && CurrentScene == SceneStage; ++i) run_.Step(1);
    EXPECT_EQ(CurrentScene, c.finalScene);
  }
}

// BeginTalk leaves the scene running, which the aura rule reads. The aura cases expect it in state
// 3 only from step 65, in states 4 and 11 at steps up to 5, in state 12 at step 5, and never in
// state 16.
TEST_F(Hina02Script, AuraCompanionAndFallingParticles) {
  Boss_Hina02& b = B();
  b.x = 600.0f;
  b.y = 400.0f;
  CameraState.x = 100.0f;
  CameraState.y = 50.0f;
  b.companionX = 330.0f;
  b.companionY = 500.0f;
  StageState.freeze = 1;
  BeginTalk(TalkData);  // the scene of state 3 is running, not done
  const int slots[] = {35, 44};
  // The aura: late in the transformation scene, and from the fight on while no scene has gone
  // past its first lines.
  struct Aura {
    int state, step;
    bool shown;
  } auras[] = {{3, 64, false}, {3, 65, true}, {4, 5, true}, {4, 6, false}, {11, 0, true}, {12, 5, true},
               {16, 0, false}};
  for (const Aura& c : auras) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.step);
    b.state = c.state;
    b.stateTimer = 1;
    TalkData.step = c.step;
    // 11 becomes 12 during the draw and wraps to 0, giving the cell at source x 64; a timer of 3
    // becomes 4 and gives 174, which is 64 + 110.
    b.spriteTimer = 11;  // wraps to 0 in this frame
    ResetSlotBuffers(slots, 2);
    b.Draw();
    std::vector<QuadRecord> aura;
    for (const QuadRecord& r : StageRunner::Quads(35))
      if (r.sy == 815.0f && r.sw == 110.0f) aura.push_back(r);
    ASSERT_EQ(aura.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(aura[0].sx, 64.0f);
    EXPECT_FLOAT_EQ(aura[0].x, b.x - 100.0f - 55.0f);  // the walk-in moves her in state 3
    EXPECT_FLOAT_EQ(aura[0].y, b.y - 50.0f - 10.0f);
    EXPECT_EQ(b.spriteTimer, 0);
  }
  b.state = 4;
  TalkData.step = 0;
  b.spriteTimer = 3;
  ResetSlotBuffers(slots, 2);
  b.Draw();
  std::vector<QuadRecord> aura;
  for (const QuadRecord& r : StageRunner::Quads(35))
    if (r.sy == 815.0f) aura.push_back(r);
  ASSERT_EQ(aura.size(), 1u);
  EXPECT_FLOAT_EQ(aura[0].sx, 174.0f) << "the second of three cells";
  // Falilina: six cells of seven frames.
  for (int timer : {6, 41}) {
    // Seven frames per cell and a wrap at 42: timer 6 becomes 7, cell 1 at source x 65; timer 41
    // becomes 42 and wraps to cell 0.
    b.companionTimer = timer;
    ResetSlotBuffers(slots, 2);
    b.Draw();
    const auto q = StageRunner::Quads(44);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, timer == 6 ? 65.0f : 0.0f);
    EXPECT_FLOAT_EQ(q[0].sw, 65.0f);
    EXPECT_FLOAT_EQ(q[0].sh, 80.0f);
    EXPECT_FLOAT_EQ(q[0].x, 330.0f - 100.0f - 32.0f);
    EXPECT_FLOAT_EQ(q[0].y, 500.0f - 50.0f - 47.0f);
  }
  // The particles over the arena on a frame that counts to both 4 and 13, with no aura: the
  // first two draws of rand (41, 18467) place the falling light, the next two (6334, 26500)
  // turn and place the rising one.
  b.state = 16;
  b.anim = b.prevAnim = 6;
  // 51 becomes 52 during the draw, which is both 4 × 13 and 13 × 4. State 16 shows no aura.
  b.animCounter = 51;
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
  // Seeding makes the four rand draws repeatable, so exact positions and angles can be checked.
  SetGameRandState(1);
  b.Draw();
  std::vector<const cEffectObjectBase*> made;
  for (const cEffectObjectBase* e : ObjectLists::EffectPool)
    if (e->active) made.push_back(e);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->kind, 58);
  EXPECT_EQ(made[0]->param, 7);
  EXPECT_EQ(made[0]->angle, 0x4000);
  EXPECT_FLOAT_EQ(made[0]->x, 100.0f + 200.0f + 67.0f);
  EXPECT_FLOAT_EQ(made[0]->y, 50.0f + 41.0f);
  EXPECT_EQ(made[1]->kind, 28);
  EXPECT_EQ(made[1]->angle, 12668);
  EXPECT_FLOAT_EQ(made[1]->x, 100.0f + 200.0f + 100.0f);
  EXPECT_FLOAT_EQ(made[1]->y, 50.0f + 620.0f);
}

// State 22 only draws. The counter gains 1 before the lookup, so anim 9 with 5 becomes 6, and 6 /
// 4 = 1 picks the second cell of the left pose, at 160 + 40 = 200. The quad sits at the boss's
// position minus the camera and the cell's offset.
TEST_F(Hina02Script, HerFrameComesFromTheHinaSheet) {
  Boss_Hina02& b = B();
  b.state = 22;  // nothing but the drawing
  StageState.freeze = 1;
  b.x = 600.0f;
  b.y = 400.0f;
  CameraState.x = 100.0f;
  CameraState.y = 50.0f;
  struct Case {
    int anim, counter;  // the counter before the Draw, which adds 1
    bool drawn;
    float sx, sy, w, h, offX, offY;
  } cases[] = {
      {9, 5, true, 200, 329, 40, 66, 20, 33},   // second pose left, frame 6 / 4 = 1
      {8, 15, true, 0, 329, 40, 66, 20, 33},    // 16 wraps to 0
      {0, 27, true, 0, 0, 28, 66, 14, 33},      // 28 wraps to 0
      {1, 20, true, 112 + 28 * 3, 0, 28, 66, 14, 33},
      {7, 14, true, 120 + 30 * 3, 198, 30, 69, 15, 35},
      {6, 4, true, 30, 198, 30, 69, 15, 35},
      {10, 40, true, 256, 0, 32, 66, 16, 33},
      {11, 0, true, 224, 0, 32, 66, 16, 33},
      {3, 0, false, 0, 0, 0, 0, 0, 0},           // no row: no frame
  };
  const int slot = 39;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    b.anim = b.prevAnim = c.anim;
    b.animCounter = c.counter;
    ResetSlotBuffers(&slot, 1);
    b.Draw();
    const auto q = StageRunner::Quads(slot);
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.w);
    EXPECT_FLOAT_EQ(q[0].sh, c.h);
    EXPECT_FLOAT_EQ(q[0].w, c.w);
    EXPECT_FLOAT_EQ(q[0].x, 600.0f - 100.0f - c.offX);
    EXPECT_FLOAT_EQ(q[0].y, 400.0f - 50.0f - c.offY);
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
  }
}

}  // namespace hina02_script_test
}  // namespace
