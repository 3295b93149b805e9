#include "enemies/Hazards.h"

#include "stage/ConstructorValues.h"

Bane::Bane() { ApplyConstructorValues(*this, ObjectClass::Bane); }
Toge_Normal::Toge_Normal() { ApplyConstructorValues(*this, ObjectClass::Toge_Normal); }
Toge_Death::Toge_Death() { ApplyConstructorValues(*this, ObjectClass::Toge_Death); }
Nobitoge::Nobitoge() { ApplyConstructorValues(*this, ObjectClass::Nobitoge); }
Baanaa::Baanaa() { ApplyConstructorValues(*this, ObjectClass::Baanaa); }
Ryuusa::Ryuusa() { ApplyConstructorValues(*this, ObjectClass::Ryuusa); }
TogeBall::TogeBall() { ApplyConstructorValues(*this, ObjectClass::TogeBall); }
