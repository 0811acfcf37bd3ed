/*
 * Tests reading resources from the loaded test library: strings through LoadStringW and
 * LoadStringA, and dialog templates through moduleResources. The ModuleResources fixture loads the
 * library in a member initializer, SetUp stops the test if that load failed, and TearDown frees
 * it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "duvrak/ResourceScript.h"

namespace {

using duvrak::test::PrintTo;

// The string table and dialogs of a loaded module, through its handle.
class ModuleResources : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(module_, nullptr) << GetLastError(); }
  void TearDown() override { FreeLibrary(module_); }
  // Initialized before SetUp runs, which lets SetUp check it.
  const HMODULE module_ = LoadLibraryW(L"TestModule.dll");
};

struct LoadCase {
  UINT id;
  int size;
  const wchar_t* text;
};

class ModuleLoadString : public ModuleResources, public ::testing::WithParamInterface<LoadCase> {};

// The extra '#' slot detects writes past size. The copy stops at size-1 characters plus a
// terminator, e.g. size 5 gives "Test" and returns 4, and size 1 gives "" and returns 0.
TEST_P(ModuleLoadString, CopiesAtMostSizeLessOneCharacters) {
  std::vector<wchar_t> buffer(GetParam().size + 1, L'#');
  const int copied = LoadStringW(module_, GetParam().id, buffer.data(), GetParam().size);
  EXPECT_EQ(copied, static_cast<int>(wcslen(GetParam().text)));
  EXPECT_STREQ(buffer.data(), GetParam().text);
  EXPECT_EQ(buffer[GetParam().size], L'#');
}

INSTANTIATE_TEST_SUITE_P(Strings, ModuleLoadString,
                         ::testing::Values(LoadCase{100, 64, L"TestModule"}, LoadCase{100, 11, L"TestModule"},
                                           LoadCase{100, 5, L"Test"}, LoadCase{100, 1, L""},
                                           LoadCase{101, 64, L"Disse \"ciao\"\nSeconda riga"},
                                           LoadCase{57344, 64, L"Citt\u00e0 \u20ac perch\u00e9"}));

// With size 0 the buffer argument receives a pointer to the string held for the module, and the
// full length is returned. The text is therefore read using that length.
TEST_F(ModuleResources, ZeroSizeGivesTheTextItself) {
  const wchar_t* text = nullptr;
  EXPECT_EQ(LoadStringW(module_, 102, reinterpret_cast<LPWSTR>(&text), 0), 27);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text, 27), L"Una stringa piuttosto lunga");
}

// A missing ID returns 0, sets ERROR_RESOURCE_NAME_NOT_FOUND and leaves an empty string in the
// buffer.
TEST_F(ModuleResources, MissingStringFails) {
  wchar_t buffer[16] = L"x";
  SetLastError(0);
  EXPECT_EQ(LoadStringW(module_, 4242, buffer, 16), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_STREQ(buffer, L"");
  // The test program carries no resources at all.
  EXPECT_EQ(LoadStringW(nullptr, 100, buffer, 16), 0);
}

TEST_F(ModuleResources, AnsiFormUsesTheAnsiCodePage) {
  char buffer[32];
  // The 14 returned is the length of the text after conversion to the ANSI code page.
  EXPECT_EQ(LoadStringA(module_, 57344, buffer, sizeof buffer), 14);
  EXPECT_STREQ(buffer, "Citt\xE0 \x80 perch\xE9");
}

TEST_F(ModuleResources, DialogTemplateFromTheBuiltScript) {
  // Returns the parsed resource script of the module, or null for a handle that is not a loaded
  // module, as the last check shows.
  const std::shared_ptr<const duvrak::ResourceScript> resources = duvrak::moduleResources(module_);
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(resources->errors.empty());
  const duvrak::DialogTemplate* dialog = resources->findDialog(200);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, L"Zone");
  EXPECT_EQ(dialog->style, 0x80C800C0u);

  struct Expected {
    const wchar_t* windowClass;
    int id;
    DWORD style;
  };
  // Controls come in script order, and the static has ID -1.
  const Expected expected[] = {
      {L"Static", -1, 0x50020000},   {L"Edit", 1001, 0x50810080},     {L"SysListView32", 1002, 0x50810005},
      {L"Button", 1003, 0x50010003}, {L"ComboBox", 1004, 0x50210003}, {L"Button", 1, 0x50010001},
      {L"Button", 2, 0x50000000}};
  ASSERT_EQ(dialog->controls.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(dialog->controls[i].windowClass, expected[i].windowClass) << i;
    EXPECT_EQ(dialog->controls[i].id, expected[i].id) << i;
    // On a mismatch, the actual style is also printed in hex.
    EXPECT_EQ(dialog->controls[i].style, expected[i].style) << i << std::hex << " " << dialog->controls[i].style;
  }
  EXPECT_EQ(dialog->controls[3].text, L"Solo &visibili");
  EXPECT_EQ(duvrak::moduleResources(reinterpret_cast<HMODULE>(0x10)), nullptr);
}

}  // namespace
