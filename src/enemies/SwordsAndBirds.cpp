#include "enemies/SwordsAndBirds.h"

#include "stage/ConstructorValues.h"

OkimonoSword::OkimonoSword() { ApplyConstructorValues(*this, ObjectClass::OkimonoSword); }
StraightBird::StraightBird() { ApplyConstructorValues(*this, ObjectClass::StraightBird); }
StraightBird_Big::StraightBird_Big() { ApplyConstructorValues(*this, ObjectClass::StraightBird_Big); }
Kobitosan::Kobitosan() { ApplyConstructorValues(*this, ObjectClass::Kobitosan); }
PunchUsagi::PunchUsagi() { ApplyConstructorValues(*this, ObjectClass::PunchUsagi); }
BiriUsa::BiriUsa() { ApplyConstructorValues(*this, ObjectClass::BiriUsa); }
TeatimeUsagi::TeatimeUsagi() { ApplyConstructorValues(*this, ObjectClass::TeatimeUsagi); }
