/*
 * Defines a constructor for the generic enemy shot and one for each of its nineteen special
 * variants, and every one of them does only one thing: it hands the new object, with its
 * ObjectClass tag, to ApplyConstructorValues. The header's default member initializers (alpha,
 * tints, counters) run before each constructor body, so any starting value that
 * ApplyConstructorValues writes replaces them. Since no constructor sets anything else, a shot's
 * starting state is whatever those two sources leave.
 */
#include "enemies/EnemyBullets.h"

#include "stage/ConstructorValues.h"

// The generic shot's bullet type is not set here; the mode given to CreateEnemyObject picks it.
EnemyBullet::EnemyBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet); }
EnemyBullet_wind::EnemyBullet_wind() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_wind); }
EnemyBullet_SniperCursor::EnemyBullet_SniperCursor() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_SniperCursor); }
EnemyBullet_slow::EnemyBullet_slow() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_slow); }
EnemyBullet_HanshaBall::EnemyBullet_HanshaBall() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_HanshaBall); }
EnemyBullet_BoundBall::EnemyBullet_BoundBall() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall); }
Tubaki_Drill::Tubaki_Drill() { ApplyConstructorValues(*this, ObjectClass::Tubaki_Drill); }
Koumori::Koumori() { ApplyConstructorValues(*this, ObjectClass::Koumori); }
EnemyBullet_BoundBall2::EnemyBullet_BoundBall2() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall2); }
EnemyBullet_BoundBall2_asuka::EnemyBullet_BoundBall2_asuka() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_BoundBall2_asuka); }
EnemyBullet_Ice_tubaki02::EnemyBullet_Ice_tubaki02() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Ice_tubaki02); }
EnemyBullet_OutMove::EnemyBullet_OutMove() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_OutMove); }
// The eight late pieces (413-420), whose Move and Draw are in EnemyBulletsLate.cpp, get their
// starting values the same way.
EnemyBullet_Hinayari::EnemyBullet_Hinayari() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Hinayari); }
EnemyBullet_Hinahasira::EnemyBullet_Hinahasira() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Hinahasira); }
EnemyBullet_HinaChainMake::EnemyBullet_HinaChainMake() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_HinaChainMake); }
EnemyBullet_Lushahasira::EnemyBullet_Lushahasira() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Lushahasira); }
EnemyBullet_LushaCrystal::EnemyBullet_LushaCrystal() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaCrystal); }
EnemyBullet_LushaEventBullet::EnemyBullet_LushaEventBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaEventBullet); }
EnemyBullet_LushaLance::EnemyBullet_LushaLance() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaLance); }
EnemyBullet_LushaSlowBullet::EnemyBullet_LushaSlowBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaSlowBullet); }
