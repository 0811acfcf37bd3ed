// MessageBeep plays no sound; each beep is counted here so that a test can see that one happened
// and of which kind.
#pragma once

#include <cstdint>

#include "windef.h"

namespace duvrak {

// Beeps since the process started (or since resetBeepLog).
std::uint64_t beepCount();
// The uType of the last beep; 0 when there has been none.
UINT lastBeepType();
void resetBeepLog();

}  // namespace duvrak
