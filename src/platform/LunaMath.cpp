/*
 * Angles are 16-bit turns (0x10000 is one full turn), looked up in a 65536-entry sine table that
 * is built on first use. Every angle is masked to its low 16 bits, so any int indexes the table
 * safely; GameRand keeps a shared linear-congruential state.
 */
#include "platform/LunaMath.h"

#include <array>
#include <cmath>

namespace {
uint32_t g_randState = 1;

const std::array<float, 65536>& Table() {
  static const std::array<float, 65536> table = [] {
    std::array<float, 65536> t{};
    // Entry i is the sine of i/65536 of a turn, so t[0x4000] is 1.
    for (int i = 0; i < 65536; ++i) t[i] = static_cast<float>(std::sin(i * (2.0 * M_PI / 65536.0)));
    return t;
  }();
  return table;
}
}  // namespace

namespace LunaMath {
int MaskAngle(int angle) { return static_cast<int>(static_cast<uint32_t>(angle) & 0xFFFFu); }
int TurnAngle(int angle, int delta) {
  return static_cast<int>((static_cast<uint32_t>(angle) + static_cast<uint32_t>(delta)) & 0xFFFFu);
}
float SinA(int angle) { return Table()[static_cast<uint32_t>(angle) & 0xFFFFu]; }
float CosA(int angle) { return Table()[(static_cast<uint32_t>(angle) + 0x4000u) & 0xFFFFu]; }
int Atan2(float dy, float dx) {
  double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // A result of -pi/2 rounds to -16384, which masks to 0xC000 (49152).
  long v = std::lround(a * 65536.0 / (2.0 * M_PI));
  return static_cast<int>(static_cast<unsigned long>(v) & 0xFFFFu);
}
}  // namespace LunaMath

int GameRand() {
  // Unsigned arithmetic, so the state wraps modulo 2^32 and never overflows.
  g_randState = g_randState * 214013u + 2531011u;
  return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}
void SetGameRandState(uint32_t state) { g_randState = state; }
uint32_t GameRandState() { return g_randState; }
