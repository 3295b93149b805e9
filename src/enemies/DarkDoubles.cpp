#include "enemies/DarkDoubles.h"

#include <cmath>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

DarkAsuka::DarkAsuka() { ApplyConstructorValues(*this, ObjectClass::DarkAsuka); }
DarkTubaki::DarkTubaki() { ApplyConstructorValues(*this, ObjectClass::DarkTubaki); }
DarkHina::DarkHina() { ApplyConstructorValues(*this, ObjectClass::DarkHina); }
DarkLusha::DarkLusha() { ApplyConstructorValues(*this, ObjectClass::DarkLusha); }

namespace {

constexpr int kAttacks = 6;

// The idle frame every double shares: harmless and without magic, and once `wait` frames have
// passed the next attack is drawn. The choice after the sixth attack takes the double away, yet
// its frame runs on like any other: the idle movement, then the first step of the attack drawn.
void IdleStep(cEnemyObjectBase& o, int wait) {
  o.carriesMagic = 0;
  o.hurtsPlayer = 0;
  if (o.stateTimer != wait) return;
  o.mode = GameRand() % 2 + 1;
  o.extra += 1;
  o.stateTimer = 0;
  if (o.extra > kAttacks) {
    o.isDead = 1;
    for (int i = 0; i < 5; ++i) SpawnEffect(o.x, o.y, 40, 9, 2 * GameRand());
  }
}

void Arm(cEnemyObjectBase& o, int magic) {
  o.carriesMagic = 1;
  o.magicKind = magic;
}

// Back to idle once the attack's last frame has passed.
void EndAfter(cEnemyObjectBase& o, int last) {
  if (o.stateTimer > last) {
    o.mode = 0;
    o.stateTimer = 0;
  }
}

bool PlayerLeftOf(const cEnemyObjectBase& o) { return Player.posX < o.x; }
bool PlayerRightOf(const cEnemyObjectBase& o) { return Player.posX > o.x; }
bool PlayerAbove(const cEnemyObjectBase& o) { return Player.posY < o.y; }

int AimAt(const cEnemyObjectBase& o) { return LunaMath::Atan2(Player.posY - o.y, Player.posX - o.x); }

// One row of a double's draw table: the strip of a graphic id on the rival's sheet.
struct StripRow {
  int graphic;
  float sx, sy, sw, sh;  // source of frame 0
  float step;            // source x per frame
  float frameOffset;     // source x added to every frame
  int period;            // drawn frames per animation frame
  int wrapPast;          // the counter goes back to 0 once above this
  float ox, oy, dw, dh;  // screen offset from the centre, and size
};

// Draws the row of `o.graphic`; a graphic without a row draws nothing.
template <std::size_t N>
void DrawDouble(cEnemyObjectBase& o, const StripRow (&rows)[N], int slot, uint32_t argb) {
  for (const StripRow& r : rows) {
    if (r.graphic != o.graphic) continue;
    if (o.animCounter > r.wrapPast) o.animCounter = 0;
    const int f = o.animCounter / r.period;
    DrawSlotQuad(slot, r.step * static_cast<float>(f) + r.frameOffset, r.sy, r.sw, r.sh,
                 o.x - CameraState.x - r.ox, o.y - CameraState.y - r.oy, r.dw, r.dh, argb);
    return;
  }
}

constexpr StripRow kAsukaRows[] = {
    {2, 0, 70, 66, 66, 66, 0, 5, 29, 33, 35, 67, 66},
    {3, 0, 136, 67, 66, 66, 0, 5, 29, 33, 35, 66, 66},
    {8, 0, 276, 32, 78, 32, 0, 4, 15, 16, 46, 32, 78},
    {9, 0, 276, 32, 78, 32, 128, 4, 15, 16, 46, 32, 78},
};
constexpr StripRow kTubakiRows[] = {
    {4, 0, 128, 40, 66, 40, 0, 5, 19, 20, 33, 40, 66},
    {5, 0, 128, 40, 66, 40, 160, 5, 19, 20, 33, 40, 66},
    {10, 0, 194, 40, 64, 40, 160, 4, 15, 20, 32, 40, 64},
    {11, 0, 194, 40, 64, 40, 0, 4, 15, 20, 32, 40, 64},
};
constexpr StripRow kHinaRows[] = {
    {2, 0, 66, 44, 66, 44, 0, 6, 35, 22, 36, 44, 66},
    {3, 0, 132, 44, 66, 44, 0, 6, 35, 22, 36, 44, 66},
    {6, 0, 198, 30, 69, 30, 0, 5, 19, 15, 35, 30, 69},
    {7, 0, 198, 30, 69, 30, 120, 5, 19, 15, 35, 30, 69},
};
// Lusha's strip wraps when the counter reaches 45.
constexpr StripRow kLushaRows[] = {
    {2, 0, 300, 100, 100, 100, 0, 5, 44, 50, 50, 100, 100},
    {3, 0, 200, 100, 100, 100, 0, 5, 44, 50, 50, 100, 100},
};

}  // namespace

// ---- DarkAsuka: a charged dash and an aimed shot ----

void DarkAsuka::Move() {
  if (mode == 0) {
    IdleStep(*this, 50);
    ApplyFriction();
  }
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 1) Arm(*this, 12);
    if (t == 120) vy = -13.0f;
    if (t % 80 == 0 && t >= 60) {
      vx = PlayerLeftOf(*this) ? -7.0f : 7.0f;
      hurtsPlayer = 1;
    }
    ApplyVelocity();
    if (t >= 30) {
      if (t % 5 == 0) SpawnEffect(x, y, 56, 1, 0);
      if (t % 10 == 0) PlaySound("SE/biribiri.wav");
    }
  } else if (mode == 2) {
    if (t == 1) Arm(*this, 8);
    if (t >= 16 && t <= 59 && t % 3 == 0) SpawnEffect(x, y, 13, 6, 2 * GameRand());
    if (t == 70) {
      SpawnEffect(x, y, 67, 0, 0);
      PlaySound("SE/charge01.wav");
      SpawnEffect(x, y, 9, 0, 0);
    }
    if (t == 80) {
      CreateEnemyObject(x, y, 400, 11, 8.0f, 0, AimAt(*this));
      PlaySound("SE/shot_m.wav");
    }
  }
  if (vx > 0.0f) {
    graphic = 2;
  } else if (vx < 0.0f) {
    graphic = 3;
  } else {
    graphic = PlayerLeftOf(*this) ? 8 : 9;
  }
  if (mode != 0) EndAfter(*this, 180);
}

void DarkAsuka::Draw() {
  if (graphic != prevGraphic) animCounter = 0;
  prevGraphic = graphic;
  DrawDouble(*this, kAsukaRows, 40, 0xFFBCBCBCu);
}

// ---- DarkTubaki: two lines of drills and a pushing orb ----

void DarkTubaki::Move() {
  if (PlayerLeftOf(*this)) graphic = 5;
  if (PlayerRightOf(*this)) graphic = 4;
  if (mode == 0) {
    IdleStep(*this, 90);
    vx = 2.3f;
    MoveHoming(1300);
  }
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 1) Arm(*this, 3);
    if (t <= 110) {
      vy = PlayerAbove(*this) ? -2.0f : 2.0f;
      if (PlayerLeftOf(*this)) {
        graphic = 10;
        vx = -1.6f;
      }
      if (PlayerRightOf(*this)) {
        graphic = 11;
        vx = 1.6f;
      }
    } else {
      vy = 0.0f;
    }
    if (t == 120) {
      SpawnEffect(x, y, 35, 0, 2 * GameRand());
      PlaySound("SE/freeze.wav");
      PlaySound("voice/tu_magic01.wav");
    }
    if (t >= 130 && t % 5 == 0) {
      const float spread = 8.0f * static_cast<float>(t - 130);
      CreateEnemyObject(x - 20.0f + spread, y + 20.0f, 407, 0, 0.0f, 0, 0);
      CreateEnemyObject(x + 20.0f - spread, y + 20.0f, 407, 0, 0.0f, 0, 0);
    }
    y += vy;
    x += vx;
    EndAfter(*this, 270);
  } else if (mode == 2) {
    if (t == 1) Arm(*this, 10);
    if (t <= 39 && t % 6 == 0) {
      SpawnEffect(x, y, 40, 4, 2 * GameRand());
      vy = PlayerAbove(*this) ? -2.0f : 2.0f;  // set, but this attack never applies it
    }
    if (t == 90) SpawnEffect(x, y, 9, 0, 0);
    if (t == 120) {
      PlaySound("SE/windshot.wav");
      CreateEnemyObject(x, y, 412, 1, 1.8f, 1, AimAt(*this));
    }
    if (PlayerLeftOf(*this)) {
      graphic = 10;
      vx = -1.7f;
    }
    if (PlayerRightOf(*this)) {
      graphic = 11;
      vx = 1.7f;
    }
    x += vx;
    EndAfter(*this, 240);
  }
}

void DarkTubaki::Draw() { DrawDouble(*this, kTubakiRows, 41, 0xFFA0A0A0u); }

// ---- DarkHina: a leap with a ring of shots, and a turning fan ----

void DarkHina::Move() {
  if (mode == 0) {
    IdleStep(*this, 60);
    maxFall = 5.0f;
  }
  ApplyVelocity();
  const int t = stateTimer;
  if (t == 1) vx = PlayerLeftOf(*this) ? 2.0f : -2.0f;  // it backs away
  if (mode == 1) {
    if (t == 1) {
      Arm(*this, 16);
      vx = PlayerLeftOf(*this) ? 4.0f : -4.0f;
    }
    if (t == 60) vy = -13.0f;
    if (t == 90) {
      for (int k = 1; k <= 8; ++k) CreateEnemyObject(x, y, 400, 18, 2.0f, 0, 0x2000 * k);
    }
    EndAfter(*this, 220);
  } else if (mode == 2) {
    if (t == 1) {
      Arm(*this, 20);
      vx = 0.0f;
    }
    x += vx;
    if (t == 60) param = -0x4000;
    if (t >= 60 && t % 20 == 0) {
      PlaySound("SE/windshot.wav");
      param += 6000;
      // The fan turns past a full turn (to 73,616); the shot reads its angle masked.
      CreateEnemyObject(x, y, 400, 29, 3.0f, 0, param);
    }
    EndAfter(*this, 350);
  }
  if (vx > 0.0f) graphic = onGround ? 2 : 6;
  if (vx < 0.0f) graphic = onGround ? 3 : 7;
}

void DarkHina::Draw() { DrawDouble(*this, kHinaRows, 42, 0xFFA0A0A0u); }

// ---- DarkLusha: a pushing dark wave and ice pillars from the sky ----

void DarkLusha::Move() {
  if (mode == 0) {
    IdleStep(*this, 60);
    maxFall = 4.0f;
    vx = 2.5f;
    MoveHoming(1000);
  }
  const int t = stateTimer;
  if (mode == 1) {
    if (t == 1) Arm(*this, 6);
    vx = 2.1f;
    MoveHoming(1000);
    if (t == 180 || t == 185) {
      SpawnEffect(x, y, 65, 0, 0);
      PlaySound("SE/darklaser.wav");
    }
    if (t >= 190 && t <= 200 && std::fabs(x - Player.posX) <= 600.0f) {
      // The heroine is pushed away from it; only a component already at 15 or more is spared.
      const int a = AimAt(*this);
      if (Player.vx < 15.0f) Player.vx += 1.2f * LunaMath::CosA(a);
      if (Player.vy < 15.0f) Player.vy += 1.2f * LunaMath::SinA(a);
    }
    EndAfter(*this, 280);
  } else if (mode == 2) {
    if (t == 1) Arm(*this, 4);
    vx = 2.1f;
    MoveHoming(1000);
    const float top = CameraState.y;
    if (t == 60) {
      PlaySound("SE/freeze.wav");
      CreateEnemyObject(Player.posX - 240.0f, top, 414, 0, 0.0f, 0, 0);
      CreateEnemyObject(Player.posX + 240.0f, top, 414, 0, 0.0f, 0, 0);
    }
    if (t == 110) {
      PlaySound("SE/freeze.wav");
      CreateEnemyObject(Player.posX, top, 414, 0, 0.0f, 0, 0);
    }
    EndAfter(*this, 260);
  }
  graphic = LunaMath::CosA(angle) > 0.0f ? 2 : 3;
}

void DarkLusha::Draw() {
  DrawDouble(*this, kLushaRows, 43, 0xFFA0A0A0u);
  if (stateTimer % 6 == 0) {
    const int dy = GameRand() % 60;
    const int dx = GameRand() % 100;
    SpawnEffect(x - 50.0f + static_cast<float>(dx), y + static_cast<float>(dy), 58, 2, -0x4000);
  }
}
