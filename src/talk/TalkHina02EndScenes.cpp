// The step tables of the two endings after the second Hina fight and their routine pairs.
#include "talk/TalkHina02EndScenes.h"

#include "core/Bgm.h"
#include "core/GameData.h"
#include "stage/EventImage.h"
#include "talk/TalkScene.h"
#include "texts/TalkHina02End.h"
#include "texts/TalkHina02EndOther.h"

namespace {

// Positions: Dodeza at 0, Hina (or the friend who speaks) at 1, Falilina at 3, where the earlier
// scenes of the fight left her.
constexpr int kLeft = 0;
// From step 104 on, the normal ending recasts kRight in turn as Asuka, Hina and Tubaki. Each
// TalkCast comes before the line on the same step, so the right portrait is in place when the line
// appears. The route ending keeps Hina at kRight throughout.
constexpr int kRight = 1;
// Neither table has a TalkCast for position 3. Falilina's lines rely on the cast already standing
// there, and the st_falilina sheet is loaded in both setups.
constexpr int kFalilina = 3;

// Used only for steps 82 to 84, the first three lines over the epilogue picture.
constexpr uint32_t kNarration = 0xFFDCDCFFu;
// Used once, for Dodeza's line at step 146 of the normal ending.
constexpr uint32_t kAside = 0xFFE6E6FFu;

// Normal ending. Dialogue runs 1 to 5, then Falilina's light takes steps 6 to 9 and track 38 is
// asked for at 9. The bridge at 10 repeats step 20's TalkFaceOff and line, so it already looks
// like step 20. Steps 32, 50, 90, 110, 130 and 150 are bare jumps over unused numbers. At 81,
// picture 7 comes in on layer 2 with track 24, and every epilogue line from 82 on uses face 1. The
// header's staff-roll step, 85, falls inside that epilogue.
const TalkRow kNormalEndRows[] = {
    // Setup: the portraits, the staff roll's sheet; the white picture and the music stop
    // are done by the routine.
    TalkCast(0, kLeft, TalkDodeza), TalkCast(0, kRight, TalkHina), TalkWindow(0, 1),
    TalkSheet(0, "img/talk/st_dodeza.png", 53, 400), TalkSheet(0, "img/talk/st_dodeza2.png", 54, 400),
    TalkSheet(0, "img/talk/st_hina.png", 58, 400), TalkSheet(0, "img/talk/st_hina2.png", 59, 400),
    TalkSheet(0, "img/talk/st_falilina.png", 60, 400), TalkSheet(0, "img/system/staffroll.png", 68, 600),
    TalkJump(0, 1),
    TalkLine(1, kRight, 21, texts::TalkHina02End::s1),
    TalkLine(2, kLeft, 10, texts::TalkHina02End::s2),
    TalkLine(3, kFalilina, 7, texts::TalkHina02End::s3),
    TalkLine(4, kFalilina, 6, texts::TalkHina02End::s4),
    TalkFaceOff(5, kRight),
    TalkLine(5, kFalilina, 7, texts::TalkHina02End::s5),
    // Falilina's light: the white rises, Hina's own sheet comes back under it, the white falls.
    TalkPictureIn(6, 1), TalkSound(6, "SE/stardust.wav"), TalkJump(6, 7),
    TalkWaitAlpha(7), TalkSheet(7, "img/hina.png", 39), TalkJump(7, 8),
    TalkPictureOut(8, 1), TalkJump(8, 9),
    TalkWait(9, 1), TalkMusic(9, 38), TalkJump(9, 10),
    TalkFaceOff(10, kFalilina), TalkJump(10, 20), TalkLine(10, kRight, 23, texts::TalkHina02End::s20),
    TalkFaceOff(20, kFalilina),
    TalkLine(20, kRight, 23, texts::TalkHina02End::s20),
    TalkLine(21, kLeft, 13, texts::TalkHina02End::s21),
    TalkLine(22, kLeft, 12, texts::TalkHina02End::s22),
    TalkLine(23, kRight, 22, texts::TalkHina02End::s23),
    TalkLine(24, kRight, 22, texts::TalkHina02End::s24),
    TalkLine(25, kFalilina, 11, texts::TalkHina02End::s25),
    TalkLine(26, kLeft, 13, texts::TalkHina02End::s26),
    TalkLine(27, kRight, 10, texts::TalkHina02End::s27),
    TalkLine(28, kLeft, 14, texts::TalkHina02End::s28),
    TalkLine(29, kLeft, 0, texts::TalkHina02End::s29),
    TalkLine(30, kRight, 12, texts::TalkHina02End::s30),
    TalkLine(31, kRight, 9, texts::TalkHina02End::s31),
    TalkJump(32, 43),
    TalkLine(43, kRight, 8, texts::TalkHina02End::s43),
    TalkLine(44, kFalilina, 3, texts::TalkHina02End::s44),
    TalkLine(45, kFalilina, 1, texts::TalkHina02End::s45),
    TalkLine(46, kLeft, 9, texts::TalkHina02End::s46),
    TalkLine(47, kFalilina, 8, texts::TalkHina02End::s47),
    TalkLine(48, kRight, 3, texts::TalkHina02End::s48),
    TalkLine(49, kLeft, 9, texts::TalkHina02End::s49),
    TalkJump(50, 60),
    TalkLine(60, kFalilina, 0, texts::TalkHina02End::s60),
    TalkLine(61, kFalilina, 11, texts::TalkHina02End::s61),
    TalkLine(62, kFalilina, 2, texts::TalkHina02End::s62),
    TalkLine(63, kLeft, 10, texts::TalkHina02End::s63),
    TalkLine(64, kRight, 10, texts::TalkHina02End::s64),
    TalkLine(65, kRight, 9, texts::TalkHina02End::s65),
    TalkLine(66, kRight, 9, texts::TalkHina02End::s66),
    TalkLine(67, kLeft, 9, texts::TalkHina02End::s67),
    TalkLine(68, kFalilina, 8, texts::TalkHina02End::s68),
    // The narration over black, then the epilogue over the first ending picture.
    TalkPictureIn(69, 1, 30), TalkJump(69, 80),
    TalkWait(80, 1), TalkLine(80, kLeft, 50, texts::TalkHina02End::s80),
    TalkPictureIn(81, 2, 7, 0), TalkMusic(81, 24), TalkJump(81, 82),
    TalkWait(82, 2), TalkLine(82, kLeft, 1, texts::TalkHina02End::s82, kNarration),
    TalkLine(83, kLeft, 1, texts::TalkHina02End::s83, kNarration),
    TalkLine(84, kLeft, 1, texts::TalkHina02End::s84, kNarration),
    TalkLine(85, kLeft, 1, texts::TalkHina02End::s85),
    TalkLine(86, kLeft, 1, texts::TalkHina02End::s86),
    TalkLine(87, kRight, 1, texts::TalkHina02End::s87),
    TalkLine(88, kLeft, 1, texts::TalkHina02End::s88),
    TalkLine(89, kLeft, 1, texts::TalkHina02End::s89),
    TalkJump(90, 100),
    TalkLine(100, kFalilina, 1, texts::TalkHina02End::s100),
    TalkLine(101, kFalilina, 1, texts::TalkHina02End::s101),
    TalkLine(102, kFalilina, 1, texts::TalkHina02End::s102),
    TalkLine(103, kFalilina, 1, texts::TalkHina02End::s103),
    TalkCast(104, kRight, TalkAsuka),
    TalkLine(104, kRight, 1, texts::TalkHina02End::s104),
    TalkLine(105, kLeft, 1, texts::TalkHina02End::s105),
    TalkCast(106, kRight, TalkHina),
    TalkLine(106, kRight, 1, texts::TalkHina02End::s106),
    TalkCast(107, kRight, TalkAsuka),
    TalkLine(107, kRight, 1, texts::TalkHina02End::s107),
    TalkCast(108, kRight, TalkAsuka),
    TalkLine(108, kRight, 1, texts::TalkHina02End::s108),
    TalkCast(109, kRight, TalkTubaki),
    TalkLine(109, kRight, 1, texts::TalkHina02End::s109),
    TalkJump(110, 120),
    TalkCast(120, kRight, TalkTubaki),
    TalkLine(120, kRight, 1, texts::TalkHina02End::s120),
    TalkLine(121, kRight, 1, texts::TalkHina02End::s121),
    TalkLine(122, kFalilina, 1, texts::TalkHina02End::s122),
    TalkLine(123, kFalilina, 1, texts::TalkHina02End::s123),
    TalkLine(124, kFalilina, 1, texts::TalkHina02End::s124),
    TalkLine(125, kFalilina, 1, texts::TalkHina02End::s125),
    TalkCast(126, kRight, TalkHina),
    TalkLine(126, kRight, 1, texts::TalkHina02End::s126),
    TalkLine(127, kLeft, 1, texts::TalkHina02End::s127),
    TalkLine(128, kRight, 1, texts::TalkHina02End::s128),
    TalkCast(129, kRight, TalkTubaki),
    TalkLine(129, kRight, 1, texts::TalkHina02End::s129),
    TalkJump(130, 140),
    TalkLine(140, kRight, 1, texts::TalkHina02End::s140),
    TalkCast(141, kRight, TalkAsuka),
    TalkLine(141, kRight, 1, texts::TalkHina02End::s141),
    TalkLine(142, kRight, 1, texts::TalkHina02End::s142),
    TalkCast(143, kRight, TalkHina),
    TalkLine(143, kRight, 1, texts::TalkHina02End::s143),
    TalkLine(144, kRight, 1, texts::TalkHina02End::s144),
    TalkLine(145, kLeft, 1, texts::TalkHina02End::s145),
    TalkLine(146, kLeft, 1, texts::TalkHina02End::s146, kAside),
    TalkCast(147, kRight, TalkTubaki),
    TalkLine(147, kRight, 1, texts::TalkHina02End::s147),
    TalkLine(148, kFalilina, 1, texts::TalkHina02End::s148),
    TalkCast(149, kRight, TalkAsuka),
    TalkLine(149, kRight, 1, texts::TalkHina02End::s149),
    TalkJump(150, 160),
    TalkLine(160, kFalilina, 1, texts::TalkHina02End::s160),
    TalkLine(161, kRight, 1, texts::TalkHina02End::s161),
    TalkLine(162, kRight, 1, texts::TalkHina02End::s162),
    TalkLine(163, kLeft, 1, texts::TalkHina02End::s163),
    TalkCast(164, kRight, TalkHina),
    TalkLine(164, kRight, 1, texts::TalkHina02End::s164),
    TalkLine(165, kRight, 1, texts::TalkHina02End::s165),
    TalkLine(166, kLeft, 1, texts::TalkHina02End::s166),
    // The second picture gives way to the last one; the closing message has no speaker.
    TalkPictureOut(167, 2), TalkPictureIn(167, 1, 8, 200), TalkCast(167, kLeft, TalkNobody), TalkWindow(167, 0),
    TalkJump(167, 181),
    TalkWait(181, 2), TalkWindow(181, 1), TalkCast(181, kRight, TalkNobody), TalkLine(181, kRight, 1, texts::TalkHina02End::s181),
    TalkLine(182, kRight, 1, texts::TalkHina02End::s182),
    TalkPictureIn(183, 2, 29), TalkWindow(183, 0), TalkJump(183, 184),
    TalkWait(184, 2), TalkJump(184, 185),
};

// Route ending. Steps 1 to 26 match the normal ending in speakers and faces, with three
// differences: there is no TalkFaceOff at step 5, track 6 starts at 7, and no music is asked for
// at 9. Its setup has no staff-roll sheet. From 44, Falilina's account runs over picture 9 with
// track 38, and the talk returns at 89. From 125, picture 10 with track 41 covers the tower until
// step 145 takes it away. The bridges at 30 and 173 repeat the next step's line, and no row jumps
// past the last line, 183.
const TalkRow kRouteRows[] = {
    // Setup: the portraits; the white picture and the music stop are done by the routine.
    TalkCast(0, kLeft, TalkDodeza), TalkCast(0, kRight, TalkHina), TalkWindow(0, 1),
    TalkSheet(0, "img/talk/st_dodeza.png", 53), TalkSheet(0, "img/talk/st_dodeza2.png", 54),
    TalkSheet(0, "img/talk/st_hina.png", 58), TalkSheet(0, "img/talk/st_hina2.png", 59),
    TalkSheet(0, "img/talk/st_falilina.png", 60), TalkJump(0, 1),
    TalkLine(1, kRight, 21, texts::TalkHina02EndOther::s1),
    TalkLine(2, kLeft, 10, texts::TalkHina02EndOther::s2),
    TalkLine(3, kFalilina, 7, texts::TalkHina02EndOther::s3),
    TalkLine(4, kFalilina, 6, texts::TalkHina02EndOther::s4),
    TalkLine(5, kFalilina, 7, texts::TalkHina02EndOther::s5),
    // Falilina's light; the lake's music of world 6 starts as Hina's own sheet comes back.
    TalkPictureIn(6, 1), TalkSound(6, "SE/stardust.wav"), TalkJump(6, 7),
    TalkWaitAlpha(7), TalkMusic(7, 6), TalkSheet(7, "img/hina.png", 39), TalkJump(7, 8),
    TalkPictureOut(8, 1), TalkJump(8, 9),
    TalkWait(9, 1), TalkJump(9, 10),
    TalkFaceOff(10, kFalilina), TalkJump(10, 20), TalkLine(10, kRight, 23, texts::TalkHina02EndOther::s20),
    TalkFaceOff(20, kFalilina), TalkLine(20, kRight, 23, texts::TalkHina02EndOther::s20),
    TalkLine(21, kLeft, 13, texts::TalkHina02EndOther::s21),
    TalkLine(22, kLeft, 12, texts::TalkHina02EndOther::s22),
    TalkLine(23, kRight, 22, texts::TalkHina02EndOther::s23),
    TalkLine(24, kRight, 22, texts::TalkHina02EndOther::s24),
    TalkLine(25, kFalilina, 11, texts::TalkHina02EndOther::s25),
    TalkLine(26, kLeft, 13, texts::TalkHina02EndOther::s26),
    TalkLine(27, kLeft, 1, texts::TalkHina02EndOther::s27),
    TalkLine(28, kLeft, 7, texts::TalkHina02EndOther::s28),
    TalkLine(29, kLeft, 5, texts::TalkHina02EndOther::s29),
    TalkJump(30, 40), TalkLine(30, kLeft, 10, texts::TalkHina02EndOther::s40),
    TalkLine(40, kLeft, 10, texts::TalkHina02EndOther::s40),
    TalkLine(41, kFalilina, 8, texts::TalkHina02EndOther::s41),
    TalkFaceOff(42, kFalilina), TalkLine(42, kRight, 7, texts::TalkHina02EndOther::s42),
    TalkLine(43, kLeft, 14, texts::TalkHina02EndOther::s43),
    // Falilina's account, over the lake.
    TalkPictureIn(44, 1, 9), TalkMusic(44, 38), TalkJump(44, 45),
    TalkWait(45, 1), TalkLine(45, kFalilina, 5, texts::TalkHina02EndOther::s45),
    TalkLine(46, kFalilina, 5, texts::TalkHina02EndOther::s46),
    TalkLine(47, kFalilina, 5, texts::TalkHina02EndOther::s47),
    TalkLine(48, kFalilina, 5, texts::TalkHina02EndOther::s48),
    TalkLine(49, kFalilina, 5, texts::TalkHina02EndOther::s49),
    TalkJump(50, 60),
    TalkLine(60, kFalilina, 5, texts::TalkHina02EndOther::s60),
    TalkLine(61, kFalilina, 5, texts::TalkHina02EndOther::s61),
    TalkLine(62, kFalilina, 5, texts::TalkHina02EndOther::s62),
    TalkLine(63, kFalilina, 5, texts::TalkHina02EndOther::s63),
    TalkLine(64, kFalilina, 5, texts::TalkHina02EndOther::s64),
    TalkLine(65, kFalilina, 5, texts::TalkHina02EndOther::s65),
    TalkLine(66, kFalilina, 5, texts::TalkHina02EndOther::s66),
    TalkLine(67, kFalilina, 5, texts::TalkHina02EndOther::s67),
    TalkLine(68, kFalilina, 5, texts::TalkHina02EndOther::s68),
    TalkLine(69, kFalilina, 5, texts::TalkHina02EndOther::s69),
    TalkJump(70, 80),
    TalkLine(80, kFalilina, 5, texts::TalkHina02EndOther::s80),
    TalkLine(81, kLeft, 9, texts::TalkHina02EndOther::s81),
    TalkLine(82, kFalilina, 5, texts::TalkHina02EndOther::s82),
    TalkLine(83, kFalilina, 5, texts::TalkHina02EndOther::s83),
    TalkLine(84, kFalilina, 5, texts::TalkHina02EndOther::s84),
    TalkLine(85, kFalilina, 5, texts::TalkHina02EndOther::s85),
    TalkLine(86, kFalilina, 5, texts::TalkHina02EndOther::s86),
    TalkLine(87, kFalilina, 5, texts::TalkHina02EndOther::s87),
    TalkPictureOut(88, 1), TalkJump(88, 89),
    TalkWait(89, 1), TalkLine(89, kLeft, 9, texts::TalkHina02EndOther::s89),
    TalkJump(90, 100),
    TalkLine(100, kRight, 7, texts::TalkHina02EndOther::s100),
    TalkLine(101, kFalilina, 5, texts::TalkHina02EndOther::s101),
    TalkLine(102, kFalilina, 8, texts::TalkHina02EndOther::s102),
    TalkLine(103, kFalilina, 2, texts::TalkHina02EndOther::s103),
    TalkLine(104, kFalilina, 3, texts::TalkHina02EndOther::s104),
    TalkLine(105, kLeft, 13, texts::TalkHina02EndOther::s105),
    TalkLine(106, kLeft, 13, texts::TalkHina02EndOther::s106),
    TalkLine(107, kFalilina, 1, texts::TalkHina02EndOther::s107),
    TalkLine(108, kFalilina, 7, texts::TalkHina02EndOther::s108),
    TalkLine(109, kLeft, 9, texts::TalkHina02EndOther::s109),
    TalkJump(110, 120),
    // The shards shine and raise the tower.
    TalkLine(120, kFalilina, 7, texts::TalkHina02EndOther::s120),
    TalkLine(121, kRight, 1, texts::TalkHina02EndOther::s121),
    TalkLine(122, kLeft, 6, texts::TalkHina02EndOther::s122),
    TalkLine(123, kFalilina, 7, texts::TalkHina02EndOther::s123),
    TalkLine(124, kLeft, 6, texts::TalkHina02EndOther::s124),
    TalkPictureIn(125, 1, 10), TalkMusic(125, 41), TalkJump(125, 126),
    TalkWait(126, 1), TalkLine(126, kFalilina, 0, texts::TalkHina02EndOther::s126),
    TalkLine(127, kRight, 1, texts::TalkHina02EndOther::s127),
    TalkLine(128, kRight, 2, texts::TalkHina02EndOther::s128),
    TalkLine(129, kLeft, 7, texts::TalkHina02EndOther::s129),
    TalkJump(130, 140),
    TalkLine(140, kLeft, 10, texts::TalkHina02EndOther::s140),
    TalkLine(141, kRight, 2, texts::TalkHina02EndOther::s141),
    TalkLine(142, kFalilina, 5, texts::TalkHina02EndOther::s142),
    TalkLine(143, kFalilina, 0, texts::TalkHina02EndOther::s143),
    TalkLine(144, kFalilina, 4, texts::TalkHina02EndOther::s144),
    TalkPictureOut(145, 1), TalkJump(145, 146),
    TalkWait(146, 1), TalkLine(146, kLeft, 3, texts::TalkHina02EndOther::s146),
    TalkLine(147, kLeft, 2, texts::TalkHina02EndOther::s147),
    TalkFaceOff(148, kFalilina), TalkLine(148, kRight, 3, texts::TalkHina02EndOther::s148),
    TalkLine(149, kLeft, 1, texts::TalkHina02EndOther::s149),
    TalkLine(150, kLeft, 13, texts::TalkHina02EndOther::s150),
    TalkJump(151, 160),
    TalkLine(160, kFalilina, 1, texts::TalkHina02EndOther::s160),
    TalkLine(161, kLeft, 4, texts::TalkHina02EndOther::s161),
    TalkLine(162, kLeft, 6, texts::TalkHina02EndOther::s162),
    TalkLine(163, kLeft, 3, texts::TalkHina02EndOther::s163),
    TalkLine(164, kFalilina, 7, texts::TalkHina02EndOther::s164),
    TalkLine(165, kLeft, 9, texts::TalkHina02EndOther::s165),
    TalkLine(166, kLeft, 13, texts::TalkHina02EndOther::s166),
    TalkLine(167, kFalilina, 5, texts::TalkHina02EndOther::s167),
    TalkLine(168, kFalilina, 6, texts::TalkHina02EndOther::s168),
    TalkLine(169, kLeft, 4, texts::TalkHina02EndOther::s169),
    TalkLine(170, kFalilina, 0, texts::TalkHina02EndOther::s170),
    TalkLine(171, kLeft, 13, texts::TalkHina02EndOther::s171),
    TalkLine(172, kFalilina, 11, texts::TalkHina02EndOther::s172),
    // The farewell.
    TalkJump(173, 180), TalkLine(173, kRight, 6, texts::TalkHina02EndOther::s180),
    TalkLine(180, kRight, 6, texts::TalkHina02EndOther::s180),
    TalkLine(181, kLeft, 4, texts::TalkHina02EndOther::s181),
    TalkLine(182, kRight, 4, texts::TalkHina02EndOther::s182),
    TalkLine(183, kLeft, 3, texts::TalkHina02EndOther::s183),
};

}  // namespace

// For the normal ending, 184 is the step whose jump targets 185; RunEnding then sees 185 > 184 and
// ends the talk. Before that, 167 drops layer 2, clears the speaker and hides the window, 181
// brings the window back, and 183 fades in picture 29, the number SetupExtras loads. For the
// route, 183 is its last line, so the talk ends once the step moves past it.
const TalkScene kTalkHina02End = MakeTalkScene(kNormalEndRows, 184);
const TalkScene kTalkHina02EndOther = MakeTalkScene(kRouteRows, 183);

namespace {

// Both endings begin by loading the white picture, not yet shown, and stopping the music; the
// stopped track stays the current one, so a later PlayBGM of its number starts it again.
void SetupExtras(const TalkDataRecord& t) {
  // RunEnding calls SetupExtras on every frame it runs the scene. This check limits the load and
  // the music stop to step 0, the setup step, whose rows end in a jump to 1.
  if (t.step != 0) return;
  LoadEventImage1(29);
  StopCurrentBgm();
}

// Runs one frame of either ending. While t.hidden is set, neither the setup nor the step rows run,
// but the talk is still drawn, input is still read and the end test still applies.
void RunEnding(TalkDataRecord& t, const TalkScene& scene, bool english) {
  if (!t.hidden) {
    // Setup runs before the step rows on the same frame, so picture 29 is already loaded and the
    // music already stopped when step 0's rows run.
    SetupExtras(t);
    RunTalkStep(t, scene, english);
  }
  // DrawTalk follows RunTalkStep, so whatever the step rows set on this frame is drawn on this
  // frame.
  DrawTalk(t);
  // The end test comes after input, so a step change made by UpdateTalkInput is seen on the same
  // frame.
  UpdateTalkInput(t);
  // Worked example for the route ending, whose endAfter is 183. At step 183 the test is false; it
  // turns true once t.step is 184 or more. The normal ending reaches 185 through the jump at step
  // 184.
  if (t.step > scene.endAfter) {
    EndTalk(t);
    // done is the flag left for the owner once EndTalk has run.
    t.done = 1;
  }
}

}  // namespace

// EN goes straight to RunEnding with the English flag set.
void TalkHina02EndEN(TalkDataRecord& t) { RunEnding(t, kTalkHina02End, true); }
// The JP routine makes the Language test itself rather than using RunTalkSceneJP. This way both
// languages go through RunEnding, with its step-0 setup and its end test.
void TalkHina02EndJP(TalkDataRecord& t) {
  if (GameData.Language == 2) {
    TalkHina02EndEN(t);
    return;
  }
  RunEnding(t, kTalkHina02End, false);
}
void TalkHina02EndOtherEN(TalkDataRecord& t) { RunEnding(t, kTalkHina02EndOther, true); }
// The route ending follows the same pattern with its own table and its own EN routine.
void TalkHina02EndOtherJP(TalkDataRecord& t) {
  if (GameData.Language == 2) {
    TalkHina02EndOtherEN(t);
    return;
  }
  RunEnding(t, kTalkHina02EndOther, false);
}
