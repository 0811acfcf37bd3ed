// Value data between callers and the store. String types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) come
// from callers as wide text measured in UTF-16 bytes (two per character) and are stored as UTF-16LE
// bytes; other types are copied byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "registry/RegistryKey.h"
#include "windef.h"

namespace duvrak::registry {

bool isStringType(DWORD type);

// The bytes to store for RegSetValueExW's data. For string types: size / 2 characters of `data`, and
// for an odd size the low byte of the character after them.
std::vector<uint8_t> storedValueData(DWORD type, const BYTE* data, DWORD size);

// RegQueryValueExW's output: *type when asked; with `data` null only the size; otherwise the data
// when *size (bytes, UTF-16 bytes for strings) holds it, else ERROR_MORE_DATA. *size always ends as
// the value's stored size.
LONG deliverValueData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size);

}  // namespace duvrak::registry
