// The library's command-line talk through scripted input: error and cancel lines, the user break,
// the point, string and yes/no prompts with their defaults, re-asks and statuses, the pause, points
// as text, and the file dialog with its command-line fallback.
#include "DvCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "TranscriptCount.h"
#include "acdocman.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/BeepLog.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using duvrak::test::timesShown;
using ::testing::HasSubstr;

// --- Error and cancel lines, user break ---

TEST(DvErrorLines, NameTheOperationAndTheStatus) {
  // With no scripted lines the object only gathers what the functions print, so the whole
  // transcript can be compared exactly.
  ScriptedInput input{};
  DvPrintError(L"couldn't open entity");
  DvPrintErrorEs(Acad::eKeyNotFound, L"couldn't obtain Xdata");
  // Each error line opens with its own newline, and the status variant adds the status name in
  // parentheses after the message.
  EXPECT_EQ(input.transcript(),
            L"\n*** ERROR: couldn't open entity\n\n*** ERROR: couldn't obtain Xdata (es=eKeyNotFound)\n");
}

TEST(DvCancelled, PrintsTheCancelLineAndBeepsWhenAsked) {
  ScriptedInput input{};
  // The beep log is reset so that the counts below reflect only these two calls.
  duvrak::resetBeepLog();
  // FALSE still prints the cancel line but makes no sound; TRUE adds exactly one beep, of the
  // warning type.
  DvCancelled(FALSE);
  EXPECT_EQ(duvrak::beepCount(), 0u);
  DvCancelled(TRUE);
  EXPECT_EQ(duvrak::beepCount(), 1u);
  EXPECT_EQ(duvrak::lastBeepType(), static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(input.transcript(), L"\n*Annullato*\n\n*Annullato*\n");
}

TEST(DvUserBreak, ReportsTheBreakOnlyWhenAsked) {
  // Two break lines are scripted for the two calls that report a break; the third line is ordinary
  // input and must stay unread.
  ScriptedInput input{L"@break", L"@break", L"1,1"};
  EXPECT_NE(DvUserBreak(0), 0);
  // takeTranscript is used so that the next check sees only what the following call printed; with
  // an argument of 0 the break gives no cancel line.
  EXPECT_EQ(input.takeTranscript().find(L"*Annullato*"), std::wstring::npos);
  EXPECT_NE(DvUserBreak(1), 0);
  EXPECT_THAT(input.takeTranscript(), HasSubstr(L"\n*Annullato*\n"));
  // With no break waiting the call returns 0, and the check on nextLine shows that it did not
  // consume the pending ordinary line.
  EXPECT_EQ(DvUserBreak(1), 0);
  EXPECT_EQ(input.nextLine(), L"1,1");
}

// --- Points ---

struct PointCase {
  const char* name;
  std::vector<std::wstring> lines;
  // Passed straight through as the flags of DvGetPoint; the cases use 0 and RSG_NONULL.
  int flags;
  // Null means no keywords are accepted.
  const wchar_t* keywords;
  // Chooses between passing defaultPoint and passing nullptr.
  bool withDefault;
  int status;
  std::vector<double> point;  // RTNORM or RTNONE with a default
  // The text expected in the keyword buffer afterwards; it is empty in every case except the
  // keyword case.
  const wchar_t* keyword;
  // Only a substring is expected, because the transcript also holds the echoed answer and any
  // re-asked prompt.
  const wchar_t* prompt;  // as shown
};

class DvGetPointCases : public ::testing::TestWithParam<PointCase> {};

TEST_P(DvGetPointCases, ShowsTheDefaultAndGivesThePointOrTheStatus) {
  const PointCase& c = GetParam();
  ScriptedInput input(c.lines);
  // With precision 2 this default is shown as <1.00,2.50,0.00>, which is the text that several
  // cases look for.
  const ads_point defaultPoint{1.0, 2.5, 0.0};
  // A sentinel: the cases that expect -1 in each coordinate prove that the point is left alone on
  // RTCAN and on RTNONE without a default.
  ads_point point{-1.0, -1.0, -1.0};
  // Preset to "old" so that the cases expecting an empty keyword prove that DvGetPoint clears the
  // buffer even when no keyword is typed.
  wchar_t keyword[ACED_INPUT_BUFFER] = L"old";
  // Enter with a default returns RTNONE but copies the default into the point; RSG_NONULL hides
  // the default and asks again on Enter; an empty script ends as RTCAN.
  EXPECT_EQ(DvGetPoint(point, keyword, c.flags, c.keywords, L"Punto di inserimento",
                       c.withDefault ? defaultPoint : nullptr, 2, nullptr),
            c.status);
  EXPECT_STREQ(keyword, c.keyword);
  // In the keyword case the point carries no answer, so its expected vector is empty and the
  // coordinates go unchecked.
  if (!c.point.empty()) {
    EXPECT_DOUBLE_EQ(point[X], c.point[0]);
    EXPECT_DOUBLE_EQ(point[Y], c.point[1]);
    EXPECT_DOUBLE_EQ(point[Z], c.point[2]);
  }
  EXPECT_THAT(input.transcript(), HasSubstr(c.prompt));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, DvGetPointCases,
    ::testing::Values(
        PointCase{"TypedPoint", {L"10,20"}, 0, nullptr, true, RTNORM, {10, 20, 0}, L"", L"\nPunto di inserimento <1.00,2.50,0.00>: 10,20\n"},
        PointCase{"EnterTakesTheDefault", {L""}, 0, nullptr, true, RTNONE, {1, 2.5, 0}, L"", L"<1.00,2.50,0.00>: \n"},
        PointCase{"NoNullNeverShowsTheDefault", {L"", L"3,4"}, RSG_NONULL, nullptr, true, RTNORM, {3, 4, 0}, L"", L"\nPunto di inserimento: \n"},
        PointCase{"WithoutDefaultEnterGivesNone", {L""}, 0, nullptr, false, RTNONE, {-1, -1, -1}, L"", L"\nPunto di inserimento: "},
        PointCase{"KeywordFillsTheBuffer", {L"ogg"}, 0, L"Oggetto", false, RTKWORD, {}, L"Oggetto", L"\nPunto di inserimento: ogg\n"},
        PointCase{"EndOfInputCancels", {}, 0, L"Oggetto", true, RTCAN, {-1, -1, -1}, L"", L"Punto di inserimento <"}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });
// clang-format on

// --- Strings ---

struct StringCase {
  const char* name;
  std::vector<std::wstring> lines;
  // Null and empty both mean no default, and then the prompt has no angle brackets.
  const wchar_t* defaultText;
  // With FALSE only the first word is kept, so "Via Roma" becomes "Via".
  BOOL blanks;
  // With TRUE an empty answer is refused with a warning and asked again, unless a non-empty
  // default is there to take its place.
  BOOL mustAnswer;
  int status;
  const wchar_t* text;  // what `out` holds afterwards
  // The number of re-asks, each of which prints the warning once.
  std::size_t warnings;
};

class DvGetStringCases : public ::testing::TestWithParam<StringCase> {};

TEST_P(DvGetStringCases, GivesTheAnswerOrTheDefault) {
  const StringCase& c = GetParam();
  ScriptedInput input(c.lines);
  // Preset so that the cancel case can prove it leaves out untouched, while Enter without a
  // default empties it.
  CString out = L"old";
  EXPECT_EQ(DvGetString(out, L"Nome del blocco", c.defaultText, c.blanks, c.mustAnswer), c.status);
  EXPECT_STREQ(out, c.text);
  const std::wstring shown = input.transcript();
  EXPECT_EQ(timesShown(shown, L"ATTENZIONE: È richiesta una stringa!\n"), c.warnings);
  const std::wstring prompt = c.defaultText != nullptr && *c.defaultText != L'\0'
                                  ? std::wstring(L"\nNome del blocco <") + c.defaultText + L">: "
                                  : std::wstring(L"\nNome del blocco: ");
  // The prompt appears once plus once per re-ask: two empty lines before "Cespuglio" give two
  // warnings and three prompts.
  EXPECT_EQ(timesShown(shown, prompt), c.warnings + 1);
}

// EnterGivesTheDefault passes mustAnswer TRUE, yet a non-empty default satisfies it; in
// EndOfInputEndsTheLoop the single Enter earns one warning and then the missing line gives RTCAN.
INSTANTIATE_TEST_SUITE_P(
    Answers, DvGetStringCases,
    ::testing::Values(
        StringCase{"Answer", {L"Albero"}, L"Pino", FALSE, FALSE, RTNORM, L"Albero", 0},
        StringCase{"EnterGivesTheDefault", {L""}, L"Pino", FALSE, TRUE, RTNONE, L"Pino", 0},
        StringCase{"EnterWithoutDefaultGivesEmpty", {L""}, nullptr, FALSE, FALSE, RTNONE, L"", 0},
        StringCase{"MustAnswerAsksAgain", {L"", L"", L"Cespuglio"}, L"", FALSE, TRUE, RTNORM, L"Cespuglio", 2},
        StringCase{"BlanksKept", {L"Via Roma"}, nullptr, TRUE, FALSE, RTNORM, L"Via Roma", 0},
        StringCase{"FirstWordWithoutBlanks", {L"Via Roma"}, nullptr, FALSE, FALSE, RTNORM, L"Via", 0},
        StringCase{"EndOfInputEndsTheLoop", {L""}, nullptr, FALSE, TRUE, RTCAN, L"old", 1}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// --- Yes or no ---

struct YesNoCase {
  const char* name;
  std::vector<std::wstring> lines;
  // Either RTT or RTNIL, and this also decides which word the prompt shows in angle brackets.
  int defaultAnswer;
  // The answer as returned: RTT, RTNIL, or RTCAN on escape or at the end of input.
  int result;
};

class DvGetYesNoCases : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(DvGetYesNoCases, AnswersYesNoTheDefaultOrTheStatus) {
  const YesNoCase& c = GetParam();
  ScriptedInput input(c.lines);
  EXPECT_EQ(DvGetYesNo(L"Cancellare la zona?", c.defaultAnswer), c.result);
  EXPECT_THAT(input.transcript(), HasSubstr(c.defaultAnswer == RTT ? L"\nCancellare la zona? [Sì/No] <Sì> "
                                                                   : L"\nCancellare la zona? [Sì/No] <No> "));
}

// Both lowercase "n" and uppercase "S" are accepted; "forse" is asked again, and when nothing
// follows it the result is RTCAN.
INSTANTIATE_TEST_SUITE_P(
    Answers, DvGetYesNoCases,
    ::testing::Values(YesNoCase{"LowerCaseNo", {L"n"}, RTT, RTNIL}, YesNoCase{"Yes", {L"S"}, RTNIL, RTT},
                      YesNoCase{"EnterTakesYes", {L""}, RTT, RTT}, YesNoCase{"EnterTakesNo", {L""}, RTNIL, RTNIL},
                      YesNoCase{"OtherWordsAreAskedAgain", {L"forse", L"s"}, RTNIL, RTT},
                      YesNoCase{"Escape", {L"^C"}, RTT, RTCAN}, YesNoCase{"EndOfInput", {L"forse"}, RTT, RTCAN}),
    [](const ::testing::TestParamInfo<YesNoCase>& info) { return std::string(info.param.name); });

TEST(DvPause, WaitsForEnterWithItsOwnPromptWhenNoneIsGiven) {
  // The first call takes the empty line and the second takes "x", which shows that any answer, not
  // only Enter, gives RTNORM; the third call finds no line and returns RTCAN.
  ScriptedInput input{L"", L"x"};
  EXPECT_EQ(DvPause(nullptr), RTNORM);
  EXPECT_EQ(DvPause(L"\nAvanti: "), RTNORM);
  EXPECT_EQ(DvPause(nullptr), RTCAN);
  // The built-in prompt is printed without a leading newline, while a caller's prompt brings its
  // own.
  EXPECT_EQ(input.transcript(), L"Premere RETURN per proseguire...\n\nAvanti: x\nPremere RETURN per proseguire...\n");
}

// --- Points as text ---

struct TextCase {
  const char* name;
  std::vector<double> point;
  // The number of decimal places; -1 takes the drawing's precision, which these cases expect to be
  // four places.
  int precision;
  // Counted in characters and including the terminator, so ExactFit's 17 holds the 16 characters
  // of "<1.00,2.50,0.00>" plus the terminator.
  std::size_t capacity;
  int status;
  const wchar_t* text;
};

class DvPointToTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(DvPointToTextCases, WritesWithinTheCapacity) {
  const TextCase& c = GetParam();
  // After the call, any write past the stated capacity, including a misplaced terminator, would
  // show up as a changed guard.
  std::vector<wchar_t> buffer(c.capacity + 1, L'#');  // one guard character past the capacity
  EXPECT_EQ(DvPointToText(buffer.data(), c.capacity, c.point.data(), c.precision), c.status);
  // With capacity 0 the first slot is the guard itself, so there is no text to compare.
  if (c.capacity > 0) {
    EXPECT_STREQ(buffer.data(), c.text);
  }
  EXPECT_EQ(buffer[c.capacity], L'#');
}

// With capacity 10, nine characters "<1.00,2.5" and a terminator fit, and the result is
// RTINPUTTRUNCATED; NaN and zero capacity give RTERROR.
INSTANTIATE_TEST_SUITE_P(
    Points, DvPointToTextCases,
    ::testing::Values(TextCase{"TwoPlaces", {1, 2.5, 0}, 2, 32, RTNORM, L"<1.00,2.50,0.00>"},
                      TextCase{"DrawingPrecision", {1, 2.5, 0}, -1, 32, RTNORM, L"<1.0000,2.5000,0.0000>"},
                      TextCase{"NegativeAndRounded", {-1234.5678, 0.004, 7}, 2, 32, RTNORM, L"<-1234.57,0.00,7.00>"},
                      TextCase{"ExactFit", {1, 2.5, 0}, 2, 17, RTNORM, L"<1.00,2.50,0.00>"},
                      TextCase{"CutToTheCapacity", {1, 2.5, 0}, 2, 10, RTINPUTTRUNCATED, L"<1.00,2.5"},
                      TextCase{"NoCapacity", {1, 2.5, 0}, 2, 0, RTERROR, L""},
                      TextCase{"NotANumber", {NAN, 0, 0}, 2, 32, RTERROR, L""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// --- The file dialog ---

// C:\Supporto\comune.lin on the support path; the drawing C:\Disegni\Tavola.dxf is current.
class DvGetFileDTest : public ::testing::Test {
 protected:
  DvGetFileDTest() {
    prefix_.writeFile("drive_c/Supporto/comune.lin", "x");
    prefix_.writeFile("drive_c/Disegni/Tavola.dxf", "x");
    // The opened drawing becomes the current document; its folder is what the dialog offers when
    // no default name is given.
    document_ = duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Tavola.dxf"));
  }
  // The document is closed in the destructor body, before the host and prefix members are
  // destroyed.
  ~DvGetFileDTest() override { duvrak::closeDocument(document_); }

  struct Outcome {
    int status;
    CString name;
    std::wstring shown;
  };
  Outcome run(std::vector<std::wstring> lines, const wchar_t* defaultName, int flags) {
    ScriptedInput input(std::move(lines));
    // The depth is taken before the call so that every path through DvGetFileD, cancel included,
    // can be checked for leaving the host's resource stack as it found it.
    const std::size_t depth = duvrak::resourceHandleDepth();
    // The name is preset to "old", so that a result which never writes it would show.
    Outcome outcome{0, L"old", {}};
    outcome.status = DvGetFileD(outcome.name, L"Selezionare blocco", defaultName, L"lin", flags);
    EXPECT_EQ(duvrak::resourceHandleDepth(), depth) << "the host's resources were not popped";
    outcome.shown = input.transcript();
    return outcome;
  }

  // Members are built in declaration order and destroyed in reverse, so the prefix outlives the
  // host objects declared after it.
  duvrak::test::TempPrefix prefix_;
  // The support path holds only C:\Supporto, which is where the typed name must be found.
  duvrak::test::FakeHostServices host_{L"C:\\CADHost", {L"C:\\Supporto"}};
  // It takes host_ by reference, so it must be declared after host_.
  duvrak::test::InstalledHost installed_{host_};
  AcApDocument* document_ = nullptr;
};

TEST_F(DvGetFileDTest, ChosenFileComesBackWithItsFullPath) {
  // "@file" picks the file inside the dialog, and the full path comes back unchanged.
  const Outcome outcome = run({L"@file C:\\Supporto\\comune.lin"}, nullptr, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_STREQ(outcome.name, L"C:\\Supporto\\comune.lin");
  EXPECT_THAT(outcome.shown, HasSubstr(L"Nome predefinito: C:\\Disegni\\\n"));  // the drawing's folder
}

TEST_F(DvGetFileDTest, TypedNameIsFoundOnTheSupportPath) {
  // "@type" leaves the dialog for the typed prompt; "COMUNE.LIN" matches comune.lin on the support
  // path regardless of case and comes back as the stored full path.
  const Outcome outcome = run({L"@type", L"COMUNE.LIN"}, L"comune.lin", 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_STREQ(outcome.name, L"C:\\Supporto\\comune.lin");
  EXPECT_THAT(outcome.shown, HasSubstr(L"\nNome del file <comune.lin>: COMUNE.LIN\n"));
}

TEST_F(DvGetFileDTest, TypedNameNotFoundStaysAsTyped) {
  // A name not found on the support path is still RTNORM and is kept exactly as typed.
  const Outcome outcome = run({L"@type", L"manca.lin"}, L"comune.lin", 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_STREQ(outcome.name, L"manca.lin");
}

TEST_F(DvGetFileDTest, NewFileIsNotLookedUp) {
  // With flags 1 the Enter answer takes the default name as it stands, with no support-path
  // lookup.
  const Outcome outcome = run({L"@type", L""}, L"nuovo.lin", 1);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_STREQ(outcome.name, L"nuovo.lin");
}

TEST_F(DvGetFileDTest, CancelInTheDialogOrAtTheQuestion) {
  // There are three routes to RTCAN: cancel inside the dialog, ^C at the typed prompt, and no
  // scripted input at all.
  EXPECT_EQ(run({L"@cancel"}, nullptr, 0).status, RTCAN);
  const Outcome atQuestion = run({L"@type", L"^C"}, nullptr, 0);
  EXPECT_EQ(atQuestion.status, RTCAN);
  EXPECT_EQ(run({}, nullptr, 0).status, RTCAN);
}

}  // namespace
