// A library that provides COM classes takes them away when it is unloaded: afterwards nothing in
// the process calls its code, neither a creation nor the class table at the process's end.
// The ADO library serves as such a library: this program does not link it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <msado15.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool inMemory(const char* path) {
  void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

HRESULT createConnection() {
  ADODB::_ConnectionPtr connection;
  return connection.CreateInstance(__uuidof(ADODB::Connection));
}

// The exit status says which step failed; 0 when all held.
int loadUseAndUnloadTheLibrary() {
  const HMODULE library = LoadLibraryW(std::filesystem::path(DUVRAK_ADO_LIBRARY).wstring().c_str());
  if (!library) return 1;
  if (createConnection() != S_OK) return 2;
  if (!FreeLibrary(library)) return 3;
  // A build may keep the library in memory after its last release (gcc's unique symbols mark it
  // as never unloaded); its classes may then stay.
  if (!inMemory(DUVRAK_ADO_LIBRARY) && createConnection() != REGDB_E_CLASSNOTREG) return 4;
  return 0;
}

}  // namespace

TEST(LibraryClasses, AnUnloadedLibraryLeavesNoClassBehindAndTheProcessEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(loadUseAndUnloadTheLibrary()), testing::ExitedWithCode(0), "");
}
