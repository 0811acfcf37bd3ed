// The host's status-bar progress meter. Without a status bar the meter is shown on the transcript:
// the label when it starts, then a short progress line at most once per tenth of its range, so that
// a loop over many positions never floods the transcript.
#pragma once

#include "AdAChar.h"

extern "C" {

// Shows a meter with the label for positions min..max (a range with max below min is empty and
// shows 100% at once). 0; a null label is shown as an empty one.
int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);

// Moves the meter to pos (clamped to its range). 0; -1 when no meter is shown.
int acedSetStatusBarProgressMeterPos(int pos);

// Removes the meter; nothing happens when none is shown.
void acedRestoreStatusBar();

}  // extern "C"
