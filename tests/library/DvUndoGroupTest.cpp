// DvUndoBegin and DvUndoEnd: the host command they run through acedCommand, with its answer, and
// the status they pass on. (The group really undone in one step is shown by the host's UNDO tests,
// which run the same items.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DvCommandLine.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"

namespace {

using ::testing::ElementsAre;

// A host that knows only UNDO and writes down each run with the option it was answered.
class UndoHost : public duvrak::test::FakeHostServices {
 public:
  bool knowsUndo = true;
  std::vector<std::wstring> runs;  // "<typed> <option>"

  bool runCommand(std::wstring_view typed) override {
    if (!knowsUndo) return false;
    acedInitGet(0, L"Inizio Fine _ Group End");
    ACHAR option[ACED_INPUT_BUFFER] = {};
    const int status = acedGetKword(L"Opzione: ", option);
    runs.push_back(std::wstring(typed) + L" " + (status == RTNORM ? option : L"?"));
    return true;
  }

 private:
  duvrak::test::InstalledHost installed_{*this};
};

TEST(DvUndoGroup, RunsTheHostsUndoWithGroupThenEnd) {
  UndoHost host;
  duvrak::test::ScriptedInput input{};
  EXPECT_EQ(DvUndoBegin(), RTNORM);
  EXPECT_EQ(DvUndoEnd(), RTNORM);
  EXPECT_THAT(host.runs, ElementsAre(L"_.UNDO Group", L"_.UNDO End"));
  EXPECT_EQ(input.transcript(), L"Comando: _.UNDO\nOpzione: _GROUP\nComando: _.UNDO\nOpzione: _END\n");
}

TEST(DvUndoGroup, PassesOnTheStatusOfAHostWithoutUndo) {
  UndoHost host;
  host.knowsUndo = false;
  duvrak::test::ScriptedInput input{};
  EXPECT_EQ(DvUndoBegin(), RTERROR);
  EXPECT_EQ(DvUndoEnd(), RTERROR);
}

}  // namespace
