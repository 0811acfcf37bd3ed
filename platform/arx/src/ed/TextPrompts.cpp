// acedGetKword, acedGetStringB and acedGetString.
#include <string>

#include "HostMessages.h"
#include "acedads.h"

namespace duvrak::ed {

namespace {

// Copies as much of `text` as the buffer holds: RTNORM, or RTINPUTTRUNCATED when it was cut.
int copyAnswer(std::wstring_view text, ACHAR* result, std::size_t bufferLength) {
  const std::size_t kept = std::min(text.size(), bufferLength - 1);
  text.copy(result, kept);
  result[kept] = L'\0';
  return kept == text.size() ? RTNORM : RTINPUTTRUNCATED;
}

// Without blanks allowed the answer ends at the first blank, as a space ends it at the keyboard.
std::wstring_view firstWord(std::wstring_view line) {
  constexpr std::wstring_view blanks = L" \t";
  const std::size_t first = line.find_first_not_of(blanks);
  if (first == std::wstring_view::npos) return {};
  line.remove_prefix(first);
  return line.substr(0, line.find_first_of(blanks));
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufferLength) {
  using namespace duvrak::ed;
  const InputControl control = takeInputControl();
  if (result == nullptr || bufferLength == 0) return RTERROR;
  const int status =
      askUntilTaken(prompt, control, messages::kKeyword, [](std::wstring_view) { return ValueReading::notAValue(); });
  if (status != RTKWORD) return status;
  const std::wstring& keyword = lastInput();
  if (keyword.size() >= bufferLength) return RTERROR;
  return copyAnswer(keyword, result, bufferLength);
}

extern "C" int acedGetStringB(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufferLength) {
  using namespace duvrak::ed;
  takeInputControl();
  if (result == nullptr || bufferLength == 0) return RTERROR;
  std::wstring line;
  const int status = askForLine(prompt, line);
  if (status != RTNORM) return status;
  return copyAnswer(cronly != 0 ? std::wstring_view(line) : firstWord(line), result, bufferLength);
}

extern "C" int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetStringB(cronly, prompt, result, ACED_STRING_LENGTH + 1);
}
