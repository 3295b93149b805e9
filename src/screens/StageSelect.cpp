// The world-map scene: cursor moves along open paths, confirming a cell, the map menu, and the
// screen's drawing with the counters, the notice, the idle hint and the label under the cursor.
#include "screens/StageSelect.h"

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "platform/Luna3D.h"
#include "platform/LunaInput.h"
#include "screens/Shop.h"
#include "screens/StageSelectDraw.h"
#include "screens/Title.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "texts/MapLabels.h"
#include "texts/StageNames.h"

namespace {

constexpr int kSheet = 50;
constexpr int kWorldPicture = 51;
constexpr int kWipe = 9;
constexpr int kEscapeKey = 1;  // DirectInput code of Escape
constexpr int kMapFont = 1;    // "font_stage.lfd"
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kConfirmGuard = 2;      // frames after any reset of idleFrames
constexpr int kWorldChangeGuard = 4;  // the same for a world change
constexpr int kExitFrames = 60;       // a stage start or the return to the title

cStageBase* CursorCell(StageSelectDataRecord& m) { return MapCellAt(m, m.cursorColumn, m.cursorRow); }

int CursorKind(StageSelectDataRecord& m) {
  const cStageBase* cell = CursorCell(m);
  return cell ? cell->kind : CellNone;
}

bool Contains(const int* exits, int count, int direction) {
  for (int i = 0; i < count; ++i)
    if (exits[i] == direction) return true;
  return false;
}

// A move is allowed along an open exit, along a clear exit of a cleared stage and along the
// secret exit of a stage left by its secret goal. It never leaves the grid.
bool MoveAllowed(const StageSelectDataRecord& m, const cStageBase& cell, int direction) {
  int dc, dr;
  if (!MapDirectionStep(direction, dc, dr) || !IsMapNode(m.cursorColumn + 2 * dc, m.cursorRow + 2 * dr)) return false;
  if (Contains(cell.openExits, 3, direction)) return true;
  if (MapStageFlag(GameData.stageClear, m.world, cell.stage) == 1 && Contains(cell.clearExits, 2, direction))
    return true;
  return MapStageFlag(GameData.secretGoal, m.world, cell.stage) == 1 && cell.secretExit == direction;
}

// The first held direction in the order Down, Up, Left, Right starts a move when allowed.
void StartCursorMove(StageSelectDataRecord& m) {
  const cStageBase* cell = CursorCell(m);
  if (!cell) return;
  const uint16_t held = InputState.held;
  const int d = (held & BtnDown) ? MapDown : (held & BtnUp) ? MapUp : (held & BtnLeft) ? MapLeft
                                   : (held & BtnRight) ? MapRight : MapNone;
  int dc, dr;
  if (!MapDirectionStep(d, dc, dr) || !MoveAllowed(m, *cell, d)) return;
  PlaySound("SE/stagemove.wav");
  m.cursorColumn += 2 * dc;  // the cursor cell changes at once; its picture walks there
  m.cursorRow += 2 * dr;
  m.moveDirection = d;
  m.moving = 1;
}

void StartEntering(StageSelectDataRecord& m, int stage) {
  m.stage = stage;
  m.entering = 1;
  PlaySound("SE/stagestart.wav");
  StartTransition(5);
  m.idleFrames = 0;
}

void ChangeWorld(StageSelectDataRecord& m) {
  StartTransition(0);
  BuildWorldMap(m);
}

// Magic on the cell under the cursor. Each kind is looked at on the cell under the cursor at that
// moment; after a world change idleFrames is 0, so the new cell waits for a later frame.
void ConfirmCell(StageSelectDataRecord& m) {
  const cStageBase* cell = CursorCell(m);
  // A cursor off the grid (a slot file's, taken as written) selects no cell.
  m.selectedCell = cell ? m.cursorRow * kMapColumns + m.cursorColumn : -1;
  MapState.map = 1;
  if (!cell) return;
  if (cell->kind == CellStage || cell->kind == CellTallStage) StartEntering(m, cell->stage);
  if (CursorKind(m) == CellShop) {
    m.shopOpen = 1;
    ResetShop();
    ShopData.shopId = cell->shopId;
  }
  if (CursorKind(m) == CellNextWorld && m.idleFrames > kWorldChangeGuard) {
    m.world += 1;
    m.idleFrames = 0;
    // The cursor lands on the new world's previous-world cell.
    if (m.world == 5) PlaceMapCursor(0, 4, m);
    if (m.world == 6) PlaceMapCursor(6, 4, m);
    if (m.world == 8) PlaceMapCursor(0, 2, m);
    PlaySound("SE/titledecide.wav");
    ChangeWorld(m);
  }
  if (CursorKind(m) == CellPreviousWorld && m.idleFrames > kWorldChangeGuard) {
    m.world = m.world > 1 ? m.world - 1 : 1;
    m.idleFrames = 0;
    PlaySound("SE/titledecide.wav");
    // The cursor lands on the new world's next-world cell.
    if (m.world == 4 || m.world == 7) PlaceMapCursor(2, 0, m);
    if (m.world == 5) PlaceMapCursor(4, 0, m);
    ChangeWorld(m);
  }
  if (CursorKind(m) == CellWorldSelect) StartEntering(m, 9);
}

void CloseMapMenu(StageSelectDataRecord& m) {
  ShutMapMenu(m);
  m.idleFrames = 0;
}

void CountMenuFrames(StageSelectDataRecord& m) {
  if (m.menuFrames < 100) ++m.menuFrames;
}

// Down and Up move the menu cursor over its two rows.
void MoveMenuCursor(StageSelectDataRecord& m) {
  if (IsPressed(BtnDown)) {
    ++m.menuCursor;
    PlaySound("SE/submenuopen.wav");
  }
  if (IsPressed(BtnUp)) {
    --m.menuCursor;
    PlaySound("SE/submenuopen.wav");
  }
  if (m.menuCursor > 1) m.menuCursor = 0;
  if (m.menuCursor < 0) m.menuCursor = 1;
}

// The lowest digit of a figure of 0 or more, one of the counters at the bottom right.
void DrawDigit(int value, float x) {
  const int d = value % 10;
  DrawSlotQuad(kSheet, static_cast<float>(452 + 16 * d), 0, 16, 32, x, 560, 16, 32, kWhite);
}

// A figure below zero (a slot file's, taken as written) has no digits on the sheet, which has
// no minus sign: it shows nothing, as in a stage.
void DrawCounters() {
  const int lives = Player.lives;
  if (lives >= 0) {
    if (lives >= 100) DrawDigit(lives / 100, 572);
    DrawDigit(lives / 10, 588);
    DrawDigit(lives, 604);
  }

  const int money = Player.money;
  if (money < 0) return;
  float base = 715;
  if (money >= 1000) {
    DrawDigit(money / 1000, 714);
    base = 730;
  }
  if (money >= 100) DrawDigit(money / 100, base);
  DrawDigit(money / 10, base + 16);
  DrawDigit(money, base + 32);
}

void DrawNotice(StageSelectDataRecord& m) {
  if (m.noticeFrames <= 0) return;
  --m.noticeFrames;
  DrawSlotQuad(kSheet, 452, 318, 186, 37, 600, 460, 186, 37, m.noticeFrames > 30 ? kWhite : MapWhite(8 * m.noticeFrames));
}

// After 400 idle frames a hint strip pulses in and out.
void DrawIdleHint(StageSelectDataRecord& m) {
  if (m.idleFrames == 400) m.hintRising = 1;
  if (m.idleFrames < 400) return;
  if (m.hintAlpha >= 250) m.hintRising = 0;
  if (m.hintAlpha <= 5) m.hintRising = 1;
  m.hintAlpha += m.hintRising ? 2 : -2;
  if (m.hintAlpha < 0) m.hintAlpha = 0;
  if (m.hintAlpha > 255) m.hintAlpha = 255;
  DrawSlotQuad(kSheet, 0, 658, 494, 32, 303, 468, 494, 32, MapWhite(m.hintAlpha));
}

// The label under the cursor, in Shift-JIS: English proportional, Japanese fixed-pitch.
void DrawLabelText(const char* sjis, bool english) {
  if (english)
    DrawFontTextP(kMapFont, sjis, 452, 511, kMapDepth, kWhite);
  else
    DrawFontText(kMapFont, sjis, 480, 510, kMapDepth, kWhite);
}

void DrawLabelText(const texts::Text& text, bool english) { DrawLabelText(english ? text.en : text.jp, english); }

void DrawStageLabel(const StageSelectDataRecord& m, const cStageBase& cell, bool english) {
  // The plate and the stage digit stand further right beside the Japanese name.
  DrawSlotQuad(kSheet, 642, 32, 82, 33, english ? 330 : 340, 510, 82, 33, kWhite);
  DrawSlotQuad(kSheet, static_cast<float>(452 + 19 * (cell.stage % 10)), 32, 19, 33, english ? 420 : 430, 510, 19, 33,
                kWhite);
  if (english) {
    DrawLabelText(StageNameEN(m.world, m.stage), true);
    return;
  }
  const StageRoot* root = FindStageRoot(m.world, m.stage);
  DrawLabelText((root && root->header) ? root->header->stageName : "", false);
}

void DrawLabel(StageSelectDataRecord& m) {
  const cStageBase* cell = CursorCell(m);
  if (!cell) return;
  const bool english = GameData.Language == 2;
  switch (cell->kind) {
    case CellEmptyPlot:
      DrawLabelText(texts::MapLabels::emptyPlot, english);
      break;
    case CellNextWorld:
      DrawLabelText(texts::MapLabels::nextWorld, english);
      break;
    case CellPreviousWorld:
      DrawLabelText(texts::MapLabels::previousWorld, english);
      break;
    case CellShop:
      if (m.shopOpen == 0) DrawLabelText(texts::MapLabels::shop, english);
      break;
    case CellWorldSelect:
      DrawLabelText(texts::MapLabels::worldSelect, english);
      break;
    case CellStage:
    case CellTallStage:
      if (cell->stage != 0) DrawStageLabel(m, *cell, english);
      break;
    default:
      break;
  }
}

CFontSprite2D* MapFontSprite(int i) {
  return i < static_cast<int>(FontSprites.size()) ? FontSprites[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const char* StageNameEN(int world, int stage) {
  if (world < 1 || world > 9 || stage < 1 || stage > 9) return "";
  const texts::Text* name = texts::StageNames::Find(10 * world + stage);
  return name ? name->en : "";
}

void EnterStageSelect() {
  StageSelectDataRecord& m = StageSelectData;
  CameraState.x = 0.0f;
  CameraState.y = 0.0f;
  m.moving = 0;
  m.shopOpen = 0;
  m.framesSinceMove = 0;
  ResetMapMenu(m);
  m.entering = 0;
  m.returningToTitle = 0;
  PlayBGM(21);
  StartTransition(0);
  m.hintAlpha = 0;
  m.hintRising = 0;
}

void UpdateStageSelect() {
  StageSelectDataRecord& m = StageSelectData;
  if (m.idleFrames < 10000) ++m.idleFrames;
  UpdateMapMenu(m);
  if (m.shopOpen) UpdateShop();
  if (!m.moving && !(m.menuOpen || m.entering || m.returningToTitle || m.shopOpen)) {
    if (const cStageBase* cell = CursorCell(m)) m.stage = cell->stage;
    StartCursorMove(m);
    if (IsPressed(BtnMagic) && m.idleFrames > kConfirmGuard && !m.moving) ConfirmCell(m);
  }
  if (m.moving) MoveMapCursor(m);
  DrawStageSelect(m);
  if (m.entering) EnterStageFromMap(m);
  if (m.returningToTitle) ReturnToTitleFromMap(m);
}

void MoveMapCursor(StageSelectDataRecord& m) {
  ++m.moveFrames;
  int dc, dr;
  MapDirectionStep(m.moveDirection, dc, dr);
  m.cursorX += 4 * dc;
  m.cursorY += 4 * dr;
  // Two cells: 200 pixels sideways, 152 up or down.
  if (m.moveFrames >= (dc != 0 ? 50 : 38)) {
    m.moveFrames = 0;
    m.moving = 0;
  }
}

void EnterStageFromMap(StageSelectDataRecord& m) {
  CurrentMap.backW = CurrentMap.midW = CurrentMap.frontW = 2048;
  CurrentMap.backH = CurrentMap.midH = CurrentMap.frontH = 1024;
  if (m.idleFrames < kExitFrames) return;
  MapState.world = m.world;
  MapState.stage = m.stage;
  GameData.Checkpoint.moonShardTaken = 0;
  RestartStage();
  CurrentScene = SceneStage;
}

void ReturnToTitleFromMap(StageSelectDataRecord& m) {
  if (m.idleFrames < kExitFrames) return;
  ReleaseSpriteSlot(kSheet);
  ReleaseSpriteSlot(kWorldPicture);
  ResetMapMenu(m);
  UnloadStage();
  LoadTitleImages();
  ResetTitle();
  PlayBGM(20);
  CurrentScene = SceneTitle;
}

void UpdateMapMenu(StageSelectDataRecord& m) {
  if (!m.menuOpen && !m.returningToTitle && !m.entering && !m.shopOpen &&
      (IsPressed(BtnMenu) || LunaInput::KeyState()[kEscapeKey] != 0)) {
    m.menuOpen = 1;
    m.menuFrames = 0;
    PlaySound("SE/menuopen.wav");
  }
  if (IsPressed(BtnMenu | BtnJump) && m.menuOpen && m.menuFrames > kConfirmGuard) {
    PlaySound("SE/menucancel.wav");
    CloseMapMenu(m);
  }
  if (m.menuOpen && !m.confirmOpen) {
    CountMenuFrames(m);
    MoveMenuCursor(m);
    if (IsPressed(BtnMagic) && m.menuFrames > kConfirmGuard) {
      if (m.menuCursor == 1) {
        PlaySound("SE/titledecide.wav");
        m.confirmOpen = 1;
        m.menuFrames = 0;
        m.menuCursor = 0;
      } else {
        PlaySound("SE/menucancel.wav");
        CloseMapMenu(m);
      }
    } else if (IsPressed(BtnMenu | BtnJump) && m.menuFrames > kConfirmGuard) {
      PlaySound("SE/menucancel.wav");
      CloseMapMenu(m);
    }
  }
  // The yes/no level follows in the same frame, so it reads the press that opened it.
  if (m.menuOpen && m.confirmOpen && !m.returningToTitle && !m.entering) {
    CountMenuFrames(m);
    MoveMenuCursor(m);
    if (IsPressed(BtnMagic) && m.menuFrames > kConfirmGuard) {
      if (m.menuCursor == 0) {
        // Yes: back to the title once the cover has closed; the menu stays drawn meanwhile.
        StartTransition(4);
        m.returningToTitle = 1;
        PlaySound("SE/titledecide.wav");
        m.idleFrames = 0;
      } else {
        PlaySound("SE/menuopen.wav");
        CloseMapMenu(m);
      }
    } else if (IsPressed(BtnMenu | BtnJump) && m.menuFrames > kConfirmGuard) {
      CloseMapMenu(m);
    }
  }
}

void DrawMapMenu(StageSelectDataRecord& m) {
  if (!m.menuOpen) return;
  DrawSlotQuad(kSheet, 0, 116, 452, 251, 190, 150, 452, 251, kWhite);
  if (!m.confirmOpen) {
    DrawSlotQuad(kSheet, 452, 267, 330, 50, 250, static_cast<float>(245 + 72 * m.menuCursor), 330, 50, kWhite);
    DrawSlotQuad(kSheet, 452, 115, 164, 152, 325, 218, 164, 152, kWhite);
  } else {
    DrawSlotQuad(kSheet, 452, 267, 330, 50, 250, static_cast<float>(280 + 65 * m.menuCursor), 330, 50, kWhite);
    DrawSlotQuad(kSheet, 616, 115, 164, 152, 325, 208, 164, 152, kWhite);
  }
}

void DrawStageSelect(StageSelectDataRecord& m) {
  static constexpr int kBatches[] = {kWorldPicture, kSheet, 35, 10, 38};
  ResetSlotBuffers(kBatches, 5);
  for (int f = 0; f < 3; ++f)
    if (CFontSprite2D* font = MapFontSprite(f)) font->Begin(0);
  ResetSlotBuffers(&kWipe, 1);

  DrawSlotQuad(kWorldPicture, 0, 0, 800, 600, 0, 0, 800, 600, kWhite);
  // World 7 pulses a second picture over the first until it is cleared.
  if (m.world == 7 && GameData.worldCleared[7] == 0) {
    if (m.overlayRising == 0 && --m.overlayAlpha <= 30) m.overlayRising = 1;
    if (m.overlayRising == 1 && ++m.overlayAlpha >= 253) m.overlayRising = 0;
    DrawSlotQuad(kWorldPicture, 800, 0, 800, 600, 0, 0, 800, 600, MapWhite(m.overlayAlpha));
  }
  DrawStageCells(m);

  if (++m.cursorAnim >= 48) m.cursorAnim = 0;
  const int f = m.cursorAnim / 12;
  DrawSlotQuad(kSheet, static_cast<float>(340 + 28 * f), 11, 28, 43, static_cast<float>(m.cursorX - 14),
                static_cast<float>(m.cursorY - 26), 28, 43, kWhite);

  UpdateActiveEffects();  // the cells' sparkles
  DrawMapMenu(m);
  if (m.shopOpen) DrawShop();
  DrawCounters();
  DrawNotice(m);
  DrawIdleHint(m);
  if (m.moving == 0 && m.framesSinceMove > 1) DrawLabel(m);
  if (m.moving)
    m.framesSinceMove = 0;
  else if (m.framesSinceMove < 1000)
    ++m.framesSinceMove;
  DrawTransition();

  static constexpr int kClosed[] = {kWorldPicture, kSheet, 10, 38, 35};
  UpdateSlotBuffers(kClosed, 5);
  for (int i = 0; i < 3; ++i)
    if (CFontSprite2D* font = MapFontSprite(i)) font->End();
  UpdateSlotBuffers(&kWipe, 1);

  if (!Luna3D::BeginScene()) return;
  for (int slot : {kWorldPicture, kSheet, 10, 38}) RenderSlot(slot, 1);
  RenderSlot(35, 2);
  for (int i = 0; i < 3; ++i) {
    if (CFontSprite2D* font = MapFontSprite(i)) {
      Luna3D::SetBlendingType(1);
      font->Rendering();
    }
  }
  RenderSlot(kWipe, 1);
  Luna3D::EndScene();
}
