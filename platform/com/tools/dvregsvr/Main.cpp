// dvregsvr: registers (or with /u unregisters) an in-process COM server in the prefix's registry,
// as the Windows "regsvr32" tool does: it loads the library and calls its exported
// DllRegisterServer or DllUnregisterServer. The path is a Windows path or a native one.
//   dvregsvr [/u] PATH
#include <cstdio>
#include <string>

#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "libloaderapi.h"
#include "winbase.h"
#include "winerror.h"

namespace {

using ServerFunction = HRESULT (*)();

int fail(const std::string& message) {
  std::fprintf(stderr, "dvregsvr: %s\n", message.c_str());
  return 1;
}

std::string hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "/u" || word == "/U" || word == "-u") {
      unregister = true;
    } else if (path.empty()) {
      path = word;
    } else {
      return fail("one library at a time (usage: dvregsvr [/u] PATH)");
    }
  }
  if (path.empty()) return fail("no library given (usage: dvregsvr [/u] PATH)");

  const std::wstring libraryPath = path.front() == '/' ? duvrak::toWindowsPath(path) : duvrak::fromUtf8(path);
  const HMODULE library = LoadLibraryW(libraryPath.c_str());
  if (!library) return fail("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto function = reinterpret_cast<ServerFunction>(reinterpret_cast<void (*)()>(GetProcAddress(library, entry)));
  if (!function) {
    FreeLibrary(library);
    return fail(path + " exports no " + entry);
  }
  const HRESULT hr = function();
  FreeLibrary(library);
  if (FAILED(hr)) return fail(std::string(entry) + " of " + path + " failed: " + hex(hr));
  return 0;
}
