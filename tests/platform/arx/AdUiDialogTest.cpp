// The host's resizable dialog base: persistence under the profile's Dialogs key written by one run
// and restored by the next, controls moved and stretched by their rules, a locked height, and the
// dialog hidden while the person works in the drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DialogTestTemplates.h"
#include "FileContent.h"
#include "ScriptedInput.h"
#include "SupportFolderTest.h"
#include "acui.h"

namespace {

using duvrak::test::DialogTestTemplates;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Template id that every PersistentDialog passes to CAcUiDialog; kTable is the id of the list
// control in that template, which OnInitDialog subclasses into m_list, and it also appears in the
// saved column entry as "Columns306".
constexpr UINT kControlsDialog = 300;
constexpr int kTable = 306;

// A host whose current profile is HKCU\Software\Prova\Profiles\Utente.
class ProfileHost : public duvrak::test::SupportFolderHost {
 public:
  // The first test expects the dialog's section at this key plus Dialogs\<dialog name> in the user
  // hive file.
  std::wstring profileRegistryKey() const override { return L"Software\\Prova\\Profiles\\Utente"; }
};

class PersistentDialog : public CAcUiDialog {
 public:
  PersistentDialog(const wchar_t* name, std::function<void(PersistentDialog&)> onInit)
      : CAcUiDialog(kControlsDialog), m_name(name), m_onInit(std::move(onInit)) {}

  CListCtrl m_list;

 protected:
  // Name first, then base init: the second run reads the restored rectangle in onInit, after
  // CAcUiDialog::OnInitDialog, so the name must be set before the base looks for saved state. With
  // a null name the dialog stays unnamed, and SetDialogData then fails and nothing goes under
  // Dialogs.
  BOOL OnInitDialog() override {
    if (m_name != nullptr) SetDialogName(m_name);
    CAcUiDialog::OnInitDialog();
    m_list.SubclassDlgItem(kTable, this);
    // Default widths 80 and 60; the first test widens column 0 to 150, so the saved string reads
    // "150,60".
    m_list.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, L"Valore", LVCFMT_LEFT, 60);
    // Each test's checks run here, while the modal dialog is live, before the scripted "@cancel"
    // closes it.
    if (m_onInit) m_onInit(*this);
    return TRUE;
  }

 private:
  const wchar_t* m_name;
  std::function<void(PersistentDialog&)> m_onInit;
};

class AdUiDialogTest : public ::testing::Test {
 protected:
  AdUiDialogTest() : previous_(duvrak::installHostServices(&host_)) {}
  ~AdUiDialogTest() override { duvrak::installHostServices(previous_); }

  // "@cancel" is always appended last so DoModal returns once the caller's lines are used up; the
  // transcript is read only after that.
  void run(const wchar_t* name, const std::function<void(PersistentDialog&)>& onInit,
           std::vector<std::wstring> lines = {}) {
    lines.push_back(L"@cancel");
    ScriptedInput input(std::move(lines));
    PersistentDialog dialog(name, onInit);
    dialog.DoModal();
    transcript_ = input.transcript();
  }

  // The hive is read from the temporary prefix's registry folder, so each test starts from its own
  // HKCU file.
  std::string userHive() const { return duvrak::test::readFile(prefix_.dir() / "registry" / "HKCU.reg"); }

  static RECT rectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }

  // Declaration order matters: host_ is built before previous_ is initialised by installing it,
  // and the destructor puts the earlier services back before host_ is destroyed.
  duvrak::test::TempPrefix prefix_;
  ProfileHost host_;
  duvrak::HostServices* previous_;
  DialogTestTemplates templates_;
  std::wstring transcript_;
};

TEST_F(AdUiDialogTest, PlaceSizeColumnsAndValuesComeBackInTheNextRun) {
  RECT templateRect{};
  RECT templateTable{};
  run(L"Zavotrek:Prova", [&](PersistentDialog& d) {
    d.GetWindowRect(&templateRect);
    templateTable = rectOf(d.m_list.GetSafeHwnd());
    // StretchControlX(kTable, 100) makes the table take 100% of any width change: widening the
    // dialog by 60 moves the table's right edge by 60.
    d.StretchControlX(kTable, 100);
    d.m_list.SetColumnWidth(0, 150);
    d.SaveColumnSizes(&d.m_list);
    EXPECT_TRUE(d.SetDialogData(L"salvaFattScala", 1));
    EXPECT_TRUE(d.SetDialogData(L"ultimo", L"Zona A"));
    d.MoveWindow(10, 20, templateRect.right - templateRect.left + 60, templateRect.bottom - templateRect.top + 30);
    EXPECT_EQ(rectOf(d.m_list.GetSafeHwnd()).right, templateTable.right + 60);
  });
  const std::string hive = userHive();
  EXPECT_THAT(hive, HasSubstr("[HKEY_CURRENT_USER\\Software\\Prova\\Profiles\\Utente\\Dialogs\\Zavotrek:Prova]"));
  // MoveWindow(10, 20, ...) stores Left as 10, written in hexadecimal as 0000000a.
  EXPECT_THAT(hive, HasSubstr("\"Left\"=dword:0000000a"));
  EXPECT_THAT(hive, HasSubstr("\"Columns306\"=\"150,60\""));

  RECT restored{};
  RECT table{};
  int firstColumn = 0;
  DWORD save = 0;
  CString last;
  run(L"Zavotrek:Prova", [&](PersistentDialog& d) {
    d.GetWindowRect(&restored);
    d.StretchControlX(kTable, 100);  // the rules of the dialog's code, after the base restored the size
    table = rectOf(d.m_list.GetSafeHwnd());
    d.GetColumnSizes(&d.m_list);
    firstColumn = d.m_list.GetColumnWidth(0);
    EXPECT_TRUE(d.GetDialogData(L"salvaFattScala", save));
    EXPECT_TRUE(d.GetDialogData(L"ultimo", last));
    CString missing = L"prima";
    // A missing key returns false and leaves the out value as it was ("prima").
    EXPECT_FALSE(d.GetDialogData(L"manca", missing));
    EXPECT_EQ(missing, CString(L"prima"));
  });
  EXPECT_EQ(restored.left, 10);
  EXPECT_EQ(restored.top, 20);
  EXPECT_EQ(restored.right - restored.left, templateRect.right - templateRect.left + 60);
  EXPECT_EQ(table.right, templateTable.right + 60);
  EXPECT_EQ(firstColumn, 150);
  EXPECT_EQ(save, 1U);
  EXPECT_EQ(last, CString(L"Zona A"));
}

TEST_F(AdUiDialogTest, WithoutANameNothingIsKept) {
  run(nullptr, [](PersistentDialog& d) {
    EXPECT_FALSE(d.SetDialogData(L"x", 1));
    d.MoveWindow(5, 5, 700, 400);
  });
  EXPECT_THAT(userHive(), ::testing::Not(HasSubstr("Dialogs")));
}

TEST_F(AdUiDialogTest, MovingAndLockingFollowTheRules) {
  RECT templateRect{};
  RECT ok{};
  RECT okAfter{};
  RECT after{};
  run(nullptr, [&](PersistentDialog& d) {
    d.GetWindowRect(&templateRect);
    ok = rectOf(::GetDlgItem(d.GetSafeHwnd(), IDOK));
    // OK moves by 100% of the width change and 50% of the height change. The height is locked, so
    // the height change is 0 and only left moves, by the full 40.
    d.MoveControlXY(IDOK, 100, 50);
    // An id that is not in the dialog is refused with false.
    EXPECT_FALSE(d.MoveControlX(999, 100));
    // The lock comes before the MoveWindow call, so the extra 80 in height is dropped and the
    // dialog keeps its template height.
    d.LockDialogHeight();
    d.MoveWindow(0, 0, templateRect.right - templateRect.left + 40, templateRect.bottom - templateRect.top + 80);
    d.GetWindowRect(&after);
    okAfter = rectOf(::GetDlgItem(d.GetSafeHwnd(), IDOK));
  });
  EXPECT_EQ(after.bottom - after.top, templateRect.bottom - templateRect.top);  // the height is locked
  EXPECT_EQ(okAfter.left, ok.left + 40);
  EXPECT_EQ(okAfter.top, ok.top);
}

TEST_F(AdUiDialogTest, TheDialogHidesWhileThePersonWorksInTheDrawing) {
  bool hidden = false;
  bool shownAgain = false;
  run(nullptr, [&](PersistentDialog& d) {
    // BeginEditorCommand hides the dialog and CompleteEditorCommand shows it again; each step
    // writes one line to the transcript, which names the dialog "Controlli".
    d.BeginEditorCommand();
    hidden = !d.IsWindowVisible();
    d.CompleteEditorCommand();
    shownAgain = d.IsWindowVisible() != FALSE;
  });
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(shownAgain);
  EXPECT_THAT(transcript_, HasSubstr(L"Dialogo \"Controlli\" nascosto: si lavora nel disegno"));
  EXPECT_THAT(transcript_, HasSubstr(L"Dialogo \"Controlli\" di nuovo visibile"));
}

}  // namespace
