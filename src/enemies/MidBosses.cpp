#include "enemies/MidBosses.h"

#include "stage/ConstructorValues.h"

ChuubosuUsagi::ChuubosuUsagi() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi); }
ChuubosuPanchi::ChuubosuPanchi() { ApplyConstructorValues(*this, ObjectClass::ChuubosuPanchi); }
ChuubosuSaboten::ChuubosuSaboten() { ApplyConstructorValues(*this, ObjectClass::ChuubosuSaboten); }
ChuubosuUsagi2::ChuubosuUsagi2() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi2); }
ChuubosuKaijuu::ChuubosuKaijuu() { ApplyConstructorValues(*this, ObjectClass::ChuubosuKaijuu); }
ChuubosuYukinko::ChuubosuYukinko() { ApplyConstructorValues(*this, ObjectClass::ChuubosuYukinko); }
ChuubosuMeido::ChuubosuMeido() { ApplyConstructorValues(*this, ObjectClass::ChuubosuMeido); }
ChuubosuSiroma::ChuubosuSiroma() { ApplyConstructorValues(*this, ObjectClass::ChuubosuSiroma); }
ChuubosuUsagi3::ChuubosuUsagi3() { ApplyConstructorValues(*this, ObjectClass::ChuubosuUsagi3); }
ChuubosuKimokuro::ChuubosuKimokuro() { ApplyConstructorValues(*this, ObjectClass::ChuubosuKimokuro); }
