#include "support/SoakPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/GameMain.h"
#include "core/Input.h"
#include "core/SaveFolder.h"
#include "platform/CTexture.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"
#include "support/PngWriter.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "talk/LushaScenes.h"
#include "talk/TalkAsukaScenes.h"
#include "talk/TalkEventScenes.h"
#include "talk/TalkFalilinaScenes.h"
#include "talk/TalkHina02EndScenes.h"
#include "talk/TalkHina02Scenes.h"
#include "talk/TalkHinaScenes.h"
#include "talk/TalkHitujiScenes.h"
#include "talk/TalkScene.h"
#include "talk/TalkTubakiScenes.h"

namespace {

constexpr int kFieldWidth = 200;
constexpr int kFieldHeight = 40;
constexpr int kFloorRow = 36;           // the floor's top row; rows below it are solid too
constexpr int kRestartAfterDeath = 60;  // frames of a death the stage frame does nothing with
constexpr int kRestartAfterClear = 600; // frames of a clear that leads nowhere
constexpr size_t kKeptEvents = 50;

// The buttons' own generator (splitmix64), apart from the game's rand, which starts at 1 as in
// the game.
class ButtonRandom {
 public:
  explicit ButtonRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }

 private:
  uint64_t state_;
};

// A held set: rightward more often than leftward, so that she crosses the field.
int RandomButtons(ButtonRandom& r) {
  int b = 0;
  const int side = r.Below(100);
  if (side < 45) {
    b |= BtnRight;
  } else if (side < 75) {
    b |= BtnLeft;
  }
  if (r.Percent(10)) b |= BtnUp;
  if (r.Percent(15)) b |= BtnDown;
  if (r.Percent(40)) b |= BtnJump;
  if (r.Percent(40)) b |= BtnDash;
  if (r.Percent(30)) b |= BtnMagic;
  if (r.Percent(5)) b |= BtnChangeF;
  if (r.Percent(3)) b |= BtnRemove;
  return b;
}

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// FNV-1a over the bytes of each value.
class Hash {
 public:
  template <class T>
  void Add(T v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char c : bytes) h_ = (h_ ^ c) * 0x100000001B3ull;
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// What a player would feel as a fault. Each finding is raised once when it begins; it may be
// raised again after it has ended.
class Watchdog {
 public:
  explicit Watchdog(SoakResult& result) : result_(result) {}

  void Check(int64_t frame) {
    frame_ = frame;
    // The push-out runs only in the physics step; through a death or a game over the flag keeps
    // its last value while nothing moves her, which is no soft lock.
    const bool physicsRuns = StageState.playerDead == 0 && StageState.gameOver == 0;
    if (physicsRuns) stuckRun_ = Player.stuck ? stuckRun_ + 1 : 0;
    Raise(kStuck, stuckRun_ >= kSoakStuckLimit, [] {
      return Format("stuck push-out for %d frames in a row at (%.1f, %.1f)", kSoakStuckLimit, Player.x, Player.y);
    });
    const bool finite = Finite(Player.x, Player.y) && Finite(Player.posX, Player.posY) && Finite(Player.vx, Player.vy);
    Raise(kNonFinite, !finite, [] { return std::string("the heroine's position or speed is not finite"); });
    const float w = static_cast<float>(CurrentMap.widthPx), h = static_cast<float>(CurrentMap.heightPx);
    // A pit takes her 200 px below the map, but not while she is invincible after a hit: she may
    // fall on at up to 9 px a frame for the rest of those frames first.
    const float pitDepth = 200.0f + 9.0f * static_cast<float>(Player.hurtInvincibleFrames) + 200.0f;
    const bool outside = finite && (Player.posX < -80.0f || Player.posX > w + 40.0f || Player.posY < -2040.0f ||
                                    Player.posY > h + pitDepth);
    Raise(kOutside, outside,
          [] { return Format("the heroine is outside the map at (%.1f, %.1f)", Player.posX, Player.posY); });

    const cEnemyObjectBase* runaway = nullptr;
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (RunsAway(o->x, o->y, o->wakeRange, o->kind != kKindDivingBird)) {
        runaway = o;
        break;
      }
    }
    const bool bossAway = CurrentBoss && RunsAway(CurrentBoss->x, CurrentBoss->y, 0);
    Raise(kRunaway, runaway || bossAway, [&] {
      if (runaway) return Format("an object of kind %d ran away to (%g, %g)", runaway->kind, runaway->x, runaway->y);
      return Format("the boss ran away to (%g, %g)", CurrentBoss->x, CurrentBoss->y);
    });
  }

  // Right after a restart: her box may not stand in a solid chip.
  void CheckRestart(int64_t frame) {
    frame_ = frame;
    Raise(kRestartInChip, PlayerInsideSolidChip(), [] {
      return Format("a restart placed her inside a solid chip at (%.1f, %.1f)", Player.x, Player.y);
    });
    active_[kRestartInChip] = false;
  }

 private:
  enum Kind { kStuck, kNonFinite, kOutside, kRunaway, kRestartInChip, kKinds };

  // Beyond the map by more than its wake range and a screen: nothing in the game sends an object
  // there and back.
  // A bird released by the big bird (kind 75) dives until it is level with her and is removed
  // only 1800 px from her sideways: while she stays above it, it dives on below the map, unseen
  // and harmless, until she moves away. Only its sideways course counts.
  static constexpr int kKindDivingBird = 75;

  static bool RunsAway(float x, float y, int wakeRange, bool vertically = true) {
    if (!Finite(x, y)) return true;
    const float margin = 2000.0f + static_cast<float>(wakeRange > 0 ? wakeRange : 0);
    const bool sideways = x < -40.0f - margin || x > static_cast<float>(CurrentMap.widthPx) + margin;
    return sideways ||
           (vertically && (y < -40.0f - margin || y > static_cast<float>(CurrentMap.heightPx) + margin));
  }

  __attribute__((format(printf, 1, 2))) static std::string Format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
  }

  // Counts a finding when it begins; the text is made only for the ones kept.
  template <class Describe>
  void Raise(Kind kind, bool now, Describe describe) {
    const bool was = active_[kind];
    active_[kind] = now;
    if (!now || was) return;
    ++result_.eventCount;
    if (result_.events.size() < kKeptEvents) result_.events.push_back(SoakEvent{frame_, describe()});
  }

  SoakResult& result_;
  int64_t frame_ = 0;
  int stuckRun_ = 0;
  bool active_[kKinds] = {};
};

}  // namespace

void WriteTalkPictures(StageFixture& fixture) {
  std::vector<std::string> paths = {"img/asuka.png", "img/tubaki.png"};
  const TalkScene* scenes[] = {
      &kTalkLushaStart, &kTalkLushaMid, &kTalkLushaEnd, &kTalkLushaAfter, &kTalkAsukaStart, &kTalkAsukaEnd,
      &kTalkAsuka02Start, &kTalkAsuka02End, &kTalkIntroWorld1, &kTalkMeetAsuka, &kTalkMeetTubaki,
      &kTalkIntroWorld3, &kTalkIntroWorld4, &kTalkIntroWorld5, &kTalkIntroWorld6, &kTalkIntroSheepWorld,
      &kTalkIntroMoon, &kTalkFalilinaStart, &kTalkFalilinaEnd, &kTalkHina02End, &kTalkHina02EndOther,
      &kTalkHinaStart, &kTalkHinaEnd, &kTalkHinaAfter, &kTalkHitujiStart, &kTalkHitujiEnd, &kTalkTubakiStart,
      &kTalkTubakiEnd, &kTalkTubaki02Start, &kTalkTubaki02End, &TalkHina02StartScene(), &TalkHina02MidScene()};
  for (const TalkScene* scene : scenes) AddTalkStartPictures(*scene, paths);
  for (int i = 0; i < kEventImageCount; ++i)
    for (int layer : {1, 2})
      if (const char* file = EventImageFile(layer, i)) paths.emplace_back(file);
  std::vector<uint32_t> argb(64);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x040404u);
  const std::vector<uint8_t> png = MakePng(8, 8, argb);
  for (const std::string& path : paths) fixture.WriteFile(path, std::string(png.begin(), png.end()));
}

int SoakBossKind(uint32_t seed) { return 301 + static_cast<int>((seed + 8) % 9); }

FixtureStage SoakFieldStage(int bossKind) {
  std::vector<std::string> rows(kFieldHeight, std::string(kFieldWidth, '.'));
  auto fill = [&](int row, int from, int to, char chip) {
    for (int c = from; c <= to; ++c) rows[static_cast<size_t>(row)][static_cast<size_t>(c)] = chip;
  };
  for (int r = kFloorRow; r < kFieldHeight; ++r) fill(r, 0, kFieldWidth - 1, '#');
  // Pits down to the bottom of the map.
  for (int pit : {40, 95, 150})
    for (int r = kFloorRow; r < kFieldHeight; ++r) fill(r, pit, pit + 2, '.');
  // Steps, a wall to jump, platforms solid and one-way, slopes up and down, and ice.
  fill(kFloorRow - 1, 20, 23, '#');
  fill(kFloorRow - 2, 22, 23, '#');
  fill(kFloorRow - 3, 60, 60, '#');
  fill(kFloorRow - 2, 60, 60, '#');
  fill(kFloorRow - 1, 60, 60, '#');
  fill(kFloorRow - 4, 70, 76, '=');
  fill(kFloorRow - 5, 110, 116, '#');
  fill(kFloorRow - 1, 125, 125, '/');
  fill(kFloorRow - 1, 126, 130, '#');
  fill(kFloorRow - 1, 131, 131, '\\');
  fill(kFloorRow, 165, 180, '~');
  fill(kFloorRow - 6, 185, 190, '=');
  rows[kFloorRow - 1][5] = 'P';

  FixtureMap map = FixtureMap::FromPicture(rows);
  // Every list-object kind the factory makes, spread along the field above the floor, away from
  // the pits' columns.
  std::vector<int> kinds;
  for (int kind = 1; kind <= 424; ++kind)
    if (ObjectKindCreates(kind) && kind != 300 && !(kind >= 301 && kind <= 309)) kinds.push_back(kind);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const float column = 10.0f + 185.0f * static_cast<float>(i) / static_cast<float>(kinds.size());
    FixtureObject o;
    o.tileX = std::floor(column);
    o.tileY = static_cast<float>(kFloorRow - 2 - static_cast<int>(i % 3));
    o.kind = kinds[i];
    map.objects.push_back(o);
  }
  if (bossKind != 0) map.objects.push_back(FixtureObject{30, static_cast<float>(kFloorRow - 3), bossKind});
  FixtureStage stage;
  stage.world = 1;
  stage.stage = 1;
  stage.name = "Soak field";
  stage.maps = {map};
  return stage;
}

bool PlayerInsideSolidChip() {
  for (const cMapHitObjectBase* c : ObjectLists::MapChips) {
    if (!c->solid) continue;
    const float h = static_cast<float>(c->half);
    if (Player.boxLeft < c->x + h && c->x - h < Player.boxRight && Player.boxTop < c->y + h &&
        c->y - h < Player.boxBottom)
      return true;
  }
  return false;
}

uint64_t SoakStateHash() {
  Hash h;
  const cPlayer& p = Player;
  for (float v : {p.x, p.y, p.vx, p.vy}) h.Add(v);
  for (int32_t v : {p.life, p.lives, p.money, p.magic, p.magic2}) h.Add(v);
  h.Add(ObjectLists::EnemyObjects.size());
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    h.Add(o->kind);
    for (float v : {o->x, o->y, o->hp}) h.Add(v);
  }
  if (CurrentBoss) {
    for (float v : {CurrentBoss->x, CurrentBoss->y, CurrentBoss->hp}) h.Add(v);
    h.Add(CurrentBoss->state);
  }
  return h.Value();
}

SoakResult RunSoak(const SoakOptions& options) {
  SoakResult result;
  TempDir saves;  // whatever the stage flow saves stays out of the user's folder
  SetSaveFolderForTest(saves.path());
  StageRunner run;
  const FixtureStage stage =
      SoakFieldStage(options.bossKind < 0 ? SoakBossKind(options.seed) : options.bossKind);
  if (options.talkPictures) WriteTalkPictures(run.Fixture());
  CTexture::EnableDecodeAhead(options.decodeAhead);
  run.Load(stage);
  Player.lives = 5;

  auto restart = [&](int64_t frame, Watchdog& watchdog) {
    MapState.world = stage.world;
    MapState.stage = stage.stage;
    RestartStage();
    run.PrepareSlots();  // an exit to the title released the stage's sheets
    CurrentScene = SceneStage;
    ++result.restarts;
    watchdog.CheckRestart(frame);
  };

  ButtonRandom random(options.seed);
  Watchdog watchdog(result);
  int64_t nextChange = 0;
  int deadFrames = 0, clearFrames = 0;
  for (int64_t frame = 1; frame <= options.frames; ++frame) {
    if (frame > nextChange) {
      run.Buttons(RandomButtons(random));
      nextChange = frame + 10 + random.Below(51);
    }
    if (options.beforeFrame) options.beforeFrame(frame);
    const bool wasDead = StageState.playerDead == 1;
    run.Step(1);
    result.frames = frame;
    if (StageState.playerDead == 1 && !wasDead) ++result.deaths;
    watchdog.Check(frame);

    // A death or a clear that the stage frame does nothing with, or a stage that was left.
    deadFrames = (StageState.playerDead == 1 && StageState.deathTimer == 0) ? deadFrames + 1 : 0;
    clearFrames = (StageState.stageCleared == 1 && StageState.clearTimer == 0) ? clearFrames + 1 : 0;
    if (deadFrames >= kRestartAfterDeath || clearFrames >= kRestartAfterClear || CurrentScene != SceneStage) {
      restart(frame, watchdog);
      deadFrames = clearFrames = 0;
    }

    if (frame % 1000 == 0) result.peakResidentKb = std::max(result.peakResidentKb, ResidentKb());
    if (options.reportEvery > 0 && options.onReport && frame % options.reportEvery == 0)
      options.onReport(SoakReport{frame, ResidentKb(), ObjectLists::EnemyObjects.size(), result.deaths,
                                  result.restarts, SoakStateHash()});
  }
  result.peakResidentKb = std::max(result.peakResidentKb, ResidentKb());
  result.hash = SoakStateHash();
  DropTalkPicturesAhead();
  CTexture::EnableDecodeAhead(true);
  return result;
}
