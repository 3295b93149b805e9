// The soak player in the test command: a few seeds of play with no watchdog finding, the same
// seed giving the same state twice, and a watchdog that does see the faults it looks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/CTexture.h"
#include "stage/Map.h"
#include "stage/ObjectLists.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/SoakPlayer.h"

namespace {
namespace soak_test {

namespace {
std::string Findings(const SoakResult& r) {
  std::string out;
  for (const SoakEvent& e : r.events) out += "frame " + std::to_string(e.frame) + ": " + e.what + "\n";
  return out;
}
}  // namespace

TEST(Soak, SeveralSeedsPlayWithoutAFinding) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    SoakOptions o;
    o.seed = seed;
    o.frames = 5000;
    const SoakResult r = RunSoak(o);
    EXPECT_EQ(r.frames, 5000);
    EXPECT_EQ(r.eventCount, 0) << Findings(r);
  }
}

TEST(Soak, TheSameSeedGivesTheSameStateTwice) {
  SoakOptions o;
  o.seed = 5;
  o.frames = 2000;
  const SoakResult a = RunSoak(o);
  const SoakResult b = RunSoak(o);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.deaths, b.deaths);
  EXPECT_EQ(a.restarts, b.restarts);
  o.seed = 6;
  EXPECT_NE(RunSoak(o).hash, a.hash) << "another seed plays another game";
}

// Each fault put into a short run on purpose is reported once, at the frame it shows.
TEST(Soak, TheWatchdogSeesWhatAPlayerWouldFeel) {
  struct Case {
    const char* what;      // the start of the finding
    int64_t from;          // frames from which the fault is put in before each frame
    int64_t expectedFrame; // where the finding comes (0: anywhere after `from`)
    std::function<void()> fault;
  };
  const Case cases[] = {
      // Head in the floor near the map's left edge, held there before every frame: the push-out
      // never gets her out.
      {"stuck push-out", 100, 0,
       [] {
         Player.x = Player.posX = 0.0f;
         Player.y = Player.posY = 1440.0f;  // the floor's top row spans 1400 to 1440
         Player.vy = 0.0f;
         Player.motion = 0;
         Player.magic = 0;
       }},
      {"the heroine's position or speed is not finite", 100, 100, [] { Player.x = NAN; }},
      {"the heroine is outside the map", 100, 100,
       [] {
         StageState.playerDead = 1;
         Player.x = -500.0f;
       }},
      {"an object of kind", 100, 100,
       [] {
         if (!ObjectLists::EnemyObjects.empty()) ObjectLists::EnemyObjects.back()->x = 1e9f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoakOptions o;
    o.frames = c.from + kSoakStuckLimit + 60;
    o.bossKind = 0;  // a boss's approach walk and talk would move or freeze her
    o.beforeFrame = [&c](int64_t frame) {
      if (frame >= c.from) c.fault();
    };
    const SoakResult r = RunSoak(o);
    ASSERT_GE(r.eventCount, 1);
    EXPECT_EQ(r.events[0].what.rfind(c.what, 0), 0u) << Findings(r);
    if (c.expectedFrame) {
      EXPECT_EQ(r.events[0].frame, c.expectedFrame);
    }
  }
}

// Decoding the talks' pictures ahead changes nothing in play: the seed of each boss gives the same
// state with and without it, and it did decode pictures ahead.
TEST(Soak, DecodingTalkPicturesAheadChangesNothingInPlay) {
  int decodedAhead = 0;
  for (uint32_t seed = 1; seed <= 9; ++seed) {  // the nine bosses in turn
    SCOPED_TRACE(seed);
    SoakOptions o;
    o.seed = seed;
    o.frames = 2000;
    o.talkPictures = true;
    o.decodeAhead = false;
    const SoakResult without = RunSoak(o);
    const int before = CTexture::AheadDecodeCount();
    o.decodeAhead = true;
    const SoakResult ahead = RunSoak(o);
    decodedAhead += CTexture::AheadDecodeCount() - before;
    EXPECT_EQ(ahead.hash, without.hash);
    EXPECT_EQ(ahead.deaths, without.deaths);
    EXPECT_EQ(ahead.restarts, without.restarts);
    EXPECT_EQ(ahead.eventCount, 0) << Findings(ahead);
  }
  EXPECT_GT(decodedAhead, 0);
}

}  // namespace soak_test
}  // namespace
