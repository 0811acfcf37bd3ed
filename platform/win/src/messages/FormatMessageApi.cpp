// FormatMessageW / FormatMessageA: the message source, the caller's buffer or an allocated one.
#include <windows.h>

#include <cstring>

#include "MessageFormatter.h"
#include "SystemMessages.h"
#include "duvrak/CodePage.h"

namespace {

using duvrak::messages::FormatOptions;
using duvrak::messages::InsertArguments;

// The message text before formatting: the caller's string or the system's text.
std::optional<std::wstring> messageSource(DWORD flags, std::optional<std::wstring> fromString, DWORD id, DWORD& error) {
  // FROM_STRING is tested first, so it wins when FROM_SYSTEM is also set; without `lpSource` it
  // fails with ERROR_INVALID_PARAMETER.
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    if (!fromString) error = ERROR_INVALID_PARAMETER;
    return fromString;
  }
  if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
    std::optional<std::wstring> text = duvrak::messages::systemMessage(id);
    // An unknown message id gives ERROR_MR_MID_NOT_FOUND.
    if (!text) error = ERROR_MR_MID_NOT_FOUND;
    return text;
  }
  // Modules carry no message tables here.
  error = (flags & FORMAT_MESSAGE_FROM_HMODULE) ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_INVALID_PARAMETER;
  // The error travels back through `error`; `formatted` sets it as the last error.
  return std::nullopt;
}

std::optional<std::wstring> formatted(DWORD flags, std::optional<std::wstring> fromString, DWORD id, va_list* arguments,
                                      bool narrow) {
  DWORD error = ERROR_SUCCESS;
  const std::optional<std::wstring> source = messageSource(flags, std::move(fromString), id, error);
  if (!source) {
    SetLastError(error);
    return std::nullopt;
  }
  InsertArguments inserts;
  // With ARGUMENT_ARRAY the `Arguments` pointer is read as an array of DWORD_PTR; otherwise it is
  // read as a va_list. A null pointer makes any message with inserts fail.
  if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY)
    inserts.array = reinterpret_cast<const DWORD_PTR*>(arguments);
  else
    inserts.list = arguments;
  // The low byte of the flags is the width: 0 keeps the message's own breaks, 0xFF joins
  // everything into one line, and any other value wraps at that width.
  const FormatOptions options{(flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0, narrow,
                              flags & FORMAT_MESSAGE_MAX_WIDTH_MASK};
  std::optional<std::wstring> text = duvrak::messages::formatMessage(*source, inserts, options, error);
  if (!text) SetLastError(error);
  return text;
}

// Stores the text in the caller's buffer, or in one allocated with LocalAlloc when asked to.
template <typename Char>
DWORD deliver(const std::basic_string<Char>& text, DWORD flags, Char* buffer, DWORD size) {
  // A null buffer fails even with ALLOCATE_BUFFER, where it is the place that receives the new
  // block's address.
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Char* target = buffer;
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // The block holds at least `nSize` characters. For "Hello" with `nSize` 0 it holds 6; with
    // `nSize` 64 it holds 64.
    const size_t count = std::max<size_t>(text.size() + 1, size);
    target = static_cast<Char*>(LocalAlloc(LMEM_FIXED, count * sizeof(Char)));
    if (!target) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    *reinterpret_cast<Char**>(buffer) = target;
  } else if (text.size() + 1 > size) {
    // `nSize` counts characters including the terminator, so "Hello" needs at least 6.
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator is copied as well.
  std::memcpy(target, text.c_str(), (text.size() + 1) * sizeof(Char));
  // The count returned leaves the terminator out.
  return static_cast<DWORD>(text.size());
}

}  // namespace

extern "C" DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                                LPWSTR lpBuffer, DWORD nSize, va_list* Arguments) {
  std::optional<std::wstring> fromString;
  // `lpSource` is read only as text; it is taken whenever it is non-null, and `messageSource` uses
  // it only with FROM_STRING.
  if (lpSource) fromString = static_cast<LPCWSTR>(lpSource);
  const std::optional<std::wstring> text = formatted(dwFlags, std::move(fromString), dwMessageId, Arguments, false);
  return text ? deliver(*text, dwFlags, lpBuffer, nSize) : 0;
}

extern "C" DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                                LPSTR lpBuffer, DWORD nSize, va_list* Arguments) {
  std::optional<std::wstring> fromString;
  // The narrow source is widened so one engine serves both forms; passing `true` makes untyped
  // string inserts narrow.
  if (lpSource) fromString = duvrak::fromAnsi(static_cast<LPCSTR>(lpSource));
  const std::optional<std::wstring> text = formatted(dwFlags, std::move(fromString), dwMessageId, Arguments, true);
  // The text is converted back to ANSI before delivery. `nSize` and the result therefore count
  // characters of the ANSI text.
  return text ? deliver(duvrak::toAnsi(*text), dwFlags, lpBuffer, nSize) : 0;
}
