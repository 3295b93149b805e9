// The step tables of Falilina's two scenes and their routine pairs.
#include "talk/TalkFalilinaScenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkFalilinaEnd.h"
#include "texts/TalkFalilinaStart.h"

namespace {

// The asides are drawn in a pale violet.
constexpr uint32_t kAside = 0xFFF0F0FFu;

// Dodeza at the left, Falilina at the right; face 12 of Falilina lies on her second sheet and
// face 22 of Dodeza on hers.
#define FALILINA_SETUP                                   \
  TalkCast(0, 0, TalkDodeza), TalkCast(0, 1, TalkFalilina), \
  TalkWindow(0, 1),                                      \
  TalkSheet(0, "img/talk/st_dodeza.png", 53),            \
  TalkSheet(0, "img/talk/st_dodeza2.png", 54),           \
  TalkSheet(0, "img/talk/st_falilina.png", 60),          \
  TalkSheet(0, "img/talk/st_falilina02.png", 61),        \
  TalkJump(0, 1)

// The welcome scene. After the setup rows, step 0 jumps to 1, and the lines run 1 to 9, then 20 to
// 29, then 40. Steps 10 and 30 are bridges that jump ahead. Each bridge also carries the line of
// the step it jumps to, so the window already shows that text while the bridge lasts. Step 7 is
// the only line drawn in the aside colour.
const TalkRow kStartRows[] = {
    FALILINA_SETUP,
    TalkLine(1, 1, 11, texts::TalkFalilinaStart::s1),
    TalkLine(2, 1, 8, texts::TalkFalilinaStart::s2),
    TalkLine(3, 1, 10, texts::TalkFalilinaStart::s3),
    TalkLine(4, 1, 12, texts::TalkFalilinaStart::s4),
    TalkLine(5, 0, 15, texts::TalkFalilinaStart::s5),
    TalkLine(6, 1, 12, texts::TalkFalilinaStart::s6),
    TalkLine(7, 1, 10, texts::TalkFalilinaStart::s7, kAside),
    TalkLine(8, 0, 1, texts::TalkFalilinaStart::s8),
    TalkLine(9, 1, 7, texts::TalkFalilinaStart::s9),
    TalkJump(10, 20),
    TalkLine(10, 0, 10, texts::TalkFalilinaStart::s20),
    TalkLine(20, 0, 10, texts::TalkFalilinaStart::s20),
    TalkLine(21, 1, 10, texts::TalkFalilinaStart::s21),
    TalkLine(22, 1, 12, texts::TalkFalilinaStart::s22),
    TalkLine(23, 0, 15, texts::TalkFalilinaStart::s23),
    TalkLine(24, 1, 8, texts::TalkFalilinaStart::s24),
    TalkLine(25, 1, 7, texts::TalkFalilinaStart::s25),
    TalkLine(26, 1, 10, texts::TalkFalilinaStart::s26),
    TalkLine(27, 0, 22, texts::TalkFalilinaStart::s27),
    TalkLine(28, 0, 4, texts::TalkFalilinaStart::s28),
    TalkLine(29, 0, 15, texts::TalkFalilinaStart::s29),
    TalkJump(30, 40),
    TalkLine(30, 1, 12, texts::TalkFalilinaStart::s40),
    TalkLine(40, 1, 12, texts::TalkFalilinaStart::s40),
};

// The thanks scene has no bridges. It runs straight from step 1 to step 7, and its last line, step
// 7, uses the aside colour.
const TalkRow kEndRows[] = {
    FALILINA_SETUP,
    TalkLine(1, 1, 10, texts::TalkFalilinaEnd::s1),
    TalkLine(2, 0, 4, texts::TalkFalilinaEnd::s2),
    TalkLine(3, 1, 10, texts::TalkFalilinaEnd::s3),
    TalkLine(4, 0, 1, texts::TalkFalilinaEnd::s4),
    TalkLine(5, 0, 2, texts::TalkFalilinaEnd::s5),
    TalkLine(6, 0, 13, texts::TalkFalilinaEnd::s6),
    TalkLine(7, 0, 13, texts::TalkFalilinaEnd::s7, kAside),
};

#undef FALILINA_SETUP

}  // namespace

// The second argument is the scene's last step: 40 here and 7 below, the highest step numbers in
// the two tables.
const TalkScene kTalkFalilinaStart = MakeTalkScene(kStartRows, 40);
const TalkScene kTalkFalilinaEnd = MakeTalkScene(kEndRows, 7);

void TalkFalilinaStartEN(TalkDataRecord& t) { RunTalkScene(t, kTalkFalilinaStart, true); }
// The JP routine runs the same table as EN. It gives RunTalkSceneJP the EN routine to hand over
// to, while EN passes true to RunTalkScene itself.
void TalkFalilinaStartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkFalilinaStart, TalkFalilinaStartEN); }
void TalkFalilinaEndEN(TalkDataRecord& t) { RunTalkScene(t, kTalkFalilinaEnd, true); }
void TalkFalilinaEndJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkFalilinaEnd, TalkFalilinaEndEN); }
