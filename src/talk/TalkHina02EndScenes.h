#pragma once
// The two endings after the second Hina fight: the normal ending (TalkHina02End), and the
// moon-tower route (TalkHina02EndOther) that replaces it once every tested moon shard is home.
// The owner calls BeginTalk once, then every frame DrawScreenFade, the JP routine (it hands over
// to EN when Language is 2) and a test of talkDone. The normal ending provides the staff-roll
// sheet in slot 68; its owner draws the roll from step kHina02EndStaffRollStep on.
#include "talk/Talk.h"

void TalkHina02EndJP(TalkDataRecord& talk);
void TalkHina02EndEN(TalkDataRecord& talk);
void TalkHina02EndOtherJP(TalkDataRecord& talk);
void TalkHina02EndOtherEN(TalkDataRecord& talk);

// The first step of the normal ending during which the staff roll runs.
constexpr int kHina02EndStaffRollStep = 85;

// The step tables behind the routines (for the tests).
struct TalkScene;
extern const TalkScene kTalkHina02End;
extern const TalkScene kTalkHina02EndOther;
