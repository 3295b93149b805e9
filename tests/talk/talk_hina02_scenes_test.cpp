// The two opening scenes of the second Hina fight: who speaks with which face on which step, the
// pictures, the cast changes, the voice and the music, and the ends. (The boss's side of the
// scenes is in tests/enemies/hina02_script_test.cpp.)
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "platform/LunaSound.h"
#include "support/MusicFixture.h"
#include "support/OggWriter.h"
#include "talk/TalkHina02Scenes.h"
#include "talk/TalkScene.h"

namespace {
namespace talk_hina02_scenes_test {

namespace {

// One scene row reduced to its step, op and two operands; defaulted == lets a whole expected list
// be compared at once.
struct Row {
  int step;
  TalkOp op;
  int a, b;
  bool operator==(const Row&) const = default;
};

// Lets gtest print a mismatching Row, with the op shown as its integer value.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.step << ", op " << static_cast<int>(r.op) << ", " << r.a << ", " << r.b << "}";
}

// The rows of some kinds, in table order: a line's position and face, a cast's position and
// character, a picture's layer and index, a jump's target, music's number.
std::vector<Row> RowsOf(const TalkScene& scene, std::initializer_list<TalkOp> ops) {
  // Keeps table order; a row is pushed once for each entry of `ops` that matches its op.
  std::vector<Row> out;
  for (std::size_t i = 0; i < scene.count; ++i) {
    const TalkRow& r = scene.rows[i];
    for (TalkOp op : ops)
      if (r.op == op) out.push_back({r.step, r.op, r.a, r.b});
  }
  return out;
}

// Shorthands for the expected tables: L is the line op, and D, H and F are the positions used as a
// line's first operand.
constexpr TalkOp L = TalkOp::Line;
constexpr int D = 0, H = 1, F = 3;  // Dodeza, Hina, Falilina

}  // namespace

// Steps 9 and 29 each carry two line rows, and step 40's one-frame wait is where endAfter ends the
// scene.
TEST(Hina02Scenes, OpeningSpeakersFacesAndItsBlackEnd) {
  const TalkScene& s = TalkHina02StartScene();
  const std::vector<Row> lines = {
      {1, L, F, 6},  {2, L, F, 7},  {3, L, H, 11}, {4, L, F, 7},  {5, L, H, 13},  {6, L, H, 13},
      {7, L, H, 12}, {8, L, F, 6},  {9, L, F, 50}, {9, L, H, 10}, {10, L, H, 10}, {20, L, H, 10},
      {21, L, H, 14}, {22, L, H, 15}, {23, L, D, 11}, {24, L, D, 11}, {25, L, H, 15}, {26, L, H, 15},
      {27, L, H, 15}, {28, L, H, 14}, {29, L, H, 50}, {29, L, F, 9}, {30, L, F, 9},  {31, L, D, 11},
      {40, L, D, 11}};
  EXPECT_EQ(RowsOf(s, {L}), lines);
  // Step 0 casts positions 0, 1 and 3 and jumps to step 1. The jumps 10→20 and 31→40 pass over the
  // unused steps. Step 23 plays the voice and moves on to 24, and step 31 fades in picture 30 on
  // layer 1.
  const std::vector<Row> others = {
      {0, TalkOp::Cast, 0, 1},         {0, TalkOp::Cast, 1, 4},  {0, TalkOp::Cast, 3, 5},
      {0, TalkOp::Jump, 1, 0},         {10, TalkOp::Jump, 20, 0}, {23, TalkOp::Sound, 0, 0},
      {23, TalkOp::Jump, 24, 0},       {31, TalkOp::PictureIn, 1, 30}, {31, TalkOp::Jump, 40, 0},
      {40, TalkOp::Wait, 1, 0}};
  EXPECT_EQ(RowsOf(s, {TalkOp::Cast, TalkOp::Jump, TalkOp::Sound, TalkOp::PictureIn, TalkOp::Wait}), others);
  EXPECT_EQ(s.endAfter, 40);
  for (std::size_t i = 0; i < s.count; ++i) {
    const TalkRow& r = s.rows[i];
    if (r.op == TalkOp::Line) {
      // Only step 7's line carries the 0xFFF0F0FF tint; every other line is white.
      EXPECT_EQ(r.colour, r.step == 7 ? 0xFFF0F0FFu : 0xFFFFFFFFu) << r.step;
      // Portraits taken off and the speaker set in the black picture's frame: no text.
      EXPECT_EQ(r.text == nullptr, r.b == 50 || r.step == 31) << r.step;
    }
    if (r.op == TalkOp::Sound) {
      EXPECT_STREQ(r.file, "voice/t_serihu01.wav");
    }
  }
}

// Step 0 shows picture layer 1 at once and jumps to 20. Step 30 recasts position 1 to character 8,
// and step 45 fades layer 1 in and recasts it to 4. Step 89 asks for music 13, and the scene ends
// after step 102.
TEST(Hina02Scenes, TransformationSpeakersFacesPicturesAndMusic) {
  const TalkScene& s = TalkHina02MidScene();
  const std::vector<Row> lines = {
      {20, L, D, 1},   {21, L, D, 1},   {22, L, D, 32},  {24, L, D, 32},  {25, L, F, 6},   {26, L, D, 11},
      {27, L, F, 8},   {28, L, F, 3},   {29, L, D, 34},  {30, L, H, 50},  {31, L, D, 10},  {40, L, D, 10},
      {41, L, H, 50},  {42, L, F, 5},   {43, L, D, 6},   {44, L, D, 13},  {46, L, H, 50},  {47, L, D, 1},
      {48, L, H, 20},  {49, L, H, 20},  {60, L, H, 20},  {61, L, H, 20},  {62, L, D, 11},  {63, L, F, 8},
      {64, L, F, 9},   {65, L, F, 50},  {66, L, D, 12},  {67, L, D, 12},  {68, L, F, 2},   {69, L, F, 8},
      {70, L, F, 50},  {70, L, H, 21},  {80, L, D, 14},  {81, L, D, 14},  {82, L, F, 8},   {83, L, D, 4},
      {84, L, F, 7},   {85, L, D, 14},  {86, L, F, 50},  {86, L, H, 21},  {87, L, H, 20},  {88, L, H, 20},
      {89, L, D, 34},  {100, L, D, 20}, {101, L, D, 22}, {102, L, H, 31}};
  EXPECT_EQ(RowsOf(s, {L}), lines);
  const std::vector<Row> others = {
      {0, TalkOp::Cast, 0, 1},          {0, TalkOp::Cast, 1, 4},         {0, TalkOp::Cast, 3, 5},
      {0, TalkOp::PictureAtOnce, 1, 0}, {0, TalkOp::Jump, 20, 0},        {23, TalkOp::PictureOut, 1, 0},
      {23, TalkOp::Jump, 24, 0},        {24, TalkOp::Wait, 1, 0},        {30, TalkOp::Cast, 1, 8},
      {31, TalkOp::Jump, 40, 0},        {45, TalkOp::PictureIn, 1, 5},   {45, TalkOp::Cast, 1, 4},
      {45, TalkOp::Jump, 46, 0},        {46, TalkOp::Wait, 1, 0},        {50, TalkOp::Jump, 60, 0},
      {65, TalkOp::PictureOut, 1, 0},   {65, TalkOp::Jump, 66, 0},       {66, TalkOp::Wait, 1, 0},
      {71, TalkOp::Jump, 80, 0},        {89, TalkOp::Music, 13, 0},      {90, TalkOp::Jump, 100, 0}};
  EXPECT_EQ(RowsOf(s, {TalkOp::Cast, TalkOp::Jump, TalkOp::PictureIn, TalkOp::PictureOut, TalkOp::PictureAtOnce,
                       TalkOp::Wait, TalkOp::Music}),
            others);
  EXPECT_EQ(s.endAfter, 102);
}

TEST(Hina02Scenes, SheetsOfBothScenesAndTheirTexts) {
  for (const TalkScene* s : {&TalkHina02StartScene(), &TalkHina02MidScene()}) {
    // Both scenes load the same five sheets at step 0, each with 600 as its second operand.
    const std::vector<Row> sheets = {{0, TalkOp::Sheet, 53, 600}, {0, TalkOp::Sheet, 54, 600},
                                     {0, TalkOp::Sheet, 58, 600}, {0, TalkOp::Sheet, 59, 600},
                                     {0, TalkOp::Sheet, 60, 600}};
    EXPECT_EQ(RowsOf(*s, {TalkOp::Sheet}), sheets);
    for (std::size_t i = 0; i < s->count; ++i) {
      const TalkRow& r = s->rows[i];
      if (r.op != TalkOp::Line || r.text == nullptr) continue;
      // Every line that has text has 1 to 3 English lines and at most 3 Japanese lines.
      EXPECT_GE(r.text->enLines, 1);
      EXPECT_LE(r.text->enLines, 3) << r.step;
      EXPECT_LE(r.text->jpLines, 3) << r.step;
    }
  }
}

namespace {
// Writes a known sweep as the boss music file in data2, so the rendered output can be compared
// sample by sample with its decoded form.
class Hina02SceneMusic : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    Put("data2", "BGM/boss_yamihina.ogg", SweepOgg());
  }
};
}  // namespace

TEST_F(Hina02SceneMusic, StepEightyNineKeepsTheBossMusicGoing) {
  const std::vector<float> ref = OggWriter::DecodeStereo(SweepOgg());
  // The gain for volume 100, used to scale the reference before comparing.
  const float gain = LunaSound::VolumeToGain(100);
  PlayBGM(13);
  ASSERT_NE(CurrentBgm, nullptr);
  // The first 1000 rendered samples match the reference from its start.
  EXPECT_LE(MaxDiff(Render(1000), 0, ref, 0, 1000, gain), 1e-6f);
  InitTalkData();
  BeginTalk(TalkData);
  for (int frame = 0; frame < 3; ++frame) {
    // The step is set back to 89 before every call, so the routine runs step 89 three times in a
    // row.
    TalkData.step = 89;
    TalkHina02MidEN(TalkData);  // asks for music 13 on every frame of the step
  }
  EXPECT_EQ(TalkData.step, 89);
  EXPECT_EQ(CurrentBgmNumber, 13);
  // The second block is compared against reference offset 1000; had the repeated request restarted
  // the music, it would match offset 0 instead.
  EXPECT_LE(MaxDiff(Render(1000), 0, ref, 1000, 1000, gain), 1e-6f) << "it goes on, not from the start";
}

}  // namespace talk_hina02_scenes_test
}  // namespace
