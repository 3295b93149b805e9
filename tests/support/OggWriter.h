#pragma once
// Small Ogg Vorbis files made in the tests (libvorbisenc), and a plain reference decoder.
#include <cstdint>
#include <string>
#include <vector>

namespace OggWriter {
// Encodes interleaved float samples (-1..1) as an Ogg Vorbis stream.
std::vector<uint8_t> Encode(const std::vector<float>& interleaved, int channels, int rate);
// A test signal: `frames` frames of a sweep whose every stretch differs from every other, so a
// jump to the wrong place shows in the samples.
std::vector<float> Sweep(int frames, int channels);
// The whole stream decoded straight through by libvorbisfile, as interleaved stereo (a mono
// stream is doubled), the way the engine hands samples to the mixer.
std::vector<float> DecodeStereo(const std::vector<uint8_t>& bytes);
}  // namespace OggWriter
