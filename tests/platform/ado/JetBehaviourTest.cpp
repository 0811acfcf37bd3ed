// The Jet behaviours the module relies on, over a small zone table: [bracketed] names, text
// compared and sorted without case (accented letters too), yes/no as -1/0, NULL, TOP, parameters.
#include <gmock/gmock.h>

#include "ZoneDatabaseFixture.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Fixture that fills a five-row table in its constructor through run, which uses a connection of
// its own, so every test then opens a fresh connection on an already populated file.
class JetBehaviour : public ZoneDatabaseTest {
 protected:
  JetBehaviour() {
    // The rows are chosen to sit close together: 'Area', 'àrea' and 'ÀREA2' differ only by case,
    // accent or suffix, AttReq mixes True/-1 with False/0 literals, and 'àrea' has a NULL scale,
    // as the query cases below need.
    run({L"CREATE TABLE [Zone Test] ([Zona] TEXT(20), [Descrizione] MEMO, [AttReq] YESNO, [ScalaBlocco] DOUBLE)",
         L"INSERT INTO [Zone Test] VALUES ('B1', 'Bosco', True, 1.5)",
         L"INSERT INTO [Zone Test] VALUES ('àrea', 'Area agricola', False, NULL)",
         L"INSERT INTO [Zone Test] VALUES ('Area', 'Area urbana', -1, 2)",
         L"INSERT INTO [Zone Test] VALUES ('zeta', 'Zona ''estrema''', 0, 0.25)",
         L"INSERT INTO [Zone Test] VALUES ('ÀREA2', 'Città', False, 3)"});
  }
};

// One row of the query table: name becomes the test's suffix, and rows are the expected values as
// rowsOf renders them, with columns joined by "|" and nulls written as "NULL".
struct QueryCase {
  const char* name;
  const wchar_t* sql;
  std::vector<std::wstring> rows;
};

// Lets gtest print a failing case by its name instead of dumping the struct.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

// Joins the populated fixture with a QueryCase parameter; falseMatchesZero, for example, counts 3
// rows: àrea and ÀREA2 inserted as False and zeta as 0; topBecomesLimit orders 3, 2, 1.5, 0.25,
// NULL and keeps ÀREA2 and Area.
class JetQueries : public JetBehaviour, public testing::WithParamInterface<QueryCase> {};

TEST_P(JetQueries, ReturnTheRowsJetWould) {
  // ElementsAreArray compares in order, so cases without ORDER BY expect the rows in insertion
  // order, such as zeta before ÀREA2.
  EXPECT_THAT(query(open(), GetParam().sql), ElementsAreArray(GetParam().rows));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, JetQueries,
    testing::Values(
        QueryCase{"bracketedNames", L"SELECT [Zona] FROM [Zone Test] WHERE [ScalaBlocco] = 1.5", {L"B1"}},
        QueryCase{"equalityIgnoresCase", L"SELECT Zona FROM [Zone Test] WHERE Zona = 'b1'", {L"B1"}},
        QueryCase{"equalityIgnoresCaseOfAccentedLetters", L"SELECT Zona FROM [Zone Test] WHERE Zona = 'àrea2'",
                  {L"ÀREA2"}},
        QueryCase{"accentsStillCount", L"SELECT Zona FROM [Zone Test] WHERE Zona = 'area' ORDER BY Zona",
                  {L"Area"}},
        QueryCase{"orderIgnoresCaseAndPutsAccentsBesideTheirLetter",
                  L"SELECT Zona FROM [Zone Test] ORDER BY Zona",
                  {L"Area", L"àrea", L"ÀREA2", L"B1", L"zeta"}},
        QueryCase{"descendingOrder", L"SELECT Zona FROM [Zone Test] ORDER BY Zona DESC",
                  {L"zeta", L"B1", L"ÀREA2", L"àrea", L"Area"}},
        QueryCase{"memoTextIgnoresCaseToo", L"SELECT Zona FROM [Zone Test] WHERE Descrizione = 'CITTÀ'", {L"ÀREA2"}},
        QueryCase{"distinctIgnoresCase", L"SELECT DISTINCT Zona FROM [Zone Test] WHERE Zona IN ('AREA', 'area')",
                  {L"Area"}},
        QueryCase{"yesNoReadsMinusOneAndZero",
                  L"SELECT Zona, AttReq FROM [Zone Test] WHERE AttReq = True ORDER BY Zona", {L"Area|-1", L"B1|-1"}},
        QueryCase{"falseMatchesZero", L"SELECT COUNT(*) FROM [Zone Test] WHERE AttReq = FALSE", {L"3"}},
        QueryCase{"nullReadsAsNull", L"SELECT ScalaBlocco FROM [Zone Test] WHERE Zona = 'àrea'", {L"NULL"}},
        QueryCase{"quoteInsideString", L"SELECT Zona FROM [Zone Test] WHERE Descrizione = 'Zona ''estrema'''",
                  {L"zeta"}},
        QueryCase{"likeIgnoresCaseOfAccentedLetters",
                  L"SELECT Zona FROM [Zone Test] WHERE Descrizione LIKE '%CITTÀ%' OR Zona LIKE 'Z_TA'",
                  {L"zeta", L"ÀREA2"}},
        QueryCase{"likeKeepsAccents", L"SELECT COUNT(*) FROM [Zone Test] WHERE Zona LIKE 'area%'", {L"1"}},
        QueryCase{"topBecomesLimit", L"SELECT TOP 2 Zona FROM [Zone Test] ORDER BY ScalaBlocco DESC",
                  {L"ÀREA2", L"Area"}}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(JetBehaviour, YesNoFieldsReadAsBooleanVariants) {
  // Executes directly rather than through query so the raw variant can be inspected, and the
  // lowercase "attreq" shows Collect finds the field whatever its case.
  _RecordsetPtr recordset = open()->Execute(L"SELECT AttReq FROM [Zone Test] WHERE Zona = 'B1'", nullptr, adCmdText);
  const _variant_t value = recordset->Collect[L"attreq"];
  EXPECT_EQ(value.vt, VT_BOOL);
  EXPECT_EQ(value.boolVal, VARIANT_TRUE);
  _variant_t asShort;
  // Converting VARIANT_TRUE to VT_I2 gives -1, the same text that yesNoReadsMinusOneAndZero
  // expects.
  ASSERT_EQ(VariantChangeType(&asShort, &value, 0, VT_I2), S_OK);  // how the module reads a flag
  EXPECT_EQ(asShort.iVal, -1);
}

TEST_F(JetBehaviour, ParametersBindValuesThatHoldQuotes) {
  run({L"INSERT INTO [Zone Test] (Zona, Descrizione) VALUES ('D''Annunzio', 'Piazza')"});
  _ConnectionPtr connection = open();
  _CommandPtr command;
  ASSERT_EQ(command.CreateInstance(__uuidof(Command)), S_OK);
  command->ActiveConnection = connection;
  command->CommandText = L"SELECT Descrizione FROM [Zone Test] WHERE Zona = ? AND AttReq = ?";
  command->CommandType = adCmdText;
  // Bound as a parameter, the quote needs no doubling, and 'd'annunzio' still matches the stored
  // D'Annunzio because text comparison ignores case; 20 matches the TEXT(20) column.
  command->Parameters->Append(command->CreateParameter(L"zona", adVarWChar, adParamInput, 20, L"d'annunzio"));
  command->Parameters->Append(command->CreateParameter(L"flag", adBoolean, adParamInput, 0, _variant_t(false)));
  EXPECT_THAT(rowsOf(command->Execute(nullptr, nullptr, adCmdText)), ElementsAre(L"Piazza"));

  // The same command as a recordset's source, with a new value.
  command->Parameters->Item[L"ZONA"]->Value = L"B1";
  // The parameters are reached once by name in another case ("ZONA" for "zona") and once by
  // ordinal 1, so both lookups must resolve to the parameters appended above.
  command->Parameters->Item[1L]->Value = _variant_t(true);
  _RecordsetPtr recordset;
  ASSERT_EQ(recordset.CreateInstance(__uuidof(Recordset)), S_OK);
  // The command itself is the source, so its text and new values are reused; a static cursor is
  // opened so RecordCount gives 1 rather than the -1 of a forward-only one.
  recordset->Open(_variant_t(static_cast<IDispatch*>(command)), vtMissing, adOpenStatic, adLockReadOnly, adCmdText);
  EXPECT_EQ(recordset->RecordCount, 1);
  EXPECT_THAT(rowsOf(recordset), ElementsAre(L"Bosco"));
}

TEST_F(JetBehaviour, AMissingParameterValueIsJetsError) {
  // No parameter is appended, so the placeholder has no value; the plain 1 is the value of
  // adCmdText.
  const RaisedError error = raisedBy([&] { open()->Execute(L"SELECT * FROM [Zone Test] WHERE Zona = ?", nullptr, 1); });
  // raisedBy copies both the code and the provider's exact wording out of the _com_error, and both
  // are checked.
  EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E10));
  EXPECT_EQ(error.description, L"No value given for one or more required parameters.");
}

}  // namespace
}  // namespace duvrak::test
