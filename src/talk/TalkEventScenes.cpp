// The step tables of the nine TalkEvent scenes and their routine pairs.
#include "talk/TalkEventScenes.h"

#include "talk/TalkScene.h"
#include "texts/TalkIntroMoon.h"
#include "texts/TalkIntroSheepWorld.h"
#include "texts/TalkIntroWorld1.h"
#include "texts/TalkIntroWorld3.h"
#include "texts/TalkIntroWorld4.h"
#include "texts/TalkIntroWorld5.h"
#include "texts/TalkIntroWorld6.h"
#include "texts/TalkMeetAsuka.h"
#include "texts/TalkMeetTubaki.h"

namespace {

// Dodeza's sheet, loaded into slot 53 at step 0 of every table in this file. Tables with a second
// speaker load that speaker's sheet by literal path into slot 55, 56 or 64.
constexpr const char* kDodezaSheet = "img/talk/st_dodeza.png";

// Opening monologue: Dodeza alone; the talk event's BeginTalk has not frozen the world.
const TalkRow kIntroWorld1Rows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkSheet(0, kDodezaSheet, 53),
    TalkWindow(0, 1),
    TalkSetActive(0),
    TalkJump(0, 1),
    TalkLine(1, 0, 0, texts::TalkIntroWorld1::s1),
    TalkLine(2, 0, 14, texts::TalkIntroWorld1::s2),
    TalkLine(3, 0, 9, texts::TalkIntroWorld1::s3),
    TalkLine(4, 0, 9, texts::TalkIntroWorld1::s4),
    TalkLine(5, 0, 0, texts::TalkIntroWorld1::s5),
    TalkFinal(6),
};

// Meeting Asuka: the meeting picture (loaded by the event) fades in during the setup and out at
// step 5; the lines behind the waits hold until each fade has finished.
const TalkRow kMeetAsukaRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkCast(0, 1, TalkAsuka),
    TalkSheet(0, kDodezaSheet, 53),
    TalkSheet(0, "img/talk/st_asuka.png", 55),
    TalkWindow(0, 1),
    TalkSetActive(0),
    TalkStopPlayer(0),
    TalkPictureIn(0, 1),
    TalkJump(0, 1),
    TalkWait(1, 1),
    TalkLine(1, 1, 1, texts::TalkMeetAsuka::s1),
    TalkLine(2, 0, 6, texts::TalkMeetAsuka::s2),
    TalkLine(3, 1, 0, texts::TalkMeetAsuka::s3),
    TalkLine(4, 0, 0, texts::TalkMeetAsuka::s4),
    TalkPictureOut(5, 1),
    TalkJump(5, 6),
    TalkWait(6, 1),
    TalkLine(6, 1, 4, texts::TalkMeetAsuka::s6),
    TalkWait(7, 1),
    TalkLine(7, 0, 14, texts::TalkMeetAsuka::s7),
    TalkLine(8, 1, 3, texts::TalkMeetAsuka::s8),
    TalkLine(9, 0, 3, texts::TalkMeetAsuka::s9),
    TalkLine(10, 0, 4, texts::TalkMeetAsuka::s10),
    TalkLine(11, 1, 4, texts::TalkMeetAsuka::s11),
    TalkLine(12, 1, 1, texts::TalkMeetAsuka::s12),
    TalkLine(13, 0, 3, texts::TalkMeetAsuka::s13),
    TalkLine(14, 0, 6, texts::TalkMeetAsuka::s14),
    TalkLine(15, 1, 1, texts::TalkMeetAsuka::s15),
    TalkFinal(16),
};

// Meeting Tubaki: the picture fades in after the first line (step 3 is never reached) and out at
// step 10, which moves on in the first frame the picture is not fading.
const TalkRow kMeetTubakiRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkCast(0, 1, TalkTubaki),
    TalkSheet(0, kDodezaSheet, 53),
    TalkSheet(0, "img/talk/st_tubaki.png", 56),
    TalkWindow(0, 1),
    TalkSetActive(0),
    TalkStopPlayer(0),
    TalkJump(0, 1),
    TalkLine(1, 0, 14, texts::TalkMeetTubaki::s1),
    TalkPictureIn(2, 1),
    TalkJump(2, 4),
    TalkWait(4, 1),
    TalkLine(4, 1, 0, texts::TalkMeetTubaki::s4),
    TalkLine(5, 0, 3, texts::TalkMeetTubaki::s5),
    TalkLine(6, 1, 2, texts::TalkMeetTubaki::s6),
    TalkLine(7, 0, 8, texts::TalkMeetTubaki::s7),
    TalkLine(8, 1, 1, texts::TalkMeetTubaki::s8),
    TalkLine(9, 1, 3, texts::TalkMeetTubaki::s9),
    TalkPictureOut(10, 1),
    TalkJumpWhenClear(10, 1, 11),
    TalkWait(11, 1),
    TalkLine(11, 0, 14, texts::TalkMeetTubaki::s11),
    TalkLine(12, 0, 7, texts::TalkMeetTubaki::s12),
    TalkLine(13, 1, 5, texts::TalkMeetTubaki::s13),
    TalkLine(14, 0, 0, texts::TalkMeetTubaki::s14),
    TalkLine(15, 1, 4, texts::TalkMeetTubaki::s15),
    TalkLine(16, 0, 3, texts::TalkMeetTubaki::s16),
    TalkLine(17, 1, 3, texts::TalkMeetTubaki::s17),
    TalkLine(18, 1, 1, texts::TalkMeetTubaki::s18),
    TalkLine(19, 0, 6, texts::TalkMeetTubaki::s19),
};

// The world intros: Dodeza alone; talkActive comes from BeginTalk.
#define TALK_MONOLOGUE_SETUP                                                          \
  TalkCast(0, 0, TalkDodeza), TalkSheet(0, kDodezaSheet, 53), TalkWindow(0, 1), TalkJump(0, 1)

// Four lines at steps 1 to 4, then TalkFinal(5). The end step given to MakeTalkScene below is also
// 5, so a line added here means raising both numbers.
const TalkRow kIntroWorld3Rows[] = {
    TALK_MONOLOGUE_SETUP,
    TalkLine(1, 0, 6, texts::TalkIntroWorld3::s1),
    TalkLine(2, 0, 9, texts::TalkIntroWorld3::s2),
    TalkLine(3, 0, 10, texts::TalkIntroWorld3::s3),
    TalkLine(4, 0, 14, texts::TalkIntroWorld3::s4),
    TalkFinal(5),
};

// Same shape as world 3: lines at steps 1 to 4 and TalkFinal(5). Only faces and texts differ.
const TalkRow kIntroWorld4Rows[] = {
    TALK_MONOLOGUE_SETUP,
    TalkLine(1, 0, 6, texts::TalkIntroWorld4::s1),
    TalkLine(2, 0, 9, texts::TalkIntroWorld4::s2),
    TalkLine(3, 0, 14, texts::TalkIntroWorld4::s3),
    TalkLine(4, 0, 7, texts::TalkIntroWorld4::s4),
    TalkFinal(5),
};

// Five lines, so TalkFinal moves to step 6 and MakeTalkScene below gets 6.
const TalkRow kIntroWorld5Rows[] = {
    TALK_MONOLOGUE_SETUP,
    TalkLine(1, 0, 0, texts::TalkIntroWorld5::s1),
    TalkLine(2, 0, 7, texts::TalkIntroWorld5::s2),
    TalkLine(3, 0, 14, texts::TalkIntroWorld5::s3),
    TalkLine(4, 0, 1, texts::TalkIntroWorld5::s4),
    TalkLine(5, 0, 6, texts::TalkIntroWorld5::s5),
    TalkFinal(6),
};

// Same five-line shape as world 5, also ending on TalkFinal(6) with end step 6.
const TalkRow kIntroWorld6Rows[] = {
    TALK_MONOLOGUE_SETUP,
    TalkLine(1, 0, 0, texts::TalkIntroWorld6::s1),
    TalkLine(2, 0, 7, texts::TalkIntroWorld6::s2),
    TalkLine(3, 0, 14, texts::TalkIntroWorld6::s3),
    TalkLine(4, 0, 1, texts::TalkIntroWorld6::s4),
    TalkLine(5, 0, 4, texts::TalkIntroWorld6::s5),
    TalkFinal(6),
};

// Sheep world: Dodeza and a sheep (Hituji, always face 0) in 20-step blocks; the jumps at 10 and
// 30 draw the line they lead to, so no frame between the blocks is without text.
const TalkRow kIntroSheepWorldRows[] = {
    TalkCast(0, 0, TalkDodeza),
    TalkCast(0, 1, TalkHituji),
    TalkSheet(0, kDodezaSheet, 53),
    TalkSheet(0, "img/talk/st_hituji.png", 64),
    TalkWindow(0, 1),
    TalkJump(0, 1),
    TalkLine(1, 0, 5, texts::TalkIntroSheepWorld::s1),
    TalkLine(2, 1, 0, texts::TalkIntroSheepWorld::s2),
    TalkLine(3, 0, 3, texts::TalkIntroSheepWorld::s3),
    TalkLine(4, 1, 0, texts::TalkIntroSheepWorld::s4),
    TalkLine(5, 0, 4, texts::TalkIntroSheepWorld::s5),
    TalkLine(6, 1, 0, texts::TalkIntroSheepWorld::s6),
    TalkLine(7, 0, 6, texts::TalkIntroSheepWorld::s7),
    TalkLine(8, 1, 0, texts::TalkIntroSheepWorld::s8),
    TalkLine(9, 0, 0, texts::TalkIntroSheepWorld::s9),
    TalkJump(10, 20),
    TalkLine(10, 1, 0, texts::TalkIntroSheepWorld::s20),
    TalkLine(20, 1, 0, texts::TalkIntroSheepWorld::s20),
    TalkLine(21, 0, 8, texts::TalkIntroSheepWorld::s21),
    TalkLine(22, 1, 0, texts::TalkIntroSheepWorld::s22),
    TalkLine(23, 0, 9, texts::TalkIntroSheepWorld::s23),
    TalkLine(24, 1, 0, texts::TalkIntroSheepWorld::s24),
    TalkLine(25, 0, 13, texts::TalkIntroSheepWorld::s25),
    TalkLine(26, 0, 3, texts::TalkIntroSheepWorld::s26),
    TalkLine(27, 0, 4, texts::TalkIntroSheepWorld::s27),
    TalkLine(28, 1, 0, texts::TalkIntroSheepWorld::s28),
    TalkLine(29, 0, 5, texts::TalkIntroSheepWorld::s29),
    TalkJump(30, 40),
    TalkLine(30, 1, 0, texts::TalkIntroSheepWorld::s40),
    TalkLine(40, 1, 0, texts::TalkIntroSheepWorld::s40),
};

// Moon arrival: the final step (8) ends the talk before the end test (9) could.
const TalkRow kIntroMoonRows[] = {
    TALK_MONOLOGUE_SETUP,
    TalkLine(1, 0, 10, texts::TalkIntroMoon::s1),
    TalkLine(2, 0, 7, texts::TalkIntroMoon::s2),
    TalkLine(3, 0, 9, texts::TalkIntroMoon::s3),
    TalkLine(4, 0, 14, texts::TalkIntroMoon::s4),
    TalkLine(5, 0, 14, texts::TalkIntroMoon::s5),
    TalkLine(6, 0, 14, texts::TalkIntroMoon::s6),
    TalkLine(7, 0, 14, texts::TalkIntroMoon::s7),
    TalkFinal(8),
};

#undef TALK_MONOLOGUE_SETUP

}  // namespace

// The only scene here built without an end-step argument. Its table ends on TalkFinal(6). When it
// is done, TalkEvent removes the event and calls EndTalk without setting any seen flag.
const TalkScene kTalkIntroWorld1 = MakeTalkScene(kIntroWorld1Rows);
// 16 matches TalkFinal(16). Picture 1 is set to fade in at step 0, and the wait row at step 1
// holds the first line until that fade ends. Step 5 fades the picture out, and the waits at steps
// 6 and 7 hold those lines likewise.
const TalkScene kTalkMeetAsuka = MakeTalkScene(kMeetAsukaRows, 16);
// 19 is the end-test step. This table has no TalkFinal row, so the talk ends only there, after
// line s19. TalkEvent::DrawMeeting accordingly calls EndTalk itself for Asuka but not for Tubaki.
const TalkScene kTalkMeetTubaki = MakeTalkScene(kMeetTubakiRows, 19);
// World 3's end step 5 matches its final row.
const TalkScene kTalkIntroWorld3 = MakeTalkScene(kIntroWorld3Rows, 5);
const TalkScene kTalkIntroWorld4 = MakeTalkScene(kIntroWorld4Rows, 5);
// World 5's end step 6 matches its final row.
const TalkScene kTalkIntroWorld5 = MakeTalkScene(kIntroWorld5Rows, 6);
const TalkScene kTalkIntroWorld6 = MakeTalkScene(kIntroWorld6Rows, 6);
// 40 is the step of the last line, s40, and this table has no TalkFinal row, so the end test at 40
// finishes the scene. The sheep sheet sits in slot 64, which EndTalk does not release.
const TalkScene kTalkIntroSheepWorld = MakeTalkScene(kIntroSheepWorldRows, 40);
// Here the end step is one past the final row. TalkFinal(8) ends the talk first, after which
// TalkEvent::Draw sees talkDone and calls ArriveOnTheMoon.
const TalkScene kTalkIntroMoon = MakeTalkScene(kIntroMoonRows, 9);

// The routine pairs: the Japanese twin hands the frame to the English one when Language is 2.
void TalkIntroWorld1EN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroWorld1, true); }
// TalkEvent's StateOneScene returns this routine for kind 0. TalkEvent::Draw then calls it every
// frame while the event's state is 1.
void TalkIntroWorld1JP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroWorld1, TalkIntroWorld1EN); }
void TalkMeetAsukaEN(TalkDataRecord& t) { RunTalkScene(t, kTalkMeetAsuka, true); }
// Called from TalkEvent::DrawMeeting only in state 2, which begins once the heroine has walked up
// to the event.
void TalkMeetAsukaJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkMeetAsuka, TalkMeetAsukaEN); }
void TalkMeetTubakiEN(TalkDataRecord& t) { RunTalkScene(t, kTalkMeetTubaki, true); }
// Also called only in state 2 of its meeting. Each frame, DrawMeeting draws the screen fade after
// this routine.
void TalkMeetTubakiJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkMeetTubaki, TalkMeetTubakiEN); }
void TalkIntroWorld3EN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroWorld3, true); }
// StateOneScene maps kinds 3 to 6 to the four world-intro JP routines, starting with this one.
void TalkIntroWorld3JP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroWorld3, TalkIntroWorld3EN); }
void TalkIntroWorld4EN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroWorld4, true); }
void TalkIntroWorld4JP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroWorld4, TalkIntroWorld4EN); }
void TalkIntroWorld5EN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroWorld5, true); }
void TalkIntroWorld5JP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroWorld5, TalkIntroWorld5EN); }
void TalkIntroWorld6EN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroWorld6, true); }
// Kind 6. When it is done, TalkEvent sets eventSeen[4], so this intro does not start again.
void TalkIntroWorld6JP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroWorld6, TalkIntroWorld6EN); }
void TalkIntroSheepWorldEN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroSheepWorld, true); }
// Kind 7. Its seen flag is eventSeen[5], set after the talk is done.
void TalkIntroSheepWorldJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroSheepWorld, TalkIntroSheepWorldEN); }
void TalkIntroMoonEN(TalkDataRecord& t) { RunTalkScene(t, kTalkIntroMoon, true); }
// Kind 10 has no seen flag. Once talkDone is set, the event clears the stage and moves to the
// world-7 map.
void TalkIntroMoonJP(TalkDataRecord& t) { RunTalkSceneJP(t, kTalkIntroMoon, TalkIntroMoonEN); }
