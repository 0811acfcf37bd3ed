// A status-bar progress meter that updates the host's meter at most about 25 times however many
// positions the loop walks, so that a long loop is not slowed down by its meter.
#pragma once

#include <windows.h>

class DvProgressMeter {
 public:
  DvProgressMeter() = default;
  ~DvProgressMeter();
  DvProgressMeter(const DvProgressMeter&) = delete;
  DvProgressMeter& operator=(const DvProgressMeter&) = delete;

  // Shows a meter for positions first..last, replacing one this object already shows. The host's
  // result (0 = shown).
  int start(LPCTSTR label, int first, int last);
  // -1 when no meter is shown; 0 when the position is skipped; else the host's result.
  int setPos(int pos);
  // Shows the last position whatever the step, for a loop whose work is done: the meter is full.
  // -1 when no meter is shown; else the host's result.
  int complete();
  // Removes the meter, when one is shown.
  void stop();

 private:
  static constexpr int kMaxUpdates = 25;

  int m_first = 0;
  int m_count = 0;    // last - first + 1
  int m_step = 0;     // 0: every position is shown; else only every m_step-th
  int m_status = -1;  // 0 while a meter is shown; -1 when none is; else the host's failed result
};
