/*
 * Replaces MessageBeep with a record: each call stores its type and bumps a counter, which
 * beepCount, lastBeepType and resetBeepLog read and clear.
 */
#include <atomic>

#include "duvrak/BeepLog.h"
#include "winuser.h"

namespace {

std::atomic<std::uint64_t> beeps{0};
std::atomic<UINT> lastType{0};

}  // namespace

extern "C" BOOL MessageBeep(UINT uType) {
  lastType = uType;
  ++beeps;
  return TRUE;
}

namespace duvrak {

std::uint64_t beepCount() { return beeps; }
UINT lastBeepType() { return lastType; }

void resetBeepLog() {
  beeps = 0;
  lastType = 0;
}

}  // namespace duvrak
