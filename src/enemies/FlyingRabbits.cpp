#include "enemies/FlyingRabbits.h"

#include "stage/ConstructorValues.h"

Tobiusa_red::Tobiusa_red() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_red); }
Tobiusa_ki::Tobiusa_ki() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_ki); }
Tobiusa_ao::Tobiusa_ao() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_ao); }
Tobiusa_midori::Tobiusa_midori() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_midori); }
Tobiusa_pink::Tobiusa_pink() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_pink); }
Tobiusa_kuro::Tobiusa_kuro() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_kuro); }
Tobiusa_siro::Tobiusa_siro() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_siro); }
