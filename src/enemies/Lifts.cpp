#include "enemies/Lifts.h"

#include "enemies/GimmickContact.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

namespace {
constexpr int kKindRailPiece = 50;
constexpr int kKindRailStart = 51;
constexpr int kLineLiftFalling = 10;
constexpr int kLineLiftGiveUpFrames = 50;  // no piece met for longer: off the rail

// Direction codes follow the keypad: 2 down, 4 left, 6 right, 8 up. A bend piece's code names
// the two sides it joins (1 down-left, 3 down-right, 7 up-left, 9 up-right).
struct RailTurn {
  int moving, piece, turnsTo;
};
constexpr RailTurn kRailTurns[] = {
    {2, 7, 4}, {2, 9, 6}, {8, 1, 4}, {8, 3, 6}, {4, 3, 2}, {4, 9, 8}, {6, 1, 2}, {6, 7, 8},
};

struct SheetCell {
  int code;
  float sx, sy;
};
constexpr SheetCell kRailCells[] = {
    {1, 160, 200}, {3, 200, 200}, {7, 240, 200}, {9, 280, 200}, {2, 120, 240}, {4, 120, 200}, {5, 120, 280},
};
constexpr SheetCell kRailStartCells[] = {{2, 160, 240}, {4, 200, 240}, {6, 240, 240}, {8, 280, 240}};

template <std::size_t N>
const SheetCell* CellFor(const SheetCell (&cells)[N], int code) {
  for (const SheetCell& c : cells) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

// The lift's top under her: she is put on it and her box follows.
void PutPlayerOnTop(const cEnemyObjectBase& lift) { Player.y = lift.boxTop - static_cast<float>(Player.halfH); }

// A falling lift gathers speed up to about `limit` (vx is its falling speed) and drops by it.
void FallFaster(cEnemyObjectBase& lift, float limit, float accel) {
  if (lift.vx <= limit) lift.vx += accel;
  lift.y += lift.vx;
}

void PlayerBoxFromCentre() {
  Player.boxLeft = Player.x - static_cast<float>(Player.halfW);
  Player.boxRight = Player.x + static_cast<float>(Player.halfW);
  Player.boxTop = Player.y - static_cast<float>(Player.halfH);
  Player.boxBottom = Player.y + static_cast<float>(Player.halfH);
}
}  // namespace

Lift_sayuu::Lift_sayuu() { ApplyConstructorValues(*this, ObjectClass::Lift_sayuu); }
FallLift::FallLift() { ApplyConstructorValues(*this, ObjectClass::FallLift); }
JougeLift::JougeLift() { ApplyConstructorValues(*this, ObjectClass::JougeLift); }
OnTimeFallLift::OnTimeFallLift() { ApplyConstructorValues(*this, ObjectClass::OnTimeFallLift); }
YukkuriFallLift::YukkuriFallLift() { ApplyConstructorValues(*this, ObjectClass::YukkuriFallLift); }
LineLift::LineLift() { ApplyConstructorValues(*this, ObjectClass::LineLift); }
LineLift_Line::LineLift_Line() { ApplyConstructorValues(*this, ObjectClass::LineLift_Line); }
LineLift_Line_Start::LineLift_Line_Start() { ApplyConstructorValues(*this, ObjectClass::LineLift_Line_Start); }

// ---- left and right ----

void Lift_sayuu::Move() {
  PatrolX(0.1f);  // swings between -maxFall and +maxFall, resting `param` frames at each end
  RecomputeBox();
  if (riding == 1) Player.x += vx;
}

void Lift_sayuu::CheckTerrain() { riding = PlayerStandsOn(*this) ? 1 : 0; }

void Lift_sayuu::Draw() { DrawStrip(22, 0.0f, 0.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

// ---- up and down ----

void JougeLift::Move() {
  PatrolY(0.1f);
  RecomputeBox();
  // Going up it lifts her; going down, the landing in her collision keeps her on it.
  if (riding == 1 && vy < 0.0f) {
    Player.y += vy;
    Player.posY += vy;
  }
}

void JougeLift::CheckTerrain() {
  if (!PlayerStandsWithin(*this)) {
    riding = 0;
    return;
  }
  riding = 1;
  if (vy >= 0.0f) {
    Player.vy += vy;
    PutPlayerOnTop(*this);
  }
  Player.boxTop = Player.y - static_cast<float>(Player.halfH);
  Player.boxBottom = Player.y + static_cast<float>(Player.halfH);
}

void JougeLift::Draw() { DrawStrip(22, 0.0f, 0.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

// ---- falls for good once stood on ----

void FallLift::Move() {
  if (mode == 0) {
    spawnY = y;
  } else if (mode == 1) {
    FallFaster(*this, 5.0f, 0.05f);  // from the map speed up
  }
}

void FallLift::CheckTerrain() {
  if (PlayerStandsOn(*this)) {
    mode = 1;
    Player.vy += vx;
    riding = 1;
  } else {
    riding = 0;
  }
}

void FallLift::Draw() { DrawStrip(22, 0.0f, 40.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

// ---- falls while stood on, rises back when left ----

void OnTimeFallLift::Move() {
  auto riseHome = [this](float step) {
    if (stateTimer == 0) spawnY = y;
    if (y >= spawnY) y -= step;
    if (y <= spawnY) y = spawnY;
  };
  switch (mode) {
    case 0:
      riseHome(0.6f);
      break;
    case 1:
      FallFaster(*this, 4.0f, 0.05f);
      break;
    case 2:
      riseHome(0.8f);
      break;
    case 3:
      FallFaster(*this, 6.0f, 0.2f);
      break;
    default:
      break;
  }
}

void OnTimeFallLift::CheckTerrain() {
  if (mode != 0 && mode != 1) return;  // map modes 2 and 3 keep it home or drop it for good
  // The falling speed is kept: stepped on again, it goes on at the speed it had.
  if (PlayerStandsOn(*this)) {
    mode = 1;
    Player.vy += vx;
  } else {
    mode = 0;
  }
}

void OnTimeFallLift::Draw() { DrawStrip(22, 0.0f, 40.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

// ---- sinks slowly while stood on, stops dead when left ----

void YukkuriFallLift::Move() {
  if (mode == 1) {
    FallFaster(*this, 5.0f, 0.1f);
  } else if (mode == 3) {
    FallFaster(*this, 3.0f, 0.05f);
  }
}

void YukkuriFallLift::CheckTerrain() {
  if (mode > 1) return;
  if (PlayerStandsOn(*this)) {
    mode = 1;
    Player.vy += vx;
  } else {
    mode = 0;
    vx = 0.0f;
  }
}

void YukkuriFallLift::Draw() { DrawStrip(22, 120.0f, 80.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

// ---- rides a rail ----

void LineLift::Move() {
  const float s = static_cast<float>(speed);
  switch (mode) {
    case 0:  // waiting for her first ride
      vx = vy = 0.0f;
      stateTimer = 0;
      speed = angle;  // the map speed as an integer
      break;
    case 8:
      vy = -s;
      vx = 0.0f;
      if (riding == 1) {
        Player.y -= s;
        Player.posY -= s;
      }
      break;
    case 4:
    case 6:
      vx = mode == 4 ? -s : s;
      vy = 0.0f;
      if (riding == 1) {
        if (Player.wallHit == 0) Player.x += vx;
        // Against a wall she is pushed back off it instead of carried into it.
        if (Player.wallHit == 1 || Player.stuck == 1) {
          Player.stuck = 0;
          Player.x -= 5.0f * vx;
        }
      }
      break;
    case 2:
      vy = s;
      vx = 0.0f;
      if (riding == 1 && StageState.slowFrames > 0) {
        Player.vy -= s;
        PutPlayerOnTop(*this);
      }
      break;
    case kLineLiftFalling:
      if (vy < 9.0f) vy += 0.1f;
      break;
    default:
      break;
  }
  x += vx;
  y += vy;
  RecomputeBox();
}

void LineLift::FirstRide() {
  started = 1;
  auto& list = ObjectLists::EnemyObjects;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cEnemyObjectBase* o = list[i];
    if (o->kind == kKindRailStart) {
      stateTimer = 0;
      const bool overlaps = x - 60.0f < o->x + static_cast<float>(o->hitRadius) &&
                            o->x - static_cast<float>(o->halfWidth) < x + 60.0f &&
                            o->y + static_cast<float>(o->halfHeight) > y - 20.0f &&
                            y + 20.0f > o->y - static_cast<float>(o->hitRadius);
      if (overlaps) mode = o->mode;
    } else if (o->kind == kKindRailPiece) {
      o->param = 0;  // not yet passed
    }
  }
}

void LineLift::FollowRail() {
  auto& list = ObjectLists::EnemyObjects;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cEnemyObjectBase* o = list[i];
    // A turn needs the centres to meet exactly: only speeds that divide the 40-pixel spacing
    // of the pieces ever land on one.
    if (o->x != x || o->y != y) continue;
    if (o->kind == kKindRailStart) {
      mode = o->mode;
      stateTimer = 0;
      for (cEnemyObjectBase* piece : list) {
        if (piece->kind == kKindRailPiece) piece->param = 0;
      }
    } else if (o->kind == kKindRailPiece && o->param == 0) {
      stateTimer = 0;
      for (const RailTurn& t : kRailTurns) {
        if (t.moving == mode && t.piece == o->mode) {
          mode = t.turnsTo;
          break;
        }
      }
      o->param = 1;  // turns the lift once until a start piece is passed again
    }
  }
}

void LineLift::CarryAlong() {
  if (!PlayerStandsWithin(*this)) {
    riding = 0;
    return;
  }
  riding = 1;
  if (mode == 2) {
    Player.vy += static_cast<float>(speed);
    PutPlayerOnTop(*this);
  } else if (mode == kLineLiftFalling) {
    Player.vy += 1.0f;
    PutPlayerOnTop(*this);
    Player.x += vx;
  }
}

void LineLift::CheckTerrain() {
  if (started == 0 && PlayerStandsWithin(*this)) FirstRide();
  if (started == 0) return;
  if (stateTimer > kLineLiftGiveUpFrames) mode = kLineLiftFalling;
  FollowRail();
  CarryAlong();
  PlayerBoxFromCentre();
}

void LineLift::Draw() { DrawStrip(22, 0.0f, 80.0f, 120.0f, 40.0f, 60.0f, 20.0f); }

void LineLift_Line::Draw() {
  if (const SheetCell* c = CellFor(kRailCells, mode)) DrawStrip(11, c->sx, c->sy, 40.0f, 40.0f, 20.0f, 20.0f);
}

void LineLift_Line_Start::Draw() {
  if (const SheetCell* c = CellFor(kRailStartCells, mode)) DrawStrip(11, c->sx, c->sy, 40.0f, 40.0f, 20.0f, 20.0f);
}
