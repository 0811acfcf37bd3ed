/*
 * Moves value data between callers and the stored form. storedValueData turns string data into
 * UTF-16LE bytes and copies other types as they are. deliverValueData turns them back. The stored
 * byte count is the size that deliverValueData reports and checks buffers against.
 */
#include "registry/ValueData.h"

#include <cstring>
#include <string>

#include "registry/Utf16.h"
#include "winerror.h"
#include "winreg.h"

namespace duvrak::registry {

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::vector<uint8_t> storedValueData(DWORD type, const BYTE* data, DWORD size) {
  if (!data || size == 0) return {};
  if (!isStringType(type)) return std::vector<uint8_t>(data, data + size);

  // The caller's text may not be aligned for wchar_t; copy it out.
  std::wstring text((size + 1) / 2, L'\0');
  // For example, size 5 gives three characters. Two are converted whole, and the third adds only
  // its low byte, for five stored bytes.
  std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
  const wchar_t oddUnit = size % 2 ? text.back() : L'\0';
  if (size % 2) text.pop_back();
  std::vector<uint8_t> bytes = toUtf16Bytes(text);
  if (size % 2) bytes.push_back(static_cast<uint8_t>(oddUnit & 0xFF));
  return bytes;
}

LONG deliverValueData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  // A data buffer without a size pointer is rejected before *type or anything else is written.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = value.type;
  const auto stored = static_cast<DWORD>(value.data.size());
  if (!data) {
    if (size) *size = stored;
    return ERROR_SUCCESS;
  }
  // The check uses the stored size, which for strings counts two bytes per UTF-16 unit.
  if (*size < stored) {
    *size = stored;
    return ERROR_MORE_DATA;
  }
  if (isStringType(value.type)) {
    const std::wstring text = fromUtf16Bytes(value.data);
    std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));
  } else if (stored) {
    std::memcpy(data, value.data.data(), stored);
  }
  *size = stored;
  return ERROR_SUCCESS;
}

}  // namespace duvrak::registry
