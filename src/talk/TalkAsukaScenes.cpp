// The step tables of the four Asuka scenes and their routine pairs.
#include "talk/TalkAsukaScenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkAsuka02End.h"
#include "texts/TalkAsuka02Start.h"
#include "texts/TalkAsukaEnd.h"
#include "texts/TalkAsukaStart.h"

namespace {

// Dodeza's portrait sheet, loaded into slot 53 by ASUKA_SETUP at step 0 of all four tables.
// EndTalk releases slot 53, so each scene loads it again when it starts.
constexpr const char* kDodezaSheet = "img/talk/st_dodeza.png";
// A second Dodeza sheet, loaded into slot 54 only by the second pre-fight scene, in the row just
// after the setup. Slot 54 is also among the slots EndTalk releases.
constexpr const char* kDodezaSheet2 = "img/talk/st_dodeza2.png";
// Every table loads Asuka's sheet into slot 55 in a row of its own after ASUKA_SETUP, never inside
// the macro. In the second pre-fight scene that row comes after the slot-54 row.
constexpr const char* kAsukaSheet = "img/talk/st_asuka.png";
// Given to TalkMusic on the same step as Asuka's last line before a fight: step 26 of the first
// pre-fight scene and step 49 of the second. The first after-fight scene sets no music, and the
// second farewell uses tracks 4 and 6 instead.
constexpr int kBossMusic = 10;          // "BGM/boss_asuka.ogg"
// Optional last argument of TalkLine. In this file only left-side (Dodeza) lines carry a tint:
// step 12 of the first after-fight scene and step 7 of the second pre-fight scene. Untinted lines
// leave the argument out.
constexpr uint32_t kThought = 0xFFF0F0FFu;  // Dodeza's unspoken thoughts are tinted
// The second tint is used once, on Dodeza's line at step 4 of the first after-fight scene.
constexpr uint32_t kThoughtDeep = 0xFFE6E6FFu;
// Face number that TalkFaceOff gives a position. It is used only at step 65 of the second
// farewell, where both positions get it in the same step that picture 1 fades out and the window
// goes to mode 2.
constexpr int kNoFace = 50;  // on no portrait sheet: the portrait goes

// Both positions lose their portraits: a speaker call without a text.
constexpr TalkRow TalkFaceOff(int s, int position) { return {s, TalkOp::Line, position, kNoFace, 1}; }

// These map to positions 0 and 1 of Talk.h. Every line in these tables uses one of them, so
// positions 2 and 3 are never cast by these scenes.
enum { kLeft = 0, kRight = 1 };  // Dodeza speaks from the left, Asuka from the right

// The step-0 rows that open all four tables: both casts, window mode 1 and Dodeza's sheet. Each
// table follows this with its own sheet rows and TalkJump(0, 1), so its first spoken line is step
// 1. A row added to the macro changes all four scenes at once.
#define ASUKA_SETUP                                                                                    \
  TalkCast(0, kLeft, TalkDodeza), TalkCast(0, kRight, TalkAsuka), TalkWindow(0, 1),                   \
      TalkSheet(0, kDodezaSheet, 53)

// Before the first fight: Asuka stalls for Hina and turns it into a match; the boss music starts
// on her last word.
const TalkRow kAsukaStartRows[] = {
    ASUKA_SETUP,
    TalkSheet(0, kAsukaSheet, 55),
    TalkJump(0, 1),
    TalkLine(1, kRight, 1, texts::TalkAsukaStart::s1),
    TalkLine(2, kLeft, 14, texts::TalkAsukaStart::s2),
    TalkLine(3, kRight, 3, texts::TalkAsukaStart::s3),
    TalkLine(4, kRight, 9, texts::TalkAsukaStart::s4),
    TalkLine(5, kRight, 1, texts::TalkAsukaStart::s5),
    TalkLine(6, kLeft, 1, texts::TalkAsukaStart::s6),
    TalkLine(7, kRight, 4, texts::TalkAsukaStart::s7),
    TalkLine(8, kLeft, 3, texts::TalkAsukaStart::s8),
    TalkLine(9, kRight, 4, texts::TalkAsukaStart::s9),
    TalkLine(10, kLeft, 4, texts::TalkAsukaStart::s10),
    TalkLine(11, kLeft, 0, texts::TalkAsukaStart::s11),
    TalkLine(12, kLeft, 4, texts::TalkAsukaStart::s12),
    TalkLine(13, kRight, 2, texts::TalkAsukaStart::s13),
    TalkLine(14, kRight, 2, texts::TalkAsukaStart::s14),
    TalkLine(15, kRight, 7, texts::TalkAsukaStart::s15),
    TalkLine(16, kRight, 10, texts::TalkAsukaStart::s16),
    TalkLine(17, kLeft, 3, texts::TalkAsukaStart::s17),
    TalkLine(18, kRight, 1, texts::TalkAsukaStart::s18),
    TalkLine(19, kLeft, 4, texts::TalkAsukaStart::s19),
    TalkLine(20, kRight, 1, texts::TalkAsukaStart::s20),
    TalkLine(21, kLeft, 2, texts::TalkAsukaStart::s21),
    TalkLine(22, kRight, 3, texts::TalkAsukaStart::s22),
    TalkLine(23, kRight, 0, texts::TalkAsukaStart::s23),
    TalkLine(24, kRight, 9, texts::TalkAsukaStart::s24),
    TalkLine(25, kLeft, 0, texts::TalkAsukaStart::s25),
    TalkLine(26, kRight, 21, texts::TalkAsukaStart::s26),
    TalkMusic(26, kBossMusic),
    TalkLine(27, kLeft, 14, texts::TalkAsukaStart::s27),
    TalkFinal(28),
};

// After the first fight: Asuka concedes and sends Dodeza on after Hina.
const TalkRow kAsukaEndRows[] = {
    ASUKA_SETUP,
    TalkSheet(0, kAsukaSheet, 55),
    TalkJump(0, 1),
    TalkLine(1, kRight, 10, texts::TalkAsukaEnd::s1),
    TalkLine(2, kRight, 3, texts::TalkAsukaEnd::s2),
    TalkLine(3, kLeft, 3, texts::TalkAsukaEnd::s3),
    TalkLine(4, kLeft, 1, texts::TalkAsukaEnd::s4, kThoughtDeep),
    TalkLine(5, kRight, 10, texts::TalkAsukaEnd::s5),
    TalkLine(6, kLeft, 3, texts::TalkAsukaEnd::s6),
    TalkLine(7, kLeft, 14, texts::TalkAsukaEnd::s7),
    TalkLine(8, kRight, 6, texts::TalkAsukaEnd::s8),
    TalkLine(9, kRight, 9, texts::TalkAsukaEnd::s9),
    TalkLine(10, kRight, 8, texts::TalkAsukaEnd::s10),
    TalkLine(11, kLeft, 8, texts::TalkAsukaEnd::s11),
    TalkLine(12, kLeft, 5, texts::TalkAsukaEnd::s12, kThought),
    TalkLine(13, kRight, 0, texts::TalkAsukaEnd::s13),
    TalkLine(14, kLeft, 14, texts::TalkAsukaEnd::s14),
    TalkLine(15, kRight, 1, texts::TalkAsukaEnd::s15),
    TalkLine(16, kRight, 3, texts::TalkAsukaEnd::s16),
    TalkLine(17, kLeft, 3, texts::TalkAsukaEnd::s17),
    TalkLine(18, kRight, 1, texts::TalkAsukaEnd::s18),
    TalkLine(19, kLeft, 3, texts::TalkAsukaEnd::s19),
    TalkFinal(20),
};

// Before the second fight, in the snow: Hina, and one more match as practice. The jump steps draw
// the line they jump to, so no frame lacks it.
const TalkRow kAsuka02StartRows[] = {
    ASUKA_SETUP,
    TalkSheet(0, kDodezaSheet2, 54),
    TalkSheet(0, kAsukaSheet, 55),
    TalkJump(0, 1),
    TalkLine(1, kRight, 7, texts::TalkAsuka02Start::s1),
    TalkLine(2, kLeft, 8, texts::TalkAsuka02Start::s2),
    TalkLine(3, kLeft, 6, texts::TalkAsuka02Start::s3),
    TalkLine(4, kRight, 10, texts::TalkAsuka02Start::s4),
    TalkLine(5, kRight, 7, texts::TalkAsuka02Start::s5),
    TalkLine(6, kRight, 3, texts::TalkAsuka02Start::s6),
    TalkLine(7, kLeft, 5, texts::TalkAsuka02Start::s7, kThought),
    TalkLine(8, kRight, 0, texts::TalkAsuka02Start::s8),
    TalkLine(9, kLeft, 9, texts::TalkAsuka02Start::s9),
    TalkJump(10, 20),
    TalkLine(10, kLeft, 10, texts::TalkAsuka02Start::s20),
    TalkLine(20, kLeft, 10, texts::TalkAsuka02Start::s20),
    TalkLine(21, kRight, 10, texts::TalkAsuka02Start::s21),
    TalkLine(22, kRight, 1, texts::TalkAsuka02Start::s22),
    TalkLine(23, kRight, 0, texts::TalkAsuka02Start::s23),
    TalkLine(24, kRight, 1, texts::TalkAsuka02Start::s24),
    TalkLine(25, kRight, 0, texts::TalkAsuka02Start::s25),
    TalkLine(26, kLeft, 9, texts::TalkAsuka02Start::s26),
    TalkLine(27, kRight, 3, texts::TalkAsuka02Start::s27),
    TalkLine(28, kLeft, 7, texts::TalkAsuka02Start::s28),
    TalkLine(29, kRight, 3, texts::TalkAsuka02Start::s29),
    TalkJump(30, 40),
    TalkLine(30, kRight, 5, texts::TalkAsuka02Start::s40),
    TalkLine(40, kRight, 5, texts::TalkAsuka02Start::s40),
    TalkLine(41, kRight, 1, texts::TalkAsuka02Start::s41),
    TalkLine(42, kLeft, 4, texts::TalkAsuka02Start::s42),
    TalkLine(43, kRight, 5, texts::TalkAsuka02Start::s43),
    TalkLine(44, kLeft, 3, texts::TalkAsuka02Start::s44),
    TalkLine(45, kRight, 22, texts::TalkAsuka02Start::s45),
    TalkLine(46, kLeft, 6, texts::TalkAsuka02Start::s46),
    TalkLine(47, kRight, 23, texts::TalkAsuka02Start::s47),
    TalkLine(48, kRight, 21, texts::TalkAsuka02Start::s48),
    TalkLine(49, kRight, 21, texts::TalkAsuka02Start::s49),
    TalkMusic(49, kBossMusic),
    TalkLine(50, kLeft, 3, texts::TalkAsuka02Start::s50),
    TalkLine(51, kLeft, 20, texts::TalkAsuka02Start::s51),
    TalkFinal(52),
};

// After the second fight: a childhood memory over picture 6, the farewell over picture 3, and a
// last fade to the bare stage without window or portraits.
const TalkRow kAsuka02EndRows[] = {
    ASUKA_SETUP,
    TalkSheet(0, kAsukaSheet, 55),
    TalkPictureLoad(0, 1, 6),  // "img/event/verohina.png"
    TalkJump(0, 1),
    TalkLine(1, kRight, 3, texts::TalkAsuka02End::s1),
    TalkLine(2, kLeft, 3, texts::TalkAsuka02End::s2),
    TalkLine(3, kLeft, 9, texts::TalkAsuka02End::s3),
    TalkLine(4, kRight, 9, texts::TalkAsuka02End::s4),
    TalkLine(5, kRight, 8, texts::TalkAsuka02End::s5),
    TalkLine(6, kRight, 9, texts::TalkAsuka02End::s6),
    TalkLine(7, kLeft, 7, texts::TalkAsuka02End::s7),
    TalkLine(8, kLeft, 9, texts::TalkAsuka02End::s8),
    TalkLine(9, kRight, 0, texts::TalkAsuka02End::s9),
    TalkPictureIn(10, 1),
    TalkMusic(10, 4),  // "BGM/w4.ogg"
    TalkJump(10, 20),
    TalkWait(20, 1),
    TalkLine(20, kLeft, 1, texts::TalkAsuka02End::s20),
    TalkLine(21, kLeft, 1, texts::TalkAsuka02End::s21),
    TalkLine(22, kLeft, 1, texts::TalkAsuka02End::s22),
    TalkLine(23, kLeft, 1, texts::TalkAsuka02End::s23),
    TalkLine(24, kLeft, 13, texts::TalkAsuka02End::s24),
    TalkPictureOut(25, 1),
    TalkWait(25, 1),
    TalkLine(25, kRight, 5, texts::TalkAsuka02End::s25),
    TalkLine(26, kRight, 0, texts::TalkAsuka02End::s26),
    TalkLine(27, kRight, 6, texts::TalkAsuka02End::s27),
    TalkLine(28, kLeft, 7, texts::TalkAsuka02End::s28),
    TalkLine(29, kLeft, 9, texts::TalkAsuka02End::s29),
    TalkJump(30, 40),
    TalkLine(30, kLeft, 9, texts::TalkAsuka02End::s40),
    TalkLine(40, kLeft, 9, texts::TalkAsuka02End::s40),
    TalkLine(41, kLeft, 3, texts::TalkAsuka02End::s41),
    TalkLine(42, kLeft, 4, texts::TalkAsuka02End::s42),
    TalkLine(43, kLeft, 14, texts::TalkAsuka02End::s43),
    TalkLine(44, kLeft, 3, texts::TalkAsuka02End::s44),
    TalkLine(45, kLeft, 13, texts::TalkAsuka02End::s45),
    TalkLine(46, kLeft, 9, texts::TalkAsuka02End::s46),
    TalkLine(47, kRight, 3, texts::TalkAsuka02End::s47),
    TalkLine(48, kRight, 1, texts::TalkAsuka02End::s48),
    TalkLine(49, kRight, 5, texts::TalkAsuka02End::s49),
    TalkLine(50, kRight, 3, texts::TalkAsuka02End::s50),
    TalkLine(51, kLeft, 3, texts::TalkAsuka02End::s51),
    TalkLine(52, kLeft, 4, texts::TalkAsuka02End::s52),
    TalkLine(53, kLeft, 3, texts::TalkAsuka02End::s53),
    TalkMusic(54, 6),             // "BGM/w6.ogg"
    TalkPictureIn(54, 1, 3),      // "img/event/asuka02.png"
    TalkJump(54, 55),
    TalkWait(55, 1),
    TalkLine(55, kRight, 1, texts::TalkAsuka02End::s55),
    TalkLine(56, kLeft, 1, texts::TalkAsuka02End::s56),
    TalkLine(57, kLeft, 1, texts::TalkAsuka02End::s57),
    TalkLine(58, kRight, 1, texts::TalkAsuka02End::s58),
    TalkLine(59, kRight, 1, texts::TalkAsuka02End::s59),
    TalkLine(60, kRight, 1, texts::TalkAsuka02End::s60),
    TalkLine(61, kRight, 1, texts::TalkAsuka02End::s61),
    TalkLine(62, kLeft, 1, texts::TalkAsuka02End::s62),
    TalkLine(63, kRight, 1, texts::TalkAsuka02End::s63),
    TalkLine(64, kLeft, 1, texts::TalkAsuka02End::s64),
    TalkFaceOff(65, kLeft),
    TalkFaceOff(65, kRight),
    TalkPictureOut(65, 1),
    TalkWindow(65, 2),
    TalkJump(65, 66),
    TalkWait(66, 1),
    TalkFinal(66),
};

#undef ASUKA_SETUP

}  // namespace

// The second argument is the end-test step. In each Asuka table it equals the step of TalkFinal
// (28 here), so the final row and the end test fall on the same step.
const TalkScene kTalkAsukaStart = MakeTalkScene(kAsukaStartRows, 28);
const TalkScene kTalkAsukaEnd = MakeTalkScene(kAsukaEndRows, 20);
// 52 matches TalkFinal(52). The jumps at 10 and 30 skip steps 11 to 19 and 31 to 39, so the step
// count runs 9, 10, 20, 21 and later 29, 30, 40, 41. Lines s20 and s40 are listed both on the jump
// step and on its target, and every s-number below 20 matches its step.
const TalkScene kTalkAsuka02Start = MakeTalkScene(kAsuka02StartRows, 52);
// 66 is the step of both the wait row and TalkFinal. At step 65 both faces are set to kNoFace,
// picture 1 fades out and the window goes to mode 2, which Talk.h lists as hidden. The jump to 66
// then leaves a step with neither text nor portraits, ended by the wait and the final row.
const TalkScene kTalkAsuka02End = MakeTalkScene(kAsuka02EndRows, 66);

// One table serves both languages. The EN routine runs it with true as the third argument, and the
// JP routine receives the EN routine as its hand-over target.
void TalkAsukaStartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkAsukaStart, true); }
// Both routines of this pair share kTalkAsukaStart, so an edit to the table changes the scene in
// both languages.
void TalkAsukaStartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkAsukaStart, TalkAsukaStartEN); }
void TalkAsukaEndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkAsukaEnd, true); }
// Each JP routine names its own EN twin. If a pair here were mismatched, a language switch would
// run a different scene's routine.
void TalkAsukaEndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkAsukaEnd, TalkAsukaEndEN); }
void TalkAsuka02StartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkAsuka02Start, true); }
// Same pattern for the second pre-fight scene: one table, kTalkAsuka02Start, behind both routines.
void TalkAsuka02StartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkAsuka02Start, TalkAsuka02StartEN); }
void TalkAsuka02EndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkAsuka02End, true); }
// The last pair uses the farewell table, whose step 65 hides the window before the talk ends at
// 66.
void TalkAsuka02EndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkAsuka02End, TalkAsuka02EndEN); }
