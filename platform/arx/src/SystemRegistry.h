// The system registry's own entries, reached without going through their runtime classes (the
// class dictionary is needed while those classes are being made).
#pragma once

#include "rxdict.h"

namespace duvrak::arx {

class CommandStack;

AcRxDictionary& classDictionary();
CommandStack& commandStack();

}  // namespace duvrak::arx
