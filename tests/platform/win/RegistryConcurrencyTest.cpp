// Processes that change the registry in turn: each change is made under the hive's lock on the
// file as it is on disk, so no process loses another's change, and a process sees the others'.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RegistryFixture.h"

namespace duvrak::test {
namespace {

// One process plus three forked children each write 25 values of their own, 100 in all, to the
// same key.
constexpr int kWriters = 4;
constexpr int kValuesEach = 25;

// Names such as w2v7 are unique to each writer and index, so a lost change shows up as one missing
// name.
std::wstring valueName(int writer, int index) { return L"w" + std::to_wstring(writer) + L"v" + std::to_wstring(index); }

// Sets this writer's values one by one, each a change of its own.
bool writeValues(int writer) {
  ScopedRegKey key;
  // Each process opens its own handle, so no handle is shared across the fork; the first failure
  // returns false, which becomes the child's exit status.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  for (int i = 0; i < kValuesEach; ++i) {
    // The value encodes writer and index, e.g. writer 2, index 7 stores 2007, so a value written
    // by the wrong process would also be caught.
    if (setDword(key, valueName(writer, i).c_str(), static_cast<DWORD>(writer * 1000 + i)) != ERROR_SUCCESS)
      return false;
  }
  return true;
}

TEST_F(RegistryTest, ProcessesWritingAtTheSameTimeLoseNoChange) {
  ScopedRegKey key;
  // The parent makes the key first and keeps this handle to read every value back once the
  // children are done.
  createKey(HKEY_CURRENT_USER, L"Software\\Shared", key);

  std::vector<pid_t> children;
  for (int writer = 1; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips atexit handlers and never returns into the test body, so only the parent goes on
    // to report results.
    if (child == 0) ::_exit(writeValues(writer) ? 0 : 1);
    children.push_back(child);
  }
  // The parent writes as writer 0 while the children are running.
  EXPECT_TRUE(writeValues(0));
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  for (int writer = 0; writer < kWriters; ++writer) {
    for (int i = 0; i < kValuesEach; ++i) {
      DWORD number = 0, size = sizeof number;
      // Each failure names its writer and index, so it shows whose change was lost.
      ASSERT_EQ(RegQueryValueExW(key, valueName(writer, i).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number),
                                 &size),
                ERROR_SUCCESS)
          << "writer " << writer << " value " << i;
      EXPECT_EQ(number, static_cast<DWORD>(writer * 1000 + i));
    }
  }
}

TEST_F(RegistryTest, ToolAndProcessWritingInTurnKeepEachOthersChanges) {
  ScopedRegKey key;
  createKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Duvrak", key);
  ASSERT_EQ(setString(key, L"First", L"process"), ERROR_SUCCESS);
  // Process and tool alternate on the same key, so each must see the other's latest file; the
  // result is Second, Third, Fourth once First is deleted.
  ASSERT_EQ(runDvreg({"add", "HKLM\\SOFTWARE\\Qvx\\Duvrak", "/v", "Second", "/d", "tool"}).status, 0);
  ASSERT_EQ(setString(key, L"Third", L"process"), ERROR_SUCCESS);
  ASSERT_EQ(runDvreg({"add", "HKLM\\SOFTWARE\\Qvx\\Duvrak", "/v", "Fourth", "/t", "REG_DWORD", "/d", "4"}).status, 0);
  ASSERT_EQ(runDvreg({"delete", "HKLM\\SOFTWARE\\Qvx\\Duvrak", "/v", "First", "/f"}).status, 0);

  EXPECT_THAT(valueNames(key), ::testing::ElementsAre(L"Second", L"Third", L"Fourth"));
  EXPECT_EQ(queryString(key, L"Second"), L"tool");
  const ToolRun query = runDvreg({"query", "HKLM\\SOFTWARE\\Qvx\\Duvrak", "/v", "Third"});
  EXPECT_EQ(query.status, 0);
  // The tool prints name, type and data separated by four spaces.
  EXPECT_THAT(query.out, ::testing::HasSubstr("Third    REG_SZ    process"));
}

}  // namespace
}  // namespace duvrak::test
