#pragma once
#include <cstdint>

// Angle16: 0x10000 is a full turn. Every read of the sine table goes through SinA / CosA,
// which mask the angle to 16 bits, so negative or overflowing angles stay in the table.
namespace LunaMath {
float SinA(int angle);
float CosA(int angle);  // a quarter turn (0x4000) further on in the sine table
int Atan2(float dy, float dx);  // Angle16 of the vector, 0 pointing right, growing clockwise on screen (y down)
int MaskAngle(int angle);       // angle & 0xFFFF
// angle + delta, kept to its low 16 bits and worked out without signed overflow, so a turn stays
// within one turn whatever the two values are (a spin run for hours, a heading from map data).
int TurnAngle(int angle, int delta);
}  // namespace LunaMath

// The run-time library's rand as the game knew it: state * 214013 + 2531011,
// result (state >> 16) & 0x7FFF, starting from state 1 and never reseeded by the game.
int GameRand();
void SetGameRandState(uint32_t state);  // tests only
uint32_t GameRandState();
