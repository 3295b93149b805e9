// Every boss of the sample set's hall fought to her end in the real game on the generated data,
// from a new game in slot 1: the heroine unhurt, her magic fired and the talks read on every
// other frame, each fight phase's HP drained a while into it (as a last hit would leave it).
// Lusha's fight runs from her approach through both white fades, the closing scenes and her warp
// to the map after hers: the fades put everyone on fixed spots of her arena, which must have
// ground there, and the second switches its pictures to graphics set 80.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SpriteSlots.h"
#include "enemies/BossHina.h"
#include "game/GameMain.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_boss_ends_test {

namespace {

// Long enough into a phase for her attacks to be at work, short enough to keep the walk cheap.
constexpr int kPhaseFrames = 120;
constexpr int kLusha = 307, kHinaRace = 303, kSheep = 308, kDoor = 220;
constexpr int kLushaFirstFade = 10, kLushaLastFade = 20, kFadeMoveFrame = 260;

enum class End { WorldMap, Title, NextMap };

struct Case {
  int kind;
  std::vector<int> fights;  // the states whose HP is drained
  End end;
  int frames;  // at most, from her map's load to her end
};

// A solid chip whose top is where her feet are, under her centre.
bool GroundUnderHer() {
  const float feet = Player.posY + static_cast<float>(Player.halfH);
  for (const cMapHitObjectBase* c : ObjectLists::MapChips)
    if (c->solid && c->left <= Player.posX && Player.posX <= c->right && c->top >= feet - 1.0f &&
        c->top <= feet + 1.0f)
      return true;
  return false;
}

// The picture in sprite slot `slot` was loaded from a file named `name`.
bool SlotHolds(int slot, const std::string& name) {
  const CTexture* t = SpriteSlots[slot].texture;
  if (!t) return false;
  const std::string& key = t->Key();
  return key.size() >= name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0;
}

// What happened on the way to her end.
struct Seen {
  bool died = false;
  int fadeMoves = 0;        // fades whose move was looked at
  int fadeMovesOnGround = 0;
  bool set80AfterLastFade = false;
  bool ended = false;
};

bool Ended(const Case& c, int map) {
  switch (c.end) {
    case End::WorldMap: return CurrentScene == SceneStageSelect;
    case End::Title: return CurrentScene == SceneTitle;
    case End::NextMap:
      return CurrentScene == SceneStage && MapState.map == map + 1 && StageState.doorWarp == 0 &&
             !StageState.bossPresent;
  }
  return false;
}

// Through her door in the hall: she stands in front of it and presses Up. True once she is
// standing in the room behind it, having come down no more than a step.
bool ThroughHerDoor(SampleGame& game, int map) {
  for (const Placed& d : PlacedOfKind(kDoor)) {
    if (d.mode != map) continue;
    int x = static_cast<int>(d.x), y = static_cast<int>(Player.posY);
    Player.SetPosition(x, y);
    game.Step(10);
    game.Press(BtnUp, 0);
    if (!game.StepUntil([map] { return MapState.map == map && StageState.doorWarp == 0; }, 200)) return false;
    const float arrived = Player.posY;
    return game.StepUntil([] { return Player.onGround == 1; }, 30) && Player.posY - arrived <= 40.0f;
  }
  return false;
}

// Her map entered as a player enters it (Lusha's through her door in the hall; the others loaded
// as their doors would), then played until her end.
Seen Fight(SampleGame& game, const Case& c) {
  Seen seen;
  game.EnterStage(1, 6);
  const int map = MapPlacingKind(1, 6, c.kind);
  EXPECT_GT(map, 0);
  if (c.kind == kLusha) {
    EXPECT_TRUE(ThroughHerDoor(game, map)) << "her door in the hall puts the heroine down on her floor";
  } else {
    MapState.map = map;
    ClearObjectLists();
    LoadMap();
  }
  if (!CurrentBoss) {
    ADD_FAILURE() << "no boss on her map";
    return seen;
  }
  int previous = -1, inPhase = 0, lookedAt = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    if (Ended(c, map)) {
      seen.ended = true;
      break;
    }
    cBossBase* boss = StageState.bossPresent && CurrentScene == SceneStage ? CurrentBoss.get() : nullptr;
    if (boss) {
      inPhase = boss->state == previous ? inPhase + 1 : 0;
      previous = boss->state;
      const bool fighting = std::find(c.fights.begin(), c.fights.end(), boss->state) != c.fights.end();
      if (fighting && inPhase >= kPhaseFrames && boss->hp > 0.0f) boss->hp = 0.0f;
      // Behind each white fade everyone stands still on the spots it gave them until the scene
      // after it ends: she must stand on ground there, or the pit takes her once play goes on.
      const int fade = boss->state == kLushaFirstFade ? 1 : boss->state == kLushaLastFade ? 2 : 0;
      if (c.kind == kLusha && fade > lookedAt && boss->stateTimer >= kFadeMoveFrame) {
        lookedAt = fade;
        ++seen.fadeMoves;
        EXPECT_FLOAT_EQ(Player.posX, 360.0f) << "fade " << fade;
        EXPECT_FLOAT_EQ(Player.posY, 1450.0f) << "fade " << fade;
        if (GroundUnderHer()) ++seen.fadeMovesOnGround;
        if (fade == 2)
          seen.set80AfterLastFade = GraphicsSetId == 80 && SlotHolds(5, "img/bg/8_1_b.png") &&
                                    SlotHolds(6, "img/bg/8_1_m.png") && SlotHolds(7, "img/bg/8_1_f.png") &&
                                    SlotHolds(8, "img/mapchip/chipset_16.png");
      }
      // Pictures of the scenes and fights (with DODEZA_SCREENSHOT_DIR), half a second into each.
      const int pictured[] = {1, 5, 11, 12, 14, 16, 21, 22};
      if (c.kind == kLusha && inPhase == 30 && std::find(std::begin(pictured), std::end(pictured), boss->state) !=
                                                    std::end(pictured))
        game.Screenshot("lusha-state-" + std::to_string(boss->state));
      if (c.kind == kSheep && boss->state == 4 && inPhase == kPhaseFrames) boss->counter = 990;  // the count's end
      if (c.kind == kHinaRace) {
        // The mid-bosses the race calls are shot down a while after they come.
        for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
          if (o->kind == static_cast<Boss_Hina*>(boss)->calledKind && o->hp > 0 && inPhase % kPhaseFrames == 0)
            o->hp = 0.0f;
      }
    }
    Player.noDamage = 1;
    const bool run = c.kind == kHinaRace && !StageState.talkActive;
    game.Step(1, (frame % 2 ? BtnMagic : 0) | (run ? BtnRight : 0));
    if (StageState.playerDead || Player.life <= 0) seen.died = true;
  }
  return seen;
}

}  // namespace

TEST(SampleSet, EveryBossFightPlaysToItsEnd) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.SkipRasterising();
  NewGameToTheWorldMap(game);
  ASSERT_FALSE(HasFatalFailure());
  // Lusha first: hers is the first clear of stage 1-6 in the slot, which her end saves.
  const Case cases[] = {
      {kLusha, {5, 7, 9, 12, 14, 16}, End::NextMap, 60 * 150},
      {301, {3, 5}, End::WorldMap, 60 * 60},
      {302, {3, 5}, End::WorldMap, 60 * 60},
      {kHinaRace, {}, End::WorldMap, 60 * 240},
      {304, {3, 5, 7}, End::WorldMap, 60 * 60},
      {305, {3, 5, 7}, End::WorldMap, 60 * 60},
      {kSheep, {}, End::WorldMap, 60 * 60},
      {306, {5, 7, 9, 11}, End::Title, 60 * 150},
      {309, {5, 7, 9, 11}, End::Title, 60 * 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Seen seen = Fight(game, c);
    EXPECT_TRUE(seen.ended) << "her end not reached; boss state "
                            << (StageState.bossPresent && CurrentBoss ? CurrentBoss->state : -1);
    EXPECT_FALSE(seen.died);
    if (c.kind != kLusha) continue;
    EXPECT_EQ(seen.fadeMoves, 2);
    EXPECT_EQ(seen.fadeMovesOnGround, 2) << "ground under her at each fade's move";
    EXPECT_TRUE(seen.set80AfterLastFade) << "graphics set 80's pictures after the last fade";
    // The extra ending's records: the story's end, unhurt, in time, with few deaths.
    for (int a : {36, 37, 39, 42}) EXPECT_EQ(AchievementData.state[a], 2) << "achievement " << a;
    // Standing on the map after hers, where the warp put her, a door back to the hall beside her.
    game.Step(60);
    game.Screenshot("lusha-next-map");
    EXPECT_EQ(StageState.playerDead, 0);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_NEAR(Player.posX, 9360.0f, 1.0f);
    EXPECT_NEAR(Player.posY + static_cast<float>(Player.halfH), 680.0f, 1.0f) << "on the floor under the warp";
    bool doorBack = false;
    for (const Placed& d : PlacedOfKind(kDoor)) doorBack |= d.mode == 1 && d.x > Player.posX && d.x < Player.posX + 400.0f;
    EXPECT_TRUE(doorBack) << "a door back to the hall by where she arrives";
    // The slot as saved says so.
    EXPECT_TRUE(LoadSlotSave(0) && GameData.stageClear[StageIndex(1, 6)] == 1) << "the slot saved with her clear";
    GameData.stageClear[StageIndex(1, 6)] = 0;
  }
  game.Stop();
}

}  // namespace sample_boss_ends_test
}  // namespace
