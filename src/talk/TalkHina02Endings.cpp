// The two endings that follow the second Hina fight. Until their scenes are written, each ends
// on its first frame, so the stage still goes on to the title or to the world map.
#include "talk/TalkHina02Scenes.h"

void TalkHina02EndJP(TalkDataRecord& talk) { EndTalk(talk); }
void TalkHina02EndOtherJP(TalkDataRecord& talk) { EndTalk(talk); }
