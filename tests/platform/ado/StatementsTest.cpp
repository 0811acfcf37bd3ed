// Statements: records affected, Jet column types, several columns added at once (all or none),
// one statement per text, names that cannot be bracketed.
#include <gmock/gmock.h>

#include "CasePrinter.h"
#include "ZoneDatabaseFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Rows A and B share DFS1 = 1 and B's ScalaBloccoU is NULL, which the record counts below depend
// on.
class Statements : public ZoneDatabaseTest {
 protected:
  Statements() {
    run({L"CREATE TABLE ZNT (Zona TEXT(10), DFS1 FLOAT, ScalaBloccoU FLOAT)", L"INSERT INTO ZNT VALUES ('A', 1, 2)",
         L"INSERT INTO ZNT VALUES ('B', 1, NULL)", L"INSERT INTO ZNT VALUES ('C', 3, 4)"});
  }

  // Reads ZNT's column names in order through a fresh connection, so the result of an ALTER TABLE
  // is read from the file.
  std::vector<std::wstring> columnNames() {
    _RecordsetPtr recordset;
    EXPECT_EQ(recordset.CreateInstance(L"{00000535-0000-0010-8000-00AA006D2EA4}"), S_OK);
    recordset->Open(L"ZNT", _variant_t(static_cast<IDispatch*>(open())), adOpenKeyset, adLockReadOnly, adCmdTable);
    std::vector<std::wstring> names;
    // Names come out in column order, by ordinal.
    for (long i = 0; i < recordset->Fields->Count; ++i) names.push_back(textOf(recordset->Fields->Item[i]->Name));
    return names;
  }
};

TEST_F(Statements, ExecuteReportsTheRecordsAffected) {
  _ConnectionPtr connection = open();
  _variant_t affected;
  // With adExecuteNoRecords no recordset is returned, so the pointer is null, and affected counts
  // A and B, the rows with DFS1 = 1.
  _RecordsetPtr none = connection->Execute(L"UPDATE [ZNT] SET [ScalaBloccoU] = NULL WHERE DFS1 = 1", &affected,
                                           adCmdText | adExecuteNoRecords);
  EXPECT_FALSE(none);
  EXPECT_EQ(affected.vt, VT_I4);
  EXPECT_EQ(affected.lVal, 2);
  // affected is reused: a WHERE that matches nothing sets it to 0, and so does a CREATE TABLE.
  connection->Execute(L"UPDATE ZNT SET DFS1 = 9 WHERE Zona = 'nessuna'", &affected, adCmdText | adExecuteNoRecords);
  EXPECT_EQ(affected.lVal, 0);
  connection->Execute(L"CREATE TABLE Altra (X LONG)", &affected, adCmdText | adExecuteNoRecords);
  EXPECT_EQ(affected.lVal, 0);
  // Without adExecuteNoRecords a DELETE still returns a recordset, only a closed one, and reports
  // the 1 row removed (C).
  _RecordsetPtr closed = connection->Execute(L"DELETE FROM ZNT WHERE Zona = 'C'", &affected, adCmdText);
  EXPECT_EQ(affected.lVal, 1);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->State, adStateClosed);  // a statement without rows gives a closed recordset
}

TEST_F(Statements, SeveralColumnsAreAddedTogether) {
  _variant_t affected;
  // One ALTER adds three columns, and the COLUMN keyword may be repeated or left out after a
  // comma.
  open()->Execute(L"ALTER TABLE [ZNT] ADD COLUMN [DFS1U] FLOAT, [DFS2U] FLOAT, COLUMN [Note] TEXT(50)", &affected,
                  adCmdText | adExecuteNoRecords);
  // New columns follow the old ones in the order given.
  EXPECT_THAT(columnNames(), ElementsAre(L"Zona", L"DFS1", L"ScalaBloccoU", L"DFS1U", L"DFS2U", L"Note"));
  // New columns hold NULL in the existing rows, so DFS2U IS NULL picks all of A, B and C.
  EXPECT_THAT(query(open(), L"SELECT Zona FROM ZNT WHERE Note = 'x' OR DFS2U IS NULL ORDER BY Zona"),
              ElementsAre(L"A", L"B", L"C"));
}

TEST_F(Statements, AFailingColumnLeavesNoneAdded) {
  // The first statement fails on the existing ScalaBloccoU, the second on an unknown type; in
  // both, DFS1U, listed first, must not survive.
  for (const wchar_t* statement : {L"ALTER TABLE ZNT ADD COLUMN DFS1U FLOAT, ScalaBloccoU FLOAT",
                                   L"ALTER TABLE ZNT ADD COLUMN DFS1U FLOAT, DFS2U NOSUCHTYPE"}) {
    // Each attempt uses a new connection, and columnNames opens another, so the check reads what
    // the file holds.
    const RaisedError error = raisedBy([&] { open()->Execute(statement, nullptr, adCmdText | adExecuteNoRecords); });
    EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E14)) << statement;
    EXPECT_EQ(error.source, L"Microsoft JET Database Engine");
    EXPECT_THAT(columnNames(), ElementsAre(L"Zona", L"DFS1", L"ScalaBloccoU")) << statement;
  }
}

// jetType is the declared column type and literal the inserted value; type and vt are the ADO
// field type and variant type expected when reading it back.
struct TypeCase {
  const wchar_t* jetType;
  const wchar_t* literal;
  DataTypeEnum type;
  VARTYPE vt;
};

// Built on the bare fixture, so each case makes its own table T in an empty database.
class JetTypes : public ZoneDatabaseTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(JetTypes, ColumnsReadBackWithTheirAdoTypeAndVariantType) {
  const TypeCase& c = GetParam();
  // The statements are kept as locals, so the pointers passed to run stay valid until it returns.
  const std::wstring create = std::wstring(L"CREATE TABLE T (V ") + c.jetType + L")";
  const std::wstring insert = std::wstring(L"INSERT INTO T VALUES (") + c.literal + L")";
  run({create.c_str(), insert.c_str()});
  _RecordsetPtr recordset = open()->Execute(L"SELECT V FROM T", nullptr, adCmdText);
  EXPECT_EQ(recordset->Fields->Item[0L]->Type, c.type);
  // Looks the field up as lowercase "v", so name matching without case is exercised too.
  EXPECT_EQ(_variant_t(recordset->Fields->Item[L"v"]->Value).vt, c.vt);
}

// FLOAT reads back as adDouble like DOUBLE, BIT as adBoolean like YESNO, and a COUNTER given NULL
// still reads as a four-byte integer.
INSTANTIATE_TEST_SUITE_P(
    Table, JetTypes,
    testing::Values(TypeCase{L"TEXT(40)", L"'007'", adVarWChar, VT_BSTR},
                    TypeCase{L"MEMO", L"'007'", adLongVarWChar, VT_BSTR}, TypeCase{L"LONG", L"7", adInteger, VT_I4},
                    TypeCase{L"SHORT", L"7", adSmallInt, VT_I2}, TypeCase{L"BYTE", L"7", adUnsignedTinyInt, VT_UI1},
                    TypeCase{L"DOUBLE", L"7", adDouble, VT_R8}, TypeCase{L"FLOAT", L"7.5", adDouble, VT_R8},
                    TypeCase{L"SINGLE", L"7.5", adSingle, VT_R4}, TypeCase{L"YESNO", L"TRUE", adBoolean, VT_BOOL},
                    TypeCase{L"BIT", L"0", adBoolean, VT_BOOL},
                    TypeCase{L"DATETIME", L"'2024-05-01 10:30:00'", adDate, VT_DATE},
                    TypeCase{L"CURRENCY", L"12.3456", adCurrency, VT_CY},
                    TypeCase{L"COUNTER", L"NULL", adInteger, VT_I4}));

// The MEMO value keeps "007" as text; DefinedSize is the TEXT(5) limit, while ActualSize is the
// length of "0012", 4.
TEST_F(Statements, TextColumnsKeepLeadingZerosAndDefinedSize) {
  run({L"CREATE TABLE Codici (Codice MEMO, Breve TEXT(5))", L"INSERT INTO Codici VALUES ('007', '0012')"});
  _RecordsetPtr recordset = open()->Execute(L"SELECT * FROM Codici", nullptr, adCmdText);
  EXPECT_EQ(textOf(recordset->Collect[L"Codice"]), L"007");
  EXPECT_EQ(recordset->Fields->Item[L"Breve"]->DefinedSize, 5);
  EXPECT_EQ(recordset->Fields->Item[L"Breve"]->ActualSize, 4);
}

TEST_F(Statements, AnUnknownTypeIsASyntaxError) {
  // The error leaves the fixture's run helper and is caught by raisedBy.
  const RaisedError error = raisedBy([&] { run({L"CREATE TABLE X (A WIDGET)"}); });
  EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E14));
  EXPECT_EQ(error.description, L"Syntax error in field definition.");
}

TEST_F(Statements, OneStatementPerTextAndNoInjectionThroughATableName) {
  _ConnectionPtr connection = open();
  // The text after ';' is refused, not run, so ZNT is still there for the checks below.
  RaisedError error = raisedBy([&] { connection->Execute(L"SELECT 1; DROP TABLE ZNT", nullptr, adCmdText); });
  EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E14));
  EXPECT_EQ(error.description, L"Characters found after end of SQL statement.");

  _RecordsetPtr recordset;
  ASSERT_EQ(recordset.CreateInstance(L"ADODB.Recordset"), REGDB_E_CLASSNOTREG);  // ProgIDs not registered here
  // Creation by class id still works, which is how every test makes its objects.
  ASSERT_EQ(recordset.CreateInstance(__uuidof(Recordset)), S_OK);
  error = raisedBy([&] {
    // With adCmdTable the whole text is taken as one table name; it is refused, and a count of 3
    // afterwards shows no DROP ran.
    recordset->Open(L"ZNT]; DROP TABLE [ZNT", _variant_t(static_cast<IDispatch*>(connection)), adOpenKeyset,
                    adLockReadOnly, adCmdTable);
  });
  EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E14));
  EXPECT_THAT(error.description, HasSubstr(L"is not a valid table name"));
  EXPECT_THAT(query(connection, L"SELECT COUNT(*) FROM ZNT"), ElementsAre(L"3"));
}

// A missing table, a missing column and two kinds of syntax error each map to their own code, with
// the description checked word for word.
TEST_F(Statements, SqlErrorsCarryTheProviderCodeAndDescription) {
  _ConnectionPtr connection = open();
  struct Case {
    const wchar_t* sql;
    HRESULT hr;
    const wchar_t* description;
  } cases[] = {
      {L"SELECT * FROM Manca", static_cast<HRESULT>(0x80040E37), L"no such table: Manca"},
      {L"SELECT Manca FROM ZNT", static_cast<HRESULT>(0x80040E10), L"no such column: Manca"},
      {L"SELEC Zona FROM ZNT", static_cast<HRESULT>(0x80040E14), L"near \"SELEC\": syntax error"},
      {L"SELECT 'open", static_cast<HRESULT>(0x80040E14), L"Syntax error: a string is not closed (')."},
  };
  for (const Case& c : cases) {
    const RaisedError error = raisedBy([&] { connection->Execute(c.sql, nullptr, adCmdText); });
    // The SQL goes into the failure message so a failing case can be told apart.
    EXPECT_EQ(error.hr, c.hr) << c.sql;
    EXPECT_EQ(error.description, c.description);
  }
}

TEST_F(Statements, TransactionsRollBack) {
  _ConnectionPtr connection = open();
  // BeginTrans returns the nesting level, 1 for a first transaction.
  EXPECT_EQ(connection->BeginTrans(), 1);
  // Options hold adExecuteNoRecords alone, without adCmdText.
  connection->Execute(L"DELETE FROM ZNT", nullptr, adExecuteNoRecords);
  connection->RollbackTrans();
  // The rollback brings back all three rows deleted inside the transaction.
  EXPECT_THAT(query(connection, L"SELECT COUNT(*) FROM ZNT"), ElementsAre(L"3"));
}

}  // namespace
}  // namespace duvrak::test
