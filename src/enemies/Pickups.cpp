#include "enemies/Pickups.h"

#include "stage/ConstructorValues.h"

Okane::Okane() { ApplyConstructorValues(*this, ObjectClass::Okane); }
OneupItem::OneupItem() { ApplyConstructorValues(*this, ObjectClass::OneupItem); }
LifeItem::LifeItem() { ApplyConstructorValues(*this, ObjectClass::LifeItem); }
Medalmaker::Medalmaker() { ApplyConstructorValues(*this, ObjectClass::Medalmaker); }
MagicGet::MagicGet() { ApplyConstructorValues(*this, ObjectClass::MagicGet); }
