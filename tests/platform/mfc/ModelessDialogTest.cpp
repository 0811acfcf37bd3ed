// A modeless dialog lives between commands: the "@" actions read at the command prompt reach it,
// OK and Cancel hide it, and it ends when its code destroys it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedInput.h"
#include "afxwin.h"
#include "duvrak/InputStream.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::Answer;
using duvrak::inputStream;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Made with new, as a modeless dialog is; it deletes itself when its window is gone.
class PaletteDialog : public CDialog {
 public:
  explicit PaletteDialog(bool& destroyed) : CDialog(IDD_CONTROLS), m_destroyed(destroyed) {}

  int m_picks = 0;
  CString m_name;

 protected:
  void OnPick() {
    ++m_picks;
    GetDlgItemText(IDC_NAME, m_name);
  }
  void PostNcDestroy() override {
    m_destroyed = true;
    delete this;
  }

  DECLARE_MESSAGE_MAP()

 private:
  bool& m_destroyed;
};

BEGIN_MESSAGE_MAP(PaletteDialog, CDialog)
  ON_BN_CLICKED(IDC_PICK, OnPick)
END_MESSAGE_MAP()

TEST(ModelessDialog, TakesThePersonsActionsBetweenCommands) {
  ScriptedInput input({L"@set 301 Lotto 4", L"@click 308", L"LINE", L"@click 308", L"@show", L"QUIT"},
                      ScriptedInput::Mode::Script);
  bool destroyed = false;
  auto* dialog = new PaletteDialog(destroyed);
  ASSERT_TRUE(dialog->Create(IDD_CONTROLS));

  Answer first = inputStream().readCommand(L"Comando: ");
  EXPECT_EQ(first.text, L"LINE");
  EXPECT_EQ(dialog->m_picks, 1);
  EXPECT_EQ(dialog->m_name, CString(L"Lotto 4"));

  Answer second = inputStream().readCommand(L"Comando: ");  // the next command: the dialog is still there
  EXPECT_EQ(second.text, L"QUIT");
  EXPECT_EQ(dialog->m_picks, 2);
  EXPECT_THAT(input.transcript(), HasSubstr(L"(non modale) Dialogo \"Controlli\""));
  EXPECT_THAT(input.transcript(), HasSubstr(L"[301] Edit \"Lotto 4\""));

  EXPECT_TRUE(dialog->DestroyWindow());
  EXPECT_TRUE(destroyed);
}

TEST(ModelessDialog, OkHidesItAndAHiddenDialogTakesNoActions) {
  ScriptedInput input({L"@ok", L"@click 308", L"LINE"}, ScriptedInput::Mode::Script);
  bool destroyed = false;
  auto* dialog = new PaletteDialog(destroyed);
  ASSERT_TRUE(dialog->Create(IDD_CONTROLS));

  EXPECT_EQ(inputStream().readCommand(L"Comando: ").text, L"LINE");
  EXPECT_FALSE(dialog->IsWindowVisible());
  EXPECT_EQ(dialog->m_picks, 0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Dialogo \"Controlli\" nascosto: OK"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"\"@click 308\" ignorata"));

  dialog->ShowWindow(SW_SHOW);  // the command that owns it shows it again
  EXPECT_TRUE(dialog->IsWindowVisible());
  dialog->DestroyWindow();
  EXPECT_TRUE(destroyed);
}

TEST(ModelessDialog, AnActionWithoutADialogStopsAStrictRun) {
  ScriptedInput input{L"@click 308"};
  EXPECT_THROW(inputStream().readCommand(L"Comando: "), duvrak::StrictInputStop);
}

}  // namespace
