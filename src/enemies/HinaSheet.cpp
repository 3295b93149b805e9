#include "enemies/HinaSheet.h"

#include <array>

namespace {

struct Row {
  int32_t anim;
  int32_t srcY;
  int32_t width, height;
  int32_t frames, period;  // a single cell has 1 frame and period 0
  int32_t firstX;
  int32_t offsetX, offsetY;
};

constexpr std::array<Row, 9> kRows{{
    {0, 0, 28, 66, 4, 7, 0, 14, 33},      // stand, facing right
    {1, 0, 28, 66, 4, 7, 112, 14, 33},    // stand, facing left
    {2, 66, 44, 66, 6, 6, 0, 22, 36},     // run on the ground
    {6, 198, 30, 69, 4, 5, 0, 15, 35},    // in the air, facing right
    {7, 198, 30, 69, 4, 5, 120, 15, 35},  // in the air, facing left
    {8, 329, 40, 66, 4, 4, 0, 20, 33},    // second pose, facing right
    {9, 329, 40, 66, 4, 4, 160, 20, 33},  // second pose, facing left
    {10, 0, 32, 66, 1, 0, 256, 16, 33},   // beaten, the player to the left
    {11, 0, 32, 66, 1, 0, 224, 16, 33},   // beaten, the player to the right
}};

const Row* FindRow(int32_t anim) {
  for (const Row& r : kRows)
    if (r.anim == anim) return &r;
  return nullptr;
}

}  // namespace

bool HasHinaSheetRow(int32_t anim) { return FindRow(anim) != nullptr; }

bool LookupHinaSheet(int32_t anim, int32_t& animCounter, HinaSheetCell& out) {
  const Row* r = FindRow(anim);
  if (!r) return false;
  int32_t frame = 0;
  if (r->period > 0) {
    const int32_t wrap = r->frames * r->period;
    // A counter below 0 would pick a cell left of the row; start it over like a wrapped one.
    if (animCounter >= wrap || animCounter < 0) animCounter = 0;
    frame = animCounter / r->period;
  }
  out.srcX = r->firstX + frame * r->width;
  out.srcY = r->srcY;
  out.width = r->width;
  out.height = r->height;
  out.offsetX = r->offsetX;
  out.offsetY = r->offsetY;
  return true;
}
