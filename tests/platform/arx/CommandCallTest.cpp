// acedCommand and acedCmd against a host of the test's own, whose commands read their answers
// with the editor's prompts: how each kind of item reaches a prompt, what happens to items left
// over and to missing ones, nested calls, and the statuses of unknown, cancelled and malformed runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "acedads.h"
#include "adscodes.h"
#include "duvrak/CaseFold.h"
#include "duvrak/CommandAnswers.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A host whose commands are functions of the test, found by name without case.
class CommandHost : public FakeHostServices {
 public:
  // Names are stored upper-cased and looked up upper-cased, so "echo" and "ECHO" find the same
  // command; defining the same name again replaces it.
  void define(const std::wstring& name, std::function<void()> run) { commands_[upperCase(name)] = std::move(run); }
  const std::vector<std::wstring>& ran() const { return ran_; }

  bool runCommand(std::wstring_view typed) override {
    // Leading '_' and '.' are skipped before lookup, so "_ECHO" runs ECHO; a line made only of
    // those characters becomes an empty name, which is never found. ran_ keeps the line as typed,
    // prefix included.
    const std::size_t name = typed.find_first_not_of(L"_.");
    const auto found = commands_.find(upperCase(typed.substr(name == std::wstring_view::npos ? typed.size() : name)));
    if (found == commands_.end()) return false;
    ran_.emplace_back(typed);
    found->second();
    return true;
  }

 private:
  InstalledHost installed_{*this};
  std::map<std::wstring, std::function<void()>> commands_;
  std::vector<std::wstring> ran_;
};

// What one text prompt got: its status and its line.
struct Reply {
  int status = 0;
  std::wstring text;
  bool operator==(const Reply&) const = default;
};

// The buffer starts zeroed, so a prompt that gets nothing yields an empty text alongside its
// status.
Reply askLine(const wchar_t* prompt) {
  ACHAR text[256] = {};
  const int status = acedGetString(1, prompt, text);
  return {status, text};
}

class CommandCall : public ::testing::Test {
 protected:
  CommandCall() {
    // ECHO reads one line; TWICE reads two; POINT reads a point.
    host.define(L"ECHO", [this] { replies.push_back(askLine(L"Testo: ")); });
    host.define(L"TWICE", [this] {
      replies.push_back(askLine(L"Primo: "));
      replies.push_back(askLine(L"Secondo: "));
    });
    host.define(L"POINT", [this] {
      ads_point point{};
      // Uses a null base point; pointGot keeps whatever the prompt left in the zeroed point.
      pointStatus = acedGetPoint(nullptr, L"Punto: ", point);
      std::copy(point, point + 3, pointGot);
    });
  }

  CommandHost host;
  std::vector<Reply> replies;
  int pointStatus = 0;
  ads_real pointGot[3] = {};
  int innerStatus = 0;
};

struct ItemCase {
  const char* name;
  std::function<int()> call;
  const wchar_t* line;  // as the ECHO command's prompt got it
};

class CommandItemKinds : public CommandCall, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(CommandItemKinds, ReachTheTextPromptAsTheLineAPersonWouldType) {
  ScriptedInput input{};
  EXPECT_EQ(GetParam().call(), RTNORM);
  EXPECT_THAT(replies, ElementsAre(Reply{RTNORM, GetParam().line}));
  EXPECT_THAT(input.transcript(), HasSubstr(std::wstring(L"Testo: ") + GetParam().line + L"\n"));
}

const ads_point kPoint = {1.5, -2.25, 9.0};

// A 2D point item loses its z (printed as 0), while a 3D item keeps it. Reals are printed in their
// shortest form, so 0.1 stays "0.1". An empty string item reaches the prompt as a bare Enter.
INSTANTIATE_TEST_SUITE_P(
    Editor, CommandItemKinds,
    ::testing::Values(
        ItemCase{"Text", [] { return acedCommand(RTSTR, L"_ECHO", RTSTR, L"Via Roma 1", RTNONE); }, L"Via Roma 1"},
        ItemCase{"Enter", [] { return acedCommand(RTSTR, L"ECHO", RTSTR, L"", RTNONE); }, L""},
        ItemCase{"Point2d", [] { return acedCommand(RTSTR, L"ECHO", RTPOINT, kPoint, 0); }, L"1.5,-2.25,0"},
        ItemCase{"Point3d", [] { return acedCommand(RTSTR, L"ECHO", RT3DPOINT, kPoint, 0); }, L"1.5,-2.25,9"},
        ItemCase{"Short", [] { return acedCommand(RTSTR, L"ECHO", RTSHORT, -7, RTNONE); }, L"-7"},
        ItemCase{"Long", [] { return acedCommand(RTSTR, L"ECHO", RTLONG, 70000, RTNONE); }, L"70000"},
        ItemCase{"Real", [] { return acedCommand(RTSTR, L"ECHO", RTREAL, 0.1, RTNONE); }, L"0.1"},
        ItemCase{"ResultBufferList",
                 [] {
                   // acedCmd takes a linked resbuf chain: the command name first, then its answer.
                   // The answer's rbnext is null from value-initialisation, and that ends the
                   // chain.
                   ACHAR text[] = L"da lista";
                   ACHAR name[] = L"ECHO";
                   resbuf answer{};
                   answer.restype = RTSTR;
                   answer.resval.rstring = text;
                   resbuf command{};
                   command.restype = RTSTR;
                   command.resval.rstring = name;
                   command.rbnext = &answer;
                   return acedCmd(&command);
                 },
                 L"da lista"}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST_F(CommandCall, APointItemKeepsEveryDigit) {
  // The point reaches acedGetPoint with every bit intact, unlike its text form; 0.1+0.2 and the
  // long z would be altered by a round trip through a short printed form.
  const ads_point exact = {0.1 + 0.2, 1e-9, 123456789.123456789};
  ScriptedInput input{};
  EXPECT_EQ(acedCommand(RTSTR, L"POINT", RT3DPOINT, exact, RTNONE), RTNORM);
  EXPECT_EQ(pointStatus, RTNORM);
  EXPECT_EQ(pointGot[0], exact[0]);
  EXPECT_EQ(pointGot[1], exact[1]);
  EXPECT_EQ(pointGot[2], exact[2]);
}

TEST_F(CommandCall, ACommandGivenTooFewItemsGoesOnReadingThePerson) {
  // ScriptedInput supplies the person's lines. When the call's items run out, TWICE's second
  // prompt reads "dalla persona" from them, and "resto" stays unread.
  ScriptedInput input{L"dalla persona", L"resto"};
  EXPECT_EQ(acedCommand(RTSTR, L"TWICE", RTSTR, L"dal modulo", RTNONE), RTNORM);
  EXPECT_THAT(replies, ElementsAre(Reply{RTNORM, L"dal modulo"}, Reply{RTNORM, L"dalla persona"}));
  EXPECT_EQ(input.nextLine(), L"resto");
}

TEST_F(CommandCall, ItemsLeftOverNameTheNextCommands) {
  ScriptedInput input{};
  // After the first ECHO takes "uno", the empty item is used up at the command prompt without
  // running anything, and "ECHO" then starts the second command, which takes "due".
  EXPECT_EQ(acedCommand(RTSTR, L"ECHO", RTSTR, L"uno", RTSTR, L"", RTSTR, L"ECHO", RTSTR, L"due", RTNONE), RTNORM);
  EXPECT_THAT(host.ran(), ElementsAre(L"ECHO", L"ECHO"));
  EXPECT_THAT(replies, ElementsAre(Reply{RTNORM, L"uno"}, Reply{RTNORM, L"due"}));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Comando: ECHO\nTesto: due\n"));
}

TEST_F(CommandCall, ALeftOverThatIsNoTextEndsTheCallAndTheRestIsDropped) {
  ScriptedInput input{};
  // A left-over short at the command prompt ends the call with RTERROR. The later items are
  // dropped, so the second ECHO never runs and no queued answer remains.
  EXPECT_EQ(acedCommand(RTSTR, L"ECHO", RTSTR, L"uno", RTSHORT, 3, RTSTR, L"ECHO", RTSTR, L"due", RTNONE), RTERROR);
  EXPECT_THAT(host.ran(), ElementsAre(L"ECHO"));
  EXPECT_EQ(peekCommandAnswer(), nullptr);
}

// A command that is not known, and malformed lists (first item not text, type 9999, null text),
// fail with RTERROR before anything runs. Cancelling with ^C or running out of input at a prompt
// gives RTCAN after the command started. An entity at a text prompt gives RTERROR. An empty list
// succeeds.
struct StatusCase {
  const char* name;
  std::function<int()> call;
  std::vector<std::wstring> lines;  // what the person types
  int status;
  std::size_t commandsRun;
};

class CommandCallStatus : public CommandCall, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CommandCallStatus, SaysHowTheCallEnded) {
  ScriptedInput input(GetParam().lines);
  EXPECT_EQ(GetParam().call(), GetParam().status);
  EXPECT_EQ(host.ran().size(), GetParam().commandsRun);
}

// An entity name is two LongPtr values; the PICK test reads the first, 42, back through
// answer->name[0].
const Adesk::LongPtr kEntity[2] = {42, 0};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Editor, CommandCallStatus,
    ::testing::Values(
        StatusCase{"Unknown", [] { return acedCommand(RTSTR, L"NESSUNO", RTSTR, L"x", RTNONE); }, {}, RTERROR, 0},
        StatusCase{"CancelledByThePerson", [] { return acedCommand(RTSTR, L"TWICE", RTSTR, L"a", RTNONE); }, {L"^C"},
                   RTCAN, 1},
        StatusCase{"EndOfInputWhileWaiting", [] { return acedCommand(RTSTR, L"ECHO", RTNONE); }, {}, RTCAN, 1},
        StatusCase{"EntityAtATextPrompt", [] { return acedCommand(RTSTR, L"ECHO", RTENAME, kEntity, RTNONE); }, {},
                   RTERROR, 1},
        StatusCase{"FirstItemNoText", [] { return acedCommand(RTSHORT, 1, RTSTR, L"ECHO", RTNONE); }, {}, RTERROR, 0},
        StatusCase{"UnknownItemType", [] { return acedCommand(RTSTR, L"ECHO", 9999, 1, RTNONE); }, {}, RTERROR, 0},
        StatusCase{"NullText", [] { return acedCommand(RTSTR, L"ECHO", RTSTR, nullptr, RTNONE); }, {}, RTERROR, 0},
        StatusCase{"NoItems", [] { return acedCommand(RTNONE); }, {}, RTNORM, 0}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(CommandCall, NestedCallsTakeTheirOwnItemsAndTheOuterOnesResumeAfter) {
  host.define(L"OUTER", [this] {
    replies.push_back(askLine(L"Prima: "));
    // The inner call takes only its own two items. "esterno 2" stays queued behind them and is
    // answered at the outer command's "Dopo: " prompt after the inner call returns.
    innerStatus = acedCommand(RTSTR, L"TWICE", RTSTR, L"interno 1", RTSTR, L"interno 2", RTNONE);
    replies.push_back(askLine(L"Dopo: "));
  });
  ScriptedInput input{};
  EXPECT_EQ(acedCommand(RTSTR, L"OUTER", RTSTR, L"esterno 1", RTSTR, L"esterno 2", RTNONE), RTNORM);
  EXPECT_EQ(innerStatus, RTNORM);
  EXPECT_THAT(replies, ElementsAre(Reply{RTNORM, L"esterno 1"}, Reply{RTNORM, L"interno 1"},
                                   Reply{RTNORM, L"interno 2"}, Reply{RTNORM, L"esterno 2"}));
}

TEST_F(CommandCall, PickPromptsTakeEntitiesAndSelectionsWhole) {
  std::vector<int> seen;
  host.define(L"PICK", [&] {
    // PICK takes entity and selection answers straight from the queue with peek and drop. It stops
    // at the first answer of another type, and that answer ("fine") goes to the text prompt.
    while (const CommandAnswer* answer = peekCommandAnswer()) {
      if (answer->type != RTENAME && answer->type != RTPICKS) break;
      seen.push_back(static_cast<int>(answer->name[0]));
      dropCommandAnswer();
    }
    replies.push_back(askLine(L"Poi: "));
  });
  const Adesk::LongPtr selection[2] = {7, 1};
  ScriptedInput input{};
  EXPECT_EQ(acedCommand(RTSTR, L"PICK", RTENAME, kEntity, RTPICKS, selection, RTSTR, L"fine", RTNONE), RTNORM);
  EXPECT_THAT(seen, ElementsAre(42, 7));
  EXPECT_THAT(replies, ElementsAre(Reply{RTNORM, L"fine"}));
}

TEST_F(CommandCall, OutsideACallThereAreNoQueuedAnswers) {
  EXPECT_EQ(peekCommandAnswer(), nullptr);
  // With no call running, peek returns null and drop does nothing, so prompts read the scripted
  // input directly.
  dropCommandAnswer();  // nothing to drop, nothing happens
  ScriptedInput input{L"letto"};
  EXPECT_EQ(askLine(L"Testo: "), (Reply{RTNORM, L"letto"}));
}

TEST(CommandCallWithoutHost, IsAnErrorWhenItNamesACommand) {
  // With no host installed, naming a command fails with RTERROR; the earlier host is put back
  // afterwards so later tests keep theirs.
  HostServices* previous = installHostServices(nullptr);
  EXPECT_EQ(acedCommand(RTSTR, L"LINE", RTNONE), RTERROR);
  installHostServices(previous);
}

struct LineCase {
  CommandAnswer answer;
  const wchar_t* line;
};

class CommandAnswerLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandAnswerLines, AreWhatAPersonWouldType) {
  EXPECT_EQ(commandAnswerLine(GetParam().answer), GetParam().line);
}

// Every field is filled, so each case shows that a type's line uses only its own field.
CommandAnswer answerOf(int type) {
  CommandAnswer answer;
  answer.type = type;
  answer.text = L"testo";
  answer.point[0] = 2.5;
  answer.point[1] = -1e-7;
  answer.point[2] = 3;
  answer.integer = 12;
  answer.real = 1.0 / 3.0;
  return answer;
}

// A 3D point prints each coordinate in its shortest form (-1e-7 as "-1e-07"). A real prints enough
// digits to read back the same value (1/3 as sixteen threes). Entities and selections give an
// empty line.
INSTANTIATE_TEST_SUITE_P(Editor, CommandAnswerLines,
                         ::testing::Values(LineCase{answerOf(RTSTR), L"testo"},
                                           LineCase{answerOf(RT3DPOINT), L"2.5,-1e-07,3"},
                                           LineCase{answerOf(RTSHORT), L"12"},
                                           LineCase{answerOf(RTREAL), L"0.3333333333333333"},
                                           LineCase{answerOf(RTENAME), L""}, LineCase{answerOf(RTPICKS), L""}));

}  // namespace
}  // namespace duvrak::test
