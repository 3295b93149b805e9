// The two endings after the second Hina fight and Falilina's two scenes, driven by a synthetic
// owner that does what the bosses do each frame: the screen fade, the scene routine, the staff
// roll from step 85 (the normal ending) and the test of talkDone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "stage/EventImage.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "talk/TalkFalilinaScenes.h"
#include "talk/TalkScene.h"
#include "talk/TalkHina02EndScenes.h"

namespace {
namespace ending_scenes_test {

namespace {

std::set<int> Range(std::initializer_list<std::pair<int, int>> spans) {
  std::set<int> out;
  for (auto [a, b] : spans)
    for (int s = a; s <= b; ++s) out.insert(s);
  return out;
}

class EndingScenesTest : public ::testing::Test {
 protected:
  EndingScenesTest() {
    GameData = GameDataRecord{};
    BeginScene();
  }
  // A scene from its start as the fight leaves it: Falilina at position 3, the fight's music on.
  void BeginScene() {
    talk = TalkDataRecord{};
    talk.character[3] = TalkFalilina;  // left there by the fight's earlier scenes
    BeginTalk(talk);
    CurrentBgmNumber = 17;
  }
  ~EndingScenesTest() override {
    SetScriptedButtons(-1);
    GameData = GameDataRecord{};
  }
  // Frames of the owner until the talk is done; buttons per frame (1-based).
  template <class Buttons>
  int Run(void (*routine)(TalkDataRecord&), Buttons buttons, int limit = 6000) {
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(buttons(frame));
      UpdateInput();
      DrawScreenFade();
      const int step = talk.step;
      if (!talk.hidden) reached.insert(step);
      routine(talk);
      if (step == 7 && talk.step != 7) swapAlpha = EventImageState.alpha1;
      if (talk.step >= kHina02EndStaffRollStep && !talk.done) staffRollFrames += 1;
      if (step == 8 && music8 < 0) music8 = CurrentBgmNumber;
      musicByStep[talk.step] = CurrentBgmNumber;
      if (talk.done) return frame;
    }
    return 0;
  }
  // A reader's confirm: on every other frame, and only while the step shows a line (a press in
  // the frame a wait ends would skip the next line, as it does in the game).
  auto Reader(const TalkScene& scene) {
    return [this, &scene](int f) {
      if (f % 2 != 0) return 0;
      for (std::size_t i = 0; i < scene.count; ++i) {
        const TalkRow& r = scene.rows[i];
        if (r.step == talk.step && r.op == TalkOp::Line && r.text != nullptr) return static_cast<int>(BtnMagic);
      }
      return 0;
    };
  }
  StageRunner run;
  TalkDataRecord talk;
  std::set<int> reached;
  std::map<int, int> musicByStep;
  int swapAlpha = -1;
  int music8 = -1;
  int staffRollFrames = 0;
};

const std::set<int> kNormalSteps = Range({{0, 10}, {20, 32}, {43, 50}, {60, 69}, {80, 90}, {100, 110},
                                          {120, 130}, {140, 150}, {160, 167}, {181, 184}});
const std::set<int> kRouteSteps = Range({{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}, {100, 110},
                                         {120, 130}, {140, 151}, {160, 173}, {180, 183}});

TEST_F(EndingScenesTest, NormalEndingRunsItsStepsWithConfirmAloneInBothLanguages) {
  for (int language : {2, 1}) {
    GameData.Language = language;
    BeginScene();
    reached.clear();
    ASSERT_GT(Run(TalkHina02EndJP, Reader(kTalkHina02End)), 0) << language;
    EXPECT_EQ(reached, kNormalSteps) << language;
    EXPECT_EQ(swapAlpha, 248) << "the sheet swap while the white still rises";
    EXPECT_EQ(music8, 17) << "the setup's stop keeps the number";
    EXPECT_EQ(musicByStep[10], 38);
    EXPECT_EQ(musicByStep[82], 24);
    // Both pictures end up full: the last white stays until the stage is left.
    EXPECT_EQ(EventImageState.alpha2, 255);
    EXPECT_EQ(EventImageState.alpha1, 255);
    EXPECT_EQ(talk.done, 1);
  }
}

TEST_F(EndingScenesTest, HoldingTheSkipButtonSwapsAtFullWhiteAndStillReachesTheEnd) {
  ASSERT_GT(Run(TalkHina02EndJP, [](int) { return BtnChangeF; }), 0);
  EXPECT_EQ(swapAlpha, 255) << "54 a frame: the wait first sees 255";
  // The held skip moves 82 and 184 on in the frame that reached them: no wait on picture 2. It
  // meets 181 only because picture 1 still fades there.
  EXPECT_EQ(reached.count(82), 0u);
  EXPECT_EQ(reached.count(181), 1u);
  EXPECT_EQ(reached.count(184), 0u);
  EXPECT_GT(staffRollFrames, 0);
}

TEST_F(EndingScenesTest, HoldingTheSkipButtonRunsTheOtherScenesToTheirEnds) {
  for (void (*routine)(TalkDataRecord&) : {TalkHina02EndOtherJP, TalkFalilinaStartJP, TalkFalilinaEndJP}) {
    talk = TalkDataRecord{};
    talk.character[3] = TalkFalilina;
    BeginTalk(talk);
    reached.clear();
    swapAlpha = -1;
    SetScriptedButtons(0);
    UpdateInput();  // released first: the skip counts as held from the second frame
    ASSERT_GT(Run(routine, [](int) { return BtnChangeF; }), 0);
    EXPECT_TRUE(reached.count(1));
    if (routine == TalkHina02EndOtherJP) {
      EXPECT_EQ(swapAlpha, 255);
      EXPECT_TRUE(reached.count(183));
      EXPECT_EQ(CurrentBgmNumber, 41);
    }
  }
}

// The steps that wait on picture 2 take a confirm (or the held skip) at once, while the picture
// still fades: the step moves on without its own actions and line.
TEST_F(EndingScenesTest, PictureTwoWaitsAdvanceAtOnceOnConfirmSkippingTheirStep) {
  struct Case {
    int step;
    int next;  // the step right after the press (184 ends the talk)
    int held;  // the button that advances
  } cases[] = {{82, 83, 0}, {181, 182, 0}, {184, 0, 0},
               {82, 83, BtnChangeF}, {181, 182, BtnChangeF}, {184, 0, BtnChangeF}};
  for (const Case& c : cases) {
    talk = TalkDataRecord{};
    BeginTalk(talk);
    talk.step = c.step;
    talk.window = c.step == 82 ? 1 : 0;  // 167 and 183 close the window before these waits
    talk.character[1] = TalkHina;
    talk.speaker = -1;
    EventImageState.busy2 = 1;
    EventImageState.show2 = 1;
    EventImageState.alpha2 = 100;
    InputState.pressed = c.held ? 0 : BtnMagic;
    InputState.held = c.held;
    TalkHina02EndEN(talk);
    InputState.pressed = 0;
    InputState.held = 0;
    if (c.step == 184) {
      EXPECT_EQ(talk.done, 1) << "the talk ends at once";
      continue;
    }
    EXPECT_EQ(talk.step, c.next) << c.step << " advanced while picture 2 fades";
    EXPECT_EQ(talk.done, 0) << c.step;
    EXPECT_EQ(talk.speaker, -1) << c.step << ": its line never ran";
    EXPECT_EQ(talk.character[1], TalkHina) << c.step << ": position 1 is not emptied";
  }
}

TEST_F(EndingScenesTest, StaffRollStepsRunFromEightyFiveAlsoWhileTheWindowIsHidden) {
  talk.step = 84;
  // Confirm on step 84, then hide the window at 85 with cancel: the step holds, the owner
  // keeps drawing the roll.
  const int frames = Run(TalkHina02EndEN, [](int f) {
    if (f == 2) return static_cast<int>(BtnMagic);
    if (f == 40) return static_cast<int>(BtnJump);
    return 0;
  }, 120);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(talk.hidden, 1);
  EXPECT_EQ(talk.step, 85);
  EXPECT_EQ(staffRollFrames, 120 - 1);
}

TEST_F(EndingScenesTest, RouteSceneRunsItsStepsAndMusicInBothLanguages) {
  for (int language : {2, 1}) {
    GameData.Language = language;
    BeginScene();
    reached.clear();
    musicByStep.clear();
    ASSERT_GT(Run(TalkHina02EndOtherJP, Reader(kTalkHina02EndOther)), 0) << language;
    EXPECT_EQ(reached, kRouteSteps) << language;
    EXPECT_EQ(swapAlpha, 248);
    EXPECT_EQ(musicByStep[8], 6) << "the lake music starts at the swap";
    EXPECT_EQ(musicByStep[45], 38);
    EXPECT_EQ(musicByStep[126], 41);
    EXPECT_EQ(EventImageState.alpha1, 0) << "no picture when the scene ends";
    EXPECT_EQ(talk.character[1], TalkHina);
  }
}

TEST_F(EndingScenesTest, FalilinaScenesReachTheirStepsWithConfirmAndEndOnTheLastAdvance) {
  struct Case {
    void (*routine)(TalkDataRecord&);
    std::set<int> steps;
    int lines;
  } cases[] = {{TalkFalilinaStartJP, Range({{0, 10}, {20, 30}, {40, 40}}), 20},
               {TalkFalilinaEndJP, Range({{0, 7}}), 7}};
  for (int language : {2, 1}) {
    for (const Case& c : cases) {
      GameData.Language = language;
      talk = TalkDataRecord{};
      BeginTalk(talk);
      reached.clear();
      int presses = 0;
      const int end = Run(c.routine, [&presses](int f) {
        if (f % 2 == 0) {
          ++presses;
          return static_cast<int>(BtnMagic);
        }
        return 0;
      });
      ASSERT_GT(end, 0);
      EXPECT_EQ(reached, c.steps);
      EXPECT_EQ(presses, c.lines) << "one press a line";
      EXPECT_EQ(StageState.talkActive, 0);
    }
  }
}

}  // namespace

}  // namespace ending_scenes_test
}  // namespace
