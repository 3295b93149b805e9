#pragma once
// The four scenes around the two Asuka fights. Owners call the JP routine every frame; it hands
// over to EN when Language is 2.
#include "talk/Talk.h"

void TalkAsukaStartJP(TalkDataRecord& talk);
void TalkAsukaStartEN(TalkDataRecord& talk);
void TalkAsukaEndJP(TalkDataRecord& talk);
void TalkAsukaEndEN(TalkDataRecord& talk);
void TalkAsuka02StartJP(TalkDataRecord& talk);
void TalkAsuka02StartEN(TalkDataRecord& talk);
void TalkAsuka02EndJP(TalkDataRecord& talk);
void TalkAsuka02EndEN(TalkDataRecord& talk);

// The step tables behind the routines (for the tests).
struct TalkScene;
extern const TalkScene kTalkAsukaStart;
extern const TalkScene kTalkAsukaEnd;
extern const TalkScene kTalkAsuka02Start;
extern const TalkScene kTalkAsuka02End;
