// One prompt on the command line: shows its text, reads answers from the input stream and refuses
// the ones it cannot take (with the host's message, then the prompt again) until one is taken.
// Keywords, Enter, Esc and the end of input are handled here alike for every kind of prompt.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "InputControl.h"

namespace duvrak::ed {

// How a kind of prompt refuses a text that is none of its answers.
struct PromptMessages {
  std::wstring_view invalid;
  std::wstring_view invalidWithKeywords;  // when keywords would have been taken too
};

// What a prompt's reader made of one answer (the text without the blanks around it).
struct ValueReading {
  enum class Kind {
    Taken,      // the reader took the value: the prompt returns RTNORM
    NotAValue,  // no answer of this kind: refused, or taken as RTKWORD with RSG_OTHER
    Refused,    // an answer of this kind that the rules refuse: `message` says why
    Ended,      // the reader ended the prompt itself with `status` (a second prompt was cancelled)
  };
  Kind kind = Kind::NotAValue;
  std::wstring message;
  int status = 0;

  static ValueReading taken() { return {Kind::Taken, {}, 0}; }
  static ValueReading notAValue() { return {Kind::NotAValue, {}, 0}; }
  static ValueReading refused(std::wstring_view why) { return {Kind::Refused, std::wstring(why), 0}; }
  static ValueReading ended(int status) { return {Kind::Ended, {}, status}; }
};

using ValueReader = std::function<ValueReading(std::wstring_view text)>;

// Asks until an answer is taken. RTNORM when `read` took one; RTKWORD for a keyword of `control`
// (tried before `read`) or, with RSG_OTHER, a text `read` does not take (lastInput() gives it);
// RTNONE for Enter (refused with RSG_NONULL); RTCAN for Esc and the end of input.
int askUntilTaken(const wchar_t* prompt, const InputControl& control, const PromptMessages& messages,
                  const ValueReader& read);

// Reads one line for a prompt that takes any text: the line as typed, Enter as an empty text.
// RTNORM, or RTCAN for Esc and the end of input.
int askForLine(const wchar_t* prompt, std::wstring& line);

// Shows why an answer was refused, on a line of its own, before the prompt shows again.
void showRefusal(std::wstring_view message, std::wstring_view prompt);

}  // namespace duvrak::ed
