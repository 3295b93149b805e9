#pragma once
// Contact tests the heroine's normal and ball-form collision share.

class cPlayer;
class cEnemyObjectBase;
struct MapChipArea;

// The ice chip's friction and acceleration for her next steps.
void ApplyIceValues(cPlayer& p);
// A solid chip (or, unless `chipsOnly`, another solid-topped object) lies exactly on top of the
// object: its top is an inner seam and nothing lands on it.
bool ObjectIsCovered(const cEnemyObjectBase& o, bool chipsOnly);
// A solid chip lies exactly under the object: its bottom is an inner seam.
bool ObjectIsUnderlaid(const cEnemyObjectBase& o);
// Her box (working bottom) overlaps the object's box.
bool PlayerOverlapsObject(const cPlayer& p, const cEnemyObjectBase& o);
// Everything of her that the chip tests compare against: her working box and the box around her
// working centre.
MapChipArea PlayerChipArea(const cPlayer& p);
