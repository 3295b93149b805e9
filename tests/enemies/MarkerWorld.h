#pragma once
// Helpers for the pickup, marker and sign tests: the gimmick world, a probe that sees which
// start-up sounds a frame started, and the stage's frame order for one object.
#include <cstring>
#include <string>
#include <vector>

#include "GimmickWorld.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "platform/LunaSound.h"
#include "support/StageFixture.h"
#include "support/StageRunner.h"
#include "support/WavWriter.h"

// Loads the named start-up sounds from short WAV files written into a fixture folder, so a
// test sees which of them started; the handles are released and emptied afterwards.
class SoundProbe {
 public:
  explicit SoundProbe(std::vector<std::string> files) : files_(std::move(files)) {
    const std::vector<uint8_t> wav = MakeWav(8000, 1, 8000 * 3);
    for (const std::string& f : files_) {
      fx_.WriteFile(f, std::string(wav.begin(), wav.end()));
      for (int i = 0; i < kSoundEffectCount + kCommonVoiceCount; ++i) {
        if (std::strcmp(SoundFileName(i), f.c_str()) == 0) {
          SoundHandles[i] = LunaSound::CreateFromFile(f.c_str());
          indexes_.push_back(i);
          break;
        }
      }
    }
  }
  ~SoundProbe() {
    for (int i : indexes_) {
      LunaSound::Release(SoundHandles[i]);
      SoundHandles[i] = -1;
    }
  }
  SoundProbe(const SoundProbe&) = delete;
  SoundProbe& operator=(const SoundProbe&) = delete;
  // Whether the sound started since the last look; stops it.
  bool Started(const char* file) {
    const int h = SoundHandle(file);
    const bool playing = h >= 0 && LunaSound::IsPlaying(h);
    LunaSound::Stop(h);
    return playing;
  }
  bool Loaded(const char* file) const { return SoundHandle(file) >= 0; }

 private:
  StageFixture fx_;
  std::vector<std::string> files_;
  std::vector<int> indexes_;
};

// One stage frame for one object: its draw (with the draw pass's count), its update, then its
// collision.
inline void StageFrame(cEnemyObjectBase& o) {
  o.DrawFrame();
  o.Update();
  o.Collide();
}

inline void PressOnly(int buttons) {
  InputState.pressed = buttons;
  InputState.held = 0;
  InputState.idle = 0;
}
