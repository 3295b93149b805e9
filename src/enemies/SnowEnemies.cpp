#include "enemies/SnowEnemies.h"

#include "stage/ConstructorValues.h"

Yukidaruma::Yukidaruma() { ApplyConstructorValues(*this, ObjectClass::Yukidaruma); }
Yukinko::Yukinko() { ApplyConstructorValues(*this, ObjectClass::Yukinko); }
YukiKaijuu::YukiKaijuu() { ApplyConstructorValues(*this, ObjectClass::YukiKaijuu); }
Turara::Turara() { ApplyConstructorValues(*this, ObjectClass::Turara); }
Yukidama::Yukidama() { ApplyConstructorValues(*this, ObjectClass::Yukidama); }
