// An in-process COM server library loaded for a test, as COM loads it (by its Windows path), with
// its exported functions (DllRegisterServer, DllUnregisterServer, ...) called by name.
#pragma once

#include <string>

#include "duvrak/PathMapping.h"
#include "libloaderapi.h"
#include "windows.h"

namespace duvrak::test {

class ServerLibrary {
 public:
  explicit ServerLibrary(const std::string& nativePath) : library_(LoadLibraryW(toWindowsPath(nativePath).c_str())) {}
  ~ServerLibrary() {
    if (library_) FreeLibrary(library_);
  }
  ServerLibrary(const ServerLibrary&) = delete;
  ServerLibrary& operator=(const ServerLibrary&) = delete;

  bool loaded() const { return library_ != nullptr; }

  // The export's result; E_FAIL when the library or the export is missing.
  HRESULT call(const char* name) const {
    using Export = HRESULT (*)();
    const auto function =
        library_ ? reinterpret_cast<Export>(reinterpret_cast<void (*)()>(GetProcAddress(library_, name))) : nullptr;
    return function ? function() : E_FAIL;
  }

 private:
  HMODULE library_;
};

}  // namespace duvrak::test
