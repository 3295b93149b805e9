// Drawing the world map's cells from the map sheet (sprite slot 50): path pieces, plots, stage
// nodes with their moon-shard icons, the animated shop, world and tower cells, and the fade-in
// with sparkles of a cell being revealed.
#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "core/StageSelectData.h"
#include "screens/StageSelectDraw.h"
#include "stage/ObjectLists.h"

namespace {

constexpr int kSheet = 50;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Counts an animation counter on and wraps it to 0 at `limit`; returns the new value.
int Advance(int& counter, int limit) {
  if (++counter >= limit) counter = 0;
  return counter;
}

// The node picture of a stage cell: plain, cleared (or left by its secret goal), or complete
// (cleared with its moon shard, and its secret goal found where it has one).
float StageNodeSourceX(const cStageBase& cell, int world) {
  const int cleared = MapStageFlag(GameData.stageClear, world, cell.stage);
  const int secret = MapStageFlag(GameData.secretGoal, world, cell.stage);
  const int shard = MapStageFlag(GameData.moonShard, world, cell.stage);
  if (cleared == 1 && shard == 1 && (cell.secretExit == 0 || secret == 1)) return 170;
  if (cleared == 1 || secret == 1) return 85;
  return 0;
}

// The three notes floating up from a shop, each fading over 51 frames of the shop's cycle.
void DrawShopNotes(int k, float x, float y) {
  struct Note {
    int from;
    float sx, sy, sw, sh, dx, dy;
  };
  static constexpr Note kNotes[] = {
      {0, 595, 418, 19, 18, 68, 0},
      {30, 595, 397, 29, 21, 63, -19},
      {60, 595, 366, 44, 31, 55, -48},
  };
  for (const Note& n : kNotes) {
    if (k < n.from || k > n.from + 50) continue;
    DrawSlotQuad(kSheet, n.sx, n.sy, n.sw, n.sh, x + n.dx, y + n.dy, n.sw, n.sh, MapWhite(255 - 4 * (k - n.from)));
  }
}

}  // namespace

void cStageBase::Sparkle() {
  if (++animCounter % 8 == 0)
    SpawnEffect(static_cast<float>(column * 100 + 57), static_cast<float>(row * 76 + 34), 28, 2, 0);
}

void cStageBase::DrawIcon() {
  if (++animCounter > 180) animCounter = 0;
  const int f = animCounter <= 55 ? animCounter / 8 : 0;
  DrawSlotQuad(kSheet, static_cast<float>(f * 82), 66, 82, 50, static_cast<float>(column * 100 + 54),
                static_cast<float>(row * 76 + 12), 82, 50, kWhite);
}

void cStageBase::Draw() {
  if (shown != 1 && opening != 1) return;
  if (shown == 1) alpha = 255;
  if (opening == 1 && alpha < 255) {
    alpha += 3;
    Sparkle();
  }
  // The fade adds 3 from 0 and so lands on 255 exactly: a cell that has faded in is shown.
  if (alpha >= 255) {
    alpha = 255;
    shown = 1;
  }

  const float x = static_cast<float>(column * 100), y = static_cast<float>(row * 76);
  const uint32_t colour = MapWhite(alpha);
  switch (kind) {
    case CellPathAcross:
      DrawSlotQuad(kSheet, 340, 0, 87, 11, x + 56, y + 70, 87, 11, colour);
      break;
    case CellPathUpDown: {
      rect src{340, 0, 87, 11};
      rect dst{x + 56, y + 70, 87, 11};
      DrawSpriteRotate(kSheet, &src, &dst, kMapDepth, 0x4000, 0, 0, colour);
      break;
    }
    case CellEmptyPlot:
      DrawSlotQuad(kSheet, 255, 0, 85, 65, x + 57, y + 34, 85, 65, colour);
      break;
    case CellStage:
      if (MapStageFlag(GameData.moonShard, StageSelectData.world, stage) == 1) DrawIcon();
      DrawSlotQuad(kSheet, StageNodeSourceX(*this, StageSelectData.world), 0, 85, 65, x + 57, y + 34, 85, 65,
                    colour);
      break;
    case CellShop:
      DrawSlotQuad(kSheet, 510, 366, 85, 102, x + 57, y + 14, 85, 102, colour);
      DrawShopNotes(Advance(animCounter, 110), x, y);
      break;
    case CellNextWorld:
    case CellPreviousWorld: {
      const int k = Advance(animCounter, 56);
      const float sy = kind == CellNextWorld ? 563 : 468;
      DrawSlotQuad(kSheet, static_cast<float>(k / 8 * 85), sy, 85, 95, x + 57, y + 7, 85, 95, colour);
      break;
    }
    case CellWorldSelect: {
      const int k = Advance(animCounter, 48);
      DrawSlotQuad(kSheet, static_cast<float>(k / 8 * 85), 366, 85, 102, x + 57, y - 3, 85, 102, colour);
      break;
    }
    case CellTallStage:
      // The tower does not fade; it smokes now and then.
      DrawSlotQuad(kSheet, 639, 366, 85, 248, x + 57, y - 152, 85, 248, kWhite);
      if (Advance(animCounter, 110) % 9 == 0)
        SpawnEffect(static_cast<float>(GameRand() % 130 + column * 100 + 68), y + 142, 59, 2, -0x4000);
      break;
    default:
      break;
  }
}

void DrawStageCells(StageSelectDataRecord& map) {
  for (cStageBase& cell : map.cells) cell.Draw();
}
