// The music engine on arbitrary track files: open, loop, play and mix a little of each.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/BGMPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process: headless mode, engine start-up and root 0 set to a fresh temporary
  // folder, falling back to /tmp when mkdtemp fails.
  static const std::string dir = [] {
    char pattern[] = "/tmp/dodeza-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    BGM_SetHeadlessForTest(true);
    BGM_Initialize(nullptr);
    BGM_SetRootPath(0, made ? made : "/tmp", "");
    return std::string(made ? made : "/tmp");
  }();
  const std::string path = dir + "/track.ogg";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) fwrite(data, 1, size, f);
  fclose(f);
  if (BGMObject* track = BGM_CreateFromFile("track.ogg", 1)) {
    // The first two input bytes pick the loop start (times 64) and length (times 256), so starts
    // run 0..16320 and lengths 0..65280.
    track->SetLoop(size > 0 ? data[0] * 64 : 0, size > 1 ? data[1] * 256 : 0);
    track->Play();
    std::vector<float> out(2 * 8192);
    // Two floats for each of the 8192 frames rendered.
    BGM_RenderForTest(out.data(), 8192);
    track->Release(1);
  }
  // Removed so the next input starts without this file.
  unlink(path.c_str());
  return 0;
}
