// Window procedures: subclassing a control with SetWindowLongPtr, the previous procedure called
// through CallWindowProc, the window's user data, and the errors of a bad handle or index.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwctype>

#include "ScriptedInput.h"
#include "fixtures/HookedDialog.h"
#include "winbase.h"

namespace {

using duvrak::test::HookedDialog;
using duvrak::test::ScriptedInput;

// Types capitals: every character goes on upper-cased to the procedure kept in the user data.
LRESULT CALLBACK upperCaseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) wParam = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(wParam)));
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  return CallWindowProcW(previous, hWnd, message, wParam, lParam);
}

TEST(Subclassing, TheNewProcedureSeesThePersonsKeysFirst) {
  ScriptedInput input{L"@set 301 zona b", L"@show", L"@cancel"};
  WNDPROC standard = nullptr;
  HookedDialog dialog([&](HookedDialog& d) {
    // The test's init callback runs with the dialog's controls already created, so the edit
    // control can be subclassed before any scripted key reaches it.
    const HWND edit = d.item(IDC_NAME);
    standard = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
    // The previous procedure goes into the user data before the swap, so upperCaseProc never runs
    // while GWLP_USERDATA is still empty and has nothing to forward to.
    SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(standard));
    // SetWindowLongPtrW returns the value it replaced, so this must equal the standard procedure
    // read just before.
    EXPECT_EQ(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&upperCaseProc)),
              reinterpret_cast<LONG_PTR>(standard));
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&upperCaseProc));
  });
  dialog.DoModal();
  ASSERT_NE(standard, nullptr);
  // The script typed "zona b" into control 301, and the transcript shows it upper-cased, so the
  // keys passed through upperCaseProc before the edit control stored them.
  EXPECT_THAT(input.transcript(), ::testing::HasSubstr(L"[301] Edit \"ZONA B\""));
}

TEST(Subclassing, BadHandlesAndIndexesFailWithTheirErrors) {
  // Clearing the last error first shows that the failing call below set
  // ERROR_INVALID_WINDOW_HANDLE itself.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(reinterpret_cast<HWND>(0x4), GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x4), WM_GETTEXTLENGTH, 0, 0), 0);

  ScriptedInput input{L"@cancel"};
  HookedDialog dialog([](HookedDialog& d) {
    const HWND edit = d.item(IDC_NAME);
    SetLastError(0);
    // An index that is not a defined window field is refused with zero and ERROR_INVALID_INDEX.
    EXPECT_EQ(SetWindowLongPtrW(edit, 12345, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(SetWindowLongPtrW(edit, GWLP_WNDPROC, 0), 0);  // a window always has a procedure
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetDlgItem(d.GetSafeHwnd(), 999), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
  });
  dialog.DoModal();
}

TEST(Subclassing, DialogUnitsAreTwoPixels) {
  const LONG units = GetDialogBaseUnits();
  // With base units 8 by 16, one horizontal dialog unit is 8 / 4 = 2 pixels and one vertical unit
  // is 16 / 8 = 2 pixels.
  EXPECT_EQ(LOWORD(units), 8);
  EXPECT_EQ(HIWORD(units), 16);
  ScriptedInput input{L"@cancel"};
  HookedDialog dialog([](HookedDialog& d) {
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(d.item(IDC_NAME), &rect));  // EDITTEXT at 4,4 size 100,12
    // Traced from the resource: x 4 gives 8 pixels, width 100 gives 200 and height 12 gives 24.
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 24);
  });
  dialog.DoModal();
}

}  // namespace
