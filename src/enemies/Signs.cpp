#include "enemies/Signs.h"

#include "stage/ConstructorValues.h"

Tatehuda::Tatehuda() { ApplyConstructorValues(*this, ObjectClass::Tatehuda); }
Tatehuda_Moon::Tatehuda_Moon() { ApplyConstructorValues(*this, ObjectClass::Tatehuda_Moon); }

void Tatehuda::DrawEN() {}
void Tatehuda_Moon::DrawEN() {}
