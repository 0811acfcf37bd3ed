// The rules acedInitGet sets for the next prompt (flags and keywords), and the keyword or text of
// the last answer that came back as RTKWORD, which acedGetInput gives.
#pragma once

#include <string>

#include "PromptKeywords.h"

namespace duvrak::ed {

struct InputControl {
  int flags = 0;
  PromptKeywords keywords;

  bool has(int flag) const { return (flags & flag) != 0; }
};

// The rules for the next prompt; taking them leaves none for the prompt after it.
InputControl takeInputControl();

void setLastInput(std::wstring text);
const std::wstring& lastInput();

}  // namespace duvrak::ed
