// The scenes of Hina's race and of the sheep-counting stage: speakers, faces and tints of every
// line step, and whole runs frame by frame with confirm presses and with ChangeF held, in both
// languages, with the picture fades of the race's first scene and the music of the sheep scenes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "platform/CFontSprite2D.h"
#include "stage/EventImage.h"
#include "stage/StageState.h"
#include "support/LfdWriter.h"
#include "support/StageFixture.h"
#include "support/StageRunner.h"
#include "support/TgaWriter.h"
#include "talk/TalkHinaScenes.h"
#include "talk/TalkHitujiScenes.h"
#include "talk/TalkScene.h"

namespace {
namespace talk_hina_hituji_scenes_test {

namespace {

constexpr uint32_t W = 0xFFFFFFFFu;       // white
constexpr uint32_t Thought = 0xFFE6E6FFu;  // Dodeza's thoughts in the race
constexpr uint32_t Tint = 0xFFF0F0FFu;     // the tinted lines of the sheep scenes

struct Line {
  int step, position, face;
  uint32_t colour;
  bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << l.step << ", " << l.position << ", " << l.face << ", " << std::hex << l.colour << std::dec
            << "}";
}

struct SceneCase {
  const char* name;
  const TalkScene* scene;
  void (*routineJP)(TalkDataRecord&);
  bool pictureFade;          // the owner runs DrawScreenFade before the scene every frame
  std::vector<Line> lines;   // every line step, in step order
  std::map<int, int> jumps;  // jump steps and where they lead (those with a line draw the target's)
  std::set<int> bareJumps;   // jump steps without a line
  std::set<int> skippedByChangeF;  // line steps never shown while ChangeF is held
  int endConfirm;            // frame the talk ends in, confirm pressed on even frames
  int endChangeF;            // frame the talk ends in, ChangeF down from the first frame
};

// Position 0 Dodeza, 1 Hina or Hituji, 3 Falilina.
const std::vector<SceneCase>& Cases() {
  static const std::vector<SceneCase> cases = {
      {"race start", &kTalkHinaStart, TalkHinaStartJP, true,
       {{1, 0, 50, W},       {2, 0, 0, W},         {3, 1, 1, W},   {5, 0, 1, W},   {6, 0, 14, W},
        {7, 1, 2, W},        {8, 1, 2, W},         {9, 0, 9, W},   {10, 0, 7, Thought},
        {20, 0, 14, Thought}, {21, 1, 3, W},       {22, 3, 1, W},  {23, 1, 1, W},  {24, 0, 5, W},
        {25, 1, 7, W},       {26, 1, 2, W},        {27, 0, 11, W}, {28, 0, 10, W}, {29, 1, 7, W},
        {40, 0, 7, W},       {41, 0, 11, W},       {42, 0, 5, Thought}, {43, 1, 6, W}, {44, 1, 7, W},
        {45, 1, 9, W},       {46, 0, 9, W},        {47, 0, 0, W},  {48, 1, 10, W}, {49, 0, 13, W},
        {59, 1, 8, W},       {60, 1, 13, W},       {61, 3, 1, W},  {62, 3, 8, W},  {63, 0, 6, W},
        {64, 1, 12, W},      {65, 1, 8, W},        {66, 1, 13, W}},
       {{0, 1}, {4, 5}, {11, 20}, {30, 40}, {50, 59}}, {0, 4}, {5}, 201, 47},
      {"race middle", &kTalkHinaEnd, TalkHinaEndJP, false,
       {{1, 1, 6, W}, {2, 0, 14, W}, {3, 1, 2, W}, {4, 0, 8, W}, {5, 1, 1, W}, {6, 1, 2, W}, {7, 0, 6, W}},
       {{0, 1}}, {0}, {}, 15, 9},
      {"after the race", &kTalkHinaAfter, TalkHinaAfterJP, false,
       {{1, 0, 10, W}, {2, 0, 9, W}, {3, 0, 7, W}, {4, 0, 14, W}},
       {{0, 1}}, {0}, {}, 9, 6},
      {"before the count", &kTalkHitujiStart, TalkHitujiStartJP, false,
       {{1, 1, 0, W},   {2, 0, 4, W},   {3, 1, 0, W},   {4, 0, 3, W},  {5, 1, 1, W},  {6, 0, 5, W},
        {7, 1, 2, Tint}, {8, 0, 4, W},  {9, 1, 4, W},   {10, 1, 3, W}, {20, 1, 1, W}, {21, 1, 5, W},
        {22, 1, 1, W},  {23, 0, 13, W}, {24, 1, 3, W},  {25, 0, 7, W}, {26, 1, 4, W}, {27, 1, 2, W},
        {28, 0, 3, W},  {29, 1, 2, W},  {40, 1, 3, W},  {41, 0, 4, W}, {42, 0, 13, W}, {43, 0, 4, W},
        {44, 0, 4, W},  {45, 1, 4, W},  {46, 1, 4, W},  {47, 1, 3, W}, {48, 0, 6, W}, {49, 1, 2, W},
        {60, 1, 2, W},  {61, 1, 3, W},  {62, 0, 0, W},  {63, 1, 5, W}, {64, 1, 1, W}, {65, 0, 20, W},
        {66, 1, 4, W},  {67, 1, 3, W},  {68, 1, 5, W},  {69, 0, 6, W}, {80, 1, 4, W}, {81, 1, 3, W},
        {82, 1, 1, W},  {83, 0, 2, W}},
       {{0, 1}, {11, 20}, {30, 40}, {50, 60}, {70, 80}}, {0, 70}, {80}, 88, 45},
      {"after the count", &kTalkHitujiEnd, TalkHitujiEndJP, false,
       {{1, 0, 33, W},  {2, 1, 1, W},  {3, 1, 4, W},  {4, 1, 2, W},  {5, 0, 10, W}, {6, 1, 3, W},
        {7, 0, 13, Tint}, {8, 0, 3, W}, {9, 1, 4, W},  {20, 0, 4, W}, {21, 0, 1, W}, {22, 1, 3, W},
        {23, 1, 3, W},  {24, 1, 2, W}, {25, 1, 4, W}, {26, 1, 1, W}, {27, 0, 4, W}, {28, 1, 1, W},
        {29, 1, 5, W},  {40, 1, 2, W}, {41, 1, 1, W}},
       {{0, 1}, {10, 20}, {30, 40}}, {0}, {}, 42, 22},
  };
  return cases;
}

const TalkRow* LineRow(const TalkScene& scene, int step) {
  for (std::size_t i = 0; i < scene.count; ++i)
    if (scene.rows[i].step == step && scene.rows[i].op == TalkOp::Line && scene.rows[i].text) return &scene.rows[i];
  return nullptr;
}

TEST(HinaHitujiScenes, LineStepsJumpsAndTextsFollowTheScript) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<Line> lines;
    std::set<const texts::Text*> distinct;
    for (std::size_t i = 0; i < c.scene->count; ++i) {
      const TalkRow& r = c.scene->rows[i];
      if (r.op != TalkOp::Line || !r.text) continue;
      distinct.insert(r.text);
      if (!c.jumps.count(r.step)) lines.push_back({r.step, r.a, r.b, r.colour});
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(distinct.size(), c.lines.size()) << "one text per line step";
    for (const auto& [from, to] : c.jumps) {
      SCOPED_TRACE(from);
      bool jumps = false;
      for (std::size_t i = 0; i < c.scene->count; ++i)
        if (c.scene->rows[i].step == from && c.scene->rows[i].op == TalkOp::Jump) jumps = c.scene->rows[i].a == to;
      EXPECT_TRUE(jumps);
      const TalkRow* own = LineRow(*c.scene, from);
      if (c.bareJumps.count(from)) {
        EXPECT_EQ(own, nullptr);
        continue;
      }
      const TalkRow* target = LineRow(*c.scene, to);
      ASSERT_NE(own, nullptr);
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(own->text, target->text);
      EXPECT_EQ(own->a, target->a);
      EXPECT_EQ(own->b, target->b);
      EXPECT_EQ(own->colour, target->colour);
    }
    // At most three lines, joined by an empty line, in both languages.
    for (const texts::Text* t : distinct) {
      for (int lang = 0; lang < 2; ++lang) {
        const std::string s = lang ? t->jp : t->en;
        const int count = lang ? t->jpLines : t->enLines;
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3) << s;
        int breaks = 0;
        for (std::size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++breaks;
        EXPECT_EQ(breaks, count - 1) << s;
      }
    }
  }
}

// A font with a glyph for every printable ASCII byte, so the quads of a frame tell whether an
// English text was drawn and in which colour.
class HinaHitujiSceneRuns : public ::testing::Test {
 protected:
  HinaHitujiSceneRuns() {
    const std::vector<uint8_t> lfd = testsupport::BuildLfd(testsupport::AsciiFontLayout("scenefont_0"));
    const std::vector<uint8_t> tga = testsupport::BuildTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    fixture.WriteFile("scenefont.lfd", std::string(lfd.begin(), lfd.end()));
    fixture.WriteFile("scenefont_0.tga", std::string(tga.begin(), tga.end()));
    if (FontSprites.size() < 3) FontSprites.resize(3, nullptr);
    saved = FontSprites[0];
    FontSprites[0] = CFontSprite2D::Create("scenefont.lfd", ".tga", 14, 8192);
  }
  ~HinaHitujiSceneRuns() override {
    if (FontSprites[0]) FontSprites[0]->Release();
    FontSprites[0] = saved;
    GameData.Language = 2;
    SetScriptedButtons(-1);
  }

  struct Frame {
    int stepBefore;
    bool text;  // a text was drawn
    uint32_t colour;
    int speaker, face;
    bool window;    // the talk window was drawn
    bool falilina;  // Falilina's portrait was drawn
    int music;      // CurrentBgmNumber after the frame
    bool ended;     // the talk ended in this frame
  };

  // The owner's frames until the talk is done: input, the picture fade when the scene has one,
  // the scene routine. `buttons(frame)` gives the buttons down in each frame (from 1).
  template <class Buttons>
  std::vector<Frame> Run(const SceneCase& c, Buttons buttons, int limit = 400) {
    std::vector<Frame> frames;
    SetScriptedButtons(0);
    UpdateInput();
    BeginTalk(TalkData);
    const int slots[] = {38, 60};
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(buttons(frame));
      UpdateInput();
      ResetSlotBuffers(slots, 2);
      FontSprites[0]->Begin(0);
      Frame f{};
      f.stepBefore = TalkData.step;
      if (c.pictureFade) DrawScreenFade();
      c.routineJP(TalkData);
      FontSprites[0]->End();
      const auto& v = FontSprites[0]->SheetSprite(0)->Vertices();
      f.text = !v.empty();
      f.colour = v.empty() ? 0 : v[0].color;
      f.speaker = TalkData.speaker;
      f.face = IsTalkPosition(f.speaker) ? TalkFace(TalkData, f.speaker) : -1;
      f.window = !StageRunner::Quads(38).empty();
      f.falilina = !StageRunner::Quads(60).empty();
      f.music = CurrentBgmNumber;
      f.ended = talkDone == 1;
      frames.push_back(f);
      if (talkDone) break;
    }
    return frames;
  }

  // The lines shown, in order, each once: a jump's frame shows the line of the step it leads to.
  static std::vector<Line> Shown(const SceneCase& c, const std::vector<Frame>& frames) {
    std::vector<Line> out;
    for (const Frame& f : frames) {
      if (!f.text) continue;
      const auto jump = c.jumps.find(f.stepBefore);
      const int step = jump != c.jumps.end() ? jump->second : f.stepBefore;
      // In a frame that ends the talk EndTalk has put the speaker back to rest: -1 for both.
      const Line line = f.ended ? Line{step, -1, -1, f.colour} : Line{step, f.speaker, f.face, f.colour};
      if (out.empty() || out.back().step != step) out.push_back(line);
    }
    return out;
  }

  StageFixture fixture;  // the working folder, where the font is found
  StageRunner run;
  CFontSprite2D* saved = nullptr;
};

int ConfirmOnEvenFrames(int frame) { return frame % 2 == 0 ? BtnMagic : 0; }
int ChangeFDown(int) { return BtnChangeF; }

TEST_F(HinaHitujiSceneRuns, EveryLineShowsWithItsSpeakerFaceAndTintWithConfirm) {
  ASSERT_NE(FontSprites[0], nullptr);
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Frame> frames = Run(c, ConfirmOnEvenFrames);
    EXPECT_EQ(static_cast<int>(frames.size()), c.endConfirm);
    EXPECT_EQ(talkDone, 1);
    EXPECT_EQ(StageState.talkActive, 0);
    EXPECT_EQ(Shown(c, frames), c.lines);
    for (const Frame& f : frames) {
      if (c.bareJumps.count(f.stepBefore) && f.stepBefore != 0) {
        EXPECT_FALSE(f.text) << "bare jump " << f.stepBefore;
      }
    }
  }
}

TEST_F(HinaHitujiSceneRuns, ChangeFHeldRunsALineAFrameAndSkipsOnlyTheLinesAfterBareSteps) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Frame> frames = Run(c, ChangeFDown);
    EXPECT_EQ(static_cast<int>(frames.size()), c.endChangeF);
    std::vector<Line> expected;
    for (const Line& l : c.lines)
      if (!c.skippedByChangeF.count(l.step)) expected.push_back(l);
    // Without a final step the talk ends in the very frame the last line is advanced from.
    if (c.scene->endAfter == c.lines.back().step) expected.back().position = expected.back().face = -1;
    EXPECT_EQ(Shown(c, frames), expected);
  }
}

TEST_F(HinaHitujiSceneRuns, JapaneseRunsTakeTheSameFrames) {
  GameData.Language = 1;
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(Run(c, ConfirmOnEvenFrames).size()), c.endConfirm);
    EXPECT_EQ(static_cast<int>(Run(c, ChangeFDown).size()), c.endChangeF);
  }
}

// The first scene's picture: no window, no text and no input during the fade-in; step 1's line
// (no portrait) from the 64th frame after the setup; step 5's line 63 frames after step 4.
TEST_F(HinaHitujiSceneRuns, RaceStartWaitsForThePictureFades) {
  const SceneCase& c = Cases()[0];
  const std::vector<Frame> frames = Run(c, ConfirmOnEvenFrames);
  ASSERT_GE(frames.size(), 140u);
  for (int frame = 2; frame <= 64; ++frame) {
    SCOPED_TRACE(frame);
    const Frame& f = frames[frame - 1];
    EXPECT_EQ(f.stepBefore, 1);
    EXPECT_FALSE(f.text);
    EXPECT_FALSE(f.window);
  }
  EXPECT_TRUE(frames[64].text) << "frame 65";
  EXPECT_TRUE(frames[64].window);
  EXPECT_EQ(frames[64].speaker, 0);
  EXPECT_EQ(frames[64].face, 50);
  int stepFour = 0, stepFive = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].stepBefore == 4) stepFour = static_cast<int>(i) + 1;
    if (frames[i].stepBefore == 5 && frames[i].text && !stepFive) stepFive = static_cast<int>(i) + 1;
  }
  EXPECT_EQ(stepFour, 71);
  EXPECT_FALSE(frames[stepFour - 1].text) << "step 4 draws no text";
  EXPECT_EQ(stepFive, stepFour + 63);
  EXPECT_EQ(EventImageState.show1, 0);
}

TEST_F(HinaHitujiSceneRuns, FalilinaShowsOnlyWhereSheSpeaks) {
  const SceneCase& c = Cases()[0];
  std::set<int> steps;
  for (const Frame& f : Run(c, ConfirmOnEvenFrames))
    if (f.falilina) steps.insert(f.stepBefore);
  EXPECT_EQ(steps, (std::set<int>{22, 61, 62}));
  EXPECT_EQ(TalkData.character[3], TalkFalilina) << "she stays at position 3";
  // The later scenes never show her, though BeginTalk keeps her there.
  for (int i : {1, 2}) {
    for (const Frame& f : Run(Cases()[i], ConfirmOnEvenFrames)) EXPECT_FALSE(f.falilina);
  }
}

TEST_F(HinaHitujiSceneRuns, SheepScenesPlayTheChatMusicAndTheCountsMusicAtTheEnd) {
  for (bool changeF : {false, true}) {
    SCOPED_TRACE(changeF);
    CurrentBgmNumber = 7;
    const SceneCase& start = Cases()[3];
    const std::vector<Frame> frames = changeF ? Run(start, ChangeFDown) : Run(start, ConfirmOnEvenFrames);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].music, 44);
    EXPECT_EQ(frames[frames.size() - 2].music, 44);
    EXPECT_EQ(frames.back().music, 43) << "in the frame the talk ends";
    // The scene after the count goes back to the chat music in its setup frame.
    const std::vector<Frame> after = Run(Cases()[4], ConfirmOnEvenFrames);
    EXPECT_EQ(after[0].music, 44);
    EXPECT_EQ(after.back().music, 44);
  }
  // The race scenes leave the music alone.
  CurrentBgmNumber = 9;
  for (int i : {0, 1, 2}) Run(Cases()[i], ChangeFDown);
  EXPECT_EQ(CurrentBgmNumber, 9);
}

}  // namespace

}  // namespace talk_hina_hituji_scenes_test
}  // namespace
