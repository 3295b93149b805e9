#pragma once
// The three scenes of Hina's race: the start (over a picture, with Falilina at Hina's side), the
// talk in the middle of the race, and Dodeza's monologue after it. The race boss calls the JP
// routine every frame; it hands over to EN when Language is 2.
#include "talk/Talk.h"

void TalkHinaStartJP(TalkDataRecord& talk);
void TalkHinaStartEN(TalkDataRecord& talk);
void TalkHinaEndJP(TalkDataRecord& talk);
void TalkHinaEndEN(TalkDataRecord& talk);
void TalkHinaAfterJP(TalkDataRecord& talk);
void TalkHinaAfterEN(TalkDataRecord& talk);

struct TalkScene;
extern const TalkScene kTalkHinaStart;
extern const TalkScene kTalkHinaEnd;
extern const TalkScene kTalkHinaAfter;
