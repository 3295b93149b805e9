// The scene interpreter on small synthetic scenes: step order, waits, jumps, the final step and
// the end test, frame by frame, with confirm presses and with ChangeF held.
#include <gtest/gtest.h>

#include "core/Input.h"
#include "stage/EventImage.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "talk/TalkScene.h"
#include "texts/TalkIntroWorld3.h"

namespace {
namespace talk_scene_test {

namespace {

const texts::Text& A = texts::TalkIntroWorld3::s1;
const texts::Text& B = texts::TalkIntroWorld3::s2;
const texts::Text& C = texts::TalkIntroWorld3::s3;
const texts::Text& D = texts::TalkIntroWorld3::s4;

// Setup, two lines, a jump into the next block that draws the block's first line, two lines,
// the final step.
const TalkRow kBlocks[] = {
    TalkCast(0, 0, TalkDodeza), TalkWindow(0, 1), TalkJump(0, 1),
    TalkLine(1, 0, 1, A),
    TalkLine(2, 0, 2, B),
    TalkJump(3, 20), TalkLine(3, 0, 3, C),
    TalkLine(20, 0, 3, C),
    TalkLine(21, 0, 4, D),
    TalkFinal(22),
};
const TalkScene kBlocksScene = MakeTalkScene(kBlocks);

class TalkSceneTest : public ::testing::Test {
 protected:
  TalkSceneTest() {
    talk = TalkDataRecord{};
    BeginTalk(talk);
  }
  ~TalkSceneTest() override { SetScriptedButtons(-1); }
  // Runs frames with scripted buttons chosen per frame (1-based) until the talk is done;
  // returns the frame in which it ended (0 when it did not within `limit`).
  template <class Buttons>
  int RunUntilDone(const TalkScene& scene, Buttons buttons, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(buttons(frame));
      UpdateInput();
      DrawScreenFade();
      RunTalkScene(talk, scene, true);
      steps.push_back(talk.step);
      if (talk.done) return frame;
    }
    return 0;
  }
  StageRunner run;
  TalkDataRecord talk;
  std::vector<int> steps;  // step after each frame
};

TEST_F(TalkSceneTest, ConfirmPressesReachTheFinalStepInAnExactNumberOfFrames) {
  // Confirm down on even frames only, so each press is a fresh press.
  const int end = RunUntilDone(kBlocksScene, [](int f) { return f % 2 == 0 ? BtnMagic : 0; });
  // 1 setup, 2 A (+1), 3 B, 4 B (+1), 5 jump with C, 6 C (+1), 7 D, 8 D (+1), 9 final step.
  EXPECT_EQ(end, 9);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 2, 3, 20, 21, 21, 22, 0}));
  EXPECT_EQ(StageState.talkActive, 0);
}

TEST_F(TalkSceneTest, HoldingChangeFAdvancesEveryFrameFromTheSecond) {
  const int end = RunUntilDone(kBlocksScene, [](int) { return BtnChangeF; });
  // 1 setup (ChangeF only pressed), 2 A, 3 B, 4 jump with C (+1 skips step 20), 5 D, 6 final.
  EXPECT_EQ(end, 6);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 21, 22, 1}));  // the final frame's advance still counts
}

TEST_F(TalkSceneTest, ConfirmInTheFrameOfABareJumpSkipsTheNextLine) {
  const TalkRow rows[] = {
      TalkJump(0, 1), TalkLine(1, 0, 0, A), TalkJump(2, 20), TalkLine(20, 0, 0, B), TalkLine(21, 0, 0, C),
  };
  const TalkScene scene = MakeTalkScene(rows, 21);
  RunTalkScene(talk, scene, true);  // setup
  talk.step = 2;
  InputState.pressed = BtnMagic;
  RunTalkScene(talk, scene, true);
  InputState.pressed = 0;
  EXPECT_EQ(talk.step, 21);
  EXPECT_EQ(talk.done, 0);
  InputState.pressed = BtnMagic;
  RunTalkScene(talk, scene, true);  // C, then past the end test
  InputState.pressed = 0;
  EXPECT_EQ(talk.done, 1);
  EXPECT_EQ(talk.step, 0);
}

TEST_F(TalkSceneTest, AWaitStopsTheRestOfItsStep) {
  const TalkRow rows[] = {
      TalkJump(0, 1),
      TalkWait(1, 1), TalkLine(1, 1, 4, A), TalkJump(1, 5),
  };
  const TalkScene scene = MakeTalkScene(rows);
  RunTalkScene(talk, scene, true);
  EventImageState.busy1 = 1;
  for (int i = 0; i < 3; ++i) RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.step, 1);
  EXPECT_EQ(talk.speaker, 0);
  EXPECT_EQ(talk.face01[1], 0);
  EventImageState.busy1 = 0;
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.speaker, 1);
  EXPECT_EQ(talk.face01[1], 4);
  EXPECT_EQ(talk.step, 5);

  // Waiting for picture 1's alpha.
  const TalkRow alphaRows[] = {TalkWaitAlpha(0), TalkJump(0, 3)};
  const TalkScene alphaScene = MakeTalkScene(alphaRows);
  talk.step = 0;
  EventImageState.alpha1 = 247;
  RunTalkScene(talk, alphaScene, true);
  EXPECT_EQ(talk.step, 0);
  EventImageState.alpha1 = 248;
  RunTalkScene(talk, alphaScene, true);
  EXPECT_EQ(talk.step, 3);
}

TEST_F(TalkSceneTest, PictureOpsAndTheirFadeWithTheOwnersScreenFade) {
  const TalkRow rows[] = {
      TalkPictureIn(0, 1, 29), TalkJump(0, 1),
      TalkWait(1, 1), TalkJump(1, 2),
      TalkPictureOut(2, 1), TalkJumpWhenClear(2, 1, 3),
      TalkWait(3, 1), TalkPictureIn(3, 2, 7, 100), TalkPictureAtOnce(3, 1), TalkJump(3, 4),
  };
  const TalkScene scene = MakeTalkScene(rows);
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(EventImageState.busy1, 1);
  // 4 a frame: 64 frames of DrawScreenFade from 0 reach 255 (63 reach 252).
  int frames = 0;
  while (talk.step == 1 && frames < 100) {
    DrawScreenFade();
    RunTalkScene(talk, scene, true);
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(EventImageState.alpha1, 255);
  RunTalkScene(talk, scene, true);  // out: 251, not fading yet, so on at once
  EXPECT_EQ(EventImageState.alpha1, 251);
  EXPECT_EQ(EventImageState.show1, 0);
  EXPECT_EQ(talk.step, 3);
  frames = 0;
  while (talk.step == 3 && frames < 100) {
    DrawScreenFade();
    RunTalkScene(talk, scene, true);
    ++frames;
  }
  EXPECT_EQ(frames, 63);  // 251 down by 4 to 0 takes 63 fade steps, the 63rd clears busy
  EXPECT_EQ(EventImageState.alpha2, 100);
  EXPECT_EQ(EventImageState.show2, 1);
  EXPECT_EQ(EventImageState.alpha1, 255);
  EXPECT_EQ(EventImageState.show1, 1);
}

TEST_F(TalkSceneTest, HiddenWindowRunsNoStepButKeepsDrawingAndInput) {
  const TalkRow rows[] = {TalkJump(0, 7)};
  const TalkScene scene = MakeTalkScene(rows);
  talk.hidden = 1;
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.step, 0);
  InputState.pressed = BtnMagic;
  RunTalkScene(talk, scene, true);
  InputState.pressed = 0;
  EXPECT_EQ(talk.hidden, 0);
  EXPECT_EQ(talk.step, 0);
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.step, 7);
}

int endActionCalls = 0;
void CountEndAction(TalkDataRecord& t) {
  ++endActionCalls;
  EXPECT_EQ(t.done, 0);  // before EndTalk
}

TEST_F(TalkSceneTest, EndTestRunsTheEndActionsThenEndsTheTalk) {
  const TalkRow rows[] = {TalkJump(0, 1), TalkLine(1, 0, 0, A), TalkSetActive(1), TalkStopPlayer(1)};
  const TalkScene scene = MakeTalkScene(rows, 1, CountEndAction);
  endActionCalls = 0;
  RunTalkScene(talk, scene, true);
  Player.motion = 5;
  StageState.talkActive = 0;
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(Player.motion, 0);
  EXPECT_EQ(StageState.talkActive, 1);
  EXPECT_EQ(endActionCalls, 0);
  InputState.pressed = BtnMagic;
  RunTalkScene(talk, scene, true);
  InputState.pressed = 0;
  EXPECT_EQ(endActionCalls, 1);
  EXPECT_EQ(talk.done, 1);
  EXPECT_EQ(StageState.talkActive, 0);
}

TEST_F(TalkSceneTest, FinalStepStillDrawsTheBareWindowOnce) {
  const TalkRow rows[] = {TalkWindow(0, 1), TalkFinal(0)};
  const TalkScene scene = MakeTalkScene(rows);
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.done, 1);
  const auto window = StageRunner::Quads(38);
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window[0].argb, 0x87FFFFFFu);  // alpha 135: EndTalk zeroed the window fade
}

TEST_F(TalkSceneTest, StepsWithoutRowsAndBadPositionsAreHarmless) {
  const TalkRow rows[] = {TalkCast(0, 4, TalkAsuka), TalkCast(0, -1, TalkAsuka), TalkLine(5, 9, 0, A),
                          TalkSheet(6, "img/talk/none.png", 500)};
  const TalkScene scene = MakeTalkScene(rows);
  RunTalkScene(talk, scene, true);
  talk.step = 3;  // no rows
  RunTalkScene(talk, scene, true);
  talk.step = 5;
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.speaker, 9);
  talk.step = 6;
  RunTalkScene(talk, scene, true);
  EXPECT_EQ(talk.step, 6);
  for (int c : talk.character) EXPECT_EQ(c, 0);
}

}  // namespace

}  // namespace talk_scene_test
}  // namespace
