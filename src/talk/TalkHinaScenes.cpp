// The step tables of the race scenes and their routine pairs.
#include "talk/TalkHinaScenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkHinaAfter.h"
#include "texts/TalkHinaEnd.h"
#include "texts/TalkHinaStart.h"

namespace {

// Loaded into slot 53 by every scene here, and it is the only Dodeza sheet they load.
// DrawPortraitDodeza reads faces 0 to 16 from slot 53 and faces 20 and up from slot 54, so these
// tables keep her faces at 14 or below, apart from 50.
constexpr const char* kDodezaSheet = "img/talk/st_dodeza.png";
// Loaded into slot 58, which holds Hina's faces 0 to 15 at positions 1 and 2. Faces 20 and up lie
// on slot 59, which no scene here loads, so Hina's lines stay within faces 0 to 13.
constexpr const char* kHinaSheet = "img/talk/st_hina.png";
// Loaded into slot 60 by the start scene only. Falilina speaks there from position 3, which
// DrawPortraitFalilina cuts from kFalilinaRightSecond on slot 60 alone, so even her faces 12 to 15
// would need no second sheet at that position.
constexpr const char* kFalilinaSheet = "img/talk/st_falilina.png";
// The top byte is alpha, as in the portrait colours, so these lines are opaque. The row's colour
// goes to DrawFontText or DrawFontTextP in place of kTalkWhite, at steps 10, 11, 20 and 42.
constexpr uint32_t kThought = 0xFFE6E6FFu;  // Dodeza's unspoken thoughts
// Same value as kTalkNoFace. FindFace finds no cell for it, so no portrait is drawn. Dodeza's name
// plate can still show, as at step 1, since her drawer passes plateWithoutCell; for Falilina at
// position 3 neither cell nor plate is drawn.
constexpr int kNoFace = 50;                 // on no sheet: the position is not drawn

// SetTalkSpeaker without a text: a position shown with face 50 stays off screen.
constexpr TalkRow Speaker(int s, int position, int face) { return {s, TalkOp::Line, position, face, 1}; }

// The start of the race. The picture of the chase fades in during the setup; the first line is
// shouted over it with no portrait, and waits for the fade. Step 4 fades the picture out.
// Falilina stands at position 3 with face 50 (off screen) except where she speaks.
const TalkRow kStartRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkCast(0, 1, TalkHina),
    TalkCast(0, 3, TalkFalilina),
    TalkWindow(0, 1),
    TalkSheet(0, kDodezaSheet, 53),
    TalkSheet(0, kHinaSheet, 58),
    TalkSheet(0, kFalilinaSheet, 60),
    TalkPictureIn(0, 1, 2),
    Speaker(0, 3, kNoFace),
    TalkJump(0, 1),
    Speaker(1, 0, kNoFace),
    TalkWait(1, 1),
    TalkLine(1, 0, kNoFace, texts::TalkHinaStart::s1),
    TalkLine(2, 0, 0, texts::TalkHinaStart::s2),
    TalkLine(3, 1, 1, texts::TalkHinaStart::s3),
    TalkPictureOut(4, 1),
    TalkJump(4, 5),
    TalkWait(5, 1),
    TalkLine(5, 0, 1, texts::TalkHinaStart::s5),
    TalkLine(6, 0, 14, texts::TalkHinaStart::s6),
    TalkLine(7, 1, 2, texts::TalkHinaStart::s7),
    TalkLine(8, 1, 2, texts::TalkHinaStart::s8),
    TalkLine(9, 0, 9, texts::TalkHinaStart::s9),
    TalkLine(10, 0, 7, texts::TalkHinaStart::s10, kThought),
    TalkLine(11, 0, 14, texts::TalkHinaStart::s20, kThought),
    TalkJump(11, 20),
    TalkLine(20, 0, 14, texts::TalkHinaStart::s20, kThought),
    TalkLine(21, 1, 3, texts::TalkHinaStart::s21),
    TalkLine(22, 3, 1, texts::TalkHinaStart::s22),
    Speaker(23, 3, kNoFace),
    TalkLine(23, 1, 1, texts::TalkHinaStart::s23),
    TalkLine(24, 0, 5, texts::TalkHinaStart::s24),
    TalkLine(25, 1, 7, texts::TalkHinaStart::s25),
    TalkLine(26, 1, 2, texts::TalkHinaStart::s26),
    TalkLine(27, 0, 11, texts::TalkHinaStart::s27),
    TalkLine(28, 0, 10, texts::TalkHinaStart::s28),
    TalkLine(29, 1, 7, texts::TalkHinaStart::s29),
    TalkLine(30, 0, 7, texts::TalkHinaStart::s40),
    TalkJump(30, 40),
    TalkLine(40, 0, 7, texts::TalkHinaStart::s40),
    TalkLine(41, 0, 11, texts::TalkHinaStart::s41),
    TalkLine(42, 0, 5, texts::TalkHinaStart::s42, kThought),
    TalkLine(43, 1, 6, texts::TalkHinaStart::s43),
    TalkLine(44, 1, 7, texts::TalkHinaStart::s44),
    TalkLine(45, 1, 9, texts::TalkHinaStart::s45),
    TalkLine(46, 0, 9, texts::TalkHinaStart::s46),
    TalkLine(47, 0, 0, texts::TalkHinaStart::s47),
    TalkLine(48, 1, 10, texts::TalkHinaStart::s48),
    TalkLine(49, 0, 13, texts::TalkHinaStart::s49),
    TalkLine(50, 1, 8, texts::TalkHinaStart::s59),
    TalkJump(50, 59),
    TalkLine(59, 1, 8, texts::TalkHinaStart::s59),
    TalkLine(60, 1, 13, texts::TalkHinaStart::s60),
    TalkLine(61, 3, 1, texts::TalkHinaStart::s61),
    TalkLine(62, 3, 8, texts::TalkHinaStart::s62),
    Speaker(63, 3, kNoFace),
    TalkLine(63, 0, 6, texts::TalkHinaStart::s63),
    TalkLine(64, 1, 12, texts::TalkHinaStart::s64),
    TalkLine(65, 1, 8, texts::TalkHinaStart::s65),
    TalkLine(66, 1, 13, texts::TalkHinaStart::s66),
    TalkFinal(67),
};

// The middle of the race, no picture.
const TalkRow kEndRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkCast(0, 1, TalkHina),
    TalkWindow(0, 1),
    TalkSheet(0, kDodezaSheet, 53),
    TalkSheet(0, kHinaSheet, 58),
    TalkJump(0, 1),
    TalkLine(1, 1, 6, texts::TalkHinaEnd::s1),
    TalkLine(2, 0, 14, texts::TalkHinaEnd::s2),
    TalkLine(3, 1, 2, texts::TalkHinaEnd::s3),
    TalkLine(4, 0, 8, texts::TalkHinaEnd::s4),
    TalkLine(5, 1, 1, texts::TalkHinaEnd::s5),
    TalkLine(6, 1, 2, texts::TalkHinaEnd::s6),
    TalkLine(7, 0, 6, texts::TalkHinaEnd::s7),
    TalkFinal(8),
};

// Dodeza alone after the race.
const TalkRow kAfterRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkWindow(0, 1),
    TalkSheet(0, kDodezaSheet, 53),
    TalkJump(0, 1),
    TalkLine(1, 0, 10, texts::TalkHinaAfter::s1),
    TalkLine(2, 0, 9, texts::TalkHinaAfter::s2),
    TalkLine(3, 0, 7, texts::TalkHinaAfter::s3),
    TalkLine(4, 0, 14, texts::TalkHinaAfter::s4),
    TalkFinal(5),
};

}  // namespace

// Step 67 ends the talk through TalkFinal. The endAfter of 67 also ends it in any frame that finds
// step above 67, such as after a confirm read in the Final frame.
const TalkScene kTalkHinaStart = MakeTalkScene(kStartRows, 67);
// Same pairing as the start: TalkFinal at step 8 and the end test above 8. There are no picture
// rows, so no step waits.
const TalkScene kTalkHinaEnd = MakeTalkScene(kEndRows, 8);
// One cast position and one sheet, with TalkFinal and the end test both at step 5.
const TalkScene kTalkHinaAfter = MakeTalkScene(kAfterRows, 5);

// With english true, each line draws row.text->en in the proportional font.
void TalkHinaStartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkHinaStart, true); }
// Language is read every frame, so the routine can change mid-scene. The step lives in the
// TalkDataRecord, so the other routine carries on from the same step.
void TalkHinaStartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkHinaStart, TalkHinaStartEN); }
// The same pair for the middle scene.
void TalkHinaEndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkHinaEnd, true); }
void TalkHinaEndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkHinaEnd, TalkHinaEndEN); }
void TalkHinaAfterEN(TalkDataRecord& t) { RunTalkScene(t, kTalkHinaAfter, true); }
void TalkHinaAfterJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkHinaAfter, TalkHinaAfterEN); }
