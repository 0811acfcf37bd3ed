// GetModuleHandle and GetModuleFileName: modules by file name, and their paths in Windows form.
#include <windows.h>

#include "LibrarySearch.h"
#include "ModuleRegistry.h"
#include "duvrak/CodePage.h"
#include "duvrak/Modules.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "resources/TextCompare.h"

namespace {

namespace fs = std::filesystem;

// True for equal paths or paths naming the same file. An error from equivalent, such as a missing
// file, counts as different.
bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return a == b || fs::equivalent(a, b, ec);
}

// Copies a name as GetModuleFileName does: cut to size - 1 characters plus NUL when it does not fit,
// returning size with ERROR_INSUFFICIENT_BUFFER.
template <typename Char>
DWORD copyName(const std::basic_string<Char>& name, Char* buffer, DWORD size) {
  // A null buffer or a zero size writes nothing and returns 0.
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The name fits only with room for the NUL: a 3-character name needs size 4, and then its length
  // 3 is returned.
  if (name.size() < size) {
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    return static_cast<DWORD>(name.size());
  }
  // With size 3, the same name becomes two characters plus NUL, and the call returns 3.
  name.copy(buffer, size - 1);
  buffer[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

std::optional<std::wstring> moduleFileNameOf(HMODULE module) {
  const std::optional<fs::path> path = duvrak::moduleNativePath(module);
  if (!path) return std::nullopt;
  return duvrak::toWindowsPath(*path);
}

}  // namespace

extern "C" HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (!lpModuleName) {
    // NULL asks for the main executable, which is looked up in the registry under its lock.
    const auto lock = duvrak::modules::lockModules();
    const duvrak::modules::Module* main = duvrak::modules::moduleByHandle(nullptr);
    return main ? duvrak::modules::handleOf(*main) : nullptr;
  }
  const std::wstring_view name(lpModuleName);
  const std::wstring fileName = duvrak::modules::moduleFileName(name);
  std::optional<fs::path> wantedPath;
  if (name.find_last_of(L"\\/:") != std::wstring_view::npos) {
    const size_t folderEnd = name.find_last_of(L"\\/:");
    // A name with a folder part is matched as a whole file, so the folder must map to a native
    // path.
    wantedPath = duvrak::toNativePath(std::wstring(name.substr(0, folderEnd + 1)) + fileName);
    if (!wantedPath) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  for (const auto& [handle, path] : duvrak::modules::loadedObjects()) {
    const bool match = wantedPath ? samePath(path, *wantedPath)
                                  : duvrak::equalsNoCase(duvrak::fromUtf8(path.filename().string()), fileName);
    if (match) return handle;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

extern "C" HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return GetModuleHandleW(nullptr);
  return GetModuleHandleW(duvrak::fromAnsi(lpModuleName).c_str());
}

extern "C" DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  const std::optional<std::wstring> name = moduleFileNameOf(hModule);
  if (!name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copyName(*name, lpFilename, nSize);
}

extern "C" DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  const std::optional<std::wstring> name = moduleFileNameOf(hModule);
  if (!name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // Converts to ANSI before copying, so the size and the truncation count ANSI characters.
  return copyName(duvrak::toAnsi(*name), lpFilename, nSize);
}
