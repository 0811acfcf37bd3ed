// Environment variables as Windows code sees them (see processenv.h for the order of lookup).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvrak::files {

std::optional<std::wstring> environmentValue(std::wstring_view name);

// `text` with every %NAME% of a known variable replaced by its value.
std::wstring expandEnvironmentStrings(std::wstring_view text);

}  // namespace duvrak::files
