/*
 * Checks that GameRand replays a fixed sequence after seeding with 1, and that LunaMath angles
 * wrap at 0x10000 per turn.
 */
#include <gtest/gtest.h>

#include "platform/LunaMath.h"

namespace {
namespace math_test {

TEST(GameRand, FollowsTheRunTimeLibrarySequenceFromStateOne) {
  SetGameRandState(1);
  // The first values the run-time library's rand gives from its initial state.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int e : expected) EXPECT_EQ(GameRand(), e);
  // Resets the shared generator so later tests start from the same sequence.
  SetGameRandState(1);
}

TEST(LunaMath, SineReadsAreMaskedToSixteenBits) {
  EXPECT_FLOAT_EQ(LunaMath::SinA(0x4000), 1.0f);
  // -0xC000 masked to sixteen bits is 0x4000, so negative angles wrap too.
  EXPECT_FLOAT_EQ(LunaMath::SinA(0x4000 - 0x10000), 1.0f);
  EXPECT_FLOAT_EQ(LunaMath::SinA(0x4000 + 0x10000 * 3), 1.0f);
  EXPECT_FLOAT_EQ(LunaMath::CosA(0), 1.0f);
  EXPECT_NEAR(LunaMath::CosA(-0x8000), -1.0f, 1e-6);
  // Takes y first: (1, 0) is a quarter turn, 0x4000.
  EXPECT_EQ(LunaMath::Atan2(1.0f, 0.0f), 0x4000);
  EXPECT_EQ(LunaMath::Atan2(0.0f, -1.0f), 0x8000);
}

}  // namespace math_test
}  // namespace
