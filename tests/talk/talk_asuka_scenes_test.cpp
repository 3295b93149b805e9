// The four scenes around the Asuka fights: every line step's speaker, face and tint against the
// script, the texts' line counts, and runs frame by frame with confirm, with ChangeF held, with
// the pictures' fades and in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "stage/EventImage.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "talk/TalkAsukaScenes.h"
#include "talk/TalkScene.h"

namespace {
namespace talk_asuka_scenes_test {

namespace {

constexpr uint32_t W = 0xFFFFFFFFu;

struct LineStep {
  int step, position, face;
  uint32_t colour;
  bool operator==(const LineStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LineStep& l) {
  return os << "{" << l.step << ", " << l.position << ", " << l.face << ", " << std::hex << l.colour << std::dec
            << "}";
}

std::vector<LineStep> LineSteps(const TalkScene& scene) {
  std::vector<LineStep> out;
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& r = scene.rows[i];
    if (r.op == TalkOp::Line && r.text) out.push_back({r.step, r.a, r.b, r.colour});
  }
  return out;
}

// Lines written as in the script: consecutive steps from `first`, speaker 0 Dodeza / 1 Asuka.
std::vector<LineStep> Run(int first, std::vector<std::pair<int, int>> lines) {
  std::vector<LineStep> out;
  for (const auto& [position, face] : lines) out.push_back({first++, position, face, W});
  return out;
}
std::vector<LineStep> Cat(std::vector<std::vector<LineStep>> parts) {
  std::vector<LineStep> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
constexpr int D = 0, A = 1;

struct SceneCase {
  const char* name;
  const TalkScene* scene;
  void (*routineJP)(TalkDataRecord&);
  std::vector<LineStep> lines;
  int texts;
  int endAfter;
};

const std::vector<SceneCase>& Cases() {
  static const std::vector<SceneCase> cases = [] {
    std::vector<LineStep> start = Run(1, {{A, 1}, {D, 14}, {A, 3}, {A, 9}, {A, 1}, {D, 1}, {A, 4}, {D, 3}, {A, 4},
                                          {D, 4}, {D, 0}, {D, 4}, {A, 2}, {A, 2}, {A, 7}, {A, 10}, {D, 3}, {A, 1},
                                          {D, 4}, {A, 1}, {D, 2}, {A, 3}, {A, 0}, {A, 9}, {D, 0}, {A, 21}, {D, 14}});
    std::vector<LineStep> end = Run(1, {{A, 10}, {A, 3}, {D, 3}, {D, 1}, {A, 10}, {D, 3}, {D, 14}, {A, 6}, {A, 9},
                                        {A, 8}, {D, 8}, {D, 5}, {A, 0}, {D, 14}, {A, 1}, {A, 3}, {D, 3}, {A, 1},
                                        {D, 3}});
    end[3].colour = 0xFFE6E6FFu;   // step 4, a thought
    end[11].colour = 0xFFF0F0FFu;  // step 12, a thought
    std::vector<LineStep> start02 = Cat({
        Run(1, {{A, 7}, {D, 8}, {D, 6}, {A, 10}, {A, 7}, {A, 3}, {D, 5}, {A, 0}, {D, 9}}),
        Run(10, {{D, 10}}),
        Run(20, {{D, 10}, {A, 10}, {A, 1}, {A, 0}, {A, 1}, {A, 0}, {D, 9}, {A, 3}, {D, 7}, {A, 3}}),
        Run(30, {{A, 5}}),
        Run(40, {{A, 5}, {A, 1}, {D, 4}, {A, 5}, {D, 3}, {A, 22}, {D, 6}, {A, 23}, {A, 21}, {A, 21}, {D, 3}, {D, 20}}),
    });
    start02[6].colour = 0xFFF0F0FFu;  // step 7
    std::vector<LineStep> end02 = Cat({
        Run(1, {{A, 3}, {D, 3}, {D, 9}, {A, 9}, {A, 8}, {A, 9}, {D, 7}, {D, 9}, {A, 0}}),
        Run(20, {{D, 1}, {D, 1}, {D, 1}, {D, 1}, {D, 13}, {A, 5}, {A, 0}, {A, 6}, {D, 7}, {D, 9}, {D, 9}}),
        Run(40, {{D, 9}, {D, 3}, {D, 4}, {D, 14}, {D, 3}, {D, 13}, {D, 9}, {A, 3}, {A, 1}, {A, 5}, {A, 3}, {D, 3},
                 {D, 4}, {D, 3}}),
        Run(55, {{A, 1}, {D, 1}, {D, 1}, {A, 1}, {A, 1}, {A, 1}, {A, 1}, {D, 1}, {A, 1}, {D, 1}}),
    });
    return std::vector<SceneCase>{
        {"Asuka, before", &kTalkAsukaStart, TalkAsukaStartJP, start, 27, 28},
        {"Asuka, after", &kTalkAsukaEnd, TalkAsukaEndJP, end, 19, 20},
        {"Asuka02, before", &kTalkAsuka02Start, TalkAsuka02StartJP, start02, 31, 52},
        {"Asuka02, after", &kTalkAsuka02End, TalkAsuka02EndJP, end02, 43, 66},
    };
  }();
  return cases;
}

int CountLines(const std::string& s) {
  int n = 1;
  for (std::size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++n;
  return n;
}

TEST(TalkAsukaScenes, LineStepsFollowTheScript) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineSteps(*c.scene), c.lines);
    EXPECT_EQ(c.scene->endAfter, c.endAfter);
    std::vector<const texts::Text*> distinct;
    for (std::size_t i = 0; i < c.scene->count; ++i) {
      const TalkRow& r = c.scene->rows[i];
      if (r.op != TalkOp::Line || !r.text) continue;
      if (std::find(distinct.begin(), distinct.end(), r.text) == distinct.end()) distinct.push_back(r.text);
      for (const char* t : {r.text->en, r.text->jp}) {
        const std::string s(t);
        EXPECT_FALSE(s.empty());
        EXPECT_GE(CountLines(s), 1);
        EXPECT_LE(CountLines(s), 3) << "step " << r.step;
        EXPECT_EQ(s.find("\n\n\n"), std::string::npos);
      }
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), c.texts);
    // A jump that draws a line draws the line of the step it leads to.
    for (std::size_t i = 0; i < c.scene->count; ++i) {
      const TalkRow& jump = c.scene->rows[i];
      if (jump.op != TalkOp::Jump) continue;
      for (std::size_t k = 0; k < c.scene->count; ++k) {
        const TalkRow& l = c.scene->rows[k];
        if (l.op != TalkOp::Line || l.step != jump.step || !l.text) continue;
        for (std::size_t m = 0; m < c.scene->count; ++m)
          if (c.scene->rows[m].step == jump.a && c.scene->rows[m].op == TalkOp::Line) {
            EXPECT_EQ(c.scene->rows[m].text, l.text) << "jump at " << jump.step;
          }
      }
    }
  }
}

TEST(TalkAsukaScenes, SetupCastsSheetsAndFinalSteps) {
  struct Case {
    const TalkScene* scene;
    std::vector<std::pair<int, std::string>> sheets;
    int finalStep;
  } cases[] = {
      {&kTalkAsukaStart, {{53, "img/talk/st_dodeza.png"}, {55, "img/talk/st_asuka.png"}}, 28},
      {&kTalkAsukaEnd, {{53, "img/talk/st_dodeza.png"}, {55, "img/talk/st_asuka.png"}}, 20},
      {&kTalkAsuka02Start,
       {{53, "img/talk/st_dodeza.png"}, {54, "img/talk/st_dodeza2.png"}, {55, "img/talk/st_asuka.png"}},
       52},
      {&kTalkAsuka02End, {{53, "img/talk/st_dodeza.png"}, {55, "img/talk/st_asuka.png"}}, 66},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::string>> sheets;
    int finalStep = -1, dodeza = -1, asuka = -1, window = -1;
    for (std::size_t i = 0; i < c.scene->count; ++i) {
      const TalkRow& r = c.scene->rows[i];
      if (r.op == TalkOp::Sheet) {
        EXPECT_EQ(r.step, 0);
        EXPECT_EQ(r.b, 600);
        sheets.push_back({r.a, r.file});
      }
      if (r.op == TalkOp::Final) finalStep = r.step;
      if (r.op == TalkOp::Cast && r.a == 0) dodeza = r.b;
      if (r.op == TalkOp::Cast && r.a == 1) asuka = r.b;
      if (r.op == TalkOp::Window && r.step == 0) window = r.a;
    }
    std::sort(sheets.begin(), sheets.end());
    EXPECT_EQ(sheets, c.sheets);
    EXPECT_EQ(finalStep, c.finalStep);
    EXPECT_EQ(dodeza, TalkDodeza);
    EXPECT_EQ(asuka, TalkAsuka);
    EXPECT_EQ(window, 1);
  }
}

class TalkAsukaRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData.Language = 2;
    CurrentBgmNumber = 0;
  }
  ~TalkAsukaRuns() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
    InitTalkData();  // the talk record is the game's one: leave it at rest
  }
  // The boss's frame: the picture fade first, then the scene. `press` says whether confirm is
  // down in a frame (buttons `buttons`).
  template <typename Press>
  int RunToTheEnd(void (*routine)(TalkDataRecord&), int buttons, Press press, int limit = 800) {
    SetScriptedButtons(0);
    UpdateInput();
    BeginTalk(TalkData);
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(press(frame) ? buttons : 0);
      UpdateInput();
      DrawScreenFade();
      routine(TalkData);
      if (talkDone) return frame;
    }
    return 0;
  }
  // Setup frame, then straight to `step` (as if the lines before were read).
  void StartAt(void (*routine)(TalkDataRecord&), int step) {
    SetScriptedButtons(0);
    UpdateInput();
    BeginTalk(TalkData);
    routine(TalkData);
    TalkData.step = step;
  }
  void Frame(void (*routine)(TalkDataRecord&), int buttons = 0) {
    SetScriptedButtons(buttons);
    UpdateInput();
    DrawScreenFade();
    routine(TalkData);
  }
  StageRunner run;
};

TEST_F(TalkAsukaRuns, ConfirmEveryOtherFrameEndsOneFrameAfterTheLastLine) {
  const auto even = [](int f) { return f % 2 == 0; };
  for (int language : {2, 1}) {
    SCOPED_TRACE(language);
    GameData.Language = language;
    // Line k is shown from frame 2k - 1 (frame 1 the setup) and confirmed on frame 2k; a jump
    // takes the odd frame between, drawing the next block's first line.
    EXPECT_EQ(RunToTheEnd(TalkAsukaStartJP, BtnMagic, even), 2 * 27 + 1);
    EXPECT_EQ(StageState.talkActive, 0);
    EXPECT_EQ(RunToTheEnd(TalkAsukaEndJP, BtnMagic, even), 2 * 19 + 1);
    EXPECT_EQ(RunToTheEnd(TalkAsuka02StartJP, BtnMagic, even), 63);
  }
}

TEST_F(TalkAsukaRuns, ChangeFHeldSkipsALineAtEachJumpAndStillStartsTheMusic) {
  const auto always = [](int) { return true; };
  struct Case {
    void (*routine)(TalkDataRecord&);
    int end, music;
  } cases[] = {{TalkAsukaStartJP, 29, 10}, {TalkAsukaEndJP, 21, 0}, {TalkAsuka02StartJP, 33, 10}};
  for (int language : {2, 0}) {
    GameData.Language = language;
    for (const Case& c : cases) {
      CurrentBgmNumber = 0;
      EXPECT_EQ(RunToTheEnd(c.routine, BtnChangeF, always), c.end) << language;
      EXPECT_EQ(CurrentBgmNumber, c.music);
    }
  }
}

TEST_F(TalkAsukaRuns, MusicIsRequestedInEveryFrameOfItsStep) {
  struct Case {
    void (*routine)(TalkDataRecord&);
    int step, music;
  } cases[] = {{TalkAsukaStartJP, 26, 10}, {TalkAsuka02StartJP, 49, 10}};
  for (const Case& c : cases) {
    StartAt(c.routine, c.step);
    for (int i = 0; i < 3; ++i) {
      CurrentBgmNumber = 4;  // something else took over in between
      Frame(c.routine);
      EXPECT_EQ(TalkData.step, c.step);
      EXPECT_EQ(CurrentBgmNumber, c.music);
    }
    EndTalk(TalkData);
  }
}

TEST_F(TalkAsukaRuns, EnglishHandOverMovesOneStepPerAdvance) {
  GameData.Language = 2;
  StartAt(TalkAsukaEndJP, 5);
  Frame(TalkAsukaEndJP, BtnMagic);
  EXPECT_EQ(TalkData.step, 6);
  Frame(TalkAsukaEndJP, 0);
  Frame(TalkAsukaEndJP, BtnMagic);
  EXPECT_EQ(TalkData.step, 7);
  EndTalk(TalkData);
}

TEST_F(TalkAsukaRuns, MemoryPictureFadesInOverSixtyFourFramesAndOutBehindStep25) {
  StartAt(TalkAsuka02EndJP, 10);
  Frame(TalkAsuka02EndJP);  // step 10: the picture, the music, the jump
  EXPECT_EQ(TalkData.step, 20);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(CurrentBgmNumber, 4);
  TalkData.speaker = 9;  // no one yet
  for (int k = 1; k <= 63; ++k) {
    Frame(TalkAsuka02EndJP, k % 2 ? BtnMagic : 0);  // confirm during the fade does nothing
    EXPECT_EQ(TalkData.step, 20) << k;
    EXPECT_NE(TalkData.speaker, 0) << "no line behind the wait yet, frame " << k;
  }
  Frame(TalkAsuka02EndJP);  // the 64th frame: the fade is done, the line shows
  EXPECT_EQ(TalkData.speaker, 0);
  EXPECT_EQ(EventImageState.alpha1, 255);
  EXPECT_EQ(EventImageState.busy1, 0);

  // Step 25: shown in its first frame, gone for 31 frames while the picture fades, back on the
  // 33rd.
  TalkData.step = 25;
  TalkData.speaker = 0;
  std::vector<int> shown;
  for (int k = 1; k <= 34; ++k) {
    TalkData.speaker = 0;
    Frame(TalkAsuka02EndJP);
    if (TalkData.speaker == 1) shown.push_back(k);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 33, 34}));
  EXPECT_EQ(EventImageState.show1, 0);
  EndTalk(TalkData);
}

TEST_F(TalkAsukaRuns, FarewellPictureAndTheLastFadeEndTheTalk) {
  StartAt(TalkAsuka02EndJP, 54);
  Frame(TalkAsuka02EndJP);  // step 54
  EXPECT_EQ(TalkData.step, 55);
  EXPECT_EQ(CurrentBgmNumber, 6);
  TalkData.speaker = 9;
  for (int k = 1; k <= 63; ++k) Frame(TalkAsuka02EndJP);
  EXPECT_NE(TalkData.speaker, 1);
  Frame(TalkAsuka02EndJP);
  EXPECT_EQ(TalkData.speaker, 1) << "line 55 from the 64th frame";

  // Step 65: both portraits off, the window hidden, the picture fading; the talk ends with the
  // fade on the 63rd frame after, and not before, whatever is pressed.
  TalkData.step = 65;
  Frame(TalkAsuka02EndJP);
  EXPECT_EQ(TalkData.step, 66);
  EXPECT_EQ(TalkData.face01[0], 50);
  EXPECT_EQ(TalkData.face01[1], 50);
  EXPECT_EQ(TalkData.window, 2);
  for (int k = 1; k <= 62; ++k) {
    Frame(TalkAsuka02EndJP, k % 3 == 0 ? BtnChangeF : (k % 2 ? BtnMagic : 0));
    ASSERT_EQ(talkDone, 0) << k;
  }
  // ChangeF never stays down two frames running above, so it never hurries the fade.
  Frame(TalkAsuka02EndJP);
  EXPECT_EQ(talkDone, 1) << "the 63rd frame after step 65";
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(StageState.talkActive, 0);
}

TEST_F(TalkAsukaRuns, ChangeFHeldAtStep65EndsTheTalkAtOnce) {
  for (int language : {2, 0}) {
    GameData.Language = language;
    StartAt(TalkAsuka02EndJP, 65);
    EventImageState.alpha1 = 255;
    EventImageState.show1 = 1;
    SetScriptedButtons(BtnChangeF);  // down since the frame before: held when step 65 runs
    UpdateInput();
    Frame(TalkAsuka02EndJP, BtnChangeF);
    EXPECT_EQ(talkDone, 1) << language;
    EXPECT_GT(EventImageState.alpha1, 0) << "picture 3 is cut, not faded";
  }
}

TEST_F(TalkAsukaRuns, TheWholeClosingSceneRunsToItsEndInBothLanguages) {
  for (int language : {2, 1}) {
    GameData.Language = language;
    const int end = RunToTheEnd(TalkAsuka02EndJP, BtnMagic, [](int f) { return f % 2 == 0; });
    EXPECT_GT(end, 0) << language;
    EXPECT_EQ(CurrentBgmNumber, 6);
    EXPECT_EQ(EventImageState.alpha1, 0);
    EXPECT_EQ(StageState.talkActive, 0);
  }
}

}  // namespace

}  // namespace talk_asuka_scenes_test
}  // namespace
