// The test hooks: failures on demand on the real functions, and a forced re-read of the files.
#include <gmock/gmock.h>

#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

// Two ERROR_ACCESS_DENIED results are requested for RegEnumKeyW only. The RegEnumKeyExW call on
// the same root still succeeds, the next two RegEnumKeyW calls fail, and the third finds the count
// spent and reaches the real registry.
TEST_F(RegistryTest, RequestedFailuresHitOnlyTheCountedCallsOfOneFunction) {
  ScopedRegKey key;
  createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Hosts\\A", key);
  failRegistryCalls(RegistryFunction::RegEnumKeyW, ERROR_ACCESS_DENIED, 2);

  wchar_t name[16];
  DWORD length = 16;
  EXPECT_EQ(RegEnumKeyExW(HKEY_LOCAL_MACHINE, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, name, 16), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, name, 16), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, name, 16), ERROR_SUCCESS);
}

// The fourth argument lets one call through first, so First is stored and Second gets
// ERROR_DISK_FULL. The refused call must change neither the hive file nor the key's values, and
// Third succeeds because the single failure is used up.
TEST_F(RegistryTest, FailureAfterSkippedCallsChangesNothing) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Hook", key);
  failRegistryCalls(RegistryFunction::RegSetValueExW, ERROR_DISK_FULL, 1, 1);

  EXPECT_EQ(setString(key, L"First", L"1"), ERROR_SUCCESS);
  const std::string before = readFile(registryFile("HKCU.reg"));
  EXPECT_EQ(setString(key, L"Second", L"2"), ERROR_DISK_FULL);
  EXPECT_EQ(readFile(registryFile("HKCU.reg")), before);
  EXPECT_EQ(RegQueryValueExW(key, L"Second", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(setString(key, L"Third", L"3"), ERROR_SUCCESS);

  // The five pending failures are dropped before any RegOpenKeyExW call, so the reopen reaches the
  // real function.
  failRegistryCalls(RegistryFunction::RegOpenKeyExW, ERROR_FILE_NOT_FOUND, 5);
  clearRegistryFailures();
  ScopedRegKey reopened;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Hook", 0, KEY_READ, reopened.out()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ResetCacheReadsAFileChangedInPlace) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Cache", key);
  ASSERT_EQ(setString(key, L"V", L"aaaa"), ERROR_SUCCESS);

  // Same file, same size, same time: nothing tells that it changed.
  const std::filesystem::path file = registryFile("HKCU.reg");
  // The original write time is kept so it can be put back after the edit.
  const auto written = std::filesystem::last_write_time(file);
  std::string content = readFile(file);
  content.replace(content.find("aaaa"), 4, "bbbb");
  {
    // Opening with in|out does not truncate, so the same-sized text is written over the old bytes
    // and the file keeps its size.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  std::filesystem::last_write_time(file, written);

  // The cached copy still answers with the old text until resetRegistryCache drops it.
  EXPECT_EQ(queryString(key, L"V"), L"aaaa");
  resetRegistryCache();
  EXPECT_EQ(queryString(key, L"V"), L"bbbb");
}

// Another dvreg process rewrites the value, and the handle opened here reads the new text with no
// reset. Unlike the in-place edit above, neither the size nor the write time is held back here.
TEST_F(RegistryTest, ChangesFromAnotherProcessAreSeenWithoutReset) {
  ScopedRegKey key;
  createKey(HKEY_CURRENT_USER, L"Software\\Seen", key);
  ASSERT_EQ(setString(key, L"V", L"mine"), ERROR_SUCCESS);
  ASSERT_EQ(runDvreg({"add", "HKCU\\Software\\Seen", "/v", "V", "/d", "theirs", "/f"}).status, 0);
  EXPECT_EQ(queryString(key, L"V"), L"theirs");
}

}  // namespace
}  // namespace duvrak::test
