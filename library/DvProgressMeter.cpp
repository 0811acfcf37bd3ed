/*
 * Wraps the host's status-bar meter so a loop can report every position while only about one in
 * kMaxUpdates reaches the host. start records the range and works out the step; setPos drops
 * positions off the step, and complete fills the meter. stop, also run by the destructor, restores
 * the status bar once.
 */
#include "DvProgressMeter.h"

#include <climits>

#include "acstatusbar.h"

DvProgressMeter::~DvProgressMeter() { stop(); }

int DvProgressMeter::start(LPCTSTR label, int first, int last) {
  stop();
  // 64-bit so that a range over the whole int span neither overflows nor goes negative.
  long long count = static_cast<long long>(last) - first + 1;
  if (count > INT_MAX) {
    count = INT_MAX;
  }
  m_first = first;
  m_count = static_cast<int>(count);
  // 1000 positions give a step of (1000+24)/25 = 40, so first, first+40, … are shown; 25 or fewer,
  // or an empty range, show every position.
  m_step = count <= kMaxUpdates ? 0 : static_cast<int>((count + kMaxUpdates - 1) / kMaxUpdates);
  m_status = acedSetStatusBarProgressMeter(label, first, last);
  return m_status;
}

int DvProgressMeter::setPos(int pos) {
  if (m_status != 0) {
    return -1;
  }
  // The offset is taken from first in 64 bits, so negative ranges step the same way.
  if (m_step != 0 && (static_cast<long long>(pos) - m_first) % m_step != 0) {
    return 0;
  }
  return acedSetStatusBarProgressMeterPos(pos);
}

int DvProgressMeter::complete() {
  if (m_status != 0) {
    return -1;
  }
  return acedSetStatusBarProgressMeterPos(static_cast<int>(static_cast<long long>(m_first) + m_count - 1));
}

void DvProgressMeter::stop() {
  if (m_status == 0) {
    acedRestoreStatusBar();
    // -1 makes a second stop, such as the destructor's, do nothing.
    m_status = -1;
  }
}
