#pragma once
// The nine scenes owned by TalkEvent: the opening monologue, the meetings with Asuka and Tubaki,
// the first-visit monologues of worlds 3 to 6 and of the sheep world, and the arrival in the
// moon world. Owners call the JP routine every frame; it hands over to EN when Language is 2.
#include "talk/Talk.h"

void TalkIntroWorld1JP(TalkDataRecord& talk);
void TalkIntroWorld1EN(TalkDataRecord& talk);
void TalkMeetAsukaJP(TalkDataRecord& talk);
void TalkMeetAsukaEN(TalkDataRecord& talk);
void TalkMeetTubakiJP(TalkDataRecord& talk);
void TalkMeetTubakiEN(TalkDataRecord& talk);
void TalkIntroWorld3JP(TalkDataRecord& talk);
void TalkIntroWorld3EN(TalkDataRecord& talk);
void TalkIntroWorld4JP(TalkDataRecord& talk);
void TalkIntroWorld4EN(TalkDataRecord& talk);
void TalkIntroWorld5JP(TalkDataRecord& talk);
void TalkIntroWorld5EN(TalkDataRecord& talk);
void TalkIntroWorld6JP(TalkDataRecord& talk);
void TalkIntroWorld6EN(TalkDataRecord& talk);
void TalkIntroSheepWorldJP(TalkDataRecord& talk);
void TalkIntroSheepWorldEN(TalkDataRecord& talk);
void TalkIntroMoonJP(TalkDataRecord& talk);
void TalkIntroMoonEN(TalkDataRecord& talk);

// The step tables behind the routines (for the tests and for owners that read step numbers).
struct TalkScene;
extern const TalkScene kTalkIntroWorld1;
extern const TalkScene kTalkMeetAsuka;
extern const TalkScene kTalkMeetTubaki;
extern const TalkScene kTalkIntroWorld3;
extern const TalkScene kTalkIntroWorld4;
extern const TalkScene kTalkIntroWorld5;
extern const TalkScene kTalkIntroWorld6;
extern const TalkScene kTalkIntroSheepWorld;
extern const TalkScene kTalkIntroMoon;
