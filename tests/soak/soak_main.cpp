// The long soak for people: `soak FRAMES SEED [REPORT_EVERY]` plays one seed on the soak field
// and prints a report line every REPORT_EVERY frames (default 100000) and a last line with the
// figures. Exit status 1 when the watchdog found anything. scripts/soak runs it over seeds.
// SOAK_TALK_PICTURES=1 gives the field small pictures for every file the talks load on their
// first frames; SOAK_DECODE_AHEAD=0 has them decoded only when they are loaded (the hashes of the
// two must be the same).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "support/SoakPlayer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FRAMES SEED [REPORT_EVERY]\n", argv[0]);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The game's own log (every sheet loaded and released) goes nowhere; the reports keep the
  // standard output.
  FILE* out = fdopen(dup(1), "w");
  if (!out || !std::freopen("/dev/null", "w", stdout)) out = stdout;
  SoakOptions o;
  o.frames = std::strtoll(argv[1], nullptr, 10);
  o.seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  o.reportEvery = argc > 3 ? std::strtoll(argv[3], nullptr, 10) : 100000;
  const char* pictures = std::getenv("SOAK_TALK_PICTURES");
  const char* ahead = std::getenv("SOAK_DECODE_AHEAD");
  o.talkPictures = pictures && std::strcmp(pictures, "1") == 0;
  o.decodeAhead = !(ahead && std::strcmp(ahead, "0") == 0);
  o.onReport = [&](const SoakReport& r) {
    std::fprintf(out, "seed %u frame %lld: %ld kB resident, %zu objects, %d deaths, %d restarts, hash %016llx\n",
                 o.seed, static_cast<long long>(r.frame), r.residentKb, r.objects, r.deaths, r.restarts,
                 static_cast<unsigned long long>(r.hash));
    std::fflush(out);
  };
  const auto start = std::chrono::steady_clock::now();
  const SoakResult r = RunSoak(o);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The pools live for the whole program, as in the game; they go the way the game's shutdown
  // takes them.
  ClearObjectLists();
  ClearCurrentBoss();
  DeleteObjectLists();
  for (const SoakEvent& e : r.events)
    std::fprintf(out, "seed %u frame %lld: %s\n", o.seed, static_cast<long long>(e.frame), e.what.c_str());
  std::fprintf(out,
               "seed %u: %lld frames in %.1f s, %d deaths, %d restarts, peak %ld kB resident, hash %016llx, "
               "%lld findings\n",
               o.seed, static_cast<long long>(r.frames), seconds, r.deaths, r.restarts, r.peakResidentKb,
               static_cast<unsigned long long>(r.hash), static_cast<long long>(r.eventCount));
  std::fflush(out);
  return r.eventCount == 0 ? 0 : 1;
}
