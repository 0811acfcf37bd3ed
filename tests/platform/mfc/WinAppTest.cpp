/*
 * Tests the application object's life: a CWinApp subclass becomes the application when
 * constructed, and AfxWinMain then calls its InitInstance once and its ExitInstance once,
 * returning the exit code and filling in the instance handle, command line and names. RecordingApp
 * counts both calls and copies the command line that InitInstance saw, so each test can check the
 * framework's work after AfxWinMain returns. The parameterised runs show that ExitInstance runs
 * and supplies the exit code whether InitInstance succeeds or fails. A second part checks
 * commandLineTail, which joins argv after the program name into one command line that the Windows
 * parser reads back into the same arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "afxwin.h"
#include "duvrak/AppCommandLine.h"

namespace {

using duvrak::test::PrintTo;

// An application that records what the framework did with it.
class RecordingApp : public CWinApp {
 public:
  explicit RecordingApp(BOOL initResult, LPCTSTR name = nullptr) : CWinApp(name), initResult_(initResult) {}

  BOOL InitInstance() override {
    ++initCalls;
    // The copy is taken during InitInstance, so the test can compare what the framework had set by
    // then with the member afterwards.
    commandLineSeen = m_lpCmdLine;
    return initResult_;
  }
  int ExitInstance() override {
    ++exitCalls;
    // The distinct codes 3 and 4 let the test tell from AfxWinMain's result which path ran, and
    // show that ExitInstance runs even when InitInstance returns FALSE.
    return initResult_ ? 3 : 4;
  }

  int initCalls = 0;
  int exitCalls = 0;
  std::wstring commandLineSeen;

 private:
  BOOL initResult_;
};

struct AppRun {
  const char* name;
  BOOL initResult;
  int exitCode;
};

class CWinAppRun : public ::testing::TestWithParam<AppRun> {};

TEST_P(CWinAppRun, InitInstanceOnceThenExitInstanceGivesTheExitCode) {
  RecordingApp app(GetParam().initResult);
  // Constructing the object is enough to make it the application that AfxGetApp returns.
  ASSERT_EQ(AfxGetApp(), &app);
  std::wstring commandLine = L"/U \"con spazio\"";
  const HINSTANCE instance = GetModuleHandleW(nullptr);

  EXPECT_EQ(AfxWinMain(instance, nullptr, commandLine.data(), 10), GetParam().exitCode);

  EXPECT_EQ(app.initCalls, 1);
  EXPECT_EQ(app.exitCalls, 1);
  EXPECT_EQ(app.commandLineSeen, L"/U \"con spazio\"");
  // The pointers are compared, not the texts, so m_lpCmdLine must point into the caller's writable
  // buffer rather than a copy.
  EXPECT_EQ(app.m_lpCmdLine, commandLine.data()) << "the command line is the writable text given";
  EXPECT_EQ(app.m_hInstance, instance);
  EXPECT_EQ(AfxGetInstanceHandle(), instance);
  EXPECT_EQ(AfxGetResourceHandle(), instance);
}

INSTANTIATE_TEST_SUITE_P(Results, CWinAppRun,
                         ::testing::Values(AppRun{"InitSucceeds", TRUE, 3}, AppRun{"InitFails", FALSE, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CWinApp, NamesDefaultToTheExecutableWithoutExtension) {
  RecordingApp app(FALSE);
  std::wstring commandLine;
  AfxWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), 10);
  ASSERT_NE(app.m_pszExeName, nullptr);
  ASSERT_NE(app.m_pszAppName, nullptr);
  // With no name given to the constructor, both names come from the test executable's file name
  // with its extension removed.
  EXPECT_STREQ(app.m_pszExeName, L"mfc_tests");
  EXPECT_STREQ(app.m_pszAppName, L"mfc_tests");
  EXPECT_STREQ(AfxGetAppName(), L"mfc_tests");
}

TEST(CWinApp, ANameGivenToTheConstructorIsKept) {
  RecordingApp app(FALSE, L"Drevant");
  std::wstring commandLine;
  AfxWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), 10);
  EXPECT_STREQ(app.m_pszAppName, L"Drevant");
  EXPECT_STREQ(AfxGetAppName(), L"Drevant");
}

TEST(CWinApp, WithoutApplicationObject) {
  // Each earlier test's application object has been destroyed at the end of its scope, so none
  // remains here, and AfxWinMain returns -1 without one.
  ASSERT_EQ(AfxGetApp(), nullptr);
  std::wstring commandLine;
  EXPECT_EQ(AfxWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), 10), -1);
  EXPECT_STREQ(AfxGetAppName(), L"mfc_tests");
  EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
}

// A second object does not replace the first as the application, and destroying it does not clear
// the first.
TEST(CWinApp, OnlyTheFirstApplicationObjectIsTheApplication) {
  RecordingApp first(TRUE);
  {
    RecordingApp second(TRUE);
    EXPECT_EQ(AfxGetApp(), &first);
  }
  EXPECT_EQ(AfxGetApp(), &first);
}

// The command line after the program name, as Windows' parser reads it back.
struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program name
  const wchar_t* expected;
};

class CommandLineTail : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTail, JoinsArgumentsWindowsStyle) {
  // The first entry is the program name, which commandLineTail leaves out of the tail.
  std::vector<const char*> argv{"Drevant"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(duvrak::commandLineTail(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

const CommandLineCase kCommandLines[] = {
    {"None", {}, L""},
    {"PlainWords", {"/LIST", "/APP:Zavotrek"}, L"/LIST /APP:Zavotrek"},
    {"Blank", {"/p", "<<Unnamed Profile>>"}, L"/p \"<<Unnamed Profile>>\""},
    {"Empty", {"a", "", "b"}, L"a \"\" b"},
    {"Tab", {"a\tb"}, L"\"a\tb\""},
    {"QuotationMark", {"say \"hi\""}, L"\"say \\\"hi\\\"\""},
    {"TrailingBackslashPlain", {"C:\\dir\\"}, L"C:\\dir\\"},
    {"TrailingBackslashQuoted", {"C:\\my dir\\"}, L"\"C:\\my dir\\\\\""},
    {"BackslashBeforeQuote", {"a\\\"b"}, L"\"a\\\\\\\"b\""},
    {"Utf8", {"citt\xC3\xA0"}, L"città"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTail, ::testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
