// Stand-in until the LFD reader lands: no font loads.
#include "platform/CFontSprite2D.h"

struct CFontSprite2D::Impl {};
CFontSprite2D* CFontSprite2D::Create(const char*, const char*, int, int) { return nullptr; }
CFontSprite2D::~CFontSprite2D() { delete impl_; }
void CFontSprite2D::Release() { delete this; }
void CFontSprite2D::Begin(int) {}
void CFontSprite2D::End() {}
void CFontSprite2D::Rendering() {}
void CFontSprite2D::DrawString(const char*, int, int, float, uint32_t) {}
void CFontSprite2D::DrawStringP(const char*, int, int, float, uint32_t) {}
