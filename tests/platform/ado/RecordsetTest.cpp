// Recordsets: moving through the rows, the ends, fields by position and name, Collect of an
// unknown name, cursor types, and the schema rowset of user tables.
#include <gmock/gmock.h>

#include "ZoneDatabaseFixture.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;

// Fixture with a two-row table ZNT and one connection held for the whole test.
class Recordsets : public ZoneDatabaseTest {
 protected:
  Recordsets() {
    run({L"CREATE TABLE ZNT (Zona TEXT(10), Descrizione TEXT(80))", L"INSERT INTO ZNT VALUES ('A1', 'Prima')",
         L"INSERT INTO ZNT VALUES ('B2', 'Seconda')"});
  }

  // Opens a read-only recordset on connection_ with the given cursor; the default source is an
  // ordered SELECT, while adCmdTable callers pass a bare table name.
  _RecordsetPtr openRecordset(CursorTypeEnum cursor, const wchar_t* source = L"SELECT * FROM ZNT ORDER BY Zona",
                              long options = adCmdText) {
    _RecordsetPtr recordset;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(recordset.CreateInstance(__uuidof(Recordset)), S_OK);
    recordset->Open(source, _variant_t(static_cast<IDispatch*>(connection_)), cursor, adLockReadOnly, options);
    return recordset;
  }

  // Member initializers run before the constructor body, so this connection opens before run
  // creates ZNT on another connection and must still see the new table.
  _ConnectionPtr connection_ = open();
};

TEST_F(Recordsets, ForwardOnlyStepsToTheEndAndRefusesToGoFurther) {
  _RecordsetPtr recordset = openRecordset(adOpenForwardOnly);
  // A forward-only cursor reports -1 here, where the static and keyset cursors below report 2.
  EXPECT_EQ(recordset->RecordCount, -1);
  EXPECT_FALSE(recordset->BOF);
  EXPECT_EQ(textOf(recordset->Collect[L"Zona"]), L"A1");
  recordset->MoveNext();
  // Item[1L] is the second column, Descrizione, of the row MoveNext reached.
  EXPECT_EQ(textOf(recordset->Fields->Item[1L]->Value), L"Seconda");
  recordset->MoveNext();
  // Two MoveNext calls over two rows reach the end, which adoEOF and EndOfFile both report.
  EXPECT_TRUE(recordset->adoEOF);
  EXPECT_TRUE(recordset->EndOfFile);

  // Stepping past the end and reading a field there raise the same code, while MovePrevious on a
  // forward-only cursor raises another.
  const RaisedError past = raisedBy([&] { recordset->MoveNext(); });
  EXPECT_EQ(past.hr, static_cast<HRESULT>(0x800A0BCD));
  EXPECT_EQ(past.source, L"ADODB.Recordset");
  EXPECT_EQ(raisedBy([&] { _variant_t value = recordset->Collect[L"Zona"]; }).hr, static_cast<HRESULT>(0x800A0BCD));
  EXPECT_EQ(raisedBy([&] { recordset->MovePrevious(); }).hr, static_cast<HRESULT>(0x80040E24));

  // So a forward-only recordset can be read again from its first row after reaching the end.
  recordset->MoveFirst();  // runs the statement again
  EXPECT_EQ(rowsOf(recordset), (std::vector<std::wstring>{L"A1|Prima", L"B2|Seconda"}));
}

TEST_F(Recordsets, StaticAndKeysetCursorsMoveBothWays) {
  // The same steps must hold for both cursor types.
  for (CursorTypeEnum cursor : {adOpenStatic, adOpenKeyset}) {
    _RecordsetPtr recordset = openRecordset(cursor);
    EXPECT_EQ(recordset->RecordCount, 2);
    recordset->MoveLast();
    EXPECT_EQ(textOf(recordset->Collect[0L]), L"B2");
    recordset->MovePrevious();
    // From the last of two rows, two steps back pass the first row and reach BOF; a third step
    // raises the same code as stepping past the end.
    recordset->MovePrevious();
    EXPECT_TRUE(recordset->BOF);
    EXPECT_EQ(raisedBy([&] { recordset->MovePrevious(); }).hr, static_cast<HRESULT>(0x800A0BCD));
    recordset->MoveFirst();
    EXPECT_EQ(textOf(recordset->Collect[L"ZONA"]), L"A1");
  }
}

TEST_F(Recordsets, AnEmptyRecordsetIsAtBothEnds) {
  // No row has Zona 'Z', so the recordset is empty from the start.
  _RecordsetPtr recordset = openRecordset(adOpenForwardOnly, L"SELECT * FROM ZNT WHERE Zona = 'Z'");
  EXPECT_TRUE(recordset->BOF);
  EXPECT_TRUE(recordset->adoEOF);
  EXPECT_EQ(recordset->Fields->Count, 2);  // the columns are known all the same
}

TEST_F(Recordsets, AnUnknownNameOrPositionIsItemNotFound) {
  // Tries an unknown name, ordinal 2 (one past the last of two columns) and -1.
  _RecordsetPtr recordset = openRecordset(adOpenKeyset, L"ZNT", adCmdTable);
  for (const _variant_t& index : {_variant_t(L"Manca"), _variant_t(2), _variant_t(-1)}) {
    const RaisedError error = raisedBy([&] { _variant_t value = recordset->Collect[index]; });
    EXPECT_EQ(error.hr, static_cast<HRESULT>(0x800A0CC1));
    EXPECT_EQ(error.description,
              L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
    // Fields->Item must fail with the same code as Collect.
    EXPECT_EQ(raisedBy([&] { FieldPtr field = recordset->Fields->Item[index]; }).hr, static_cast<HRESULT>(0x800A0CC1));
  }
  try {
    _variant_t value = recordset->Collect[L"Manca"];
  } catch (const _com_error& error) {
    // ErrorMessage gives only the generic form with the hex code here, not the provider's
    // description.
    EXPECT_STREQ(error.ErrorMessage(), L"Unknown error 0x800A0CC1");
  }
}

TEST_F(Recordsets, AClosedRecordsetRefusesUse) {
  _RecordsetPtr recordset = openRecordset(adOpenStatic);
  // Taken before Close so the test can show that a field still held refuses reads once its
  // recordset is closed.
  FieldPtr field = recordset->Fields->Item[L"Zona"];
  recordset->Close();
  EXPECT_EQ(recordset->State, adStateClosed);
  EXPECT_EQ(raisedBy([&] { recordset->MoveNext(); }).hr, static_cast<HRESULT>(0x800A0E78));
  EXPECT_EQ(raisedBy([&] { _variant_t value = field->Value; }).hr, static_cast<HRESULT>(0x800A0E78));
  // A second Close raises too.
  EXPECT_EQ(raisedBy([&] { recordset->Close(); }).hr, static_cast<HRESULT>(0x800A0E78));
}

TEST_F(Recordsets, RecordsetsAreReadOnly) {
  _RecordsetPtr recordset = openRecordset(adOpenKeyset);
  // Assigning through Collect under a read-only lock raises, and querying the table afterwards
  // shows both rows unchanged.
  EXPECT_EQ(raisedBy([&] { recordset->Collect[L"Zona"] = L"X"; }).hr, static_cast<HRESULT>(0x800A0CB3));
  EXPECT_THAT(query(connection_, L"SELECT Zona FROM ZNT ORDER BY Zona"), ElementsAre(L"A1", L"B2"));
}

TEST_F(Recordsets, TheSchemaRowsetListsUserTablesOnly) {
  // Adds two tables, a view and a database password; the last statement runs while the file still
  // has no password, and later opens must give "Segreto".
  run({L"CREATE TABLE Temi (Id COUNTER, Nome TEXT(20))", L"INSERT INTO Temi (Nome) VALUES ('x')",
       L"CREATE VIEW Vista AS SELECT Zona FROM ZNT", L"CREATE TABLE altra (X LONG)",
       L"ALTER DATABASE PASSWORD Segreto NULL"});
  _ConnectionPtr connection = open(L"Segreto");

  // A zero-based vector of four variants, all empty but index 3, the table-type position of the
  // restrictions, so only TABLE entries come back.
  SAFEARRAY* restrictions = SafeArrayCreateVector(VT_VARIANT, 0, 4);
  LONG index = 3;
  _variant_t type(L"TABLE");
  SafeArrayPutElement(restrictions, &index, &type);
  _variant_t restriction;
  // The variant takes the array itself, so its destructor clears it and destroys the SAFEARRAY as
  // well.
  restriction.vt = VT_ARRAY | VT_VARIANT;
  restriction.parray = restrictions;

  _RecordsetPtr tables = connection->OpenSchema(adSchemaTables, restriction, vtMissing);
  std::vector<std::wstring> names;
  // Names come back sorted without case, "altra" before "Temi", and the view is left out by the
  // restriction.
  for (; !tables->adoEOF; tables->MoveNext()) {
    names.push_back(textOf(tables->Fields->Item[L"TABLE_NAME"]->Value));
    EXPECT_EQ(textOf(tables->Collect[L"TABLE_TYPE"]), L"TABLE");
  }
  tables->Close();
  EXPECT_THAT(names, ElementsAre(L"altra", L"Temi", L"ZNT"));

  // Without restrictions the views and SQLite's own tables come too, never the provider's.
  EXPECT_THAT(rowsOf(connection->OpenSchema(adSchemaTables)),
              ElementsAre(L"NULL|NULL|altra|TABLE|NULL|NULL|NULL|NULL|NULL",
                          L"NULL|NULL|sqlite_sequence|SYSTEM TABLE|NULL|NULL|NULL|NULL|NULL",
                          L"NULL|NULL|Temi|TABLE|NULL|NULL|NULL|NULL|NULL",
                          L"NULL|NULL|Vista|VIEW|NULL|NULL|NULL|NULL|NULL",
                          L"NULL|NULL|ZNT|TABLE|NULL|NULL|NULL|NULL|NULL"));
}

TEST_F(Recordsets, FieldNamesMatchWithoutCaseInTheirOrder) {
  // Names keep the case they were declared with, even when looked up as "DESCRIZIONE".
  _RecordsetPtr recordset = openRecordset(adOpenKeyset, L"ZNT", adCmdTable);
  ASSERT_EQ(recordset->Fields->Count, 2);
  EXPECT_EQ(textOf(recordset->Fields->Item[0L]->Name), L"Zona");
  EXPECT_EQ(textOf(recordset->Fields->GetItem(L"DESCRIZIONE")->GetName()), L"Descrizione");
}

}  // namespace
}  // namespace duvrak::test
