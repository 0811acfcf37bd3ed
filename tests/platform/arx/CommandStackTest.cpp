/*
 * Exercises the command stack reached through acedRegCmds. The tests add commands under groups and
 * look them up ignoring case, by global and by local name. They check that duplicates and
 * malformed input are refused and that the top group wins a name two groups share. They also cover
 * removal by group, by command or by owning module, iteration order, and running a command with
 * its module and resource handle current. The handlers write into file-level globals that SetUp
 * clears, and TearDown removes both test groups, so each test starts with neither group on the
 * stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "aced.h"
#include "afxwin.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/ArxCommands.h"
#include "duvrak/ArxDocuments.h"

namespace {

using duvrak::test::PrintTo;

// Names appended by the handlers in call order; SetUp empties it before each test.
std::vector<std::wstring> ran;
// Filled by showStatus with the resource handle and application name current while it runs.
HINSTANCE resourcesDuringCall = nullptr;
std::wstring moduleDuringCall;

void insertZone() { ran.emplace_back(L"insert"); }
void eraseZone() { ran.emplace_back(L"erase"); }
void showStatus() {
  resourcesDuringCall = AfxGetResourceHandle();
  moduleDuringCall = acedGetAppName();
}

// Test groups, also used to filter iteration so that other groups on the stack are ignored.
constexpr const ACHAR* kZoning = L"Test_Zoning";
constexpr const ACHAR* kTools = L"Test_Tools";

class CommandStack : public ::testing::Test {
 protected:
  void SetUp() override { ran.clear(); }
  void TearDown() override {
    stack().removeGroup(kZoning);
    stack().removeGroup(kTools);
  }

  // acedRegCmds is dereferenced unchecked, so the stack must exist before any test runs.
  static AcEdCommandStack& stack() { return *acedRegCmds; }
  // Registers a command whose global and local names are both `name`, modal unless other flags are
  // given.
  static Acad::ErrorStatus add(const ACHAR* group, const ACHAR* name, AcRxFunctionPtr function,
                               Adesk::Int32 flags = ACRX_CMD_MODAL) {
    return stack().addCommand(group, name, name, flags, function);
  }
};

TEST_F(CommandStack, AddsCommandsAndFindsThemWithoutCase) {
  ASSERT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
  // All three spellings resolve to one command, whose global name keeps the case it was added
  // with.
  for (const ACHAR* spelling : {L"Zavotrek_InserZona", L"ZAVOTREK_INSERZONA", L"zavotrek_inserzona"}) {
    AcEdCommand* command = stack().lookupCmd(spelling, true);
    ASSERT_NE(command, nullptr) << spelling;
    EXPECT_STREQ(command->globalName(), L"Zavotrek_InserZona");
    // The local lookup finds the same object because the local name equals the global one here.
    EXPECT_EQ(stack().lookupLocalCmd(spelling), command);
  }
  // A name one letter short finds nothing, so only whole names match; a null name finds nothing
  // either.
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_InserZon"), nullptr);
  EXPECT_EQ(stack().lookupGlobalCmd(nullptr), nullptr);
}

TEST_F(CommandStack, RefusesADuplicateNameInTheSameGroup) {
  ASSERT_EQ(add(kZoning, L"IZ", insertZone), Acad::eOk);
  // Duplicates are checked ignoring case within the group. A refused add leaves the first handler
  // in place, which running it below proves.
  EXPECT_EQ(add(kZoning, L"IZ", eraseZone), Acad::eDuplicateKey);
  EXPECT_EQ(add(kZoning, L"iz", eraseZone), Acad::eDuplicateKey);
  // A new local name equal, ignoring case, to an existing command's name is refused as well.
  EXPECT_EQ(stack().addCommand(kZoning, L"Other", L"Iz", ACRX_CMD_MODAL, eraseZone), Acad::eDuplicateKey);
  stack().lookupGlobalCmd(L"IZ")->functionAddr()();
  EXPECT_EQ(ran, std::vector<std::wstring>{L"insert"});
}

TEST_F(CommandStack, TheGroupOnTopWinsANameHeldByTwoGroups) {
  ASSERT_EQ(add(kZoning, L"SHARED", insertZone), Acad::eOk);
  ASSERT_EQ(add(kTools, L"SHARED", eraseZone), Acad::eOk);
  // kTools was added after kZoning, so its group is on top and its handler wins.
  EXPECT_EQ(stack().lookupGlobalCmd(L"shared")->functionAddr(), eraseZone);
  ASSERT_EQ(stack().popGroupToTop(kZoning), Acad::eOk);
  EXPECT_EQ(stack().lookupGlobalCmd(L"shared")->functionAddr(), insertZone);
  // Removing the group now on top exposes kTools' command again.
  ASSERT_EQ(stack().removeGroup(kZoning), Acad::eOk);
  EXPECT_EQ(stack().lookupGlobalCmd(L"shared")->functionAddr(), eraseZone);
}

struct AliasCase {
  const ACHAR* alias;
  const ACHAR* fullName;
};

class CommandAliases : public CommandStack, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(CommandAliases, RunTheSameHandler) {
  const AliasCase& c = GetParam();
  ASSERT_EQ(add(kZoning, c.fullName, insertZone), Acad::eOk);
  ASSERT_EQ(add(kZoning, c.alias, insertZone), Acad::eOk);
  // The alias and the full name are separate command objects that share one handler.
  const AcEdCommand* full = duvrak::findTypedCommand(c.fullName);
  const AcEdCommand* alias = duvrak::findTypedCommand(c.alias);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(alias, nullptr);
  EXPECT_NE(full, alias);
  duvrak::runCommand(*full);
  duvrak::runCommand(*alias);
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"insert", L"insert"}));
}

INSTANTIATE_TEST_SUITE_P(Zoning, CommandAliases,
                         ::testing::Values(AliasCase{L"IZ", L"Zavotrek_InserZona"},
                                           AliasCase{L"EZ", L"Zavotrek_EraseZona"},
                                           AliasCase{L"WS", L"Zavotrek_WriteShape"}));

TEST_F(CommandStack, RemoveGroupRemovesOnlyItsGroup) {
  ASSERT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
  ASSERT_EQ(add(kZoning, L"Zavotrek_EraseZona", eraseZone), Acad::eOk);
  ASSERT_EQ(add(kTools, L"Zavotrek_PolyJoin", eraseZone), Acad::eOk);

  // Group names match ignoring case: "TEST_ZONING" removes the group added as "Test_Zoning".
  EXPECT_EQ(stack().removeGroup(L"TEST_ZONING"), Acad::eOk);
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_InserZona"), nullptr);
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_EraseZona"), nullptr);
  EXPECT_NE(stack().lookupGlobalCmd(L"Zavotrek_PolyJoin"), nullptr);
  // The group is gone, so a second removal reports no such key; TearDown's removal of it gets the
  // same status.
  EXPECT_EQ(stack().removeGroup(kZoning), Acad::eKeyNotFound);
  // A name freed by the removal can be added again.
  EXPECT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
}

TEST_F(CommandStack, RemoveCmdRemovesOneCommand) {
  ASSERT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
  ASSERT_EQ(add(kZoning, L"IZ", insertZone), Acad::eOk);
  EXPECT_EQ(stack().removeCmd(kZoning, L"iz"), Acad::eOk);
  EXPECT_EQ(stack().lookupGlobalCmd(L"IZ"), nullptr);
  EXPECT_NE(stack().lookupGlobalCmd(L"Zavotrek_InserZona"), nullptr);
  EXPECT_EQ(stack().removeCmd(kZoning, L"IZ"), Acad::eKeyNotFound);
  // removeCmd is scoped to its group: the command exists, but not under kTools.
  EXPECT_EQ(stack().removeCmd(kTools, L"Zavotrek_InserZona"), Acad::eKeyNotFound);
}

struct InvalidAddCase {
  const char* label;
  const ACHAR* group;
  const ACHAR* name;
  AcRxFunctionPtr function;
};

// Lets gtest show a case by its label instead of its raw fields.
void PrintTo(const InvalidAddCase& c, std::ostream* out) { *out << c.label; }

class InvalidCommands : public CommandStack, public ::testing::WithParamInterface<InvalidAddCase> {};

TEST_P(InvalidCommands, AreRefusedAsInvalidInput) {
  const InvalidAddCase& c = GetParam();
  EXPECT_EQ(stack().addCommand(c.group, c.name, c.name, ACRX_CMD_MODAL, c.function), Acad::eInvalidInput);
  // A refused add does not create the group as a side effect.
  EXPECT_EQ(stack().removeGroup(kZoning), Acad::eKeyNotFound);
}

INSTANTIATE_TEST_SUITE_P(Refused, InvalidCommands,
                         ::testing::Values(InvalidAddCase{"no group", nullptr, L"IZ", insertZone},
                                           InvalidAddCase{"empty name", kZoning, L"", insertZone},
                                           InvalidAddCase{"no name", kZoning, nullptr, insertZone},
                                           InvalidAddCase{"blank in name", kZoning, L"Inser Zona", insertZone},
                                           InvalidAddCase{"tab in name", kZoning, L"Inser\tZona", insertZone},
                                           InvalidAddCase{"no function", kZoning, L"IZ", nullptr}));

TEST_F(CommandStack, KeepsFlagsCodesAndTheAddedCommand) {
  AcEdCommand* added = nullptr;
  // Global name "Zavotrek_Status", local name "Stato", transparent, function code 42; the last
  // argument receives the new command.
  ASSERT_EQ(stack().addCommand(kZoning, L"Zavotrek_Status", L"Stato", ACRX_CMD_TRANSPARENT, showStatus, nullptr, 42,
                               nullptr, &added),
            Acad::eOk);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(stack().lookupLocalCmd(L"STATO"), added);
  // The local name is found only by the local lookup, never by the global one.
  EXPECT_EQ(stack().lookupGlobalCmd(L"Stato"), nullptr);
  EXPECT_EQ(added->commandFlags() & ACRX_CMD_TRANSPARENT, ACRX_CMD_TRANSPARENT);
  EXPECT_EQ(added->functionCode(), 42);
  // Under the underscore prefix only the global name matches: "_Zavotrek_Status" finds the command
  // and "._stato" does not. Without a prefix either name works, and a lone "_" finds nothing.
  EXPECT_EQ(duvrak::findTypedCommand(L"_Zavotrek_Status"), added);
  EXPECT_EQ(duvrak::findTypedCommand(L"._stato"), nullptr);
  EXPECT_EQ(duvrak::findTypedCommand(L"stato"), added);
  EXPECT_EQ(duvrak::findTypedCommand(L"Zavotrek_Status"), added);
  EXPECT_EQ(duvrak::findTypedCommand(L"_"), nullptr);
}

TEST_F(CommandStack, IteratesGroupsFromTheTopDown) {
  ASSERT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
  ASSERT_EQ(add(kZoning, L"IZ", insertZone), Acad::eOk);
  ASSERT_EQ(add(kTools, L"Zavotrek_PolyJoin", eraseZone), Acad::eOk);
  std::vector<std::pair<std::wstring, std::wstring>> listed;
  // The unique_ptr deletes the iterator when the test ends.
  const std::unique_ptr<AcEdCommandIterator> it(stack().iterator());
  for (; !it->done(); it->next()) {
    const std::wstring group = it->commandGroup();
    if (group == kZoning || group == kTools) {
      listed.emplace_back(group, it->command()->globalName());
    }
  }
  // kTools, added last, sits on top and is listed first; within kZoning, commands come in the
  // order they were added.
  EXPECT_EQ(listed, (std::vector<std::pair<std::wstring, std::wstring>>{{kTools, L"Zavotrek_PolyJoin"},
                                                                        {kZoning, L"Zavotrek_InserZona"},
                                                                        {kZoning, L"IZ"}}));
}

TEST_F(CommandStack, CommandsBelongToTheModuleThatAddedThem) {
  duvrak::ArxApplications& modules = duvrak::arxApplications();
  duvrak::ArxApplication& module = modules.add(L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx");
  {
    // While the scope lives, the module is current, so the command added here records its appId;
    // the one added after the scope records none.
    const duvrak::ArxApplications::CurrentScope loading(modules, &module);
    ASSERT_EQ(add(kZoning, L"Zavotrek_InserZona", insertZone), Acad::eOk);
  }
  ASSERT_EQ(add(kTools, L"Zavotrek_PolyJoin", eraseZone), Acad::eOk);
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_InserZona")->commandApp(), module.appId());
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_PolyJoin")->commandApp(), nullptr);

  // Only the module's commands are removed; the count returned is 1.
  EXPECT_EQ(duvrak::removeCommandsOfApplication(module.appId()), 1u);
  EXPECT_EQ(stack().lookupGlobalCmd(L"Zavotrek_InserZona"), nullptr);
  EXPECT_NE(stack().lookupGlobalCmd(L"Zavotrek_PolyJoin"), nullptr);
  EXPECT_TRUE(modules.remove(module.appId()));
}

TEST_F(CommandStack, RunsACommandWithItsModuleAndResourcesCurrent) {
  duvrak::ArxApplications& modules = duvrak::arxApplications();
  duvrak::ArxApplication& module = modules.add(L"C:\\Duvrak\\Zavotrek.arx");
  // The module's address gives a resource handle value that no other handle can equal.
  const auto resources = reinterpret_cast<HINSTANCE>(&module);
  {
    const duvrak::ArxApplications::CurrentScope loading(modules, &module);
    // Function code -1, with `resources` as the command's resource handle.
    ASSERT_EQ(stack().addCommand(kZoning, L"Zavotrek_Status", L"Zavotrek_Status", ACRX_CMD_TRANSPARENT, showStatus,
                                 nullptr, -1, resources),
              Acad::eOk);
  }
  // Noted so the test can check that runCommand restores the handle.
  const HINSTANCE before = AfxGetResourceHandle();
  // Cleared so that the check below can only pass on a value set by this run.
  resourcesDuringCall = nullptr;
  duvrak::runCommand(*stack().lookupGlobalCmd(L"Zavotrek_Status"));
  EXPECT_EQ(resourcesDuringCall, resources);
  EXPECT_EQ(moduleDuringCall, L"C:\\Duvrak\\Zavotrek.arx");
  // After the call the previous handle, an empty handle stack and no current module are all back.
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_EQ(duvrak::resourceHandleDepth(), 0u);
  EXPECT_EQ(modules.current(), nullptr);
  // TearDown removes groups only, so the module and its commands are cleaned up here.
  duvrak::removeCommandsOfApplication(module.appId());
  modules.remove(module.appId());
}

}  // namespace
