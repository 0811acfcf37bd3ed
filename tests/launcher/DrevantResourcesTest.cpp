// The launcher's resource script as its binary carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrevantResource.h"
#include "afxwin.h"
#include "duvrak/ResourceScript.h"

namespace {

// Parsed once per process on first use and shared by all tests in this file.
const duvrak::ResourceScript& ownResources() {
  static const auto script = duvrak::moduleResources(nullptr);  // this test program carries Drevant.rc
  return *script;
}

// describeErrors gives an empty text when parsing found no faults.
TEST(DrevantResources, ParseWithoutFaults) { EXPECT_EQ(duvrak::describeErrors(ownResources()), L""); }

// Pins the host choice dialog: its extended template, style, size in dialog units, font and
// caption.
TEST(DrevantResources, HostChoiceDialogFollowsItsTemplate) {
  const duvrak::DialogTemplate* dialog = ownResources().findDialog(IDD_SELECT_PATH);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->style,
            static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS));
  EXPECT_EQ(std::make_pair(dialog->cx, dialog->cy), std::make_pair(243, 130));
  ASSERT_TRUE(dialog->font.has_value());
  EXPECT_EQ(dialog->font->typeface, L"MS Shell Dlg");
  EXPECT_EQ(dialog->font->pointSize, 8);
  EXPECT_EQ(dialog->font->weight, 400);
  EXPECT_EQ(dialog->caption, L"Selezionare l'AutoCAD da avviare");

  struct Expected {
    int id;
    const wchar_t* windowClass;
    int x, y, cx, cy;
    DWORD styleBits;
    const wchar_t* text;
  };
  const Expected expected[] = {
      {IDC_PATH_PROMPT, L"Static", 4, 4, 235, 8, WS_GROUP, L"Selezionare la versione di AutoCAD da avviare:"},
      {IDC_PATH_LIST, L"ListBox", 4, 14, 235, 64,
       LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, L""},
      {IDOK, L"Button", 135, 112, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, L"&OK"},
      {IDCANCEL, L"Button", 189, 112, 50, 14, WS_TABSTOP, L"&Annulla"},
  };
  // The count is asserted first so the loop can index both arrays; controls are compared in
  // template order.
  ASSERT_EQ(dialog->controls.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const duvrak::DialogControl& control = dialog->controls[i];
    // Tags each failure with the id of the control being checked.
    SCOPED_TRACE(control.id);
    EXPECT_EQ(control.id, expected[i].id);
    EXPECT_EQ(control.windowClass, expected[i].windowClass);
    EXPECT_EQ(std::make_tuple(control.x, control.y, control.cx, control.cy),
              std::make_tuple(expected[i].x, expected[i].y, expected[i].cx, expected[i].cy));
    // Only the listed style bits must be set; extra bits on a control are tolerated.
    EXPECT_EQ(control.style & expected[i].styleBits, expected[i].styleBits);
    EXPECT_EQ(control.text, expected[i].text);
  }
}

TEST(DrevantResources, VersionTextsInItalian) {
  const auto& version = ownResources().version;
  ASSERT_TRUE(version.has_value());
  ASSERT_FALSE(version->translations.empty());
  // Only the first translation entry is checked against these two values.
  EXPECT_EQ(version->translations[0].language, 0x0410);
  EXPECT_EQ(version->translations[0].codePage, 0x04E4);
  ASSERT_FALSE(version->stringTables.empty());
  const auto& values = version->stringTables[0].values;
  // True when the first string table holds the name with a non-empty value.
  const auto has = [&](const wchar_t* name) {
    return std::any_of(values.begin(), values.end(),
                       [&](const auto& v) { return v.first == name && !v.second.empty(); });
  };
  EXPECT_TRUE(has(L"ProductVersion"));
  EXPECT_TRUE(has(L"LegalCopyright"));
}

}  // namespace
