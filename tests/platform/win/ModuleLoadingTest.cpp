/*
 * Tests the emulated module loader against a test library whose DllMain appends a line to the file
 * named by TESTMODULE_LOG. The ModuleLoading fixture creates a TempPrefix and points that variable
 * into it. Its destructor unsets both that variable and TESTMODULE_REFUSE, so each test reads only
 * its own log. Tests cover reference-counted loads and frees, name matching without regard to
 * case, loading by a Windows path under drive C, error codes on failed loads, export lookup, and
 * how module file names are cut to fit short buffers.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CasePrinter.h"
#include "FileContent.h"
#include "TempPrefix.h"
#include "duvrak/Modules.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

// Loads of the test library with its DllMain calls recorded in a log file.
class ModuleLoading : public ::testing::Test {
 protected:
  // Set before any load, since DllMain writes its attach and detach lines to this path. Overwrite
  // 1 replaces a value left from earlier.
  ModuleLoading() { ::setenv("TESTMODULE_LOG", (prefix_.dir() / "dllmain.log").c_str(), 1); }
  ~ModuleLoading() override {
    ::unsetenv("TESTMODULE_LOG");
    ::unsetenv("TESTMODULE_REFUSE");
  }

  // The failure tests expect an empty string when no DllMain call was logged.
  std::string log() const { return duvrak::test::readFile(prefix_.dir() / "dllmain.log"); }

  // A copy of the test library inside drive C, as an installed module would be.
  void installCopy() const {
    // copy_file with default options throws if the target already exists, so this runs at most
    // once per fixture.
    const fs::path copy = prefix_.driveC() / "Program Files" / "Qvx" / "Copia.arx";
    fs::create_directories(copy.parent_path());
    fs::copy_file(DUVRAK_TEST_MODULE, copy);
  }

  duvrak::test::TempPrefix prefix_;
};

// Two loads return one handle and run the attach only once, and only the FreeLibrary that drops
// the last reference runs the detach. The second name differs in case and lacks ".dll", yet it
// still matches.
TEST_F(ModuleLoading, DllMainSeesAttachOnFirstLoadAndDetachOnLastFree) {
  const HMODULE first = LoadLibraryW(L"TestModule.dll");  // beside the executable
  ASSERT_NE(first, nullptr) << GetLastError();
  const HMODULE second = LoadLibraryW(L"testmodule");  // without case, ".dll" added
  EXPECT_EQ(second, first);
  EXPECT_EQ(log(), "attach own\n");

  // GetProcAddress gives a generic function pointer, so it is cast through void* to the export's
  // real type.
  const auto answer = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(first, "TestModuleAnswer")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  // moduleOfAddress maps a code address back to the module that contains it.
  EXPECT_EQ(duvrak::moduleOfAddress(reinterpret_cast<const void*>(answer)), first);
  EXPECT_EQ(GetModuleHandleW(L"TESTMODULE.DLL"), first);

  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(log(), "attach own\n");
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(log(), "attach own\ndetach own\n");
  EXPECT_EQ(GetModuleHandleW(L"TestModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// When the attach is refused, the loader still runs the detach and unloads. LoadLibraryW then
// returns null with ERROR_DLL_INIT_FAILED.
TEST_F(ModuleLoading, RefusedAttachUnloadsAndFails) {
  ::setenv("TESTMODULE_REFUSE", "1", 1);
  EXPECT_EQ(LoadLibraryW(L"TestModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  EXPECT_EQ(log(), "attach own\ndetach own\n");
  EXPECT_EQ(GetModuleHandleW(L"TestModule.dll"), nullptr);
}

// The lowercase Windows path is resolved through drive C, and the ".ARX" extension is taken as
// given. GetModuleFileNameW reports the name with its on-disk case, and GetModuleHandleW finds the
// module by full path or by bare file name.
TEST_F(ModuleLoading, LoadsByWindowsPathWithAnyExtension) {
  installCopy();
  const HMODULE module = LoadLibraryW(L"C:\\program files\\QVX\\copia.ARX");
  ASSERT_NE(module, nullptr) << GetLastError();
  wchar_t name[MAX_PATH];
  const std::wstring expected = L"C:\\Program Files\\Qvx\\Copia.arx";
  // The count returned excludes the terminator.
  EXPECT_EQ(GetModuleFileNameW(module, name, MAX_PATH), expected.size());
  EXPECT_EQ(name, expected);
  EXPECT_EQ(GetModuleHandleW(L"C:\\Program Files\\Qvx\\Copia.arx"), module);
  EXPECT_EQ(GetModuleHandleW(L"Copia.arx"), module);
  EXPECT_TRUE(FreeLibrary(module));
}

struct LoadFailure {
  const char* what;
  const wchar_t* name;  // "<exe>" stands for the test program itself (a final dot: no extension)
  DWORD error;
};

class ModuleLoadFailure : public ModuleLoading, public ::testing::WithParamInterface<LoadFailure> {};

// testo.dll holds only text, which is what the bad-format case loads.
TEST_P(ModuleLoadFailure, FailsWithTheWindowsError) {
  prefix_.writeFile("drive_c/testo.dll", "questo non \xC3\xA8 un modulo");
  std::wstring name = GetParam().name;
  // This is a native path with slashes, and it fails with a format error rather than not-found, so
  // the loader did find the file.
  if (name == L"<exe>") name = duvrak::fromUtf8(fs::read_symlink("/proc/self/exe").string()) + L".";
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr) << GetParam().what;
  EXPECT_EQ(GetLastError(), GetParam().error) << GetParam().what;
  // No failed load may reach DllMain, so the log stays empty.
  EXPECT_EQ(log(), "");
}

// A missing file, whether on a mapped drive or an unmapped one, gives ERROR_MOD_NOT_FOUND. A file
// that exists but is not loadable gives ERROR_BAD_EXE_FORMAT, and an empty name gives
// ERROR_INVALID_PARAMETER.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleLoadFailure,
                         ::testing::Values(LoadFailure{"missing bare name", L"Nessuno.dll", ERROR_MOD_NOT_FOUND},
                                           LoadFailure{"missing path", L"C:\\Cartella\\Nessuno.dll",
                                                       ERROR_MOD_NOT_FOUND},
                                           LoadFailure{"unmapped drive", L"Q:\\Nessuno.dll", ERROR_MOD_NOT_FOUND},
                                           LoadFailure{"not an object file", L"C:\\testo.dll", ERROR_BAD_EXE_FORMAT},
                                           LoadFailure{"an executable", L"<exe>", ERROR_BAD_EXE_FORMAT},
                                           LoadFailure{"empty name", L"", ERROR_INVALID_PARAMETER}));

// Only the module's own export table is searched. An unknown name fails with ERROR_PROC_NOT_FOUND,
// and an ordinal passed in place of a name returns null.
TEST_F(ModuleLoading, GetProcAddressOnlyFindsTheModulesOwnExports) {
  const HMODULE module = LoadLibraryW(L"TestModule.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "NonEsiste"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // Defined by a library the module links, not by the module.
  EXPECT_EQ(GetProcAddress(module, "GetLastError"), nullptr);
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr);  // ordinals
  EXPECT_TRUE(FreeLibrary(module));
  // A value that no load returned is not a module, so FreeLibrary returns FALSE.
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1000)));
}

void functionOfTheProgram() {}

// GetModuleHandleW(nullptr) gives the program itself. moduleOfAddress finds the program for one of
// its functions and returns null for an address in no module.
TEST_F(ModuleLoading, MainProgramHasAHandleAndAWindowsName) {
  const HMODULE main = GetModuleHandleW(nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(duvrak::moduleOfAddress(reinterpret_cast<const void*>(&functionOfTheProgram)), main);
  EXPECT_EQ(duvrak::moduleOfAddress(reinterpret_cast<const void*>(0x10)), nullptr);

  // Outside drive C, the program's path is named under Z:.
  std::wstring expected = L"Z:" + duvrak::fromUtf8(fs::read_symlink("/proc/self/exe").string());
  std::replace(expected.begin(), expected.end(), L'/', L'\\');
  wchar_t name[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, MAX_PATH), expected.size());
  EXPECT_EQ(name, expected);
  EXPECT_EQ(GetModuleFileNameW(main, name, MAX_PATH), expected.size());

  char narrow[MAX_PATH];
  // The ANSI form returns the same count as the wide form.
  EXPECT_EQ(GetModuleFileNameA(nullptr, narrow, MAX_PATH), expected.size());
  EXPECT_EQ(duvrak::fromUtf8(narrow), expected);  // the path is plain ASCII here
}

// One buffer-size case. The size passed is the name's length plus sizeFromLength, and fits says
// whether the name and its terminator both fit.
struct Truncation {
  int sizeFromLength;  // buffer size relative to the name's length
  bool fits;
};

class ModuleFileNameTruncation : public ::testing::TestWithParam<Truncation> {};

// The buffer has one extra slot filled with '#' to catch writes past size. When the name does not
// fit, the call returns size, sets ERROR_INSUFFICIENT_BUFFER and copies size-1 characters plus a
// terminator. e.g. a length of 20 with -3 gives size 17, result 17, and 16 characters copied.
TEST_P(ModuleFileNameTruncation, CutsAsWindowsDoes) {
  wchar_t full[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, full, MAX_PATH);
  // At least 5 characters, so the -3 case still passes a size of 2 or more.
  ASSERT_GT(length, 4u);
  const DWORD size = length + GetParam().sizeFromLength;
  std::vector<wchar_t> buffer(size + 1, L'#');
  SetLastError(0);
  const DWORD result = GetModuleFileNameW(nullptr, buffer.data(), size);
  if (GetParam().fits) {
    EXPECT_EQ(result, length);
    EXPECT_EQ(std::wstring(buffer.data()), full);
  } else {
    EXPECT_EQ(result, size);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(buffer.data()), std::wstring(full, size - 1));
  }
  EXPECT_EQ(buffer[size], L'#');  // nothing written past the buffer
}

// +1 is the smallest size that fits the name and its terminator. 0 leaves no room for the
// terminator, so it counts as truncation.
INSTANTIATE_TEST_SUITE_P(Sizes, ModuleFileNameTruncation,
                         ::testing::Values(Truncation{1, true}, Truncation{5, true}, Truncation{0, false},
                                           Truncation{-1, false}, Truncation{-3, false}));

// An unknown handle fails with ERROR_MOD_NOT_FOUND and a zero size with ERROR_INSUFFICIENT_BUFFER.
// Neither call writes to the buffer, which still holds "keep".
TEST(ModuleFileName, UnknownHandleAndZeroSize) {
  wchar_t name[8] = L"keep";
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x10), name, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_STREQ(name, L"keep");
}

}  // namespace
