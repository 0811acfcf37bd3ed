/*
 * Loads the test extension module before each test and checks how string ids are resolved: through
 * the chain the module joins, through the current resource handle first, and no longer once the
 * module is unloaded. Formatting and message boxes by string id, and an application's names taken
 * from an instance's strings, rely on that same search. SetUp loads the module and TearDown frees
 * it unless Unload already did, so module_ is null after Unload. Two further tests drive the
 * AFX_EXTENSION_MODULE state directly with made-up handles, checking that init happens once and
 * that term deletes only the libraries built on that state.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "ScriptedInput.h"
#include "afxdllx.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Present in the extension module and absent from the test program, as StringFromAGivenModule
// checks.
constexpr UINT kModuleText = 61001;
constexpr UINT kMessageFormat = 61002;  // "Zona %1 di %2"
constexpr UINT kPrintfFormat = 61003;   // "%s: %d"

// The test extension module (beside the test program), loaded for each test: its DllMain joins
// the framework's chain at load and leaves it at unload.
class ExtensionModule : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(L"MfcTestExtension.dll");
    ASSERT_NE(module_, nullptr) << "last error " << GetLastError();
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // Clears module_ so that TearDown does not free the module a second time.
  void Unload() {
    ASSERT_TRUE(FreeLibrary(module_));
    module_ = nullptr;
  }

  HMODULE module_ = nullptr;
};

TEST_F(ExtensionModule, StringsAreFoundThroughTheChain) {
  // The string must be found through the chain, not because the module is the current resource
  // handle.
  ASSERT_NE(AfxGetResourceHandle(), module_) << "the module's resources are not the current ones";
  CString text;
  ASSERT_TRUE(text.LoadString(kModuleText));
  EXPECT_STREQ(text, L"Testo del modulo di estensione");
  EXPECT_EQ(AfxFindStringResourceHandle(kModuleText), module_);
  // Constructing a CString from MAKEINTRESOURCE loads the string with that id.
  EXPECT_STREQ(CString(MAKEINTRESOURCEW(kModuleText)), L"Testo del modulo di estensione");
  CStringA narrow;
  ASSERT_TRUE(narrow.LoadString(kModuleText));
  EXPECT_STREQ(narrow, "Testo del modulo di estensione");
}

TEST_F(ExtensionModule, UnloadTakesTheStringsOutOfTheSearch) {
  Unload();
  CString text(L"prima");
  EXPECT_FALSE(text.LoadString(kModuleText));
  EXPECT_STREQ(text, L"prima") << "a failed load leaves the string alone";
  EXPECT_EQ(AfxFindStringResourceHandle(kModuleText), nullptr);
}

TEST_F(ExtensionModule, StringFromAGivenModule) {
  CString text;
  EXPECT_TRUE(text.LoadString(module_, kModuleText));
  // GetModuleHandleW(nullptr) is the test program, which does not have this string.
  EXPECT_FALSE(text.LoadString(GetModuleHandleW(nullptr), kModuleText));
}

TEST_F(ExtensionModule, TheResourceHandleIsSearchedFirst) {
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module_);
  EXPECT_EQ(AfxGetResourceHandle(), module_);
  EXPECT_EQ(AfxFindStringResourceHandle(kModuleText), module_);
  // Restoring the handle makes later tests search the chain again.
  AfxSetResourceHandle(previous);
}

TEST_F(ExtensionModule, FormatsByStringId) {
  CString text;
  text.Format(kPrintfFormat, L"zone", 12);
  EXPECT_STREQ(text, L"zone: 12");
  text.AppendFormat(kPrintfFormat, L"+", 1);
  EXPECT_STREQ(text, L"zone: 12+: 1");
  text.FormatMessage(kMessageFormat, L"A1", L"Roma");
  EXPECT_STREQ(text, L"Zona A1 di Roma");
  // No module has a string with this id, so Format throws.
  EXPECT_THROW(text.Format(65000u, 1), CInvalidArgException*);
}

TEST_F(ExtensionModule, MessageBoxByStringId) {
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(AfxMessageBox(kModuleText), IDOK);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Testo del modulo di estensione"));
}

TEST_F(ExtensionModule, ApplicationTitleComesFromTheInstanceStrings) {
  CWinApp app;
  std::wstring commandLine;
  // AfxWinMain sets the resource handle to the module it is given, which is why it is reset
  // afterwards.
  AfxWinMain(module_, nullptr, commandLine.data(), 10);
  EXPECT_STREQ(app.m_pszAppName, L"Modulo di prova") << "string AFX_IDS_APP_TITLE";
  EXPECT_STREQ(app.m_pszExeName, L"MfcTestExtension");
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
}

// The second init changes nothing: the first handle stays as both module and resource.
TEST(AfxExtensionModule, InitialisesOnce) {
  AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr};
  const auto first = reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x1000));
  const auto second = reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x2000));
  EXPECT_TRUE(AfxInitExtensionModule(state, first));
  EXPECT_TRUE(AfxInitExtensionModule(state, second));
  EXPECT_TRUE(state.bInitialized);
  EXPECT_EQ(state.hModule, first);
  EXPECT_EQ(state.hResource, first);
}

// Each CDynLinkLibrary belongs to the state it was built with, and term deletes only that state's
// libraries: 3 become 1, a second term on the same state finds none, and the other state's term
// brings the count to 0.
TEST(AfxExtensionModule, TermDeletesOnlyTheModulesLibraries) {
  AFX_EXTENSION_MODULE mine = {FALSE, nullptr, nullptr};
  AFX_EXTENSION_MODULE other = {FALSE, nullptr, nullptr};
  AfxInitExtensionModule(mine, reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x3000)));
  AfxInitExtensionModule(other, reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x4000)));

  // Counts the libraries still alive.
  static int alive = 0;
  struct CountedLibrary : CDynLinkLibrary {
    explicit CountedLibrary(AFX_EXTENSION_MODULE& state) : CDynLinkLibrary(state) { ++alive; }
    ~CountedLibrary() override { --alive; }
  };
  // Not deleted here; AfxTermExtensionModule deletes these libraries, as the alive counts show.
  new CountedLibrary(mine);
  new CountedLibrary(mine);
  new CountedLibrary(other);
  EXPECT_EQ(alive, 3);

  AfxTermExtensionModule(mine);
  EXPECT_EQ(alive, 1);
  AfxTermExtensionModule(mine);
  EXPECT_EQ(alive, 1) << "a second term finds nothing of the module";
  AfxTermExtensionModule(other);
  EXPECT_EQ(alive, 0);
}

}  // namespace
