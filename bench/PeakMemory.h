// The process's peak resident memory so far, for the benchmarks' "peak_MB" counters.
#pragma once

#include <sys/resource.h>

inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
