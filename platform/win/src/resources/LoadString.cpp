// LoadStringW / LoadStringA from the STRINGTABLE of a module's resources.
#include <windows.h>

#include <algorithm>

#include "duvrak/CodePage.h"
#include "duvrak/ResourceScript.h"

namespace {

// The string `id` of a module, kept alive as long as the module's resources are.
const std::wstring* moduleString(HINSTANCE instance, UINT id) {
  const std::shared_ptr<const duvrak::ResourceScript> resources = duvrak::moduleResources(instance);
  if (!resources) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const std::wstring* text = resources->findString(id);
  if (!text) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return text;
}

template <typename Char>
int copyString(const std::basic_string<Char>& text, Char* buffer, int size) {
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, count);
  buffer[count] = 0;
  return static_cast<int>(count);
}

}  // namespace

extern "C" int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring* text = moduleString(hInstance, uID);
  if (cchBufferMax == 0) {
    // The caller gets the text itself, read-only, through the buffer argument.
    *reinterpret_cast<LPCWSTR*>(lpBuffer) = text ? text->c_str() : nullptr;
    return text ? static_cast<int>(text->size()) : 0;
  }
  if (!text) {
    lpBuffer[0] = 0;
    return 0;
  }
  return copyString(*text, lpBuffer, cchBufferMax);
}

extern "C" int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring* text = moduleString(hInstance, uID);
  if (!text) {
    lpBuffer[0] = 0;
    return 0;
  }
  return copyString(duvrak::toAnsi(*text), lpBuffer, cchBufferMax);
}
