// The seven portrait drawers: each turns one position's character, face, shown flag and fade
// into one quad cut from that character's portrait sheet, plus the speaker's name plate.
#include <cstdint>

#include "core/SpriteSlots.h"
#include "talk/Talk.h"

namespace {

constexpr float kDepth = 32767.0f;
constexpr uint32_t kListening = 0xFFAAAAAAu;  // a portrait that does not speak: opaque, darkened

// One face range of a sheet: a row of equal cells, a face's cell at column (face - first).
struct FaceRange {
  int first, last;
  int slot;
  int rowY;
  int cellW, cellH;
  int baseX, baseY;
};

// Dodeza at position 0, name plate 1.
constexpr FaceRange kDodeza[] = {
    {0, 5, 53, 0, 310, 570, 50, 30},     {6, 11, 53, 570, 310, 570, 50, 30},
    {12, 16, 53, 1140, 310, 570, 50, 30}, {20, 23, 54, 0, 405, 562, 50, 38},
    {30, 34, 54, 1123, 310, 570, 50, 30},
};
// Asuka at position 1, name plate 2.
constexpr FaceRange kAsuka[] = {
    {0, 7, 55, 0, 240, 520, 500, 80},
    {8, 10, 55, 520, 240, 520, 500, 80},
    {20, 23, 55, 1040, 371, 573, 400, 27},
};
// Tubaki at position 1, name plate 3.
constexpr FaceRange kTubaki[] = {
    {0, 3, 56, 0, 460, 450, 360, 150},   {4, 7, 56, 450, 460, 450, 360, 150},
    {8, 9, 56, 900, 460, 450, 360, 150}, {20, 22, 57, 0, 559, 507, 300, 93},
    {23, 24, 57, 507, 559, 507, 300, 93},
};
// Hina at position 1, name plate 4; at position 2 the same cells stand at another base x.
constexpr FaceRange kHina[] = {
    {0, 6, 58, 0, 270, 480, 460, 120},    {7, 13, 58, 480, 270, 480, 460, 120},
    {14, 15, 58, 960, 270, 480, 460, 120}, {20, 24, 59, 0, 328, 478, 440, 122},
    {30, 32, 59, 956, 450, 492, 360, 108},
};
constexpr FaceRange kHinaSecond[] = {
    {0, 6, 58, 0, 270, 480, -40, 120},    {7, 13, 58, 480, 270, 480, -40, 120},
    {14, 15, 58, 960, 270, 480, -40, 120}, {20, 24, 59, 0, 328, 478, -40, 122},
    {30, 32, 59, 956, 450, 492, -180, 108},
};
// Falilina at positions 1, 3 and 2, name plate 5. Faces 12-15 stand on her second sheet at
// position 1 and on the fourth row of the first sheet at position 3; position 2 has no such face.
constexpr FaceRange kFalilinaRight[] = {
    {0, 3, 60, 0, 477, 516, 380, 84},
    {4, 7, 60, 516, 477, 516, 380, 84},
    {8, 11, 60, 1032, 477, 516, 380, 84},
    {12, 15, 61, 0, 477, 516, 380, 84},
};
constexpr FaceRange kFalilinaRightSecond[] = {
    {0, 3, 60, 0, 477, 516, 480, 84},
    {4, 7, 60, 516, 477, 516, 480, 84},
    {8, 11, 60, 1032, 477, 516, 480, 84},
    {12, 15, 60, 1548, 477, 516, 480, 84},
};
constexpr FaceRange kFalilinaLeftSecond[] = {
    {0, 3, 60, 0, 477, 516, -160, 84},
    {4, 7, 60, 516, 477, 516, -160, 84},
    {8, 11, 60, 1032, 477, 516, -160, 84},
};
// Lusha at position 1, name plate 6.
constexpr FaceRange kLusha[] = {
    {0, 9, 62, 0, 289, 480, 430, 120},
    {10, 19, 62, 960, 443, 600, 357, 0},
    {20, 29, 63, 0, 581, 600, 299, 0},
};

template <std::size_t N>
const FaceRange* FindFace(const FaceRange (&table)[N], int face) {
  for (const FaceRange& r : table)
    if (face >= r.first && face <= r.last) return &r;
  return nullptr;
}

// Steps 1 to 4 of every drawer for one position: the cell of the face (when it has one) sets the
// position's base and cell size, then a shown portrait slides in by its fade and is drawn bright
// for the speaker (with the name plate) and darkened for the others.
void DrawPortraitCell(TalkDataRecord& t, int p, const FaceRange* range, int plate, bool plateWithoutCell) {
  const int face = TalkFace(t, p);
  rect src{};
  if (range) {
    t.portraitX[p] = range->baseX;
    t.portraitY[p] = range->baseY;
    t.cellSize[p][0] = range->cellW;
    t.cellSize[p][1] = range->cellH;
    src = rect{static_cast<float>(face - range->first) * static_cast<float>(range->cellW),
               static_cast<float>(range->rowY), static_cast<float>(range->cellW), static_cast<float>(range->cellH)};
  }
  if (TalkShown(t, p) != 1) return;
  const int fade = TalkFade(t, p);
  const int x = p == 0 ? t.portraitX[p] - 40 + 2 * fade : t.portraitX[p] + 40 - 2 * fade;
  rect dst{static_cast<float>(x), static_cast<float>(t.portraitY[p]), static_cast<float>(t.cellSize[p][0]),
           static_cast<float>(t.cellSize[p][1])};
  const bool speaking = t.speaker == p;
  if (range) {
    const uint32_t colour = speaking ? (static_cast<uint32_t>(135 + 12 * fade) << 24) | 0xFFFFFFu : kListening;
    DrawSprite(range->slot, &src, &dst, kDepth, colour);
  }
  if (speaking && (range || plateWithoutCell)) DrawTalkNamePlate(t, plate);
}

template <std::size_t N>
void DrawAt(TalkDataRecord& t, int p, int character, const FaceRange (&table)[N], int plate) {
  if (t.character[p] != character) return;
  DrawPortraitCell(t, p, FindFace(table, TalkFace(t, p)), plate, false);
}

}  // namespace

void DrawPortraitDodeza(TalkDataRecord& t) {
  // Her plate shows whenever she speaks, even with a face that has no cell (the scenes use 50).
  if (t.character[0] == TalkDodeza) DrawPortraitCell(t, 0, FindFace(kDodeza, TalkFace(t, 0)), 1, true);
}

void DrawPortraitAsuka(TalkDataRecord& t) { DrawAt(t, 1, TalkAsuka, kAsuka, 2); }
void DrawPortraitTubaki(TalkDataRecord& t) { DrawAt(t, 1, TalkTubaki, kTubaki, 3); }
void DrawPortraitLusha(TalkDataRecord& t) { DrawAt(t, 1, TalkLusha, kLusha, 6); }

void DrawPortraitHina(TalkDataRecord& t) {
  DrawAt(t, 1, TalkHina, kHina, 4);
  DrawAt(t, 2, TalkHina, kHinaSecond, 4);
}

void DrawPortraitFalilina(TalkDataRecord& t) {
  DrawAt(t, 1, TalkFalilina, kFalilinaRight, 5);
  DrawAt(t, 3, TalkFalilina, kFalilinaRightSecond, 5);
  DrawAt(t, 2, TalkFalilina, kFalilinaLeftSecond, 5);
}

// Two figures on one sheet: faces 0 and 1 are a sheep (plate 10), faces 2 and up the princess,
// a whole-height cell each (plate 11).
void DrawPortraitHituji(TalkDataRecord& t) {
  if (t.character[1] != TalkHituji) return;
  const int face = TalkFace(t, 1);
  if (face < 0) return;
  // The princess's cell is column face - 1 of the top row, so her range starts at 1.
  const FaceRange cell = face <= 1 ? FaceRange{face, face, 64, 341 * face, 402, 341, 340, 259}
                                   : FaceRange{1, face, 64, 0, 402, 600, 340, 0};
  DrawPortraitCell(t, 1, &cell, face <= 1 ? 10 : 11, false);
}
