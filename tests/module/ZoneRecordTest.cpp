// Zone records read from the zone table: every column's NULL rule, pattern rows kept by their
// column number, user factors that read as 1, the lookup by code with a bound value, and the
// search of a pattern row by name.
#include "ZoneRecord.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "ZoneLookup.h"
#include "ZoneTableFixture.h"
#include "ZoneTableText.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// Builds the expected colour for index-coded columns such as ColoreBlocco '3' and COL1 '1'.
AcCmColor indexColor(std::int16_t index) {
  AcCmColor color;
  color.setColorIndex(index);
  return color;
}

// Expected colour for a column stored as 'RGB:10,20,30'.
AcCmColor rgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  AcCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

// A NULL colour column leaves the colour with method kNone rather than any index.
bool hasMethodNone(const AcCmColor& color) { return color.colorMethod() == AcCmEntityColor::kNone; }

class ZoneRecords : public ZoneTableTest {
 protected:
  ZoneRecords() {
    // ZNT gets the user factor columns; ZNT_Variante gets the base columns only, to test reading
    // without them.
    const std::wstring full = std::wstring(L"CREATE TABLE ZNT (") + kZoneTableColumns + kZoneTableUserColumns + L")";
    const std::wstring withoutUser = std::wstring(L"CREATE TABLE ZNT_Variante (") + kZoneTableColumns + L")";
    // Row D exists beside D'Annunzio so that a lookup cutting the code at its quote would find
    // 'Piazza' instead. ZNT_Ridotta stops at TipoLineaScala, lacking TipoLineaColore and every
    // later column.
    createDatabase({
        full.c_str(),
        withoutUser.c_str(),
        // Every column filled: PAT1 and PAT5 only among the pattern columns.
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, Sistema, NomeBlocco, ScalaBlocco, ColoreBlocco, "
        L"TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT5, COL5, ALFA5, "
        L"DFS5, ScalaBloccoU, TipoLineaScalaU, DFS1U, DFS5U) VALUES ('B1', 'Zona boschiva', 'P', 'USO_SUOLO', "
        L"'Ambientale', 'CENTROIDE', 1.5, '3', 'ZV_LIMITE', 0.25, 2, 'RGB:10,20,30', 'ANSI31', '1', 90, 4, 'solid', "
        L"NULL, 30, 1, 0, NULL, 0.5, 'molto')",
        // Nothing but the code and the kind.
        L"INSERT INTO ZNT (Zona, Tipologia) VALUES ('E1', 'L')",
        L"INSERT INTO ZNT (Zona, Tipologia, Descrizione, ScalaBloccoU, TipoLineaScalaU) "
        L"VALUES ('D''Annunzio', 'N', 'Piazza D''Annunzio', 2.5, 0.75)",
        L"INSERT INTO ZNT (Zona, Tipologia, Descrizione) VALUES ('D', 'N', 'Piazza')",
        L"INSERT INTO ZNT_Variante (Zona, Tipologia, Descrizione, PAT2, DFS2) VALUES ('B1', 'P', 'Variante', 'DOTS', "
        L"3)",
        L"CREATE TABLE ZNT_Ridotta (Zona TEXT(50), Descrizione TEXT(255), Shape TEXT(50), Sistema TEXT(100), "
        L"NomeBlocco TEXT(50), ScalaBlocco DOUBLE, ColoreBlocco TEXT(30), TipoLinea TEXT(50), "
        L"TipoLineaSpessore DOUBLE, TipoLineaScala DOUBLE)",
        L"INSERT INTO ZNT_Ridotta (Zona, Descrizione) VALUES ('B1', 'Ridotta')",
    });
    // One connection serves the whole test and is closed in the destructor.
    connection_ = openDirectly();
  }
  ~ZoneRecords() override { connection_->Close(); }

  // The record of the zone, which must have one.
  ZoneRecord read(const wchar_t* code, const wchar_t* table = L"ZNT") {
    // On a missing row the test fails with the code printed and gets a default record, instead of
    // reading from an empty recordset.
    ZoneRecord record;
    _RecordsetPtr found = LookupZoneRecord(connection_, table, code);
    EXPECT_FALSE(found->adoEOF) << "no row for " << testing::PrintToString(std::wstring(code));
    // Reading happens only on a positioned row, since ReadZoneRecord reads from the current row.
    if (!found->adoEOF) record.ReadZoneRecord(found);
    return record;
  }

  // Counts the rows of ZNT; used to show that no lookup inserted or deleted anything. The fixture
  // holds 4 rows: B1, E1, D'Annunzio and D.
  long rowCount() {
    // Collect[0L] is the single column of the one-row COUNT result, converted through _variant_t.
    const _variant_t count = connection_->Execute(L"SELECT COUNT(*) FROM [ZNT]", nullptr, adCmdText)->Collect[0L];
    return static_cast<long>(count);
  }

  _ConnectionPtr connection_;
};

TEST_F(ZoneRecords, ANewRecordIsEmptyWithBaseNumbers0AndUserFactors1) {
  const ZoneRecord record;
  EXPECT_TRUE(record.m_description.IsEmpty());
  EXPECT_TRUE(record.m_blockName.IsEmpty());
  EXPECT_EQ(record.m_blockScale, 0.0);
  EXPECT_EQ(record.m_lineWidth, 0.0);
  EXPECT_EQ(record.m_lineTypeScale, 0.0);
  EXPECT_EQ(record.m_blockScaleU, 1.0);
  EXPECT_EQ(record.m_lineTypeScaleU, 1.0);
  EXPECT_EQ(record.m_blockColor, AcCmColor());
  EXPECT_EQ(record.m_patterns.length(), 0);
  // The pattern list is empty but grows in steps of 8.
  EXPECT_EQ(record.m_patterns.growLength(), 8);
}

TEST_F(ZoneRecords, AFullRowFillsEveryFieldAndKeepsThePatternRowNumbers) {
  // An empty script captures everything the reader prints, so silence can be checked at the end.
  ScriptedInput input{};
  const ZoneRecord record = read(L"B1");
  EXPECT_STREQ(record.m_description, L"Zona boschiva");
  EXPECT_STREQ(record.m_theme, L"USO_SUOLO");
  EXPECT_STREQ(record.m_system, L"Ambientale");
  EXPECT_STREQ(record.m_blockName, L"CENTROIDE");
  EXPECT_EQ(record.m_blockScale, 1.5);
  EXPECT_EQ(record.m_blockColor, indexColor(3));
  // ScalaBloccoU is stored as 0 in this row.
  EXPECT_EQ(record.m_blockScaleU, 1.0) << "a stored 0 reads as 1";
  EXPECT_STREQ(record.m_lineType, L"ZV_LIMITE");
  EXPECT_EQ(record.m_lineWidth, 0.25);
  EXPECT_EQ(record.m_lineTypeScale, 2.0);
  EXPECT_EQ(record.m_lineColor, rgbColor(10, 20, 30));
  EXPECT_EQ(record.m_lineTypeScaleU, 1.0) << "NULL reads as 1";

  // Only PAT1 and PAT5 are filled, so there are two rows; m_row keeps the column numbers 1 and 5,
  // not the positions 0 and 1.
  ASSERT_EQ(record.m_patterns.length(), 2);
  const ZonePatternRow& first = record.m_patterns[0];
  EXPECT_EQ(first.m_row, 1);
  EXPECT_STREQ(first.m_patternName, L"ANSI31");
  EXPECT_EQ(first.m_color, indexColor(1));
  // ALFA1 is stored as 90 and read as radians: 90 degrees gives pi/2, and ALFA5 30 gives pi/6.
  EXPECT_DOUBLE_EQ(first.m_angle, std::numbers::pi / 2);
  EXPECT_EQ(first.m_scale, 4.0);
  // DFS1U 0.5 is a usable user factor and is kept as stored.
  EXPECT_EQ(first.m_scaleU, 0.5);
  const ZonePatternRow& fifth = record.m_patterns[1];
  EXPECT_EQ(fifth.m_row, 5);
  EXPECT_STREQ(fifth.m_patternName, L"solid");
  EXPECT_TRUE(hasMethodNone(fifth.m_color));
  EXPECT_DOUBLE_EQ(fifth.m_angle, std::numbers::pi / 6);
  // DFS5U holds the text 'molto'.
  EXPECT_EQ(fifth.m_scaleU, 1.0) << "not a number reads as 1";
  // Even the non-numeric DFS5U produced no message.
  EXPECT_EQ(input.transcript(), L"") << "user factors never report";
}

TEST_F(ZoneRecords, NullsReadAsEmptyTextZeroAndColourMethodNone) {
  const ZoneRecord record = read(L"E1");
  EXPECT_TRUE(record.m_description.IsEmpty());
  EXPECT_TRUE(record.m_theme.IsEmpty());
  EXPECT_TRUE(record.m_system.IsEmpty());
  EXPECT_TRUE(record.m_blockName.IsEmpty());
  EXPECT_TRUE(record.m_lineType.IsEmpty());
  EXPECT_EQ(record.m_blockScale, 0.0);
  EXPECT_EQ(record.m_lineWidth, 0.0);
  EXPECT_EQ(record.m_lineTypeScale, 0.0);
  EXPECT_TRUE(hasMethodNone(record.m_blockColor));
  EXPECT_TRUE(hasMethodNone(record.m_lineColor));
  EXPECT_EQ(record.m_blockScaleU, 1.0);
  EXPECT_EQ(record.m_lineTypeScaleU, 1.0);
  EXPECT_EQ(record.m_patterns.length(), 0);
}

// ZNT_Variante fills only PAT2 and DFS2, so the one row is numbered 2 with scale 3, and its
// missing DFS2U reads as 1.
TEST_F(ZoneRecords, ATableWithoutUserColumnsGivesFactorsOfOneSilently) {
  ScriptedInput input{};
  const ZoneRecord record = read(L"B1", L"ZNT_Variante");
  EXPECT_STREQ(record.m_description, L"Variante");
  EXPECT_EQ(record.m_blockScaleU, 1.0);
  EXPECT_EQ(record.m_lineTypeScaleU, 1.0);
  ASSERT_EQ(record.m_patterns.length(), 1);
  EXPECT_EQ(record.m_patterns[0].m_row, 2);
  EXPECT_EQ(record.m_patterns[0].m_scale, 3.0);
  EXPECT_EQ(record.m_patterns[0].m_scaleU, 1.0);
  EXPECT_EQ(input.transcript(), L"");
}

// ZNT_Ridotta lacks TipoLineaColore, the first column the reader needs but cannot find.
TEST_F(ZoneRecords, AMissingColumnOtherThanAUserOneRaisesTheReadersError) {
  ScriptedInput input{};
  ZoneRecord record;
  _RecordsetPtr found = LookupZoneRecord(connection_, L"ZNT_Ridotta", L"B1");
  ASSERT_FALSE(found->adoEOF);
  // raisedBy captures the COM error thrown out of ReadZoneRecord so its HRESULT can be checked.
  const RaisedComError raised = raisedBy([&] { record.ReadZoneRecord(found); });
  EXPECT_TRUE(FAILED(raised.hr));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Dati non validi nel campo 'TipoLineaColore':"));
  // Fields read before the failing column keep their values; the record is not reset.
  EXPECT_STREQ(record.m_description, L"Ridotta") << "the columns before it were read";
}

TEST_F(ZoneRecords, ReadingPatternRowsAgainReplacesTheRowsHeld) {
  ZoneRecord record = read(L"B1");
  ASSERT_EQ(record.m_patterns.length(), 2);
  _RecordsetPtr found = LookupZoneRecord(connection_, L"ZNT", L"E1");
  // E1 has no pattern columns, so the two rows from B1 must be dropped, not kept with nothing
  // appended.
  record.m_patterns.readZonePatterns(found);
  EXPECT_EQ(record.m_patterns.length(), 0);
}

TEST_F(ZoneRecords, ACodeWithAQuoteIsLookedUpAsThatExactCode) {
  // The code keeps its apostrophe; the description of the D'Annunzio row, not row D's 'Piazza',
  // proves the whole code was matched.
  const ZoneRecord record = read(L"D'Annunzio");
  EXPECT_STREQ(record.m_description, L"Piazza D'Annunzio");
  EXPECT_EQ(record.m_blockScaleU, 2.5);
  EXPECT_EQ(record.m_lineTypeScaleU, 0.75);
}

TEST_F(ZoneRecords, ACodeWithoutARowGivesARecordsetAtItsEnd) {
  EXPECT_TRUE(LookupZoneRecord(connection_, L"ZNT", L"Z9")->adoEOF);
  // An empty code finds nothing, since no row has an empty Zona.
  EXPECT_TRUE(LookupZoneRecord(connection_, L"ZNT", L"")->adoEOF);
}

TEST_F(ZoneRecords, CodesThatTryToChangeTheStatementFindNothingAndChangeNothing) {
  // Each string is compared as a whole Zona value; no row has such a code.
  const wchar_t* attempts[] = {
      L"x' OR '1'='1",
      L"B1' --",
      L"B1'; DELETE FROM ZNT; --",
      L"' UNION SELECT * FROM ZNT_Variante WHERE '1'='1",
  };
  const long before = rowCount();
  for (const wchar_t* code : attempts) {
    EXPECT_TRUE(LookupZoneRecord(connection_, L"ZNT", code)->adoEOF) << testing::PrintToString(std::wstring(code));
  }
  // An unchanged count and B1 still found show that the table was not altered.
  EXPECT_EQ(rowCount(), before);
  EXPECT_FALSE(LookupZoneRecord(connection_, L"ZNT", L"B1")->adoEOF);
}

TEST_F(ZoneRecords, ATableNameThatCannotBeBracketedRunsNoStatement) {
  // A table name containing ']' cannot be wrapped in brackets, so the lookup raises E_INVALIDARG
  // instead of running a statement.
  const RaisedComError raised = raisedBy([&] { LookupZoneRecord(connection_, L"ZNT] WHERE 1=1; --", L"B1"); });
  EXPECT_EQ(raised.hr, E_INVALIDARG);
  EXPECT_EQ(rowCount(), 4);
}

// findZonePattern over rows named ANSI31, SOLID, ANSI31, DOTS (row numbers 1, 2, 4, 5).
struct FindCase {
  const wchar_t* name;
  int first;
  int expected;
};

class FindZonePattern : public ::testing::TestWithParam<FindCase> {
 protected:
  // Row numbers skip 3, so an index into the list never equals a row number past the second row.
  static ZonePatternRows rows() {
    ZonePatternRows rows;
    const std::pair<int, const wchar_t*> named[] = {{1, L"ANSI31"}, {2, L"SOLID"}, {4, L"ANSI31"}, {5, L"DOTS"}};
    for (const auto& [number, name] : named) {
      ZonePatternRow row;
      row.m_row = number;
      row.m_patternName = name;
      rows.append(row);
    }
    return rows;
  }
};

TEST_P(FindZonePattern, GivesTheFirstRowOfTheNameWithoutCaseFromTheFirstIndex) {
  // The result is a 0-based list index, not m_row, or -1. For example, "ANSI31" from index 1 skips
  // index 0 and finds index 2 (row 4); from index 3 it gives -1. "DOTS" from 4 starts past the
  // end, and an empty name matches nothing.
  EXPECT_EQ(rows().findZonePattern(GetParam().name, GetParam().first), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FindZonePattern,
                         ::testing::Values(FindCase{L"ansi31", 0, 0}, FindCase{L"Solid", 0, 1},
                                           FindCase{L"ANSI31", 1, 2}, FindCase{L"dots", 0, 3},
                                           FindCase{L"ANSI31", 3, -1}, FindCase{L"GRAVEL", 0, -1},
                                           FindCase{L"DOTS", 4, -1}, FindCase{L"", 0, -1}));

}  // namespace
}  // namespace duvrak::test
