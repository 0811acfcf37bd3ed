/*
 * Tests the environment layer on a Linux host: Windows environment variables, whose names match
 * without case and which also reach the native environment; %NAME% expansion with built-in Windows
 * folder values; the Windows current directory, mapped onto a folder in a TempPrefix; and shell
 * folder lookup. Expected paths hold "{U}", which withUser replaces with the effective user's name
 * from the password database. expand runs ExpandEnvironmentStringsW twice, once to ask for the
 * size and once to fill the buffer. NativeVariable sets a native variable for one test's lifetime
 * and removes it in its destructor.
 */
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CasePrinter.h"
#include "CurrentDirectoryGuard.h"
#include "TempPrefix.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

std::wstring currentUser() {
  // getpwuid can return null, in which case the name "user" is used instead.
  const passwd* entry = getpwuid(geteuid());
  const std::string name = entry ? entry->pw_name : "user";
  // The name is widened byte by byte, which keeps it intact only for ASCII names.
  return std::wstring(name.begin(), name.end());
}

// "{U}" in a case stands for the user's name.
std::wstring withUser(std::wstring text) {
  // Each pass searches from the start again and replaces one three-character "{U}", until none is
  // left.
  for (size_t at; (at = text.find(L"{U}")) != std::wstring::npos;) text.replace(at, 3, currentUser());
  return text;
}

std::wstring expand(const wchar_t* text) {
  // The first call, with no buffer, returns the size including the NUL; the second must return the
  // same size, and the resize then drops the NUL.
  const DWORD size = ExpandEnvironmentStringsW(text, nullptr, 0);
  std::wstring result(size, L'\0');
  EXPECT_EQ(ExpandEnvironmentStringsW(text, result.data(), size), size);
  result.resize(size - 1);
  return result;
}

// A native variable set for one test and removed afterwards.
class NativeVariable {
 public:
  // name_ keeps only the pointer, so the name must outlive the object, as the string literals used
  // here do; the final 1 overwrites any existing value.
  NativeVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~NativeVariable() { ::unsetenv(name_); }
  NativeVariable(const NativeVariable&) = delete;
  NativeVariable& operator=(const NativeVariable&) = delete;

 private:
  const char* name_;
};

struct ExpandCase {
  const wchar_t* text;
  const wchar_t* expanded;
};

class ExpandEnvironmentCases : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandEnvironmentCases, ReplacesKnownNamesOnly) {
  NativeVariable native("DUVRAK_TEST_NATIVE", "dal sistema");
  NativeVariable nativeTemp("TEMP", "/tmp/native");  // a Linux TEMP is not what Windows code wants
  // The cases expect names to match without case, native variables to be found, an unknown name or
  // an unpaired % to stay as written, and TEMP to give the Windows temp folder even though the
  // native TEMP is set.
  EXPECT_EQ(expand(GetParam().text), withUser(GetParam().expanded));
}

INSTANTIATE_TEST_SUITE_P(Texts, ExpandEnvironmentCases,
                         ::testing::Values(ExpandCase{L"%ProgramFiles%\\Qvx", L"C:\\Program Files\\Qvx"},
                                           ExpandCase{L"%PROGRAMFILES%", L"C:\\Program Files"},
                                           ExpandCase{L"%CommonProgramFiles%", L"C:\\Program Files\\Common Files"},
                                           ExpandCase{L"%programdata%\\Qvx", L"C:\\ProgramData\\Qvx"},
                                           ExpandCase{L"%SystemRoot%|%windir%", L"C:\\Windows|C:\\Windows"},
                                           ExpandCase{L"%USERPROFILE%", L"C:\\users\\{U}"},
                                           ExpandCase{L"%AppData%\\Qvx", L"C:\\users\\{U}\\AppData\\Roaming\\Qvx"},
                                           ExpandCase{L"%TEMP%;%TMP%", L"C:\\users\\{U}\\Temp;C:\\users\\{U}\\Temp"},
                                           ExpandCase{L"[%duvrak_test_native%]", L"[dal sistema]"},
                                           ExpandCase{L"%NO_SUCH_VARIABLE%\\x", L"%NO_SUCH_VARIABLE%\\x"},
                                           ExpandCase{L"100%", L"100%"}, ExpandCase{L"%%", L"%%"},
                                           ExpandCase{L"a%windir", L"a%windir"}, ExpandCase{L"", L""}));

TEST(ExpandEnvironmentStrings, ReturnsTheSizeNeededAndLeavesASmallBufferAlone) {
  const wchar_t* text = L"%windir%\\x";  // C:\Windows\x: 12 characters
  WCHAR buffer[32];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // A buffer of 12 is one short of 12 characters plus the NUL, so the call returns the 13 needed
  // and writes nothing, leaving buffer[0] as '#'.
  EXPECT_EQ(ExpandEnvironmentStringsW(text, buffer, 12), 13u);
  EXPECT_EQ(buffer[0], L'#');
  EXPECT_EQ(ExpandEnvironmentStringsW(text, buffer, 13), 13u);
  EXPECT_STREQ(buffer, L"C:\\Windows\\x");
  EXPECT_EQ(ExpandEnvironmentStringsW(text, nullptr, 0), 13u);
}

TEST(EnvironmentVariables, SetGetAndRemoveWithoutCase) {
  WCHAR buffer[64];
  EXPECT_EQ(GetEnvironmentVariableW(L"DuvrakTestVariable", buffer, 64), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

  ASSERT_TRUE(SetEnvironmentVariableW(L"DuvrakTestVariable", L"valore \u00E8"));
  // When the value fits, the result is its length without the NUL: "valore è" is 8.
  EXPECT_EQ(GetEnvironmentVariableW(L"DUVRAKTESTVARIABLE", buffer, 64), 8u);
  EXPECT_STREQ(buffer, L"valore \u00E8");
  EXPECT_STREQ(std::getenv("DuvrakTestVariable"), "valore \xC3\xA8");  // child processes inherit it
  EXPECT_EQ(expand(L"<%duvraktestvariable%>"), L"<valore \u00E8>");

  buffer[0] = L'#';
  // A buffer of 8 is one short for 8 characters plus the NUL, so the call returns the 9 needed and
  // leaves the buffer untouched.
  EXPECT_EQ(GetEnvironmentVariableW(L"DuvrakTestVariable", buffer, 8), 9u);
  EXPECT_EQ(buffer[0], L'#');

  // A null value removes the variable under any case of its name, and it disappears from the
  // native environment too.
  ASSERT_TRUE(SetEnvironmentVariableW(L"DUVRAKTESTVARIABLE", nullptr));
  EXPECT_EQ(GetEnvironmentVariableW(L"DuvrakTestVariable", buffer, 64), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_EQ(std::getenv("DuvrakTestVariable"), nullptr);

  // A name containing '=' is refused with ERROR_INVALID_PARAMETER, and so is an empty name.
  EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(SetEnvironmentVariableW(L"", L"x"));
}

TEST(EnvironmentVariables, ASetValueWinsOverThePrefixFolder) {
  WCHAR buffer[64];
  ASSERT_TRUE(SetEnvironmentVariableW(L"CommonProgramFiles", L"D:\\Shared"));
  EXPECT_EQ(GetEnvironmentVariableW(L"commonprogramfiles", buffer, 64), 9u);
  EXPECT_STREQ(buffer, L"D:\\Shared");
  // Restoring the built-in value and removing the native copy leaves later tests with the value
  // the expansion cases expect.
  ASSERT_TRUE(SetEnvironmentVariableW(L"CommonProgramFiles", L"C:\\Program Files\\Common Files"));
  ::unsetenv("CommonProgramFiles");
}

class CurrentDirectory : public ::testing::Test {
 protected:
  duvrak::test::TempPrefix prefix_;
  duvrak::test::CurrentDirectoryGuard guard_;
};

TEST_F(CurrentDirectory, IsAWindowsPathThatAlsoMovesTheNativeOne) {
  prefix_.makeFolder("drive_c/Work/Deep");
  // ".", "deep\.." and the trailing backslash disappear and the drive letter is upper-cased,
  // giving C:\work (7 characters); the name keeps the case it was typed in, while the native
  // folder found is Work.
  ASSERT_TRUE(SetCurrentDirectoryW(L"c:\\work\\.\\deep\\..\\"));
  WCHAR buffer[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 7u);
  EXPECT_STREQ(buffer, L"C:\\work");
  EXPECT_EQ(fs::current_path(), prefix_.driveC() / "Work");

  ASSERT_TRUE(SetCurrentDirectoryW(L"Deep"));
  // A relative path joins the current one, giving C:\work\Deep (12 characters); a buffer of 12
  // leaves no room for the NUL, so the call answers 13.
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 12u);
  EXPECT_STREQ(buffer, L"C:\\work\\Deep");
  EXPECT_EQ(GetCurrentDirectoryW(12, buffer), 13u);
  EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), 13u);
}

TEST_F(CurrentDirectory, RefusesWhatIsNotAFolder) {
  prefix_.writeFile("drive_c/file.txt");
  WCHAR before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  // A missing last folder gives ERROR_FILE_NOT_FOUND, a missing parent ERROR_PATH_NOT_FOUND, a
  // file ERROR_DIRECTORY and an unmapped drive ERROR_PATH_NOT_FOUND; after every failure the
  // directory must be unchanged.
  const struct {
    const wchar_t* path;
    DWORD error;
  } cases[] = {{L"C:\\Missing", ERROR_FILE_NOT_FOUND},
               {L"C:\\Missing\\Deeper", ERROR_PATH_NOT_FOUND},
               {L"C:\\file.txt", ERROR_DIRECTORY},
               {L"Q:\\", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    EXPECT_FALSE(SetCurrentDirectoryW(c.path)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  WCHAR after[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
}

TEST_F(CurrentDirectory, StartsAsTheWindowsFormOfTheNativeOne) {
  // Native paths are accepted too, and shown in their Windows form.
  ASSERT_TRUE(SetCurrentDirectoryW(prefix_.makeFolder("drive_c/Native").wstring().c_str()));
  WCHAR buffer[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, buffer);
  EXPECT_STREQ(buffer, L"C:\\Native");
}

struct FolderCase {
  int csidl;
  const wchar_t* path;
};

class ShellFolders : public ::testing::TestWithParam<FolderCase> {
 protected:
  duvrak::test::TempPrefix prefix_;
};

TEST_P(ShellFolders, AreInsideThePrefixAndMadeOnRequest) {
  WCHAR path[MAX_PATH];
  // Without CSIDL_FLAG_CREATE, a missing folder still yields its path, but with S_FALSE, and
  // nothing is created.
  EXPECT_EQ(SHGetFolderPathW(nullptr, GetParam().csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
  EXPECT_EQ(path, withUser(GetParam().path));
  EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);

  // With the flag the folder is created and S_OK returned; the next plain call then also gives
  // S_OK, because the folder now exists.
  EXPECT_EQ(SHGetFolderPathW(nullptr, GetParam().csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(path, withUser(GetParam().path));
  EXPECT_EQ(GetFileAttributesW(path), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(SHGetFolderPathW(nullptr, GetParam().csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Folders, ShellFolders,
                         ::testing::Values(FolderCase{CSIDL_PROGRAM_FILES, L"C:\\Program Files"},
                                           FolderCase{CSIDL_PROGRAM_FILES_COMMON, L"C:\\Program Files\\Common Files"},
                                           FolderCase{CSIDL_COMMON_APPDATA, L"C:\\ProgramData"},
                                           FolderCase{CSIDL_APPDATA, L"C:\\users\\{U}\\AppData\\Roaming"},
                                           FolderCase{CSIDL_PERSONAL, L"C:\\users\\{U}\\Documents"}));

TEST(ShellFolder, UnknownFoldersAreInvalidArguments) {
  duvrak::test::TempPrefix prefix;
  WCHAR path[MAX_PATH];
  // An unknown CSIDL value and a null output buffer are both refused with E_INVALIDARG.
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x00ff, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
}

}  // namespace
