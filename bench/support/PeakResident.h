#pragma once
// The process's peak resident size in MiB (VmHWM), and its reset (Linux: clear_refs 5), for the
// benchmarks that give a scene's peak.
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline double PeakResidentMiB() {
  FILE* f = fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kib = atof(line + 6);
  fclose(f);
  return kib / 1024;
}

inline void ResetPeakResident() {
  FILE* f = fopen("/proc/self/clear_refs", "w");
  if (!f) return;
  fputs("5", f);
  fclose(f);
}
