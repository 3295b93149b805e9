#pragma once
// Blank draws: quads the game draws with a texture whose source rectangle is clear in every
// pixel, so the player sees nothing there, or one flat opaque colour, so the player sees a box.
// On the sample set such a quad is a cell the generator left out that the game cuts: an enemy, an
// object, a shot, an effect or a HUD piece missing from the picture (on a sheet that is clear
// elsewhere), or a figure shown as a box of the sheet's ground (on one that is not). The watch
// looks at every frame a SampleGame steps.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SampleGame.h"

class CTexture;

class BlankDrawWatch {
 public:
  // Starts looking at every frame `game` steps (it turns the render log on).
  explicit BlankDrawWatch(SampleGame& game);
  ~BlankDrawWatch();

  // What the walk is doing now; each blank draw keeps the first context it was seen in.
  void SetContext(std::string context) { context_ = std::move(context); }

  struct Cell {
    std::string texture;
    int x, y, w, h;
    bool flat;  // one flat opaque colour (else clear)
    bool operator<(const Cell& o) const {
      return std::tie(texture, x, y, w, h, flat) < std::tie(o.texture, o.x, o.y, o.w, o.h, o.flat);
    }
  };
  struct Seen {
    int frames = 0;        // frames it was drawn blank in
    std::string context;   // the walk's context when first seen
    std::string nearest;   // the object, boss, effect or shot nearest its place on the screen
  };
  // One line per blank cell: texture, rectangle, clear or flat, frames, context, nearest.
  std::string Report() const;
  // The lines of the blank cells a player should have seen: all but the background layers', which
  // are clear where they show nothing (the front layers mostly are), and the flat fills the game
  // stretches over the view (its wipes, the white and black event pictures). Empty when there are
  // none.
  std::string Unexpected() const;

 private:
  enum Verdict : uint8_t { Shown, Clear, Flat };
  struct Sheet {
    bool read = false;
    int w = 0, h = 0;
    std::vector<uint8_t> flags;  // per pixel: seen, opaque, unlike its left neighbour, unlike the one above
    std::unordered_map<uint64_t, Verdict> cells;  // by packed rectangle
  };
  void LookAtFrame();
  Sheet& SheetOf(const CTexture* texture);
  // Clear: every pixel of the rectangle has alpha 0; Flat: at least 16 x 16, every pixel opaque
  // and of one colour; Shown otherwise, and for a sheet without pixels.
  static Verdict Judge(Sheet& sheet, int x, int y, int w, int h);

  SampleGame& game_;
  std::string context_;
  std::unordered_map<std::string, Sheet> sheets_;  // by the texture's file
  std::vector<std::pair<const void*, const CTexture*>> live_;
  std::map<Cell, Seen> found_;
};
