/*
 * Turns an ErrorStatus into text. Each status in the DUVRAK_ACAD_ERROR_STATUSES list gives its own
 * name; any other number gives "ErrorStatus " followed by the number, made once and kept for the
 * rest of the process.
 */
#include "acadstrc.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// The list macro expands into one case per status, returning its name as a string literal; a
// status missing from the list leaves the switch and gives null.
const ACHAR* knownStatusText(Acad::ErrorStatus status) {
  switch (status) {
#define DUVRAK_ACAD_ERROR_STATUS_CASE(name, number) \
  case Acad::name: return ACRX_T(#name);
    DUVRAK_ACAD_ERROR_STATUSES(DUVRAK_ACAD_ERROR_STATUS_CASE)
#undef DUVRAK_ACAD_ERROR_STATUS_CASE
  }
  return nullptr;
}

// Texts made for numbers that are no status; kept so that every returned pointer stays valid.
const ACHAR* unknownStatusText(int number) {
  static std::mutex guard;
  static std::unordered_map<int, std::wstring> texts;
  // The map is shared by all callers, hence the lock. try_emplace builds the text only the first
  // time a number is seen, so a number n not in the list always gives the same pointer to
  // "ErrorStatus n".
  std::lock_guard lock(guard);
  auto [entry, inserted] = texts.try_emplace(number);
  if (inserted) {
    entry->second = L"ErrorStatus " + std::to_wstring(number);
  }
  return entry->second.c_str();
}

}  // namespace

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
  if (const ACHAR* text = knownStatusText(status)) {
    return text;
  }
  return unknownStatusText(static_cast<int>(status));
}
