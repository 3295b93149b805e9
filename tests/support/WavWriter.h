#pragma once
// Small PCM WAV files for fixtures.
#include <cstdint>
#include <vector>

// 16-bit PCM: `frames` frames of a constant sample value on every channel.
std::vector<uint8_t> MakeWav(int rate, int channels, int frames, int16_t value = 8000);
