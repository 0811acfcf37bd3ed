// Connection strings: "Key=Value;Key=Value", a value in double or single quotes when it holds a
// semicolon or a quote (a quote inside doubled).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duvrak::ado {

using ConnectionSettings = std::vector<std::pair<std::wstring, std::wstring>>;

// Keys and values trimmed of blanks; empty parts are skipped. A part without "=" or with an
// unclosed quote is refused (adErrInvalidArgument).
ConnectionSettings parseConnectionString(std::wstring_view text);

std::wstring formatConnectionString(const ConnectionSettings& settings);

}  // namespace duvrak::ado
