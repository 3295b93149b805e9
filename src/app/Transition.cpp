// Stand-in until the transitions land.
#include "app/Transition.h"

TransitionStateRecord TransitionState;

void StartTransition(int type) { TransitionState = TransitionStateRecord{0, type, 0, 0, 255}; }
void DrawTransition() {}
