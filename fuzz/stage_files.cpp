// Fuzzes the stage file readers: a stage root from bytes, an Enemy.dat text and a Map.dat text.
// The first byte picks the reader; for Map.dat the next eight bytes are the width and height.
// What the readers hand on must stay inside its bounds whatever the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stage/MapChip.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"

namespace fuzz_stage {
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "stage reader: %s\n", what);
  std::abort();
}

// A root without a header must hold no maps; with one, mapCount must equal the maps held and the
// fixed-size name must contain a terminator.
inline void CheckRoot(const StageRoot& root) {
  if (!root.header) {
    Require(root.maps.empty(), "maps without a header");
    return;
  }
  Require(root.header->mapCount == static_cast<int32_t>(root.maps.size()), "mapCount differs from the records held");
  Require(std::memchr(root.header->stageName, '\0', sizeof(root.header->stageName)) != nullptr, "name unterminated");
}

// Every position and speed the enemy reader hands on must be finite, so NaN or infinity from the
// text aborts.
inline void CheckObjects(const std::vector<EnemyLine>& lines) {
  for (const EnemyLine& e : lines)
    Require(std::isfinite(e.tileX) && std::isfinite(e.tileY) && std::isfinite(e.speed), "non-finite object value");
}

// placed is PlaceMapChips' return and must equal the chips listed; each chip's x and y must lie
// between -20 and 40 per cell minus 60, e.g. a width of 3 allows x up to 60.
inline void CheckChips(int placed, int w, int h) {
  Require(placed == static_cast<int>(ObjectLists::MapChips.size()), "chip count");
  if (placed == 0) return;
  Require(w > 0 && h > 0 && static_cast<int64_t>(placed) <= static_cast<int64_t>(w) * h, "more chips than cells");
  for (const cMapHitObjectBase* chip : ObjectLists::MapChips) {
    Require(chip->id >= 1 && chip->id <= kMapChipMaxId, "chip id");
    Require(chip->x >= -20.0f && chip->x <= 40.0f * static_cast<float>(w) - 60.0f, "chip column");
    Require(chip->y >= -20.0f && chip->y <= 40.0f * static_cast<float>(h) - 60.0f, "chip row");
  }
}
}  // namespace fuzz_stage

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The remainder picks one of three readers, e.g. a first byte of 4 selects the enemy reader; the
  // bytes after it are that reader's input.
  const uint8_t which = data[0] % 3;
  ++data;
  --size;
  if (which == 0) {
    StageRoot root;
    LoadStageRootFromBytes(root, data, size);
    fuzz_stage::CheckRoot(root);
    // Indexes -1 to 3 include maps outside any count the root holds, so the accessors also run on
    // out-of-range maps.
    for (int map = -1; map < 4; ++map) {
      GetMapGraphicsSet(&root, map);
      GetMapBGM(&root, map);
      GetMapWidth(&root, map);
      GetMapHeight(&root, map);
      GetMapChipSet(&root, map);
    }
  } else if (which == 1) {
    fuzz_stage::CheckObjects(ParseEnemyFile(reinterpret_cast<const char*>(data), size));
  } else {
    int32_t w = 0, h = 0;
    // With fewer than eight bytes the size stays 0 by 0 and all the input is read as map text.
    if (size >= 8) {
      std::memcpy(&w, data, 4);
      std::memcpy(&h, data + 4, 4);
      data += 8;
      size -= 8;
    }
    // Cleared before and after, so the chip count covers only this call's chips and none outlive
    // the input.
    ClearObjectLists();
    fuzz_stage::CheckChips(PlaceMapChips(reinterpret_cast<const char*>(data), size, w, h), w, h);
    ClearObjectLists();
  }
  return 0;
}
