/*
 * Builds a PCM WAV file in memory: a RIFF header, a 16-byte fmt chunk and a data chunk repeating
 * one 16-bit sample, all little-endian.
 */
#include "support/WavWriter.h"

namespace {
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> MakeWav(int rate, int channels, int frames, int16_t value) {
  // Two bytes per sample: 100 stereo frames give 400 data bytes.
  uint32_t dataBytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels) * 2;
  std::vector<uint8_t> v;
  PutTag(v, "RIFF");
  // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the data.
  Put32(v, 36 + dataBytes);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  Put16(v, 1);
  Put16(v, static_cast<uint16_t>(channels));
  Put32(v, static_cast<uint32_t>(rate));
  // Byte rate and block align follow from 16-bit samples: 44100 Hz stereo gives 176400 and 4.
  Put32(v, static_cast<uint32_t>(rate * channels * 2));
  Put16(v, static_cast<uint16_t>(channels * 2));
  Put16(v, 16);
  PutTag(v, "data");
  Put32(v, dataBytes);
  for (uint32_t i = 0; i < dataBytes / 2; ++i) Put16(v, static_cast<uint16_t>(value));
  return v;
}
