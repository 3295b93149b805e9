#pragma once
// The two scenes of the last fight: Falilina's welcome before it and the thanks after it.
// The boss calls the JP routine every frame of the scene's state; it hands over to EN when
// Language is 2.
#include "talk/Talk.h"

void TalkFalilinaStartJP(TalkDataRecord& talk);
void TalkFalilinaStartEN(TalkDataRecord& talk);
void TalkFalilinaEndJP(TalkDataRecord& talk);
void TalkFalilinaEndEN(TalkDataRecord& talk);

// The step tables behind the routines (for the tests).
struct TalkScene;
extern const TalkScene kTalkFalilinaStart;
extern const TalkScene kTalkFalilinaEnd;
