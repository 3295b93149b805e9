// The Lusha fight's four scenes: speakers, faces and colours of every line step, and whole runs
// with confirm and with the fast skip, in both languages.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "stage/EventImage.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "talk/LushaScenes.h"
#include "talk/TalkScene.h"

namespace {
namespace lusha_scenes_test {

namespace {

// One line row as the tables give it: step, position (the row's a), face (its b) and colour; the
// defaulted equality lets EXPECT_EQ compare whole vectors field by field, and the printer shows
// the colour in hex when they differ.
struct Line {
  int step, position, face;
  uint32_t colour;
  bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << l.step << ", " << l.position << ", " << l.face << ", " << std::hex << l.colour << std::dec
            << "}";
}

// W is the colour Block gives any step it has no entry for; Thought and Aside are set step by step
// through its colour map.
constexpr uint32_t W = 0xFFFFFFFFu, Thought = 0xFFF0F0FFu, Aside = 0xFFDCDCFFu;

// Line rows whose step is a line step of its own (a jump step's line is the next block's).
std::vector<Line> LineSteps(const TalkScene& scene, const std::set<int>& jumpsWithLines) {
  // Keeps the table's row order, so the expected list must name its steps in the order the rows
  // stand, not sorted.
  std::vector<Line> out;
  for (std::size_t i = 0; i < scene.count; ++i) {
    // Only rows that show text count: a Line row with a null text, and any row on a step listed in
    // jumpsWithLines, are left out.
    const TalkRow& r = scene.rows[i];
    if (r.op == TalkOp::Line && r.text && !jumpsWithLines.count(r.step))
      out.push_back({r.step, r.a, r.b, r.colour});
  }
  return out;
}

// Builds the expected list from step ranges: first step, then (position, face) per step.
std::vector<Line> Block(int first, std::vector<std::pair<int, int>> speakers, std::map<int, uint32_t> colours = {}) {
  // Steps run on one by one from first, one per speaker: Block(9, {{H, 1}, {D, 13}}) gives steps 9
  // and 10, both white, at position 2 with face 1 and at position 0 with face 13.
  std::vector<Line> out;
  for (std::size_t i = 0; i < speakers.size(); ++i) {
    const int step = first + static_cast<int>(i);
    // The map is the function's own copy, so operator[] here only reads a step that count has
    // already found.
    out.push_back({step, speakers[i].first, speakers[i].second, colours.count(step) ? colours[step] : W});
  }
  return out;
}
// Blocks are laid end to end in the order given, matching LineSteps' row order.
std::vector<Line> Join(std::vector<std::vector<Line>> blocks) {
  std::vector<Line> out;
  for (auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

// Positions: Dodeza 0, Lusha 1, Hina and (in the middle scene) Falilina 2, Falilina 3 in the
// reunion; back home Hina stands at 1.
constexpr int D = 0, L = 1, H = 2, F = 2, F3 = 3, HH = 1;

TEST(LushaScenes, LineStepsFollowTheScripts) {
  const auto start = Join({
      Block(1, {{D, 10}, {D, 14}, {D, 9}, {D, 10}, {D, 7}, {D, 6}, {D, 11}, {D, 10}}, {{7, Thought}}),
      Block(20, {{L, 10}, {L, 10}, {L, 10}, {L, 10}, {D, 10}, {L, 10}, {D, 10}, {L, 10}, {L, 10}, {L, 10}}),
      Block(40, {{D, 9}, {D, 10}, {L, 10}, {L, 13}, {L, 12}, {D, 9}, {D, 9}, {D, 14}, {D, 11}, {D, 12}}),
      Block(60, {{L, 20}, {L, 22}}),
  });
  const auto mid = Join({
      Block(1, {{D, 34}, {D, 30}, {D, 31}, {D, 33}, {D, 9}, {D, 33}, {D, 13}}, {{7, Thought}}),
      Block(9, {{H, 1}, {D, 13}}),
      Block(20, {{H, 1}, {D, 13}, {D, 13}, {H, 32}}),
      Block(25, {{F, 6}, {L, 21}, {F, 6}, {L, 11}, {L, 10}}),
      Block(40, {{L, 10}, {L, 12}, {L, 13}, {L, 20}, {D, 10}, {H, 13}, {F, 7}, {F, 2}, {D, 14}, {D, 4}}),
      Block(60, {{H, 6}, {D, 8}, {D, 13}, {H, 0}, {H, 4}, {D, 11}, {L, 11}, {L, 20}, {F, 7}, {F, 7}, {D, 14}}),
      Block(80, {{H, 4}, {D, 5}, {H, 0}, {D, 13}, {D, 4}, {H, 4}, {F, 0}, {F, 3}, {H, 32}, {D, 21}}),
      Block(100, {{D, 22}}),
  });
  const auto end = Join({
      Block(1, {{L, 11}, {D, 10}, {H, 32}}),
      Block(5, {{F3, 9}, {F3, 9}, {L, 1}, {F3, 1}, {L, 1}, {F3, 1}}, {{7, Thought}}),
      Block(20, {{H, 15}, {D, 4}, {F3, 11}, {L, 3}, {D, 13}, {H, 4}, {F3, 10}, {L, 3}, {H, 3}, {L, 1}}),
      Block(40, {{F3, 8}, {F3, 11}, {L, 3}, {H, 2}, {D, 5}, {D, 4}, {L, 0}, {F3, 10}, {L, 3}, {D, 11}},
            {{45, Aside}, {49, Aside}}),
      Block(60, {{F3, 1}, {F3, 5}, {F3, 8}, {D, 9}, {D, 0}, {H, 2}, {D, 7}, {H, 3}, {D, 3}, {H, 10}}),
      Block(80, {{L, 1}, {D, 4}, {H, 10}, {D, 3}, {D, 13}, {D, 4}, {H, 4}, {H, 0}, {H, 5}, {H, 4}}),
      Block(100, {{H, 15}, {F3, 4}, {D, 13}, {H, 4}, {H, 0}, {L, 1}, {F3, 2}, {L, 0}, {D, 4}, {D, 3}}),
  });
  const auto after = Join({
      Block(1, {{HH, 0}, {D, 3}, {HH, 1}}),
      Block(23, {{HH, 1}, {HH, 1}, {HH, 1}, {HH, 1}, {HH, 1}, {D, 1}, {D, 1}}),
      Block(40, {{D, 1}, {D, 1}, {D, 1}, {D, 1}, {D, 1}, {HH, 1}, {D, 1}, {HH, 1}, {HH, 1}, {D, 1}}),
  });
  // The counts come first so that a missing or extra step reads as a size mismatch before the long
  // element diff.
  EXPECT_EQ(start.size(), 30u);
  EXPECT_EQ(mid.size(), 50u);
  EXPECT_EQ(end.size(), 59u);
  EXPECT_EQ(after.size(), 20u);
  EXPECT_EQ(LineSteps(kTalkLushaStart, {}), start);
  // Steps 11 and 30 are jumps whose lines belong to the blocks at 20 and 40, and would show twice
  // if not left out.
  EXPECT_EQ(LineSteps(kTalkLushaMid, {11, 30}), mid);
  EXPECT_EQ(LineSteps(kTalkLushaEnd, {}), end);
  EXPECT_EQ(LineSteps(kTalkLushaAfter, {}), after);
}

class LushaSceneRuns : public ::testing::Test {
 protected:
  // Every test here leaves global state behind: the scripted buttons, the language and the shared
  // TalkData, so each is put back for the tests that follow.
  ~LushaSceneRuns() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
    InitTalkData();  // the talk record is global: leave it at rest for the tests after these
  }
  struct Run {
    int frames = 0;
    // A step counts as shown only when picture 1 was not busy at the start of the frame it ran in.
    std::set<int> shown;            // steps whose rows ran unblocked in some frame
    // Written every frame, so each step keeps the cast of the last frame it ran in.
    std::map<int, int> castAtStep;  // the character at position 2 while a step ran
  };
  // The owner's frames: the picture fade, then the scene, until the talk is done.
  Run RunScene(void (*routine)(TalkDataRecord&), int buttons, bool everyOtherFrame, int limit = 3000) {
    Run r;
    // For the fast skip the button is already down before the first frame, so it counts as held
    // from frame 1; any other button starts released.
    SetScriptedButtons(buttons == BtnChangeF ? BtnChangeF : 0);  // the fast skip held from before
    UpdateInput();
    BeginTalk(TalkData);
    for (int frame = 1; frame <= limit; ++frame) {
      // With everyOtherFrame the button is down only on even frames: frame 1 gives 0, frame 2 the
      // button, so every press is a fresh one.
      SetScriptedButtons(!everyOtherFrame || frame % 2 == 0 ? buttons : 0);
      UpdateInput();
      DrawScreenFade();
      const int step = TalkData.step;
      // Read before the routine runs, since the routine may start or end the picture within this
      // frame.
      const bool waiting = EventImageState.busy1 == 1;
      routine(TalkData);
      if (!waiting) r.shown.insert(step);
      r.castAtStep[step] = TalkData.character[2];
      // The loop ends on the global talkDone rather than on the record; frames stays 0 when the
      // limit is reached first.
      if (talkDone) {
        r.frames = frame;
        return r;
      }
    }
    return r;
  }
  // The line steps that never showed unblocked; an empty set means every line was on screen at
  // least once.
  static std::set<int> Undrawn(const TalkScene& scene, const Run& run) {
    std::set<int> out;
    for (std::size_t i = 0; i < scene.count; ++i) {
      const TalkRow& r = scene.rows[i];
      if (r.op == TalkOp::Line && r.text && !run.shown.count(r.step)) out.insert(r.step);
    }
    return out;
  }
  StageRunner run_;
};

TEST_F(LushaSceneRuns, WithConfirmEveryLineShowsInBothLanguages) {
  struct Case {
    const char* name;
    void (*routine)(TalkDataRecord&);
    const TalkScene* scene;
  } cases[] = {{"opening", TalkLushaStartJP, &kTalkLushaStart},
               {"middle", TalkLushaMidJP, &kTalkLushaMid},
               {"reunion", TalkLushaEndJP, &kTalkLushaEnd},
               {"back home", TalkLushaAfterJP, &kTalkLushaAfter}};
  for (int language : {2, 1}) {
    GameData.Language = language;
    for (const Case& c : cases) {
      // Language 2 is English and 1 Japanese, and this label appears in any failure message.
      SCOPED_TRACE(std::string(c.name) + (language == 2 ? " in English" : " in Japanese"));
      const Run r = RunScene(c.routine, BtnMagic, true);
      EXPECT_GT(r.frames, 0);
      EXPECT_EQ(Undrawn(*c.scene, r), std::set<int>{});
      EXPECT_EQ(StageState.talkActive, 0);
    }
  }
}

TEST_F(LushaSceneRuns, TheFastSkipLosesTheLinesAfterItsJumps) {
  struct Case {
    const char* name;
    void (*routine)(TalkDataRecord&);
    const TalkScene* scene;
    std::set<int> undrawn;
  } cases[] = {
      {"opening", TalkLushaStartJP, &kTalkLushaStart, {1, 20, 40, 60}},
      // 20 and 40 show only through the jump steps 11 and 30
      {"middle", TalkLushaMidJP, &kTalkLushaMid, {1, 20, 25, 40, 60, 80, 100}},
      {"reunion", TalkLushaEndJP, &kTalkLushaEnd, {1, 20, 40, 60, 80, 100}},
      {"back home", TalkLushaAfterJP, &kTalkLushaAfter, {23, 40}},
  };
  for (int language : {2, 1}) {
    GameData.Language = language;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == 2 ? " in English" : " in Japanese"));
      // The skip is held on every frame, so each jump carries it past the line step that follows
      // it.
      const Run r = RunScene(c.routine, BtnChangeF, false);
      ASSERT_GT(r.frames, 0);
      EXPECT_EQ(Undrawn(*c.scene, r), c.undrawn);
      if (c.scene == &kTalkLushaMid) {
        EXPECT_TRUE(r.shown.count(11) && r.shown.count(30));
        // The cast changes of 25, 60 and 80 never run.
        EXPECT_EQ(r.castAtStep.at(27), TalkHina);
        for (int step : {63, 64, 82, 85}) EXPECT_EQ(r.castAtStep.at(step), TalkFalilina) << step;
      }
      if (c.scene == &kTalkLushaAfter) {
        // Step 1 of the back-home scene still runs under the skip, since its setup has to start
        // the picture.
        EXPECT_TRUE(r.shown.count(1)) << "its setup starts the picture";
      }
    }
  }
}

TEST_F(LushaSceneRuns, TheBackHomePictureStaysInWhenTheTalkEnds) {
  // Once the back-home talk ends, picture 1 stays fully shown instead of fading out.
  const Run r = RunScene(TalkLushaAfterJP, BtnMagic, true);
  ASSERT_GT(r.frames, 0);
  EXPECT_EQ(EventImageState.alpha1, 255);
  EXPECT_EQ(EventImageState.show1, 1);
}

}  // namespace

}  // namespace lusha_scenes_test
}  // namespace
