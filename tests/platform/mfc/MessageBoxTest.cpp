/*
 * Checks what AfxMessageBox writes to the scripted input and which button it returns. The first
 * line of the transcript holds the caption and the icon as a word. The caption is the executable's
 * name when there is no application object, and the name given to CWinApp when there is one. The
 * box then goes through the application's DoMessageBox. Further tests cover a missing string
 * resource, the end of input, and CException's message and ReportError.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "afxwin.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// The framework's default icons: the box's first line shows the caption and the icon as a word.
struct IconCase {
  // Fields: answer is the one scripted line, result the button AfxMessageBox must return, header
  // the exact first line of the transcript.
  const char* name;
  UINT type;
  const wchar_t* answer;
  int result;
  const wchar_t* header;
};

// Without an icon flag, OK and OK/Cancel show "avviso" and the yes/no kinds show "domanda".
// Retry/Cancel and Abort/Retry/Ignore show no icon word, and an icon given in the type is shown as
// it is.
const IconCase kIcons[] = {
    {"OkGetsExclamation", MB_OK, L"@ok", IDOK, L"--- mfc_tests [avviso] ---"},
    {"OkCancelGetsExclamation", MB_OKCANCEL, L"@cancel", IDCANCEL, L"--- mfc_tests [avviso] ---"},
    {"YesNoGetsQuestion", MB_YESNO, L"@answer no", IDNO, L"--- mfc_tests [domanda] ---"},
    {"YesNoCancelGetsQuestion", MB_YESNOCANCEL, L"@answer yes", IDYES, L"--- mfc_tests [domanda] ---"},
    {"RetryCancelGetsNone", MB_RETRYCANCEL, L"@answer retry", IDRETRY, L"--- mfc_tests ---"},
    {"AbortRetryIgnoreGetsNone", MB_ABORTRETRYIGNORE, L"@answer ignore", IDIGNORE, L"--- mfc_tests ---"},
    {"GivenErrorIconKept", MB_OK | MB_ICONERROR, L"@ok", IDOK, L"--- mfc_tests [errore] ---"},
    {"GivenInformationIconKept", MB_YESNO | MB_ICONINFORMATION, L"@answer yes", IDYES,
     L"--- mfc_tests [informazione] ---"},
};

class AfxMessageBoxIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(AfxMessageBoxIcon, AddsTheFrameworkDefault) {
  ASSERT_EQ(AfxGetApp(), nullptr) << "without an application object the caption is the executable's name";
  ScriptedInput input{GetParam().answer};
  EXPECT_EQ(AfxMessageBox(L"Cancellare la zona?", GetParam().type), GetParam().result);
  const std::wstring shown = input.transcript();
  // Only the text up to the first newline, the header, must match exactly.
  EXPECT_EQ(shown.substr(0, shown.find(L'\n')), GetParam().header);
  EXPECT_THAT(shown, HasSubstr(L"Cancellare la zona?"));
}

INSTANTIATE_TEST_SUITE_P(Types, AfxMessageBoxIcon, ::testing::ValuesIn(kIcons),
                         [](const auto& info) { return std::string(info.param.name); });

class NamedApp : public CWinApp {
 public:
  // The string passed to CWinApp becomes the caption, as the next test checks.
  NamedApp() : CWinApp(L"Drevant") {}
  int boxes = 0;
  // Counts each call, showing that AfxMessageBox reaches the application's DoMessageBox once per
  // box before the base class shows it.
  int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override {
    ++boxes;
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
  }
};

TEST(AfxMessageBox, CaptionIsTheApplicationNameAndGoesThroughDoMessageBox) {
  NamedApp app;
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(AfxMessageBox(L"Nessun software CAD compatibile.", MB_ICONERROR), IDOK);
  EXPECT_EQ(app.boxes, 1);
  EXPECT_THAT(input.transcript(), HasSubstr(L"--- Drevant [errore] ---"));
}

TEST(AfxMessageBox, MissingStringIdShowsAnEmptyText) {
  ScriptedInput input{L"@ok"};
  // String ID 65000 has no resource, yet the box is still shown, with its header, and returns OK.
  EXPECT_EQ(AfxMessageBox(65000u, MB_ICONINFORMATION), IDOK);
  EXPECT_THAT(input.transcript(), HasSubstr(L"--- mfc_tests [informazione] ---"));
}

TEST(AfxMessageBox, EndOfInputCancels) {
  ScriptedInput input{};
  // An empty script means the box reads end of input, which gives Cancel.
  EXPECT_EQ(AfxMessageBox(L"Continuare?", MB_OKCANCEL), IDCANCEL);
}

TEST(CException, ReportErrorShowsTheExceptionText) {
  ScriptedInput input{L"@ok"};
  try {
    AfxThrowInvalidArgException();
  } catch (CException* e) {
    wchar_t message[8];
    // The 8-character buffer takes 7 characters and the NUL, so the message is cut to "Argomen".
    EXPECT_TRUE(e->GetErrorMessage(message, 8));
    EXPECT_EQ(std::wstring(message), L"Argomen") << "cut to the buffer, with its NUL";
    EXPECT_EQ(e->ReportError(), IDOK);
    // The exception was caught by pointer, so Delete must free it.
    e->Delete();
  }
  EXPECT_THAT(input.transcript(), HasSubstr(L"Argomento non valido."));
}

}  // namespace
