// The step tables of the four Tubaki scenes and their routine pairs.
#include "talk/TalkTubakiScenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkTubaki02End.h"
#include "texts/TalkTubaki02Start.h"
#include "texts/TalkTubakiEnd.h"
#include "texts/TalkTubakiStart.h"

namespace {

// Passed as the optional last argument of TalkLine only on slot 0 lines: step 14 of the first
// opening, steps 7 and 8 of the second opening and step 7 of the second ending.
constexpr uint32_t kThought = 0xFFF0F0FFu;  // Dodeza thinking to herself
// Requested by a TalkMusic row in both openings. In the first it sits on step 35 beside that
// step's line. In the second it sits on step 50, the step that jumps to 60.
constexpr int kMusicTubaki = 11;           // "BGM/boss_tubaki.ogg"
// Requested only at step 8 of the second ending. That same step starts the picture fade-in and
// jumps to 9, so the change of music and the fade begin on the same step.
constexpr int kMusicWorld6 = 6;            // "BGM/w6.ogg"
// Loaded into picture slot 1 at step 0 of the second ending. The fade-in at step 8 and the
// fade-out at step 24 also name slot 1, so these three rows have to keep the same slot number.
constexpr int kPictureTubaki02 = 4;        // "img/event/tubaki02.png"

// Step 0 setup shared by all four tables: slot 0 holds Dodeza and slot 1 holds Tubaki. That is why
// the second argument of every TalkLine is 0 or 1. Every table then jumps from 0 to 1, so these
// rows run before any line.
#define TUBAKI_CAST(s) TalkCast(s, 0, TalkDodeza), TalkCast(s, 1, TalkTubaki), TalkWindow(s, 1)
// Registers both sheet files of each speaker under 53, 54, 56 and 57. Three tables use it; the
// first ending lists its two sheets by hand. Both macros are undefined after the last table, so
// they end with the anonymous namespace.
#define TUBAKI_SHEETS_BOTH(s)                                                                    \
  TalkSheet(s, "img/talk/st_dodeza.png", 53), TalkSheet(s, "img/talk/st_dodeza2.png", 54),      \
      TalkSheet(s, "img/talk/st_tubaki.png", 56), TalkSheet(s, "img/talk/st_tubaki2.png", 57)

// Before the first fight: straight through; her music starts with her last three lines.
const TalkRow kTubakiStartRows[] = {
    TUBAKI_CAST(0),
    TUBAKI_SHEETS_BOTH(0),
    TalkJump(0, 1),
    TalkLine(1, 1, 3, texts::TalkTubakiStart::s1),
    TalkLine(2, 0, 1, texts::TalkTubakiStart::s2),
    TalkLine(3, 0, 0, texts::TalkTubakiStart::s3),
    TalkLine(4, 1, 3, texts::TalkTubakiStart::s4),
    TalkLine(5, 1, 0, texts::TalkTubakiStart::s5),
    TalkLine(6, 0, 8, texts::TalkTubakiStart::s6),
    TalkLine(7, 1, 7, texts::TalkTubakiStart::s7),
    TalkLine(8, 0, 14, texts::TalkTubakiStart::s8),
    TalkLine(9, 1, 6, texts::TalkTubakiStart::s9),
    TalkLine(10, 1, 3, texts::TalkTubakiStart::s10),
    TalkLine(11, 0, 9, texts::TalkTubakiStart::s11),
    TalkLine(12, 1, 1, texts::TalkTubakiStart::s12),
    TalkLine(13, 0, 14, texts::TalkTubakiStart::s13),
    TalkLine(14, 0, 1, texts::TalkTubakiStart::s14, kThought),
    TalkLine(15, 1, 5, texts::TalkTubakiStart::s15),
    TalkLine(16, 1, 6, texts::TalkTubakiStart::s16),
    TalkLine(17, 0, 9, texts::TalkTubakiStart::s17),
    TalkLine(18, 0, 0, texts::TalkTubakiStart::s18),
    TalkLine(19, 0, 10, texts::TalkTubakiStart::s19),
    TalkLine(20, 1, 5, texts::TalkTubakiStart::s20),
    TalkLine(21, 0, 3, texts::TalkTubakiStart::s21),
    TalkLine(22, 1, 3, texts::TalkTubakiStart::s22),
    TalkLine(23, 0, 0, texts::TalkTubakiStart::s23),
    TalkLine(24, 1, 2, texts::TalkTubakiStart::s24),
    TalkLine(25, 1, 6, texts::TalkTubakiStart::s25),
    TalkLine(26, 0, 7, texts::TalkTubakiStart::s26),
    TalkLine(27, 0, 14, texts::TalkTubakiStart::s27),
    TalkLine(28, 0, 3, texts::TalkTubakiStart::s28),
    TalkLine(29, 1, 5, texts::TalkTubakiStart::s29),
    TalkLine(30, 1, 7, texts::TalkTubakiStart::s30),
    TalkLine(31, 1, 3, texts::TalkTubakiStart::s31),
    TalkLine(32, 0, 8, texts::TalkTubakiStart::s32),
    TalkLine(33, 1, 1, texts::TalkTubakiStart::s33),
    TalkLine(34, 0, 5, texts::TalkTubakiStart::s34),
    TalkLine(35, 1, 23, texts::TalkTubakiStart::s35),
    TalkMusic(35, kMusicTubaki),  // requested every frame of the step; only the first changes it
    TalkLine(36, 0, 21, texts::TalkTubakiStart::s36),
    TalkLine(37, 1, 22, texts::TalkTubakiStart::s37),
    TalkFinal(38),
};

// After the first fight: only the first sheet of each is needed. Step 11 shows step 10's line
// once more and goes on to 20.
const TalkRow kTubakiEndRows[] = {
    TUBAKI_CAST(0),
    TalkSheet(0, "img/talk/st_dodeza.png", 53),
    TalkSheet(0, "img/talk/st_tubaki.png", 56),
    TalkJump(0, 1),
    TalkLine(1, 1, 7, texts::TalkTubakiEnd::s1),
    TalkLine(2, 1, 3, texts::TalkTubakiEnd::s2),
    TalkLine(3, 1, 0, texts::TalkTubakiEnd::s3),
    TalkLine(4, 0, 3, texts::TalkTubakiEnd::s4),
    TalkLine(5, 1, 5, texts::TalkTubakiEnd::s5),
    TalkLine(6, 0, 0, texts::TalkTubakiEnd::s6),
    TalkLine(7, 1, 6, texts::TalkTubakiEnd::s7),
    TalkLine(8, 0, 9, texts::TalkTubakiEnd::s8),
    TalkLine(9, 0, 9, texts::TalkTubakiEnd::s9),
    TalkLine(10, 1, 6, texts::TalkTubakiEnd::s10),
    TalkLine(11, 1, 6, texts::TalkTubakiEnd::s10),
    TalkJump(11, 20),
    TalkLine(20, 1, 7, texts::TalkTubakiEnd::s20),
    TalkLine(21, 0, 9, texts::TalkTubakiEnd::s21),
    TalkLine(22, 1, 1, texts::TalkTubakiEnd::s22),
    TalkLine(23, 1, 7, texts::TalkTubakiEnd::s23),
    TalkLine(24, 1, 3, texts::TalkTubakiEnd::s24),
    TalkLine(25, 0, 7, texts::TalkTubakiEnd::s25),
    TalkLine(26, 0, 14, texts::TalkTubakiEnd::s26),
    TalkLine(27, 1, 5, texts::TalkTubakiEnd::s27),
    TalkLine(28, 1, 6, texts::TalkTubakiEnd::s28),
    TalkLine(29, 1, 7, texts::TalkTubakiEnd::s29),
    TalkLine(30, 1, 5, texts::TalkTubakiEnd::s30),
    TalkLine(31, 1, 2, texts::TalkTubakiEnd::s31),
    TalkLine(32, 1, 1, texts::TalkTubakiEnd::s32),
    TalkLine(33, 0, 13, texts::TalkTubakiEnd::s33),
    TalkLine(34, 0, 14, texts::TalkTubakiEnd::s34),
    TalkFinal(35),
};

// Before the second fight: blocks of twenty, each jump showing the line it leads to; her music
// starts between the lines of 49 and 60.
const TalkRow kTubaki02StartRows[] = {
    TUBAKI_CAST(0),
    TUBAKI_SHEETS_BOTH(0),
    TalkJump(0, 1),
    TalkLine(1, 1, 23, texts::TalkTubaki02Start::s1),
    TalkLine(2, 0, 14, texts::TalkTubaki02Start::s2),
    TalkLine(3, 1, 0, texts::TalkTubaki02Start::s3),
    TalkLine(4, 1, 3, texts::TalkTubaki02Start::s4),
    TalkLine(5, 0, 10, texts::TalkTubaki02Start::s5),
    TalkLine(6, 1, 1, texts::TalkTubaki02Start::s6),
    TalkLine(7, 0, 3, texts::TalkTubaki02Start::s7, kThought),
    TalkLine(8, 0, 5, texts::TalkTubaki02Start::s8, kThought),
    TalkLine(9, 1, 1, texts::TalkTubaki02Start::s9),
    TalkLine(10, 0, 6, texts::TalkTubaki02Start::s10),
    TalkJump(11, 20),
    TalkLine(11, 1, 4, texts::TalkTubaki02Start::s20),
    TalkLine(20, 1, 4, texts::TalkTubaki02Start::s20),
    TalkLine(21, 0, 14, texts::TalkTubaki02Start::s21),
    TalkLine(22, 0, 7, texts::TalkTubaki02Start::s22),
    TalkLine(23, 1, 5, texts::TalkTubaki02Start::s23),
    TalkLine(24, 1, 0, texts::TalkTubaki02Start::s24),
    TalkLine(25, 0, 3, texts::TalkTubaki02Start::s25),
    TalkLine(26, 1, 1, texts::TalkTubaki02Start::s26),
    TalkLine(27, 1, 7, texts::TalkTubaki02Start::s27),
    TalkLine(28, 0, 0, texts::TalkTubaki02Start::s28),
    TalkLine(29, 1, 6, texts::TalkTubaki02Start::s29),
    TalkLine(30, 1, 5, texts::TalkTubaki02Start::s30),
    TalkLine(31, 1, 7, texts::TalkTubaki02Start::s31),
    TalkLine(32, 0, 11, texts::TalkTubaki02Start::s32),
    TalkJump(33, 40),
    TalkLine(33, 1, 8, texts::TalkTubaki02Start::s40),
    TalkLine(40, 1, 8, texts::TalkTubaki02Start::s40),
    TalkLine(41, 0, 1, texts::TalkTubaki02Start::s41),
    TalkLine(42, 0, 3, texts::TalkTubaki02Start::s42),
    TalkLine(43, 0, 4, texts::TalkTubaki02Start::s43),
    TalkLine(44, 1, 9, texts::TalkTubaki02Start::s44),
    TalkLine(45, 1, 4, texts::TalkTubaki02Start::s45),
    TalkLine(46, 1, 6, texts::TalkTubaki02Start::s46),
    TalkLine(47, 0, 4, texts::TalkTubaki02Start::s47),
    TalkLine(48, 1, 7, texts::TalkTubaki02Start::s48),
    TalkLine(49, 0, 8, texts::TalkTubaki02Start::s49),
    TalkMusic(50, kMusicTubaki),
    TalkJump(50, 60),
    TalkLine(50, 1, 24, texts::TalkTubaki02Start::s60),
    TalkLine(60, 1, 24, texts::TalkTubaki02Start::s60),
    TalkLine(61, 1, 20, texts::TalkTubaki02Start::s61),
    TalkLine(62, 0, 9, texts::TalkTubaki02Start::s62),
    TalkLine(63, 1, 20, texts::TalkTubaki02Start::s63),
    TalkLine(64, 1, 24, texts::TalkTubaki02Start::s64),
    TalkLine(65, 0, 10, texts::TalkTubaki02Start::s65),
    TalkLine(66, 0, 21, texts::TalkTubaki02Start::s66),
    TalkLine(67, 0, 22, texts::TalkTubaki02Start::s67),
};

// After the second fight: her picture is loaded at the start, fades in after step 7 while the
// music changes, and fades out after step 23; the lines behind each fade wait for it.
const TalkRow kTubaki02EndRows[] = {
    TUBAKI_CAST(0),
    TUBAKI_SHEETS_BOTH(0),
    TalkPictureLoad(0, 1, kPictureTubaki02),
    TalkJump(0, 1),
    TalkLine(1, 1, 21, texts::TalkTubaki02End::s1),
    TalkLine(2, 1, 22, texts::TalkTubaki02End::s2),
    TalkLine(3, 0, 9, texts::TalkTubaki02End::s3),
    TalkLine(4, 1, 3, texts::TalkTubaki02End::s4),
    TalkLine(5, 0, 4, texts::TalkTubaki02End::s5),
    TalkLine(6, 1, 4, texts::TalkTubaki02End::s6),
    TalkLine(7, 0, 3, texts::TalkTubaki02End::s7, kThought),
    TalkMusic(8, kMusicWorld6),
    TalkPictureIn(8, 1),
    TalkJump(8, 9),
    TalkWait(9, 1),
    TalkLine(9, 1, 3, texts::TalkTubaki02End::s9),
    TalkLine(10, 1, 3, texts::TalkTubaki02End::s10),
    TalkJump(11, 20),
    TalkLine(11, 0, 4, texts::TalkTubaki02End::s20),
    TalkLine(20, 0, 4, texts::TalkTubaki02End::s20),
    TalkLine(21, 1, 1, texts::TalkTubaki02End::s21),
    TalkLine(22, 0, 13, texts::TalkTubaki02End::s22),
    TalkLine(23, 1, 3, texts::TalkTubaki02End::s23),
    TalkPictureOut(24, 1),
    TalkJump(24, 25),
    TalkWait(25, 1),
    TalkLine(25, 0, 3, texts::TalkTubaki02End::s25),
    TalkLine(26, 0, 14, texts::TalkTubaki02End::s26),
    TalkFinal(27),
};

#undef TUBAKI_CAST
#undef TUBAKI_SHEETS_BOTH

}  // namespace

// Each scene is built from its row array. The first, second and fourth tables close with a
// TalkFinal row one step after their last line.
const TalkScene kTalkTubakiStart = MakeTalkScene(kTubakiStartRows);
const TalkScene kTalkTubakiEnd = MakeTalkScene(kTubakiEndRows);
// The only scene built with a second argument. Its table has no TalkFinal row, and its last line
// sits on step 67, the same number passed here.
const TalkScene kTalkTubaki02Start = MakeTalkScene(kTubaki02StartRows, 67);
const TalkScene kTalkTubaki02End = MakeTalkScene(kTubaki02EndRows);

// The EN routine of each pair runs its scene directly with true. The JP routine receives the EN
// routine of the same scene, so both routines of a pair run one table whichever language is
// chosen.
void TalkTubakiStartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkTubakiStart, true); }
// A different EN routine passed here would make the hand-over run that routine's table instead of
// this one.
void TalkTubakiStartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkTubakiStart, TalkTubakiStartEN); }
void TalkTubakiEndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkTubakiEnd, true); }
void TalkTubakiEndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkTubakiEnd, TalkTubakiEndEN); }
void TalkTubaki02StartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkTubaki02Start, true); }
void TalkTubaki02StartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkTubaki02Start, TalkTubaki02StartEN); }
void TalkTubaki02EndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkTubaki02End, true); }
void TalkTubaki02EndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkTubaki02End, TalkTubaki02EndEN); }
