/*
 * Checks that registerCommands adds each row of a ZavotrekCommand table to ZAVOTREK_COMMAND_GROUP,
 * and that a row's name reaches its handler in any letter case. It also checks that a refused row
 * is reported while the other rows still register. TearDown removes the group after every test, so
 * names left over from one test do not come back as duplicates in the next. The handlers only
 * increment global counters, which each check compares before and after a call.
 */
#include "CommandTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedInput.h"
#include "aced.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// These are never reset between tests, so checks compare against the value read just before the
// call.
int gInsertCalls = 0;
int gEraseCalls = 0;
void insertZone() { ++gInsertCalls; }
void eraseZone() { ++gEraseCalls; }

// The row with a null name ends the table, and the loops in registration and removal stop there.
const ZavotrekCommand kTable[] = {
    {_T("Zavotrek_InserZona"), ACRX_CMD_MODAL, insertZone},
    {_T("IZ"), ACRX_CMD_MODAL, insertZone},
    {_T("Zavotrek_EraseZona"), ACRX_CMD_MODAL, eraseZone},
    {_T("EZ"), ACRX_CMD_TRANSPARENT, eraseZone},
    {nullptr, 0, nullptr},
};

class CommandRegistration : public ::testing::Test {
 protected:
  void TearDown() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }
};

TEST_F(CommandRegistration, AliasesRunTheSameHandler) {
  ScriptedInput input{};
  registerCommands(kTable);
  EXPECT_EQ(input.transcript(), L"");

  struct AliasCase {
    const wchar_t* name;
    int* counter;
  };
  // The mixed-case names show that lookup ignores case for both long names and aliases.
  const AliasCase cases[] = {{L"Zavotrek_InserZona", &gInsertCalls},
                             {L"iz", &gInsertCalls},
                             {L"ZAVOTREK_ERASEZONA", &gEraseCalls},
                             {L"Ez", &gEraseCalls}};
  for (const AliasCase& c : cases) {
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(c.name);
    ASSERT_NE(command, nullptr) << c.name;
    const int before = *c.counter;
    command->functionAddr()();
    EXPECT_EQ(*c.counter, before + 1) << c.name;
  }
  // Flags belong to each row, so the alias EZ is transparent while Zavotrek_EraseZona stays modal.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"EZ")->commandFlags(), ACRX_CMD_TRANSPARENT);
}

TEST_F(CommandRegistration, ARefusedRowIsReportedAndTheOthersAreRegistered) {
  const ZavotrekCommand withDuplicate[] = {
      {_T("Zavotrek_InserZona"), ACRX_CMD_MODAL, insertZone},
      {_T("Zavotrek_InserZona"), ACRX_CMD_MODAL, eraseZone},
      {_T("EZ"), ACRX_CMD_MODAL, eraseZone},
      {nullptr, 0, nullptr},
  };
  ScriptedInput input{};
  registerCommands(withDuplicate);
  // The second row with the same name is refused with eDuplicateKey and gives one line, but the
  // next row is still registered.
  EXPECT_EQ(input.transcript(), L"addCommand(Zavotrek_InserZona) es=eDuplicateKey\n");
  // The first registration keeps its handler, so insertZone stays in place rather than eraseZone.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"Zavotrek_InserZona")->functionAddr(), &insertZone);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"EZ"), nullptr);
}

TEST_F(CommandRegistration, RemovingTheGroupRemovesEveryCommand) {
  ScriptedInput input{};
  registerCommands(kTable);
  ASSERT_EQ(acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP), Acad::eOk);
  for (const ZavotrekCommand* row = kTable; row->name != nullptr; ++row) {
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(row->name), nullptr) << row->name;
  }
}

}  // namespace
