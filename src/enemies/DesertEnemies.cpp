#include "enemies/DesertEnemies.h"

#include "stage/ConstructorValues.h"

Hebisan::Hebisan() { ApplyConstructorValues(*this, ObjectClass::Hebisan); }
SabakuTori::SabakuTori() { ApplyConstructorValues(*this, ObjectClass::SabakuTori); }
SabakuKaijuu::SabakuKaijuu() { ApplyConstructorValues(*this, ObjectClass::SabakuKaijuu); }
SabakuArijigoku::SabakuArijigoku() { ApplyConstructorValues(*this, ObjectClass::SabakuArijigoku); }
SabakuSaboten::SabakuSaboten() { ApplyConstructorValues(*this, ObjectClass::SabakuSaboten); }
