// The interactive selection of acedSSGet: "Selezionare oggetti: " asked line after line until
// Enter (see acedselection.h for what a line may be). What is selected is highlighted while the
// selection runs and unhighlighted at its end (entities highlighted before stay so).
#pragma once

#include "SelectionBuilder.h"

class AcDbDatabase;

namespace duvrak::ed {

// RTNORM when ended by Enter (the builder holds what was selected, maybe nothing); RTCAN for Esc
// or the end of input.
int selectInteractively(AcDbDatabase& database, SelectionBuilder& selection);

}  // namespace duvrak::ed
