/*
 * Tests the shared inputStream(), which answers prompts, dialogs and break checks from script
 * lines, a script file or a terminal. Each ScriptedInput feeds lines in a mode and records a
 * transcript of prompts and echoed lines. Leaving its scope restores the strict setting. Prompts
 * classify a line as Enter, Cancel, Text or EndOfInput, and dialogs read @ actions. Without a mode
 * a stray or missing action throws StrictInputStop; in Script mode it is reported and reading goes
 * on.
 */
#include "duvrak/InputStream.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::Action;
using duvrak::ActionRead;
using duvrak::ActionVerb;
using duvrak::Answer;
using duvrak::inputStream;
using duvrak::ModelessOutcome;
using duvrak::StrictInputStop;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using Mode = ScriptedInput::Mode;

// --- Prompts ---

struct PromptCase {
  std::vector<std::wstring> lines;
  Answer::Kind kind;
  std::wstring text;
};

class PromptAnswer : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptAnswer, ClassifiesTheLine) {
  const PromptCase& c = GetParam();
  // One readAnswer must consume all of a case's lines. Comment lines are skipped, which is why
  // nextLine is empty afterwards.
  ScriptedInput input(c.lines);
  const Answer answer = inputStream().readAnswer(L"\nPunto: ");
  EXPECT_EQ(answer.kind, c.kind);
  EXPECT_EQ(answer.text, c.text);
  EXPECT_FALSE(input.nextLine());
}

// An empty line or a lone "\r" is Enter, since a trailing CR is dropped, while "^C" and "@break"
// are Cancel. Other text is kept with its blanks. Lines starting with ';' are skipped, so a case
// with only comments is end of input.
INSTANTIATE_TEST_SUITE_P(Lines, PromptAnswer,
                         ::testing::Values(PromptCase{{}, Answer::Kind::EndOfInput, L""},
                                           PromptCase{{L""}, Answer::Kind::Enter, L""},
                                           PromptCase{{L"\r"}, Answer::Kind::Enter, L""},
                                           PromptCase{{L"^C"}, Answer::Kind::Cancel, L""},
                                           PromptCase{{L"@break"}, Answer::Kind::Cancel, L""},
                                           PromptCase{{L"10,20\r"}, Answer::Kind::Text, L"10,20"},
                                           PromptCase{{L"  W 0,0 5,5 "}, Answer::Kind::Text, L"  W 0,0 5,5 "},
                                           PromptCase{{L"; a comment", L";", L"LINE"}, Answer::Kind::Text, L"LINE"},
                                           PromptCase{{L"; only comments"}, Answer::Kind::EndOfInput, L""}));

TEST(InputStreamEcho, ScriptLinesFollowTheirPromptAndCommentsAreKept) {
  ScriptedInput input{L"; drawing set-up", L"LINE", L""};
  EXPECT_EQ(inputStream().readCommand(L"\nComando: ").text, L"LINE");
  EXPECT_EQ(inputStream().readAnswer(L"\nPunto: ").kind, Answer::Kind::Enter);
  EXPECT_EQ(inputStream().readCommand(L"\nComando: ").kind, Answer::Kind::EndOfInput);
  // A comment line is echoed after the prompt, and the prompt is then shown again for the line
  // that answers it. That is why "\nComando: " appears before both "; drawing set-up" and "LINE".
  EXPECT_EQ(input.transcript(), L"\nComando: ; drawing set-up\n\nComando: LINE\n\nPunto: \n\nComando: \n");
}

TEST(InputStreamEcho, TerminalTypingIsNotEchoedAgain) {
  ScriptedInput input({L"LINE", L"@ok"}, Mode::Terminal);
  EXPECT_EQ(inputStream().readCommand(L"Comando: ").text, L"LINE");
  EXPECT_EQ(inputStream().readAction(L"MessageBox \"T\"", L"OK").action.verb, ActionVerb::Ok);
  // At a terminal the typed text is not echoed, and the dialog read prints nothing, so only the
  // first prompt appears.
  EXPECT_EQ(input.transcript(), L"Comando: ");
  EXPECT_FALSE(inputStream().isScriptRun());
}

TEST(InputStreamPrompt, StrayActionStopsAStrictRun) {
  ScriptedInput input{L"@answer yes", L"LINE"};
  try {
    inputStream().readAnswer(L"\nSpecificare punto: ");
    FAIL() << "no stop";
  } catch (const StrictInputStop& stop) {
    // The waiter is the prompt with its leading newline and trailing blank removed: "\nSpecificare
    // punto: " becomes "Specificare punto:".
    EXPECT_EQ(stop.waiter(), L"prompt \"Specificare punto:\"");
    EXPECT_EQ(stop.line(), L"@answer yes");
    EXPECT_THAT(stop.what(), HasSubstr("Specificare punto:"));
  }
}

TEST(InputStreamPrompt, StrayActionIsRefusedInAScriptRunAndThePromptAsksAgain) {
  ScriptedInput input({L"@click 1001", L"@nonsense", L"LINE"}, Mode::Script);
  EXPECT_EQ(inputStream().readAnswer(L"Punto: ").text, L"LINE");
  // In Script mode each refused action gets a "**" line with its reason, and the prompt is shown
  // again. An unknown verb reports the parse reason.
  EXPECT_EQ(input.transcript(),
            L"Punto: @click 1001\n"
            L"** Azione \"@click 1001\" ignorata: nessuna finestra di dialogo la attende.\n"
            L"Punto: @nonsense\n"
            L"** Azione \"@nonsense\" ignorata: azione sconosciuta \"@nonsense\".\n"
            L"Punto: LINE\n");
}

TEST(InputStreamPrompt, RelativePointInputIsAnAnswerNotAnAction) {
  // '@' alone or followed by coordinates or a distance<angle is relative point input, so it is
  // returned as text and not parsed as an action.
  ScriptedInput input{L"@", L"@2,3", L"@10<45", L"@-1.5,2"};
  for (const wchar_t* expected : {L"@", L"@2,3", L"@10<45", L"@-1.5,2"}) {
    const Answer answer = inputStream().readAnswer(L"Punto: ");
    EXPECT_EQ(answer.kind, Answer::Kind::Text) << expected;
    EXPECT_EQ(answer.text, expected);
  }
}

TEST(InputStreamPrompt, ModelessDialogTakesActionsAtPrompts) {
  ScriptedInput input{L"@click 1001", L"@show", L"LINE", L"@click 1002", L"@cancel"};
  std::vector<std::pair<std::wstring, bool>> seen;
  // The handler receives actions read at prompts, with true at the command prompt and false at
  // others. Here @click 1001 and @show are Taken, so readCommand goes on to LINE. @click 1002 is
  // NotTaken, which throws in this strict run. @cancel returns CancelPrompt, which makes the
  // prompt answer Cancel.
  inputStream().setModelessHandler([&](const Action& action, bool atCommandPrompt) {
    seen.emplace_back(action.line, atCommandPrompt);
    if (action.verb == ActionVerb::Cancel) return ModelessOutcome::CancelPrompt;
    return action.control == L"1002" ? ModelessOutcome::NotTaken : ModelessOutcome::Taken;
  });
  EXPECT_EQ(inputStream().readCommand(L"Comando: ").text, L"LINE");
  // Not taken: refused, and in a strict run that stops the run.
  EXPECT_THROW(inputStream().readAnswer(L"Punto: "), StrictInputStop);
  EXPECT_EQ(inputStream().readAnswer(L"Punto: ").kind, Answer::Kind::Cancel);
  const std::vector<std::pair<std::wstring, bool>> expected{{L"@click 1001", true},
                                                            {L"@show", true},
                                                            {L"@click 1002", false},
                                                            {L"@cancel", false}};
  EXPECT_EQ(seen, expected);
}

// --- Dialogs and boxes ---

constexpr const wchar_t* kWaiter = L"MessageBox \"Zavotrek\"";

TEST(InputStreamAction, EndOfInput) {
  ScriptedInput input{L"; nothing more"};
  // A comment is skipped, and running out of lines gives EndOfInput rather than an action.
  EXPECT_EQ(inputStream().readAction(kWaiter, L"OK").kind, ActionRead::Kind::EndOfInput);
}

TEST(InputStreamAction, GivesParsedActionsAndEscAsCancel) {
  ScriptedInput input{L"; the name", L"@set 1000 Zona  nord ", L"^C"};
  const ActionRead set = inputStream().readAction(kWaiter, L"OK");
  ASSERT_EQ(set.kind, ActionRead::Kind::Action);
  EXPECT_EQ(set.action.verb, ActionVerb::Set);
  EXPECT_EQ(set.action.text, L"Zona  nord ");
  const ActionRead esc = inputStream().readAction(kWaiter, L"OK");
  ASSERT_EQ(esc.kind, ActionRead::Kind::Action);
  EXPECT_EQ(esc.action.verb, ActionVerb::Cancel);
  // A dialog read prints no waiter or prompt, only each line it consumed. "^C" becomes a Cancel
  // action.
  EXPECT_EQ(input.transcript(), L"; the name\n@set 1000 Zona  nord \n^C\n");
}

TEST(InputStreamAction, MalformedActionIsRefusedAndTheNextLineRead) {
  ScriptedInput input{L"@check 1004 maybe", L"@ok"};
  EXPECT_EQ(inputStream().readAction(kWaiter, L"OK").action.verb, ActionVerb::Ok);
  // A malformed action is reported with its parse reason, and the same read goes on to the next
  // line.
  EXPECT_THAT(input.transcript(), HasSubstr(L"** Azione \"@check 1004 maybe\" rifiutata: "));
}

TEST(InputStreamAction, ScriptRunTakesTheDefaultAndLeavesTheLineUnread) {
  ScriptedInput input({L"LINE"}, Mode::Script);
  // In Script mode a non-action line makes the dialog take its default button. The line stays
  // unread, and a note names the waiter, the line and the default.
  EXPECT_EQ(inputStream().readAction(kWaiter, L"S\u00EC").kind, ActionRead::Kind::TakeDefault);
  EXPECT_EQ(input.nextLine(), L"LINE");
  EXPECT_THAT(input.transcript(), HasSubstr(L"** MessageBox \"Zavotrek\": la riga \"LINE\" non \u00E8 un'azione @ e "
                                            L"resta da leggere; scelto il pulsante predefinito \"S\u00EC\"."));
  EXPECT_EQ(inputStream().readCommand(L"Comando: ").text, L"LINE");
}

TEST(InputStreamAction, StrictRunStopsNamingWhatWaited) {
  ScriptedInput input{L"LINE"};
  try {
    inputStream().readAction(kWaiter, L"OK");
    FAIL() << "no stop";
  } catch (const StrictInputStop& stop) {
    EXPECT_EQ(stop.waiter(), kWaiter);
    EXPECT_EQ(stop.line(), L"LINE");
    EXPECT_THAT(stop.what(), HasSubstr("MessageBox \"Zavotrek\" waited for an @ action"));
  }
  // The strict stop does not consume the line, so the line is still there afterwards.
  EXPECT_EQ(input.nextLine(), L"LINE");
}

TEST(InputStreamAction, HelpListsEveryActionAtAPromptAndInADialogAndReadingGoesOn) {
  ScriptedInput input{L"@help", L"LINE", L"@HELP", L"@ok"};
  EXPECT_EQ(inputStream().readCommand(L"Comando: ").text, L"LINE");
  EXPECT_EQ(inputStream().readAction(kWaiter, L"OK").action.verb, ActionVerb::Ok);
  const std::wstring shown = input.transcript();
  // Each usage must be found twice, once for the @help at the prompt and once for the @HELP in the
  // dialog. Reading then goes on to LINE and @ok.
  for (const wchar_t* usage : {L"@click ID ", L"@set ID testo ", L"@check ID 0|1 ", L"@select ID riga ",
                               L"@dblclick ID riga ", L"@header ID colonna ", L"@ok ", L"@cancel ", L"@answer parola ",
                               L"@file PERCORSO ", L"@folder PERCORSO ", L"@type ", L"@show ", L"@break ", L"@help "}) {
    const std::wstring line = std::wstring(L"\n  ") + usage;
    const size_t first = shown.find(line);
    EXPECT_NE(first, std::wstring::npos) << testing::PrintToString(std::wstring(usage));
    EXPECT_NE(shown.find(line, first + 1), std::wstring::npos) << "listed once only: " << testing::PrintToString(line);
  }
  EXPECT_THAT(shown, testing::StartsWith(L"Comando: @help\nAzioni @ "));
  EXPECT_THAT(shown, HasSubstr(L"commento.\nComando: LINE\n@HELP\nAzioni @ "));
}

TEST(InputStreamAction, TerminalRefusesALineAndEnterTakesTheDefault) {
  ScriptedInput input({L"yes", L"@answer yes", L""}, Mode::Terminal);
  // At a terminal a line without '@' is refused with a notice, and the next line, an action, is
  // returned.
  EXPECT_EQ(inputStream().readAction(kWaiter, L"OK").action.text, L"yes");
  EXPECT_THAT(input.transcript(), HasSubstr(L"attende un'azione @"));
  // At a terminal an empty line makes the dialog take its default button.
  EXPECT_EQ(inputStream().readAction(kWaiter, L"OK").kind, ActionRead::Kind::TakeDefault);
  EXPECT_FALSE(input.nextLine());
}

// --- User break ---

struct BreakCase {
  std::vector<std::wstring> lines;
  bool broken;
  std::optional<std::wstring> next;
};

class UserBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(UserBreak, ConsumesOnlyABreakLine) {
  const BreakCase& c = GetParam();
  ScriptedInput input(c.lines);
  // userBreak consumes a line only if it is @break, in any letter case and with a trailing CR,
  // after skipping comments. Any other line stays for the next reader.
  EXPECT_EQ(inputStream().userBreak(), c.broken);
  EXPECT_EQ(input.nextLine(), c.next);
}

// "@cancel" and "^C" are not breaks, so they stay unread.
INSTANTIATE_TEST_SUITE_P(Lines, UserBreak,
                         ::testing::Values(BreakCase{{L"@break", L"NEXT"}, true, L"NEXT"},
                                           BreakCase{{L"@BREAK\r"}, true, std::nullopt},
                                           BreakCase{{L"; stop here", L"@break"}, true, std::nullopt},
                                           BreakCase{{L"NEXT"}, false, L"NEXT"},
                                           BreakCase{{L"@cancel"}, false, L"@cancel"}, BreakCase{{L"^C"}, false, L"^C"},
                                           BreakCase{{}, false, std::nullopt}));

TEST(UserBreak, PeekedLineIsStillReadNext) {
  ScriptedInput input{L"10,20"};
  EXPECT_FALSE(inputStream().userBreak());
  EXPECT_FALSE(inputStream().userBreak());
  EXPECT_EQ(inputStream().readAnswer(L"Punto: ").text, L"10,20");
  // The line peeked by both userBreak calls is echoed only once, when readAnswer finally reads it.
  EXPECT_EQ(input.transcript(), L"Punto: 10,20\n");
}

TEST(UserBreak, AtATerminalOnlyCtrlCBreaksAndNothingIsRead) {
  ScriptedInput input({L"@break"}, Mode::Terminal);
  // At a terminal userBreak never reads a line. interrupt() sets a flag that the next userBreak
  // reports and clears.
  EXPECT_FALSE(inputStream().userBreak());
  inputStream().interrupt();
  EXPECT_TRUE(inputStream().userBreak());
  EXPECT_FALSE(inputStream().userBreak());
  EXPECT_EQ(input.nextLine(), L"@break");
}

// --- Sources ---

class ScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file name includes the process id, so concurrent test processes use different files.
    // TearDown removes the file.
    path_ = std::filesystem::temp_directory_path() / ("duvrak-script-" + std::to_string(::getpid()) + ".scr");
  }
  void TearDown() override { std::filesystem::remove(path_); }
  void write(std::string_view bytes) {
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path path_;
};

TEST_F(ScriptFile, WindowsLinesAndCodePageThenWhatFollows) {
  // The file has CRLF endings, an empty line, a byte from the narrow code page, and a last line
  // with no newline. Once it is exhausted, reading falls back to the terminal source, which gives
  // AFTER.
  write("LINE\r\nperch\xE8\r\n\r\nLAST");
  ScriptedInput input({L"AFTER"}, Mode::Terminal);
  ASSERT_FALSE(inputStream().setScriptFile(path_));
  EXPECT_TRUE(inputStream().isScriptRun());
  std::vector<std::wstring> read;
  for (Answer a = inputStream().readCommand(L""); a.kind != Answer::Kind::EndOfInput;
       a = inputStream().readCommand(L"")) {
    read.push_back(a.kind == Answer::Kind::Enter ? L"<Enter>" : a.text);
  }
  EXPECT_EQ(read, (std::vector<std::wstring>{L"LINE", L"perch\u00E8", L"<Enter>", L"LAST", L"AFTER"}));
  // The script's lines are echoed, the terminal's are not.
  EXPECT_EQ(input.transcript(), L"LINE\nperch\u00E8\n\nLAST\n");
}

TEST_F(ScriptFile, UnreadableFileIsRefusedAndTheSourcesKept) {
  ScriptedInput input{L"KEPT"};
  // setScriptFile returns an error code, which is non-zero for a missing file and is_a_directory
  // for a folder. The current source is kept, so KEPT is still next.
  EXPECT_TRUE(inputStream().setScriptFile(path_));  // does not exist
  EXPECT_EQ(inputStream().setScriptFile(path_.parent_path()), std::errc::is_a_directory);
  EXPECT_EQ(input.nextLine(), L"KEPT");
}

// --- Programs ---

TEST(RunUnderStrictInput, StopIsExitStatusTwoWithALineNamingTheWaiter) {
  ScriptedInput input{L"LINE"};
  ::testing::internal::CaptureStderr();
  // A StrictInputStop thrown inside the body becomes exit status 2 with a diagnostic on stderr.
  // Otherwise the body's own return value is passed through, as 7 shows.
  const int status = duvrak::runUnderStrictInput([] {
    inputStream().readAction(kWaiter, L"OK");
    return 0;
  });
  const std::string diagnostic = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_THAT(diagnostic, HasSubstr("MessageBox \"Zavotrek\" waited for an @ action and got \"LINE\""));
  EXPECT_EQ(duvrak::runUnderStrictInput([] { return 7; }), 7);
}

TEST(InputStreamConfiguration, ScriptedInputRestoresTheStream) {
  const bool strictBefore = inputStream().isStrict();
  {
    ScriptedInput input({L"x"}, Mode::Script);
    // Script mode turns strict off only while the ScriptedInput lives. The check after the block
    // proves the earlier setting comes back.
    EXPECT_FALSE(inputStream().isStrict());
    EXPECT_TRUE(inputStream().isScriptRun());
  }
  EXPECT_EQ(inputStream().isStrict(), strictBefore);
}

}  // namespace
