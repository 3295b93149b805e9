// The nine scenes of the talk events: speakers, faces and line counts of every line step, and
// whole runs in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
#include "talk/TalkEventScenes.h"
#include "talk/TalkScene.h"
#include "texts/TalkIntroWorld3.h"

namespace {
namespace talk_event_scenes_test {

namespace {

struct LineStep {
  int step, position, face, enLines, jpLines;
  bool operator==(const LineStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LineStep& l) {
  return os << "{" << l.step << ", " << l.position << ", " << l.face << ", " << l.enLines << ", " << l.jpLines << "}";
}

std::vector<LineStep> LineSteps(const TalkScene& scene) {
  std::vector<LineStep> out;
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& r = scene.rows[i];
    if (r.op == TalkOp::Line) out.push_back({r.step, r.a, r.b, r.text->enLines, r.text->jpLines});
  }
  return out;
}

struct SceneCase {
  const char* name;
  const TalkScene* scene;
  void (*routineJP)(TalkDataRecord&);
  std::vector<LineStep> lines;  // step, position, face, English and Japanese line counts
  int texts;                    // distinct texts
  // The frame the talk ends in with ChangeF down from frame 1 (held from frame 2): a line a frame,
  // a picture fade of 54 a frame, and the advance in a bare jump's frame skipping a line.
  int endFrameChangeF;
};

const std::vector<SceneCase>& Cases() {
  static const std::vector<SceneCase> cases = {
      {"opening monologue", &kTalkIntroWorld1, TalkIntroWorld1JP,
       {{1, 0, 0, 2, 2}, {2, 0, 14, 2, 2}, {3, 0, 9, 2, 2}, {4, 0, 9, 2, 2}, {5, 0, 0, 2, 2}}, 5, 7},
      {"meeting Asuka", &kTalkMeetAsuka, TalkMeetAsukaJP,
       {{1, 1, 1, 2, 2}, {2, 0, 6, 1, 2}, {3, 1, 0, 2, 3}, {4, 0, 0, 1, 2}, {6, 1, 4, 3, 3},
        {7, 0, 14, 3, 3}, {8, 1, 3, 2, 2}, {9, 0, 3, 2, 2}, {10, 0, 4, 3, 3}, {11, 1, 4, 1, 1},
        {12, 1, 1, 1, 1}, {13, 0, 3, 2, 2}, {14, 0, 6, 1, 2}, {15, 1, 1, 1, 1}},
       14, 25},
      {"meeting Tubaki", &kTalkMeetTubaki, TalkMeetTubakiJP,
       {{1, 0, 14, 2, 2}, {4, 1, 0, 1, 1}, {5, 0, 3, 1, 1}, {6, 1, 2, 2, 2}, {7, 0, 8, 2, 2},
        {8, 1, 1, 2, 2}, {9, 1, 3, 2, 2}, {11, 0, 14, 3, 3}, {12, 0, 7, 2, 2}, {13, 1, 5, 3, 3},
        {14, 0, 0, 3, 3}, {15, 1, 4, 3, 3}, {16, 0, 3, 2, 2}, {17, 1, 3, 1, 1}, {18, 1, 1, 2, 2},
        {19, 0, 6, 2, 2}},
       16, 26},
      {"desert world intro", &kTalkIntroWorld3, TalkIntroWorld3JP,
       {{1, 0, 6, 1, 1}, {2, 0, 9, 1, 1}, {3, 0, 10, 1, 1}, {4, 0, 14, 1, 2}}, 4, 6},
      {"snow forest world intro", &kTalkIntroWorld4, TalkIntroWorld4JP,
       {{1, 0, 6, 2, 2}, {2, 0, 9, 2, 2}, {3, 0, 14, 2, 2}, {4, 0, 7, 1, 1}}, 4, 6},
      {"old castle world intro", &kTalkIntroWorld5, TalkIntroWorld5JP,
       {{1, 0, 0, 1, 1}, {2, 0, 7, 1, 1}, {3, 0, 14, 1, 2}, {4, 0, 1, 2, 2}, {5, 0, 6, 2, 2}}, 5, 7},
      {"lake world intro", &kTalkIntroWorld6, TalkIntroWorld6JP,
       {{1, 0, 0, 1, 1}, {2, 0, 7, 2, 1}, {3, 0, 14, 1, 1}, {4, 0, 1, 1, 1}, {5, 0, 4, 1, 1}}, 5, 7},
      {"sheep world intro", &kTalkIntroSheepWorld, TalkIntroSheepWorldJP,
       {{1, 0, 5, 2, 2},  {2, 1, 0, 1, 1},  {3, 0, 3, 2, 2},  {4, 1, 0, 1, 1},  {5, 0, 4, 2, 2},
        {6, 1, 0, 1, 1},  {7, 0, 6, 3, 3},  {8, 1, 0, 1, 1},  {9, 0, 0, 2, 2},  {10, 1, 0, 1, 1},
        {20, 1, 0, 1, 1}, {21, 0, 8, 2, 2}, {22, 1, 0, 1, 1}, {23, 0, 9, 2, 2}, {24, 1, 0, 1, 1},
        {25, 0, 13, 2, 2}, {26, 0, 3, 1, 1}, {27, 0, 4, 2, 2}, {28, 1, 0, 1, 1}, {29, 0, 5, 1, 1},
        {30, 1, 0, 1, 1}, {40, 1, 0, 1, 1}},
       20, 21},
      {"arrival in the moon world", &kTalkIntroMoon, TalkIntroMoonJP,
       {{1, 0, 10, 1, 1}, {2, 0, 7, 1, 1}, {3, 0, 9, 1, 1}, {4, 0, 14, 2, 2}, {5, 0, 14, 2, 2},
        {6, 0, 14, 2, 2}, {7, 0, 14, 1, 1}},
       7, 9},
  };
  return cases;
}

TEST(TalkEventScenes, LineStepsFollowTheScript) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineSteps(*c.scene), c.lines);
    std::vector<const texts::Text*> distinct;
    for (std::size_t i = 0; i < c.scene->count; ++i) {
      const texts::Text* t = c.scene->rows[i].text;
      if (t && std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), c.texts);
    // A jump that draws a line draws the line of the step it leads to.
    for (std::size_t i = 0; i + 1 < c.scene->count; ++i) {
      const TalkRow& jump = c.scene->rows[i];
      const TalkRow& line = c.scene->rows[i + 1];
      if (jump.op != TalkOp::Jump || line.op != TalkOp::Line || line.step != jump.step) continue;
      for (std::size_t k = 0; k < c.scene->count; ++k) {
        if (c.scene->rows[k].step == jump.a && c.scene->rows[k].op == TalkOp::Line) {
          EXPECT_EQ(c.scene->rows[k].text, line.text) << "step " << jump.step;
        }
      }
    }
  }
}

TEST(TalkEventScenes, TextsAreJoinedByAnEmptyLine) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const LineStep& l : LineSteps(*c.scene)) {
      SCOPED_TRACE(l.step);
      const TalkRow* row = nullptr;
      for (std::size_t i = 0; i < c.scene->count; ++i)
        if (c.scene->rows[i].step == l.step && c.scene->rows[i].op == TalkOp::Line) row = &c.scene->rows[i];
      ASSERT_NE(row, nullptr);
      for (const char* text : {row->text->en, row->text->jp}) {
        const std::string s(text);
        const int lines = text == row->text->en ? l.enLines : l.jpLines;
        int breaks = 0;
        for (std::size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++breaks;
        EXPECT_EQ(breaks, lines - 1);
        EXPECT_EQ(s.find("\n\n\n"), std::string::npos);
        EXPECT_FALSE(s.empty());
      }
    }
  }
}

class TalkEventSceneRuns : public ::testing::Test {
 protected:
  ~TalkEventSceneRuns() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
  }
  // Runs the owner's frame (the scene routine, then the picture fade) until the talk is done.
  int RunToTheEnd(void (*routine)(TalkDataRecord&), int buttons, bool everyOtherFrame, int limit = 400) {
    SetScriptedButtons(0);  // every button up before the first frame
    UpdateInput();
    BeginTalk(TalkData);
    for (int frame = 1; frame <= limit; ++frame) {
      SetScriptedButtons(!everyOtherFrame || frame % 2 == 0 ? buttons : 0);
      UpdateInput();
      routine(TalkData);
      DrawScreenFade();
      if (talkDone) return frame;
    }
    return 0;
  }
  StageRunner run;
};

TEST_F(TalkEventSceneRuns, EveryScenePlaysToItsEndWithChangeFHeldInBothLanguages) {
  for (int language : {2, 1}) {
    for (const SceneCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + (language == 2 ? " in English" : " in Japanese"));
      GameData.Language = language;
      EXPECT_EQ(RunToTheEnd(c.routineJP, BtnChangeF, false), c.endFrameChangeF);
      EXPECT_EQ(StageState.talkActive, 0);
    }
  }
}

TEST_F(TalkEventSceneRuns, MonologuesTakeTwoFramesPerLineWithConfirm) {
  // Frame 1 the setup, frame 2 the first line and its press, then each line is shown one frame
  // and confirmed the next; the final step ends the talk in the frame after the last press.
  EXPECT_EQ(RunToTheEnd(TalkIntroWorld1JP, BtnMagic, true), 2 * 5 + 1);
  EXPECT_EQ(RunToTheEnd(TalkIntroWorld3JP, BtnMagic, true), 2 * 4 + 1);
  EXPECT_EQ(RunToTheEnd(TalkIntroMoonJP, BtnMagic, true), 2 * 7 + 1);
}

TEST_F(TalkEventSceneRuns, AsukaMeetingWaitsForThePictureBeforeItsFirstLine) {
  BeginTalk(TalkData);
  int firstLine = 0;
  for (int frame = 1; frame <= 100 && !firstLine; ++frame) {
    SetScriptedButtons(BtnMagic * (frame % 2));  // confirm pressed on every odd frame
    UpdateInput();
    TalkMeetAsukaJP(TalkData);
    if (TalkData.speaker == 1) firstLine = frame;
    DrawScreenFade();
  }
  // The setup raises picture 1; 64 fades of 4 reach 255 at the end of frame 64, and every
  // confirm until then is ignored.
  EXPECT_EQ(firstLine, 65);
  EXPECT_EQ(TalkData.step, 2);  // frame 65's press advanced at once
  EXPECT_EQ(TalkData.face01[1], 1);
}

TEST_F(TalkEventSceneRuns, TubakiMeetingSkipsStepThreeAndFadesInAfterTheFirstLine) {
  BeginTalk(TalkData);
  SetScriptedButtons(0);
  UpdateInput();
  TalkMeetTubakiJP(TalkData);  // setup
  DrawScreenFade();
  TalkMeetTubakiJP(TalkData);  // step 1, Dodeza's line
  DrawScreenFade();
  EXPECT_EQ(TalkData.speaker, 0);
  EXPECT_EQ(EventImageState.show1, 0);
  TalkData.step = 2;
  TalkMeetTubakiJP(TalkData);
  EXPECT_EQ(TalkData.step, 4);
  EXPECT_EQ(EventImageState.show1, 1);
  EXPECT_EQ(EventImageState.busy1, 1);
}

TEST_F(TalkEventSceneRuns, SheepJumpsShowTheNextBlocksLineInTheirFrame) {
  BeginTalk(TalkData);
  TalkIntroSheepWorldJP(TalkData);  // setup
  for (int jump : {10, 30}) {
    TalkData.step = jump;
    TalkData.face01[1] = 7;
    TalkIntroSheepWorldJP(TalkData);
    EXPECT_EQ(TalkData.step, jump + 10);
    EXPECT_EQ(TalkData.speaker, 1);
    EXPECT_EQ(TalkData.face01[1], 0);
  }
  EXPECT_EQ(TalkData.character[1], TalkHituji);
}

}  // namespace

namespace {

// A font with a glyph for every printable ASCII byte and none for Japanese, so the quads it
// queues tell which language's text a scene drew, and where.
class SceneTextFont : public ::testing::Test {
 protected:
  SceneTextFont() {
    // x offset 3: a fixed-pitch glyph stands at the pen + 3, a proportional one at the pen + 1.
    const std::vector<uint8_t> lfd = testsupport::BuildLfd(testsupport::AsciiFontLayout("talkfont_0"));
    const std::vector<uint8_t> tga = testsupport::BuildTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    fixture.WriteFile("talkfont.lfd", std::string(lfd.begin(), lfd.end()));
    fixture.WriteFile("talkfont_0.tga", std::string(tga.begin(), tga.end()));
    if (FontSprites.size() < 3) FontSprites.resize(3, nullptr);
    saved = FontSprites[0];
    FontSprites[0] = CFontSprite2D::Create("talkfont.lfd", ".tga", 14, 8192);
  }
  ~SceneTextFont() override {
    if (FontSprites[0]) FontSprites[0]->Release();
    FontSprites[0] = saved;
    GameData.Language = 2;
  }
  std::vector<float> GlyphXs() {
    std::vector<float> xs;
    const auto& v = FontSprites[0]->SheetSprite(0)->Vertices();
    for (std::size_t k = 0; k + 5 < v.size(); k += 6) xs.push_back(v[k].x);
    return xs;
  }
  StageFixture fixture;  // the working folder, where the font is found
  StageRunner run;
  CFontSprite2D* saved = nullptr;
};

TEST_F(SceneTextFont, TheJapaneseRoutineHandsTheWholeFrameToTheEnglishOne) {
  ASSERT_NE(FontSprites[0], nullptr);
  for (int language : {2, 0, 1}) {
    SCOPED_TRACE(language);
    GameData.Language = language;
    BeginTalk(TalkData);
    TalkIntroWorld3JP(TalkData);  // setup
    FontSprites[0]->Begin(0);
    TalkIntroWorld3JP(TalkData);  // step 1, the first line
    FontSprites[0]->End();
    const std::vector<float> xs = GlyphXs();
    if (language == 2) {
      // "Phew... it's so hot out here.": every character but the five spaces has a glyph.
      const std::string en = texts::TalkIntroWorld3::s1.en;
      ASSERT_EQ(xs.size(), en.size() - 5);
      EXPECT_FLOAT_EQ(xs.front(), 65.0f + 1.0f);  // proportional, from the text position x 65
      const auto& v = FontSprites[0]->SheetSprite(0)->Vertices();
      EXPECT_FLOAT_EQ(v[0].y, 440.0f);
    } else {
      EXPECT_TRUE(xs.empty());  // the Japanese text has no glyph in this font
    }
    EXPECT_EQ(TalkData.step, 1);
  }
}

}  // namespace

}  // namespace talk_event_scenes_test
}  // namespace
