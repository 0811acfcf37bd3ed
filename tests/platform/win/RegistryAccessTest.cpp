// Read-only subtrees (registry/readonly.txt) and hive files the user cannot write refuse every
// write with ERROR_ACCESS_DENIED and leave the files as they are; reading goes on.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "CasePrinter.h"
#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

class RegistryAccessTest : public RegistryTest {
 protected:
  // SetUp builds every key while no readonly.txt exists yet. The tests write that file afterwards,
  // so writable_ still holds KEY_ALL_ACCESS on a key that has since become read-only, and any
  // refusal through it has to come from the subtree rule rather than from the handle's rights.
  void SetUp() override {
    RegistryTest::SetUp();
    ScopedRegKey key;
    createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked\\Inner", key);
    ASSERT_EQ(setDword(key, L"V", 1), ERROR_SUCCESS);
    createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Open", key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked\\Inner", 0, KEY_ALL_ACCESS, writable_.out()),
              ERROR_SUCCESS);
  }

  ScopedRegKey writable_;  // opened before the subtree became read-only
};

// One way of writing into SOFTWARE\Locked: label becomes the gtest case name, and write makes the
// attempt and returns its registry status; the handle passed in is writable_, which cases that
// open their own key ignore.
struct WriteCase {
  const char* label;
  std::function<LONG(HKEY writable)> write;
};

class RegistryReadOnlySubtree : public RegistryAccessTest, public ::testing::WithParamInterface<WriteCase> {};

// Opens HKLM\path with the rights in sam and returns only the status; the handle, if one is
// opened, stays in the local key and is not handed back.
LONG openFor(REGSAM sam, const wchar_t* path) {
  ScopedRegKey key;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, sam, key.out());
}

TEST_P(RegistryReadOnlySubtree, RefusesTheWriteAndLeavesTheFile) {
  // The line tests the parsing of readonly.txt: a # comment, a blank line, surrounding spaces, the
  // short root hklm and the spelling LOCKED must together still mark SOFTWARE\Locked.
  writeRegistryFile("readonly.txt", "# a user without administrator rights\n\n  hklm\\software\\LOCKED  \n");
  // The hive file is captured before the write so the check after it can show that a refused write
  // leaves the file byte for byte as it was.
  const std::string before = readFile(registryFile("HKLM.reg"));
  EXPECT_EQ(GetParam().write(writable_), ERROR_ACCESS_DENIED);
  EXPECT_EQ(readFile(registryFile("HKLM.reg")), before);
}

// OpenForAllAccess adds KEY_WOW64_64KEY, so an extra flag beside the write rights does not get
// past the check; SetValue and DeleteValue go through writable_, opened before the subtree was
// locked.
INSTANTIATE_TEST_SUITE_P(
    Writes, RegistryReadOnlySubtree,
    ::testing::Values(
        WriteCase{"OpenForWrite", [](HKEY) { return openFor(KEY_WRITE, L"SOFTWARE\\Locked"); }},
        WriteCase{"OpenForSetValue", [](HKEY) { return openFor(KEY_SET_VALUE, L"SOFTWARE\\Locked\\Inner"); }},
        WriteCase{"OpenForCreateSubKey", [](HKEY) { return openFor(KEY_CREATE_SUB_KEY, L"SOFTWARE\\Locked"); }},
        WriteCase{"OpenForAllAccess",
                  [](HKEY) { return openFor(KEY_ALL_ACCESS | KEY_WOW64_64KEY, L"SOFTWARE\\Locked"); }},
        WriteCase{"CreateKey",
                  [](HKEY) {
                    ScopedRegKey key;
                    // Only KEY_READ is asked, yet the key New does not exist and would have to be
                    // made, so this counts as a write; opening the existing Locked the same way
                    // succeeds in the next test.
                    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked\\New", 0, nullptr, 0, KEY_READ,
                                           nullptr, key.out(), nullptr);
                  }},
        WriteCase{"SetValue", [](HKEY writable) { return setDword(writable, L"V", 2); }},
        WriteCase{"DeleteValue", [](HKEY writable) { return RegDeleteValueW(writable, L"V"); }},
        WriteCase{"DeleteKey", [](HKEY) { return RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked\\Inner"); }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.label; });

TEST_F(RegistryAccessTest, ReadOnlySubtreeStillReadsAndOtherKeysStillWrite) {
  writeRegistryFile("readonly.txt", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Locked\n");
  ScopedRegKey reading;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked\\Inner", 0, KEY_READ, reading.out()), ERROR_SUCCESS);
  DWORD size = 0;
  // Passing null data asks only for the size, enough to show a value under the lock can still be
  // read.
  EXPECT_EQ(RegQueryValueExW(reading, L"V", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // An existing key opens through RegCreateKeyExW without write access, as on Windows.
  ScopedRegKey existing;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked", 0, nullptr, 0, KEY_READ, nullptr, existing.out(),
                            nullptr),
            ERROR_SUCCESS);

  ScopedRegKey open;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Open", 0, KEY_WRITE, open.out()), ERROR_SUCCESS);
  EXPECT_EQ(setDword(open, L"V", 1), ERROR_SUCCESS);
  ScopedRegKey lockedSibling;  // "Locked2" is not inside "Locked"
  // Locked2 shares the text prefix SOFTWARE\Locked, so creating it here exercises matching on
  // whole key names rather than on leading characters.
  createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked2", lockedSibling);

  // The greatest access allowed is reading.
  HKEY maximal = nullptr;
  ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked", &maximal), ERROR_SUCCESS);
  // Index 0 exists (Inner) and the buffer length is 0, so enumeration answers ERROR_MORE_DATA, not
  // ERROR_NO_MORE_ITEMS: the handle may read.
  EXPECT_EQ(RegEnumKeyW(maximal, 0, nullptr, 0), ERROR_MORE_DATA);
  EXPECT_EQ(setDword(maximal, L"V", 1), ERROR_ACCESS_DENIED);
  // maximal is a raw HKEY, so it is closed by hand.
  RegCloseKey(maximal);
}

TEST_F(RegistryAccessTest, WholeHiveListedIsReadOnlyAndOtherHivesAreNot) {
  // A bare hive name locks the whole hive; HKEY_CLASSES_ROOT is refused with it because it lies
  // under HKLM\SOFTWARE\Classes, while HKEY_CURRENT_USER stays writable.
  writeRegistryFile("readonly.txt", "HKEY_LOCAL_MACHINE\n");
  EXPECT_EQ(setDword(HKEY_LOCAL_MACHINE, L"V", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(setDword(HKEY_CLASSES_ROOT, L"V", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(setDword(HKEY_CURRENT_USER, L"V", 1), ERROR_SUCCESS);

  // The rewritten file is picked up without any cache reset, so lifting the lock takes effect for
  // the very next write.
  writeRegistryFile("readonly.txt", "# nothing read-only any more\n");
  EXPECT_EQ(setDword(HKEY_LOCAL_MACHINE, L"V", 1), ERROR_SUCCESS);
}

TEST_F(RegistryAccessTest, LineNamingNoKeyIsReportedAndSkipped) {
  writeRegistryFile("readonly.txt", "HKEY_NOWHERE\\X\nHKLM\\SOFTWARE\\Locked\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(setDword(writable_, L"V", 2), ERROR_ACCESS_DENIED);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("readonly.txt line 1 does not name a registry key"));
}

TEST_F(RegistryAccessTest, HiveFileTheUserCannotWriteRefusesWrites) {
  // The superuser ignores mode bits, so the chmod could not make the file unwritable and no
  // refusal would be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  // 0444 leaves the HKLM hive file readable but writable by nobody; no readonly.txt is involved in
  // this test.
  ASSERT_EQ(::chmod(registryFile("HKLM.reg").c_str(), 0444), 0);
  const std::string before = readFile(registryFile("HKLM.reg"));
  EXPECT_EQ(setDword(writable_, L"V", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(openFor(KEY_WRITE, L"SOFTWARE\\Open"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(openFor(KEY_READ, L"SOFTWARE\\Open"), ERROR_SUCCESS);
  EXPECT_EQ(readFile(registryFile("HKLM.reg")), before);
  // HKCU lives in its own file, so its writes are unaffected.
  EXPECT_EQ(setDword(HKEY_CURRENT_USER, L"V", 1), ERROR_SUCCESS);
}

}  // namespace
}  // namespace duvrak::test
