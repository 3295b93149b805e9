// Stand-in until the SDL platform lands: no window; MessageLoop grants no frame.
#include "platform/Luna.h"

#include <cstdio>
#include <cstdlib>

namespace Luna {
std::string WindowTitle;
float Scale2D = 1.0f;
int ScreenWidth = 800, ScreenHeight = 600;
int Windowed = 1;
int ShowFpsInCaption = 0;
int ShowCursor = 1;
int FrameRate = 60;
int UseFlags = 0;

int Boot(const char*, bool (*init)(), void (*main)()) {
  if (!init()) return 1;
  main();
  return 0;
}
bool Start() { return true; }
bool MessageLoop() { return false; }
void Exit() {}
void Shutdown() {}
void MessageBox(const char* text, const char* caption) { fprintf(stderr, "[%s] %s\n", caption, text); }
void* MemAlloc(size_t size) { return malloc(size); }
void MemFree(void* p) { free(p); }
void SetPacing(bool) {}
void SetFrameLimit(int) {}
unsigned FrameCount() { return 0; }
}  // namespace Luna
