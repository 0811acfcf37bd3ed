// The module's message boxes, with this test program standing in for the module: it carries the
// module's resource script, so its string table and version resource are the module's.
#include "DvMessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "DvModuleResources.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using ::testing::Not;

// Fixture whose suite attaches the module once, before any test in it runs, and detaches it after
// the last one, so every test reads the same attached texts.
class ModuleBoxes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An empty script is alive while the module attaches and ends with this function, so nothing
    // said during attach reaches a test's transcript.
    ScriptedInput quiet{};
    // GetModuleHandle(nullptr) is the running executable, the program that carries the resource
    // script, so attach reads this program's string table and version resource.
    DvModuleAttach(GetModuleHandle(nullptr));
  }
  static void TearDownTestSuite() { DvModuleDetach(); }
};

TEST_F(ModuleBoxes, AttachReadsTheModuleFileAndVersionTexts) {
  // The name must have been read and not left at its fallback text; a second character ':' shows a
  // drive-letter path.
  EXPECT_STRNE(DvModuleFileName(), L"unknown");
  EXPECT_EQ(DvModuleFileName()[1], L':') << "a Windows path";
  EXPECT_STREQ(DvModuleFileVersion(), L"1.0.0.1");
  EXPECT_STREQ(DvModuleProductVersion(), L"1.0");
}

TEST_F(ModuleBoxes, InsertsTakeTheirPlacesUnderTheModuleCaption) {
  // The script answers the yes/no box with No, so the call must return IDNO.
  ScriptedInput input{L"@answer no"};
  // The inserts are numbered, not positional: %2 takes the second argument and %1 the first,
  // giving "Sostituire E2 con R1?".
  EXPECT_EQ(DvMessageBox(MB_YESNO | MB_ICONQUESTION, L"Sostituire %2 con %1?", L"R1", L"E2"), IDNO);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"--- Zavotrek [domanda] ---"));
  EXPECT_THAT(shown, HasSubstr(L"Sostituire E2 con R1?"));
  EXPECT_THAT(shown, HasSubstr(L"Risposta: No"));
}

TEST_F(ModuleBoxes, ATextLongerThanItsBufferIsShownCut) {
  const std::wstring longCode(1500, L'x');
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(DvMessageBox(MB_OK, L"Codice: %1", longCode.c_str()), IDOK);
  const std::wstring shown = input.transcript();
  // The shown text is cut to 999 characters: "Codice: " takes 8 of them, leaving 991 of the 1500
  // x.
  const std::wstring expected = L"Codice: " + std::wstring(999 - 8, L'x');
  EXPECT_THAT(shown, HasSubstr(expected + L"\n"));
  // Together with the check above, this shows the cut falls exactly there: a newline follows the
  // 991st x, and no 992nd x appears.
  EXPECT_THAT(shown, Not(HasSubstr(expected + L"x")));
}

// One alert kind and the word expected in the brackets of its caption.
struct AlertCase {
  int kind;
  const wchar_t* iconWord;
};

// Inherits the suite setup, so alerts are shown under the attached module's caption.
class ModuleAlerts : public ModuleBoxes, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(ModuleAlerts, ShowTheIconOfTheirKind) {
  ScriptedInput input{L"@ok"};
  // DvAlert formats printf-style, with %s and %d, unlike the numbered inserts of DvMessageBox.
  DvAlert(GetParam().kind, L"Zona %s: %d errori", L"R1", 3);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(std::wstring(L"[") + GetParam().iconWord + L"] ---"));
  EXPECT_THAT(shown, HasSubstr(L"Zona R1: 3 errori"));
}

// Another kind sets no icon of its own: the class library's box then shows its exclamation icon.
INSTANTIATE_TEST_SUITE_P(Kinds, ModuleAlerts,
                         ::testing::Values(AlertCase{0, L"informazione"}, AlertCase{1, L"errore"},
                                           AlertCase{2, L"avviso"}, AlertCase{5, L"avviso"}));

}  // namespace
