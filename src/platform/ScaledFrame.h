#pragma once
// The scaled frame a full screen shows. Platform-internal: SdlBackend.cpp draws the frames.
#include <SDL.h>

namespace ScaledFrame {
// Where the frame lands on the renderer's output: its logical size fitted whole into the output,
// centred between bars, as SDL 2 lays it out; without a logical size, the viewport, unscaled (the
// game sets no scale of its own). Worked out from the output's size rather than read back from
// SDL's viewport and scale: SDL 3 under SDL 2's interface hands those out in its own terms (the
// logical viewport whatever scale is asked for), and a picture placed by them lands unscaled in a
// corner of a full screen.
struct Placement {
  int w = 0, h = 0;  // the frame's size, in its own pixels
  SDL_Rect to{};     // where it lands, in the output's pixels
  // The output shows bars beside the frame: fitted into an output of another shape, scaled or
  // (an output exactly as high as the frame and wider, say) only set off from its edges.
  bool barred = false;
  bool Scaled() const { return to.w != w || to.h != h; }
  bool operator==(const Placement& o) const { return w == o.w && h == o.h && SDL_RectEquals(&to, &o.to); }
};

Placement PlacementOf(SDL_Renderer* renderer);

// The picture of the frame's own size (`w` x `h`) the back end draws a frame into where the frame
// does not map one to one onto the window, in the pixel format of `onto`, the surface the renderer
// draws on (null: 32-bit ARGB). The one kept while its size and format hold; `fresh` where it was
// made anew (it holds no frame yet). Null where none can be made.
SDL_Surface* OwnFrameOf(SDL_Renderer* renderer, const SDL_Surface* onto, int w, int h, bool& fresh);
// The picture shown on the renderer's output at `place`, black bars beside it; `onto` is the
// surface the renderer draws on (null where it has none).
void ShowOwnFrame(SDL_Renderer* renderer, SDL_Surface* onto, const Placement& place);
// The picture and its texture freed (the renderer's going, or a picture of another size wanted).
void DropOwnFrame(SDL_Renderer* renderer);
}  // namespace ScaledFrame
