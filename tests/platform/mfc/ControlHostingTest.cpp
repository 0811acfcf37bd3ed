// Hosted ActiveX controls: a template entry whose class is a class identifier becomes a control
// window, properties go to the control through its dispatch interface and come back, the stand-in
// slide viewer shows them on @show, and a class that cannot be made leaves an empty window that
// takes the calls without effect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedInput.h"
#include "afxdisp.h"
#include "afxwin.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Class identifier of the control that the tests expect to be made. The transcript prints class
// identifiers in this braced form, {8695A9D3-8E23-11D0-AFB0-B4F2CFB06B7E}.
const CLSID kSlideViewer = {0x8695A9D3, 0x8E23, 0x11D0, {0xAF, 0xB0, 0xB4, 0xF2, 0xCF, 0xB0, 0x6B, 0x7E}};
// CreateControl returns FALSE for this class and adds no child, as the last test checks.
const CLSID kUnknownClass = {0x00000000, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}};

// Only m_viewer and m_unknown are bound by data exchange. m_created stays unattached until a test
// calls CreateControl on it, and m_onInit runs the test's calls once the controls exist.
class HostedDialog : public CDialog {
 public:
  HostedDialog() : CDialog(IDD_HOSTED) {}

  CWnd m_viewer;
  CWnd m_unknown;
  // Not bound by DoDataExchange; it gets a window only from CreateControl.
  CWnd m_created;
  std::function<void(HostedDialog&)> m_onInit;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_VIEWER, m_viewer);
    DDX_Control(pDX, IDC_UNKNOWN_CONTROL, m_unknown);
  }
  // CDialog::OnInitDialog runs the data exchange that attaches m_viewer and m_unknown, so it has
  // to come before m_onInit or the callback would find unattached windows.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return TRUE;
  }
};

// The put on dispatch id 3 passes 42 as VTS_I4, and the get asks for VT_BSTR and receives "42", so
// the control converts the value when it is read. The @show line then lists all three properties:
// 1 as a quoted string, 3=42 and 8=falso.
TEST(ControlHosting, PropertiesSetThroughTheDispatchComeBackAndAreShown) {
  ScriptedInput input{L"@show", L"@ok"};
  HostedDialog dialog;
  CString name;
  // Starts TRUE so that EXPECT_FALSE proves GetProperty actually wrote FALSE back.
  BOOL flag = TRUE;
  CString invoked;
  dialog.m_onInit = [&](HostedDialog& d) {
    // A fatal assertion inside the lambda returns only from the lambda, so the dialog still runs
    // on to @ok while the property calls are skipped.
    ASSERT_NE(d.m_viewer.GetControlUnknown(), nullptr);
    d.m_viewer.SetProperty(1, VT_BSTR, L"C:\\Supporto\\Gralbin.slb(ScaleBar)");
    d.m_viewer.SetProperty(8, VT_BOOL, FALSE);
    d.m_viewer.GetProperty(1, VT_BSTR, &name);
    d.m_viewer.GetProperty(8, VT_BOOL, &flag);
    d.m_viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4), 42);
    d.m_viewer.InvokeHelper(3, DISPATCH_PROPERTYGET, VT_BSTR, &invoked, reinterpret_cast<const BYTE*>(VTS_NONE));
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(name, L"C:\\Supporto\\Gralbin.slb(ScaleBar)");
  EXPECT_FALSE(flag);
  EXPECT_EQ(invoked, L"42");
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"[501] {8695A9D3-8E23-11D0-AFB0-B4F2CFB06B7E} (focus) visualizzatore di diapositive: "
                        L"1=\"C:\\Supporto\\Gralbin.slb(ScaleBar)\", 3=42, 8=falso"));
}

// The template's class cannot be made, so GetControlUnknown is null and SetProperty and
// GetProperty do nothing.
TEST(ControlHosting, AClassThatCannotBeMadeLeavesAnEmptyWindow) {
  ScriptedInput input{L"@show", L"@ok"};
  HostedDialog dialog;
  // The value a no-op GetProperty must leave unchanged.
  CString name = L"prima";
  dialog.m_onInit = [&](HostedDialog& d) {
    EXPECT_EQ(d.m_unknown.GetControlUnknown(), nullptr);
    d.m_unknown.SetProperty(1, VT_BSTR, L"x");
    d.m_unknown.GetProperty(1, VT_BSTR, &name);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(name, L"prima");
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"[502] {00000000-1111-2222-3333-444444444444} (controllo non disponibile)"));
}

// The created child gets its own transcript line, 503, carrying the property that was set. A
// refused creation leaves no window at id 504.
TEST(ControlHosting, CreateControlAddsAHostedChild) {
  ScriptedInput input{L"@show", L"@ok"};
  HostedDialog dialog;
  BOOL made = FALSE;
  // Starts TRUE so that EXPECT_FALSE proves CreateControl returned FALSE.
  BOOL refused = TRUE;
  dialog.m_onInit = [&](HostedDialog& d) {
    made = d.m_created.CreateControl(kSlideViewer, L"", WS_VISIBLE, RECT{0, 0, 50, 50}, &d, IDC_CREATED_VIEWER);
    d.m_created.SetProperty(1, VT_BSTR, L"nuova");
    CWnd other;
    refused = other.CreateControl(kUnknownClass, L"", WS_VISIBLE, RECT{0, 0, 50, 50}, &d, 504);
    EXPECT_EQ(d.GetDlgItem(504), nullptr);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(made);
  EXPECT_FALSE(refused);
  EXPECT_THAT(input.transcript(), HasSubstr(L"[503] {8695A9D3-8E23-11D0-AFB0-B4F2CFB06B7E} visualizzatore di "
                                            L"diapositive: 1=\"nuova\""));
}

}  // namespace
