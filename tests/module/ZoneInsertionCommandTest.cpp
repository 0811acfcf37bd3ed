// The zone insertion command: the host's hatch limit while the chooser is open (the module's
// setting, normalised) and put back however the command ends; both command names, one handler.
#include "ZoneInsertionCommand.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "CommandTable.h"
#include "DrawingFixture.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "ZoneTableFixture.h"
#include "aced.h"
#include "duvrak/ArxDocuments.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

// The host's environment values, with every change written down in order.
class EnvironmentHost : public FakeHostServices {
 public:
  // The second argument is the support folder list; the runs below expect the transcript to report
  // the database as C:\Supporto\Zavotrek.mdb.
  EnvironmentHost() : FakeHostServices(L"C:\\CADHost", {L"C:\\Supporto"}) {}

  // A name never set gives nullopt rather than an empty string, so a host with no MaxHatch reads
  // as having no value at all.
  std::optional<std::wstring> environmentValue(std::wstring_view name) const override {
    const auto found = values.find(std::wstring(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  // Every write is both stored and appended to the log, and it always reports success. Repeated
  // writes of the same value each leave an entry, so tests can check the exact count and order.
  bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) override {
    values[std::wstring(name)] = std::wstring(value);
    changes.emplace_back(name, value);
    return true;
  }

  // Current value per name; tests seed MaxHatch here before running the command, so there is a
  // value to restore.
  std::map<std::wstring, std::wstring> values;
  // Every write in call order, including names other than MaxHatch, which hatchLimitChanges
  // filters out.
  std::vector<std::pair<std::wstring, std::wstring>> changes;
};

// The fixture gives the command an open drawing, and tears down whatever MaxHatch setting a case
// wrote.
class ZoneInsertionCommand : public ZoneTableTest {
 protected:
  ZoneInsertionCommand() {
    // Creates the folder that the drawing path C:\Progetti\Tavola.dxf points into before the
    // document is opened.
    prefix_.makeFolder("drive_c/Progetti");
    document_ = openDocument(std::make_unique<DrawingDocument>(L"C:\\Progetti\\Tavola.dxf"));
  }
  // Resets the module's MaxHatch setting to 1000000 so that a value written by one case does not
  // carry over to the next.
  ~ZoneInsertionCommand() override {
    closeDocument(document_);
    g_globVar.setString(L"Zavotrek", L"MaxHatch", L"1000000");
  }

  // A one-row ZNT table is enough for the command to reach the chooser; without a database it
  // stops earlier (see AMissingDatabaseLeavesTheHatchLimitUntouched).
  void createZoneTable() {
    createDatabase(
        {L"CREATE TABLE ZNT (Tipologia TEXT(1), Sistema TEXT(50), SottoSistema TEXT(50), Zona TEXT(20), "
         L"Descrizione TEXT(100), AttReq YESNO, NomeBlocco TEXT(50))",
         L"INSERT INTO ZNT VALUES ('P', 'Residenziale', 'Esistente', 'B1', 'Completamento', 0, NULL)"});
  }

  // The hatch-limit changes the command made, in order.
  std::vector<std::pair<std::wstring, std::wstring>> hatchLimitChanges() const {
    // Keeps only MaxHatch entries, in their original order, so other environment writes do not
    // disturb the pair comparisons.
    std::vector<std::pair<std::wstring, std::wstring>> changes;
    for (const auto& change : environment_.changes) {
      if (change.first == L"MaxHatch") changes.push_back(change);
    }
    return changes;
  }

  // Runs the command with the settings store as it is; whether the host got the default limit
  // while the chooser was open and its own value back afterwards.
  bool runGivesTheDefaultLimit();

  // Must be declared before installedEnvironment_, which is built from a reference to it; members
  // are constructed in declaration order.
  EnvironmentHost environment_;
  InstalledHost installedEnvironment_{environment_};
  AcApDocument* document_ = nullptr;
};

struct HatchLimitCase {
  const char* name;
  const wchar_t* setting;
  const wchar_t* limit;  // what the host holds while the chooser is open
};

class HatchLimits : public testing::TestWithParam<HatchLimitCase> {};

// A setting from 1000 to 2000000 inclusive passes through; anything else becomes "10000". A
// setting whose leading number is in range comes back verbatim: "5000xyz" stays "5000xyz" and "
// +5000" keeps its blanks and sign.
TEST_P(HatchLimits, OutOfRangeOrNonNumericSettingsBecomeTenThousand) {
  EXPECT_STREQ(zoneHatchLimit(GetParam().setting), GetParam().limit);
}

// Each bound is tested on both sides: 999 and 1000, 2000000 and 2000001.
INSTANTIATE_TEST_SUITE_P(
    Table, HatchLimits,
    testing::Values(HatchLimitCase{"theDefault", L"1000000", L"1000000"},
                    HatchLimitCase{"belowTheLowest", L"999", L"10000"}, HatchLimitCase{"theLowest", L"1000", L"1000"},
                    HatchLimitCase{"theHighest", L"2000000", L"2000000"},
                    HatchLimitCase{"aboveTheHighest", L"2000001", L"10000"},
                    HatchLimitCase{"farTooLarge", L"99999999999999999999", L"10000"},
                    HatchLimitCase{"negative", L"-5000", L"10000"}, HatchLimitCase{"notANumber", L"abc", L"10000"},
                    HatchLimitCase{"empty", L"", L"10000"}, HatchLimitCase{"numberWithATail", L"5000xyz", L"5000xyz"},
                    HatchLimitCase{"blanksAndSignFirst", L"  +5000", L"  +5000"}),
    [](const testing::TestParamInfo<HatchLimitCase>& info) { return std::string(info.param.name); });

// Runs a subset of the same table through the real command, so normalisation is checked end to
// end.
class HatchLimitRuns : public ZoneInsertionCommand, public testing::WithParamInterface<HatchLimitCase> {};

TEST_P(HatchLimitRuns, HoldWhileTheChooserIsOpenAndArePutBack) {
  const HatchLimitCase& c = GetParam();
  createZoneTable();
  // 250000 differs from every case's limit, so the restoring write can be told apart from the
  // first one.
  environment_.values[L"MaxHatch"] = L"250000";
  ASSERT_EQ(g_globVar.setString(L"Zavotrek", L"MaxHatch", c.setting), RTNORM);
  ScriptedInput input{L"@cancel"};
  InserZona();
  // Exactly two writes: the normalised limit when the chooser opens, then the host's previous
  // 250000.
  EXPECT_THAT(hatchLimitChanges(), ElementsAre(Pair(L"MaxHatch", c.limit), Pair(L"MaxHatch", L"250000")));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Database: C:\\Supporto\\Zavotrek.mdb"));
  // An unconsumed @cancel would mean the command never reached the chooser.
  EXPECT_FALSE(input.nextLine().has_value()) << "the chooser took its @cancel";
}

INSTANTIATE_TEST_SUITE_P(Table, HatchLimitRuns,
                         testing::Values(HatchLimitCase{"inRange", L"1500000", L"1500000"},
                                         HatchLimitCase{"belowTheLowest", L"999", L"10000"},
                                         HatchLimitCase{"aboveTheHighest", L"2000001", L"10000"},
                                         HatchLimitCase{"notANumber", L"abc", L"10000"},
                                         HatchLimitCase{"numberWithATail", L"5000xyz", L"5000xyz"}),
                         [](const testing::TestParamInfo<HatchLimitCase>& info) {
                           return std::string(info.param.name);
                         });

// The settings store keeps a key once read, so a run without the setting needs a process whose
// store has never read it.
TEST_F(ZoneInsertionCommand, WithoutASettingTheHostGetsTheDefaultLimit) {
  // The "threadsafe" style re-executes the test binary and runs only this test in the child, so
  // the child's settings store starts unread; the forking style would inherit this process's
  // store.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only when the run saw the expected writes; the empty pattern matches
  // any stderr.
  EXPECT_EXIT(std::exit(runGivesTheDefaultLimit() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// No MaxHatch setting is written here, so the command falls back to 1000000.
bool ZoneInsertionCommand::runGivesTheDefaultLimit() {
  createZoneTable();
  environment_.values[L"MaxHatch"] = L"250000";
  ScriptedInput input{L"@cancel"};
  InserZona();
  const std::vector<std::pair<std::wstring, std::wstring>> expected{{L"MaxHatch", L"1000000"},
                                                                    {L"MaxHatch", L"250000"}};
  return hatchLimitChanges() == expected;
}

// The host starts with no MaxHatch; the second write puts back 100000 rather than leaving the name
// unset.
TEST_F(ZoneInsertionCommand, AHostWithoutAValueIsLeftWithItsDefaultNotWithout) {
  createZoneTable();
  ScriptedInput input{L"@cancel"};
  InserZona();
  // Asserted first so the final-value check only runs when both writes happened.
  ASSERT_EQ(hatchLimitChanges().size(), 2u);
  EXPECT_EQ(environment_.values[L"MaxHatch"], L"100000");
}

// Without createZoneTable there is no database; @ok dismisses the message, the chooser titled
// "Zavotrek - Codifica tematismi" never opens, and no limit is written.
TEST_F(ZoneInsertionCommand, AMissingDatabaseLeavesTheHatchLimitUntouched) {
  environment_.values[L"MaxHatch"] = L"250000";
  ScriptedInput input{L"@ok"};
  InserZona();
  EXPECT_THAT(hatchLimitChanges(), IsEmpty());
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Il database 'Zavotrek.mdb' non è disponibile."));
  EXPECT_THAT(shown, Not(HasSubstr(L"Zavotrek - Codifica tematismi")));
}

TEST_F(ZoneInsertionCommand, AnEndThatIsNoCancelStillPutsTheLimitBack) {
  createZoneTable();
  environment_.values[L"MaxHatch"] = L"250000";
  // A strict run stops at the chooser when the next line is no action for it.
  ScriptedInput input{L"LINE"};
  // The exception leaves InserZona, yet the second pair shows the limit was still restored on the
  // way out.
  EXPECT_THROW(InserZona(), StrictInputStop);
  EXPECT_THAT(hatchLimitChanges(), ElementsAre(Pair(L"MaxHatch", L"1000000"), Pair(L"MaxHatch", L"250000")));
}

TEST_F(ZoneInsertionCommand, BothCommandNamesRunTheSameHandler) {
  // The table ends with a row whose name is null; names are matched without regard to case.
  for (const wchar_t* name : {L"Zavotrek_InserZona", L"IZ"}) {
    const ZavotrekCommand* row = gZavotrekCommands;
    while (row->name != nullptr && _wcsicmp(row->name, name) != 0) ++row;
    // Stops before row->handler would be read from the terminating row.
    ASSERT_NE(row->name, nullptr) << name;
    EXPECT_EQ(row->handler, &InserZona) << name;
    EXPECT_EQ(row->flags, ACRX_CMD_MODAL) << name;
  }
}

}  // namespace
}  // namespace duvrak::test
