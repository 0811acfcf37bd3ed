/*
 * Shows a progress meter as transcript lines rather than on a status bar. Setting the meter writes
 * its label; each position update writes "label: N%" only when a new tenth of the range is
 * reached; restoring drops the meter. One meter is kept, guarded by a mutex, and position updates
 * with no meter return -1.
 */
#include "acstatusbar.h"

#include <mutex>
#include <optional>
#include <string>

#include "duvrak/Transcript.h"

namespace {

struct ProgressMeter {
  std::wstring label;
  int minPos = 0;
  int maxPos = 0;
  // The highest tenth already written; starting at 0 means positions below 10% write nothing.
  int lastTenthShown = 0;  // the label line stands for 0%
};

struct MeterState {
  std::mutex mutex;
  std::optional<ProgressMeter> meter;
};

MeterState& meterState() {
  static MeterState state;
  return state;
}

// Percentage of the range reached at pos, 0..100; an empty range counts as done.
int percentAt(const ProgressMeter& meter, int pos) {
  const long long span = static_cast<long long>(meter.maxPos) - meter.minPos;
  if (span <= 0) {
    return 100;
  }
  long long offset = static_cast<long long>(pos) - meter.minPos;
  if (offset < 0) {
    offset = 0;
  } else if (offset > span) {
    offset = span;
  }
  return static_cast<int>(offset * 100 / span);
}

}  // namespace

extern "C" int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos) {
  MeterState& state = meterState();
  std::lock_guard lock(state.mutex);
  // A new meter replaces any earlier one and starts again from 0%.
  state.meter = ProgressMeter{label != nullptr ? std::wstring(label) : std::wstring(), minPos, maxPos, 0};
  duvrak::Transcript& out = duvrak::transcript();
  out.beginLine();
  out.write(state.meter->label + L"\n");
  return 0;
}

extern "C" int acedSetStatusBarProgressMeterPos(int pos) {
  MeterState& state = meterState();
  std::lock_guard lock(state.mutex);
  if (!state.meter) {
    return -1;
  }
  ProgressMeter& meter = *state.meter;
  const int percent = percentAt(meter, pos);
  // Example with range 0 to 200: position 55 is 27%, tenth 2, and writes "label: 27%"; 60 is 30%,
  // tenth 3, and writes; 65 is 32%, still tenth 3, and writes nothing. A jump over several tenths
  // writes one line, and moving back writes nothing.
  const int tenth = percent / 10;
  if (tenth > meter.lastTenthShown) {
    meter.lastTenthShown = tenth;
    duvrak::Transcript& out = duvrak::transcript();
    out.beginLine();
    out.write(meter.label + L": " + std::to_wstring(percent) + L"%\n");
  }
  return 0;
}

extern "C" void acedRestoreStatusBar() {
  MeterState& state = meterState();
  std::lock_guard lock(state.mutex);
  state.meter.reset();
}
