// CreateProcessW starts real programs: the recording program, copied into the prefix, tells what
// arguments, current folder and environment it got.
#include <sys/stat.h>
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "CurrentDirectoryGuard.h"
#include "ProcessRecord.h"
#include "TempPrefix.h"
#include "duvrak/Utf.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The recorder's Windows path, which maps to the copy the fixture installs at
// drive_c/Tools/Rec.exe.
constexpr wchar_t kRecorder[] = L"C:\\Tools\\Rec.exe";

class Processes : public ::testing::Test {
 protected:
  // Installs three copies of the recorder: one at a full path, one in the system folder for
  // bare-name lookup, and one under a path with blanks. RECORD_PROCESS_LOG points at the log in
  // the prefix, where every started copy appends its record.
  Processes() {
    install("drive_c/Tools/Rec.exe");
    install("drive_c/Windows/System32/SysRec.exe");
    install("drive_c/Program Files/My Tools/Rec.exe");
    prefix_.makeFolder("drive_c/Work");
    ::setenv("RECORD_PROCESS_LOG", log().c_str(), 1);
  }
  // Unsets every variable the tests set, so one test's exit code, sleep or note does not reach the
  // next test.
  ~Processes() override {
    for (const char* name :
         {"RECORD_PROCESS_LOG", "RECORD_PROCESS_EXIT", "RECORD_PROCESS_SLEEP_MS", "RECORD_PROCESS_NOTE"}) {
      ::unsetenv(name);
    }
  }

  void install(const fs::path& relative) const {
    const fs::path target = prefix_.dir() / relative;
    fs::create_directories(target.parent_path());
    // copy_file fails if the target already exists.
    fs::copy_file(DUVRAK_RECORD_PROCESS, target);
  }
  fs::path log() const { return prefix_.dir() / "record.log"; }

  // Starts the command line with `currentFolder`, waits for the program and closes its handles.
  // Returns FALSE with the last error when it could not be started.
  BOOL run(const std::wstring& commandLine, LPCWSTR currentFolder = nullptr, LPCWSTR applicationName = nullptr,
           LPVOID environment = nullptr, DWORD flags = 0, DWORD* exitCode = nullptr) {
    // CreateProcessW may write into the command line it is given, so a writable copy is passed. An
    // empty string is passed as null for the no-command case.
    std::wstring buffer = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(applicationName, buffer.empty() ? nullptr : buffer.data(), nullptr, nullptr, FALSE, flags,
                        environment, currentFolder, &startup, &info)) {
      return FALSE;
    }
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    // STILL_ACTIVE remains if GetExitCodeProcess fails.
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    if (exitCode) *exitCode = code;
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_TRUE(CloseHandle(info.hThread));
    return TRUE;
  }

  // Expects exactly one record. When there is none, it returns an empty record, so callers fail on
  // the values rather than on an empty vector.
  ProcessRecord onlyRecord() const {
    const std::vector<ProcessRecord> records = readProcessRecords(log());
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? ProcessRecord{} : records.front();
  }

  TempPrefix prefix_;
  CurrentDirectoryGuard currentDirectory_;
};

// The words after the program as a Windows program's runtime splits them.
struct SplitCase {
  const wchar_t* arguments;
  std::vector<std::string> expected;
};

class ArgumentSplitting : public Processes, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ArgumentSplitting, FollowsTheWindowsRuntimeRules) {
  ASSERT_TRUE(run(std::wstring(L"\"") + kRecorder + L"\" " + GetParam().arguments)) << GetLastError();
  const ProcessRecord record = onlyRecord();
  ASSERT_FALSE(record.arguments.empty());
  // The first recorded argument is the quoted program path without its quotes.
  EXPECT_EQ(record.arguments.front(), "C:\\Tools\\Rec.exe");
  EXPECT_THAT(std::vector<std::string>(record.arguments.begin() + 1, record.arguments.end()),
              ElementsAreArray(GetParam().expected));
}

// In a"b c"d the quotes only switch off splitting, giving ab cd. Backslashes are literal unless a
// quote follows. Then each pair becomes one backslash, and an odd one left over escapes the quote.
INSTANTIATE_TEST_SUITE_P(Processes, ArgumentSplitting,
                         ::testing::Values(SplitCase{L"a  b\tc", {"a", "b", "c"}},
                                           SplitCase{L"\"a b\" c", {"a b", "c"}}, SplitCase{L"a\"b c\"d", {"ab cd"}},
                                           SplitCase{L"a\\\\b \\c\\", {"a\\\\b", "\\c\\"}},  // no quote after: literal
                                           SplitCase{L"a\\\"b", {"a\"b"}},                   // odd count: literal quote
                                           SplitCase{L"\"a\\\\\" b", {"a\\", "b"}},    // even count: the quote closes
                                           SplitCase{L"\"a\"\"b\" c", {"a\"b", "c"}},  // "" inside quotes
                                           SplitCase{L"\"\" x", {"", "x"}},            // an empty argument
                                           SplitCase{L"/p \"<<Unnamed Profile>>\" /b \"DVRK.scr\"",
                                                     {"/p", "<<Unnamed Profile>>", "/b", "DVRK.scr"}}));

TEST_F(Processes, TheProgramRunsInTheMappedCurrentFolderOrInThisOne) {
  // The given current folder c:\WORK resolves without case through the drive mapping. The second
  // run passes none, so the child gets the folder set just before.
  ASSERT_TRUE(run(L"C:\\Tools\\Rec.exe", L"c:\\WORK")) << GetLastError();
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\Tools"));
  ASSERT_TRUE(run(L"C:\\Tools\\Rec.exe")) << GetLastError();
  const std::vector<ProcessRecord> records = readProcessRecords(log());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(fs::path(records[0].currentFolder), fs::canonical(prefix_.driveC() / "Work"));
  EXPECT_EQ(fs::path(records[1].currentFolder), fs::canonical(prefix_.driveC() / "Tools"));
}

// How the program word finds its executable.
struct ExecutableCase {
  const wchar_t* commandLine;
  std::vector<std::string> expectedArguments;
};

class ExecutableLookup : public Processes, public ::testing::WithParamInterface<ExecutableCase> {};

TEST_P(ExecutableLookup, FindsTheProgram) {
  // The recorded arguments show the program word as typed, not the path it was resolved to.
  ASSERT_TRUE(run(GetParam().commandLine, L"C:\\Work")) << GetLastError();
  EXPECT_THAT(onlyRecord().arguments, ElementsAreArray(GetParam().expectedArguments));
}

INSTANTIATE_TEST_SUITE_P(
    Processes, ExecutableLookup,
    ::testing::Values(ExecutableCase{L"c:\\tools\\REC x", {"c:\\tools\\REC", "x"}},  // without case, ".exe" added
                      ExecutableCase{L"SysRec y", {"SysRec", "y"}},                  // a bare name: the system folder
                      // Unquoted with blanks: the shortest run of words that names a file; the program's runtime
                      // still splits at the blanks.
                      ExecutableCase{L"C:\\Program Files\\My Tools\\Rec.exe z",
                                     {"C:\\Program", "Files\\My", "Tools\\Rec.exe", "z"}}));

struct FailureCase {
  const char* name;
  const wchar_t* commandLine;
  const wchar_t* applicationName;
  const wchar_t* currentFolder;
  DWORD expectedError;
};

class StartFailures : public Processes, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailures, GiveFalseAndTheLastError) {
  const FailureCase& c = GetParam();
  // Notes.exe is executable but is not a program, and Locked.exe is a script without execute
  // permission, so the two fail with different errors.
  prefix_.writeFile("drive_c/Tools/Notes.exe", "not a program\n");
  fs::permissions(prefix_.driveC() / "Tools" / "Notes.exe", fs::perms::owner_all);
  prefix_.writeFile("drive_c/Tools/Locked.exe", "#!/bin/sh\n");
  fs::permissions(prefix_.driveC() / "Tools" / "Locked.exe", fs::perms::owner_read);
  // The last error is cleared so the error compared below comes from the failed start.
  SetLastError(0);
  EXPECT_FALSE(run(c.commandLine ? c.commandLine : L"", c.currentFolder, c.applicationName)) << c.name;
  EXPECT_EQ(GetLastError(), c.expectedError) << c.name;
  // An empty log shows that no program ran.
  EXPECT_TRUE(readProcessRecords(log()).empty()) << c.name;
}

// A folder given as the application name gives access denied. A missing current folder gives
// ERROR_DIRECTORY even though the program exists. With neither a command line nor an application
// name, the call is invalid.
INSTANTIATE_TEST_SUITE_P(
    Processes, StartFailures,
    ::testing::Values(
        FailureCase{"missing file", L"\"C:\\Tools\\Missing.exe\" a", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
        FailureCase{"missing bare name", L"NowhereToBeFound", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
        FailureCase{"missing folder", L"C:\\NoFolder\\Rec.exe", nullptr, nullptr, ERROR_PATH_NOT_FOUND},
        FailureCase{"a folder", nullptr, L"C:\\Tools", nullptr, ERROR_ACCESS_DENIED},
        FailureCase{"no program", L"C:\\Tools\\Notes.exe", nullptr, nullptr, ERROR_BAD_EXE_FORMAT},
        FailureCase{"not executable", L"C:\\Tools\\Locked.exe", nullptr, nullptr, ERROR_ACCESS_DENIED},
        FailureCase{"missing current folder", L"C:\\Tools\\Rec.exe", nullptr, L"C:\\Nowhere", ERROR_DIRECTORY},
        FailureCase{"no command at all", nullptr, nullptr, nullptr, ERROR_INVALID_PARAMETER}));

TEST_F(Processes, AnApplicationNameIsTakenAsItIsAndTheCommandLineOnlyGivesArguments) {
  // With an application name, that file runs, and the whole command line, first word included,
  // becomes its arguments.
  ASSERT_TRUE(run(L"anything a b", nullptr, kRecorder)) << GetLastError();
  EXPECT_THAT(onlyRecord().arguments, ElementsAre("anything", "a", "b"));
}

TEST_F(Processes, ExitCodesAndWaitsFollowTheProcess) {
  ::setenv("RECORD_PROCESS_EXIT", "7", 1);
  DWORD exitCode = 0;
  ASSERT_TRUE(run(kRecorder, nullptr, nullptr, nullptr, 0, &exitCode)) << GetLastError();
  EXPECT_EQ(exitCode, 7u);

  ::setenv("RECORD_PROCESS_EXIT", "0", 1);
  ::setenv("RECORD_PROCESS_SLEEP_MS", "400", 1);
  std::wstring commandLine = kRecorder;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  ASSERT_TRUE(
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  EXPECT_NE(info.dwProcessId, 0u);
  // The child sleeps for 400 ms, so a 10 ms wait times out and the exit code still reads
  // STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_FALSE(GetExitCodeProcess(info.hThread, &code));  // a thread handle has no exit code of a process
  // The wait on the thread handle lasts until the process has ended, as the zero wait on the
  // process handle right after shows.
  EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(CloseHandle(info.hProcess));
  EXPECT_TRUE(CloseHandle(info.hThread));
  // A handle closed once is invalid: closing it again fails, and waiting on it gives WAIT_FAILED
  // with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(info.hProcess));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Processes, AGivenEnvironmentBlockReplacesThisProcesssOne) {
  ::setenv("RECORD_PROCESS_NOTE", "inherited", 1);
  ASSERT_TRUE(run(kRecorder)) << GetLastError();
  // The block holds NUL-terminated UTF-16 pairs closed by an extra NUL, which is why
  // CREATE_UNICODE_ENVIRONMENT is passed. The log variable is repeated because the child gets only
  // this block. The non-ASCII note checks the conversion, and the =C: entry shows that
  // drive-folder entries are accepted.
  std::wstring block = L"RECORD_PROCESS_LOG=" + fromUtf8(log().string()) + L'\0' + L"=C:=C:\\Work" + L'\0' +
                       L"RECORD_PROCESS_NOTE=città" + L'\0' + L'\0';
  ASSERT_TRUE(run(kRecorder, nullptr, nullptr, block.data(), CREATE_UNICODE_ENVIRONMENT)) << GetLastError();
  const std::vector<ProcessRecord> records = readProcessRecords(log());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].note, "inherited");
  EXPECT_EQ(records[1].note, "città");
}

TEST_F(Processes, SystemFoldersLieInThePrefix) {
  wchar_t folder[MAX_PATH];
  // 19 and 10 are the lengths of C:\Windows\System32 and C:\Windows, not counting the NUL.
  EXPECT_EQ(GetSystemDirectoryW(folder, MAX_PATH), 19u);
  EXPECT_STREQ(folder, L"C:\\Windows\\System32");
  EXPECT_EQ(GetWindowsDirectoryW(folder, MAX_PATH), 10u);
  EXPECT_STREQ(folder, L"C:\\Windows");
  EXPECT_EQ(GetSystemDirectoryW(folder, 5), 20u);  // too short: the size needed, NUL included
}

}  // namespace
}  // namespace duvrak::test
