// The step tables of the sheep scenes and their routine pairs.
#include "talk/TalkHitujiScenes.h"

#include "core/Bgm.h"
#include "talk/TalkScene.h"
#include "texts/TalkHitujiEnd.h"
#include "texts/TalkHitujiStart.h"

namespace {

// Opaque tint, with alpha in the top byte, for the step 7 line of each scene: the telephone voice
// before the count and a thought after it. Every other line is white.
constexpr uint32_t kTinted = 0xFFF0F0FFu;
// Played by step 0 of both scenes. TalkJump(0, 1) moves step off 0 in the scene's first frame, so
// PlayBGM runs once per scene start.
constexpr int kChatMusic = 44;   // the princess's chat
// Played only by StartCountMusic, the start scene's end action.
constexpr int kCountMusic = 43;  // the counting game

// Both scenes start alike: the cast, the window, the chat music (kept when already playing) and
// the three sheets; Dodeza's second sheet holds her tired faces.
#define HITUJI_SCENE_SETUP                                                                         \
  TalkCast(0, 0, TalkDodeza), TalkCast(0, 1, TalkHituji), TalkWindow(0, 1), TalkMusic(0, kChatMusic), \
      TalkSheet(0, "img/talk/st_dodeza.png", 53), TalkSheet(0, "img/talk/st_dodeza2.png", 54),      \
      TalkSheet(0, "img/talk/st_hituji.png", 64), TalkJump(0, 1)

// Before the count. Step 70 jumps on without a text for one frame.
const TalkRow kStartRows[] = {
    HITUJI_SCENE_SETUP,
    TalkLine(1, 1, 0, texts::TalkHitujiStart::s1),
    TalkLine(2, 0, 4, texts::TalkHitujiStart::s2),
    TalkLine(3, 1, 0, texts::TalkHitujiStart::s3),
    TalkLine(4, 0, 3, texts::TalkHitujiStart::s4),
    TalkLine(5, 1, 1, texts::TalkHitujiStart::s5),
    TalkLine(6, 0, 5, texts::TalkHitujiStart::s6),
    TalkLine(7, 1, 2, texts::TalkHitujiStart::s7, kTinted),  // over the telephone
    TalkLine(8, 0, 4, texts::TalkHitujiStart::s8),
    TalkLine(9, 1, 4, texts::TalkHitujiStart::s9),
    TalkLine(10, 1, 3, texts::TalkHitujiStart::s10),
    TalkLine(11, 1, 1, texts::TalkHitujiStart::s20),
    TalkJump(11, 20),
    TalkLine(20, 1, 1, texts::TalkHitujiStart::s20),
    TalkLine(21, 1, 5, texts::TalkHitujiStart::s21),
    TalkLine(22, 1, 1, texts::TalkHitujiStart::s22),
    TalkLine(23, 0, 13, texts::TalkHitujiStart::s23),
    TalkLine(24, 1, 3, texts::TalkHitujiStart::s24),
    TalkLine(25, 0, 7, texts::TalkHitujiStart::s25),
    TalkLine(26, 1, 4, texts::TalkHitujiStart::s26),
    TalkLine(27, 1, 2, texts::TalkHitujiStart::s27),
    TalkLine(28, 0, 3, texts::TalkHitujiStart::s28),
    TalkLine(29, 1, 2, texts::TalkHitujiStart::s29),
    TalkLine(30, 1, 3, texts::TalkHitujiStart::s40),
    TalkJump(30, 40),
    TalkLine(40, 1, 3, texts::TalkHitujiStart::s40),
    TalkLine(41, 0, 4, texts::TalkHitujiStart::s41),
    TalkLine(42, 0, 13, texts::TalkHitujiStart::s42),
    TalkLine(43, 0, 4, texts::TalkHitujiStart::s43),
    TalkLine(44, 0, 4, texts::TalkHitujiStart::s44),
    TalkLine(45, 1, 4, texts::TalkHitujiStart::s45),
    TalkLine(46, 1, 4, texts::TalkHitujiStart::s46),
    TalkLine(47, 1, 3, texts::TalkHitujiStart::s47),
    TalkLine(48, 0, 6, texts::TalkHitujiStart::s48),
    TalkLine(49, 1, 2, texts::TalkHitujiStart::s49),
    TalkLine(50, 1, 2, texts::TalkHitujiStart::s60),
    TalkJump(50, 60),
    TalkLine(60, 1, 2, texts::TalkHitujiStart::s60),
    TalkLine(61, 1, 3, texts::TalkHitujiStart::s61),
    TalkLine(62, 0, 0, texts::TalkHitujiStart::s62),
    TalkLine(63, 1, 5, texts::TalkHitujiStart::s63),
    TalkLine(64, 1, 1, texts::TalkHitujiStart::s64),
    TalkLine(65, 0, 20, texts::TalkHitujiStart::s65),
    TalkLine(66, 1, 4, texts::TalkHitujiStart::s66),
    TalkLine(67, 1, 3, texts::TalkHitujiStart::s67),
    TalkLine(68, 1, 5, texts::TalkHitujiStart::s68),
    TalkLine(69, 0, 6, texts::TalkHitujiStart::s69),
    TalkJump(70, 80),
    TalkLine(80, 1, 4, texts::TalkHitujiStart::s80),
    TalkLine(81, 1, 3, texts::TalkHitujiStart::s81),
    TalkLine(82, 1, 1, texts::TalkHitujiStart::s82),
    TalkLine(83, 0, 2, texts::TalkHitujiStart::s83),
};

// The count begins to its own music, started before the talk ends.
void StartCountMusic(TalkDataRecord&) { PlayBGM(kCountMusic); }

// After the count.
const TalkRow kEndRows[] = {
    HITUJI_SCENE_SETUP,
    TalkLine(1, 0, 33, texts::TalkHitujiEnd::s1),
    TalkLine(2, 1, 1, texts::TalkHitujiEnd::s2),
    TalkLine(3, 1, 4, texts::TalkHitujiEnd::s3),
    TalkLine(4, 1, 2, texts::TalkHitujiEnd::s4),
    TalkLine(5, 0, 10, texts::TalkHitujiEnd::s5),
    TalkLine(6, 1, 3, texts::TalkHitujiEnd::s6),
    TalkLine(7, 0, 13, texts::TalkHitujiEnd::s7, kTinted),  // a thought
    TalkLine(8, 0, 3, texts::TalkHitujiEnd::s8),
    TalkLine(9, 1, 4, texts::TalkHitujiEnd::s9),
    TalkLine(10, 0, 4, texts::TalkHitujiEnd::s20),
    TalkJump(10, 20),
    TalkLine(20, 0, 4, texts::TalkHitujiEnd::s20),
    TalkLine(21, 0, 1, texts::TalkHitujiEnd::s21),
    TalkLine(22, 1, 3, texts::TalkHitujiEnd::s22),
    TalkLine(23, 1, 3, texts::TalkHitujiEnd::s23),
    TalkLine(24, 1, 2, texts::TalkHitujiEnd::s24),
    TalkLine(25, 1, 4, texts::TalkHitujiEnd::s25),
    TalkLine(26, 1, 1, texts::TalkHitujiEnd::s26),
    TalkLine(27, 0, 4, texts::TalkHitujiEnd::s27),
    TalkLine(28, 1, 1, texts::TalkHitujiEnd::s28),
    TalkLine(29, 1, 5, texts::TalkHitujiEnd::s29),
    TalkLine(30, 1, 2, texts::TalkHitujiEnd::s40),
    TalkJump(30, 40),
    TalkLine(40, 1, 2, texts::TalkHitujiEnd::s40),
    TalkLine(41, 1, 1, texts::TalkHitujiEnd::s41),
};

#undef HITUJI_SCENE_SETUP

}  // namespace

// There is no TalkFinal row, so the scene ends only by the end test. Confirm on the last line,
// step 83, moves step to 84. In that same frame, after DrawTalk and UpdateTalkInput,
// StartCountMusic plays 43, then EndTalk and talkDone follow. The empty steps 12 to 19, 31 to 39,
// 51 to 59 and 71 to 79 are passed over by the jumps.
const TalkScene kTalkHitujiStart = MakeTalkScene(kStartRows, 83, StartCountMusic);
// Also without TalkFinal: confirm on step 41 gives 42, which is above endAfter, and the talk ends
// in that frame with no end action. Its first line uses Dodeza's face 33, which lies on slot 54
// (faces 30 to 34); that is why the shared setup loads the second Dodeza sheet.
const TalkScene kTalkHitujiEnd = MakeTalkScene(kEndRows, 41);

// With english true, lines draw row.text->en with DrawFontTextP.
void TalkHitujiStartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkHitujiStart, true); }
// Any Language other than 2 runs the Japanese texts with the fixed-pitch DrawFontText.
void TalkHitujiStartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkHitujiStart, TalkHitujiStartEN); }
// The same pair for the scene after the count, sharing the step held in the record.
void TalkHitujiEndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkHitujiEnd, true); }
void TalkHitujiEndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkHitujiEnd, TalkHitujiEndEN); }
