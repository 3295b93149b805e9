// Full-screen transitions: fades, sliding and growing panels and a strip wipe, all drawn from
// sprite slot 9 ("img/system/wipe.png").
#include "core/Transition.h"

#include <algorithm>

#include "core/SpriteSlots.h"

TransitionStateRecord TransitionState;

namespace {
constexpr int kSlot = 9;
constexpr float kDepth = 32767.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Puts alpha in the top byte over white: alpha 128 gives 0x80FFFFFF, and alpha 0 gives a fully
// clear white.
uint32_t WhiteAt(int alpha) { return static_cast<uint32_t>(alpha) * 0x1000000u + 0xFFFFFFu; }

void Quad(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, uint32_t argb) {
  const rect src{sx, sy, sw, sh};
  const rect dst{dx, dy, dw, dh};
  DrawSprite(kSlot, &src, &dst, kDepth, argb);
}

// Fades a white cover away. Opacity falls 10 per frame from 255, so frame 1 draws 245, frame 25
// draws 5, and frame 26 and later clamp to 0.
void FadeIn(TransitionStateRecord& t) {
  ++t.frame;
  t.alpha = std::max(255 - 10 * t.frame, 0);
  Quad(0, 0, 50, 50, 0, 0, 800, 600, WhiteAt(t.alpha));
}

void FadeOut(TransitionStateRecord& t) {
  if (t.frame == 0) {
    t.offsetA = 0;
    t.offsetB = 0;
    t.alpha = 0;
  }
  ++t.frame;
  Quad(0, 0, 50, 50, 0, 0, 800, 600, WhiteAt(std::min(7 * t.frame, 255)));
}

void SlidingPanels(TransitionStateRecord& t) {
  if (t.frame == 0) {
    t.offsetA = -800;
    t.offsetB = 0;
    t.alpha = 255;
  }
  ++t.frame;
  if (t.frame > 50) {  // start the slide again on the next frame
    t.frame = 0;
    t.offsetA = 0;
    t.offsetB = 0;
    t.alpha = 255;
  }
  // From -800 the panel moves 20 per frame and reaches 200 on frame 50. The frame after that draws
  // it at 20, and the next call finds frame 0 and starts again from -800.
  t.offsetA = std::min(t.offsetA + 20.0f, 200.0f);
  Quad(0, 0, 400, 300, t.offsetA, t.offsetB, 800, 600, kWhite);
  Quad(0, 0, 100, 300, t.offsetA - 800, t.offsetB, 800, 600, kWhite);
}

void GrowingRectangle(TransitionStateRecord& t) {
  if (t.frame == 0) {
    t.offsetA = 0;
    t.offsetB = 0;
    t.alpha = 255;
  }
  // Pinning frame to 1 lets the reset above run only on the first call, so offsetA counts calls.
  // The source window grows 8 x 6 per call and is drawn at twice its size: call 10 shows 80 x 60
  // stretched to 160 x 120.
  t.frame = 1;
  t.offsetA += 1;
  const float a = t.offsetA;
  Quad(400, 0, 8 * a, 6 * a, 0, 0, 16 * a, 12 * a, kWhite);
  // From call 40 a white band widens 36 pixels per call. At call 63 it is 828 wide and covers the
  // 800-pixel screen.
  if (a >= 40) Quad(0, 0, 50, 50, 0, 0, 36 * (a - 40), 600, kWhite);
}

// Types 4 and 6: a picture fading in, then white over it.
void PictureFade(TransitionStateRecord& t, float pictureY, float whiteX, float whiteY) {
  if (t.frame == 0) {
    t.offsetA = 0;
    t.offsetB = 0;
  }
  ++t.frame;
  // The picture reaches full opacity at frame 26. The white starts there at 10 and reaches 255 at
  // frame 51, so the white covers the picture only once it is fully in.
  t.alpha = std::min(10 * t.frame, 255);
  Quad(0, pictureY, 400, 300, t.offsetA, t.offsetB, 800, 600, WhiteAt(t.alpha));
  Quad(whiteX, whiteY, 50, 50, 0, 0, 800, 600, WhiteAt(std::clamp(10 * t.frame - 250, 0, 255)));
}

void StripWipe(TransitionStateRecord& t) {
  ++t.frame;
  const int f = t.frame;
  for (int k = 0; k < 42; ++k) {
    if (f < k - 1) break;  // later strips start later still
    // While growing, strip k widens 2 per frame and shifts left 1 per frame. From frame k + 19 it
    // stays 20 wide at x 20k - 20. For k = 0, frame 18 draws 38 wide at x -29, and frame 19
    // settles at x -20.
    if (f < k + 19)
      Quad(0, 0, 20, 20, static_cast<float>(21 * k - 11 - f), 0, static_cast<float>(2 * (f - k + 1)), 600, kWhite);
    else
      Quad(0, 0, 20, 20, static_cast<float>(20 * k - 20), 0, 20, 600, kWhite);
  }
}
}  // namespace

void StartTransition(int type) { TransitionState = TransitionStateRecord{0, type, 0, 0, 255}; }

void DrawTransition() {
  TransitionStateRecord& t = TransitionState;
  switch (t.type) {
    case 0: FadeIn(t); break;
    case 1: FadeOut(t); break;
    case 2: SlidingPanels(t); break;
    case 3: GrowingRectangle(t); break;
    case 4: PictureFade(t, 300, 0, 0); break;
    case 5: StripWipe(t); break;
    case 6: PictureFade(t, 600, 400, 300); break;
    default: break;  // no transition: nothing drawn, nothing changed
  }
}
