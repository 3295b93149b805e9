#pragma once
// The one place where stage objects are made. The kind number picks the class and the
// presets; the new object is appended to ObjectLists::EnemyObjects. Kind 300 moves the
// heroine to her start, kinds 301-309 create the stage's boss (CurrentBoss). Unknown
// kinds create nothing.
class cEnemyObjectBase;

// x, y: centre in map pixels. mode and extra apply only where the constructor and the
// presets left them 0. speed becomes vx and spawnSpeed. param becomes param and
// spawnParam (and angle for kinds 400 and above).
// Returns the list object it made, or nullptr (player start, boss, unknown kind).
cEnemyObjectBase* CreateEnemyObject(float x, float y, int kind, int mode, float speed, int extra, int param);

// Whether a kind makes anything (a list object, the player start or a boss).
bool ObjectKindCreates(int kind);
