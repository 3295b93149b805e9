#pragma once
// Short-lived pictures (sparks, rings, dust, bursts, tints). 601 records live in EffectPool for the
// whole run; SpawnEffect (ObjectLists.h) hands them out in a ring and the stage draw advances and
// draws each active one once per drawn frame, so effects move on even while the world is held.
#include <cstdint>

class cEffectObjectBase {
 public:
  virtual ~cEffectObjectBase() = default;
  // x and y become the two integers.
  virtual void SetPosition(int* px, int* py) {
    x = static_cast<float>(*px);
    y = static_cast<float>(*py);
  }
  // One frame: frame += 1, the kind's move, its quad(s), then its end test.
  virtual void Update();

  int32_t r = 255, g = 255, b = 255;  // colour components 0..255
  int32_t frame = 0;                  // frames lived
  int32_t counter = 0;                // animation counter of kinds 2 and 3
  int32_t kind = 0;                   // 1..68; 0 once ended
  int32_t angle = 0;                  // Angle16 direction of motion
  int32_t spin = 0;                   // Angle16 rotation of the quad
  int32_t param = 0;                  // speed, size, variant or lifetime, by kind
  int32_t alpha = 255;                // opacity of the kinds that fade stepwise
  uint8_t active = 0;
  float x = 0.0f, y = 0.0f;           // map position
  float vx = 0.0f, vy = 0.0f;
  int32_t width = 10, height = 10;    // quad size of kind 46
};

constexpr int kEffectKindCount = 68;
// A kind's lifetime in frames (0: it ends only by its own rule) and the slot its quads use
// (0: it only spawns other effects); 0 for a kind outside 1..68.
int EffectKindEndFrame(int kind);
int EffectKindSlot(int kind);

// The one way colours are packed: each component clamped to 0..255 first, so a fade that ran
// below 0 or above 255 never wraps into a bright or wrong colour.
uint32_t PackArgb(int a, int r, int g, int b);
