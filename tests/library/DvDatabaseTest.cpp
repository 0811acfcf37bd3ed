// The database and COM utilities over a small zone table: table names, columns, the typed field
// readers with their NULL rules and their report of bad data, COM error texts and boxes, colour
// texts, and the one way a name enters a statement.
#include "DvDatabase.h"

#include <gmock/gmock.h>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "ZoneTableFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// ZoneTableTest supplies createDatabase, newConnection, query, raisedBy and the temporary prefix
// used below.
class DvDatabase : public ZoneTableTest {
 protected:
  DvDatabase() {
    // B1 is fully valid, E1 is NULL everywhere but its key, and X holds text that parses as
    // neither a number nor an RGB colour; the second table has a blank in its name and a counter
    // column, and a view is added to be left out.
    createDatabase({L"CREATE TABLE ZNT (Zona TEXT(20), Descrizione TEXT(100), AttReq YESNO, ScalaBlocco DOUBLE, "
                    L"Quota TEXT(10), ColoreBlocco TEXT(30))",
                    L"INSERT INTO ZNT VALUES ('B1', 'Residenziale', True, 1.5, '12.5', 'RGB:10,20,30')",
                    L"INSERT INTO ZNT VALUES ('E1', NULL, NULL, NULL, NULL, NULL)",
                    L"INSERT INTO ZNT VALUES ('X', 'Dati errati', False, 0, 'dodici', 'verde')",
                    L"CREATE TABLE [Zone Variante] (Codice COUNTER, Zona TEXT(20))",
                    L"CREATE VIEW Vista AS SELECT Zona FROM ZNT"},
                   L"Segreta");
    connection_ = newConnection();
    // Every property is set before Open, and the password must match the one given to
    // createDatabase.
    connection_->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection_->Properties->Item[L"Data Source"]->Value = kZoneDatabasePath;
    connection_->Properties->Item[L"Jet OLEDB:Database Password"]->Value = L"Segreta";
    connection_->Open(L"", L"", L"", adConnectUnspecified);
  }

  // The row of zone `code`.
  _RecordsetPtr row(const wchar_t* code) {
    // The codes come only from the tests themselves, so they are pasted straight into the
    // statement.
    const std::wstring sql = std::wstring(L"SELECT * FROM ZNT WHERE Zona = '") + code + L"'";
    return query(connection_, sql.c_str());
  }

  // The open connection is shared by every test of the fixture.
  _ConnectionPtr connection_;
};

TEST_F(DvDatabase, TableNamesAreTheUserTablesOnlyAppendedInTheProvidersOrder) {
  CStringArray names;
  // A name that is already there must survive, which shows that DvGetTableNames appends instead of
  // clearing.
  names.Add(L"già presente");
  DvGetTableNames(connection_, names);
  std::vector<std::wstring> listed;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) listed.emplace_back(names[i].GetString());
  // No view, no sqlite_sequence (made by the counter column), no table of the password.
  EXPECT_THAT(listed, ElementsAre(L"già presente", L"ZNT", L"Zone Variante"));
}

TEST_F(DvDatabase, TablesAndRecordsetsHaveColumnsComparedWithoutCase) {
  // Table names and column names are both matched regardless of case.
  EXPECT_TRUE(DvTableHasField(connection_, L"ZNT", L"zona"));
  EXPECT_TRUE(DvTableHasField(connection_, L"znt", L"COLOREBLOCCO"));
  EXPECT_TRUE(DvTableHasField(connection_, L"Zone Variante", L"Codice"));
  EXPECT_FALSE(DvTableHasField(connection_, L"ZNT", L"DFS1U"));
  // Only whole names count: "Zon" does not match "Zona".
  EXPECT_FALSE(DvTableHasField(connection_, L"ZNT", L"Zon"));
  EXPECT_TRUE(DvRecordsetHasField(row(L"B1"), L"attreq"));
  // The recordset check looks at the recordset's own fields, so a column of the other table is not
  // found.
  EXPECT_FALSE(DvRecordsetHasField(row(L"B1"), L"Codice"));
}

TEST_F(DvDatabase, ATablesColumnsAreSeenWithoutReadingItsRows) {
  // A view whose third row cannot be computed (the absolute value overflows): a cursor that reads
  // every row fails on it.
  sqlite3* db = nullptr;
  // The view is added by opening the database file directly through sqlite3, beside the open
  // connection.
  ASSERT_EQ(sqlite3_open((prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb").c_str(), &db), SQLITE_OK);
  const int created = sqlite3_exec(db,
                                   "CREATE VIEW Guasta AS SELECT Zona, CASE WHEN Zona = 'X' THEN "
                                   "abs(-9223372036854775807 - 1) END AS Indice FROM ZNT",
                                   nullptr, nullptr, nullptr);
  // The handle is closed before the result is checked, so a failing ASSERT cannot leave it open.
  sqlite3_close(db);
  ASSERT_EQ(created, SQLITE_OK);
  _RecordsetPtr everyRow;
  ASSERT_EQ(everyRow.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL), S_OK);
  // A keyset cursor over the view fails, which proves that reading its rows really does fail.
  EXPECT_NE(raisedBy([&] {
              everyRow->Open(L"Guasta", _variant_t(static_cast<IDispatch*>(connection_)), adOpenKeyset, adLockReadOnly,
                             adCmdTable);
            }).hr,
            S_OK);

  // DvTableHasField still sees Indice, so it gets the columns without reading the rows, and it
  // does not report columns the view lacks.
  EXPECT_TRUE(DvTableHasField(connection_, L"Guasta", L"indice"));
  EXPECT_FALSE(DvTableHasField(connection_, L"Guasta", L"Descrizione"));
}

TEST_F(DvDatabase, AMissingTableIsTheProvidersError) {
  // A missing table is not turned into false: the provider's error is raised.
  const RaisedComError error = raisedBy([&] { DvTableHasField(connection_, L"Nessuna", L"Zona"); });
  EXPECT_EQ(error.hr, static_cast<HRESULT>(0x80040E37));
}

TEST_F(DvDatabase, ARecordsetThatCannotBeCreatedIsAnError) {
  // Removing the CLSID key stops ADODB.Recordset from being created, and DvTableHasField raises
  // that failure instead of returning false.
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\ADODB.Recordset\\CLSID"), ERROR_SUCCESS);
  const RaisedComError error = raisedBy([&] { DvTableHasField(connection_, L"ZNT", L"Zona"); });
  EXPECT_EQ(error.hr, REGDB_E_CLASSNOTREG);
}

struct NameCase {
  const wchar_t* name;
  // The expected bracketed form, or null when DvSqlName must raise.
  const wchar_t* bracketed;  // null: refused
};

class SqlNames : public testing::TestWithParam<NameCase> {};

TEST_P(SqlNames, AreBracketedOrRefused) {
  const NameCase& c = GetParam();
  if (c.bracketed) {
    EXPECT_STREQ(DvSqlName(c.name).GetString(), c.bracketed);
    return;
  }
  // A refused name raises E_INVALIDARG, with a description that mentions SQL and repeats the name.
  const RaisedComError error = raisedBy([&] { DvSqlName(c.name); });
  EXPECT_EQ(error.hr, E_INVALIDARG);
  EXPECT_THAT(error.description, HasSubstr(L"SQL"));
  EXPECT_THAT(error.description, HasSubstr(c.name));
}

// Only ']' is refused, wherever it appears, along with the empty name; a quote or an opening
// bracket stays inside the brackets, so "[ZNT" becomes "[[ZNT]".
INSTANTIATE_TEST_SUITE_P(Table, SqlNames,
                         testing::Values(NameCase{L"ZNT", L"[ZNT]"}, NameCase{L"Zone Variante", L"[Zone Variante]"},
                                         NameCase{L"Sant'Anna", L"[Sant'Anna]"}, NameCase{L"[ZNT", L"[[ZNT]"},
                                         NameCase{L"ZNT]", nullptr}, NameCase{L"a]b", nullptr},
                                         NameCase{L"", nullptr}));

TEST_F(DvDatabase, ATableNameCannotCarryAnotherStatement) {
  // Each attempt needs a ']' to close the name early, so each is refused before any statement
  // reaches the provider.
  for (const wchar_t* attempt : {L"ZNT]; DROP TABLE [ZNT", L"ZNT] WHERE 1=0; DELETE FROM [ZNT", L"ZNT]--",
                                 L"ZNT] UNION SELECT * FROM [Zone Variante"}) {
    const RaisedComError error = raisedBy([&] { DvTableHasField(connection_, attempt, L"Zona"); });
    EXPECT_EQ(error.hr, E_INVALIDARG) << testing::PrintToString(std::wstring(attempt));
  }
  // Without a bracket the text is only a name, of no table.
  EXPECT_EQ(raisedBy([&] { DvTableHasField(connection_, L"ZNT; DROP TABLE ZNT", L"Zona"); }).hr,
            static_cast<HRESULT>(0x80040E37));
  // Three rows still being there shows that none of the attempts deleted or dropped anything.
  const _variant_t rows = query(connection_, L"SELECT COUNT(*) FROM ZNT")->Collect[0L];
  EXPECT_EQ(static_cast<long>(rows), 3);
}

TEST_F(DvDatabase, FieldsReadWithTheirTypes) {
  ScriptedInput input{};
  _RecordsetPtr b1 = row(L"B1");
  double real = 0;
  CString text;
  bool flag = false;
  AcCmColor color;
  DvGetFieldReal(b1, L"ScalaBlocco", real);
  EXPECT_DOUBLE_EQ(real, 1.5);
  // Text that holds a number is converted, and a double field is read as text such as "1.5".
  DvGetFieldReal(b1, L"Quota", real);  // text that is a number
  EXPECT_DOUBLE_EQ(real, 12.5);
  DvGetFieldString(b1, L"Descrizione", text);
  EXPECT_STREQ(text.GetString(), L"Residenziale");
  DvGetFieldString(b1, L"ScalaBlocco", text);
  EXPECT_STREQ(text.GetString(), L"1.5");
  DvGetFieldBool(b1, L"AttReq", flag);
  EXPECT_TRUE(flag);
  DvGetFieldColor(b1, L"ColoreBlocco", color);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.red(), 10);
  EXPECT_EQ(color.blue(), 30);

  _RecordsetPtr x = row(L"X");
  // In row X, False reads as false, and "verde" is accepted by the colour reader as index 3, since
  // it is not an RGB text.
  DvGetFieldBool(x, L"AttReq", flag);
  EXPECT_FALSE(flag);
  DvGetFieldColor(x, L"ColoreBlocco", color);
  EXPECT_TRUE(color.isByACI());
  EXPECT_EQ(color.colorIndex(), 3);
  // An empty transcript shows that successful reads print nothing.
  EXPECT_EQ(input.transcript(), L"");
}

TEST_F(DvDatabase, NullReadsAsTheEmptyValueWithoutAMessage) {
  ScriptedInput input{};
  _RecordsetPtr e1 = row(L"E1");
  // Each target starts with a non-empty value so the checks prove NULL overwrites it.
  double real = 7;
  CString text = L"prima";
  bool flag = true;
  AcCmColor color;
  color.setColorIndex(1);
  DvGetFieldReal(e1, L"ScalaBlocco", real);
  DvGetFieldString(e1, L"Descrizione", text);
  DvGetFieldBool(e1, L"AttReq", flag);
  DvGetFieldColor(e1, L"ColoreBlocco", color);
  EXPECT_EQ(real, 0.0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(flag);
  // A NULL colour becomes no colour at all, not ByLayer.
  EXPECT_TRUE(color.isNone());
  EXPECT_EQ(color.colorMethod(), 200);
  EXPECT_EQ(input.transcript(), L"");
}

TEST_F(DvDatabase, BadDataNamesTheColumnAndTravelsOn) {
  ScriptedInput input{};
  double real = 0;
  // The raised error passes through to the caller after the message is printed.
  const RaisedComError notANumber = raisedBy([&] { DvGetFieldReal(row(L"X"), L"Quota", real); });
  EXPECT_EQ(notANumber.hr, DISP_E_TYPEMISMATCH);
  CString expected;
  DvComErrorText(expected, _com_error(DISP_E_TYPEMISMATCH));
  // The message names the column on one line, then gives the text of DvComErrorText for the same
  // error.
  EXPECT_EQ(input.takeTranscript(),
            std::wstring(L"Dati non validi nel campo 'Quota':\n") + expected.GetString() + L"\n");

  CString text;
  // A missing column is reported under the same header, followed by the provider's own
  // description.
  const RaisedComError missing = raisedBy([&] { DvGetFieldString(row(L"B1"), L"TipoLineaColore", text); });
  EXPECT_EQ(missing.hr, static_cast<HRESULT>(0x800A0CC1));
  const std::wstring shown = input.takeTranscript();
  EXPECT_THAT(shown, StartsWith(L"Dati non validi nel campo 'TipoLineaColore':\n"));
  EXPECT_THAT(shown, HasSubstr(L"Item cannot be found in the collection"));
}

struct ErrorTextCase {
  const char* name;
  HRESULT hr;
  const wchar_t* description;  // null: none
  const wchar_t* source;       // null: none
  // The expected text; "%m" is replaced in the test with the system message of the same error.
  const wchar_t* expected;     // "%m" stands for the system's message of the code
};

// Gives each case its name in test output in place of a byte dump.
void PrintTo(const ErrorTextCase& c, std::ostream* out) { *out << c.name; }

// An error with an error record holding a description and a source.
_com_error comError(HRESULT hr, const wchar_t* description, const wchar_t* source) {
  // Without a description or a source the error carries no error record at all.
  if (!description && !source) return _com_error(hr);
  ICreateErrorInfo* created = nullptr;
  EXPECT_EQ(CreateErrorInfo(&created), S_OK);
  // The texts are copied into std::wstring because the setters take a non-const pointer, which
  // data() provides.
  std::wstring d = description ? description : L"";
  std::wstring s = source ? source : L"";
  if (description) created->SetDescription(d.data());
  if (source) created->SetSource(s.data());
  IErrorInfo* record = nullptr;
  created->QueryInterface(__uuidof(IErrorInfo), reinterpret_cast<void**>(&record));
  created->Release();
  // With its default arguments _com_error takes over the record's reference without adding one, so
  // the record is not released here.
  return _com_error(hr, record);
}

class ComErrorTexts : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ComErrorTexts, PutTheMessageDescriptionAndSourceTogether) {
  const ErrorTextCase& c = GetParam();
  const _com_error error = comError(c.hr, c.description, c.source);
  std::wstring expected = c.expected;
  // The system message is fetched from the same error, so the expected text does not depend on the
  // system's language.
  if (const size_t at = expected.find(L"%m"); at != std::wstring::npos) expected.replace(at, 2, error.ErrorMessage());
  CString text;
  // DvComErrorText both fills text and returns it, and both are compared.
  EXPECT_STREQ(DvComErrorText(text, error), expected.c_str());
  EXPECT_STREQ(text.GetString(), expected.c_str());
}

// For E_FAIL and E_UNEXPECTED a description or source replaces the system message; other codes
// keep the message first, add the description on the next line, and add "Origine:" with the source
// after a blank line.
INSTANTIATE_TEST_SUITE_P(Table, ComErrorTexts,
                         testing::Values(ErrorTextCase{"failWithDescriptionAndSource", E_FAIL, L"File non trovato.",
                                                       L"Microsoft JET Database Engine",
                                                       L"File non trovato.\n\nOrigine: Microsoft JET Database Engine"},
                                         ErrorTextCase{"unexpectedWithSourceOnly", E_UNEXPECTED, nullptr,
                                                       L"ADODB.Recordset", L"Origine: ADODB.Recordset"},
                                         ErrorTextCase{"failAlone", E_FAIL, nullptr, nullptr, L"%m"},
                                         ErrorTextCase{"otherCodeAlone", DISP_E_TYPEMISMATCH, nullptr, nullptr, L"%m"},
                                         ErrorTextCase{"otherCodeWithDescription", static_cast<HRESULT>(0x80040E4D),
                                                       L"Not a valid password.", nullptr, L"%m\nNot a valid password."},
                                         ErrorTextCase{"otherCodeWithAll", E_INVALIDARG, L"Nome non valido.",
                                                       L"Zavotrek", L"%m\nNome non valido.\n\nOrigine: Zavotrek"}),
                         [](const testing::TestParamInfo<ErrorTextCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DvComErrorBox, ShowsTheTextUnderTheCommandsCaption) {
  // "@ok" dismisses the box, whose caption and text are recorded in the transcript.
  ScriptedInput input{L"@ok"};
  DvComErrorBox(L"EditIni", comError(E_FAIL, L"Tabella bloccata.", L"Microsoft JET Database Engine"));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"--- EditIni [errore] ---"));
  EXPECT_THAT(shown, HasSubstr(L"Tabella bloccata.\n\nOrigine: Microsoft JET Database Engine"));
}

struct ColorCase {
  const wchar_t* text;
  bool parsed;
  // Compared against AcCmEntityColor's method constants; a failed parse leaves the starting
  // ByLayer.
  int method;  // after parsing, starting from ByLayer
  // For ByLayer the index is 256 and for ByBlock it is 0.
  int index;   // the colour index, or for a true colour its red component
};

class ColorsFromNames : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorsFromNames, GoToTheParserTheirPrefixSays) {
  const ColorCase& c = GetParam();
  AcCmColor color;
  // The color starts at its default, so a refused text shows up as an unchanged ByLayer with index
  // 256.
  EXPECT_EQ(DvColorFromName(color, c.text), c.parsed);
  EXPECT_EQ(color.colorMethod(), c.method);
  EXPECT_EQ(color.isByColor() ? color.red() : color.colorIndex(), c.index);
}

// Components above 255 are refused, spaces after the prefix and after the commas are accepted, and
// names such as "rosso" and "DaBlocco" give an index or ByBlock; empty text is refused.
INSTANTIATE_TEST_SUITE_P(Table, ColorsFromNames,
                         testing::Values(ColorCase{L"RGB:255,128,0", true, AcCmEntityColor::kByColor, 255},
                                         ColorCase{L"RGB: 12, 34, 56", true, AcCmEntityColor::kByColor, 12},
                                         ColorCase{L"RGB:300,0,0", false, AcCmEntityColor::kByLayer, 256},
                                         // The prefix counts only as written: these go to the index parser.
                                         ColorCase{L"rgb:255,128,0", false, AcCmEntityColor::kByLayer, 256},
                                         ColorCase{L"255,128,0", false, AcCmEntityColor::kByLayer, 256},
                                         ColorCase{L"3", true, AcCmEntityColor::kByACI, 3},
                                         ColorCase{L"rosso", true, AcCmEntityColor::kByACI, 1},
                                         ColorCase{L"DaBlocco", true, AcCmEntityColor::kByBlock, 0},
                                         ColorCase{L"", false, AcCmEntityColor::kByLayer, 256}));

}  // namespace
}  // namespace duvrak::test
