// LZSS decode throughput against zlib's inflate on the same 1 MiB payload, in one run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/LunaFile.h"
#include "support/LzssEncoder.h"

namespace {

// Something like the game's data: text lines, runs and noisy image rows.
std::vector<uint8_t> Payload() {
  std::vector<uint8_t> out;
  std::mt19937 rng(12345);
  // Each pass appends one text line, 64 bytes from 0x80..0x87 and a run of 32 zeros, so the loop
  // can pass the 1 MiB mark by up to one pass.
  while (out.size() < (1u << 20)) {
    const std::string line = "stage " + std::to_string(rng() % 40) + " enemy " + std::to_string(rng() % 424) +
                             " x " + std::to_string(rng() % 4000) + "\n";
    out.insert(out.end(), line.begin(), line.end());
    for (int i = 0; i < 64; ++i) out.push_back(static_cast<uint8_t>(0x80 + (rng() % 8)));
    out.insert(out.end(), 32, 0);
  }
  // Trims that overshoot, so both codecs get exactly 1,048,576 bytes.
  out.resize(1u << 20);
  return out;
}

struct Data {
  // plain must stay declared above lzss, because members initialize in declaration order and
  // LzssEncode reads plain.
  std::vector<uint8_t> plain = Payload();
  std::vector<uint8_t> lzss = testsupport::LzssEncode(plain);
  std::vector<uint8_t> deflated;
  Data() {
    // compressBound gives deflate's worst-case output size. compress2 writes the real size back
    // into size, and the second resize cuts the buffer to it.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    deflated.resize(size);
    compress2(deflated.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 6);
    deflated.resize(size);
  }
};

const Data& Shared() {
  // Built once on first use and shared by every iteration, so encoding is never timed.
  static const Data d;
  return d;
}

void BM_LzssVersusInflate(benchmark::State& state) {
  const Data& d = Shared();
  // inflated is sized to the plain length because uncompress needs the destination capacity up
  // front.
  std::vector<uint8_t> out, inflated(d.plain.size());
  double lzssSeconds = 0, zlibSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const bool ok = LunaFile::DecodeLzss(d.lzss.data(), d.lzss.size(), out);
    auto t1 = std::chrono::steady_clock::now();
    uLongf size = static_cast<uLongf>(inflated.size());
    const int z = uncompress(inflated.data(), &size, d.deflated.data(), static_cast<uLong>(d.deflated.size()));
    auto t2 = std::chrono::steady_clock::now();
    // Only the LZSS output is compared with the payload; inflate is judged by its return code
    // alone.
    if (!ok || z != Z_OK || out != d.plain) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(inflated.data());
    lzssSeconds += std::chrono::duration<double>(t1 - t0).count();
    zlibSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // Decimal megabytes: 1 MiB per iteration times iterations, so 100 iterations give about 104.86
  // MB.
  const double mb = static_cast<double>(d.plain.size()) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["lzss_MBps"] = mb / lzssSeconds;
  state.counters["inflate_MBps"] = mb / zlibSeconds;
  state.counters["lzss_over_inflate"] = zlibSeconds / lzssSeconds;  // above 1: LZSS decodes faster
  state.counters["lzss_size"] = static_cast<double>(d.lzss.size());
  state.counters["deflate_size"] = static_cast<double>(d.deflated.size());
}
BENCHMARK(BM_LzssVersusInflate)->Unit(benchmark::kMillisecond);

}  // namespace
