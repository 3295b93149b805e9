// Every kind, with hostile modes, extras, parameters and speeds, run through the stage's object
// loops for many frames: no crash, no undefined behaviour, a bounded object count.
#include "ObjectTestWorld.h"

namespace {
namespace objects_smoke_test {

namespace {

constexpr int kValues[] = {0, 1, -1, 7, 400, 10000};
constexpr std::size_t kObjectLimit = 5000;

void BuildFloor() {
  for (int c = 0; c < 40; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f, 580.0f);
  AddChip(300.0f, 540.0f);
  AddChip(700.0f, 540.0f, false);
}

// One stage frame of the object loops in the stage's order, with a shot now and then.
void StepFrame(int frame) {
  CullObjects();
  DrawObjects();
  if (frame % 7 == 0) ActivateBullet(1 + frame % 40, frame % 25, 380.0f + static_cast<float>(frame % 90), 300.0f, 1 + frame % 3);
  if (frame % 50 == 10) {
    StageState.slowFrames = 20;
    StageState.slowDivisor = frame % 100 == 10 ? 0 : 3;  // a divisor never set must not divide
  }
  if (StageState.slowFrames > 0) StageState.slowFrames -= 1;
  UpdateObjects();
  CollideObjects();
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b->hits <= 0) b->active = 0;
  }
  StageState.hitStopFrames = 0;
  CameraState.x = static_cast<float>((frame * 3) % 600) - 200.0f;
}

void PrepareWorld() {
  ResetObjectWorld();
  CurrentMap.widthPx = 1600;
  CurrentMap.heightPx = 600;
  Player.posX = Player.x = 400.0f;
  Player.posY = Player.y = 300.0f;
  BuildFloor();
}

TEST(ObjectSmokeTest, EveryKindWithHostileArguments) {
  for (int kind = 1; kind <= 424; ++kind) {
    SCOPED_TRACE(kind);
    PrepareWorld();
    for (int i = 0; i < 12; ++i) {
      const int mode = kValues[i % 6];
      const int extra = kValues[(i + 1 + i / 6) % 6];
      const int param = kValues[(i + 2 + 2 * (i / 6)) % 6];
      const float speed = static_cast<float>(kValues[(i + 3) % 6]) * (i % 2 == 0 ? 1.0f : -0.01f);
      CreateEnemyObject(200.0f + 40.0f * static_cast<float>(i), 500.0f - 40.0f * static_cast<float>(i % 4), kind, mode,
                        speed, extra, param);
    }
    for (int frame = 0; frame < 240; ++frame) {
      StepFrame(frame);
      ASSERT_LE(ObjectLists::EnemyObjects.size(), kObjectLimit) << "frame " << frame;
    }
  }
  ClearEnemyObjects();
  ClearMapChips();
  ClearCurrentBoss();
}

TEST(ObjectSmokeTest, AllKindsTogether) {
  PrepareWorld();
  for (int kind = -2; kind <= 426; ++kind) {
    const int v = kValues[kind >= 0 ? kind % 6 : 0];
    CreateEnemyObject(static_cast<float>((kind * 37) % 1500), static_cast<float>((kind * 53) % 500), kind, v,
                      static_cast<float>(kind % 5 - 2), kValues[(kind + 2 + 6) % 6], kValues[(kind + 4 + 6) % 6]);
  }
  for (int frame = 0; frame < 2000; ++frame) {
    StepFrame(frame);
    ASSERT_LE(ObjectLists::EnemyObjects.size(), kObjectLimit) << "frame " << frame;
  }
  ClearEnemyObjects();
  ClearMapChips();
  ClearCurrentBoss();
}

}  // namespace

}  // namespace objects_smoke_test
}  // namespace
