// The title's state and update: the cross-shaped menu, the file select with its delete question,
// and the 64-frame hand-over to the world map.
#include "screens/Title.h"

#include "core/GameData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "core/SaveData.h"
#include "platform/Luna.h"
#include "platform/LunaMath.h"
#include "screens/AchievementView.h"
#include "screens/Config.h"
#include "screens/KeyConfig.h"
#include "screens/SpecialRoom.h"
#include "screens/StageSelect.h"
#include "core/StageSelectData.h"
#include "stage/ObjectLists.h"
#include "stage/StageFlow.h"
#include "stage/StageScene.h"

TitleDataRecord TitleData;

namespace {

constexpr const char* kMoveSound = "SE/submenuopen.wav";
constexpr const char* kDecideSound = "SE/titledecide.wav";
constexpr const char* kCancelSound = "SE/menucancel.wav";

constexpr int kFrameCap = 100000;
constexpr int kConfirmGuard = 2;  // confirms act once frames is above this
constexpr int kDeleteRow = 3;
constexpr int kEmptySlot = 9;
constexpr int kSpecialRoomAchievement = 20;

// The menu is a cross: the centre and its four arms. Moving past an arm lands on the opposite one.
// Columns: Down, Up, Right, Left.
constexpr int kMenuMoves[5][4] = {
    {4, 1, 3, 2},  // 0 centre
    {0, 4, 3, 2},  // 1 up
    {4, 1, 0, 3},  // 2 left
    {4, 1, 2, 0},  // 3 right
    {1, 0, 3, 2},  // 4 down
};
constexpr uint16_t kMoveButtons[4] = {BtnDown, BtnUp, BtnRight, BtnLeft};

struct Point {
  int x, y;
};
constexpr Point kItemCentres[5] = {{398, 378}, {398, 313}, {197, 378}, {581, 378}, {398, 443}};

// The title sheets by slot, in load order; slot 0 takes the second title picture once the story
// has been finished.
struct TitleImage {
  int slot;
  const char* path;
};
constexpr TitleImage kTitleImages[] = {
    {1, "img/system/title.png"},     {3, "img/system/collection.png"}, {4, "img/system/special.png"},
    {2, "img/system/config.png"},    {42, "img/hina.png"},
};
constexpr int kTitleImageVertices = 600;

int* SlotSummary(int slot) {
  GameDataRecord& g = GameData;
  switch (slot) {
    case 0: return &g.slotWorld0;
    case 1: return &g.slotWorld1;
    case 2: return &g.slotWorld2;
    default: return nullptr;
  }
}

// A slot that still holds a picture (slot 42 after a fight, any slot on a second entry) is
// emptied before it is filled, so nothing of the last visit is carried along.
void LoadTitleImage(int slot, const char* path) {
  if (slot < static_cast<int>(SpriteSlots.size())) {
    const SpriteSlot& held = SpriteSlots[static_cast<size_t>(slot)];
    if (held.texture || held.sprite) ReleaseSpriteSlot(slot);
  }
  LoadSpriteFile(path, slot, kTitleImageVertices);
}

bool AnySubScreenOpen() {
  const TitleDataRecord& t = TitleData;
  return t.optionsOpen || t.keyConfigOpen || t.fileSelectOpen || t.achievementsOpen || t.specialOpen;
}

void ApplyMenuMoves() {
  TitleDataRecord& t = TitleData;
  for (int i = 0; i < 4; ++i) {
    if (!IsPressed(kMoveButtons[i])) continue;
    if (t.item >= 0 && t.item <= 4) t.item = kMenuMoves[t.item][i];
    PlaySound(kMoveSound);
    SpawnTitleSparkles();
  }
  if (t.item > 4) t.item = 0;
  if (t.item < 0) t.item = 4;
}

// The question over a slot in delete mode: yes writes the slot back as a new game.
void UpdateDeleteQuestion() {
  TitleDataRecord& t = TitleData;
  if (t.frames <= kConfirmGuard) return;
  if (IsPressed(BtnLeft) || IsPressed(BtnRight)) {
    t.deleteChoice = t.deleteChoice == 0 ? 1 : 0;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnMagic) && t.deleteChoice == 0) {
    GameData.currentSlot = t.fileRow;
    ResetSlotData();
    WriteSlotSave();
    t.frames = 0;
    if (int* summary = SlotSummary(t.fileRow)) *summary = kEmptySlot;
    PlaySound(kDecideSound);
    t.deleteMode = 0;
    t.deleteConfirm = 0;
  } else if (IsPressed(BtnMagic) || IsPressed(BtnJump)) {
    PlaySound(kCancelSound);
    t.deleteConfirm = 0;
    t.frames = 0;
  }
}

void CloseFileSelect() {
  TitleDataRecord& t = TitleData;
  PlaySound(kCancelSound);
  t.fileSelectOpen = 0;
  t.deleteMode = 0;
  t.fileRow = 0;
  t.frames = 0;
}

}  // namespace

void InitTitleData() { TitleData = TitleDataRecord{}; }

void LoadTitleImages() {
  const char* logo = GameData.bestProgress >= 8 ? "img/system/title02.png" : "img/system/title.png";
  std::vector<std::string> paths = {logo};
  for (const TitleImage& image : kTitleImages) paths.emplace_back(image.path);
  const PicturesAhead ahead(paths);
  LoadTitleImage(0, logo);
  for (const TitleImage& image : kTitleImages) LoadTitleImage(image.slot, image.path);
}

void ReleaseTitleImages() {
  DeactivateAllEffects();
  // Slot 4 goes with the others: nothing but the title draws the special room's sheet.
  for (int slot : {0, 1, 3, 2, 42, 4}) ReleaseSpriteSlot(slot);
}

void ResetTitle() {
  TitleDataRecord& t = TitleData;
  t.item = 0;
  t.frames = 0;
  t.blinkFrames = 0;
  t.logoAlpha = 0;
  t.glowAlpha = 0;
  t.attractFrames = 0;
  t.heroineFrames = 0;
  t.hinaFrames = 0;
  t.fileRow = 0;
  t.heroineX = t.hinaX = -100.0f;
  t.heroineY = t.hinaY = 530.0f;
  t.fileSlideX = 800.0f;
  t.tabX = -50.0f;
  t.optionsOpen = t.keyConfigOpen = t.achievementsOpen = t.specialOpen = 0;
  t.starting = 0;
  t.fileSelectOpen = 0;
  TransitionState = TransitionStateRecord{0, 0, 0.0f, 0.0f, 255};
  AchievementData.cursor = 0;
  AchievementData.page = 0;
  ReadSlotSummaries();
}

void UpdateTitle() {
  TitleDataRecord& t = TitleData;
  if (t.frames < kFrameCap) ++t.frames;
  DrawTitle();

  if (!AnySubScreenOpen()) {
    t.fileSlideX = 800.0f;
    t.tabX = -50.0f;
    ApplyMenuMoves();
  }
  if (t.achievementsOpen == 1) UpdateAchievementView();
  if (t.specialOpen == 1) UpdateSpecialRoom();
  if (t.optionsOpen == 1 && t.keyConfigOpen == 0) UpdateConfig();
  // The key configuration runs from the second frame after the one that opened it.
  if (t.frames > 1 && t.keyConfigOpen == 1 && t.optionsOpen == 0) UpdateKeyConfig();

  // The menu's confirm, unless a sub-screen holds the input; a confirm that opens the file select
  // lets it run in this same frame.
  if (t.optionsOpen == 0 && t.keyConfigOpen == 0 && t.fileSelectOpen == 0 && !(t.achievementsOpen || t.starting)) {
    if (t.specialOpen) return;
    ConfirmTitleMenu();
  }
  if (t.fileSelectOpen == 1 && t.item == TitleItemFiles) UpdateFileSelect();
  if (t.starting == 1 && t.item == TitleItemFiles) StartLoadedGame();
}

void SpawnTitleSparkles() {
  const int item = TitleData.item;
  if (item < 0 || item > 4) return;
  const Point c = kItemCentres[item];
  for (int i = 0; i < 14; ++i)
    SpawnEffect(static_cast<float>(c.x - 90 + GameRand() % 160), static_cast<float>(c.y), 28, 2, 0);
}

void ConfirmTitleMenu() {
  TitleDataRecord& t = TitleData;
  if (!IsPressed(BtnMagic)) return;
  const bool guarded = t.frames > kConfirmGuard;
  switch (t.item) {
    case TitleItemFiles:  // opens at once; the file select itself waits before it takes a choice
      t.fileSelectOpen = 1;
      t.frames = 0;
      PlaySound(kDecideSound);
      break;
    case TitleItemOptions:
      if (!guarded) break;
      t.frames = 0;
      optionsRow = 0;
      t.optionsOpen = 1;
      PlaySound(kDecideSound);
      break;
    case TitleItemAchievements:
      if (!guarded) break;
      t.frames = 0;
      AchievementData.cursor = 0;
      AchievementData.page = 0;
      EvaluateAchievements();
      t.achievementsOpen = 1;
      PlaySound(kDecideSound);
      break;
    case TitleItemSpecial:  // locked, silently, until the normal story is finished
      if (!guarded || AchievementData.state[kSpecialRoomAchievement] != 2) break;
      t.frames = 0;
      t.specialOpen = 1;
      OpenSpecialRoom();
      PlaySound(kDecideSound);
      break;
    case TitleItemQuit:
      Luna::Exit();
      break;
    default:
      break;
  }
}

void UpdateFileSelect() {
  TitleDataRecord& t = TitleData;
  if (t.deleteConfirm) {
    UpdateDeleteQuestion();
    return;
  }
  if (t.starting) return;

  if (IsPressed(BtnDown)) {
    ++t.fileRow;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnUp)) {
    --t.fileRow;
    PlaySound(kMoveSound);
  }
  // Up from the first slot lands on the third slot, not on the delete entry.
  if (t.fileRow > kDeleteRow) t.fileRow = 0;
  if (t.fileRow < 0) t.fileRow = 2;

  if (t.frames <= kConfirmGuard) return;
  const bool onSlot = t.fileRow != kDeleteRow;
  if (IsPressed(BtnMagic)) {
    t.frames = 0;
    if (t.deleteMode == 0 && onSlot) {
      GameData.currentSlot = t.fileRow;
      t.starting = 1;
      ConfirmTitleMenu();  // the decide sound
    } else if (t.deleteMode == 0) {
      t.fileRow = 0;
      t.deleteMode = 1;
    } else if (onSlot) {
      t.deleteConfirm = 1;
      t.deleteChoice = 1;  // the question opens on "no"
    } else {
      t.fileRow = 0;
      t.deleteMode = 0;
    }
  } else if (IsPressed(BtnJump)) {
    CloseFileSelect();
  }
}

void StartLoadedGame() {
  TitleDataRecord& t = TitleData;
  // The growing cover: the title's fade-in has left its offsets at 0, so the cover grows from
  // nothing whatever frame the fade had reached.
  TransitionState.type = 3;
  if (t.frames < kTitleStartFrames) return;
  ReleaseTitleImages();
  LoadStageSprites();
  InitStageSelect();
  LoadSlotSave();
  BuildWorldMap(StageSelectData);
  EnterStageSelect();
  CurrentScene = SceneStageSelect;
}
