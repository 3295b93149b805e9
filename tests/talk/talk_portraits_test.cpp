// The portrait drawers: which cell of which sheet each character's face cuts, where it stands
// by its fade, and when the name plate shows.
#include <gtest/gtest.h>

#include "core/SpriteSlots.h"
#include "stage/EventImage.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {
namespace talk_portraits_test {

namespace {

struct Expected {
  int slot;
  float sx, sy, sw, sh;
  float x, y;
};

class TalkPortraits : public ::testing::Test {
 protected:
  // Clears the batches of slots 38 to 64 before each draw, so the quads read afterwards come only
  // from that one DrawTalk call. The range covers the window and plate slot 38 and the portrait
  // slots 53 to 64. Slots without a sprite are skipped.
  void ResetBatches() {
    for (int slot = 38; slot <= 64; ++slot)
      if (CSprite2D* s = SlotSprite(slot)) s->ResetBuffer();
  }
  // Quads of every portrait slot, in slot order.
  std::vector<std::pair<int, QuadRecord>> PortraitQuads() {
    std::vector<std::pair<int, QuadRecord>> out;
    // Only slots 53 to 64 are gathered, so the window and plate on slot 38 never count as
    // portraits.
    for (int slot = 53; slot <= 64; ++slot)
      for (const QuadRecord& q : StageRunner::Quads(slot)) out.push_back({slot, q});
    return out;
  }
  StageRunner run;
  TalkDataRecord talk;
};

// Each case seats one character at one position as the speaker and checks the single portrait quad
// against the table. It also checks the alpha, the cell size written back into the talk, and which
// plate row is shown.
TEST_F(TalkPortraits, GeometryTable) {
  struct Case {
    const char* what;
    int character, position, face, fade;
    Expected e;
    // Row of the plate strip. The plate quad's source y is 31 times (plate - 1), so plate 10 reads
    // from y 279.
    int plate;  // name plate row drawn for the speaker
  };
  // Destination x: base - 40 + 2 fade at position 0, base + 40 - 2 fade elsewhere.
  const Case cases[] = {
      {"Dodeza first row", 1, 0, 3, 10, {53, 930, 0, 310, 570, 50 - 20, 30}, 1},
      {"Dodeza second row", 1, 0, 9, 1, {53, 930, 570, 310, 570, 50 - 38, 30}, 1},
      {"Dodeza third row", 1, 0, 14, 5, {53, 620, 1140, 310, 570, 50 - 30, 30}, 1},
      {"Dodeza second sheet", 1, 0, 21, 10, {54, 405, 0, 405, 562, 30, 38}, 1},
      {"Dodeza second sheet low row", 1, 0, 34, 10, {54, 1240, 1123, 310, 570, 30, 30}, 1},
      {"Asuka", 2, 1, 7, 10, {55, 1680, 0, 240, 520, 520, 80}, 2},
      {"Asuka second row", 2, 1, 8, 2, {55, 0, 520, 240, 520, 536, 80}, 2},
      {"Asuka large cell", 2, 1, 23, 10, {55, 1113, 1040, 371, 573, 420, 27}, 2},
      {"Tubaki", 3, 1, 2, 10, {56, 920, 0, 460, 450, 380, 150}, 3},
      {"Tubaki third row", 3, 1, 9, 10, {56, 460, 900, 460, 450, 380, 150}, 3},
      {"Tubaki second sheet", 3, 1, 24, 10, {57, 559, 507, 559, 507, 320, 93}, 3},
      {"Hina right", 4, 1, 15, 10, {58, 270, 960, 270, 480, 480, 120}, 4},
      {"Hina left-second", 4, 2, 10, 10, {58, 810, 480, 270, 480, -20, 120}, 4},
      {"Hina left-second large", 4, 2, 31, 10, {59, 450, 956, 450, 492, -160, 108}, 4},
      {"Falilina right", 5, 1, 5, 10, {60, 477, 516, 477, 516, 400, 84}, 5},
      {"Falilina right second sheet", 5, 1, 13, 10, {61, 477, 0, 477, 516, 400, 84}, 5},
      {"Falilina right-second low row", 5, 3, 14, 10, {60, 954, 1548, 477, 516, 500, 84}, 5},
      {"Falilina left-second", 5, 2, 11, 10, {60, 1431, 1032, 477, 516, -140, 84}, 5},
      {"Lusha", 6, 1, 4, 10, {62, 1156, 0, 289, 480, 450, 120}, 6},
      {"Lusha middle row", 6, 1, 12, 10, {62, 886, 960, 443, 600, 377, 0}, 6},
      {"Lusha second sheet", 6, 1, 29, 10, {63, 5229, 0, 581, 600, 319, 0}, 6},
      {"Hituji sheep", 10, 1, 1, 10, {64, 0, 341, 402, 341, 360, 259}, 10},
      {"Hituji princess", 10, 1, 4, 10, {64, 1206, 0, 402, 600, 360, 0}, 11},
  };
  // Worked x for "Asuka" at position 1: a fade of 10 gives 520, so the base is 520 - 40 + 20 =
  // 500. At fade 2, "Asuka second row" then lands on 500 + 40 - 4 = 536.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is rebuilt for every case, so faces, fades or speakers from an earlier case
    // cannot leak into the next one.
    talk = TalkDataRecord{};
    talk.character[c.position] = c.character;
    talk.prevCharacter[c.position] = c.character;
    TalkFace(talk, c.position) = c.face;
    TalkShown(talk, c.position) = 1;
    TalkFade(talk, c.position) = c.fade;
    talk.speaker = c.position;
    ResetBatches();
    DrawTalk(talk);
    const auto quads = PortraitQuads();
    // Exactly one portrait must be drawn, and only the seated position is filled in.
    ASSERT_EQ(quads.size(), 1u);
    const auto& [slot, q] = quads[0];
    EXPECT_EQ(slot, c.e.slot);
    EXPECT_FLOAT_EQ(q.sx, c.e.sx);
    EXPECT_FLOAT_EQ(q.sy, c.e.sy);
    EXPECT_FLOAT_EQ(q.sw, c.e.sw);
    EXPECT_FLOAT_EQ(q.sh, c.e.sh);
    EXPECT_FLOAT_EQ(q.x, c.e.x);
    EXPECT_FLOAT_EQ(q.y, c.e.y);
    // The destination size must equal the source cell, so the portrait is drawn unscaled.
    EXPECT_FLOAT_EQ(q.w, c.e.sw);
    EXPECT_FLOAT_EQ(q.h, c.e.sh);
    // The speaker is white with alpha 135 + 12 * fade. A fade of 10 gives 255 (0xFFFFFFFF), and a
    // fade of 1 gives 147.
    EXPECT_EQ(q.argb, (static_cast<uint32_t>(135 + 12 * c.fade) << 24) | 0xFFFFFFu);
    // DrawTalk stores the chosen cell's width and height per position in talk.cellSize.
    EXPECT_EQ(talk.cellSize[c.position][0], static_cast<int>(c.e.sw));
    EXPECT_EQ(talk.cellSize[c.position][1], static_cast<int>(c.e.sh));
    // The window and the plate on slot 38 (window 0: drawn without fading).
    const auto system = StageRunner::Quads(38);
    // Slot 38 holds the window first and the plate second, so index 1 is the plate.
    ASSERT_EQ(system.size(), 2u);
    EXPECT_FLOAT_EQ(system[1].sy, 31.0f * static_cast<float>(c.plate - 1));
  }
}

// Faces outside a character's table, unserved positions and unknown characters must draw no
// portrait. The plate count on slot 38 shows whether the plate still appears.
TEST_F(TalkPortraits, FacesOutsideTheTablesShowNothing) {
  struct Case {
    const char* what;
    int character, position, face;
    bool plate;
  };
  const Case cases[] = {
      {"Dodeza face 50: the plate alone", 1, 0, 50, true},
      {"Dodeza face 17", 1, 0, 17, true},
      {"Asuka face 50", 2, 1, 50, false},
      {"Asuka face 11", 2, 1, 11, false},
      {"Tubaki face 10", 3, 1, 10, false},
      {"Hina face 16", 4, 1, 16, false},
      {"Falilina left-second face 12", 5, 2, 12, false},
      {"Falilina face -1", 5, 1, -1, false},
      {"Lusha face 30", 6, 1, 30, false},
      {"Hituji face -1", 10, 1, -1, false},
      {"Asuka at position 3 (no drawer serves it)", 2, 3, 0, false},
      {"Dodeza at position 2", 1, 2, 0, false},
      {"Hina at position 0", 4, 0, 0, false},
      {"character 8", 8, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    talk = TalkDataRecord{};
    talk.character[c.position] = c.character;
    TalkFace(talk, c.position) = c.face;
    TalkShown(talk, c.position) = 1;
    TalkFade(talk, c.position) = 10;
    talk.speaker = c.position;
    ResetBatches();
    DrawTalk(talk);
    EXPECT_TRUE(PortraitQuads().empty());
    // The window gives one quad on its own. In these cases a second quad, the plate, appears only
    // for Dodeza at position 0.
    EXPECT_EQ(StageRunner::Quads(38).size(), c.plate ? 2u : 1u);
  }
}

// The listener at position 0 is tinted 0xFFAAAAAA, while the speaker at position 1 is full white.
// Only the speaker gets a plate.
TEST_F(TalkPortraits, ListenersAreDarkenedWithoutPlateAndHiddenOnesAreNotDrawn) {
  talk.character[0] = talk.prevCharacter[0] = TalkDodeza;
  talk.character[1] = talk.prevCharacter[1] = TalkAsuka;
  talk.face01[0] = 0;
  talk.face01[1] = 0;
  talk.shown01[0] = talk.shown01[1] = 1;
  talk.fade01[0] = talk.fade01[1] = 10;
  talk.speaker = 1;
  DrawTalk(talk);
  ASSERT_EQ(StageRunner::Quads(53).size(), 1u);
  EXPECT_EQ(StageRunner::Quads(53)[0].argb, 0xFFAAAAAAu);
  EXPECT_EQ(StageRunner::Quads(55)[0].argb, 0xFFFFFFFFu);
  EXPECT_EQ(StageRunner::Quads(38).size(), 2u);  // window, Asuka's plate

  // A shown flag other than 1 keeps the cell's base and size up to date but draws nothing.
  ResetBatches();
  // With shown at 0, face 21 still updates portraitX to 400 and cellSize to 371. This matches the
  // base implied by "Asuka large cell", where x is 420 at fade 10.
  talk.shown01[1] = 0;
  talk.face01[1] = 21;
  DrawTalk(talk);
  EXPECT_TRUE(StageRunner::Quads(55).empty());
  EXPECT_EQ(talk.portraitX[1], 400);
  EXPECT_EQ(talk.cellSize[1][0], 371);
  // With the speaker not shown, slot 38 carries the window alone and no plate.
  EXPECT_EQ(StageRunner::Quads(38).size(), 1u);
}

// Position 1 uses face01[1] and fade01[1]; position 2 uses face23[0] and fade23[0]. Each copy gets
// its own sheet slot and cell size.
TEST_F(TalkPortraits, HinaCanStandTwiceWithHerOwnFadeAndCellEach) {
  talk.character[1] = talk.prevCharacter[1] = TalkHina;
  talk.character[2] = talk.prevCharacter[2] = TalkHina;
  talk.face01[1] = 20;
  talk.face23[0] = 1;
  talk.shown01[1] = talk.shown23[0] = 1;
  talk.fade01[1] = 3;
  talk.fade23[0] = 10;
  talk.speaker = 2;
  DrawTalk(talk);
  ASSERT_EQ(StageRunner::Quads(59).size(), 1u);
  ASSERT_EQ(StageRunner::Quads(58).size(), 1u);
  // Position 1 at fade 3 lands at base 440 + 40 - 2 * 3 = 474. The listener tint stays 0xFFAAAAAA
  // even though the fade is not 10.
  EXPECT_FLOAT_EQ(StageRunner::Quads(59)[0].x, 440 + 40 - 6);
  EXPECT_EQ(StageRunner::Quads(59)[0].argb, 0xFFAAAAAAu);
  // The speaker at position 2 with fade 10 has the same x and source cell as the table case "Hina
  // left-second".
  EXPECT_FLOAT_EQ(StageRunner::Quads(58)[0].x, -20);
  EXPECT_FLOAT_EQ(StageRunner::Quads(58)[0].sx, 270);
  EXPECT_EQ(talk.cellSize[1][0], 328);
  EXPECT_EQ(talk.cellSize[2][0], 270);
}

TEST_F(TalkPortraits, APictureFadingHidesThePlateButNotThePortrait) {
  talk.character[0] = talk.prevCharacter[0] = TalkDodeza;
  talk.shown01[0] = 1;
  talk.fade01[0] = 10;
  talk.window = 1;
  EventImageState.busy1 = 1;
  DrawTalk(talk);
  // busy1 is cleared again right after the draw, so the shared picture state does not carry over.
  EventImageState.busy1 = 0;
  EXPECT_EQ(StageRunner::Quads(53).size(), 1u);
  // With busy1 set, slot 38 gets no quad at all, neither the window nor the plate, while the
  // portrait on slot 53 is still drawn.
  EXPECT_TRUE(StageRunner::Quads(38).empty());
}

}  // namespace

}  // namespace talk_portraits_test
}  // namespace
