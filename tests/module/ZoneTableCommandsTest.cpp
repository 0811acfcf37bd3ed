// The zone table as a whole: which columns are user scale-factor columns, the statement that
// clears them (names written as identifiers, a condition appended by the caller binding the code),
// ResetFSUtente with its confirmation and count, and EditIni choosing the zone table of the drawing
// and of the drawings opened after it.
#include "ZoneTableCommands.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BoundQuery.h"
#include "CasePrinter.h"
#include "CommandTable.h"
#include "DocData.h"
#include "DrawingFixture.h"
#include "DrawingLoad.h"
#include "FileContent.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "UserScaleColumns.h"
#include "ZoneTableFixture.h"
#include "ZoneTableText.h"
#include "duvrak/ArxDocuments.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

struct ColumnCase {
  const wchar_t* column;
  bool user;
};

class UserScaleColumnNames : public ::testing::TestWithParam<ColumnCase> {};

// A user column is "DFS", exactly one digit, then "U", or ScalaBloccoU or TipoLineaScalaU,
// compared without case. DFS0U counts; DFS12U (two digits) and DFSXU do not.
TEST_P(UserScaleColumnNames, AreDfsDigitUAndTheTwoNamedOnesWithoutCase) {
  EXPECT_EQ(isUserScaleColumn(GetParam().column), GetParam().user);
}

INSTANTIATE_TEST_SUITE_P(Table, UserScaleColumnNames,
                         ::testing::Values(ColumnCase{L"DFS1U", true}, ColumnCase{L"dfs5u", true},
                                           ColumnCase{L"DFS0U", true}, ColumnCase{L"DFS12U", false},
                                           ColumnCase{L"DFSXU", false}, ColumnCase{L"DFS1", false},
                                           ColumnCase{L"ScalaBloccoU", true}, ColumnCase{L"SCALABLOCCOU", true},
                                           ColumnCase{L"TipoLineaScalaU", true}, ColumnCase{L"ScalaBlocco", false},
                                           ColumnCase{L"TipoLineaScala", false}, ColumnCase{L"Zona", false}),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) {
                           // Parameter names are built by narrowing each wide character, which
                           // only works because every column name here is ASCII.
                           std::string name;
                           for (const wchar_t* c = info.param.column; *c != L'\0'; ++c) name += static_cast<char>(*c);
                           return name;
                         });

// DFS1 and DFS12U are columns that are not user columns, and ScalaBloccoU sits between DFS1U and
// DFS2U, so the reset must follow the table's column order.
constexpr const wchar_t* kZoneTable =
    L"CREATE TABLE ZNT (Zona TEXT(50), Descrizione TEXT(255), DFS1 DOUBLE, DFS1U DOUBLE, DFS12U DOUBLE, "
    L"ScalaBloccoU DOUBLE, DFS2U DOUBLE, DFS3U DOUBLE, DFS4U DOUBLE, DFS5U DOUBLE, TipoLineaScalaU DOUBLE)";
// Rows D'Annunzio and D let a bound reset show it matched the exact code and not a prefix.
constexpr const wchar_t* kZoneRows[] = {
    L"INSERT INTO ZNT VALUES ('B1', 'Bosco', 4, 1.5, 7, 2, 1, 1, 1, 1, 3)",
    L"INSERT INTO ZNT VALUES ('D''Annunzio', 'Piazza', 4, 2.5, 7, 2, 1, 1, 1, 1, 3)",
    L"INSERT INTO ZNT VALUES ('D', 'Piazzetta', 4, 0.5, 7, 2, 1, 1, 1, 1, 3)",
};

class ZoneTableCommands : public ZoneTableTest {
 protected:
  ZoneTableCommands() {
    prefix_.makeFolder("drive_c/Progetti");
    // The settings file and the cached value both say ZNT, so the tests start with the file and
    // the cache agreeing.
    prefix_.writeFile("drive_c/Supporto/Zavotrek.ini", "[Zavotrek]\ntable=ZNT\n");
    g_globVar.setString(L"Zavotrek", L"table", L"ZNT");
    // ZNT_Variante has no user columns and Altre is a table that is not a zone table; both appear
    // in EditIni's list.
    createDatabase({kZoneTable, kZoneRows[0], kZoneRows[1], kZoneRows[2],
                    L"CREATE TABLE ZNT_Variante (Zona TEXT(50), Descrizione TEXT(255), DFS1 DOUBLE)",
                    L"INSERT INTO ZNT_Variante VALUES ('B1', 'Bosco', 4)", L"CREATE TABLE Altre (Nome TEXT(20))"});
    document_ = openDocument(std::make_unique<DrawingDocument>(L"C:\\Progetti\\Tavola.dxf"));
  }
  ~ZoneTableCommands() override {
    closeDocument(document_);
    // Restores the cached table name, which EditIni may have changed.
    g_globVar.setString(L"Zavotrek", L"table", L"ZNT");
  }

  // The values of the columns of the zone's row, as text ("NULL" for NULL), comma-separated.
  std::wstring row(const wchar_t* code, const wchar_t* columns =
                                            L"DFS1U, DFS2U, DFS5U, DFS12U, ScalaBloccoU, "
                                            L"TipoLineaScalaU, DFS1") {
    // Each call opens and closes its own connection rather than sharing one with the code under
    // test.
    _ConnectionPtr connection = openDirectly();
    const std::wstring text = zoneRowText(connection, code, columns);
    connection->Close();
    return text;
  }

  std::string settingsFile() const { return readFile(prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.ini"); }

  AcApDocument* document_ = nullptr;
};

TEST_F(ZoneTableCommands, TheResetStatementNamesEveryUserColumnInTheTablesOrder) {
  _ConnectionPtr connection = openDirectly();
  CString statement;
  // The statement has no WHERE clause; callers add one when they want fewer rows.
  ASSERT_TRUE(BuildUserScaleReset(connection, L"ZNT", statement));
  EXPECT_STREQ(statement,
               L"UPDATE [ZNT] SET [DFS1U] = NULL, [ScalaBloccoU] = NULL, [DFS2U] = NULL, [DFS3U] = NULL, "
               L"[DFS4U] = NULL, [DFS5U] = NULL, [TipoLineaScalaU] = NULL");
  // A table with no user columns gives false; the statement's contents are then not checked.
  EXPECT_FALSE(BuildUserScaleReset(connection, L"ZNT_Variante", statement)) << "a table without user columns";
  connection->Close();
}

TEST_F(ZoneTableCommands, ResetFSUtenteClearsEveryUserColumnOfEveryRowAndCountsTheRows) {
  ScriptedInput input{L"@answer yes"};
  resetFSUtente();
  EXPECT_THAT(input.transcript(), HasSubstr(L"Azzerare tutti i fattori di scala modificati dall'utente?"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"\n3 record azzerati.\n"));
  for (const wchar_t* code : {L"B1", L"D'Annunzio", L"D"}) {
    // Both DFS12U (7) and DFS1 (4) keep their values.
    EXPECT_EQ(row(code), L"NULL,NULL,NULL,7,NULL,NULL,4") << code << ": DFS12U and DFS1 are no user columns";
  }
}

// "no" prints "*Annullato*". The absence of a "Database:" line shows the command stopped at the
// question, and B1 keeps all its values.
TEST_F(ZoneTableCommands, ResetFSUtenteAnsweredNoIsCancelledWithoutABeepAndTouchesNothing) {
  ScriptedInput input{L"@answer no"};
  resetFSUtente();
  EXPECT_THAT(input.transcript(), HasSubstr(L"\n*Annullato*\n"));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"Database:")));
  EXPECT_EQ(row(L"B1"), L"1.5,1,1,7,2,3,4");
}

TEST_F(ZoneTableCommands, ResetFSUtenteOnATableWithoutUserColumnsAddsThemEmptyAndCountsNothing) {
  // The zone table is switched through the document's data, not the settings file.
  CurDocData()->m_tableName = L"ZNT_Variante";
  ScriptedInput input{L"@answer yes"};
  resetFSUtente();
  // The database line appears but no count does. The later query succeeds only because the four
  // user columns now exist, with every value NULL.
  EXPECT_THAT(input.transcript(), HasSubstr(L"Database: C:\\Supporto\\Zavotrek.mdb\n"));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"record azzerati")));
  _ConnectionPtr connection = openDirectly();
  _RecordsetPtr row = query(connection, L"SELECT DFS1U, DFS5U, ScalaBloccoU, TipoLineaScalaU FROM ZNT_Variante");
  EXPECT_EQ(rowText(row), L"NULL,NULL,NULL,NULL");
  row->Close();
  connection->Close();
}

TEST_F(ZoneTableCommands, AResetRestrictedToOneBoundCodeClearsOnlyThatRow) {
  _ConnectionPtr connection = openDirectly();
  CString statement;
  ASSERT_TRUE(BuildUserScaleReset(connection, L"ZNT", statement));
  // The code is a bound parameter, so the apostrophe in D'Annunzio needs no quoting.
  statement += L" WHERE [Zona] = ?";
  // One affected row: D, which shares the "D" prefix, keeps 0.5, and B1 keeps 1.5.
  EXPECT_EQ(ExecuteBoundStatement(connection, statement, {{L"Zona", L"D'Annunzio"}}), 1);
  connection->Close();
  EXPECT_EQ(row(L"D'Annunzio"), L"NULL,NULL,NULL,7,NULL,NULL,4");
  EXPECT_EQ(row(L"D"), L"0.5,1,1,7,2,3,4");
  EXPECT_EQ(row(L"B1"), L"1.5,1,1,7,2,3,4");
}

TEST_F(ZoneTableCommands, EditIniOffersTheTablesSortedWithTheDrawingsOneChosen) {
  ScriptedInput input{L"@cancel"};
  editIni();
  EXPECT_THAT(input.transcript(), HasSubstr(L"Dialogo \"Configurazione\" (206)"));
  // The tables are listed in name order, with "*" marking the drawing's current table.
  EXPECT_THAT(input.transcript(), HasSubstr(L"    #0 \"Altre\"\n    #1 \"ZNT\" *\n    #2 \"ZNT_Variante\"\n"));
  EXPECT_STREQ(CurDocData()->m_tableName, L"ZNT") << "Cancel changes nothing";
}

TEST_F(ZoneTableCommands, EditIniWritesTheChoiceAndTheNextDrawingUsesIt) {
  // Selects ZNT_Variante in control 2051 and confirms with OK.
  ScriptedInput input{L"@select 2051 ZNT_Variante", L"@ok"};
  editIni();
  EXPECT_STREQ(CurDocData()->m_tableName, L"ZNT_Variante");
  EXPECT_THAT(settingsFile(), HasSubstr("table=ZNT_Variante"));

  // The second drawing has to pick up the new table from the written settings.
  AcApDocument* next = openDocument(std::make_unique<DrawingDocument>(L"C:\\Progetti\\Altra.dxf"));
  {
    // This inner scope gives loadDwg its own empty script and ends it before the check below.
    ScriptedInput quiet{};
    loadDwg();
  }
  EXPECT_STREQ(CurDocData()->m_tableName, L"ZNT_Variante");
  closeDocument(next);
}

TEST_F(ZoneTableCommands, EditIniOnASettingsFileThatCannotBeWrittenSaysSoAndKeepsTheOldTable) {
  const std::filesystem::path settings = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.ini";
  const auto writable =
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;
  // Removing every write permission makes the save fail.
  std::filesystem::permissions(settings, writable, std::filesystem::perm_options::remove);
  // The script selects a table and clicks OK, dismisses the error with "@answer ok", then cancels
  // the dialog that stays open.
  ScriptedInput input{L"@select 2051 ZNT_Variante", L"@ok", L"@answer ok", L"@cancel"};
  editIni();
  // Only owner_write is restored, which is enough for the file to be read and rewritten later.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  EXPECT_THAT(input.transcript(), HasSubstr(L"Impossibile salvare i parametri della sezione \"Zavotrek\" nel file:\n"));
  EXPECT_FALSE(input.nextLine().has_value()) << "the dialog stayed open for the cancel";
  EXPECT_STREQ(CurDocData()->m_tableName, L"ZNT");
  // The cached value, like the file and the document, still holds ZNT.
  EXPECT_STREQ(g_globVar.getString(L"Zavotrek", L"table", L""), L"ZNT") << "the cache as the file";
  EXPECT_THAT(settingsFile(), HasSubstr("table=ZNT\n"));
}

TEST_F(ZoneTableCommands, EditIniWithoutAChoiceAsksForOneAndStaysOpen) {
  // A table name missing from the list leaves nothing selected when the dialog opens.
  CurDocData()->m_tableName = L"Inesistente";
  // Each @ok without a choice prompts "Selezionare una tabella." and keeps the dialog open; only
  // @cancel closes it.
  ScriptedInput input{L"@ok", L"@ok", L"@cancel"};
  editIni();
  EXPECT_THAT(input.transcript(), HasSubstr(L"Selezionare una tabella."));
  EXPECT_STREQ(CurDocData()->m_tableName, L"Inesistente");
  EXPECT_FALSE(input.nextLine().has_value()) << "the dialog stayed open for the last line";
}

TEST_F(ZoneTableCommands, TheCommandsJoinTheTableInItsOrder) {
  std::vector<std::wstring> names;
  // The table ends with a null name.
  for (const ZavotrekCommand* row = gZavotrekCommands; row->name != nullptr; ++row) names.push_back(row->name);
  // Gives a name's position, or names.size() when the name is absent.
  const auto at = [&names](const wchar_t* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at(L"Zavotrek_Help"), at(L"Zavotrek_EditIni"));
  // ResetFSUtente must come directly after EditIni.
  EXPECT_EQ(at(L"Zavotrek_EditIni") + 1, at(L"Zavotrek_ResetFSUtente"));
  EXPECT_LT(at(L"Zavotrek_ResetFSUtente"), at(L"Zavotrek_ImpScala"));
  EXPECT_LT(at(L"Zavotrek_ImpScala"), at(L"Zavotrek_InserZona"));
  EXPECT_LT(at(L"IZ"), at(L"Zavotrek_ModFSZona"));
  // A missing ModFSZona would give names.size(), so this checks that it is present.
  EXPECT_NE(at(L"Zavotrek_ModFSZona"), static_cast<std::ptrdiff_t>(names.size()));
}

}  // namespace
}  // namespace duvrak::test
