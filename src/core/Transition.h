#pragma once
// Full-screen transitions drawn from sprite slot 9.

struct TransitionStateRecord {
  int frame = 0;
  int type = -1;  // 0..6; anything else draws nothing
  float offsetA = 0, offsetB = 0;
  int alpha = 0;
};
extern TransitionStateRecord TransitionState;

void StartTransition(int type);  // frame 0, type, offsets 0, alpha 255
void DrawTransition();           // advances one frame and queues its quads on slot 9
