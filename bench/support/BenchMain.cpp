// The benchmarks' main: Google Benchmark's own, with two differences that keep the output to the
// tables. The game's log goes to the file DODEZA_BENCH_LOG names, or nowhere. On the console, each
// counter is printed as a plain number in the unit its name states (`mean_ms=0.482`), never with
// the library's SI prefixes (`0.482m` would read as thousandths of a millisecond).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/LunaLog.h"

namespace {
// Three significant digits and no exponent; whole numbers as they are.
std::string Plain(double v) {
  char text[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", v);
  } else {
    const int magnitude = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = magnitude >= 2 ? 0 : std::min(9, 2 - magnitude);
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
  }
  return text;
}

class PlainCounters : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> plain = runs;
    for (Run& r : plain) {
      std::string text;
      for (const auto& [name, counter] : r.counters) text += (text.empty() ? "" : " ") + name + "=" + Plain(counter.value);
      if (!r.report_label.empty()) text += (text.empty() ? "" : " ") + r.report_label;
      r.report_label = text;
      r.counters.clear();
    }
    ConsoleReporter::ReportRuns(plain);
  }
};
}  // namespace

int main(int argc, char** argv) {
  const char* logPath = std::getenv("DODEZA_BENCH_LOG");
  std::FILE* log = logPath && *logPath ? std::fopen(logPath, "w") : nullptr;
  if (logPath && *logPath && !log) std::fprintf(stderr, "DODEZA_BENCH_LOG: cannot write %s\n", logPath);
  LunaLog::SendTo(log);
  bool console = true;
  for (int i = 1; i < argc; ++i) {
    const char* format = "--benchmark_format=";
    if (std::strncmp(argv[i], format, std::strlen(format)) == 0 && std::strcmp(argv[i] + std::strlen(format), "console") != 0)
      console = false;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console) {
    PlainCounters reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                 : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  LunaLog::SendTo(stdout);
  if (log) std::fclose(log);
  return 0;
}
