// The stage frame with its gates, the block-switch timers, the stage sheets, the restart and the
// three exits (world map, title, door warp).
#include "stage/StageScene.h"

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"

void (*StageStepObserver)(StageStep step) = nullptr;

const StageSpriteRow kStageSprites[kStageSpriteCount] = {
    {11, "img/mapchip/comon_mapchip.png", 2800},
    {12, "img/commonenemy01.png", 1200},
    {13, "img/usagi.png", 1200},
    {14, "img/mahoutukai.png", 900},
    {16, "img/sabakuenemy.png", 900},
    {17, "img/yukienemy.png", 900},
    {18, "img/shiroenemy.png", 900},
    {19, "img/mizuumienemy.png", 900},
    {20, "img/enemy_panic.png", 1800},
    {15, "img/tobiusa.png", 900},
    {46, "img/particle.png", 1500},
    {25, "img/Dodezaitem.png", 600},
    {21, "img/system/magic.png", 600},
    {26, "img/system/main.png", 600},
    {27, "img/system/magic.png", 300},
    {30, "img/system/stageclear.png", 600},
    {28, "img/system/magic_explain.png", 600},
    {31, "img/system/gameover.png", 300},
    {33, "img/system/itemselect.png", 600},
    {22, "img/commonobj.png", 1600},
    {23, "img/frontobj.png", 1800},
    {34, "img/addeffect.png", 1000},
    {36, "img/addeffect.png", 1500},
    {37, "img/mapname.png", 600},
    {45, "img/asuka_ball.png", 600},
    {48, "img/boss/cutin01.png", 600},
    {29, "img/system/boss_system.png", 600},
    {49, "img/reversespr.png", 600},
    {52, "img/genzanspr.png", 1500},
};

namespace {

void Report(StageStep step) {
  if (StageStepObserver) StageStepObserver(step);
}


// Follow mode, no look-ahead, no auto-scroll; the shake is left alone.
void ResetCameraScroll() {
  CameraState.scrollSpeed = 0.0f;
  CameraState.mode = 0;
  CameraState.lead = 0.0f;
  CameraState.scrollAngle = 0;
  CameraState.scrollFrames = 0;
  CameraState.scrollStopped = 0;
}

// The world step: only while nothing holds the world and no exit is pending.
void WorldStep() {
  StageStateRecord& s = StageState;
  Report(StageStep::HitStopCountdown);
  if (s.hitStopFrames > 0) s.hitStopFrames -= 1;

  if (s.stageCleared == 0 && s.playerDead == 0 && s.gameOver == 0 && s.hitStopFrames <= 0) {
    Report(StageStep::UpdatePlayer);
    UpdatePlayer(Player);
  }

  if (s.slowFrames > 0) s.slowFrames -= 1;

  if (s.timeStopFrames > 0) {
    s.timeStopFrames -= 1;  // time stop: the heroine moves, the objects and switch timers do not
  } else {
    // A divisor below 1 would divide by zero; it counts as 1 (every frame moves).
    int divisor = s.slowDivisor >= 1 ? s.slowDivisor : 1;
    bool slowSkip = s.slowFrames > 0 && s.slowFrames % divisor != 0;
    if (!slowSkip) {
      if (!(s.hitStopFrames > 0 || s.stageCleared == 1)) {
        Report(StageStep::UpdateObjects);
        UpdateObjects();
      }
      Report(StageStep::SwitchTimers);
      UpdateSwitchBlockTimers();
    }
  }

  if (s.playerDead == 0 && s.gameOver == 0 && s.hitStopFrames <= 0) {
    Report(StageStep::PlayerPhysics);
    UpdatePlayerPhysics(Player);
  }

  Report(StageStep::Camera);
  UpdateCamera();

  if (s.hitStopFrames <= 0) {
    if (s.timeStopFrames <= 0 && s.stageCleared == 0) {
      Report(StageStep::Collide);
      CollideObjects();
    }
    Report(StageStep::CommitPosition);
    CommitPlayerPosition(Player);
  }

  Report(StageStep::DeathSequence);
  UpdateDeathSequence();
  Report(StageStep::GameOver);
  UpdateGameOver();
}

}  // namespace

void UpdateStageScene() {
  StageStateRecord& s = StageState;
  CullObjects();
  DrawStageScene();
  UpdateStageClear();

  // The freeze is a flag: any non-zero value that a holder left counts as one.
  if (s.freeze != 0) s.freeze = 1;

  if (s.paused == 0 && s.talkActive == 0 && s.freeze == 0) {
    if (!(s.goStageSelect == 1 || s.goTitle == 1 || s.doorWarp == 1)) WorldStep();
  } else if (s.freeze >= 1) {
    if (s.hitStopFrames > 0) s.hitStopFrames -= 1;
    if (s.playerDead == 1) s.freeze = 0;  // a death lifts the freeze so its sequence can run
  }

  if (s.shopOpen == 1) {
    Report(StageStep::Shop);
    UpdateShop();
  }

  if (s.talkActive == 0 && s.stageCleared == 0 && s.freeze == 0 && s.goStageSelect == 0 && s.goTitle == 0 &&
      s.gameOver == 0 && s.doorWarp == 0 && Player.life > 0) {
    Report(StageStep::PauseMenu);
    UpdatePauseMenu();
  }

  // The talks she is coming near have their pictures decoded while she comes.
  DecodeTalkPicturesAhead(false);

  if (s.goStageSelect == 1) ReturnToStageSelect();
  if (s.goTitle == 1) ReturnToTitle();
  if (s.doorWarp == 1) DoorWarp();
}

void UpdateSwitchBlockTimers() {
  StageStateRecord& s = StageState;
  if (s.appearTimer > 0) {
    s.appearTimer -= 1;
    if (s.appearTimer <= 0) {
      for (size_t i = 0; i < ObjectLists::EnemyObjects.size(); ++i) {
        cEnemyObjectBase* o = ObjectLists::EnemyObjects[i];
        if (o->kind != 27) continue;
        o->mode = 0;
        SpawnEffect(o->x, o->y, 9, 1, 0);
      }
    }
  }
  if (s.hiddenTimer > 0) {
    s.hiddenTimer -= 1;
    if (s.hiddenTimer <= 0) {
      for (size_t i = 0; i < ObjectLists::EnemyObjects.size(); ++i) {
        cEnemyObjectBase* o = ObjectLists::EnemyObjects[i];
        if (o->kind == 29) o->mode = 0;
      }
    }
  }
}

void RestartStage() {
  StageStateRecord& s = StageState;
  ResetPlayer(Player);
  ResetPlayerMotion(Player);
  ClearObjectLists();

  s.gameOverTitleY = -200.0f;
  s.clearBannerAX = -300.0f;
  s.clearBannerBX = 820.0f;
  s.confirmIndex = 0;
  s.pauseCursor = 0;
  s.pauseFrames = 0;
  s.paused = 0;
  s.pauseConfirming = 0;
  s.gameOver = 0;
  s.playerDead = 0;
  s.bossPresent = 0;
  s.talkActive = 0;
  s.stageCleared = 0;
  s.goStageSelect = 0;
  s.goTitle = 0;
  s.exitTimer = 0;
  s.freeze = 0;
  s.shopOpen = 0;
  s.doorWarp = 0;
  s.doorTimer = 0;
  s.clearPhase = 0;
  s.clearTimer = 0;
  s.rouletteState = 0;
  s.clearWalkFrames = 0;
  s.gameOverTimer = 0;
  s.deathTimer = 0;
  s.gameOverPhase = 0;
  s.hitStopFrames = 0;

  const CheckpointRecord& cp = GameData.Checkpoint;
  if (cp.set) {
    MapState.world = cp.world;
    MapState.stage = cp.stage;
    MapState.map = cp.map;
    if (cp.moonShardTaken == 1) MapState.moonShardTaken = 1;
  } else {
    MapState.map = 1;
    Player.noDamageSoFar = 1;
  }

  ResetCameraScroll();
  LoadMap();

  if (cp.set) {
    int x = TruncateToPixel(cp.x), y = TruncateToPixel(cp.y);
    Player.SetPosition(x, y);
    // The camera follows her there at once: left where the map's start put her, it would wake
    // the objects around the start for the first frame, and a talk event among them would start
    // its talk and fall asleep again with the world frozen for good.
    PlaceFollowCamera();
    DecodeTalkPicturesAhead(true);  // the talks near her here, not near the map's start
  }

  s.timeStopFrames = 0;
  s.slowDivisor = 0;
  s.slowFrames = 0;
  s.appearTimer = 0;
  s.hiddenTimer = 0;
  StartTransition(0);
  ReleaseEventImages();
  s.frameCount = 0;
}

void ReturnToStageSelect() {
  StageStateRecord& s = StageState;
  SaturatingIncrement(s.exitTimer);
  if (s.exitTimer < 50) return;
  GameData.Checkpoint.x = 0.0f;
  GameData.Checkpoint.y = 0.0f;
  GameData.Checkpoint.set = 0;
  MapState.moonShardTaken = 0;
  s.pauseFrames = 0;
  s.pauseCursor = 0;
  ClearObjectLists();
  DropTalkPicturesAhead();
  PlayBGM(21);
  SavedBgmNumber = 21;
  EnterStageSelect();
  CameraState.x = 0.0f;
  CameraState.y = 0.0f;
  CurrentScene = SceneStageSelect;
  Player.magic = 0;  // the first held magic is lost; the second stays
}

void ReturnToTitle() {
  StageStateRecord& s = StageState;
  SaturatingIncrement(s.exitTimer);
  if (s.exitTimer <= 60) return;
  GameData.Checkpoint.set = 0;
  s.pauseFrames = 0;
  ResetPlayer(Player);
  s.pauseCursor = 0;
  ClearObjectLists();
  DropTalkPicturesAhead();
  UnloadStage();
  ReleaseSpriteSlot(50);
  ReleaseSpriteSlot(51);
  ResetMapMenu(StageSelectData);
  LoadTitleImages();
  ResetTitle();
  PlayBGM(20);
  SavedBgmNumber = 20;
  CurrentScene = SceneTitle;
  Player.magic = 0;
}

void DoorWarp() {
  StageStateRecord& s = StageState;
  SaturatingIncrement(s.doorTimer);
  if (s.doorTimer < 54) return;
  ResetPlayerMotion(Player);
  if (Player.magic == 25) Player.magic = 0;  // Invincible does not pass through a door
  s.confirmIndex = 0;
  s.pauseCursor = 0;
  s.pauseFrames = 0;
  s.paused = 0;
  s.pauseConfirming = 0;
  ClearObjectLists();
  ResetCameraScroll();
  s.slowFrames = 0;
  MapState.map = MapState.doorMap;
  LoadMap();
  int x = MapState.doorX, y = MapState.doorY;
  Player.SetPosition(x, y);
  PlaceFollowCamera();  // as after a restart at a checkpoint
  DecodeTalkPicturesAhead(true);
  s.doorWarp = 0;
  StartTransition(0);
}

void LoadStageSprites() {
  for (const StageSpriteRow& row : kStageSprites) LoadSpriteFile(row.image, row.slot, row.vertices);
}

void UnloadStage() {
  for (const StageSpriteRow& row : kStageSprites) ReleaseSpriteSlot(row.slot);
  ReleaseSpriteSlot(68);
  DeactivateAllEffects();
  ObjectLists::effectRing = 0;
  DeactivateAllPlayerBullets();
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) delete o;
  ObjectLists::EnemyObjects.clear();
  CarriersChanged();
  for (cMapHitObjectBase* c : ObjectLists::MapChips) delete c;
  ObjectLists::MapChips.clear();
  MapChipsChanged();
  CameraState.x = 0.0f;
  CameraState.y = 0.0f;
}
