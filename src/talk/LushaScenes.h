#pragma once
// The four scenes of the Lusha fight: the opening, the middle scene in which Hina and Falilina
// arrive, and the two closing scenes of the extra ending (the reunion and back home). The boss
// calls the JP routine every frame of the scene's state; it hands over to EN when Language is 2.
#include "talk/Talk.h"

void TalkLushaStartJP(TalkDataRecord& talk);
void TalkLushaStartEN(TalkDataRecord& talk);
void TalkLushaMidJP(TalkDataRecord& talk);
void TalkLushaMidEN(TalkDataRecord& talk);
void TalkLushaEndJP(TalkDataRecord& talk);
void TalkLushaEndEN(TalkDataRecord& talk);
void TalkLushaAfterJP(TalkDataRecord& talk);
void TalkLushaAfterEN(TalkDataRecord& talk);

// Steps the owner reads.
constexpr int kLushaMidHinaArrives = 7;   // from here Hina runs in and Falilina walks nearer
constexpr int kLushaMidClearArena = 11;   // the step after Hina's first exchange: the arena empties
constexpr int kLushaEndFalilinaWalks = 4;  // from here Falilina walks over to Lusha

// The step tables behind the routines (for the tests).
struct TalkScene;
extern const TalkScene kTalkLushaStart;
extern const TalkScene kTalkLushaMid;
extern const TalkScene kTalkLushaEnd;
extern const TalkScene kTalkLushaAfter;
