/*
 * Tests the emulated MessageBoxW, MessageBoxA and MessageBeep, which take their answers from a
 * ScriptedInput instead of from a user. Each test builds a ScriptedInput with the lines to feed
 * and calls the box. It then checks the returned button ID, the transcript text, and which lines
 * nextLine() finds still unread. Parameterised suites cover the answers each button set accepts,
 * the choice made when input runs out, and the word shown for each icon. Single tests cover
 * transcript layout, refusals, script and strict modes, a bad style, ANSI text, beeps and the
 * active window.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "duvrak/ActiveWindow.h"
#include "duvrak/BeepLog.h"
#include "winbase.h"
#include "winuser.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::StrictInputStop;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using Mode = ScriptedInput::Mode;

// Passes no owner and fixed text and caption, so the cases differ only in their style bits.
int showBox(UINT type) { return MessageBoxW(nullptr, L"Testo", L"Zavotrek", type); }

// One scripted exchange: the style bits, the input lines fed in order, and the button ID the box
// must return once it has read all of them.
struct AnswerCase {
  UINT type;
  std::vector<std::wstring> lines;
  int result;
};

class MessageBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswer, ReturnsTheButtonTaken) {
  const AnswerCase& c = GetParam();
  ScriptedInput input(c.lines);
  EXPECT_EQ(showBox(c.type), c.result);
  // Every line must have been read, including refused answers, so nothing is left for nextLine().
  EXPECT_FALSE(input.nextLine());
}

// @ok, @cancel and @answer with a button name pick a button, and ^C acts like @cancel here. The
// last three cases show refused answers being skipped until an accepted one arrives, with a ';'
// line passed over as well.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxAnswer,
                         ::testing::Values(AnswerCase{MB_OK, {L"@ok"}, IDOK}, AnswerCase{MB_OK, {L"@answer OK"}, IDOK},
                                           AnswerCase{MB_OK, {L"@cancel"}, IDOK},  // Esc closes an OK box with IDOK
                                           AnswerCase{MB_OKCANCEL, {L"@ok"}, IDOK},
                                           AnswerCase{MB_OKCANCEL, {L"@cancel"}, IDCANCEL},
                                           AnswerCase{MB_OKCANCEL, {L"^C"}, IDCANCEL},
                                           AnswerCase{MB_YESNO, {L"@answer yes"}, IDYES},
                                           AnswerCase{MB_YESNO | MB_ICONQUESTION, {L"@answer no"}, IDNO},
                                           AnswerCase{MB_YESNOCANCEL, {L"@answer cancel"}, IDCANCEL},
                                           AnswerCase{MB_YESNOCANCEL, {L"@cancel"}, IDCANCEL},
                                           AnswerCase{MB_RETRYCANCEL, {L"@answer retry"}, IDRETRY},
                                           AnswerCase{MB_ABORTRETRYIGNORE, {L"@answer abort"}, IDABORT},
                                           AnswerCase{MB_ABORTRETRYIGNORE, {L"@answer ignore"}, IDIGNORE},
                                           AnswerCase{MB_CANCELTRYCONTINUE, {L"@answer retry"}, IDTRYAGAIN},
                                           AnswerCase{MB_CANCELTRYCONTINUE, {L"@answer continue"}, IDCONTINUE},
                                           // Answers the box does not have are refused and the next line is read.
                                           AnswerCase{MB_YESNO, {L"@cancel", L"@ok", L"@click 1", L"@answer no"}, IDNO},
                                           AnswerCase{MB_ABORTRETRYIGNORE, {L"@answer ok", L"@answer retry"}, IDRETRY},
                                           AnswerCase{MB_OK, {L"@answer yes", L"; comment", L"@ok"}, IDOK}));

struct EndCase {
  UINT type;
  int result;
};

class MessageBoxAtEndOfInput : public ::testing::TestWithParam<EndCase> {};

// An empty ScriptedInput leaves the box nothing to read, so it records the end-of-input marker and
// picks a button by itself.
TEST_P(MessageBoxAtEndOfInput, CancelsOrTakesTheDefaultWithoutCancel) {
  ScriptedInput input{};
  EXPECT_EQ(showBox(GetParam().type), GetParam().result);
  EXPECT_THAT(input.transcript(), HasSubstr(L"(fine dell'input)\n"));
}

// Per the cases, a set with a Cancel button returns IDCANCEL whatever its default is. A set
// without one returns its default button, e.g. MB_YESNO|MB_DEFBUTTON2 gives the second button,
// IDNO.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAtEndOfInput,
    ::testing::Values(EndCase{MB_OK, IDOK}, EndCase{MB_OKCANCEL, IDCANCEL},
                      EndCase{MB_YESNOCANCEL | MB_DEFBUTTON2, IDCANCEL}, EndCase{MB_RETRYCANCEL, IDCANCEL},
                      EndCase{MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCANCEL}, EndCase{MB_YESNO, IDYES},
                      EndCase{MB_YESNO | MB_DEFBUTTON2, IDNO}, EndCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                      // A default beyond the buttons is the first button.
                      EndCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON4, IDABORT}, EndCase{MB_YESNO | MB_DEFBUTTON3, IDYES}));

// The transcript does not end in a newline after "Comando: ", so the box starts a new line before
// its header. IsShownAsAWord, where the transcript starts empty, shows no leading newline.
TEST(MessageBoxShow, TranscriptShowsCaptionIconTextButtonsAndAnswer) {
  ScriptedInput input{L"@answer yes"};
  duvrak::transcript().write(L"\nComando: ");
  EXPECT_EQ(MessageBoxW(nullptr, L"Azzerare i fattori?\r\nSicuro?", L"Zavotrek",
                        MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2),
            IDYES);
  // The \r\n in the text becomes one line break. The buttons line gives each answer name in
  // brackets and marks the default, then come the echoed input line and the chosen button.
  EXPECT_EQ(input.transcript(),
            L"\nComando: \n"
            L"--- Zavotrek [domanda] ---\n"
            L"Azzerare i fattori?\n"
            L"Sicuro?\n"
            L"Pulsanti: S\u00EC (yes) / No (no, predefinito)\n"
            L"@answer yes\n"
            L"Risposta: S\u00EC\n");
}

// A refused answer is echoed and followed by a message listing every form this box accepts, and
// reading goes on with the next line.
TEST(MessageBoxShow, RefusalSaysWhatIsAccepted) {
  ScriptedInput input{L"@answer yes", L"@ok"};
  EXPECT_EQ(MessageBoxW(nullptr, L"Fatto.", L"Zavotrek", MB_OKCANCEL), IDOK);
  EXPECT_THAT(input.transcript(), HasSubstr(L"@answer yes\nRisposta \"@answer yes\" non valida per questa finestra; "
                                            L"si accetta: @answer ok @answer cancel @cancel\n@ok\nRisposta: OK\n"));
}

struct IconCase {
  UINT type;
  const wchar_t* header;
};

class MessageBoxIcon : public ::testing::TestWithParam<IconCase> {};

// With empty text, the header is followed directly by the buttons line, as the first case checks.
TEST_P(MessageBoxIcon, IsShownAsAWord) {
  ScriptedInput input{L"@ok"};
  MessageBoxW(nullptr, L"", L"Zavotrek", GetParam().type);
  EXPECT_THAT(input.transcript(), ::testing::StartsWith(GetParam().header));
}

// MB_ICONSTOP and MB_ICONHAND show the same word as MB_ICONERROR, and MB_ICONEXCLAMATION the same
// as MB_ICONWARNING. With no icon bits, the bracketed word is left out.
INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxIcon,
                         ::testing::Values(IconCase{MB_ICONERROR, L"--- Zavotrek [errore] ---\nPulsanti:"},
                                           IconCase{MB_ICONSTOP, L"--- Zavotrek [errore] ---\n"},
                                           IconCase{MB_ICONHAND, L"--- Zavotrek [errore] ---\n"},
                                           IconCase{MB_ICONWARNING, L"--- Zavotrek [avviso] ---\n"},
                                           IconCase{MB_ICONEXCLAMATION, L"--- Zavotrek [avviso] ---\n"},
                                           IconCase{MB_ICONINFORMATION, L"--- Zavotrek [informazione] ---\n"},
                                           IconCase{MB_ICONQUESTION, L"--- Zavotrek [domanda] ---\n"},
                                           IconCase{MB_OK, L"--- Zavotrek ---\n"}));

// In Script mode the box reads nothing and takes the default button, here the second one, No. It
// reports that choice in the transcript, so LINE is still the next line.
TEST(MessageBoxShow, ScriptRunTakesTheDefaultAndLeavesTheLineUnread) {
  ScriptedInput input({L"LINE"}, Mode::Script);
  EXPECT_EQ(MessageBoxW(nullptr, L"Cancellare?", L"Zavotrek", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(input.nextLine(), L"LINE");
  EXPECT_THAT(input.transcript(), HasSubstr(L"scelto il pulsante predefinito \"No\".\nRisposta: No (predefinito)\n"));
}

// In the default mode, a next line that is not an answer makes the box throw StrictInputStop
// without reading that line. waiter() names the caption and only the first line of the text.
TEST(MessageBoxShow, StrictRunStopsNamingTheBox) {
  ScriptedInput input{L"LINE"};
  try {
    MessageBoxW(nullptr, L"Il database non \u00E8 disponibile.\nAltro.", L"Zavotrek", MB_ICONWARNING);
    FAIL() << "no stop";
  } catch (const StrictInputStop& stop) {
    EXPECT_EQ(stop.waiter(), L"MessageBox \"Zavotrek\" (\"Il database non \u00E8 disponibile.\")");
  }
  EXPECT_EQ(input.nextLine(), L"LINE");
}

// The test name calls 7 an unknown button set. The box returns 0 with ERROR_INVALID_MSGBOX_STYLE
// before reading any input.
TEST(MessageBoxShow, UnknownButtonSetFailsWithoutReading) {
  ScriptedInput input{L"@ok"};
  // Cleared first, so the later check proves the box set the error itself.
  SetLastError(0);
  EXPECT_EQ(showBox(7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
  EXPECT_EQ(input.nextLine(), L"@ok");
}

// MessageBoxA converts its narrow text from Windows-1252, as the expected wide transcript shows,
// and a null caption gives the header "Errore".
TEST(MessageBoxShow, AnsiTextIsWindows1252AndNullCaptionIsErrore) {
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(MessageBoxA(nullptr, "perch\xE8 \x80", nullptr, MB_OK), IDOK);
  EXPECT_THAT(input.transcript(), ::testing::StartsWith(L"--- Errore ---\nperch\u00E8 \u20AC\n"));
}

// The log is reset first so earlier beeps are not counted. MessageBeep only records its call: the
// count grows by one per call, the last type is kept, and the transcript stays empty.
TEST(MessageBeep, IsCountedWithItsKind) {
  duvrak::resetBeepLog();
  ScriptedInput input{};
  EXPECT_TRUE(MessageBeep(MB_ICONWARNING));
  EXPECT_TRUE(MessageBeep(MB_ICONERROR));
  EXPECT_EQ(duvrak::beepCount(), 2u);
  EXPECT_EQ(duvrak::lastBeepType(), static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(input.transcript(), L"");
}

// setActiveWindow returns the previous window, so setting the desktop returns null and clearing it
// returns the desktop. The final call also puts back the starting null for later tests.
TEST(Windows, ActiveWindowIsNullUntilADialogSetsItAndTheDesktopExists) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  const HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_EQ(duvrak::setActiveWindow(desktop), nullptr);
  EXPECT_EQ(GetActiveWindow(), desktop);
  EXPECT_EQ(duvrak::setActiveWindow(nullptr), desktop);
}

}  // namespace
