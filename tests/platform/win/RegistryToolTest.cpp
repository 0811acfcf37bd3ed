// dvreg: "reg"-style add, query and delete on the prefix's registry, idempotent adds, and one-line
// failures with exit status 1.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>

#include "CasePrinter.h"
#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// One parameter of the add test. label names the generated test, typeAndData is appended after "/v
// V", type is the registry type expected back, and stored holds the exact bytes including
// terminating NULs.
struct AddCase {
  const char* label;
  std::vector<std::string> typeAndData;  // the /t and /d arguments
  DWORD type;
  std::vector<BYTE> stored;  // as Windows holds the value
};

// Widens ASCII to little-endian UTF-16 by following each byte with a zero byte, so {'a','b',0}
// gives the six bytes 'a', 0, 'b', 0, 0, 0.
std::vector<BYTE> utf16(std::initializer_list<char> ascii) {
  std::vector<BYTE> bytes;
  for (const char c : ascii) bytes.insert(bytes.end(), {static_cast<BYTE>(c), 0});
  return bytes;
}

class RegistryToolAdd : public RegistryTest, public ::testing::WithParamInterface<AddCase> {};

// The tool runs as its own process and the value is read back here through the API. Only REG_DWORD
// and REG_BINARY data are compared byte for byte; string types are checked by type and byte count.
TEST_P(RegistryToolAdd, StoresTheTypedValue) {
  const AddCase& c = GetParam();
  std::vector<std::string> arguments{"add", "HKCU\\Software\\Tool", "/v", "V"};
  arguments.insert(arguments.end(), c.typeAndData.begin(), c.typeAndData.end());
  const ToolRun run = runDvreg(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // Read back through the file format, which keeps the bytes Windows would hold.
  ScopedRegKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tool", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExW(key, L"V", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, c.type);
  // For "ab" as REG_SZ the expected size is 6: two characters plus the NUL, two bytes each.
  EXPECT_EQ(size, c.stored.size());
  if (type == REG_DWORD || type == REG_BINARY) {
    std::vector<BYTE> data(size);
    ASSERT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(data, c.stored);
  }
}

// Type names match without regard to case ("reg_sz"), and a missing /t means REG_SZ. REG_MULTI_SZ
// splits on a literal backslash-zero or on the /s separator and ends with a double NUL. REG_DWORD
// takes decimal or 0x hex and is stored little-endian; REG_BINARY takes hex digit pairs in either
// case.
INSTANTIATE_TEST_SUITE_P(
    Types, RegistryToolAdd,
    ::testing::Values(AddCase{"DefaultType", {"/d", "ab"}, REG_SZ, utf16({'a', 'b', 0})},
                      AddCase{"Text", {"/t", "reg_sz", "/d", "C:\\x"}, REG_SZ, utf16({'C', ':', '\\', 'x', 0})},
                      AddCase{"Expand", {"/t", "REG_EXPAND_SZ", "/d", "%T%"}, REG_EXPAND_SZ, utf16({'%', 'T', '%', 0})},
                      AddCase{"Multi", {"/t", "REG_MULTI_SZ", "/d", "a\\0b"}, REG_MULTI_SZ, utf16({'a', 0, 'b', 0, 0})},
                      AddCase{"MultiSeparator",
                              {"/t", "REG_MULTI_SZ", "/s", ";", "/d", "a;b"},
                              REG_MULTI_SZ,
                              utf16({'a', 0, 'b', 0, 0})},
                      AddCase{"Decimal", {"/t", "REG_DWORD", "/d", "42"}, REG_DWORD, {42, 0, 0, 0}},
                      AddCase{"Hexadecimal", {"/t", "REG_DWORD", "/d", "0xFFFFFFFF"}, REG_DWORD, {255, 255, 255, 255}},
                      AddCase{"Binary", {"/t", "REG_BINARY", "/d", "01aB"}, REG_BINARY, {0x01, 0xAB}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.label; });

// message is a piece that must appear somewhere in the error text.
struct RefusedCase {
  const char* label;
  std::vector<std::string> arguments;
  const char* message;
};

class RegistryToolRefuses : public RegistryTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every refusal must exit 1, print exactly one newline-terminated line on stderr and leave no
// HKCU.reg behind, so nothing is written for a refused command.
TEST_P(RegistryToolRefuses, WithOneLineAndStatusOne) {
  const ToolRun run = runDvreg(GetParam().arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr(GetParam().message));
  EXPECT_FALSE(std::filesystem::exists(registryFile("HKCU.reg")));
}

// 4294967296 is 2^32, one past the largest DWORD, and "abc" has an odd number of hex digits. A
// query of a missing key and a delete without /f are refused the same way as bad arguments.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RegistryToolRefuses,
    ::testing::Values(
        RefusedCase{"NoOperation", {}, "no operation"},
        RefusedCase{"UnknownOperation", {"copy", "HKCU\\A"}, "unknown operation"},
        RefusedCase{"NoKey", {"add"}, "no key"},
        RefusedCase{"UnknownRoot", {"add", "HKXX\\A"}, "does not start with HKLM"},
        RefusedCase{"UnknownType", {"add", "HKCU\\A", "/v", "V", "/t", "REG_FOO"}, "unknown type"},
        RefusedCase{"BadNumber",
                    {"add", "HKCU\\A", "/v", "V", "/t", "REG_DWORD", "/d", "4294967296"},
                    "REG_DWORD data"},
        RefusedCase{"BadBinary", {"add", "HKCU\\A", "/v", "V", "/t", "REG_BINARY", "/d", "abc"}, "REG_BINARY data"},
        RefusedCase{"DataWithoutValue", {"add", "HKCU\\A", "/d", "x"}, "need /v or /ve"},
        RefusedCase{"TwoValueSwitches", {"add", "HKCU\\A", "/v", "V", "/ve"}, "more than one"},
        RefusedCase{"MissingSwitchValue", {"add", "HKCU\\A", "/v"}, "needs a value"},
        RefusedCase{"QueryMissingKey", {"query", "HKCU\\Nothing"}, "does not exist"},
        RefusedCase{"DeleteWithoutForce", {"delete", "HKCU\\Software"}, "add /f"},
        RefusedCase{"DeleteRoot", {"delete", "HKCU", "/f"}, "root key"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

// Adding a value equal to the stored one, or adding an existing key spelled in lower case, must
// not rewrite HKLM.reg. The inode and the nanoseconds of the write time are compared before and
// after to show this.
TEST_F(RegistryTest, ToolAddOfAnEqualValueLeavesTheFileAsItIs) {
  const std::vector<std::string> add{"add", "HKLM\\SOFTWARE\\Qvx\\Duvrak",    "/v", "Path", "/t", "REG_SZ",
                                     "/d",  "C:\\Program Files\\Qvx\\Duvrak", "/f"};
  ASSERT_EQ(runDvreg(add).status, 0);
  struct stat before {};
  ASSERT_EQ(::stat(registryFile("HKLM.reg").c_str(), &before), 0);
  // The .reg text doubles each backslash inside quoted data.
  EXPECT_THAT(readFile(registryFile("HKLM.reg")), HasSubstr("\"Path\"=\"C:\\\\Program Files\\\\Qvx\\\\Duvrak\"\n"));

  ASSERT_EQ(runDvreg(add).status, 0);
  ASSERT_EQ(runDvreg({"add", "hklm\\software\\qvx\\duvrak"}).status, 0);
  struct stat after {};
  ASSERT_EQ(::stat(registryFile("HKLM.reg").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // Equal values need no write access either, so a setup can run again on a read-only machine hive.
  writeRegistryFile("readonly.txt", "HKEY_LOCAL_MACHINE\n");
  // Once readonly.txt names HKEY_LOCAL_MACHINE, the equal add still exits 0, while adding a new
  // value name is refused with access denied.
  EXPECT_EQ(runDvreg(add).status, 0);
  const ToolRun refused = runDvreg({"add", "HKLM\\SOFTWARE\\Qvx\\Duvrak", "/v", "Other", "/d", "x"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("access denied"));
}

// /ve addresses the unnamed default value. A different value without /f exits 1 and leaves "old"
// in place, and the key opened before the forced add then reads "new".
TEST_F(RegistryTest, ToolOverwritesADifferentValueOnlyWithForce) {
  ASSERT_EQ(runDvreg({"add", "HKCU\\Software\\T", "/ve", "/d", "old"}).status, 0);
  const ToolRun refused = runDvreg({"add", "HKCU\\Software\\T", "/ve", "/d", "new"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("add /f to overwrite"));
  ScopedRegKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\T", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  EXPECT_EQ(queryString(key, nullptr), L"old");
  ASSERT_EQ(runDvreg({"add", "HKCU\\Software\\T", "/ve", "/d", "new", "/f"}).status, 0);
  EXPECT_EQ(queryString(key, nullptr), L"new");
}

// Expected layout: the full root name even for an HKCU argument, then each value on a line
// indented four spaces with four-space gaps and DWORDs in hex (16 as 0x10). After a blank line
// come the paths of the direct subkeys.
TEST_F(RegistryTest, ToolQueryShowsValuesAndSubkeys) {
  ScopedRegKey key, sub;
  createKey(HKEY_CURRENT_USER, L"Software\\Q", key);
  createKey(key, L"Sub", sub);
  ASSERT_EQ(setString(key, nullptr, L"default"), ERROR_SUCCESS);
  ASSERT_EQ(setDword(key, L"Count", 16), ERROR_SUCCESS);
  ASSERT_EQ(setString(sub, L"Deep", L"%TEMP%", REG_EXPAND_SZ), ERROR_SUCCESS);

  const ToolRun flat = runDvreg({"query", "HKEY_CURRENT_USER\\Software\\Q"});
  ASSERT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(flat.out,
            "HKEY_CURRENT_USER\\Software\\Q\n"
            "    (Default)    REG_SZ    default\n"
            "    Count    REG_DWORD    0x10\n"
            "\n"
            "HKEY_CURRENT_USER\\Software\\Q\\Sub\n");
  // /s also lists each subkey's values under its path, /ve prints only the default value with no
  // subkey list, and asking for a missing /v name exits 1.
  const ToolRun deep = runDvreg({"query", "HKCU\\Software\\Q", "/s"});
  EXPECT_THAT(deep.out, HasSubstr("HKEY_CURRENT_USER\\Software\\Q\\Sub\n    Deep    REG_EXPAND_SZ    %TEMP%\n"));
  const ToolRun one = runDvreg({"query", "HKCU\\Software\\Q", "/ve"});
  EXPECT_EQ(one.out, "HKEY_CURRENT_USER\\Software\\Q\n    (Default)    REG_SZ    default\n");
  EXPECT_EQ(runDvreg({"query", "HKCU\\Software\\Q", "/v", "Missing"}).status, 1);
}

// /v X removes x, so value names match without regard to case. /va empties the key, after which
// deleting x fails with status 1.
TEST_F(RegistryTest, ToolDeletesValuesAndWholeKeys) {
  ScopedRegKey key, deep;
  createKey(HKEY_CURRENT_USER, L"Software\\D", key);
  createKey(key, L"A\\B\\C", deep);
  for (const wchar_t* name : {L"x", L"y", L"z"}) ASSERT_EQ(setDword(key, name, 1), ERROR_SUCCESS);

  ASSERT_EQ(runDvreg({"delete", "HKCU\\Software\\D", "/v", "X", "/f"}).status, 0);
  EXPECT_THAT(valueNames(key), ::testing::ElementsAre(L"y", L"z"));
  ASSERT_EQ(runDvreg({"delete", "HKCU\\Software\\D", "/va", "/f"}).status, 0);
  EXPECT_THAT(valueNames(key), ::testing::IsEmpty());
  EXPECT_EQ(runDvreg({"delete", "HKCU\\Software\\D", "/v", "x", "/f"}).status, 1);

  // Deleting the key also removes its subkeys A\B\C, and the fresh prefix leaves Software as the
  // only name under HKCU.
  ASSERT_EQ(runDvreg({"delete", "HKCU\\Software\\D", "/f"}).status, 0);
  EXPECT_THAT(subkeyNames(HKEY_CURRENT_USER), ::testing::ElementsAre(L"Software"));
  ScopedRegKey gone;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\D", 0, KEY_READ, gone.out()), ERROR_FILE_NOT_FOUND);
}

// A file holding only the REGEDIT4 header line, and a file of bytes that are not valid text, must
// both be refused with status 1 and left byte for byte as they were.
TEST_F(RegistryTest, ToolLeavesAnInvalidHiveFileUntouched) {
  for (const std::string content : {"REGEDIT4\n", "\x8F\xC3\x28\x01\xFE\x9A\n"}) {
    writeRegistryFile("HKLM.reg", content);
    const ToolRun run = runDvreg({"add", "HKLM\\SOFTWARE\\X", "/v", "V", "/d", "x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("is not valid .reg text"));
    EXPECT_EQ(readFile(registryFile("HKLM.reg")), content);
  }
}

}  // namespace
}  // namespace duvrak::test
