#pragma once
// The two scenes of the sheep-counting stage, before and after the count, with Hituji (a sheep,
// faces 0-1, or the sheep princess, faces 2 and up). The counting boss calls the JP routine
// every frame; it hands over to EN when Language is 2.
#include "talk/Talk.h"

void TalkHitujiStartJP(TalkDataRecord& talk);
void TalkHitujiStartEN(TalkDataRecord& talk);
void TalkHitujiEndJP(TalkDataRecord& talk);
void TalkHitujiEndEN(TalkDataRecord& talk);

struct TalkScene;
extern const TalkScene kTalkHitujiStart;
extern const TalkScene kTalkHitujiEnd;
