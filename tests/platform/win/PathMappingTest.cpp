/*
 * Tests the mapping between Windows paths and native paths inside a prefix folder. Drive letters
 * resolve through links in the prefix's dosdevices folder, with C: under drive_c and Z: at the
 * native root. Existing names are matched without regard to case and keep their on-disk spelling.
 * toWindowsPath goes the other way and names a native path under the deepest drive that holds it.
 * The fixture builds a small tree under drive C and holds a CurrentDirectoryGuard while cases
 * change the current folder. Cases write {P} and {W} for the prefix, and withPrefix expands them.
 */
#include "duvrak/PathMapping.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "CasePrinter.h"
#include "CurrentDirectoryGuard.h"
#include "TempPrefix.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

// "{P}" in a case stands for the prefix folder, "{W}" for it as it follows "Z:\" in a Windows path.
std::string withPrefix(std::string text, const fs::path& prefix) {
  // Replaces every {P} with the prefix's native form.
  for (size_t at; (at = text.find("{P}")) != std::string::npos;) text.replace(at, 3, prefix.string());
  return text;
}

// {W} is the prefix without its root and with backslashes, e.g. /tmp/p1 becomes tmp\p1, so Z:\{W}
// names the prefix from Windows.
std::wstring withPrefix(std::wstring text, const fs::path& prefix) {
  std::wstring windowsForm = prefix.relative_path().wstring();
  std::replace(windowsForm.begin(), windowsForm.end(), L'/', L'\\');
  for (size_t at; (at = text.find(L"{P}")) != std::wstring::npos;) text.replace(at, 3, prefix.wstring());
  for (size_t at; (at = text.find(L"{W}")) != std::wstring::npos;) text.replace(at, 3, windowsForm);
  return text;
}

// C:\Program Files\Qvx\Duvrak\Zavotrek.ini and C:\Data\Case holding names that differ only in
// case: Foo.txt, FOO.txt (first in byte order of the two) and foo.txt; C:\Data\Only\Mixed.Txt.
class PathMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_.writeFile("drive_c/Program Files/Qvx/Duvrak/Zavotrek.ini");
    for (const char* name : {"Foo.txt", "FOO.txt", "foo.txt"}) prefix_.writeFile(fs::path("drive_c/Data/Case") / name);
    prefix_.writeFile("drive_c/Data/Only/Mixed.Txt");
  }

  // Expands the placeholders and maps the path, turning a refusal (an empty optional) into
  // "<refused>" so cases compare as plain strings.
  std::string nativeOf(const std::wstring& windowsPath) const {
    const std::optional<fs::path> native = duvrak::toNativePath(withPrefix(windowsPath, prefix_.dir()));
    return native ? native->string() : "<refused>";
  }

  duvrak::test::TempPrefix prefix_;
  duvrak::test::CurrentDirectoryGuard currentDirectory_;
};

struct MappingCase {
  const wchar_t* windowsPath;
  const char* native;  // "<refused>" when the path has no native form
};

class ToNativePath : public PathMappingTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(ToNativePath, MapsThroughTheDriveLinks) {
  EXPECT_EQ(nativeOf(GetParam().windowsPath), withPrefix(GetParam().native, prefix_.dir()));
}

// An exact-case match wins, so Foo.txt and foo.txt each find themselves, while fOO.TXT finds
// FOO.txt. Missing parts keep the case given, and ".." never climbs above a drive's root. Native
// input is normalized too. Unmapped drives, UNC and device forms, the empty path, and names with
// '|', '*' or ':' are refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, ToNativePath,
    ::testing::Values(MappingCase{L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.ini",
                                  "{P}/drive_c/Program Files/Qvx/Duvrak/Zavotrek.ini"},
                      MappingCase{L"c:/program files/QVX/duvrak/ZAVOTREK.INI",
                                  "{P}/drive_c/Program Files/Qvx/Duvrak/Zavotrek.ini"},
                      MappingCase{L"C:\\Data/Case\\Foo.txt", "{P}/drive_c/Data/Case/Foo.txt"},
                      MappingCase{L"C:\\data\\case\\foo.txt", "{P}/drive_c/Data/Case/foo.txt"},
                      MappingCase{L"C:\\DATA\\CASE\\fOO.TXT", "{P}/drive_c/Data/Case/FOO.txt"},
                      MappingCase{L"C:\\data\\only\\MIXED.TXT", "{P}/drive_c/Data/Only/Mixed.Txt"},
                      MappingCase{L"C:\\data\\only\\New Name.TXT", "{P}/drive_c/Data/Only/New Name.TXT"},
                      MappingCase{L"C:\\data\\Missing\\Deeper\\File.Dxf", "{P}/drive_c/Data/Missing/Deeper/File.Dxf"},
                      MappingCase{L"C:\\a\\..\\..\\Data", "{P}/drive_c/Data"},
                      MappingCase{L"C:\\.\\Data\\.\\Only\\..\\Case\\", "{P}/drive_c/Data/Case"},
                      MappingCase{L"C:\\", "{P}/drive_c"}, MappingCase{L"z:\\usr\\..\\..\\..\\etc", "/etc"},
                      MappingCase{L"Z:\\{W}\\drive_c\\data", "{P}/drive_c/Data"},
                      MappingCase{L"{P}/drive_c/Data/../Data/Case/Foo.txt", "{P}/drive_c/Data/Case/Foo.txt"},
                      MappingCase{L"{P}/drive_c/data/ONLY/mixed.txt", "{P}/drive_c/Data/Only/Mixed.Txt"},
                      MappingCase{L"/../../etc", "/etc"}, MappingCase{L"Q:\\Data", "<refused>"},
                      MappingCase{L"\\\\server\\share\\file.txt", "<refused>"},
                      MappingCase{L"\\\\?\\C:\\Data", "<refused>"}, MappingCase{L"\\\\.\\COM1", "<refused>"},
                      MappingCase{L"", "<refused>"}, MappingCase{L"C:\\Data\\a|b.txt", "<refused>"},
                      MappingCase{L"C:\\Data\\*.txt", "<refused>"}, MappingCase{L"C:\\Data\\x:y", "<refused>"}));

struct RelativeCase {
  const wchar_t* windowsPath;
  const char* native;
};

class RelativePath : public PathMappingTest, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(RelativePath, ResolvesAgainstTheCurrentFolder) {
  // The current folder is set in lowercase, so relative lookups also go through case matching.
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\data\\case"));
  EXPECT_EQ(nativeOf(GetParam().windowsPath), withPrefix(GetParam().native, prefix_.dir()));
}

// "..\\" stops at C:\, a leading backslash starts at the root of the current drive, and
// "c:foo.txt" resolves against the current folder of C:.
INSTANTIATE_TEST_SUITE_P(Paths, RelativePath,
                         ::testing::Values(RelativeCase{L"Foo.txt", "{P}/drive_c/Data/Case/Foo.txt"},
                                           RelativeCase{L".\\FOO.TXT", "{P}/drive_c/Data/Case/FOO.txt"},
                                           RelativeCase{L"..\\Only\\mixed.txt", "{P}/drive_c/Data/Only/Mixed.Txt"},
                                           RelativeCase{L"..\\..\\..\\..\\Data", "{P}/drive_c/Data"},
                                           RelativeCase{L"\\Program Files", "{P}/drive_c/Program Files"},
                                           RelativeCase{L"c:foo.txt", "{P}/drive_c/Data/Case/foo.txt"},
                                           RelativeCase{L"Z:etc", "/etc"}));

struct WindowsFormCase {
  const char* native;
  const wchar_t* windowsPath;
};

class ToWindowsPath : public PathMappingTest, public ::testing::WithParamInterface<WindowsFormCase> {};

// A path reached through the dosdevices link maps to C: as well. drive_c_other only starts with
// the same letters, so it is not under drive_c and falls back to Z:.
TEST_P(ToWindowsPath, NamesTheDeepestDrive) {
  EXPECT_EQ(duvrak::toWindowsPath(withPrefix(GetParam().native, prefix_.dir())),
            withPrefix(GetParam().windowsPath, prefix_.dir()));
}

INSTANTIATE_TEST_SUITE_P(Paths, ToWindowsPath,
                         ::testing::Values(WindowsFormCase{"{P}/drive_c/Program Files/Qvx/Duvrak/Zavotrek.ini",
                                                           L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.ini"},
                                           WindowsFormCase{"{P}/drive_c", L"C:\\"},
                                           WindowsFormCase{"{P}/drive_c/", L"C:\\"},
                                           WindowsFormCase{"{P}/drive_c/Data/./Case/../Only", L"C:\\Data\\Only"},
                                           WindowsFormCase{"{P}/dosdevices/c:/Data", L"C:\\Data"},
                                           WindowsFormCase{"{P}/drive_c_other/x", L"Z:\\{W}\\drive_c_other\\x"},
                                           WindowsFormCase{"/usr/lib", L"Z:\\usr\\lib"},
                                           WindowsFormCase{"/", L"Z:\\"}));

// Paths written with on-disk case, backslashes and no trailing separator except after a drive
// letter come back unchanged, even where the file does not exist.
TEST_F(PathMappingTest, WindowsPathsSurviveARoundTrip) {
  for (const wchar_t* path : {L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.ini", L"C:\\Data\\Case\\FOO.txt",
                              L"C:\\Data\\Not There\\New.txt", L"Z:\\usr\\share", L"Z:\\"}) {
    const std::optional<fs::path> native = duvrak::toNativePath(path);
    ASSERT_TRUE(native) << path;
    EXPECT_EQ(duvrak::toWindowsPath(*native), path);
  }
}

// A path in the prefix outside drive C goes out through Z: and still maps back to itself.
TEST_F(PathMappingTest, NativePathsSurviveARoundTrip) {
  for (const fs::path& path : {prefix_.driveC() / "Data/Only/Mixed.Txt", prefix_.driveC(), fs::path("/usr/share"),
                               prefix_.dir() / "registry/HKLM.reg"}) {
    EXPECT_EQ(duvrak::toNativePath(duvrak::toWindowsPath(path)), path) << path;
  }
}

// Changes to dosdevices take effect on the next call. Adding the d: link makes D: resolve in both
// directions, and removing it makes D: refused again.
TEST_F(PathMappingTest, DrivesFollowChangesOfTheLinks) {
  ASSERT_FALSE(duvrak::toNativePath(L"D:\\x"));
  const fs::path data = prefix_.makeFolder("data_d");
  fs::create_directory_symlink("../data_d", prefix_.dir() / "dosdevices/d:");
  EXPECT_EQ(duvrak::toNativePath(L"d:\\x"), data / "x");
  EXPECT_EQ(duvrak::toWindowsPath(data / "x"), L"D:\\x");

  fs::remove(prefix_.dir() / "dosdevices/d:");
  EXPECT_FALSE(duvrak::toNativePath(L"D:\\x"));
}

// With no z: link, Z: still names the native root in both directions.
TEST_F(PathMappingTest, ZStandsForTheRootWhenThePrefixDoesNotLinkIt) {
  fs::remove(prefix_.dir() / "dosdevices/z:");
  EXPECT_EQ(duvrak::toNativePath(L"Z:\\etc"), fs::path("/etc"));
  EXPECT_EQ(duvrak::toWindowsPath("/etc"), L"Z:\\etc");
}

TEST_F(PathMappingTest, NamesCreatedAfterALookupAreFound) {
  // A folder listing kept from a miss must not hide a file made right after it.
  ASSERT_EQ(nativeOf(L"C:\\Data\\Only\\LATE.TXT"), prefix_.driveC().string() + "/Data/Only/LATE.TXT");
  // Once the file exists, its on-disk case wins over the case given in the lookup.
  prefix_.writeFile("drive_c/Data/Only/Late.txt");
  EXPECT_EQ(nativeOf(L"C:\\Data\\Only\\LATE.TXT"), prefix_.driveC().string() + "/Data/Only/Late.txt");
}

// A TempPrefix sets DUVRAK_PREFIX to its folder and, when destroyed, puts back the outer prefix's
// value. Removing its folder deletes the link inside but not the folder it points to.
TEST(TempPrefix, RemovesItsFolderWithoutFollowingLinks) {
  duvrak::test::TempPrefix outside;
  const fs::path kept = outside.writeFile("kept.txt", "x");
  fs::path removed;
  {
    duvrak::test::TempPrefix prefix;
    removed = prefix.dir();
    fs::create_directory_symlink(outside.dir(), prefix.dir() / "link");
    EXPECT_EQ(std::getenv("DUVRAK_PREFIX"), prefix.dir().string());
  }
  EXPECT_FALSE(fs::exists(removed));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(std::getenv("DUVRAK_PREFIX"), outside.dir().string());
}

}  // namespace
