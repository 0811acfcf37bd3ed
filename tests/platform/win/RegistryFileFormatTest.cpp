// The hive files: every value type written in the regedit form and read back byte for byte,
// hand-written files, and files that are not .reg text refused and left as they are.
#include <sys/stat.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "CasePrinter.h"
#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// One value to store: type and cbData go to RegSetValueExW together with the input bytes, and
// fileLine is the line expected in HKCU.reg.
struct StoredValueCase {
  const char* label;
  DWORD type;
  std::vector<BYTE> input;  // what RegSetValueExW is given
  DWORD cbData;
  const char* fileLine;  // how the value must appear in the file
};

// The caller's form of string data: wide characters, counted in UTF-16 bytes.
std::vector<BYTE> wideInput(const std::wstring& text) {
  // Copies sizeof(wchar_t) bytes per character, while stringCase counts cbData as two bytes per
  // character.
  std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

// The all-ones value marks "store the whole text" for stringCase.
constexpr DWORD kWholeText = ~DWORD{0};

// `text` holds every character given, final NULs included; by default all of them are stored.
StoredValueCase stringCase(const char* label, DWORD type, const std::wstring& text, DWORD cbData, const char* line) {
  // For example, withNul(L"%TEMP%") has 7 characters, giving cbData 14, which matches the 14 bytes
  // in its hex(2) line.
  return {label, type, wideInput(text), cbData == kWholeText ? static_cast<DWORD>(text.size() * 2) : cbData, line};
}

std::wstring withNul(const wchar_t* text) { return std::wstring(text) + L'\0'; }

class RegistryValueRoundTrip : public RegistryTest, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(RegistryValueRoundTrip, IsWrittenInRegeditFormAndReadBackUnchanged) {
  const StoredValueCase& c = GetParam();
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Test", key);
  ASSERT_EQ(RegSetValueExW(key, L"V", 0, c.type, c.input.data(), c.cbData), ERROR_SUCCESS);
  EXPECT_THAT(readFile(registryFile("HKCU.reg")), HasSubstr(std::string(c.fileLine) + "\n"));

  // Read the file again, and write it again from what was read: nothing may change on the way.
  resetRegistryCache();
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExW(key, L"V", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, c.type);
  EXPECT_EQ(size, c.cbData);
  // The output buffer is larger than the input, so the query cannot fail for lack of space.
  std::vector<BYTE> output(c.input.size() + 16, 0xEE);
  ASSERT_EQ(RegQueryValueExW(key, L"V", nullptr, &type, output.data(), &size), ERROR_SUCCESS);
  // For string types cbData counts two bytes per character but the buffers hold wchar_t, so cbData
  // / 2 * sizeof(wchar_t) compares whole characters only; for OddLength, cbData 3 gives one
  // character, and the odd byte is left out.
  const size_t compared =
      c.type == REG_SZ || c.type == REG_EXPAND_SZ || c.type == REG_MULTI_SZ ? c.cbData / 2 * sizeof(wchar_t) : c.cbData;
  EXPECT_EQ(std::vector<BYTE>(output.begin(), output.begin() + compared),
            std::vector<BYTE>(c.input.begin(), c.input.begin() + compared));
  // Setting another value writes the file again from what was just read, and the same line must
  // come out of it.
  ASSERT_EQ(setDword(key, L"Other", 1), ERROR_SUCCESS);
  EXPECT_THAT(readFile(registryFile("HKCU.reg")), HasSubstr(std::string(c.fileLine) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Types, RegistryValueRoundTrip,
    ::testing::Values(
        stringCase("Text", REG_SZ, withNul(L"C:\\Program Files\\\"Qvx\""), kWholeText,
                   R"("V"="C:\\Program Files\\\"Qvx\"")"),
        stringCase("Accents", REG_SZ, withNul(L"citt\u00e0 \u20ac"), kWholeText, "\"V\"=\"citt\xC3\xA0 \xE2\x82\xAC\""),
        stringCase("Empty", REG_SZ, std::wstring(1, L'\0'), 2, R"("V"="")"),
        stringCase("NoFinalNul", REG_SZ, L"ab", 4, R"("V"=hex(1):61,00,62,00)"),
        stringCase("OddLength", REG_SZ, L"ab", 3, R"("V"=hex(1):61,00,62)"),
        stringCase("LineBreak", REG_SZ, withNul(L"a\nb"), kWholeText, R"("V"=hex(1):61,00,0a,00,62,00,00,00)"),
        stringCase("Expand", REG_EXPAND_SZ, withNul(L"%TEMP%"), kWholeText,
                   R"("V"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00)"),
        stringCase("Multi", REG_MULTI_SZ, std::wstring(L"a\0b\0\0", 5), kWholeText,
                   R"("V"=hex(7):61,00,00,00,62,00,00,00,00,00)"),
        StoredValueCase{"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, 4, R"("V"=dword:12345678)"},
        StoredValueCase{"ShortDword", REG_DWORD, {0x01, 0x02}, 2, R"("V"=hex(4):01,02)"},
        StoredValueCase{"Binary", REG_BINARY, {0x01, 0xff}, 2, R"("V"=hex:01,ff)"},
        StoredValueCase{"EmptyBinary", REG_BINARY, {}, 0, R"("V"=hex:)"},
        StoredValueCase{"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}, 8, R"("V"=hex(b):01,02,03,04,05,06,07,08)"},
        StoredValueCase{"None", REG_NONE, {0xaa}, 1, R"("V"=hex(0):aa)"},
        StoredValueCase{"UnknownType", 0x1234, {0xaa}, 1, R"("V"=hex(1234):aa)"}),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return info.param.label; });

TEST_F(RegistryTest, LongHexDataIsFoldedOnLinesOfAtMost80Characters) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Test", key);
  std::vector<BYTE> data(200);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i);
  ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);

  // Continuation lines start with two spaces. At three characters ("xx,") per byte, 200 bytes need
  // about 600 characters, so lines of at most 80 need several continuations; the test asks for at
  // least 7.
  std::istringstream file(readFile(registryFile("HKCU.reg")));
  std::string line;
  int continuations = 0;
  while (std::getline(file, line)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.starts_with("  ")) ++continuations;
  }
  EXPECT_GE(continuations, 7);

  // Reading back after the reset shows that the folded lines join into the original 200 bytes.
  resetRegistryCache();
  std::vector<BYTE> read(data.size());
  DWORD size = static_cast<DWORD>(read.size());
  ASSERT_EQ(RegQueryValueExW(key, L"Blob", nullptr, nullptr, read.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(read, data);
}

TEST_F(RegistryTest, HandWrittenFileIsRead) {
  // The text mixes CR LF line ends, a comment, spaces around '=', hex continued after a backslash
  // with mixed case and spaces, "Gone"=- removing a value, the short root HKLM, a [-...] section
  // deleting a key, and a later section in another case that merges into the first.
  writeRegistryFile("HKLM.reg",
                    "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                    "\r\n"
                    "; a comment\r\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Qvx\\Duvrak]\r\n"
                    "@=\"Duvrak\"\r\n"
                    "\"Path\" = \"C:\\\\Qvx\"\r\n"
                    "\"Small\"=dword:1F\r\n"
                    "\"Data\"=hex:01,02,\\\r\n"
                    "    0A, 0b\r\n"
                    "\"Gone\"=\"x\"\r\n"
                    "\"Gone\"=-\r\n"
                    "\r\n"
                    "[HKEY_CLASSES_ROOT\\.dxf]\r\n"
                    "@=\"Drawing\"\r\n"
                    "[HKLM\\SOFTWARE\\Old]\r\n"
                    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\r\n"
                    "[hkey_local_machine\\software\\qvx\\duvrak]\r\n"
                    "\"Later\"=\"merged\"\r\n");
  ScopedRegKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Duvrak", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  EXPECT_EQ(queryString(key, nullptr), L"Duvrak");
  EXPECT_EQ(queryString(key, L"Path"), L"C:\\Qvx");
  EXPECT_EQ(queryString(key, L"Later"), L"merged");
  DWORD number = 0, size = sizeof number;
  ASSERT_EQ(RegQueryValueExW(key, L"Small", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(number, 0x1Fu);
  BYTE data[8];
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, L"Data", nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{0x01, 0x02, 0x0A, 0x0B}));
  EXPECT_EQ(RegQueryValueExW(key, L"Gone", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  // The default value comes first as written, Gone is absent, and Later is appended last because
  // its section came last.
  EXPECT_EQ(valueNames(key), (std::vector<std::wstring>{L"", L"Path", L"Small", L"Data", L"Later"}));

  ScopedRegKey classes;
  // The HKEY_CLASSES_ROOT section inside the HKLM file is accepted and found through HKCR in
  // another case.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".DXF", 0, KEY_READ, classes.out()), ERROR_SUCCESS);
  EXPECT_EQ(queryString(classes, L""), L"Drawing");
  ScopedRegKey old;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Old", 0, KEY_READ, old.out()), ERROR_FILE_NOT_FOUND);
}

// regedit's own export: UTF-16 little-endian after a byte-order mark, CR LF line ends.
TEST_F(RegistryTest, Utf16ExportIsReadAndWrittenBackAsUtf8) {
  // The text is encoded below as two bytes per character, low byte first, after the mark.
  const std::wstring text =
      L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Qvx\\Duvrak]\r\n"
      L"\"Path\"=\"C:\\\\Città\"\r\n\"Count\"=dword:0000000a\r\n";
  std::string bytes = "\xFF\xFE";
  // c & 0xFF then c >> 8 gives each character's two bytes, low first; this fits only characters up
  // to U+FFFF, which is all the text holds.
  for (const wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  writeRegistryFile("HKLM.reg", bytes);

  ScopedRegKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Duvrak", 0, KEY_READ | KEY_WRITE, key.out()),
            ERROR_SUCCESS);
  EXPECT_EQ(queryString(key, L"Path"), L"C:\\Città");
  // Any write saves the hive anew, so the file is now UTF-8 text and still holds the values read
  // from the UTF-16 form.
  ASSERT_EQ(setString(key, L"New", L"x"), ERROR_SUCCESS);
  const std::string written = readFile(registryFile("HKLM.reg"));
  EXPECT_TRUE(written.starts_with("Windows Registry Editor Version 5.00")) << written;
  EXPECT_THAT(written, HasSubstr("\"Path\"=\"C:\\\\Citt\xC3\xA0\""));
  EXPECT_THAT(written, HasSubstr("\"Count\"=dword:0000000a"));
}

TEST_F(RegistryTest, BlankOrMissingFileIsAnEmptyHive) {
  ScopedRegKey key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, key.out()), ERROR_FILE_NOT_FOUND);
  // A file of blank lines, without even the header, reads as an empty hive, just as it did before
  // any file was written.
  writeRegistryFile("HKLM.reg", "\n\n");
  resetRegistryCache();
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, key.out()), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(subkeyNames(HKEY_LOCAL_MACHINE), std::vector<std::wstring>{});
}

struct InvalidFileCase {
  const char* label;
  const char* text;
  const char* diagnostic;  // part of the stderr line
};

class RegistryInvalidFile : public RegistryTest, public ::testing::WithParamInterface<InvalidFileCase> {};

TEST_P(RegistryInvalidFile, IsRefusedWithOneDiagnosticAndLeftUntouched) {
  const InvalidFileCase& c = GetParam();
  const std::string content = c.text;
  writeRegistryFile("HKLM.reg", content);

  ::testing::internal::CaptureStderr();
  // Open, create, set and enumerate must each fail with ERROR_BADDB, and all four together must
  // print one diagnostic line, so the file is reported once and not once per call.
  ScopedRegKey key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, key.out()), ERROR_BADDB);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(),
                            nullptr),
            ERROR_BADDB);
  EXPECT_EQ(setString(HKEY_LOCAL_MACHINE, L"V", L"x"), ERROR_BADDB);
  EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, nullptr, 0), ERROR_BADDB);
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();

  // The refused file is left byte for byte; no write replaced it.
  EXPECT_EQ(readFile(registryFile("HKLM.reg")), content);
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
  EXPECT_THAT(diagnostics, HasSubstr(registryFile("HKLM.reg").string() + " is not valid .reg text"));
  EXPECT_THAT(diagnostics, HasSubstr(c.diagnostic));

  // The other hives are not affected.
  ScopedRegKey user;
  createKey(HKEY_CURRENT_USER, L"Software\\Test", user);
}

// The cases cover a header other than version 5.00, an unclosed section, a section of another
// hive, an unknown root, an empty name from a doubled backslash, a value before any section, a
// lone backslash in a quoted string, a nine-digit dword, a bad or empty hex byte, a continuation
// at the end of the file, an unknown data form, text that is not UTF-8, and a stray line.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryInvalidFile,
    ::testing::Values(
        InvalidFileCase{"OtherHeader", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n", "line 1: the first line"},
        InvalidFileCase{"UnclosedSection", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n",
                        "line 3: the key section does not end"},
        InvalidFileCase{"OtherHive", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n",
                        "is not in HKEY_LOCAL_MACHINE"},
        InvalidFileCase{"UnknownRoot", "Windows Registry Editor Version 5.00\n\n[HKEY_NOWHERE\\Software]\n",
                        "is not a key path"},
        InvalidFileCase{"EmptyKeyName", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\\\SOFTWARE]\n",
                        "is not a key path"},
        InvalidFileCase{"ValueBeforeSection", "Windows Registry Editor Version 5.00\n\n\"V\"=\"x\"\n",
                        "before any key section"},
        InvalidFileCase{"SingleBackslash",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=\"C:\\Qvx\"\n",
                        "line 4: a backslash"},
        InvalidFileCase{"UnclosedString",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=\"x\n", "no closing"},
        InvalidFileCase{"LongDword",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=dword:123456789\n",
                        "dword:"},
        InvalidFileCase{"BadHexByte",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=hex:01,zz\n",
                        "\"zz\" is not a hexadecimal byte"},
        InvalidFileCase{"HexGap", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=hex:01,,02\n",
                        "empty byte"},
        InvalidFileCase{"HexPastEnd",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=hex:01,\\\n",
                        "past the end"},
        InvalidFileCase{"UnknownData",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=qword:1\n",
                        "unknown value data"},
        InvalidFileCase{"NotUtf8",
                        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\n\"V\"=\"caf\xE9\"\n",
                        "line 4: the text is not UTF-8"},
        InvalidFileCase{"Garbage", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\S]\nnonsense\n",
                        "line 4: expected a [key] section"},
        InvalidFileCase{"RandomBytes", "\x8F\xC3\x28\x01\xFE\x9Ar\xE9g\n\x80\n", "line 1: the text is not UTF-8"}),
    [](const ::testing::TestParamInfo<InvalidFileCase>& info) { return info.param.label; });

// Opening a FIFO for reading would wait for a writer: a hive file that is not a regular file is
// not read, and stays as it is.
TEST_F(RegistryTest, AHiveThatIsNoRegularFileCannotBeRead) {
  // mkfifo makes no parent directories, so the registry directory is created first.
  std::filesystem::create_directories(registryFile("HKLM.reg").parent_path());
  ASSERT_EQ(::mkfifo(registryFile("HKLM.reg").c_str(), 0644), 0);
  ::testing::internal::CaptureStderr();
  ScopedRegKey key;
  // A FIFO gives ERROR_CANTREAD rather than ERROR_BADDB, and both reading and writing are refused.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, key.out()), ERROR_CANTREAD);
  EXPECT_EQ(setString(HKEY_LOCAL_MACHINE, L"V", L"x"), ERROR_CANTREAD);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("cannot read"));
  // Still a FIFO afterwards, so the refused write did not replace it with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(registryFile("HKLM.reg")));
}

TEST_F(RegistryTest, RepairedFileIsLoadedAgain) {
  writeRegistryFile("HKLM.reg", "not a registry file\n");
  ::testing::internal::CaptureStderr();
  // The failure does not stick: the captured diagnostic is discarded, and once the file is
  // rewritten with valid text the next call loads it without any cache reset.
  EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, nullptr, 0), ERROR_BADDB);
  ::testing::internal::GetCapturedStderr();

  writeRegistryFile("HKLM.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Fixed]\n");
  // The hive lists SOFTWARE, the parent that the section for Fixed brings into being.
  EXPECT_EQ(subkeyNames(HKEY_LOCAL_MACHINE), std::vector<std::wstring>{L"SOFTWARE"});
}

}  // namespace
}  // namespace duvrak::test
