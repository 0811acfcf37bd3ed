/*
 * Keeps one process-wide map from an upper-cased variable name to the number of reads still to
 * fail. failSystemVariableReads sets that count, or removes the entry when given 0, and
 * clearSystemVariableFailures empties the map. takeReadFailure uses up one count for each read.
 */
#include "SystemVariableFailures.h"

#include <map>
#include <string>

#include "duvrak/CaseFold.h"
#include "duvrak/SystemVariableHooks.h"

namespace duvrak {

namespace {

// Reads still to fail, by upper-case name.
std::map<std::wstring, unsigned>& pendingFailures() {
  static std::map<std::wstring, unsigned> failures;
  return failures;
}

}  // namespace

void failSystemVariableReads(std::wstring_view name, unsigned count) {
  if (count == 0) {
    pendingFailures().erase(upperCase(name));
  } else {
    pendingFailures()[upperCase(name)] = count;
  }
}

void clearSystemVariableFailures() { pendingFailures().clear(); }

namespace ed {

bool takeReadFailure(std::wstring_view name) {
  std::map<std::wstring, unsigned>& failures = pendingFailures();
  if (failures.empty()) return false;
  const auto found = failures.find(upperCase(name));
  if (found == failures.end()) return false;
  // The entry is erased once its count reaches 0: a count of 2 fails two reads, and the third read
  // succeeds.
  if (--found->second == 0) failures.erase(found);
  return true;
}

}  // namespace ed

}  // namespace duvrak
