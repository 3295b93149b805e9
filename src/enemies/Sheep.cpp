#include "enemies/Sheep.h"

#include "stage/ConstructorValues.h"

HitujiShituji::HitujiShituji() { ApplyConstructorValues(*this, ObjectClass::HitujiShituji); }
Hituji_Start::Hituji_Start() { ApplyConstructorValues(*this, ObjectClass::Hituji_Start); }
