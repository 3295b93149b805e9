// Fuzzes the stage file readers: a stage root from bytes, an Enemy.dat text and a Map.dat text.
// The first byte picks the reader; for Map.dat the next eight bytes are the width and height.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"

static int StageFilesInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t which = data[0] % 3;
  ++data;
  --size;
  if (which == 0) {
    StageRoot root;
    LoadStageRootFromBytes(root, data, size);
    for (int map = -1; map < 4; ++map) {
      GetMapGraphicsSet(&root, map);
      GetMapBGM(&root, map);
      GetMapWidth(&root, map);
      GetMapHeight(&root, map);
      GetMapChipSet(&root, map);
    }
  } else if (which == 1) {
    ParseEnemyFile(reinterpret_cast<const char*>(data), size);
  } else {
    int32_t w = 0, h = 0;
    if (size >= 8) {
      std::memcpy(&w, data, 4);
      std::memcpy(&h, data + 4, 4);
      data += 8;
      size -= 8;
    }
    PlaceMapChips(reinterpret_cast<const char*>(data), size, w, h);
    ClearObjectLists();
  }
  return 0;
}

#ifndef STAGE_FILES_NO_FUZZ_MAIN
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return StageFilesInput(data, size); }
#endif
