/*
 * Checks the Win32 private-profile (INI) functions against files the tests write into a temporary
 * prefix, where C:\Settings\app.ini is the host file drive_c/Settings/app.ini. The
 * PrivateProfileTest fixture owns that prefix. Each test writes the file content it needs and then
 * calls the functions against it. Values are read back through a helper that checks the returned
 * length against the copied string. Parameterized suites cover value trimming and quoting,
 * fallbacks, integer parsing and refused writes. Single tests cover buffer cutting, name lists,
 * Windows-1252 input, edits that keep other lines byte for byte, deletion, and reading the file
 * again only when it has changed on disk.
 */
#include <windows.h>
#include <winprofile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FileContent.h"
#include "TempPrefix.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

using duvrak::test::readFile;

// Every test reads and writes through this Windows path, and writeIni and iniFile name the same
// file on the host side.
constexpr const wchar_t* kIniPath = L"C:\\Settings\\app.ini";

// A list handed back by the profile functions: names up to the empty one.
std::vector<std::wstring> splitList(const wchar_t* buffer) {
  std::vector<std::wstring> names;
  // Each step moves past the name just stored plus its NUL, so the loop stops at the empty name
  // that closes the list. For "A\0bare\0\0" it yields A and then bare. A buffer that starts with a
  // NUL gives an empty vector.
  for (const wchar_t* name = buffer; *name; name += names.back().size() + 1) names.emplace_back(name);
  return names;
}

// C:\Settings\app.ini, written by each test with the content it needs.
class PrivateProfileTest : public ::testing::Test {
 protected:
  // Returns the host path of the written file, so tests can change its permissions or times
  // afterwards.
  fs::path writeIni(std::string_view content) const { return prefix_.writeFile("drive_c/Settings/app.ini", content); }
  fs::path iniFile() const { return prefix_.driveC() / "Settings" / "app.ini"; }

  // The fallback "<default>" lets a test tell a missing key from an empty value. The length check
  // holds GetPrivateProfileStringW to returning the number of characters copied, not counting the
  // NUL.
  std::wstring read(LPCWSTR section, LPCWSTR key, LPCWSTR fallback = L"<default>") const {
    wchar_t buffer[512] = {};
    const DWORD length = GetPrivateProfileStringW(section, key, fallback, buffer, 512, kIniPath);
    EXPECT_EQ(length, std::wcslen(buffer));
    return buffer;
  }

  // Each test constructs its own fixture and therefore its own prefix holding the drive's folders.
  duvrak::test::TempPrefix prefix_;
};

// The label names the instance, line is placed under [Main] exactly as written, and expected is
// the string read back for Key.
struct ValueCase {
  const char* label;
  const char* line;
  const wchar_t* expected;
};

class PrivateProfileValueTest : public PrivateProfileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PrivateProfileValueTest, ReadsTheValueAsWindowsDoes) {
  // The leading comment and the trailing Other line check that the entry is found between
  // neighbours and that the next line does not run into the value.
  writeIni(std::string("; settings\n[Main]\n") + GetParam().line + "\nOther=x\n");
  EXPECT_EQ(read(L"Main", L"Key"), GetParam().expected);
}

// Blanks around the key and the value are dropped. One matching pair of outer quotes is stripped,
// so ""twice"" loses only its outer pair. Unmatched or lone quotes stay as written. The first of
// two equal keys wins. A key without '=', or one behind ';', counts as absent and yields the
// fallback.
INSTANTIATE_TEST_SUITE_P(PrivateProfile, PrivateProfileValueTest,
                         ::testing::Values(ValueCase{"plain", "Key=value", L"value"},
                                           ValueCase{"blanksAround", "  Key \t=   spaced value \t ", L"spaced value"},
                                           ValueCase{"doubleQuotes", "Key=\"  quoted  \"", L"  quoted  "},
                                           ValueCase{"singleQuotes", "Key='single'", L"single"},
                                           ValueCase{"onePairOnly", "Key=\"\"twice\"\"", L"\"twice\""},
                                           ValueCase{"mismatchedQuotes", "Key=\"open'", L"\"open'"},
                                           ValueCase{"loneQuote", "Key=\"", L"\""},
                                           ValueCase{"quotesInside", "Key=a \"b\" c", L"a \"b\" c"},
                                           ValueCase{"emptyValue", "Key=", L""},
                                           ValueCase{"equalsInValue", "Key=a=b", L"a=b"},
                                           ValueCase{"keyWithoutCase", "kEY=folded", L"folded"},
                                           ValueCase{"firstDuplicateWins", "Key=first\nKey=second", L"first"},
                                           ValueCase{"crlf", "Key=windows\r", L"windows"},
                                           ValueCase{"bareKeyGivesDefault", "Key", L"<default>"},
                                           ValueCase{"commentedOut", ";Key=hidden", L"<default>"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Section and key names match without case, non-ASCII letters included, and blanks inside the
// brackets are ignored, so [ Padded ] answers to padded.
TEST_F(PrivateProfileTest, MatchesSectionsAndKeysWithoutCase) {
  writeIni("[Zone Été]\nMaxCount=12\n[ Padded ]\nk=v\n");
  EXPECT_EQ(read(L"zone été", L"MAXCOUNT"), L"12");
  EXPECT_EQ(read(L"ZONE ÉTÉ", L"maxcount"), L"12");
  EXPECT_EQ(read(L"padded", L"K"), L"v");
}

// Lines before any section header belong to no section, so Key=orphan is not found under Main.
TEST_F(PrivateProfileTest, IgnoresEntriesBeforeTheFirstSection) {
  writeIni("Key=orphan\n[Main]\nOther=1\n");
  EXPECT_EQ(read(L"Main", L"Key"), L"<default>");
}

// The file, section, key and fallback go straight to GetPrivateProfileStringW. Expected is checked
// both as the string and, through its length, as the returned count.
struct DefaultCase {
  const char* label;
  const wchar_t* path;
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* fallback;
  const wchar_t* expected;
};

class PrivateProfileDefaultTest : public PrivateProfileTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(PrivateProfileDefaultTest, FallsBackToTheTrimmedDefault) {
  writeIni("[Main]\nKey=value\n");
  const DefaultCase& c = GetParam();
  // The buffer is prefilled so that a call which left it untouched fails the string check.
  wchar_t buffer[64] = L"garbage";
  const DWORD length = GetPrivateProfileStringW(c.section, c.key, c.fallback, buffer, 64, c.path);
  EXPECT_EQ(std::wstring(buffer), c.expected);
  EXPECT_EQ(length, std::wcslen(c.expected));
}

// Only trailing blanks are dropped from the fallback, so "  d f  \t" becomes "  d f", and a null
// fallback gives an empty string. A missing file, folder or drive, or an empty or null path, all
// give the fallback. So does a null key under a missing section.
INSTANTIATE_TEST_SUITE_P(
    PrivateProfile, PrivateProfileDefaultTest,
    ::testing::Values(DefaultCase{"missingKey", kIniPath, L"Main", L"Absent", L"dflt", L"dflt"},
                      DefaultCase{"missingSection", kIniPath, L"Nowhere", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"trailingBlanksDropped", kIniPath, L"Main", L"Absent", L"  d f  \t", L"  d f"},
                      DefaultCase{"nullDefault", kIniPath, L"Main", L"Absent", nullptr, L""},
                      DefaultCase{"missingFile", L"C:\\Settings\\none.ini", L"Main", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"missingFolder", L"C:\\Nowhere\\app.ini", L"Main", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"unmappedDrive", L"Q:\\app.ini", L"Main", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"emptyPath", L"", L"Main", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"nullPath", nullptr, L"Main", L"Key", L"dflt", L"dflt"},
                      DefaultCase{"keysOfMissingSection", kIniPath, L"Nowhere", nullptr, L"dflt", L"dflt"}),
    [](const auto& info) { return std::string(info.param.label); });

// With size 256, a 255-character value fits exactly and a 300-character value is cut to 255. With
// size 3, "abc" becomes "ab" and the call returns 2. Size 1 leaves only the NUL and returns 0. A
// null buffer with size 0 also returns 0.
TEST_F(PrivateProfileTest, CopiesAtMostSizeMinusOneCharacters) {
  const std::string long255(255, 'a');
  const std::string long300(300, 'b');
  writeIni("[Main]\nExact=" + long255 + "\nLonger=" + long300 + "\nShort=abc\n");
  std::wstring buffer(256, L'?');

  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Exact", L"", buffer.data(), 256, kIniPath), 255u);
  EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(255, L'a'));

  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Longer", L"", buffer.data(), 256, kIniPath), 255u);
  EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(255, L'b'));

  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Short", L"", buffer.data(), 3, kIniPath), 2u);
  EXPECT_EQ(std::wstring(buffer.c_str()), L"ab");

  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Short", L"", buffer.data(), 1, kIniPath), 0u);
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Short", L"", nullptr, 0, kIniPath), 0u);
}

// Null section and key list the section names. The repeated [first] adds no name, and First keeps
// the spelling of its first header. "First\0Second\0" counts 13 characters, the closing NUL not
// counted. The keys of FIRST are A and bare: the comment line is skipped, a=dup repeats A without
// case, and Late, under the repeated header, is not listed. "A\0bare\0" counts 7.
TEST_F(PrivateProfileTest, ListsSectionNamesAndKeys) {
  writeIni("[First]\nA=1\nbare\n; note=x\na=dup\n[Second]\n[first]\nLate=1\n");
  wchar_t buffer[64];

  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer, 64, kIniPath), 13u);
  EXPECT_EQ(splitList(buffer), (std::vector<std::wstring>{L"First", L"Second"}));
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 64, kIniPath), 13u);

  EXPECT_EQ(GetPrivateProfileStringW(L"FIRST", nullptr, L"dflt", buffer, 64, kIniPath), 7u);
  EXPECT_EQ(splitList(buffer), (std::vector<std::wstring>{L"A", L"bare"}));
}

// size is the buffer size passed, expectedLength the returned count, and expectedNames what
// splitList recovers from the buffer.
struct CutCase {
  DWORD size;
  DWORD expectedLength;
  std::vector<std::wstring> expectedNames;
};

class PrivateProfileListCutTest : public PrivateProfileTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(PrivateProfileListCutTest, EndsACutListWithTwoNuls) {
  writeIni("[Alpha]\n[Beta]\n[Gamma]\n");  // "Alpha\0Beta\0Gamma\0\0" is 18 characters
  const CutCase& c = GetParam();
  std::wstring buffer(32, L'?');
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer.data(), c.size, kIniPath), c.expectedLength);
  // A list cut to fit still ends with two NULs in the last two slots of the buffer.
  if (c.size >= 2) {
    EXPECT_EQ(buffer[c.size - 2], L'\0');
    EXPECT_EQ(buffer[c.size - 1], L'\0');
  }
  // The slot just past size keeps its '?', so nothing was written beyond the given size.
  EXPECT_EQ(buffer[c.size], L'?') << "wrote past the buffer";
  EXPECT_EQ(splitList(buffer.c_str()), c.expectedNames);
}

// A cut list returns size minus 2. Size 17 returns 15 and ends in Gamm. Size 12 returns 10, ending
// right after Beta. Size 4 keeps Al. Sizes 2 and 1 return 0 and leave no names. Size 18 holds the
// whole list and returns 17, the closing NUL not counted.
INSTANTIATE_TEST_SUITE_P(PrivateProfile, PrivateProfileListCutTest,
                         ::testing::Values(CutCase{18, 17, {L"Alpha", L"Beta", L"Gamma"}},
                                           CutCase{17, 15, {L"Alpha", L"Beta", L"Gamm"}},
                                           CutCase{12, 10, {L"Alpha", L"Beta"}}, CutCase{4, 2, {L"Al"}},
                                           CutCase{2, 0, {}}, CutCase{1, 0, {}}));

// Entries come back as key=value with blanks around the key and the value dropped but quotes kept.
// Bare keys come back as written, while comments and empty lines are left out.
// "Walls=1\0Doors\0Glass=\"3\"\0" counts 8 + 6 + 10 = 24.
TEST_F(PrivateProfileTest, SectionListsEveryEntryButComments) {
  writeIni("[Layers]\n; the layers\nWalls = 1\nDoors\n\n  Glass=  \"3\" \n[Other]\nX=1\n");
  wchar_t buffer[64];
  EXPECT_EQ(GetPrivateProfileSectionW(L"layers", buffer, 64, kIniPath), 24u);
  EXPECT_EQ(splitList(buffer), (std::vector<std::wstring>{L"Walls=1", L"Doors", L"Glass=\"3\""}));

  // With size 10 only "Walls=1" fits. The count 8 is size minus 2, and the last slot, index 9,
  // holds a NUL.
  EXPECT_EQ(GetPrivateProfileSectionW(L"Layers", buffer, 10, kIniPath), 8u);
  EXPECT_EQ(splitList(buffer), (std::vector<std::wstring>{L"Walls=1"}));
  EXPECT_EQ(buffer[9], L'\0');

  // The buffer is overwritten so the check below sees the call clear it for a missing section.
  buffer[0] = buffer[1] = L'?';
  EXPECT_EQ(GetPrivateProfileSectionW(L"Missing", buffer, 64, kIniPath), 0u);
  EXPECT_EQ(buffer[0], L'\0');
}

struct IntCase {
  const char* label;
  const char* line;
  UINT expected;
};

class PrivateProfileIntTest : public PrivateProfileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(PrivateProfileIntTest, ReadsTheLeadingNumber) {
  writeIni(std::string("[Main]\n") + GetParam().line + "\n");
  // 77 is the default. The cases below show it returned only where the key is missing, bare or has
  // an empty value.
  EXPECT_EQ(GetPrivateProfileIntW(L"Main", L"N", 77, kIniPath), GetParam().expected);
}

// The leading number is read after trimming and unquoting. 0x1F gives 31, 12abc gives 12, and -7
// comes back as its unsigned wrap. Text with no digits gives 0, not the default.
INSTANTIATE_TEST_SUITE_P(PrivateProfile, PrivateProfileIntTest,
                         ::testing::Values(IntCase{"decimal", "N=42", 42u}, IntCase{"blanks", "N =   42  ", 42u},
                                           IntCase{"negative", "N=-7", static_cast<UINT>(-7)},
                                           IntCase{"hexadecimal", "N=0x1F", 31u},
                                           IntCase{"trailingText", "N=12abc", 12u}, IntCase{"quoted", "N=\"5\"", 5u},
                                           IntCase{"noNumber", "N=abc", 0u}, IntCase{"empty", "N=", 77u},
                                           IntCase{"missing", "M=1", 77u}, IntCase{"bare", "N", 77u}),
                         [](const auto& info) { return std::string(info.param.label); });

// These bytes are read as Windows-1252, so \x80 reads as the euro sign. After one write, the whole
// file is stored as UTF-8, with the new key added at the end of its section.
TEST_F(PrivateProfileTest, ReadsAWindows1252File) {
  writeIni("[Caf\xE9]\nName=Cr\xE8me br\xFBl\xE9\x65\nEuro=\x80\n");
  EXPECT_EQ(read(L"CAFÉ", L"name"), L"Crème brûlée");
  EXPECT_EQ(read(L"Café", L"Euro"), L"€");

  // Written back as UTF-8, the other lines still read the same.
  ASSERT_TRUE(WritePrivateProfileStringW(L"Café", L"Added", L"à", kIniPath));
  EXPECT_EQ(readFile(iniFile()),
            "[Caf\xC3\xA9]\nName=Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65\nEuro=\xE2\x82\xAC\nAdded=\xC3\xA0\n");
  EXPECT_EQ(read(L"Café", L"Name"), L"Crème brûlée");
}

// A write changes only the lines it must. The BOM, CRLF endings, blank lines, indented comments
// and a ';' inside a value all survive. A changed entry is rewritten as Colour=3, keeping the
// file's spelling of the key. A new key goes after the section's last entry, before its trailing
// blank line. A new section is appended at the end with the file's CRLF endings.
TEST_F(PrivateProfileTest, KeepsEveryOtherLineByteForByte) {
  const std::string before =
      "\xEF\xBB\xBF; Settings of the module\r\n"
      "\r\n"
      "[Display]\r\n"
      "  ; colours are ACI numbers\r\n"
      "Colour = 7   \r\n"
      "Width=0.25\r\n"
      "\r\n"
      "[Paths]\r\n"
      "Support=C:\\Support ; not a comment\r\n"
      "\r\n";
  writeIni(before);

  ASSERT_TRUE(WritePrivateProfileStringW(L"display", L"colour", L"3", kIniPath));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Display", L"Style", L"dash", kIniPath));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Paths", L"Fonts", L"C:\\Fonts", kIniPath));
  ASSERT_TRUE(WritePrivateProfileStringW(L"New", L"Key", L"v", kIniPath));
  EXPECT_EQ(readFile(iniFile()),
            "\xEF\xBB\xBF; Settings of the module\r\n"
            "\r\n"
            "[Display]\r\n"
            "  ; colours are ACI numbers\r\n"
            "Colour=3\r\n"
            "Width=0.25\r\n"
            "Style=dash\r\n"
            "\r\n"
            "[Paths]\r\n"
            "Support=C:\\Support ; not a comment\r\n"
            "Fonts=C:\\Fonts\r\n"
            "\r\n"
            "[New]\r\n"
            "Key=v\r\n");
}

// The file's time is first moved back an hour, so any rewrite would show as a newer time.
TEST_F(PrivateProfileTest, WritingTheSameValueLeavesTheFileAlone) {
  const fs::path file = writeIni("[Main]\nKey=same\n");
  const auto stamp = fs::last_write_time(file);
  fs::last_write_time(file, stamp - std::chrono::hours(1));
  ASSERT_TRUE(WritePrivateProfileStringW(L"MAIN", L"key", L"same", kIniPath));
  EXPECT_EQ(fs::last_write_time(file), stamp - std::chrono::hours(1));
}

// Only the folder exists. The first write creates the file with LF endings and stores the value
// with its blanks, while reading it trims them.
TEST_F(PrivateProfileTest, CreatesTheFileSectionAndKey) {
  ASSERT_FALSE(fs::exists(iniFile()));
  prefix_.makeFolder("drive_c/Settings");
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Key", L"  padded  ", kIniPath));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Other", L"2", kIniPath));
  EXPECT_EQ(readFile(iniFile()), "[Main]\nKey=  padded  \nOther=2\n");
  EXPECT_EQ(read(L"Main", L"Key"), L"padded");
}

// A null value deletes one key. A null key deletes the section's header and entries but keeps the
// comment above [B]. The file's last line has no newline, and it stays that way until a write to
// that section adds the newline before the new entry.
TEST_F(PrivateProfileTest, DeletesKeysAndSections) {
  writeIni("[A]\nx=1\ny=2\n; about B\n[B]\nz=3\n[C]\nw=4");
  ASSERT_TRUE(WritePrivateProfileStringW(L"a", L"X", nullptr, kIniPath));
  ASSERT_TRUE(WritePrivateProfileStringW(L"b", nullptr, nullptr, kIniPath));
  EXPECT_EQ(readFile(iniFile()), "[A]\ny=2\n; about B\n[C]\nw=4");
  ASSERT_TRUE(WritePrivateProfileStringW(L"C", L"v", L"5", kIniPath));
  EXPECT_EQ(readFile(iniFile()), "[A]\ny=2\n; about B\n[C]\nw=4\nv=5\n");
}

// Deleting from a file that does not exist succeeds and does not create the file.
TEST_F(PrivateProfileTest, DeletingFromAMissingFileCreatesNothing) {
  prefix_.makeFolder("drive_c/Settings");
  EXPECT_TRUE(WritePrivateProfileStringW(L"Main", L"Key", nullptr, kIniPath));
  EXPECT_TRUE(WritePrivateProfileStringW(L"Main", nullptr, nullptr, kIniPath));
  EXPECT_FALSE(fs::exists(iniFile()));
}

// The mode defaults to 0644, so only the read-only case changes the file's permissions.
struct RefusedCase {
  const char* label;
  const wchar_t* section;
  const wchar_t* path;
  DWORD error;
  fs::perms mode = fs::perms(0644);
};

class PrivateProfileRefusedTest : public PrivateProfileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PrivateProfileRefusedTest, FailsAndWritesNothing) {
  const std::string before = "[Main]\nKey=old\n";
  const RefusedCase& c = GetParam();
  fs::permissions(writeIni(before), c.mode);
  // The last error is cleared so the error checked below comes from the refused call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(WritePrivateProfileStringW(c.section, L"Key", L"new", c.path));
  EXPECT_EQ(GetLastError(), c.error);
  EXPECT_EQ(readFile(iniFile()), before);
  // The Settings folder still holds only app.ini, so no other file was created there.
  EXPECT_EQ(std::distance(fs::directory_iterator(iniFile().parent_path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    PrivateProfile, PrivateProfileRefusedTest,
    ::testing::Values(RefusedCase{"emptyPath", L"Main", L"", ERROR_INVALID_PARAMETER},
                      RefusedCase{"nullPath", L"Main", nullptr, ERROR_INVALID_PARAMETER},
                      RefusedCase{"nullSection", nullptr, kIniPath, ERROR_INVALID_PARAMETER},
                      RefusedCase{"missingFolder", L"Main", L"C:\\Settings\\Absent\\app.ini", ERROR_PATH_NOT_FOUND},
                      RefusedCase{"folderAsFile", L"Main", L"C:\\Settings", ERROR_ACCESS_DENIED},
                      // The read-only attribute binds whoever runs the program, as on Windows.
                      RefusedCase{"readOnlyFile", L"Main", kIniPath, ERROR_ACCESS_DENIED, fs::perms(0444)}),
    [](const auto& info) { return std::string(info.param.label); });

// The file is made read-only for owner, group and others. The last line gives the owner write
// permission back after the checks.
TEST_F(PrivateProfileTest, AReadOnlyFileIsRefusedWhoeverWrites) {
  const std::string before = "[Main]\nKey=old\n";
  const fs::path file = writeIni(before);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(WritePrivateProfileStringW(L"Main", L"Key", L"new", kIniPath));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(readFile(iniFile()), before);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A whole-section write puts the given NUL-separated entries, as written, right after the header.
// The old key entries are dropped, while the old comments and blank lines follow the new entries.
// A new section is appended at the end, and a null list deletes the section.
TEST_F(PrivateProfileTest, WritesAWholeSection) {
  writeIni("[Main]\n; kept\nOld=1\nGone=2\n\n[Next]\nn=1\n");
  ASSERT_TRUE(WritePrivateProfileSectionW(L"main", L"A=1\0B = two\0", kIniPath));
  EXPECT_EQ(readFile(iniFile()), "[Main]\nA=1\nB = two\n; kept\n\n[Next]\nn=1\n");
  EXPECT_EQ(read(L"Main", L"B"), L"two");

  ASSERT_TRUE(WritePrivateProfileSectionW(L"Fresh", L"k=v\0", kIniPath));
  ASSERT_TRUE(WritePrivateProfileSectionW(L"Next", nullptr, kIniPath));
  EXPECT_EQ(readFile(iniFile()), "[Main]\nA=1\nB = two\n; kept\n\n[Fresh]\nk=v\n");
}

// A file unchanged on disk is parsed once; a change in place (same identity) shows through its
// modification time, a replace through its identity.
TEST_F(PrivateProfileTest, ReadsAFileAgainOnlyWhenItChanged) {
  const fs::path file = writeIni("[Main]\nKey=old\n");
  // A fixed time ten seconds back, reused to restore the file's time after each change in place.
  const auto settled = fs::file_time_type::clock::now() - std::chrono::seconds(10);
  fs::last_write_time(file, settled);
  EXPECT_EQ(read(L"Main", L"Key"), L"old");

  // The file is opened without truncation and rewritten with the same length, so only its time
  // could show the change.
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << "[Main]\nKey=new\n";
  fs::last_write_time(file, settled);
  EXPECT_EQ(read(L"Main", L"Key"), L"old");  // same identity, size and time: not read again

  // One second later than the cached time is enough to trigger a new parse.
  fs::last_write_time(file, settled + std::chrono::seconds(1));
  EXPECT_EQ(read(L"Main", L"Key"), L"new");

  // The library's own write shows up at once, and restoring the older time afterwards does not
  // bring back the old value.
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Key", L"own", kIniPath));
  EXPECT_EQ(read(L"Main", L"Key"), L"own");
  fs::last_write_time(file, settled);
  EXPECT_EQ(read(L"Main", L"Key"), L"own");
}

TEST_F(PrivateProfileTest, ManyReadsOfAFileWithAVeryLongLineCostOneParse) {
  // The line is 4 << 20 characters long. If 200 reads of the unchanged file finish within five
  // seconds, the file was not parsed again for each read.
  const fs::path file = writeIni("[Main]\nLong=" + std::string(4 << 20, 'x') + "\nKey=value\n");
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(10));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(read(L"Main", L"Key"), L"value");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The long value is cut to 511 characters by read's 512-character buffer.
  EXPECT_EQ(read(L"Main", L"Long").size(), 511u);
}

}  // namespace
