// The message-formatting engine behind FormatMessageW/A: escapes, inserts and line widths.
#pragma once

#include <windef.h>

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace duvrak::messages {

// Where the inserts %1..%99 come from: an array of DWORD_PTR values (FORMAT_MESSAGE_ARGUMENT_ARRAY)
// or a va_list read in the order of the insert numbers. Neither: inserts are an error.
struct InsertArguments {
  const DWORD_PTR* array = nullptr;
  va_list* list = nullptr;
};

struct FormatOptions {
  bool ignoreInserts = false;  // %1 and %1!d! are copied as written
  bool narrowStrings = false;  // untyped string inserts are narrow (the ANSI form of the API)
  unsigned maxWidth = 0;       // the low byte of the flags: 0, a line width, or 0xFF (one line)
};

// The formatted text; ERROR_INVALID_PARAMETER (as a Win32 error in `error`) for a faulty format or
// missing inserts.
std::optional<std::wstring> formatMessage(std::wstring_view format, const InsertArguments& arguments,
                                          const FormatOptions& options, DWORD& error);

}  // namespace duvrak::messages
