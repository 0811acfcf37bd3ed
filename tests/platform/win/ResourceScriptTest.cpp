/*
 * Checks parseResourceScript, which turns resource-script text into a ResourceScript holding
 * version info, string tables, dialogs and a list of errors with line numbers. Each test parses a
 * script literal, then reads fields directly or through the findString and findDialog lookups.
 * Expected style numbers are sums of the standard Windows constants. Parameterized suites cover
 * string escapes, the short control forms with their default styles, and faults, where a broken
 * resource is reported and dropped while the resources around it stay.
 */
#include "duvrak/ResourceScript.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::parseResourceScript;
using duvrak::ResourceScript;

// WS_CHILD 0x40000000 | WS_VISIBLE 0x10000000, which every control case below starts from unless a
// NOT removes a bit.
constexpr DWORD kChildVisible = 0x50000000;

TEST(ResourceScriptVersion, ReadsFixedPartStringTablesAndTranslations) {
  const ResourceScript script = parseResourceScript(
      LR"(
1 VERSIONINFO
 FILEVERSION 3,1,4,15
 PRODUCTVERSION 3,1
 FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
 FILEFLAGS VS_FF_DEBUG | VS_FF_PRERELEASE
 FILEOS VOS_NT_WINDOWS32
 FILETYPE VFT_APP
 FILESUBTYPE 0x0L
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "041004E4"
    BEGIN
      VALUE "FileVersion", "3.1.4.15\0"
      VALUE "Comments", "uno, " "due", " tre\0 ignored"
      VALUE "Empty"
    END
  END
  BLOCK "Unknown" BEGIN VALUE "x", "y" END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x410, 1252, 0x409, 1200
  END
END
)");
  ASSERT_TRUE(script.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(script));
  ASSERT_TRUE(script.version);
  const VS_FIXEDFILEINFO& fixed = script.version->fixed;
  EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
  // FILEVERSION 3,1,4,15 packs two 16-bit parts per word: 3 and 1 give 0x00030001, and 4 and 15
  // give 0x0004000F. PRODUCTVERSION 3,1 leaves its missing parts zero.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00030001u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0x0004000Fu);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00030001u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0u);
  // The symbolic flags resolve to the SDK values: the mask is 0x3F, VS_FF_DEBUG | VS_FF_PRERELEASE
  // is 1 | 2 = 3, VOS_NT_WINDOWS32 is 0x40004 and VFT_APP is 1.
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileFlags, 0x3u);
  EXPECT_EQ(fixed.dwFileOS, 0x40004u);
  EXPECT_EQ(fixed.dwFileType, 1u);

  // The BLOCK named "Unknown" is passed over without an error, so only the "041004E4" table
  // counts. Its name splits into language 0x0410 and code page 0x04E4.
  ASSERT_EQ(script.version->stringTables.size(), 1u);
  const auto& table = script.version->stringTables[0];
  EXPECT_EQ(table.language, 0x0410);
  EXPECT_EQ(table.codePage, 0x04E4);
  ASSERT_EQ(table.values.size(), 3u);
  EXPECT_EQ(table.values[0].second, L"3.1.4.15");
  // Adjacent literals and comma-separated pieces are joined into one text, and anything after an
  // embedded \0 is dropped. A VALUE with no text gives an empty string.
  EXPECT_EQ(table.values[1].second, L"uno, due tre");
  EXPECT_EQ(table.values[2].second, L"");

  // The Translation numbers are read as language and code page pairs, so four numbers make two
  // entries.
  ASSERT_EQ(script.version->translations.size(), 2u);
  EXPECT_EQ(script.version->translations[1].language, 0x409);
  EXPECT_EQ(script.version->translations[1].codePage, 1200);
}

struct StringCase {
  const wchar_t* entry;
  const wchar_t* text;
};

class ResourceScriptString : public ::testing::TestWithParam<StringCase> {};

// Each entry is wrapped into a one-entry STRINGTABLE and must define id 7.
TEST_P(ResourceScriptString, DecodesEscapesAndForms) {
  const std::wstring script = L"STRINGTABLE\nBEGIN\n  " + std::wstring(GetParam().entry) + L"\nEND\n";
  const ResourceScript parsed = parseResourceScript(script);
  ASSERT_TRUE(parsed.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(parsed));
  const std::wstring* text = parsed.findString(7);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, GetParam().text);
}

// The comma after the id is optional, and a doubled quote stands for one quote. C escapes are
// decoded, octal \101 giving A and hex \x42 giving B. L-prefixed and adjacent literals join, the
// id may be an expression (3 + 4) or hex (0x7), and non-ASCII characters pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Entries, ResourceScriptString,
                         ::testing::Values(StringCase{LR"(7, "con virgola")", L"con virgola"},
                                           StringCase{LR"(7 "senza virgola")", L"senza virgola"},
                                           StringCase{LR"(7 "Disse ""ciao""")", L"Disse \"ciao\""},
                                           StringCase{LR"(7 "riga\nriga\ttab\\")", L"riga\nriga\ttab\\"},
                                           StringCase{LR"(7 "ottale \101 esadecimale \x42")",
                                                      L"ottale A esadecimale B"},
                                           StringCase{LR"(7 L"largo" " e unito")", L"largo e unito"},
                                           StringCase{LR"(3 + 4 "espressione")", L"espressione"},
                                           StringCase{L"0x7 \"perch\u00e9 \u20ac\"", L"perch\u00e9 \u20ac"}));

TEST(ResourceScriptDialog, ReadsHeaderStatementsAndControls) {
  const ResourceScript script = parseResourceScript(
      LR"(
#pragma code_page(65001)
LANGUAGE LANG_ITALIAN, SUBLANG_ITALIAN
200 DIALOGEX DISCARDABLE 10, 20, 240, 120, 77
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
EXSTYLE WS_EX_CONTEXTHELP
CAPTION "Zone ""attive"""
FONT 8, "MS Shell Dlg", 700, 1, 0x1
MENU 300
CLASS "DvDialog"
{
  CONTROL "", 1002, "SysListView32", LVS_REPORT | WS_BORDER, 7, 28, 226, 60, WS_EX_CLIENTEDGE, 55
  CONTROL "Bottone", 1003, BUTTON, BS_AUTOCHECKBOX | NOT WS_VISIBLE, 1, 2, 3, 4
}
)");
  ASSERT_TRUE(script.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(script));
  const duvrak::DialogTemplate* dialog = script.findDialog(200);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<int>{10, 20, 240, 120}));
  EXPECT_EQ(dialog->helpId, 77u);
  // DS_SETFONT 0x40 | DS_MODALFRAME 0x80 | WS_POPUP 0x80000000 | WS_CAPTION 0xC00000 | WS_SYSMENU
  // 0x80000 sum to 0x80C800C0.
  EXPECT_EQ(dialog->style, 0x80C800C0u);
  EXPECT_EQ(dialog->exStyle, 0x400u);
  EXPECT_EQ(dialog->caption, L"Zone \"attive\"");
  // The extra FONT numbers are weight 700, italic 1 and charset 1.
  ASSERT_TRUE(dialog->font);
  EXPECT_EQ(dialog->font->pointSize, 8);
  EXPECT_EQ(dialog->font->typeface, L"MS Shell Dlg");
  EXPECT_EQ(dialog->font->weight, 700);
  EXPECT_TRUE(dialog->font->italic);
  EXPECT_EQ(dialog->font->charset, 1);
  // A numeric MENU id is kept as its text.
  EXPECT_EQ(dialog->menu, L"300");
  EXPECT_EQ(dialog->windowClass, L"DvDialog");

  ASSERT_EQ(dialog->controls.size(), 2u);
  const duvrak::DialogControl& list = dialog->controls[0];
  EXPECT_EQ(list.windowClass, L"SysListView32");
  // LVS_REPORT 1 and WS_BORDER 0x800000 are added to the child-visible bits. The trailing
  // WS_EX_CLIENTEDGE and 55 become exStyle 0x200 and helpId.
  EXPECT_EQ(list.style, kChildVisible | 0x00800001u);
  EXPECT_EQ(list.exStyle, 0x200u);
  EXPECT_EQ(list.helpId, 55u);
  const duvrak::DialogControl& check = dialog->controls[1];
  EXPECT_EQ(check.windowClass, L"Button");  // a bare predefined class name takes its usual spelling
  EXPECT_EQ(check.text, L"Bottone");
  // NOT WS_VISIBLE takes 0x10000000 off 0x50000000, leaving WS_CHILD plus BS_AUTOCHECKBOX 3.
  EXPECT_EQ(check.style, 0x40000003u);
}

// A plain DIALOG is not extended, and a resource named instead of numbered is found through the
// wstring_view form of findDialog.
TEST(ResourceScriptDialog, DialogWithoutStyleIsABorderedPopupAndMayBeNamed) {
  const ResourceScript script = parseResourceScript(L"IDD_NAMED DIALOG 0, 0, 10, 10\nCAPTION \"T\"\nBEGIN\nEND\n");
  ASSERT_TRUE(script.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(script));
  const duvrak::DialogTemplate* dialog = script.findDialog(std::wstring_view(L"IDD_NAMED"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->extended);
  EXPECT_EQ(dialog->style, 0x80C80000u);  // WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION
  EXPECT_TRUE(dialog->controls.empty());
}

struct ControlCase {
  const wchar_t* statement;
  const wchar_t* windowClass;
  const wchar_t* text;
  int id;
  DWORD style;
  std::vector<int> rect;
};

class ResourceScriptControl : public ::testing::TestWithParam<ControlCase> {};

// Wraps the statement in a DIALOGEX as its only control, then compares class, text, id, style and
// the x, y, cx, cy rectangle.
TEST_P(ResourceScriptControl, ShortFormTakesItsClassAndDefaultStyle) {
  const ControlCase& c = GetParam();
  const ResourceScript script =
      parseResourceScript(L"1 DIALOGEX 0, 0, 100, 100\nBEGIN\n  " + std::wstring(c.statement) + L"\nEND\n");
  ASSERT_TRUE(script.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(script));
  ASSERT_EQ(script.dialogs.size(), 1u);
  ASSERT_EQ(script.dialogs[0].controls.size(), 1u);
  const duvrak::DialogControl& control = script.dialogs[0].controls[0];
  EXPECT_EQ(control.windowClass, c.windowClass);
  EXPECT_EQ(control.text, c.text);
  EXPECT_EQ(control.id, c.id);
  EXPECT_EQ(control.style, c.style) << std::hex << control.style;
  EXPECT_EQ((std::vector<int>{control.x, control.y, control.cx, control.cy}), c.rect);
}

// Defaults shown by the expected styles: text controls add WS_GROUP 0x20000, and buttons add
// WS_TABSTOP 0x10000 except GROUPBOX. EDITTEXT adds WS_BORDER and WS_TABSTOP, COMBOBOX adds
// WS_TABSTOP, and LISTBOX adds WS_BORDER and bit 1. Explicit styles are ORed in and NOT removes a
// bit. IDC_STATIC is -1, IDOK 1 and IDCANCEL 2, ICON without a size gets 0, 0, and CONTROL
// coordinates may be sums or hex (2 + 3 = 5, 0x10 = 16).
INSTANTIATE_TEST_SUITE_P(
    Forms, ResourceScriptControl,
    ::testing::Values(
        ControlCase{LR"(LTEXT "&Nome:", IDC_STATIC, 7, 9, 40, 8)", L"Static", L"&Nome:", -1, 0x50020000, {7, 9, 40, 8}},
        ControlCase{LR"(RTEXT "r", 5, 1, 2, 3, 4, SS_NOTIFY)", L"Static", L"r", 5, 0x50020102, {1, 2, 3, 4}},
        ControlCase{LR"(CTEXT "c", 5, 1, 2, 3, 4, NOT WS_GROUP)", L"Static", L"c", 5, 0x50000001, {1, 2, 3, 4}},
        ControlCase{
            LR"(PUSHBUTTON "Annulla", IDCANCEL, 1, 2, 3, 4)", L"Button", L"Annulla", 2, 0x50010000, {1, 2, 3, 4}},
        ControlCase{LR"(DEFPUSHBUTTON "OK", IDOK, 1, 2, 3, 4)", L"Button", L"OK", 1, 0x50010001, {1, 2, 3, 4}},
        ControlCase{LR"(CHECKBOX "x", 9, 1, 2, 3, 4)", L"Button", L"x", 9, 0x50010002, {1, 2, 3, 4}},
        ControlCase{LR"(AUTOCHECKBOX "x", 9, 1, 2, 3, 4)", L"Button", L"x", 9, 0x50010003, {1, 2, 3, 4}},
        ControlCase{LR"(RADIOBUTTON "x", 9, 1, 2, 3, 4)", L"Button", L"x", 9, 0x50010004, {1, 2, 3, 4}},
        ControlCase{LR"(AUTORADIOBUTTON "x", 9, 1, 2, 3, 4, WS_GROUP)", L"Button", L"x", 9, 0x50030009, {1, 2, 3, 4}},
        ControlCase{
            LR"(GROUPBOX "Gruppo", IDC_STATIC, 1, 2, 3, 4)", L"Button", L"Gruppo", -1, 0x50000007, {1, 2, 3, 4}},
        ControlCase{LR"(EDITTEXT 1001, 50, 7, 120, 14, ES_AUTOHSCROLL | ES_NUMBER)",
                    L"Edit",
                    L"",
                    1001,
                    0x50812080,
                    {50, 7, 120, 14}},
        ControlCase{LR"(COMBOBOX 1004, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL)",
                    L"ComboBox",
                    L"",
                    1004,
                    0x50210003,
                    {1, 2, 3, 4}},
        ControlCase{LR"(LISTBOX 1005, 1, 2, 3, 4, LBS_SORT | LBS_NOINTEGRALHEIGHT)",
                    L"ListBox",
                    L"",
                    1005,
                    0x50800103,
                    {1, 2, 3, 4}},
        ControlCase{LR"(SCROLLBAR 1006, 1, 2, 3, 4, SBS_VERT)", L"ScrollBar", L"", 1006, 0x50000001, {1, 2, 3, 4}},
        ControlCase{LR"(ICON 300, IDC_STATIC, 11, 12)", L"Static", L"300", -1, 0x50000003, {11, 12, 0, 0}},
        ControlCase{LR"(ICON "IDI_APP", 7, 11, 12, 20, 20, SS_CENTERIMAGE)",
                    L"Static",
                    L"IDI_APP",
                    7,
                    0x50000203,
                    {11, 12, 20, 20}},
        ControlCase{
            LR"(CONTROL "", 1002, "SysListView32", LVS_REPORT | (WS_BORDER | WS_TABSTOP), -1, 2 + 3, 6 - 1, 0x10)",
            L"SysListView32",
            L"",
            1002,
            0x50810001,
            {-1, 5, 5, 16}}));

struct FaultCase {
  const wchar_t* script;
  int line;
  const wchar_t* message;  // a part of the message
};

class ResourceScriptFault : public ::testing::TestWithParam<FaultCase> {};

// A faulty resource is reported with its line and left out; the resources around it stay.
TEST_P(ResourceScriptFault, LosesOnlyTheFaultyResource) {
  // Every faulty resource is string id 2, dialog 10 or a VERSIONINFO, so the checks below show it
  // was dropped whole while string 1 and dialog 20 survive.
  const std::wstring text = L"STRINGTABLE\nBEGIN\n  1 \"prima\"\nEND\n" + std::wstring(GetParam().script) +
                            L"\n20 DIALOGEX 0, 0, 5, 5\nBEGIN\n  LTEXT \"dopo\", 1, 0, 0, 1, 1\nEND\n";
  const ResourceScript script = parseResourceScript(text);
  ASSERT_EQ(script.errors.size(), 1u) << duvrak::toUtf8(duvrak::describeErrors(script));
  EXPECT_EQ(script.errors[0].line, GetParam().line);
  EXPECT_NE(script.errors[0].message.find(GetParam().message), std::wstring::npos)
      << duvrak::toUtf8(script.errors[0].message);
  ASSERT_NE(script.findString(1), nullptr);
  EXPECT_EQ(script.findString(2), nullptr);
  EXPECT_EQ(script.findDialog(10), nullptr);
  EXPECT_FALSE(script.version);
  const duvrak::DialogTemplate* after = script.findDialog(20);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->controls.at(0).text, L"dopo");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResourceScriptFault,
    ::testing::Values(
        FaultCase{L"10 DIALOGEX 0, 0, 5, 5\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1, WS_BOGUS\nEND", 7, L"WS_BOGUS"},
        FaultCase{L"10 DIALOGEX 0, 0, 5, 5\nBEGIN\n  WIDGET \"x\", 1, 0, 0, 1, 1\nEND", 7, L"WIDGET"},
        FaultCase{L"10 DIALOGEX 0, 0, 5, 5\nBEGIN\n  LTEXT \"x\", 1, 0, 0\nEND", 8, L"expected ','"},
        FaultCase{L"10 DIALOGEX 0, 0, 5, 5\nSTYLE WS_POPUP\nLTEXT \"x\", 1, 0, 0, 1, 1\nEND", 7, L"LTEXT"},
        FaultCase{L"10 DIALOGEX 0, 0, 5, 5\nCAPTION \"non chiusa\nBEGIN\nEND", 6, L"string not closed"},
        FaultCase{L"STRINGTABLE\nBEGIN\n  2 \"ok\"\n  1 \"doppia\"\nEND", 8, L"defined twice"},
        FaultCase{L"STRINGTABLE\nBEGIN\n  2 \"ok\"\n  x3 \"nome\"\nEND", 8, L"x3"},
        FaultCase{L"1 VERSIONINFO\nFILEVERSION 1,0\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"04x0\"\n  "
                  L"BEGIN\n  END\n END\nEND",
                  10, L"hexadecimal"},
        FaultCase{L"1 VERSIONINFO\nBEGIN\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x410\n END\nEND", 9,
                  L"pairs"}));

TEST(ResourceScriptFault, UnclosedBlockAtTheEndLosesOnlyThatResource) {
  const ResourceScript script = parseResourceScript(L"STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\n2 DIALOGEX 0,0,1,1\nBEGIN\n");
  EXPECT_NE(script.findString(1), nullptr);
  EXPECT_EQ(script.findDialog(2), nullptr);
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].line, 6);
}

// ICON, MENU, TEXTINCLUDE and RCDATA resources are skipped without errors. A STRINGTABLE in
// braces, with a comma after the id, still gives string 5.
TEST(ResourceScriptFault, OtherResourceKindsArePassedOver) {
  const ResourceScript script = parseResourceScript(
      LR"(
IDI_APP ICON "res\\app.ico"
IDR_MENU MENU
BEGIN
  POPUP "&File" BEGIN MENUITEM "&Apri", 100 END
END
1 TEXTINCLUDE BEGIN "resource.h\0" END
IDR_DATA RCDATA { 1, 2, 3 }
STRINGTABLE { 5, "cinque" }
)");
  EXPECT_TRUE(script.errors.empty()) << duvrak::toUtf8(duvrak::describeErrors(script));
  ASSERT_NE(script.findString(5), nullptr);
  EXPECT_EQ(*script.findString(5), L"cinque");
}

}  // namespace
