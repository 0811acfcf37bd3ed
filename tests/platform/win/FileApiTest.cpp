#include <windows.h>

#include "duvrak/PathMapping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "CurrentDirectoryGuard.h"
#include "FileContent.h"
#include "TempPrefix.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

using duvrak::test::readFile;

// Assigning only the two read bits replaces the whole permission set, so every write bit is
// cleared; the tests expect the API to report such a file as FILE_ATTRIBUTE_READONLY and to refuse
// writes and deletion.
void makeReadOnly(const fs::path& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::group_read); }

// C:\Data holds a.txt ("alpha"), ro.txt (read-only), Sub\ (with inner.txt) and Empty\.
class FileApiTest : public ::testing::Test {
 protected:
  // Gives each test a fresh tree: a.txt holds 5 bytes, ro.txt holds "locked" and has no write
  // permission, Sub is non-empty and Empty has no entries; the cases below rely on exactly these
  // sizes and states.
  void SetUp() override {
    prefix_.writeFile("drive_c/Data/a.txt", "alpha");
    makeReadOnly(prefix_.writeFile("drive_c/Data/ro.txt", "locked"));
    prefix_.writeFile("drive_c/Data/Sub/inner.txt", "inner");
    prefix_.makeFolder("drive_c/Data/Empty");
  }

  // Native location of C:\Data, used to check side effects without going through the API under
  // test.
  fs::path data() const { return prefix_.driveC() / "Data"; }

  duvrak::test::TempPrefix prefix_;
};

struct AttributesCase {
  const wchar_t* path;
  DWORD attributes;  // INVALID_FILE_ATTRIBUTES when the call fails with `error`
  DWORD error;
};

class GetFileAttributesCases : public FileApiTest, public ::testing::WithParamInterface<AttributesCase> {};

// Clearing the last error first means the success rows, which expect 0, prove that a successful
// call leaves the error alone; PathFileExistsW must agree with the attribute result on every row.
TEST_P(GetFileAttributesCases, ReportsAttributesOrTheWindowsError) {
  SetLastError(0);
  EXPECT_EQ(GetFileAttributesW(GetParam().path), GetParam().attributes);
  EXPECT_EQ(GetLastError(), GetParam().error);
  EXPECT_EQ(PathFileExistsW(GetParam().path) != FALSE, GetParam().attributes != INVALID_FILE_ATTRIBUTES);
}

// A missing file in an existing folder gives FILE_NOT_FOUND, but a missing folder, a file used as
// a folder (a.txt\x) and an unmapped drive letter all give PATH_NOT_FOUND; '<' is rejected as an
// invalid name and a UNC path as a bad pathname.
INSTANTIATE_TEST_SUITE_P(
    Paths, GetFileAttributesCases,
    ::testing::Values(AttributesCase{L"C:\\Data\\a.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
                      AttributesCase{L"c:\\DATA\\A.TXT", FILE_ATTRIBUTE_ARCHIVE, 0},
                      AttributesCase{L"C:\\Data\\ro.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
                      AttributesCase{L"C:\\Data\\Sub", FILE_ATTRIBUTE_DIRECTORY, 0},
                      AttributesCase{L"C:\\", FILE_ATTRIBUTE_DIRECTORY, 0},
                      AttributesCase{L"C:\\Data\\missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
                      AttributesCase{L"C:\\Missing\\a.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
                      AttributesCase{L"C:\\Data\\a.txt\\x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
                      AttributesCase{L"Q:\\Data", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
                      AttributesCase{L"C:\\Data\\a<b", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
                      AttributesCase{L"\\\\server\\share", INVALID_FILE_ATTRIBUTES, ERROR_BAD_PATHNAME}));

TEST_F(FileApiTest, AttributeDataGivesSizeAndWriteTime) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  // nFileSizeLow must be 5, the length of "alpha", with no high part.
  ASSERT_TRUE(GetFileAttributesExW(L"C:\\Data\\a.txt", GetFileExInfoStandard, &info));
  EXPECT_EQ(info.nFileSizeLow, 5u);
  EXPECT_EQ(info.nFileSizeHigh, 0u);
  EXPECT_EQ(info.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  // 2001-09-09T01:46:40Z is 1e9 seconds after 1970, 12,644,473,600 after 1601.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 500}};
  // times[0] sets the access time and times[1] the modification time; the extra 500 ns are 5 ticks
  // of 100 ns, so ftLastWriteTime must read 12,644,473,600 s × 10^7 + 5 ticks.
  ASSERT_EQ(utimensat(AT_FDCWD, (data() / "a.txt").c_str(), times, 0), 0);
  ASSERT_TRUE(GetFileAttributesExW(L"C:\\Data\\a.txt", GetFileExInfoStandard, &info));
  // FILETIME is split into two 32-bit halves; they are joined here so the tick count can be
  // compared as one number.
  const uint64_t ticks = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
  EXPECT_EQ(ticks, 12644473600ULL * 10000000ULL + 5);

  EXPECT_FALSE(GetFileAttributesExW(L"C:\\Data\\none", GetFileExInfoStandard, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

struct RemovalCase {
  const wchar_t* path;
  DWORD error;  // 0: the call succeeds
};

class DeleteFileCases : public FileApiTest, public ::testing::WithParamInterface<RemovalCase> {};

// The attributes read before the call let the failing rows prove that a refused delete changed
// nothing, attributes included.
TEST_P(DeleteFileCases, DeletesOnlyWritableFiles) {
  const DWORD before = GetFileAttributesW(GetParam().path);
  const BOOL deleted = DeleteFileW(GetParam().path);
  if (GetParam().error == 0) {
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetFileAttributesW(GetParam().path), INVALID_FILE_ATTRIBUTES);
  } else {
    EXPECT_FALSE(deleted);
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_EQ(GetFileAttributesW(GetParam().path), before);  // nothing changed
  }
}

// A.TXT deletes a.txt through a case-insensitive match; DeleteFileW refuses a folder and a
// read-only file with ACCESS_DENIED, not a separate error.
INSTANTIATE_TEST_SUITE_P(Paths, DeleteFileCases,
                         ::testing::Values(RemovalCase{L"C:\\Data\\A.TXT", 0},
                                           RemovalCase{L"C:\\Data\\missing.txt", ERROR_FILE_NOT_FOUND},
                                           RemovalCase{L"C:\\Missing\\a.txt", ERROR_PATH_NOT_FOUND},
                                           RemovalCase{L"C:\\Data\\Sub", ERROR_ACCESS_DENIED},
                                           RemovalCase{L"C:\\Data\\ro.txt", ERROR_ACCESS_DENIED}));

class RemoveDirectoryCases : public FileApiTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveDirectoryCases, RemovesOnlyEmptyFolders) {
  const DWORD before = GetFileAttributesW(GetParam().path);
  const BOOL removed = RemoveDirectoryW(GetParam().path);
  // Success must match exactly the rows whose expected error is 0; on failure the last error and
  // the unchanged attributes are checked as well.
  EXPECT_EQ(removed != FALSE, GetParam().error == 0);
  if (GetParam().error != 0) {
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_EQ(GetFileAttributesW(GetParam().path), before);
  }
}

// "C:\data\empty" removes Empty through a case-insensitive match; a non-empty folder gives
// DIR_NOT_EMPTY, and a plain file gives ERROR_DIRECTORY.
INSTANTIATE_TEST_SUITE_P(Paths, RemoveDirectoryCases,
                         ::testing::Values(RemovalCase{L"C:\\data\\empty", 0},
                                           RemovalCase{L"C:\\Data\\Sub", ERROR_DIR_NOT_EMPTY},
                                           RemovalCase{L"C:\\Data\\a.txt", ERROR_DIRECTORY},
                                           RemovalCase{L"C:\\Data\\None", ERROR_FILE_NOT_FOUND},
                                           RemovalCase{L"C:\\None\\None", ERROR_PATH_NOT_FOUND}));

TEST_F(FileApiTest, CreateDirectoryRefusesExistingNamesAndMissingParents) {
  // A name containing a space is created as given, and the native check finds it under that exact
  // spelling.
  EXPECT_TRUE(CreateDirectoryW(L"C:\\Data\\New Folder", nullptr));
  EXPECT_TRUE(fs::is_directory(data() / "New Folder"));

  // The lower-case "new folder" clashes with the folder just made because names are compared
  // without case; an existing file name clashes too; a missing parent gives PATH_NOT_FOUND; '?'
  // gives INVALID_NAME.
  const struct {
    const wchar_t* path;
    DWORD error;
  } refused[] = {{L"C:\\Data\\new folder", ERROR_ALREADY_EXISTS},
                 {L"C:\\Data\\a.txt", ERROR_ALREADY_EXISTS},
                 {L"C:\\Data\\No\\Such", ERROR_PATH_NOT_FOUND},
                 {L"C:\\Data\\Bad?", ERROR_INVALID_NAME}};
  for (const auto& c : refused) {
    EXPECT_FALSE(CreateDirectoryW(c.path, nullptr)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
}

// Sorting is by byte value, so upper-case names come before lower-case ones ("Empty" and "Sub"
// before "a.txt"); the tests use it to show that no extra or temporary entries were left behind.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FileApiTest, CopyFileCopiesContentAndWriteTime) {
  // Sets a known modification time on the source so the copy's time can be compared against it
  // exactly.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (data() / "a.txt").c_str(), times, 0), 0);
  // The source is named "A.txt" to show that lookup ignores case; the last argument TRUE forbids
  // overwriting, which does not matter here because copy.txt is new.
  ASSERT_TRUE(CopyFileW(L"C:\\Data\\A.txt", L"C:\\Data\\Sub\\copy.txt", TRUE));
  EXPECT_EQ(readFile(data() / "Sub/copy.txt"), "alpha");
  EXPECT_EQ(fs::last_write_time(data() / "Sub/copy.txt"), fs::last_write_time(data() / "a.txt"));
  EXPECT_EQ(namesIn(data() / "Sub"), (std::vector<std::string>{"copy.txt", "inner.txt"}));  // no leftovers
}

TEST_F(FileApiTest, CopyFileKeepsAnExistingTargetWhenAskedTo) {
  // With fail-if-exists set, a target that matches only without case still counts as existing; the
  // call fails with FILE_EXISTS and leaves the target's content alone.
  EXPECT_FALSE(CopyFileW(L"C:\\Data\\a.txt", L"C:\\Data\\SUB\\INNER.TXT", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(readFile(data() / "Sub/inner.txt"), "inner");

  // With overwrite allowed, the content is replaced, but the listing still shows only "inner.txt":
  // the existing spelling is kept, not the caller's INNER.TXT.
  ASSERT_TRUE(CopyFileW(L"C:\\Data\\a.txt", L"C:\\Data\\SUB\\INNER.TXT", FALSE));
  EXPECT_EQ(readFile(data() / "Sub/inner.txt"), "alpha");
  EXPECT_EQ(namesIn(data() / "Sub"), std::vector<std::string>{"inner.txt"});  // the existing name is kept
}

// A folder as the source, a read-only target and a folder as the target all fail with
// ACCESS_DENIED; a missing target folder gives PATH_NOT_FOUND. The checks after the loop prove
// that no failed copy wrote to ro.txt or created b.txt.
TEST_F(FileApiTest, CopyFileErrors) {
  const struct {
    const wchar_t* from;
    const wchar_t* to;
    DWORD error;
  } cases[] = {{L"C:\\Data\\none.txt", L"C:\\Data\\b.txt", ERROR_FILE_NOT_FOUND},
               {L"C:\\Data\\Sub", L"C:\\Data\\b.txt", ERROR_ACCESS_DENIED},
               {L"C:\\Data\\a.txt", L"C:\\Data\\ro.txt", ERROR_ACCESS_DENIED},
               {L"C:\\Data\\a.txt", L"C:\\Data\\Sub", ERROR_ACCESS_DENIED},
               {L"C:\\Data\\a.txt", L"C:\\None\\b.txt", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    EXPECT_FALSE(CopyFileW(c.from, c.to, FALSE)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(readFile(data() / "ro.txt"), "locked");
  EXPECT_EQ(namesIn(data()), (std::vector<std::string>{"Empty", "Sub", "a.txt", "ro.txt"}));
}

TEST_F(FileApiTest, MoveFileReplacesOnlyWhenAsked) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target gives ALREADY_EXISTS, which differs from
  // the FILE_EXISTS that CopyFileW reports; both files must be untouched.
  EXPECT_FALSE(MoveFileExW(L"C:\\Data\\a.txt", L"C:\\Data\\Sub\\inner.txt", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(readFile(data() / "a.txt"), "alpha");
  EXPECT_EQ(readFile(data() / "Sub/inner.txt"), "inner");

  ASSERT_TRUE(MoveFileExW(L"C:\\Data\\a.txt", L"C:\\Data\\Sub\\inner.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(fs::exists(data() / "a.txt"));
  EXPECT_EQ(readFile(data() / "Sub/inner.txt"), "alpha");

  // Even with the replace flag, a folder cannot be replaced by a file and the call reports
  // ACCESS_DENIED.
  EXPECT_FALSE(MoveFileExW(L"C:\\Data\\ro.txt", L"C:\\Data\\Sub", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(MoveFileW(L"C:\\Data\\gone.txt", L"C:\\Data\\b.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileApiTest, MoveFileMovesFoldersAndChangesTheCaseOfAName) {
  // A folder moves with its contents into another folder under a new name.
  ASSERT_TRUE(MoveFileW(L"C:\\Data\\Sub", L"C:\\Data\\Empty\\Moved"));
  EXPECT_EQ(readFile(data() / "Empty/Moved/inner.txt"), "inner");

  // A rename that changes only the case must succeed rather than be treated as a move onto itself;
  // the sorted listing then shows A.TXT first because 'A' sorts before 'E'.
  ASSERT_TRUE(MoveFileW(L"C:\\Data\\a.txt", L"C:\\Data\\A.TXT"));
  EXPECT_EQ(namesIn(data()), (std::vector<std::string>{"A.TXT", "Empty", "ro.txt"}));
}

struct FindCase {
  const wchar_t* pattern;
  // Names are listed in the order FindFirstFileW/FindNextFileW must return them.
  std::vector<std::wstring> names;  // empty: ERROR_FILE_NOT_FOUND
};

// Every file holds "12345", so each one found must report 5 bytes; this suite has its own prefix
// and does not use the Data tree.
class FindFileCases : public ::testing::TestWithParam<FindCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"a.dxf", "B.DXF", "abc.txt", "aXc.dat", "ac.dxf2", "README"}) {
      prefix_.writeFile(fs::path("drive_c/Find") / name, "12345");
    }
    prefix_.makeFolder("drive_c/Find/sub");
  }
  duvrak::test::TempPrefix prefix_;
};

// The loop collects names until FindNextFileW fails, which must leave NO_MORE_FILES; entries are
// marked as folders by name because only sub, "." and ".." are folders here.
TEST_P(FindFileCases, ListsMatchesWithoutCaseInOrder) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(GetParam().pattern, &data);
  if (GetParam().names.empty()) {
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    return;
  }
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::wstring> names;
  do {
    names.emplace_back(data.cFileName);
    const bool isFolder = names.back() == L"sub" || names.back() == L"." || names.back() == L"..";
    EXPECT_EQ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, isFolder) << data.cFileName;
    if (!isFolder) {
      EXPECT_EQ(data.nFileSizeLow, 5u) << data.cFileName;
    }
  } while (FindNextFileW(search, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(names, GetParam().names);
}

// The expected order ignores case (a.dxf, abc.txt, ac.dxf2, aXc.dat, B.DXF, ...), with "." and
// ".." first. "*.dxf" must not match ac.dxf2, forward slashes and a lower-case drive are accepted,
// "*." matches only names without an extension, and an exact name matches without case. A pattern
// that ends in a backslash finds nothing.
INSTANTIATE_TEST_SUITE_P(Patterns, FindFileCases,
                         ::testing::Values(FindCase{L"C:\\Find\\*.dxf", {L"a.dxf", L"B.DXF"}},
                                           FindCase{L"c:/find/A?C.*", {L"abc.txt", L"aXc.dat"}},
                                           FindCase{L"C:\\Find\\*",
                                                    {L".", L"..", L"a.dxf", L"abc.txt", L"ac.dxf2", L"aXc.dat",
                                                     L"B.DXF", L"README", L"sub"}},
                                           FindCase{L"C:\\Find\\*.", {L".", L"..", L"README", L"sub"}},
                                           FindCase{L"C:\\Find\\readme.*", {L"README"}},
                                           FindCase{L"C:\\Find\\SUB", {L"sub"}},
                                           FindCase{L"C:\\Find\\b.dxf", {L"B.DXF"}}, FindCase{L"C:\\Find\\*.zip", {}},
                                           FindCase{L"C:\\Find\\none.txt", {}}, FindCase{L"C:\\Find\\", {}}));

// Only only.txt exists on the drive, so the listing of a drive root must begin with it and then
// end, with no "." or ".." entries.
TEST(FindFile, RootsListNoDotEntriesAndMissingFoldersFail) {
  duvrak::test::TempPrefix prefix;
  prefix.writeFile("drive_c/only.txt");
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(L"C:\\*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, L"only.txt");
  EXPECT_FALSE(FindNextFileW(search, &data));
  EXPECT_TRUE(FindClose(search));
  // A second close of the same search handle must fail with INVALID_HANDLE.
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  EXPECT_EQ(FindFirstFileW(L"C:\\Missing\\*.dxf", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A wildcard in the folder part is rejected as INVALID_NAME, not looked up as a missing path.
  EXPECT_EQ(FindFirstFileW(L"C:\\Mis*ing\\*.dxf", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

struct FullPathCase {
  const wchar_t* input;
  const wchar_t* full;
  const wchar_t* filePart;  // null: no file part
};

class FullPathNameCases : public ::testing::TestWithParam<FullPathCase> {
 protected:
  duvrak::test::TempPrefix prefix_;
  duvrak::test::CurrentDirectoryGuard currentDirectory_;
};

// Most of the inputs name files that do not exist, so the expected results show that
// GetFullPathNameW works only on the text; the Work folder is made only so that
// SetCurrentDirectoryW can succeed. The returned length excludes the terminator.
TEST_P(FullPathNameCases, NormalisesWithoutTouchingFiles) {
  prefix_.makeFolder("drive_c/Work");
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\Work"));
  WCHAR buffer[MAX_PATH];
  LPWSTR filePart = nullptr;
  const DWORD length = GetFullPathNameW(GetParam().input, MAX_PATH, buffer, &filePart);
  EXPECT_EQ(std::wstring(buffer, length), GetParam().full);
  if (GetParam().filePart) {
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, GetParam().filePart);
  } else {
    EXPECT_EQ(filePart, nullptr);
  }
}

// ".." steps stop at the drive root, a leading backslash takes the current drive, "." segments
// drop out and slashes become backslashes. A trailing backslash is kept and gives no file part,
// bare "C:" gives C's current folder, "E:x" resolves against E's root, wildcards pass through
// unchanged, and a Unix absolute path is shown on drive Z.
INSTANTIATE_TEST_SUITE_P(Paths, FullPathNameCases,
                         ::testing::Values(FullPathCase{L"x.dxf", L"C:\\Work\\x.dxf", L"x.dxf"},
                                           FullPathCase{L"..\\..\\..\\y", L"C:\\y", L"y"},
                                           FullPathCase{L"\\root.txt", L"C:\\root.txt", L"root.txt"},
                                           FullPathCase{L"c:/a/./b", L"C:\\a\\b", L"b"},
                                           FullPathCase{L"D:\\a\\..\\b\\", L"D:\\b\\", nullptr},
                                           FullPathCase{L"C:", L"C:\\Work", L"Work"},
                                           FullPathCase{L"E:x", L"E:\\x", L"x"},
                                           FullPathCase{L"C:\\", L"C:\\", nullptr},
                                           FullPathCase{L"*.dxf", L"C:\\Work\\*.dxf", L"*.dxf"},
                                           FullPathCase{L"/usr/./lib", L"Z:\\usr\\lib", L"lib"}));

TEST(FullPathName, TooSmallABufferGetsTheSizeNeeded) {
  WCHAR buffer[16] = L"keep";
  // "C:\abcdef\g" is 11 characters, so a buffer of 8 gets back the 12 needed, terminator included,
  // and the buffer is not touched.
  EXPECT_EQ(GetFullPathNameW(L"C:\\abcdef\\g", 8, buffer, nullptr), 12u);
  EXPECT_STREQ(buffer, L"keep");
  // With exactly 12 characters of room the call succeeds and returns 11, the length without the
  // terminator.
  EXPECT_EQ(GetFullPathNameW(L"C:\\abcdef\\g", 12, buffer, nullptr), 0u + 11u);
  EXPECT_STREQ(buffer, L"C:\\abcdef\\g");
}

TEST(TempPath, IsTheUsersTempFolderInThePrefix) {
  duvrak::test::TempPrefix prefix;
  WCHAR buffer[MAX_PATH];
  // The length returned by GetTempPathW excludes the terminator, so it can be used directly as the
  // string's size.
  const DWORD length = GetTempPathW(MAX_PATH, buffer);
  ASSERT_GT(length, 0u);
  const std::wstring path(buffer, length);
  EXPECT_EQ(path.substr(0, 9), L"C:\\users\\");
  EXPECT_EQ(path.substr(path.size() - 6), L"\\Temp\\");
  // Mapping the path back to the native side must give a folder that exists, three levels below
  // drive C of the same prefix.
  const std::optional<fs::path> native = duvrak::toNativePath(path);
  ASSERT_TRUE(native);
  EXPECT_TRUE(fs::is_directory(*native));
  EXPECT_EQ(native->parent_path().parent_path().parent_path(), prefix.driveC());
}

TEST(TempFileName, MakesAFreshFileOrFormsTheGivenName) {
  duvrak::test::TempPrefix prefix;
  prefix.makeFolder("drive_c/Tmp");
  WCHAR name[MAX_PATH];
  // A unique number of 0 asks the function to choose a number and create the file, so the call's
  // success shows that an empty file was made.
  const UINT number = GetTempFileNameW(L"C:\\Tmp", L"dvrk", 0, name);
  ASSERT_NE(number, 0u);
  const std::wstring made = name;
  // Only the first three characters of the prefix string appear in the name, and the name ends in
  // .TMP.
  EXPECT_EQ(made.substr(0, 10), L"C:\\Tmp\\dvr");
  EXPECT_EQ(made.substr(made.size() - 4), L".TMP");
  EXPECT_EQ(GetFileAttributesW(name), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  // The second call must choose a different name, because the first file now exists.
  EXPECT_NE(GetTempFileNameW(L"C:\\Tmp", L"dvrk", 0, name), 0u);
  EXPECT_NE(std::wstring(name), made);

  // A nonzero unique number is used as given and returned; it is written in hex after the prefix,
  // and the trailing backslash is not doubled. No file is created in this case.
  EXPECT_EQ(GetTempFileNameW(L"C:\\Tmp\\", L"x", 0xBEEF, name), 0xBEEFu);
  EXPECT_STREQ(name, L"C:\\Tmp\\xBEEF.TMP");
  EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);

  // A folder that does not exist is reported as ERROR_DIRECTORY.
  EXPECT_EQ(GetTempFileNameW(L"C:\\NoSuchFolder", L"x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

struct CreateCase {
  DWORD disposition;
  bool exists;
  bool opens;
  DWORD lastError;
  // Records the content left on disk after the handle closes; an empty string means the file
  // exists but is empty.
  const char* contentAfter;  // the file's content after the handle is closed; null: no file
};

class CreateFileDispositions : public FileApiTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateFileDispositions, FollowTheWindowsRules) {
  const CreateCase& c = GetParam();
  const fs::path file = data() / "target.txt";
  if (c.exists) prefix_.writeFile("drive_c/Data/target.txt", "old");
  // The path is upper-case while the file is written in lower case, so every disposition must find
  // the file without regard to case; sharing mode 0 is allowed because this is the only handle.
  const HANDLE handle = CreateFileW(L"C:\\DATA\\TARGET.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  // The last error is checked even when the open succeeds, because some dispositions report
  // ALREADY_EXISTS on success.
  EXPECT_EQ(GetLastError(), c.lastError);
  EXPECT_EQ(handle != INVALID_HANDLE_VALUE, c.opens);
  if (handle != INVALID_HANDLE_VALUE) {
    EXPECT_TRUE(CloseHandle(handle));
  }
  if (c.contentAfter) {
    EXPECT_EQ(readFile(file), c.contentAfter);
  } else {
    EXPECT_FALSE(fs::exists(file));
  }
}

// CREATE_ALWAYS and TRUNCATE_EXISTING empty an existing file, and OPEN_ALWAYS keeps "old";
// CREATE_ALWAYS and OPEN_ALWAYS both succeed with ALREADY_EXISTS when the file was there.
INSTANTIATE_TEST_SUITE_P(Dispositions, CreateFileDispositions,
                         ::testing::Values(CreateCase{CREATE_NEW, false, true, 0, ""},
                                           CreateCase{CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
                                           CreateCase{CREATE_ALWAYS, false, true, 0, ""},
                                           CreateCase{CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
                                           CreateCase{OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
                                           CreateCase{OPEN_EXISTING, true, true, 0, "old"},
                                           CreateCase{OPEN_ALWAYS, false, true, 0, ""},
                                           CreateCase{OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
                                           CreateCase{TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
                                           CreateCase{TRUNCATE_EXISTING, true, true, 0, ""}));

TEST_F(FileApiTest, FileHandlesWriteReadAndSeek) {
  const HANDLE out = CreateFileW(L"C:\\Data\\new.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  ASSERT_TRUE(WriteFile(out, "0123456789", 10, &count, nullptr));
  EXPECT_EQ(count, 10u);
  // A handle opened only for writing must refuse a read, even one of zero bytes, with
  // ACCESS_DENIED.
  EXPECT_FALSE(ReadFile(out, nullptr, 0, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(out));
  // Closing a handle twice must fail the second time with INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(out));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  const HANDLE in =
      CreateFileW(L"c:\\data\\NEW.BIN", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  // The high part starts at 99 so the check shows that GetFileSize actually writes 0 into it.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(in, &high), 10u);
  EXPECT_EQ(high, 0u);
  // Seeking 4 bytes back from the end of the 10-byte file gives position 6, so the read that
  // follows returns the four bytes "6789".
  EXPECT_EQ(SetFilePointer(in, -4, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(in, buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(std::string(buffer, count), "6789");
  ASSERT_TRUE(ReadFile(in, buffer, sizeof buffer, &count, nullptr));  // end of file: success, nothing read
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(WriteFile(in, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(in));
}

TEST_F(FileApiTest, ALockedRangeBelongsToItsHandleInThisProcessAndInAnother) {
  // Each call opens a separate handle to the same file; both read and write sharing are needed so
  // that a second open is not refused.
  const auto open = [] {
    return CreateFileW(L"C:\\Data\\lock", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, 0, nullptr);
  };
  const HANDLE first = open();
  const HANDLE second = open();
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  // The first handle locks bytes 0 to 9, an offset of 0 and a length of 10.
  ASSERT_TRUE(LockFile(first, 0, 0, 10, 0));
  EXPECT_FALSE(LockFile(second, 5, 0, 1, 0)) << "an overlapping range of another handle";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
  EXPECT_TRUE(LockFile(second, 10, 0, 1, 0)) << "a range of its own";
  // A lock of zero length is rejected with INVALID_PARAMETER rather than granted.
  EXPECT_FALSE(LockFile(first, 0, 0, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  const pid_t child = fork();
  // The child opens its own handle and reports through its exit status whether byte 0, held by the
  // parent's first handle, was refused. _exit leaves without running exit handlers or flushing the
  // test framework's output in the child.
  if (child == 0) {
    const HANDLE other = open();
    const bool refused = !LockFile(other, 0, 0, 1, 0) && GetLastError() == ERROR_LOCK_VIOLATION;
    _exit(refused ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";

  // After the unlock, byte 0 can be taken by the second handle. Closing the second handle releases
  // every lock it held, bytes 0 and 10, so the first handle can lock byte 0 again.
  EXPECT_TRUE(UnlockFile(first, 0, 0, 10, 0));
  EXPECT_TRUE(LockFile(second, 0, 0, 1, 0));
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_TRUE(LockFile(first, 0, 0, 1, 0)) << "a lock goes with its handle";
  EXPECT_TRUE(CloseHandle(first));
}

// A folder without backup semantics, writing to or recreating a read-only file, and a missing
// folder are all refused. TRUNCATE_EXISTING without write access and a disposition of 0 give
// INVALID_PARAMETER even though x.txt does not exist, so arguments are checked before the path is
// looked up.
TEST_F(FileApiTest, CreateFileRefusesFoldersReadOnlyFilesAndMissingFolders) {
  const struct {
    const wchar_t* path;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {{L"C:\\Data\\Sub", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
               {L"C:\\Data\\ro.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
               {L"C:\\Data\\ro.txt", GENERIC_READ, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
               {L"C:\\None\\x.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
               {L"C:\\Data\\x.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
               {L"C:\\Data\\x.txt", GENERIC_READ, 0, ERROR_INVALID_PARAMETER}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreateFileW(c.path, c.access, 0, nullptr, c.disposition, 0, nullptr), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  EXPECT_EQ(readFile(data() / "ro.txt"), "locked");

  // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened.
  const HANDLE folder =
      CreateFileW(L"C:\\Data\\Sub", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  EXPECT_NE(folder, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(folder));
}

TEST_F(FileApiTest, DeleteOnCloseRemovesTheFile) {
  const HANDLE handle =
      CreateFileW(L"C:\\Data\\scratch.tmp", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // The file exists on disk while the handle is open and is gone as soon as it closes.
  EXPECT_TRUE(fs::exists(data() / "scratch.tmp"));
  EXPECT_TRUE(CloseHandle(handle));
  EXPECT_FALSE(fs::exists(data() / "scratch.tmp"));
}

struct AccessCase {
  const wchar_t* path;
  int mode;
  int result;
  int error;  // errno when the result is -1
};

class AccessCases : public FileApiTest, public ::testing::WithParamInterface<AccessCase> {};

// errno is cleared first and is checked only on the failing rows, whose result is -1.
TEST_P(AccessCases, FollowTheRuntimesRules) {
  errno = 0;
  EXPECT_EQ(_waccess(GetParam().path, GetParam().mode), GetParam().result);
  if (GetParam().result != 0) {
    EXPECT_EQ(errno, GetParam().error);
  }
}

// Mode 0 checks existence, 2 write, 4 read and 6 both. A read-only file passes 4 but fails 2 and 6
// with EACCES, an unmapped drive gives ENOENT, and mode 1 is rejected with EINVAL.
INSTANTIATE_TEST_SUITE_P(
    Modes, AccessCases,
    ::testing::Values(AccessCase{L"C:\\Data\\a.txt", 0, 0, 0}, AccessCase{L"C:\\Data\\a.txt", 2, 0, 0},
                      AccessCase{L"C:\\Data\\a.txt", 4, 0, 0}, AccessCase{L"C:\\Data\\a.txt", 6, 0, 0},
                      AccessCase{L"c:\\data\\SUB", 0, 0, 0}, AccessCase{L"C:\\Data\\ro.txt", 4, 0, 0},
                      AccessCase{L"C:\\Data\\ro.txt", 2, -1, EACCES}, AccessCase{L"C:\\Data\\ro.txt", 6, -1, EACCES},
                      AccessCase{L"C:\\Data\\none.txt", 0, -1, ENOENT}, AccessCase{L"Q:\\none.txt", 0, -1, ENOENT},
                      AccessCase{L"C:\\Data\\a.txt", 1, -1, EINVAL}));

TEST_F(FileApiTest, WideFopenTakesWindowsModes) {
  // The ", ccs=UTF-8" encoding suffix is accepted in the mode string; fread then returns all 5
  // bytes.
  FILE* in = _wfopen(L"C:\\DATA\\A.TXT", L"rt, ccs=UTF-8");
  ASSERT_NE(in, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 5u);
  std::fclose(in);

  FILE* out = nullptr;
  ASSERT_EQ(_wfopen_s(&out, L"C:\\Data\\Sub\\Out.bin", L"wb"), 0);
  std::fputs("written", out);
  std::fclose(out);
  EXPECT_EQ(readFile(data() / "Sub/Out.bin"), "written");

  const struct {
    const wchar_t* path;
    const wchar_t* mode;
    int error;
  } refused[] = {{L"C:\\Data\\none.txt", L"r", ENOENT},    {L"C:\\None\\x.txt", L"w", ENOENT},
                 {L"C:\\Data\\Sub", L"r", EACCES},         {L"C:\\Data\\ro.txt", L"a+", EACCES},
                 {L"C:\\Data\\a.txt", L"q", EINVAL},       {L"C:\\Data\\a.txt", L"rx", EINVAL},
                 {L"C:\\Data\\a.txt", L"r, utf8", EINVAL}, {L"Q:\\x.txt", L"w", ENOENT}};
  for (const auto& c : refused) {
    errno = 0;
    EXPECT_EQ(_wfopen(c.path, c.mode), nullptr) << c.path << " " << c.mode;
    EXPECT_EQ(errno, c.error) << c.path << " " << c.mode;
  }
  // _wfopen_s returns the error code instead of setting only errno, and it resets out to null even
  // though out still holds the stream closed above.
  EXPECT_EQ(_wfopen_s(&out, L"C:\\Data\\none.txt", L"r"), ENOENT);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(readFile(data() / "ro.txt"), "locked");
}

TEST_F(FileApiTest, RuntimeRemoveRenameAndFolders) {
  EXPECT_EQ(_wmkdir(L"C:\\Data\\Made"), 0);
  // The lower-case "made" clashes with "Made", so _wmkdir fails with EEXIST.
  EXPECT_EQ(_wmkdir(L"C:\\Data\\made"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(_wrename(L"C:\\Data\\a.txt", L"C:\\Data\\Made\\b.txt"), 0);
  EXPECT_EQ(readFile(data() / "Made/b.txt"), "alpha");
  // _wrename does not overwrite an existing target; it fails with EEXIST and ro.txt is left in
  // place.
  EXPECT_EQ(_wrename(L"C:\\Data\\Made\\b.txt", L"C:\\Data\\ro.txt"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(_wrmdir(L"C:\\Data\\Made"), -1);
  EXPECT_EQ(errno, ENOTEMPTY);
  // Removal matches names without case; the second attempt finds nothing and gives ENOENT, and
  // removing the read-only ro.txt gives EACCES.
  EXPECT_EQ(_wremove(L"C:\\Data\\Made\\B.TXT"), 0);
  EXPECT_EQ(_wremove(L"C:\\Data\\Made\\B.TXT"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wremove(L"C:\\Data\\ro.txt"), -1);
  EXPECT_EQ(errno, EACCES);
  // Made is now empty because b.txt was removed, so the folder can be deleted.
  EXPECT_EQ(_wrmdir(L"C:\\Data\\Made"), 0);
}

}  // namespace
