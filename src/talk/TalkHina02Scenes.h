#pragma once
// The scenes of the second Hina fight. Boss_Hina02::Draw calls the Japanese routine of a scene
// once per frame while it is in the scene's state; the Japanese routine hands the frame to its
// English twin when Language is 2.
//   TalkHina02Start     the opening (boss state 1): Falilina begs Hina to stop, the darkness
//                       closes in, Dodeza runs to her friend from step 23 on, the screen goes black
//   TalkHina02Mid       the transformation (state 3): it opens on that black picture; the dark
//                       Hina walks in from step 43 on; the boss music starts at step 89
// The endings that follow (states 16 and 20) are in talk/TalkHina02EndScenes.h.
#include "talk/Talk.h"

void TalkHina02StartJP(TalkDataRecord& talk);
void TalkHina02StartEN(TalkDataRecord& talk);
void TalkHina02MidJP(TalkDataRecord& talk);
void TalkHina02MidEN(TalkDataRecord& talk);

// Step tables, for the scenes' tests.
struct TalkScene;
const TalkScene& TalkHina02StartScene();
const TalkScene& TalkHina02MidScene();
