// Values as dvreg reads and shows them: strings as text, other types as bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace dvreg {

struct Value {
  DWORD type = REG_SZ;
  std::wstring text;        // string types: the characters stored, final NUL(s) included
  std::vector<BYTE> bytes;  // other types

  bool operator==(const Value&) const = default;
};

// The value that /t and /d describe: REG_DWORD as decimal or 0x hexadecimal, REG_BINARY as pairs of
// hexadecimal digits, REG_MULTI_SZ as items between separators. Empty with `error` set when the
// data does not fit the type.
std::optional<Value> valueFromData(DWORD type, std::wstring_view data, std::wstring_view separator, std::string& error);

// The data as "reg query" shows it.
std::wstring displayText(const Value& value);

// Reads a value through the registry API (ERROR_SUCCESS, or the API's error).
LONG readValue(HKEY key, const std::wstring& name, Value& value);
LONG writeValue(HKEY key, const std::wstring& name, const Value& value);

bool isStringType(DWORD type);

}  // namespace dvreg
