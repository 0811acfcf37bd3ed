// The error record a failing object leaves for its caller (SetErrorInfo), which the caller's
// wrappers turn into the _com_error they raise.
#pragma once

#include <string_view>

#include "oleauto.h"

namespace duvrak::com {

// Leaves a record of the failure (interface, source, description) on the calling thread and
// returns hr, so that a failing method can `return leaveErrorRecord(...)`.
HRESULT leaveErrorRecord(HRESULT hr, REFIID iid, std::wstring_view source, std::wstring_view description);

}  // namespace duvrak::com
