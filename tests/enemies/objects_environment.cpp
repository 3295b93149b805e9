// Frees the pools and lists the object tests create, so the leak check sees only real leaks.
#include <gtest/gtest.h>

#include "core/SpriteSlots.h"
#include "stage/BossBase.h"
#include "stage/ObjectLists.h"

namespace {
namespace objects_environment {

class ObjectPoolsEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    DeleteObjectLists();
    ClearCurrentBoss();
    for (SpriteSlot& slot : SpriteSlots) releaseSprite(slot);  // boss and staff-roll sheets
  }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectPoolsEnvironment());

}  // namespace objects_environment
}  // namespace
