// The four Tubaki scenes: their step tables, texts, ends, music, picture and the fast skip, in
// both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "stage/StageState.h"
#include "support/PngWriter.h"
#include "support/StageFixture.h"
#include "support/StageRunner.h"
#include "talk/TalkScene.h"
#include "talk/TalkTubakiScenes.h"

namespace {
namespace talk_tubaki_scenes_test {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kThought = 0xFFF0F0FFu;

struct LineStep {
  int step, position, face;
  uint32_t colour;
  const texts::Text* text;
};

// The line rows of a scene, in table order, as (step, position, face, colour).
std::vector<LineStep> Lines(const TalkScene& scene) {
  std::vector<LineStep> out;
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& r = scene.rows[i];
    if (r.op == TalkOp::Line) out.push_back({r.step, r.a, r.b, r.colour, r.text});
  }
  return out;
}

// Speakers as the scripts write them: Dodeza on the left (0), Tubaki on the right (1).
struct Said {
  int step;
  char who;  // 'D' or 'T'
  int face;
  bool thought;
};

struct SceneCase {
  const char* name;
  const TalkScene* scene;
  void (*routineJP)(TalkDataRecord&);
  std::vector<Said> lines;            // every line row, jumps' repeated lines included
  int texts;                          // distinct texts
  int widestEnglish;                  // characters
  int lastLine;                       // the step whose advance ends the talk
  int endConfirm, endChangeF;         // frame the talk ends in: confirm every other frame / ChangeF held
  std::vector<int> neverShownChangeF; // line steps the fast skip never reaches
};

std::vector<Said> Block(int first, const std::string& steps, std::initializer_list<int> thoughts = {}) {
  // steps: "T3 D1 ..." one speaker and face per step from `first` on.
  std::vector<Said> out;
  std::size_t at = 0;
  int step = first;
  while (at < steps.size()) {
    const std::size_t end = steps.find(' ', at);
    const std::string w = steps.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const bool thought = std::find(thoughts.begin(), thoughts.end(), step) != thoughts.end();
    out.push_back({step, w[0], std::stoi(w.substr(1)), thought});
    ++step;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

std::vector<Said> Join(std::initializer_list<std::vector<Said>> parts) {
  std::vector<Said> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<SceneCase>& Cases() {
  static const std::vector<SceneCase> cases = {
      {"before the first fight", &kTalkTubakiStart, TalkTubakiStartJP,
       Join({Block(1, "T3 D1 D0 T3 T0 D8 T7 D14 T6 T3"),
             Block(11, "D9 T1 D14 D1 T5 T6 D9 D0 D10 T5", {14}),
             Block(21, "D3 T3 D0 T2 T6 D7 D14 D3 T5 T7 T3 D8 T1 D5"), Block(35, "T23 D21 T22")}),
       37, 59, 37, 2 * 37 + 1, 38, {1}},
      {"after the first fight", &kTalkTubakiEnd, TalkTubakiEndJP,
       Join({Block(1, "T7 T3 T0 D3 T5 D0 T6 D9 D9 T6 T6"),
             Block(20, "T7 D9 T1 T7 T3 D7 D14 T5 T6 T7 T5 T2 T1 D13 D14")}),
       25, 59, 34, 51, 26, {1, 20}},
      {"before the second fight", &kTalkTubaki02Start, TalkTubaki02StartJP,
       Join({Block(1, "T23 D14 T0 T3 D10 T1 D3 D5 T1 D6", {7, 8}), Block(11, "T4"),
             Block(20, "T4 D14 D7 T5 T0 D3 T1 T7 D0 T6 T5 T7 D11"), Block(33, "T8"),
             Block(40, "T8 D1 D3 D4 T9 T4 T6 D4 T7 D8"), Block(50, "T24"),
             Block(60, "T24 T20 D9 T20 T24 D10 D21 D22")}),
       41, 55, 67, 82, 41, {1, 20, 40, 60}},
      {"after the second fight", &kTalkTubaki02End, TalkTubaki02EndJP,
       Join({Block(1, "T21 T22 D9 T3 D4 T4 D3", {7}), Block(9, "T3 T3"), Block(11, "D4"),
             Block(20, "D4 T1 D13 T3"), Block(25, "D3 D14")}),
       15, 55, 26, 157, 25, {1, 20, 25}},
  };
  return cases;
}

TEST(TubakiScenes, LinesFollowTheScriptInSpeakerFaceAndTint) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<LineStep> got = Lines(*c.scene);
    ASSERT_EQ(got.size(), c.lines.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(c.lines[i].step);
      EXPECT_EQ(got[i].step, c.lines[i].step);
      EXPECT_EQ(got[i].position, c.lines[i].who == 'D' ? 0 : 1);
      EXPECT_EQ(got[i].face, c.lines[i].face);
      EXPECT_EQ(got[i].colour, c.lines[i].thought ? kThought : kWhite);
    }
    std::set<const texts::Text*> distinct;
    for (const LineStep& l : got) distinct.insert(l.text);
    EXPECT_EQ(static_cast<int>(distinct.size()), c.texts);
    // One to three lines joined by an empty line; no English line wider than the scene allows.
    for (const texts::Text* t : distinct) {
      for (const char* text : {t->en, t->jp}) {
        const std::string s(text);
        EXPECT_FALSE(s.empty());
        EXPECT_EQ(s.find("\n\n\n"), std::string::npos);
      }
      EXPECT_GE(t->enLines, 1);
      EXPECT_LE(t->enLines, 3);
      EXPECT_GE(t->jpLines, 1);
      EXPECT_LE(t->jpLines, 3);
      const std::string en(t->en);
      std::size_t from = 0;
      for (;;) {
        const std::size_t at = en.find("\n\n", from);
        const std::string line = en.substr(from, at == std::string::npos ? std::string::npos : at - from);
        EXPECT_LE(static_cast<int>(line.size()), c.widestEnglish) << line;
        if (at == std::string::npos) break;
        from = at + 2;
      }
    }
  }
}

TEST(TubakiScenes, JumpsRepeatTheLineTheyLeadToAndTheFirstEndRepeatsStepTen) {
  struct Jump {
    const TalkScene* scene;
    int from, to, repeats;  // the step whose line the jumping step draws
  } jumps[] = {{&kTalkTubakiEnd, 11, 20, 10},
               {&kTalkTubaki02Start, 11, 20, 20},
               {&kTalkTubaki02Start, 33, 40, 40},
               {&kTalkTubaki02Start, 50, 60, 60},
               {&kTalkTubaki02End, 11, 20, 20}};
  for (const Jump& j : jumps) {
    const TalkRow* jump = nullptr;
    const texts::Text* drawn = nullptr;
    const texts::Text* repeated = nullptr;
    for (std::size_t i = 0; i < j.scene->count; ++i) {
      const TalkRow& r = j.scene->rows[i];
      if (r.step == j.from && r.op == TalkOp::Jump) jump = &r;
      if (r.step == j.from && r.op == TalkOp::Line) drawn = r.text;
      if (r.step == j.repeats && r.op == TalkOp::Line) repeated = r.text;
    }
    ASSERT_NE(jump, nullptr) << j.from;
    EXPECT_EQ(jump->a, j.to);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn, repeated) << j.from;
  }
}

class TubakiSceneRuns : public ::testing::Test {
 protected:
  ~TubakiSceneRuns() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
  }
  // The owner's frame: the picture fade (the second fight's owner calls it before the scene),
  // the scene, and the test of talkDone. `each` sees the step each frame starts with.
  template <typename Each>
  int RunToTheEnd(void (*routine)(TalkDataRecord&), int buttons, bool everyOtherFrame, Each each, int limit = 600) {
    // A held button (ChangeF) is already held when the scene starts.
    SetScriptedButtons(everyOtherFrame ? 0 : buttons);
    UpdateInput();
    UpdateInput();
    BeginTalk(TalkData);
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(!everyOtherFrame || frame % 2 == 0 ? buttons : 0);
      UpdateInput();
      DrawScreenFade();
      each(frame, TalkData.step);
      routine(TalkData);
      if (talkDone) return frame;
    }
    return 0;
  }
  int RunToTheEnd(void (*routine)(TalkDataRecord&), int buttons, bool everyOtherFrame) {
    return RunToTheEnd(routine, buttons, everyOtherFrame, [](int, int) {});
  }
  StageFixture fixture;  // the working folder, where a test may put a picture
  StageRunner run;
};

TEST_F(TubakiSceneRuns, EverySceneEndsAfterItsLastLineWithConfirmOrChangeFInBothLanguages) {
  for (int language : {2, 1}) {
    for (const SceneCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + (language == 2 ? " in English" : " in Japanese"));
      GameData.Language = language;
      int lastStep = -1;
      EXPECT_EQ(RunToTheEnd(c.routineJP, BtnMagic, true, [&](int, int step) { lastStep = step; }), c.endConfirm);
      EXPECT_EQ(StageState.talkActive, 0);
      std::set<int> shown;
      EXPECT_EQ(RunToTheEnd(c.routineJP, BtnChangeF, false, [&](int, int step) { shown.insert(step); }), c.endChangeF);
      for (int never : c.neverShownChangeF) EXPECT_EQ(shown.count(never), 0u) << never;
      EXPECT_EQ(shown.count(c.lastLine), 1u);
    }
  }
}

TEST_F(TubakiSceneRuns, TheLastFrameDrawsTheBareWindowOnce) {
  for (const SceneCase& c : Cases()) {
    if (c.scene == &kTalkTubaki02Start) continue;  // ends by its end test, in the advance's frame
    SCOPED_TRACE(c.name);
    SetScriptedButtons(0);
    UpdateInput();
    BeginTalk(TalkData);
    c.routineJP(TalkData);  // setup
    TalkData.step = c.lastLine;
    c.routineJP(TalkData);  // the last line, shown
    EXPECT_EQ(TalkData.step, c.lastLine);
    SetScriptedButtons(BtnMagic);
    UpdateInput();
    c.routineJP(TalkData);  // pressed: the step moves past it
    EXPECT_EQ(talkDone, 0);
    SetScriptedButtons(0);
    UpdateInput();
    SlotSprite(38)->ResetBuffer();
    c.routineJP(TalkData);
    EXPECT_EQ(talkDone, 1);
    EXPECT_EQ(TalkData.step, 0);
    const auto q = StageRunner::Quads(38);
    ASSERT_EQ(q.size(), 1u) << "the window alone, no name plate";
    EXPECT_EQ(q[0].argb >> 24, 135u);
    for (int slot = 53; slot <= 57; ++slot) EXPECT_EQ(SlotSprite(slot), nullptr) << slot;
  }
}

TEST_F(TubakiSceneRuns, TheSecondOpeningEndsOnTheAdvancePastSixtySeven) {
  SetScriptedButtons(0);
  UpdateInput();
  BeginTalk(TalkData);
  TalkTubaki02StartJP(TalkData);
  TalkData.step = 67;
  TalkTubaki02StartJP(TalkData);
  EXPECT_EQ(talkDone, 0);
  SetScriptedButtons(BtnMagic);
  UpdateInput();
  TalkTubaki02StartJP(TalkData);
  EXPECT_EQ(talkDone, 1);
}

TEST_F(TubakiSceneRuns, MusicStartsWithTheLinesTheScriptNames) {
  struct Case {
    void (*routine)(TalkDataRecord&);
    int step, music;
  } cases[] = {{TalkTubakiStartJP, 35, 11}, {TalkTubaki02StartJP, 50, 11}, {TalkTubaki02EndJP, 8, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    CurrentBgmNumber = 3;
    int changedIn = -1, ranStep = -1, prev = 3;
    RunToTheEnd(c.routine, BtnMagic, true, [&](int, int step) {
      if (CurrentBgmNumber != prev && changedIn < 0) changedIn = ranStep;  // the step last frame ran
      prev = CurrentBgmNumber;
      ranStep = step;
    });
    EXPECT_EQ(changedIn, c.step);
    EXPECT_EQ(CurrentBgmNumber, c.music);
  }
  // Step 35 asks in every frame it is shown; the track already playing goes on.
  BeginTalk(TalkData);
  TalkTubakiStartJP(TalkData);
  TalkData.step = 34;
  CurrentBgmNumber = 3;
  TalkTubakiStartJP(TalkData);
  EXPECT_EQ(CurrentBgmNumber, 3) << "not before its step";
  TalkData.step = 35;
  for (int i = 0; i < 3; ++i) TalkTubakiStartJP(TalkData);
  EXPECT_EQ(CurrentBgmNumber, 11);
}

TEST_F(TubakiSceneRuns, HerPictureComesInAtEightHoldsLineNineAndGoesOutAtTwentyFour) {
  fixture.WriteFile("img/event/tubaki02.png", "");
  ASSERT_TRUE(WritePngFile("img/event/tubaki02.png", 8, 8, std::vector<uint32_t>(64, 0xFF808080u)));
  SetScriptedButtons(0);
  UpdateInput();
  BeginTalk(TalkData);
  ReleaseSpriteSlot(65);
  TalkTubaki02EndJP(TalkData);  // setup: loaded, not shown
  ASSERT_NE(SpriteSlots[65].texture, nullptr);
  EXPECT_EQ(EventImageState.show1, 0);
  TalkData.step = 8;
  TalkTubaki02EndJP(TalkData);
  EXPECT_EQ(TalkData.step, 9);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(EventImageState.busy1, 1);
  // Line 9 (Tubaki, face 3) waits until 64 fades of 4 have brought the picture to 255.
  TalkData.face01[1] = 0;
  int shownAfter = 0;
  for (int frame = 1; frame <= 100 && TalkData.face01[1] != 3; ++frame) {
    DrawScreenFade();
    TalkTubaki02EndJP(TalkData);
    shownAfter = frame;
  }
  EXPECT_EQ(shownAfter, 64);
  EXPECT_EQ(EventImageState.alpha1, 255);
  TalkData.step = 24;
  TalkTubaki02EndJP(TalkData);
  EXPECT_EQ(EventImageState.show1, 0);
  EXPECT_EQ(EventImageState.alpha1, 251);
  EXPECT_EQ(TalkData.step, 25);
}

TEST_F(TubakiSceneRuns, UnderChangeFTheFadeInHoldsStepEight) {
  SetScriptedButtons(BtnChangeF);
  UpdateInput();
  UpdateInput();  // held
  BeginTalk(TalkData);
  TalkTubaki02EndJP(TalkData);
  TalkData.step = 8;
  TalkTubaki02EndJP(TalkData);
  EXPECT_EQ(TalkData.step, 9) << "the picture's busy flag stops the advance";
  int frames = 0;
  while (EventImageState.busy1 && frames < 20) {
    DrawScreenFade();
    TalkTubaki02EndJP(TalkData);
    ++frames;
  }
  EXPECT_EQ(frames, 5) << "54 a frame: 54, 108, 162, 216, 255";
  EXPECT_EQ(TalkData.step, 10) << "line 9 shown once, then skipped";
}

}  // namespace

}  // namespace talk_tubaki_scenes_test
}  // namespace
