#include "stage/Effects.h"

uint32_t PackArgb(int a, int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

void cEffectObjectBase::Update() {}
