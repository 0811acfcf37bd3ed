// Developer diagnostics of the platform itself (a refused setting, a strict-input stop): one line
// on standard error, never on the transcript, which records only what the person was shown.
#pragma once

#include <string_view>

namespace duvrak {

// Writes "duvrak: <message>" and a line break to standard error.
void writeDiagnostic(std::string_view message);
void writeDiagnostic(std::wstring_view message);

}  // namespace duvrak
