#pragma once
// The four scenes around the two Tubaki fights. Owners call the JP routine every frame; it hands
// over to EN when Language is 2.
#include "talk/Talk.h"

void TalkTubakiStartJP(TalkDataRecord& talk);
void TalkTubakiStartEN(TalkDataRecord& talk);
void TalkTubakiEndJP(TalkDataRecord& talk);
void TalkTubakiEndEN(TalkDataRecord& talk);
void TalkTubaki02StartJP(TalkDataRecord& talk);
void TalkTubaki02StartEN(TalkDataRecord& talk);
void TalkTubaki02EndJP(TalkDataRecord& talk);
void TalkTubaki02EndEN(TalkDataRecord& talk);

// The step tables behind the routines (for the tests).
struct TalkScene;
extern const TalkScene kTalkTubakiStart;
extern const TalkScene kTalkTubakiEnd;
extern const TalkScene kTalkTubaki02Start;
extern const TalkScene kTalkTubaki02End;
