#pragma once
// The map chips by place: a grid by tile over ObjectLists::MapChips. Every collision pass finds
// the chips near what it tests through it, and visits them in MapChips order, so each pass sees
// exactly the chips, in exactly the order, that a walk over the whole list would act on, and a
// frame costs the same on a small map and a large one.
//
// Keeping the grid in step. Whoever changes the chips tells the grid at once, before any other
// collision runs:
//
//   MapChipMoved(chip)   a chip in MapChips moved: its x, y, half or its box (top, left, right,
//                        bottom) changed. cMapHitObjectBase::SetPosition calls it itself; code
//                        that adds to the fields directly (a sliding block) calls it after.
//   MapChipsChanged()    chips were appended to MapChips or erased from it (a chip appeared,
//                        vanished or broke), or the list was emptied. The grid is rebuilt before
//                        the next test, at the cost of one pass over the chips.
//
// A change of flags alone (solid, oneWay, ice, slopeUp, slopeDown, id, drawId) needs no call: the
// passes read the flags from the chip. The heroine's rewrite of a slope's top needs none either:
// the grid files each chip over every height that top can take. CreateMapChip, ClearObjectLists,
// UnloadStage and the shutdown already call MapChipsChanged.
#include <cstdint>
#include <vector>

#include "stage/MapChip.h"
#include "stage/ObjectLists.h"

void MapChipMoved(const cMapHitObjectBase* chip);
void MapChipsChanged();

// An area in map pixels, its edges included.
struct MapChipArea {
  float left, top, right, bottom;
};

// The positions in MapChips, rising, of the chips after position `after` (-1: from the start)
// whose boxes may meet `area`. It may name chips that do not meet it (the passes test each chip
// themselves), never leaves out one that does, and names no null entry.
using MapChipFinder = void (*)(const MapChipArea& area, int after, std::vector<uint32_t>& out);
// The grid's finder. Tests swap in one that names every chip, to compare a pass against a walk
// over the whole list.
extern MapChipFinder FindMapChips;
void FindMapChipsInGrid(const MapChipArea& area, int after, std::vector<uint32_t>& out);

// A scratch list of chip positions for one walk; walks nest (a wall test looks for the chip that
// continues the wall), so each takes its own.
class MapChipScratch {
 public:
  MapChipScratch();
  ~MapChipScratch();
  MapChipScratch(const MapChipScratch&) = delete;
  MapChipScratch& operator=(const MapChipScratch&) = delete;
  std::vector<uint32_t>& list;
};

inline bool SameMapChipArea(const MapChipArea& a, const MapChipArea& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// visit(chip) for every chip that may meet the area `areaOf()` gives, in MapChips order. A
// contact may move what is tested, so the area is asked again after each visit, and the chips
// after the one just visited are looked up anew when it changed: the walk then acts on the same
// chips as a walk over the whole list that skips those not meeting the area at their turn.
template <class AreaOf, class Visit>
void ForEachMapChipNear(AreaOf areaOf, Visit visit) {
  MapChipScratch scratch;
  std::vector<uint32_t>& list = scratch.list;
  MapChipArea area = areaOf();
  FindMapChips(area, -1, list);
  std::size_t k = 0;
  while (k < list.size()) {
    const uint32_t index = list[k++];
    visit(*ObjectLists::MapChips[index]);
    const MapChipArea now = areaOf();
    if (!SameMapChipArea(now, area)) {
      area = now;
      FindMapChips(area, static_cast<int>(index), list);
      k = 0;
    }
  }
}

// Whether any chip near the area satisfies `test` (which must not change anything).
template <class Test>
bool AnyMapChipNear(const MapChipArea& area, Test test) {
  MapChipScratch scratch;
  FindMapChips(area, -1, scratch.list);
  for (uint32_t index : scratch.list) {
    if (test(*ObjectLists::MapChips[index])) return true;
  }
  return false;
}
