#pragma once
// Steps one caster the way the stage does (update, then contact) and records what each step
// made: the objects it added to the list and the cast flashes (effect 9) it spawned.
#include <cstddef>
#include <vector>

#include "ObjectTestWorld.h"

struct MadeObject {
  int frame;  // the step that made it (1 = first step)
  int kind, mode, extra, param;
  float x, y, speed;
};

struct CastLog {
  std::vector<MadeObject> made;
  std::vector<int> flashFrames;  // steps that spawned an effect 9

  std::vector<int> FramesOf(int kind) const {
    std::vector<int> out;
    for (const MadeObject& m : made)
      if (m.kind == kind) out.push_back(m.frame);
    return out;
  }
};

// Runs `frames` steps of `o`; `onStep` (optional) sees the step number after each step.
template <class F>
CastLog RecordSteps(cEnemyObjectBase& o, int frames, F onStep) {
  CastLog log;
  for (int f = 1; f <= frames; ++f) {
    const std::size_t before = ObjectLists::EnemyObjects.size();
    const int flashes = CountActiveEffects(9);
    o.Update();
    o.Collide();
    for (std::size_t i = before; i < ObjectLists::EnemyObjects.size(); ++i) {
      const cEnemyObjectBase* n = ObjectLists::EnemyObjects[i];
      log.made.push_back(MadeObject{f, n->kind, n->mode, n->extra, n->spawnParam, n->x, n->y, n->spawnSpeed});
    }
    if (CountActiveEffects(9) > flashes) log.flashFrames.push_back(f);
    onStep(f);
  }
  return log;
}

inline CastLog RecordSteps(cEnemyObjectBase& o, int frames) {
  return RecordSteps(o, frames, [](int) {});
}

// A row of solid chips whose tops lie at `top`, from x0 to x1.
inline void AddFloorRow(float x0, float x1, float top) {
  for (float cx = x0; cx <= x1; cx += 40.0f) AddChip(cx, top + 20.0f);
}
