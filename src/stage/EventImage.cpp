#include "stage/EventImage.h"

EventImageStateRecord EventImageState;

void LoadEventImage1(int) {}
void LoadEventImage2(int) {}
void DrawScreenFade() {}
void ReleaseEventImages() { EventImageState = EventImageStateRecord{}; }
const char* EventImageFile(int, int) { return nullptr; }
