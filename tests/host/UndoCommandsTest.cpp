// UNDO and U on real drawings: steps made by the drawing commands, groups, marks, numbers, the
// boundaries taken inside a command (acedCommand calls, a dialog handing the drawing over), and a
// journal that starts empty with every drawing opened or made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingCommandFixture.h"
#include "aced.h"
#include "acedads.h"
#include "acutmem.h"
#include "cadhost/commands/NewEntities.h"
#include "dbapserv.h"
#include "duvrak/EditorCommands.h"
#include "duvrak/InputStream.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Appends a circle of radius 1 centred at (x, 0, 0) straight to the current space of the working
// database, without a typed command, so the only undo steps around it are the ones taken by the
// command that calls it.
void addCircle(double x) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  host::appendToCurrentSpace(*database, std::make_unique<AcDbCircle>(AcGePoint3d(x, 0, 0), AcGeVector3d::kZAxis, 1.0));
}

// Two circles with the boundary a dialog takes when it hands the drawing to the person between them.
void drawAroundADialog() {
  // The boundary taken between the two circles makes two undo steps: the first U takes back only
  // the circle at x = 10, and a second U takes back the one at x = 0.
  addCircle(0);
  editorCommandBoundary();
  addCircle(10);
}

// kFrom and kTo are the line's two ends; kTo is also the centre of the radius-3 circle drawn right
// after the line.
const ads_point kFrom = {0, 0, 0};
const ads_point kTo = {10, 0, 0};

// What DvUndoBegin and DvUndoEnd send, around a line and a circle drawn through acedCommand.
void drawInAGroup() {
  // GROUP and END wrap the two acedCommand calls into one undo group. The empty string after kTo
  // ends LINE after a single segment, so one U takes back both the line and the circle.
  acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_GROUP", RTNONE);
  acedCommand(RTSTR, L"_LINE", RTPOINT, kFrom, RTPOINT, kTo, RTSTR, L"", RTNONE);
  acedCommand(RTSTR, L"_CIRCLE", RTPOINT, kTo, RTREAL, 3.0, RTNONE);
  acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_END", RTNONE);
}

void drawWithoutGroup() {
  // Without a group around them, each acedCommand call is its own undo step. One U takes back only
  // the circle and leaves the line.
  acedCommand(RTSTR, L"_LINE", RTPOINT, kFrom, RTPOINT, kTo, RTSTR, L"", RTNONE);
  acedCommand(RTSTR, L"_CIRCLE", RTPOINT, kTo, RTREAL, 3.0, RTNONE);
}

// Each test registers the three commands in group UNDOTEST. The destructor removes the whole
// group, which also takes away any command a test adds to kGroup later, such as UNDOTEST_NESTED.
class UndoCommands : public DrawingCommandFixture {
 protected:
  UndoCommands() {
    acedRegCmds->addCommand(kGroup, L"UNDOTEST_DIALOG", L"UNDOTEST_DIALOG", ACRX_CMD_MODAL, drawAroundADialog);
    acedRegCmds->addCommand(kGroup, L"UNDOTEST_GROUPED", L"UNDOTEST_GROUPED", ACRX_CMD_MODAL, drawInAGroup);
    acedRegCmds->addCommand(kGroup, L"UNDOTEST_UNGROUPED", L"UNDOTEST_UNGROUPED", ACRX_CMD_MODAL, drawWithoutGroup);
  }
  ~UndoCommands() override { acedRegCmds->removeGroup(kGroup); }

  static constexpr const ACHAR* kGroup = L"UNDOTEST";
};

// A line, then (as separate commands) a circle and a polyline.
const std::vector<std::wstring> kThreeCommands = {L"LINE", L"0,0",   L"10,0", L"",    L"CIRCLE", L"5,5",
                                                  L"2",    L"PLINE", L"0,0",  L"5,0", L"5,5",    L""};

// One case of TakeBackWholeCommands; name becomes the test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct UndoCase {
  const char* name;
  std::vector<std::wstring> after;      // lines run after kThreeCommands
  std::vector<std::wstring> remaining;  // kinds left in model space
  // A text the transcript must contain. The undo commands echo the names they take back, newest
  // first: "ANNULLA 2" shows "PLINE\nCIRCLE\n" and leaves only LINE.
  const wchar_t* shows;
};

class UndoSteps : public UndoCommands, public ::testing::WithParamInterface<UndoCase> {};

// kThreeCommands and the case's lines go through a single run, so the undo commands see three
// steps: LINE, CIRCLE, PLINE. A PLINE leaves an LWPOLYLINE in model space.
TEST_P(UndoSteps, TakeBackWholeCommands) {
  std::vector<std::wstring> lines = kThreeCommands;
  lines.insert(lines.end(), GetParam().after.begin(), GetParam().after.end());
  const std::wstring shown = run(lines);
  EXPECT_EQ(kinds(), GetParam().remaining) << shown;
  EXPECT_THAT(shown, HasSubstr(GetParam().shows));
}

// The cases cover U, local names (A, ANNULLA, CERCHIO, LINEA, Segno, Indietro, INizio, Fine),
// Enter as one step, and a count. A count of 9 takes back all three steps, and 0 is refused before
// 1 is taken. BACK without a mark asks before undoing everything, and U closes a group left open.
INSTANTIATE_TEST_SUITE_P(
    Host, UndoSteps,
    ::testing::Values(
        UndoCase{"U", {L"U"}, {L"LINE", L"CIRCLE"}, L"Comando: U\nPLINE\n"},
        UndoCase{"LocalNameU", {L"A", L"A"}, {L"LINE"}, L"CIRCLE\n"},
        UndoCase{"EnterIsOneStep", {L"UNDO", L""}, {L"LINE", L"CIRCLE"}, L"PLINE\n"},
        UndoCase{"Number", {L"ANNULLA", L"2"}, {L"LINE"}, L"PLINE\nCIRCLE\n"},
        UndoCase{"MoreThanThereAre", {L"UNDO", L"9"}, {}, L"PLINE\nCIRCLE\nLINE\nTutto è stato annullato\n"},
        UndoCase{"ZeroIsRefused", {L"UNDO", L"0", L"1"}, {L"LINE", L"CIRCLE"}, L"PLINE\n"},
        UndoCase{"NothingLeft", {L"UNDO", L"3", L"U"}, {}, L"Non c'è nulla da annullare."},
        UndoCase{"MarkThenBack",
                 {L"UNDO", L"_MARK", L"LINE", L"1,1", L"2,2", L"", L"CIRCLE", L"0,0", L"1", L"UNDO", L"_BACK"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"CIRCLE\nLINE\n"},
        UndoCase{"ItalianMarkThenBack",
                 {L"ANNULLA", L"Segno", L"CERCHIO", L"0,0", L"1", L"ANNULLA", L"Indietro"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"CIRCLE\n"},
        UndoCase{"BackWithoutMarkConfirmed", {L"UNDO", L"_BACK", L""}, {}, L"Tutto è stato annullato\n"},
        UndoCase{"BackWithoutMarkRefused",
                 {L"UNDO", L"_BACK", L"No"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"Continuare? [Sì/No] <Sì>: No\n"},
        UndoCase{"Group",
                 {L"UNDO", L"_BEGIN", L"LINE", L"1,1", L"2,2", L"", L"CIRCLE", L"0,0", L"1", L"UNDO", L"_END", L"U"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"GROUP\n"},
        UndoCase{"ItalianGroup",
                 {L"ANNULLA", L"INizio", L"LINEA", L"1,1", L"2,2", L"", L"ANNULLA", L"Fine", L"U"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"GROUP\n"},
        UndoCase{"UndoClosesAnOpenGroup",
                 {L"UNDO", L"_GROUP", L"LINE", L"1,1", L"2,2", L"", L"CIRCLE", L"0,0", L"1", L"U"},
                 {L"LINE", L"CIRCLE", L"LWPOLYLINE"},
                 L"GROUP\n"}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// All three segments and the closing Enter belong to one LINE command, so a single U leaves model
// space empty.
TEST_F(UndoCommands, TheSegmentsOfOneLineCommandAreOneStep) {
  run({L"LINE", L"0,0", L"10,0", L"10,10", L"0,10", L"", L"U"});
  EXPECT_THAT(kinds(), IsEmpty());
}

TEST_F(UndoCommands, TheBoundaryOfADialogSplitsItsCommandInTwoSteps) {
  run({L"UNDOTEST_DIALOG", L"U"});
  // An ASSERT here ensures entities() holds one object before front() is opened.
  ASSERT_EQ(entities().size(), 1u);
  AcDbObjectPointer<AcDbCircle> left(entities().front(), AcDb::kForRead);
  EXPECT_EQ(left->center().x, 0.0) << "the circle drawn before the dialog handed the drawing over stays";
  // The circle must be closed before the second U; an object still open makes the undo refuse, as
  // UndoIsRefusedWhileAnObjectItWouldChangeIsOpen shows.
  left.close();
  run({L"U"});
  EXPECT_THAT(entities(), IsEmpty());
}

TEST_F(UndoCommands, AGroupOpenedThroughAcedCommandIsTakenBackByOneU) {
  run({L"UNDOTEST_GROUPED", L"U"});
  EXPECT_THAT(kinds(), IsEmpty());
}

TEST_F(UndoCommands, EachAcedCommandCallIsAStepOfItsOwnWithoutAGroup) {
  const std::wstring shown = run({L"UNDOTEST_UNGROUPED", L"U"});
  EXPECT_THAT(kinds(), ElementsAre(L"LINE"));
  EXPECT_THAT(shown, HasSubstr(L"Comando: U\nCIRCLE\n"));
}

// NEW and OPEN each start an empty journal. In the second run the circle is saved, the drawing
// closed and the file reopened; U then has nothing to take back, and the reopened circle stays.
TEST_F(UndoCommands, ADrawingMadeOrOpenedHasNothingToUndo) {
  EXPECT_THAT(run({L"LINE", L"0,0", L"10,0", L"", L"NEW", L"U"}), HasSubstr(L"Non c'è nulla da annullare."));
  const std::wstring shown = run({L"CIRCLE", L"0,0", L"3", L"SAVEAS", L"C:\\Lavori\\cerchio.dxf", L"CLOSE", L"OPEN",
                                  L"C:\\Lavori\\cerchio.dxf", L"U"});
  EXPECT_THAT(shown, HasSubstr(L"Non c'è nulla da annullare."));
  EXPECT_THAT(kinds(), ElementsAre(L"CIRCLE"));
}

// Holding the circle open for read makes U answer "Impossibile annullare" and leave the circle.
// After close() the same U takes it back.
TEST_F(UndoCommands, UndoIsRefusedWhileAnObjectItWouldChangeIsOpen) {
  run({L"CIRCLE", L"0,0", L"3"});
  AcDbObjectPointer<AcDbCircle> circle(entities().front(), AcDb::kForRead);
  const std::wstring shown = run({L"U"});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile annullare"));
  circle.close();
  run({L"U"});
  EXPECT_THAT(kinds(), IsEmpty());
}

// The commands running now, as CMDNAMES gives them whenever a line reaches the modeless hook.
class CommandNamesWhileWaiting : public UndoCommands {
 protected:
  // Every "@show" line reaches the modeless handler. The handler records CMDNAMES as it is at that
  // moment and answers Taken, so the line goes no further. acedGetVar hands back a string the
  // handler must free with acutDelString.
  std::vector<std::wstring> namesSeenAt(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    std::vector<std::wstring> seen;
    input.stream().setModelessHandler([&seen](const Action&, bool) {
      resbuf value{};
      if (acedGetVar(L"CMDNAMES", &value) == RTNORM && value.restype == RTSTR) {
        seen.emplace_back(value.resval.rstring);
        acutDelString(value.resval.rstring);
      }
      return ModelessOutcome::Taken;
    });
    // The command loop consumes the scripted lines until they run out; seen then holds one name
    // string for each "@show".
    host::runCommandLoop(*host_);
    return seen;
  }
};

// The command ends while its LINE still waits for a second point. The next scripted lines ("10,0",
// then "") answer that nested LINE, and CMDNAMES shows both names joined by an apostrophe.
void lineWithOnePoint() {
  const ads_point start = {0, 0, 0};
  acedCommand(RTSTR, L"_LINE", RTPOINT, start, RTNONE);
}

TEST_F(CommandNamesWhileWaiting, NameTheWaitingCommandAndTheCommandsAroundIt) {
  // Adding the command to kGroup lets the fixture's destructor remove it. The "^C" cancels the
  // first LINE after its first point, so the only LINE left is the nested one from 0,0 to 10,0.
  acedRegCmds->addCommand(kGroup, L"UNDOTEST_NESTED", L"UNDOTEST_NESTED", ACRX_CMD_MODAL, lineWithOnePoint);
  EXPECT_THAT(namesSeenAt({L"@show", L"LINE", L"@show", L"0,0", L"@show", L"^C", L"UNDOTEST_NESTED", L"@show", L"10,0",
                           L"", L"@show"}),
              ElementsAre(L"", L"LINE", L"LINE", L"UNDOTEST_NESTED'LINE", L""));
  EXPECT_THAT(kinds(), ElementsAre(L"LINE"));
}

}  // namespace
}  // namespace duvrak::test
