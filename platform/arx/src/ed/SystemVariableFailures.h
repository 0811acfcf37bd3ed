// The failures asked for through duvrak/SystemVariableHooks.h, as acedGetVar consumes them.
#pragma once

#include <string_view>

namespace duvrak::ed {

// True, and one failure used up, when a read of the variable is to fail now.
bool takeReadFailure(std::wstring_view name);

}  // namespace duvrak::ed
