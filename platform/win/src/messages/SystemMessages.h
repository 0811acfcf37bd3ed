// The system's error texts (short Italian sentences), as FORMAT_MESSAGE_FROM_SYSTEM finds them.
#pragma once

#include <windef.h>

#include <optional>
#include <string>

namespace duvrak::messages {

// The text of a Win32 error number or HRESULT, ending with "\r\n" as system texts do; an HRESULT
// of the Win32 facility has the text of its error number. Empty for an unknown number.
std::optional<std::wstring> systemMessage(DWORD id);

}  // namespace duvrak::messages
