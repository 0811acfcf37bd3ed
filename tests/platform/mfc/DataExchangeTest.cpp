// Dialog data exchange: members shown in the controls and read back, the class library's standard
// messages for values it cannot take, and a failed exchange that keeps the dialog open with the
// focus on the field at fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "afxwin.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// The initial member values are what the controls show on opening. m_exchangeScale switches
// IDC_COUNT from the int checked against 1..10 to the double.
class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(IDD_CONTROLS) {}

  CString m_name = L"Zona";
  int m_save = 1;
  int m_choice = 1;
  CString m_kind = L"Be";
  int m_count = 3;
  double m_scale = 0;
  bool m_exchangeScale = false;

 protected:
  // The rows are added before CDialog::OnInitDialog because that call runs the load exchange, and
  // DDX_CBString needs the rows to be there to match "Be". UnsubclassWindow detaches the temporary
  // before it goes out of scope.
  BOOL OnInitDialog() override {
    CComboBox kinds;
    kinds.SubclassDlgItem(IDC_KIND, this);
    kinds.AddString(L"Alfa");
    kinds.AddString(L"Beta");
    kinds.UnsubclassWindow();
    return CDialog::OnInitDialog();
  }

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_name);
    // On load, DDV_MaxChars also limits what the edit accepts, so "Lotto numero" is kept as its
    // first 8 characters, "Lotto nu".
    DDV_MaxChars(pDX, m_name, 8);
    DDX_Check(pDX, IDC_SAVE, m_save);
    // m_choice is the position within the radio group that starts at IDC_ONE: 1 checks "Due"
    // (304), and clicking 303 gives 0.
    DDX_Radio(pDX, IDC_ONE, m_choice);
    // On load this selects the first row beginning with the text, so "Be" gives "Beta". On save it
    // reads the combo's text back.
    DDX_CBString(pDX, IDC_KIND, m_kind);
    // Returning here keeps the int exchange and its range check off the control that the double
    // uses.
    if (m_exchangeScale) {
      DDX_Text(pDX, IDC_COUNT, m_scale);
      return;
    }
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 10);
  }
};

TEST(DataExchange, MembersGoToTheControlsAndComeBack) {
  ScriptedInput input{L"@show", L"@ok"};
  ExchangeDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"Zona\""));
  EXPECT_THAT(shown, HasSubstr(L"[302] Button \"Salva\" [x]"));
  EXPECT_THAT(shown, HasSubstr(L"[304] Button \"Due\" [x]"));
  EXPECT_THAT(shown, HasSubstr(L"[305] ComboBox \"Beta\""));  // the first row that begins with "Be"
  EXPECT_EQ(dialog.m_name, CString(L"Zona"));
  EXPECT_EQ(dialog.m_save, 1);
  EXPECT_EQ(dialog.m_choice, 1);
  EXPECT_EQ(dialog.m_kind, CString(L"Beta"));
  EXPECT_EQ(dialog.m_count, 3);
}

TEST(DataExchange, ThePersonsChangesReachTheMembers) {
  ScriptedInput input{L"@set 301 Lotto", L"@check 302 0", L"@click 303", L"@select 305 Alfa", L"@set 307 7", L"@ok"};
  ExchangeDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_name, CString(L"Lotto"));
  EXPECT_EQ(dialog.m_save, 0);
  EXPECT_EQ(dialog.m_choice, 0);
  EXPECT_EQ(dialog.m_kind, CString(L"Alfa"));
  EXPECT_EQ(dialog.m_count, 7);
}

struct RefusedValue {
  const char* name;
  int field;
  std::wstring typed;
  bool exchangeScale;
  std::wstring message;
};

class DataExchangeRefusal : public ::testing::TestWithParam<RefusedValue> {};

// The box tells why; the dialog stays open with the focus on the field; a good value then closes it.
TEST_P(DataExchangeRefusal, KeepsTheDialogOpenWithTheFocusOnTheField) {
  const RefusedValue& c = GetParam();
  const std::wstring field = std::to_wstring(c.field);
  const std::wstring good = L"5";
  ScriptedInput input{L"@set " + field + L" " + c.typed, L"@ok", L"@answer ok", L"@show",
                      L"@set " + field + L" " + good,    L"@ok"};
  ExchangeDialog dialog;
  dialog.m_exchangeScale = c.exchangeScale;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"[avviso]"));
  EXPECT_THAT(shown, HasSubstr(c.message));
  EXPECT_THAT(shown, HasSubstr(L"[" + field + L"] Edit \"" + c.typed + L"\" (focus)"));
  EXPECT_THAT(shown, HasSubstr(L"Fine dialogo \"Controlli\": OK"));
}

// "3.5" fails to parse as an int. "11" parses but fails DDV_MinMaxInt(1, 10). "1,5" fails to parse
// as a double because a comma is not taken as the decimal point.
const RefusedValue kRefusedValues[] = {
    {"NoWholeNumber", IDC_COUNT, L"3.5", false, L"Immettere un numero intero."},
    {"OutOfRange", IDC_COUNT, L"11", false, L"Immettere un numero intero compreso tra 1 e 10."},
    {"NoNumber", IDC_COUNT, L"1,5", true, L"Immettere un numero."},
};

INSTANTIATE_TEST_SUITE_P(Values, DataExchangeRefusal, ::testing::ValuesIn(kRefusedValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataExchange, AFieldLimitedByMaxCharsTakesNoMoreCharacters) {
  ScriptedInput input{L"@set 301 Lotto numero", L"@ok"};
  ExchangeDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_name, CString(L"Lotto nu"));
}

// 0.1 + 0.2 is 0.30000000000000004 as a double. Shown to 15 significant digits it prints as "0.3".
TEST(DataExchange, ARealIsShownWithItsSignificantDigits) {
  ScriptedInput input{L"@show", L"@cancel"};
  ExchangeDialog dialog;
  dialog.m_exchangeScale = true;
  dialog.m_scale = 0.1 + 0.2;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(input.transcript(), HasSubstr(L"[307] Edit \"0.3\""));
}

}  // namespace
