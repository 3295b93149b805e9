// No quad the game draws on the sample set cuts a cell that is clear in every pixel (an enemy, an
// object, a shot, an effect or a HUD piece the player never sees: most sheets the game cuts at
// places of its own are clear but for the cells the generator lists) or one flat opaque colour (a
// figure shown as a box of its sheet's ground: a cell missing from a sheet that is not clear).
// The walk: stage 1-1 with every effect kind spawned, the pickups sparkling and every spell cast,
// the galleries of stages 1-1 to 1-6 with the heroine busy beside their exhibits (hurt now and
// then, so they die), and every boss fight with each phase cut short.
// DODEZA_BLANK_DRAWS_THOROUGH=1 makes it a developer's long tour: a stop beside every object of
// every map, three times with other spells, and Hina's race.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BlankDraws.h"
#include "SampleGame.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_blank_draws_test {

namespace {

constexpr int kEffectKinds = 68, kSpells = 26;
constexpr int kKindCoin = 100;  // then the extra life and the heart
constexpr int kFirstBoss = 301, kLastBoss = 309, kHinaRace = 303, kSheepCount = 308;

bool Thorough() {
  const char* v = std::getenv("DODEZA_BLANK_DRAWS_THOROUGH");
  return v && *v && std::string(v) != "0";
}

// Buttons of a busy heroine at frame f: runs one way then the other (or `towards`), jumps, casts,
// dashes, aims up and down.
int Busy(int f, int towards = 0) {
  int b = towards ? towards : ((f / 45) % 2 ? BtnLeft : BtnRight);
  if (f % 50 < 14) b |= BtnJump;
  if (f % 16 < 2) b |= BtnMagic;
  if (f % 200 > 150) b |= BtnDash;
  if (f % 300 > 240) b |= (f / 300) % 2 ? BtnUp : BtnDown;
  return b;
}

// Every awake object within `reach` of her that shots can hurt takes a hit.
void HurtNearby(float reach) {
  const std::vector<cEnemyObjectBase*> objects = ObjectLists::EnemyObjects;  // a death may add coins
  for (cEnemyObjectBase* o : objects)
    if (o->isAwake && o->shootable && o->hp > 0 && std::fabs(o->x - Player.posX) < reach) o->Damage(1);
}

// One step of the walk: she cannot be hurt or run out of life, and a talk is read on.
void Step(SampleGame& game, int f, int buttons) {
  Player.noDamage = 1;
  if (Player.life < 3) Player.life = 3;
  game.Step(1, StageState.talkActive ? (f % 2 ? BtnMagic : 0) : buttons);
}

// `frames` busy frames (fewer when the stage ends), hurting what stands near every 40.
void Busy(SampleGame& game, int frames, int seed) {
  for (int f = 0; f < frames && CurrentScene == SceneStage; ++f) {
    if (f % 40 == 39) HurtNearby(500.0f);
    Step(game, f, Busy(f + seed));
  }
}

// Loads map `map` of stage 1-`stage` afresh, as its door would, with her at x (when above 0). The
// stage starts over when `restart` asks, when it is another one or when its play has ended (a
// goal, a fall); its sheets are loaded again after a boss's end left the stage. A checkpoint she
// touched is forgotten (a restart would go back to it).
void LoadMapAt(SampleGame& game, int stage, int map, float x, bool restart = false) {
  GameData.Checkpoint = CheckpointRecord{};
  const bool ended = StageState.stageCleared || StageState.playerDead || StageState.gameOver;
  if (restart || CurrentScene != SceneStage || MapState.stage != stage || ended)
    game.EnterStage(1, stage, CurrentScene != SceneStage);
  MapState.map = map;
  ClearObjectLists();
  LoadMap();
  int px = static_cast<int>(x), py = static_cast<int>(Player.posY) - 40;
  if (x > 0) Player.SetPosition(px, py);
}

// Stage 1-1: every effect kind spawned beside her with a few parameters, the pickups lying long
// enough to sparkle, then every spell cast.
void EffectsPickupsAndSpells(SampleGame& game, BlankDrawWatch& watch) {
  LoadMapAt(game, 1, 1, 0);
  for (int kind = 1; kind <= kEffectKinds; ++kind) {
    watch.SetContext("effect kind " + std::to_string(kind));
    for (int param : {0, 1, 3, 6, 12}) {
      SpawnEffect(Player.posX + 60, Player.posY - 40, kind, param, 0x1000 * param);
      game.Step(3);
    }
    game.Step(30);
  }
  watch.SetContext("pickups");
  for (int k = 0; k < 3; ++k) CreateEnemyObject(Player.posX + 100 + 60 * k, Player.posY - 40, kKindCoin + k, 0, 0, 0, 0);
  game.Step(400);
  for (int magic = 1; magic <= kSpells; ++magic) {
    watch.SetContext("spell " + std::to_string(magic));
    LoadMapAt(game, 1, 1, 0);
    Player.magic = magic;
    Busy(game, Thorough() ? 400 : 120, magic * 13);
  }
}

// The galleries' maps (not 1-5's street and talk hall, whose meetings draw their visitor before
// her sheet is loaded, nor the boss rooms): she stops every `spacing` pixels along the objects,
// waits while what stands there wakes, then is busy. The long tour loads the map afresh for a
// stop beside every object.
void Galleries(SampleGame& game, BlankDrawWatch& watch) {
  const bool thorough = Thorough();
  const float spacing = thorough ? 80.0f : 700.0f;
  int seed = 0;
  for (int pass = 0; pass < (thorough ? 3 : 1); ++pass) {
    for (int stage = 1; stage <= 6; ++stage) {
      const StageRoot* root = FindStageRoot(1, stage);
      if (!root) continue;
      for (const MapRecord& record : root->maps) {
        if (stage == 5 && record.map >= 4) continue;
        LoadMapAt(game, stage, record.map, 0);
        if (CurrentBoss) continue;
        std::vector<float> stops;
        for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
          if (stops.empty() || std::fabs(o->x - stops.back()) >= spacing) stops.push_back(o->x);
        for (float x : stops) {
          watch.SetContext("1-" + std::to_string(stage) + " map " + std::to_string(record.map) + " x " +
                           std::to_string(static_cast<int>(x)));
          if (thorough || CurrentScene != SceneStage) {
            LoadMapAt(game, stage, record.map, x - 150.0f);
          } else {
            int px = static_cast<int>(x) - 150, py = static_cast<int>(Player.posY) - 40;
            Player.SetPosition(px, py);
          }
          Player.magic = 1 + (seed + 9 * pass) % kSpells;
          for (int f = 0; f < (thorough ? 150 : 20) && CurrentScene == SceneStage; ++f) Step(game, f, 0);
          Busy(game, thorough ? 250 : 60, seed);
          seed += 7;
        }
      }
    }
  }
}

// Each boss from her opening scene through her fight, each phase ended after a while, to what
// follows her defeat. Hina's race, a long run behind the scrolling view, only on the long tour.
void Bosses(SampleGame& game, BlankDrawWatch& watch) {
  const bool thorough = Thorough();
  const int phase = thorough ? 900 : 200;
  for (int kind = kFirstBoss; kind <= kLastBoss; ++kind) {
    if (kind == kHinaRace && !thorough) continue;
    watch.SetContext("boss " + std::to_string(kind));
    LoadMapAt(game, 6, MapPlacingKind(1, 6, kind), 0, true);
    ASSERT_TRUE(CurrentBoss) << kind;
    const int limit = kind == kHinaRace ? 60 * 400 : 60 * 150;
    for (int f = 0; f < limit && CurrentScene == SceneStage && CurrentBoss; ++f) {
      if (!StageState.talkActive) {
        if (f % 40 == 39) HurtNearby(600.0f);
        if (kind != kHinaRace && f % phase == phase - 1 && CurrentBoss->hp > 0) CurrentBoss->hp = 0;
        if (kind == kSheepCount && f == 3 * phase) CurrentBoss->counter = 990;  // the count's end
        if (f % 1500 == 0) Player.magic = 1 + (f / 1500 + kind) % kSpells;
      }
      const int towards = kind == kHinaRace || CurrentBoss->x > Player.posX ? BtnRight : BtnLeft;
      Step(game, f, Busy(f, kind == kHinaRace || (f / 300) % 2 ? towards : 0));
    }
    EXPECT_FALSE(CurrentBoss && CurrentScene == SceneStage) << "boss " << kind << " still fights";
    watch.SetContext("after boss " + std::to_string(kind));
    for (int f = 0; f < (thorough ? 3600 : 300) && CurrentScene == SceneStage; ++f)
      game.Step(1, f % 20 == 0 ? BtnMagic : 0);
  }
}

}  // namespace

TEST(SampleSet, NoQuadCutsAClearCellOrAFlatBox) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  BlankDrawWatch watch(game);
  ASSERT_NO_FATAL_FAILURE(EffectsPickupsAndSpells(game, watch));
  ASSERT_NO_FATAL_FAILURE(Galleries(game, watch));
  ASSERT_NO_FATAL_FAILURE(Bosses(game, watch));
  const std::string blank = watch.Unexpected();
  EXPECT_TRUE(blank.empty()) << blank;
  if (Thorough()) std::printf("%s", watch.Report().c_str());
  game.Stop();
}

}  // namespace sample_blank_draws_test
}  // namespace
