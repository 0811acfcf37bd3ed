// Test hooks on the system variables: reads that fail on demand, as they do for a variable the
// host does not know.
#pragma once

#include <string_view>

namespace duvrak {

// The next `count` reads of the variable `name` (without case) through acedGetVar return RTERROR.
// A later call for the same variable replaces the earlier request.
void failSystemVariableReads(std::wstring_view name, unsigned count = 1);

// Drops every pending failure.
void clearSystemVariableFailures();

}  // namespace duvrak
