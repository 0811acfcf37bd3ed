// The registry functions: names without case, enumeration order and ends, sizes and short buffers,
// the default value, key creation and deletion, handle rights.
#include <gmock/gmock.h>

#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;

// Names compare without case, the non-ASCII pair à/À included, yet each stored name keeps the
// spelling it was created with.
TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirCase) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Qvx\\Citt\u00e0", key);
  ASSERT_EQ(setString(key, L"ModulePath", L"C:\\a.arx"), ERROR_SUCCESS);

  ScopedRegKey same;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\qvx\\CITT\u00c0", 0, KEY_ALL_ACCESS, same.out()),
            ERROR_SUCCESS);
  EXPECT_EQ(queryString(same, L"MODULEPATH"), L"C:\\a.arx");
  // Writing through the differently cased name replaces the existing value instead of adding a
  // second one, and the stored name stays ModulePath.
  ASSERT_EQ(setString(same, L"modulepath", L"C:\\b.arx"), ERROR_SUCCESS);

  // The open used SOFTWARE, but the subkey keeps its creation spelling Software.
  EXPECT_THAT(subkeyNames(HKEY_CURRENT_USER), ElementsAre(L"Software"));
  EXPECT_THAT(valueNames(key), ElementsAre(L"ModulePath"));
  EXPECT_EQ(queryString(key, L"ModulePath"), L"C:\\b.arx");
  // Once the cache is dropped the names come from the file, so the original spelling is also what
  // was saved.
  resetRegistryCache();
  EXPECT_THAT(valueNames(key), ElementsAre(L"ModulePath"));
}

TEST_F(RegistryTest, SubkeysEnumerateInCaseInsensitiveOrderAndValuesInCreationOrder) {
  ScopedRegKey key;
  createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Hosts", key);
  // Expected order Alpha, ALPHA2, beta, gamma, _last: case is ignored, and _last sorts after every
  // letter, which follows when letters are folded to upper case, since '_' comes after 'Z' but
  // before 'a'.
  for (const wchar_t* name : {L"beta", L"_last", L"Alpha", L"gamma", L"ALPHA2"}) {
    ScopedRegKey subkey;
    createKey(key, name, subkey);
  }
  for (const wchar_t* name : {L"z", L"a", L"M"}) ASSERT_EQ(setDword(key, name, 1), ERROR_SUCCESS);
  // Deleting a and then adding b shows that values keep creation order: b goes to the end rather
  // than into a's place, giving z, M, b.
  ASSERT_EQ(RegDeleteValueW(key, L"a"), ERROR_SUCCESS);
  ASSERT_EQ(setDword(key, L"b", 2), ERROR_SUCCESS);

  // The second pass follows a cache reset, so both orders must hold in memory and after reading
  // the file back.
  for (const bool reread : {false, true}) {
    if (reread) resetRegistryCache();
    EXPECT_THAT(subkeyNames(key), ElementsAre(L"Alpha", L"ALPHA2", L"beta", L"gamma", L"_last"));
    EXPECT_THAT(valueNames(key), ElementsAre(L"z", L"M", L"b"));
  }
}

TEST_F(RegistryTest, EnumerationsEndWithNoMoreItemsAndRefuseShortBuffers) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Enum", key);
  ScopedRegKey subkey;
  createKey(key, L"Sub", subkey);
  ASSERT_EQ(setDword(key, L"Val", 1), ERROR_SUCCESS);

  wchar_t name[8];
  // There is only one subkey, so index 1 is past the end.
  EXPECT_EQ(RegEnumKeyW(key, 1, name, 8), ERROR_NO_MORE_ITEMS);
  // RegEnumKeyW's buffer size counts characters including the NUL, so 3 is too short and 4 is
  // exactly enough.
  EXPECT_EQ(RegEnumKeyW(key, 0, name, 3), ERROR_MORE_DATA);  // "Sub" needs 4 with its NUL
  ASSERT_EQ(RegEnumKeyW(key, 0, name, 4), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"Sub");

  DWORD length = 3;
  // RegEnumKeyExW also takes the length in characters; on success it sets length to 3, the name's
  // length without the NUL.
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  length = 8;
  ASSERT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(length, 3u);
  length = 8;
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  length = 3;
  // The value name Val needs 4 characters as well, and index 1 is past the single value.
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  length = 8;
  EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, SizeQueriesAndShortBuffersCountUtf16Bytes) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Sizes", key);
  ASSERT_EQ(setString(key, L"Text", L"abc"), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExW(key, L"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 8u);  // "abc" and its NUL, two bytes each

  wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
  // Six bytes hold only three wide characters, so the query fails, reports the needed 8 in size
  // and leaves buffer untouched.
  size = 6;
  EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(buffer[0], L'x');  // nothing written
  // size still holds 8 from the failed call, so the retry fits exactly.
  ASSERT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, L"abc");

  const BYTE blob[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  BYTE out[4];
  size = sizeof out;
  // Binary data follows the same rule: 5 bytes do not fit in 4, and size reports 5.
  EXPECT_EQ(RegQueryValueExW(key, L"Blob", nullptr, nullptr, out, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);

  EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A data buffer without a size pointer is refused as an invalid parameter.
  EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, out, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, CharactersBeyondTheBasicPlaneTakeTwoUtf16Units) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Sizes", key);
  ASSERT_EQ(setString(key, L"Map", L"\U0001F5FA"), ERROR_SUCCESS);
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExW(key, L"Map", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);  // a surrogate pair and the NUL
  // Reading back from the file shows that the surrogate pair survives the file's encoding.
  resetRegistryCache();
  EXPECT_EQ(queryString(key, L"Map"), L"\U0001F5FA");
}

TEST_F(RegistryTest, NullAndEmptyNamesAreTheDefaultValue) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Profiles", key);
  // Null and empty names both address the default value, which is absent at first, is written to
  // the file as @=..., and is listed by enumeration under the empty name.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(setString(key, nullptr, L"<<Unnamed Profile>>"), ERROR_SUCCESS);
  EXPECT_EQ(queryString(key, L""), L"<<Unnamed Profile>>");
  EXPECT_THAT(valueNames(key), ElementsAre(L""));
  EXPECT_THAT(readFile(registryFile("HKCU.reg")), ::testing::HasSubstr("@=\"<<Unnamed Profile>>\"\n"));
  // Deleting by the empty name removes what the null name queries.
  ASSERT_EQ(RegDeleteValueW(key, L""), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, CreatingMakesEveryMissingLevelAndTellsWhetherItWasNew) {
  ScopedRegKey first, second;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\A\\B\\C", 0, nullptr, 0, KEY_READ, nullptr, first.out(),
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // A different case and a trailing backslash name the same key, so the disposition is
  // REG_OPENED_EXISTING_KEY.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"software\\a\\b\\c\\", 0, nullptr, 0, KEY_READ, nullptr, second.out(),
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

  ScopedRegKey middle;
  // The intermediate level B was made by the first create.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\A\\B", 0, KEY_READ, middle.out()), ERROR_SUCCESS);
  ScopedRegKey bad;
  // A leading backslash, or a doubled one that leaves an empty name, is a bad path; a single
  // 256-character name is an invalid parameter.
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"\\SOFTWARE", 0, nullptr, 0, KEY_READ, nullptr, bad.out(), nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\\\X", 0, nullptr, 0, KEY_READ, nullptr, bad.out(), nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, std::wstring(256, L'k').c_str(), 0, nullptr, 0, KEY_READ, nullptr,
                            bad.out(), nullptr),
            ERROR_INVALID_PARAMETER);
  // Opening never creates.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Missing", 0, KEY_READ, bad.out()), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, RelativeOpensAndTheSameHandleForAnEmptySubkey) {
  ScopedRegKey software, qvx;
  createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Duvrak", software);
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, software.out()), ERROR_SUCCESS);
  // The open is relative to the SOFTWARE handle and spelled QVX, yet it finds the key made as Qvx
  // and its subkey.
  ASSERT_EQ(RegOpenKeyExW(software, L"QVX", 0, KEY_READ, qvx.out()), ERROR_SUCCESS);
  EXPECT_THAT(subkeyNames(qvx), ElementsAre(L"Duvrak"));

  HKEY same = nullptr;
  // A null subkey name gives back the very same handle value, so same is not closed separately
  // here.
  ASSERT_EQ(RegOpenKeyW(qvx, nullptr, &same), ERROR_SUCCESS);
  EXPECT_EQ(same, qvx.get());
}

TEST_F(RegistryTest, ClassesRootIsTheClassesKeyOfTheMachine) {
  ScopedRegKey progId;
  // A key created under HKEY_CLASSES_ROOT is found, in any case, under HKLM\SOFTWARE\Classes, and
  // HKCR lists it under its creation spelling.
  createKey(HKEY_CLASSES_ROOT, L"Qvx.Export\\CLSID", progId);
  ASSERT_EQ(setString(progId, nullptr, L"{00000000-0000-0000-0000-000000000001}"), ERROR_SUCCESS);
  ScopedRegKey machine;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\qvx.export\\clsid", 0, KEY_READ, machine.out()),
            ERROR_SUCCESS);
  EXPECT_EQ(queryString(machine, nullptr), L"{00000000-0000-0000-0000-000000000001}");
  EXPECT_THAT(subkeyNames(HKEY_CLASSES_ROOT), ElementsAre(L"Qvx.Export"));
}

TEST_F(RegistryTest, EmptyClassesRootReadsAsAnEmptyKey) {
  // Enumerating with no buffer ends at once rather than failing, even though no Classes key was
  // ever made.
  EXPECT_EQ(RegEnumKeyW(HKEY_CLASSES_ROOT, 0, nullptr, 0), ERROR_NO_MORE_ITEMS);
  ScopedRegKey missing;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Nothing", 0, KEY_READ, missing.out()), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Parent\\Child", key);
  // Parent still has Child, so the delete is refused and nothing is removed.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"), ERROR_ACCESS_DENIED);
  EXPECT_THAT(subkeyNames(HKEY_CURRENT_USER), ElementsAre(L"Software"));

  // Deleting matches names without case; a second delete of the same key reports not found.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\parent\\CHILD"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent\\Child"), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"), ERROR_SUCCESS);
  EXPECT_EQ(setDword(key, L"V", 1), ERROR_KEY_DELETED);  // the handle's key is gone
  // An empty subkey names HKEY_CURRENT_USER itself, and deleting that is refused.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(HKEY_CURRENT_USER, L"Missing"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, QueryInfoKeyGivesCountsAndLongestNames) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Info", key);
  for (const wchar_t* name : {L"ab", L"abcdef"}) {
    ScopedRegKey subkey;
    createKey(key, name, subkey);
  }
  ASSERT_EQ(setString(key, L"Name", L"0123456789"), ERROR_SUCCESS);
  ASSERT_EQ(setDword(key, L"LongerName", 7), ERROR_SUCCESS);

  DWORD subkeys = 0, maxSubkey = 0, values = 0, maxValueName = 0, maxValue = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &maxSubkey, nullptr, &values, &maxValueName,
                             &maxValue, nullptr, nullptr),
            ERROR_SUCCESS);
  // maxSubkey is 6 for abcdef, and maxValueName is 10 for LongerName; maxValue is 22 bytes, from
  // "0123456789" (10 characters plus NUL, two bytes each), which beats the 4-byte DWORD.
  EXPECT_EQ(subkeys, 2u);
  EXPECT_EQ(maxSubkey, 6u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxValueName, 10u);
  EXPECT_EQ(maxValue, 22u);
}

TEST_F(RegistryTest, HandlesGrantOnlyTheRightsAskedFor) {
  ScopedRegKey created;
  createKey(HKEY_CURRENT_USER, L"Software\\Rights", created);
  ASSERT_EQ(setDword(created, L"V", 1), ERROR_SUCCESS);

  ScopedRegKey reading, setting;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Rights", 0, KEY_READ, reading.out()), ERROR_SUCCESS);
  // A KEY_READ handle refuses setting, deleting and creating a child below it.
  EXPECT_EQ(setDword(reading, L"V", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(reading, L"V"), ERROR_ACCESS_DENIED);
  ScopedRegKey child;
  EXPECT_EQ(RegCreateKeyExW(reading, L"New", 0, nullptr, 0, KEY_READ, nullptr, child.out(), nullptr),
            ERROR_ACCESS_DENIED);

  // KEY_SET_VALUE grants writing values only: querying and enumerating through it are refused.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Rights", 0, KEY_SET_VALUE, setting.out()), ERROR_SUCCESS);
  EXPECT_EQ(setDword(setting, L"V", 2), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(setting, L"V", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegEnumKeyW(setting, 0, nullptr, 0), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, ClosedAndUnknownHandlesAreRefused) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\H", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A second close of the same handle, and any later use of it, answer ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(setDword(key, L"V", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
  // Predefined hive handles are accepted by both flush and close.
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

}  // namespace
}  // namespace duvrak::test
