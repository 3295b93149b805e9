/*
 * Drives a stage without a window, through the game's own global records. Construction resets
 * those records, makes an opaque white test texture and fills slots 0 to 69 with a sprite batch
 * bound to it. Load writes a fixture stage, reads the list, selects map 1 and calls RestartStage.
 * Step then runs the game's frame update, and Quads reads back what a slot's batch collected. The
 * pools outlive every runner, and a global test environment deletes them once all tests have
 * ended.
 */
#include "support/StageRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "stage/BossBase.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EventImage.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"
#include "talk/Talk.h"

namespace {
// The pools live for the whole program, as in the game; at the end of the test program they are
// deleted the way the game's shutdown does, so the leak checker sees nothing left behind.
class PoolTeardown : public ::testing::Environment {
 public:
  // Runs once, after the last test; the lists are emptied and the boss dropped before the lists
  // themselves are deleted.
  void TearDown() override {
    ClearObjectLists();
    ClearCurrentBoss();
    DeleteObjectLists();
  }
};
// Registering at namespace scope hands the environment to the framework, which owns it and calls
// its TearDown; the pointer exists only for that registration.
[[maybe_unused]] ::testing::Environment* const g_poolTeardown = ::testing::AddGlobalTestEnvironment(new PoolTeardown);
}  // namespace

StageRunner::StageRunner() {
  ResetRecords();
  // Every pixel has all bits set, so any source rectangle read back from a slot samples the same
  // white.
  std::vector<uint32_t> pixels(static_cast<size_t>(kTestTextureSide) * kTestTextureSide, 0xFFFFFFFFu);
  texture_ = CTexture::CreateFromPixels("stage-runner:blank", kTestTextureSide, kTestTextureSide, std::move(pixels));
  // Filtering off here and back on in the destructor; with nearest sampling, texture coordinates
  // map straight to whole pixels.
  Luna3D::SetFilterEnable(0);
  PrepareSlots();
}

// The fixture is reset last, so the game releases its stage state before the working folder is
// restored and the temporary folder removed.
StageRunner::~StageRunner() {
  ClearObjectLists();
  DropTalkPicturesAhead();  // the stage is left
  ResetRecords();
  for (SpriteSlot& slot : SpriteSlots) releaseSprite(slot);
  // Drops the runner's own reference; each slot bound in PrepareSlots took its own with AddRef.
  if (texture_) texture_->Release();
  Luna3D::SetFilterEnable(1);
  SetScriptedButtons(-1);
  fixture_.reset();
}

void StageRunner::ResetRecords() {
  ResetStageState();
  InitTalkData();  // a talk an earlier run left open must not carry over
  CameraState = CameraStateRecord{};
  InitPlayer();
  EventImageState = EventImageStateRecord{};
  GameData.Checkpoint = CheckpointRecord{};
  MapState.world = 1;
  MapState.stage = 1;
  MapState.map = 1;
  MapState.moonShardTaken = 0;
  SetScriptedButtons(0);
  UpdateInput();
  UpdateInput();
  // A fixed rand state makes every run from the same inputs step the same way.
  SetGameRandState(1);
  CreatePlayerBulletPool();
  CreateEffectPool();
  DeactivateAllEffects();
  DeactivateAllPlayerBullets();
  // Pooled objects are overwritten with default ones, so no field from an earlier run survives
  // deactivation.
  for (cEffectObjectBase* e : ObjectLists::EffectPool) *e = cEffectObjectBase{};
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) *b = cPlayerBullet{};
  ObjectLists::effectRing = 0;
  ObjectLists::bulletRing = 0;
  ObjectLists::effectMax = 600;
  ObjectLists::bulletMax = 80;
  ClearObjectLists();
  ClearCurrentBoss();
  StageStepObserver = nullptr;
}

void StageRunner::PrepareSlots() {
  // Grows the slot vector when needed and never shrinks it.
  if (SpriteSlots.size() < static_cast<size_t>(kSpriteSlotCount)) SpriteSlots.resize(kSpriteSlotCount);
  for (int i = 0; i < 70; ++i) {
    SpriteSlot& slot = SpriteSlots[static_cast<size_t>(i)];
    // Only empty slots get a batch, so a second call after Load keeps the batches and textures
    // already there.
    if (!slot.sprite) slot.sprite = CSprite2D::Create(6000, 1, 0);
    if (!slot.texture && texture_) {
      texture_->AddRef();
      slot.texture = texture_;
    }
    // Binds the slot's texture to its sprite only where the sprite has none, so a texture set by
    // the map loading stays.
    if (slot.sprite && !slot.sprite->Texture()) slot.sprite->SetTexture(0, slot.texture);
  }
}

StageFixture& StageRunner::Fixture() {
  // Created on first use, so a runner that never loads a stage leaves the working folder
  // unchanged.
  if (!fixture_) fixture_ = std::make_unique<StageFixture>();
  return *fixture_;
}

// The order matters: the files must exist before LoadList reads the list, and MapState must be
// selected before RestartStage starts map 1.
void StageRunner::Load(const FixtureStage& stage) {
  StageFixture& fx = Fixture();
  fx.AddStage(stage);
  fx.LoadList();
  fx.Select(stage.world, stage.stage, 1);
  RestartStage();
  PrepareSlots();  // the map's own sheets (layers, chip set) were loaded without files
  CurrentScene = SceneStage;
}

void StageRunner::Buttons(int buttons) { SetScriptedButtons(buttons); }

void StageRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    Luna3D::Clear(0xff5a5a78);
    UpdateInput();
    UpdateStageScene();
    CTexture::UpdateAhead();  // what the platform's present does after each frame
    // Counts frames across every Step call since construction.
    ++frames_;
  }
}

void StageRunner::FinishDecodingAhead() {
  // Returns silently once the 30 seconds are up, so a caller that needs every texture must check
  // AheadReady itself.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!CTexture::AheadReady() && std::chrono::steady_clock::now() < until) {
    CTexture::UpdateAhead();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<QuadRecord> StageRunner::Quads(int slot) {
  std::vector<QuadRecord> out;
  CSprite2D* s = SlotSprite(slot);
  // A slot with no sprite yields no quads; with no texture the scale is 1, so source values stay
  // in texture coordinates.
  if (!s) return out;
  const std::vector<SpriteVertex>& v = s->Vertices();
  const CTexture* t = s->Texture();
  float tw = t ? static_cast<float>(t->ImageWidth()) : 1.0f, th = t ? static_cast<float>(t->ImageHeight()) : 1.0f;
  // Vertices come in groups of six, one quad each; a trailing group shorter than six is skipped.
  for (size_t i = 0; i + 5 < v.size(); i += 6) {
    // Vertices: top-left, top-right, bottom-right, then bottom-right, bottom-left, top-left.
    const SpriteVertex &tl = v[i], &tr = v[i + 1], &br = v[i + 2];
    QuadRecord q{};
    q.x = tl.x;
    q.y = tl.y;
    // Edge lengths, not coordinate differences, so a rotated quad keeps its size: top-left (0,0)
    // and top-right (30,40) give w 50.
    q.w = std::hypot(tr.x - tl.x, tr.y - tl.y);
    q.h = std::hypot(br.x - tr.x, br.y - tr.y);
    // With the 1024-wide test texture, u 0.25 becomes source x 256.
    q.sx = tl.u * tw;
    q.sy = tl.v * th;
    q.sw = (tr.u - tl.u) * tw;
    q.sh = (br.v - tr.v) * th;
    q.argb = tl.color;
    out.push_back(q);
  }
  return out;
}
