/*
 * Holds the rules acedInitGet sets until the next prompt takes them, and the text of the last
 * keyword answer for acedGetInput. Both live in one function-local static.
 */
#include "InputControl.h"

#include <utility>

#include "acedads.h"

namespace duvrak::ed {

namespace {

// The editor's prompts run on the program's main thread, as the input stream does.
struct PromptState {
  InputControl pending;
  std::wstring lastInput;
};

PromptState& state() {
  static PromptState instance;
  return instance;
}

}  // namespace

InputControl takeInputControl() { return std::exchange(state().pending, InputControl{}); }

void setLastInput(std::wstring text) { state().lastInput = std::move(text); }

const std::wstring& lastInput() { return state().lastInput; }

}  // namespace duvrak::ed

extern "C" int acedInitGet(int flags, const ACHAR* keywords) {
  duvrak::ed::state().pending = duvrak::ed::InputControl{flags, duvrak::ed::PromptKeywords(keywords)};
  return RTNORM;
}

extern "C" int acedGetInput(ACHAR* result, size_t bufferLength) {
  const std::wstring& text = duvrak::ed::lastInput();
  // The text and its terminator must both fit, so a 5-character answer needs a buffer of at least
  // 6.
  if (result == nullptr || text.size() >= bufferLength) {
    return RTERROR;
  }
  text.copy(result, text.size());
  result[text.size()] = L'\0';
  return RTNORM;
}
