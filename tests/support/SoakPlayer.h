#pragma once
// The soak player: a player who never stops. Seeded random buttons (a held set of directions,
// Jump, Dash, Magic, ChangeF and Remove that changes every 10 to 60 frames) drive the real stage
// frame over a fixture field holding one object of every kind the factory makes, with one boss
// chosen by the seed. A watchdog looks for what a player would feel as a fault, and the run ends
// with a hash of the state, the same for the same seed on every build.
//
//   SoakOptions o;
//   o.seed = 3;
//   o.frames = 20000;
//   SoakResult r = RunSoak(o);        // r.events empty: nothing the watchdog objects to
//
// The flow around the field: 60 frames after a death the stage restarts (unless the death
// sequence restarted it itself); a stage left for the world map or the title, or a clear held for
// 600 frames, starts it again. As object kinds, bosses and the stage flow get their behaviour,
// the soak plays them with no change here; a new kind number is picked up from the factory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/StageFixture.h"

// What the watchdog reports.
struct SoakEvent {
  int64_t frame = 0;
  std::string what;
};

// The periodic report.
struct SoakReport {
  int64_t frame = 0;
  long residentKb = 0;  // the process's resident memory
  size_t objects = 0;   // EnemyObjects
  int deaths = 0;
  int restarts = 0;
  uint64_t hash = 0;
};

struct SoakOptions {
  uint32_t seed = 1;
  int64_t frames = 20000;
  int64_t reportEvery = 0;  // > 0: onReport every that many frames
  std::function<void(const SoakReport&)> onReport;
  std::function<void(int64_t frame)> beforeFrame;  // tests: called before each frame's step
  int bossKind = -1;  // the field's boss: -1 the seed's (SoakBossKind), 0 none, else that kind
  // Small pictures for every file the talks load on their first frames, so that there is
  // something to decode (the field has none of the game's pictures otherwise).
  bool talkPictures = false;
  bool decodeAhead = true;  // false: the talks' pictures are decoded when they are loaded
};

struct SoakResult {
  int64_t frames = 0;
  int deaths = 0;
  int restarts = 0;  // deaths, exits and clears that the soak restarted from
  long peakResidentKb = 0;  // the largest resident memory seen (sampled every 1000 frames)
  uint64_t hash = 0;
  std::vector<SoakEvent> events;  // the first 50 the watchdog raised
  int64_t eventCount = 0;
};

// Frames of stuck push-out in a row that count as a soft lock.
constexpr int kSoakStuckLimit = 600;

// The field: 200 x 40 tiles of floor with pits, steps, platforms, slopes and ice; the start near
// the left; every list-object kind spread along it; the boss of `bossKind` (301..309) near the
// start, or none for 0.
FixtureStage SoakFieldStage(int bossKind);
// The boss the seed plays: 301 to 309 in turn.
int SoakBossKind(uint32_t seed);
// An 8 x 8 picture under every name the talks load on their first frames: the scenes' sheets and
// event pictures, and the meetings' NPC sheets.
void WriteTalkPictures(StageFixture& fixture);

// Whether her box overlaps the square of a solid chip.
bool PlayerInsideSolidChip();

// A hash of the heroine (position, speed, life, lives, money, magics), every object (kind,
// position, hp) and the boss (position, hp, state).
uint64_t SoakStateHash();

SoakResult RunSoak(const SoakOptions& options);
