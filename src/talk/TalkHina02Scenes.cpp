// The step tables of the two opening scenes of the second Hina fight and their routine pairs.
#include "talk/TalkHina02Scenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkHina02Mid.h"
#include "texts/TalkHina02Start.h"

namespace {

// There are three speaker positions. Position 2 is unused here, and Falilina sits at 3, the same
// number the ending tables use.
constexpr int kDodeza = 0, kHina = 1, kFalilina = 3;  // speaker positions
constexpr int kFaceless = 8;   // a cast number no portrait answers to: the voice in the dark
// Faded in on layer 1 at step 31 of the opening. The middle scene's first row relies on it still
// being on that layer.
constexpr int kBlackPicture = 30;
// Shown on layer 1 at step 45 of the middle scene and taken away again at step 65.
constexpr int kDarkHinaPicture = 5;
// The track asked for at step 89 of the middle scene.
constexpr int kBossMusic = 13;
// Used once, for Hina's line at step 7 of the opening.
constexpr uint32_t kMoonVoice = 0xFFF0F0FFu;

// Both scenes set up the same three speakers, the window and their portrait sheets.
#define HINA02_SETUP                                                                                   \
  TalkCast(0, kDodeza, TalkDodeza), TalkCast(0, kHina, TalkHina), TalkCast(0, kFalilina, TalkFalilina), \
      TalkWindow(0, 1), TalkSheet(0, "img/talk/st_dodeza.png", 53), TalkSheet(0, "img/talk/st_dodeza2.png", 54), \
      TalkSheet(0, "img/talk/st_hina.png", 58), TalkSheet(0, "img/talk/st_hina2.png", 59),                 \
      TalkSheet(0, "img/talk/st_falilina.png", 60)

// Opening scene. The lines run 1 to 9, a bridge at 10 leads into 20, the cry bridge sits at 23,
// and lines run on from 24 to 30. At 31 the black picture fades in while TalkSpeaker sets Dodeza
// with face 11, with no line. The jump then lands on 40, the last step, which waits on layer 1
// before Dodeza's closing line. Steps 9 and 29 turn off a face before the other speaker's line.
const TalkRow kStartRows[] = {
    HINA02_SETUP,
    TalkJump(0, 1),
    TalkLine(1, kFalilina, 6, texts::TalkHina02Start::s1),
    TalkLine(2, kFalilina, 7, texts::TalkHina02Start::s2),
    TalkLine(3, kHina, 11, texts::TalkHina02Start::s3),
    TalkLine(4, kFalilina, 7, texts::TalkHina02Start::s4),
    TalkLine(5, kHina, 13, texts::TalkHina02Start::s5),
    TalkLine(6, kHina, 13, texts::TalkHina02Start::s6),
    TalkLine(7, kHina, 12, texts::TalkHina02Start::s7, kMoonVoice),
    TalkLine(8, kFalilina, 6, texts::TalkHina02Start::s8),
    TalkFaceOff(9, kFalilina),
    TalkLine(9, kHina, 10, texts::TalkHina02Start::s9),
    TalkJump(10, 20),
    TalkLine(10, kHina, 10, texts::TalkHina02Start::s20),
    TalkLine(20, kHina, 10, texts::TalkHina02Start::s20),
    TalkLine(21, kHina, 14, texts::TalkHina02Start::s21),
    TalkLine(22, kHina, 15, texts::TalkHina02Start::s22),
    // The cry: the voice plays on the one frame of step 23, whose line is already step 24's.
    TalkSound(23, "voice/t_serihu01.wav"),
    TalkJump(23, 24),
    TalkLine(23, kDodeza, 11, texts::TalkHina02Start::s24),
    TalkLine(24, kDodeza, 11, texts::TalkHina02Start::s24),
    TalkLine(25, kHina, 15, texts::TalkHina02Start::s25),
    TalkLine(26, kHina, 15, texts::TalkHina02Start::s26),
    TalkLine(27, kHina, 15, texts::TalkHina02Start::s27),
    TalkLine(28, kHina, 14, texts::TalkHina02Start::s28),
    TalkFaceOff(29, kHina),
    TalkLine(29, kFalilina, 9, texts::TalkHina02Start::s29),
    TalkLine(30, kFalilina, 9, texts::TalkHina02Start::s30),
    TalkPictureIn(31, 1, kBlackPicture),
    TalkSpeaker(31, kDodeza, 11),
    TalkJump(31, 40),
    TalkWait(40, 1),
    TalkLine(40, kDodeza, 11, texts::TalkHina02Start::s40),
};

// Middle scene. It has no steps 1 to 19 and jumps from 0 straight to 20. Step 30 recasts Hina's
// position as kFaceless, so steps 30, 41 and 46 speak from there with kTalkNoFace. Step 45 casts
// Hina back as the dark picture comes in, yet 46 still shows no face. The bridge at 31 repeats
// step 40's line, while the jumps at 50, 71 and 90 carry no line.
const TalkRow kMidRows[] = {
    HINA02_SETUP,
    // The layer still holds the opening's black picture: the scene opens on black.
    TalkPictureAtOnce(0, 1),
    TalkJump(0, 20),
    TalkLine(20, kDodeza, 1, texts::TalkHina02Mid::m20),
    TalkLine(21, kDodeza, 1, texts::TalkHina02Mid::m21),
    TalkLine(22, kDodeza, 32, texts::TalkHina02Mid::m22),
    TalkPictureOut(23, 1),
    TalkJump(23, 24),
    TalkWait(24, 1),
    TalkLine(24, kDodeza, 32, texts::TalkHina02Mid::m24),
    TalkLine(25, kFalilina, 6, texts::TalkHina02Mid::m25),
    TalkLine(26, kDodeza, 11, texts::TalkHina02Mid::m26),
    TalkLine(27, kFalilina, 8, texts::TalkHina02Mid::m27),
    TalkLine(28, kFalilina, 3, texts::TalkHina02Mid::m28),
    TalkLine(29, kDodeza, 34, texts::TalkHina02Mid::m29),
    TalkCast(30, kHina, kFaceless),
    TalkLine(30, kHina, kTalkNoFace, texts::TalkHina02Mid::m30),
    TalkJump(31, 40),
    TalkLine(31, kDodeza, 10, texts::TalkHina02Mid::m40),
    TalkLine(40, kDodeza, 10, texts::TalkHina02Mid::m40),
    TalkLine(41, kHina, kTalkNoFace, texts::TalkHina02Mid::m41),
    TalkLine(42, kFalilina, 5, texts::TalkHina02Mid::m42),
    TalkLine(43, kDodeza, 6, texts::TalkHina02Mid::m43),
    TalkLine(44, kDodeza, 13, texts::TalkHina02Mid::m44),
    TalkPictureIn(45, 1, kDarkHinaPicture),
    TalkCast(45, kHina, TalkHina),
    TalkJump(45, 46),
    TalkWait(46, 1),
    TalkLine(46, kHina, kTalkNoFace, texts::TalkHina02Mid::m46),
    TalkLine(47, kDodeza, 1, texts::TalkHina02Mid::m47),
    TalkLine(48, kHina, 20, texts::TalkHina02Mid::m48),
    TalkLine(49, kHina, 20, texts::TalkHina02Mid::m49),
    TalkJump(50, 60),
    TalkLine(60, kHina, 20, texts::TalkHina02Mid::m60),
    TalkLine(61, kHina, 20, texts::TalkHina02Mid::m61),
    TalkLine(62, kDodeza, 11, texts::TalkHina02Mid::m62),
    TalkLine(63, kFalilina, 8, texts::TalkHina02Mid::m63),
    TalkLine(64, kFalilina, 9, texts::TalkHina02Mid::m64),
    TalkFaceOff(65, kFalilina),
    TalkPictureOut(65, 1),
    TalkJump(65, 66),
    TalkWait(66, 1),
    TalkLine(66, kDodeza, 12, texts::TalkHina02Mid::m66),
    TalkLine(67, kDodeza, 12, texts::TalkHina02Mid::m67),
    TalkLine(68, kFalilina, 2, texts::TalkHina02Mid::m68),
    TalkLine(69, kFalilina, 8, texts::TalkHina02Mid::m69),
    TalkFaceOff(70, kFalilina),
    TalkLine(70, kHina, 21, texts::TalkHina02Mid::m70),
    TalkJump(71, 80),
    TalkLine(80, kDodeza, 14, texts::TalkHina02Mid::m80),
    TalkLine(81, kDodeza, 14, texts::TalkHina02Mid::m81),
    TalkLine(82, kFalilina, 8, texts::TalkHina02Mid::m82),
    TalkLine(83, kDodeza, 4, texts::TalkHina02Mid::m83),
    TalkLine(84, kFalilina, 7, texts::TalkHina02Mid::m84),
    TalkLine(85, kDodeza, 14, texts::TalkHina02Mid::m85),
    TalkFaceOff(86, kFalilina),
    TalkLine(86, kHina, 21, texts::TalkHina02Mid::m86),
    TalkLine(87, kHina, 20, texts::TalkHina02Mid::m87),
    TalkLine(88, kHina, 20, texts::TalkHina02Mid::m88),
    // Asked for every frame of the step; a track already playing is not restarted.
    TalkMusic(89, kBossMusic),
    TalkLine(89, kDodeza, 34, texts::TalkHina02Mid::m89),
    TalkJump(90, 100),
    TalkLine(100, kDodeza, 20, texts::TalkHina02Mid::m100),
    TalkLine(101, kDodeza, 22, texts::TalkHina02Mid::m101),
    TalkLine(102, kHina, 31, texts::TalkHina02Mid::m102),
};

// The second argument is the last step: 40 for the opening and 102 for the middle scene.
const TalkScene kStart = MakeTalkScene(kStartRows, 40);
const TalkScene kMid = MakeTalkScene(kMidRows, 102);

}  // namespace

// The two tables sit in the anonymous namespace; code outside this file reaches them through these
// accessors.
const TalkScene& TalkHina02StartScene() { return kStart; }
const TalkScene& TalkHina02MidScene() { return kMid; }

void TalkHina02StartEN(TalkDataRecord& t) { RunTalkScene(t, kStart, true); }
// Each JP routine hands the matching EN routine to RunTalkSceneJP, and each EN routine passes true
// to RunTalkScene.
void TalkHina02StartJP(TalkDataRecord& t) { RunTalkSceneJP(t, kStart, TalkHina02StartEN); }
void TalkHina02MidEN(TalkDataRecord& t) { RunTalkScene(t, kMid, true); }
void TalkHina02MidJP(TalkDataRecord& t) { RunTalkSceneJP(t, kMid, TalkHina02MidEN); }
