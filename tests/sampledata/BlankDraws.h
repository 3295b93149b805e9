#pragma once
// Blank draws: quads the game draws with a texture whose source rectangle is clear in every
// pixel, so the player sees nothing there. On the sample set such a quad is a cell the generator
// left clear that the game cuts: an enemy, an object, a shot, an effect or a HUD piece missing
// from the picture. The watch looks at every frame a SampleGame steps.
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
    bool operator<(const Cell& o) const {
      return std::tie(texture, x, y, w, h) < std::tie(o.texture, o.x, o.y, o.w, o.h);
    }
  };
  struct Seen {
    int frames = 0;        // frames it was drawn blank in
    std::string context;   // the walk's context when first seen
    std::string nearest;   // the object, boss, effect or shot nearest its place on the screen
  };
  const std::map<Cell, Seen>& Found() const { return found_; }
  int Frames() const { return frames_; }  // frames looked at
  // One line per blank cell: texture, rectangle, frames, context, nearest.
  std::string Report() const;
  // The lines of the blank cells a player should have seen: all but the background layers', which
  // are clear where they show nothing (the front layers mostly are). Empty when there are none.
  std::string Unexpected() const;

 private:
  struct Sheet {
    std::string key;
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::unordered_map<uint64_t, bool> clear;  // by packed rectangle: every pixel clear
  };
  void LookAtFrame();
  Sheet& SheetOf(const CTexture* texture);
  // Whether every pixel of the rectangle is clear (alpha 0); false for a sheet without pixels.
  static bool Clear(Sheet& sheet, int x, int y, int w, int h);

  SampleGame& game_;
  std::string context_;
  std::unordered_map<const CTexture*, Sheet> sheets_;
  std::vector<std::pair<const void*, const CTexture*>> live_;
  std::map<Cell, Seen> found_;
  int frames_ = 0;
};
