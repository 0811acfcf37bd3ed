// The zone scale factors command on a host in-process, on zones drawn by the module's own
// insertion: the factors worked out from the drawing, an edited factor applied and saved, OK with
// nothing edited keeping every stored factor (also where the zone table's base factor is not 1 and
// at a scale other than 1:2000), the user-factor columns added to a table without them, the reset
// of one zone's factors (a code with an apostrophe included), the refused inputs, and a locked
// member leaving table and drawing as they were.
#include "ZoneScaleFactorsCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoundQuery.h"
#include "CasePrinter.h"
#include "ZoneTableText.h"
#include "ZoneScaleFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// The stored values of the zone's columns, as text ("NULL" for NULL), comma-separated.
std::wstring storedRow(const wchar_t* code, const wchar_t* columns) {
  // Uses a connection of its own, closed before returning, so the values read are the ones stored
  // in the file.
  _ConnectionPtr connection = ZoneScaleFixture::openDirectly();
  const std::wstring text = zoneRowText(connection, code, columns);
  connection->Close();
  return text;
}

// The user-factor columns in the order storedRow reports them, used by several expectations below.
constexpr const wchar_t* kUserFactors = L"DFS1U, DFS2U, DFS3U, ScalaBloccoU, TipoLineaScalaU";

// Every value of every column of the zone table, for "nothing changed".
std::wstring wholeTable() {
  // Each row, ordered by Zona, is written as one line of values joined by "|", so two snapshots
  // are equal only if no value in any column changed.
  _ConnectionPtr connection = ZoneScaleFixture::openDirectly();
  _RecordsetPtr rows = connection->Execute(L"SELECT * FROM ZNT ORDER BY Zona", nullptr, adCmdText);
  std::wstring text;
  while (!rows->EndOfFile) {
    text += rowText(rows, L"|") + L"\n";
    rows->MoveNext();
  }
  rows->Close();
  connection->Close();
  return text;
}

// The column names of the zone table, by SQLite itself.
std::vector<std::string> tableColumns(const std::filesystem::path& database) {
  sqlite3* handle = nullptr;
  sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, "PRAGMA table_info(ZNT)", -1, &statement, nullptr);
  std::vector<std::string> names;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return names;
}

class ZoneScaleFactors : public ZoneScaleFixture {
 protected:
  // false builds the zone table without the user-factor columns, as the last fixture of this file
  // does.
  explicit ZoneScaleFactors(bool withUserColumns = true) : ZoneScaleFixture(withUserColumns) {}

  // ModFSZona on the entity, with the dialog's answers; what it showed.
  std::wstring runModFSZona(AcDbObjectId picked, std::vector<std::wstring> answers) {
    // Picking the entity is the first answer; the dialog answers follow it.
    answers.insert(answers.begin(), pick(picked));
    ScriptedInput input(answers);
    ModFSZona();
    EXPECT_FALSE(input.nextLine().has_value()) << input.transcript();
    return input.transcript();
  }

  std::filesystem::path databaseFile() const { return prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb"; }
};

// The hatch field shows 1.00 because DFS1U is read as 1. Typing 3 with the save option gives a
// pattern scale of 3 x 4, and stores 3 in DFS1U and DFS2U.
TEST_F(ZoneScaleFactors, AnEditedHatchFactorIsAppliedAndSavedToThePatternRows) {
  drawZones();
  const std::wstring shown = runModFSZona(onLayer(L"ZV_B1_H_P"), {L"@show", L"@set 2020 3", L"@check 2008 1", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"[2020] Edit \"1.00\"\n")) << "the hatch factor DFS1U, read as 1";
  EXPECT_THAT(shown, HasSubstr(L"[2021] Edit \"10.00\"\n")) << "TipoLineaScala x TipoLineaScalaU";
  EXPECT_THAT(shown, HasSubstr(L"[2022] Edit \"1.50\"\n")) << "the centroid's factor";
  AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 3.0 * 4.0);
  // In kUserFactors order: DFS1U 3, DFS2U 3, DFS3U NULL, ScalaBloccoU left at 1.5, TipoLineaScalaU
  // NULL.
  EXPECT_EQ(storedRow(L"B1", kUserFactors), L"3,3,NULL,1.5,NULL") << "the rows 1 and 2 only";
}

TEST_F(ZoneScaleFactors, OkWithNothingEditedKeepsEveryStoredFactor) {
  drawZones();
  const std::wstring before = wholeTable();
  // Two centroids, a linear road and a polygonal boundary, each saved with no field edited.
  for (const wchar_t* layer : {L"ZV_POZ_C_N", L"ZV_ALB_C_N", L"ZV_STR_B_L", L"ZV_B1_B_P"}) {
    runModFSZona(onLayer(layer), {L"@check 2008 1", L"@ok"});
  }
  EXPECT_EQ(wholeTable(), before) << "ALB's ScalaBlocco of 1.5 included";
}

// A new drawing at 1:1000: saving unchanged factors must leave the table as it was, and the road's
// linetype scale gains a factor of 0.5 at this drawing scale.
TEST_F(ZoneScaleFactors, AtOneToOneThousandSavingUnchangedFactorsChangesNothing) {
  host_->documents().newDrawing();
  prepareDrawing(1000);
  drawZones();
  const std::wstring before = wholeTable();
  runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@check 2008 1", L"@ok"});
  runModFSZona(onLayer(L"ZV_B1_C_P"), {L"@check 2008 1", L"@ok"});
  EXPECT_EQ(wholeTable(), before);
  AcDbEntityPointer road(onLayer(L"ZV_STR_B_L"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(road->linetypeScale(), 3.0 * 1.5 * 0.5);
}

// A linear zone enables only the linetype field and leaves the hatch field empty and disabled.
// Typing 6 over the base TipoLineaScala 3 stores TipoLineaScalaU as 2.
TEST_F(ZoneScaleFactors, ALinearZoneOffersOnlyItsLinetypeFactorAndSavesItOverTheBase) {
  drawZones();
  const std::wstring shown = runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@show", L"@set 2021 6", L"@check 2008 1", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"[2021] Edit \"4.50\"\n"));
  EXPECT_THAT(shown, HasSubstr(L"[2020] Edit \"\" (disabilitato)"));
  AcDbEntityPointer road(onLayer(L"ZV_STR_B_L"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(road->linetypeScale(), 6.0);
  EXPECT_EQ(storedRow(L"STR", L"TipoLineaScalaU"), L"2") << "6 over TipoLineaScala 3";
}

// After a run with the save option ticked, the next dialog opens with save still ticked and reset
// unticked.
TEST_F(ZoneScaleFactors, TheOptionsComeBackTheNextTime) {
  drawZones();
  runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@check 2008 1", L"@ok"});
  const std::wstring shown = runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"[2008] Button \"Salva fattori di scala nel database\" [x]"));
  EXPECT_THAT(shown, HasSubstr(L"[2009] Button \"Azzera fattori di scala della zona\" [ ]"));
}

// Without the save option, the block and its attribute height both scale by 6 while ScalaBloccoU
// stays 1.5 in the table.
TEST_F(ZoneScaleFactors, APointZonesBlockFollowsWithItsAttribute) {
  drawZones();
  runModFSZona(onLayer(L"ZV_POZ_C_N"), {L"@set 2022 6", L"@ok"});
  AcDbObjectPointer<AcDbBlockReference> reference(onLayer(L"ZV_POZ_C_N"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 6.0);
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(attribute->height(), 0.8 * 6.0);
  EXPECT_EQ(storedRow(L"POZ", L"ScalaBloccoU"), L"1.5") << "without the save option the table stays";
}

// With one hatch given another pattern and scale, the hatch field shows <diversi>. OK on it is
// refused with the number message, whose box the second @ok closes; only after the field is
// emptied is OK accepted, and then no DFSnU is assigned.
TEST_F(ZoneScaleFactors, DifferingHatchesShowDiversiWhichMustBeEmptiedOrOverwritten) {
  drawZones();
  {
    AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B1_D_P"), AcDb::kForWrite);
    hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    hatch->setPatternScale(1.0);
  }
  const std::wstring shown =
      runModFSZona(onLayer(L"ZV_B1_S_P"), {L"@show", L"@check 2008 1", L"@ok", L"@ok", L"@set 2020 ", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"[2020] Edit \"<diversi>\"\n"));
  EXPECT_THAT(shown, HasSubstr(L"Immettere un numero."));
  EXPECT_EQ(storedRow(L"B1", L"DFS1U, DFS2U"), L"NULL,NULL") << "an emptied field assigns no DFSnU";
}

struct RefusedFactor {
  const char* name;
  const wchar_t* text;
};

class RefusedFactors : public ZoneScaleFactors, public ::testing::WithParamInterface<RefusedFactor> {};

// Each text is typed in the linetype field with save ticked. The first @ok is refused, the second
// closes the message, and cancel ends the dialog with the table unchanged.
TEST_P(RefusedFactors, AreRefusedWithTheNumberMessageAndNothingIsWritten) {
  drawZones();
  const std::wstring before = wholeTable();
  const std::wstring shown = runModFSZona(onLayer(L"ZV_STR_B_L"), {std::wstring(L"@set 2021 ") + GetParam().text,
                                                                   L"@check 2008 1", L"@ok", L"@ok", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"Immettere un numero."));
  EXPECT_EQ(wholeTable(), before);
}

// Zero, a negative, a decimal comma, an exponent beyond the double range, nan and trailing letters
// are all refused.
INSTANTIATE_TEST_SUITE_P(Table, RefusedFactors,
                         ::testing::Values(RefusedFactor{"zero", L"0"}, RefusedFactor{"negative", L"-2"},
                                           RefusedFactor{"comma", L"1,5"}, RefusedFactor{"exponent", L"1e999"},
                                           RefusedFactor{"notANumber", L"nan"}, RefusedFactor{"tail", L"2x"}),
                         [](const ::testing::TestParamInfo<RefusedFactor>& info) {
                           return std::string(info.param.name);
                         });

// Ticking 2009 after 2008 unticks 2008, so the incompatibility message never appears.
TEST_F(ZoneScaleFactors, TickingOneOptionClearsTheOtherSoTheyNeverClash) {
  drawZones();
  const std::wstring shown =
      runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@check 2008 1", L"@check 2009 1", L"@show", L"@cancel"});
  EXPECT_THAT(shown, Not(HasSubstr(L"Opzioni non compatibili.")));
  const size_t shownAt = shown.rfind(L"[2008]");
  ASSERT_NE(shownAt, std::wstring::npos);
  // Takes the last dumped 2008 line up to its newline and requires it not to be ticked.
  EXPECT_THAT(shown.substr(shownAt, shown.find(L'\n', shownAt) - shownAt), Not(HasSubstr(L"[x]")));
}

// With reset ticked, the typed 3 is announced as not applied. Every user factor becomes NULL and
// the hatch falls back to DFS1's 4.
TEST_F(ZoneScaleFactors, FactorsTypedWithTheResetChosenAreToldAsNotApplied) {
  drawZones();
  const std::wstring shown =
      runModFSZona(onLayer(L"ZV_B1_H_P"), {L"@set 2020 3", L"@check 2009 1", L"@ok", L"@answer ok"});
  EXPECT_THAT(shown, HasSubstr(L"I fattori di scala digitati non vengono applicati"));
  EXPECT_EQ(storedRow(L"B1", kUserFactors), L"NULL,NULL,NULL,NULL,NULL");
  AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 4.0) << "DFS1 alone, not the typed 3";
}

TEST_F(ZoneScaleFactors, TheResetClearsOnlyThisZonesFactorsAndRedrawsItAtTheBase) {
  // The apostrophe is doubled in the SQL literal, so the stored code is B'1. POZ also gets DFS1U
  // 2, to show that the reset leaves other zones alone.
  execute(L"UPDATE ZNT SET Zona = 'B''1' WHERE Zona = 'B1'");
  execute(L"UPDATE ZNT SET DFS1U = 2 WHERE Zona = 'B''1'");
  execute(L"UPDATE ZNT SET DFS1U = 2 WHERE Zona = 'POZ'");
  host_->documents().newDrawing();
  prepareDrawing(2000);
  {
    ScriptedInput input{L"2,2", L"L-1", L""};
    ZoneRecord record = recordOf(L"B'1");
    InsertPolygonalZone(document_, L"B'1", record, L"", 0, 1);
  }
  AcDbObjectPointer<AcDbHatch> drawn(onLayer(L"ZV_B'1_H_P"), AcDb::kForRead);
  // 4 from DFS1 times the user factor 2 just set.
  EXPECT_DOUBLE_EQ(drawn->patternScale(), 4.0 * 2.0);
  drawn.close();

  runModFSZona(onLayer(L"ZV_B'1_H_P"), {L"@check 2009 1", L"@ok"});
  EXPECT_EQ(storedRow(L"B'1", kUserFactors), L"NULL,NULL,NULL,NULL,NULL");
  EXPECT_EQ(storedRow(L"POZ", L"DFS1U, ScalaBloccoU"), L"2,1.5") << "the other zones keep theirs";
  AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B'1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 4.0) << "back to DFS1 alone";
  AcDbObjectPointer<AcDbBlockReference> centroid(onLayer(L"ZV_B'1_C_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(centroid->scaleFactors().sx, 1.0);
}

// With the centroid layer locked, opening that member fails with eOnLockedLayer, and both the
// table and the drawing must match the snapshots taken before the run.
TEST_F(ZoneScaleFactors, ALockedMemberLeavesTableAndDrawingAsTheyWere) {
  drawZones();
  {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(L"ZV_B1_C_P"), AcDb::kForWrite);
    layer->setIsLocked(true);
  }
  const std::wstring table = wholeTable();
  const std::vector<ZoneEntityLook> drawing = zoneLooks();
  const std::wstring shown =
      runModFSZona(onLayer(L"ZV_B1_H_P"), {L"@set 2020 3", L"@set 2021 7", L"@check 2008 1", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"couldn't open entity (es=eOnLockedLayer)"));
  EXPECT_EQ(wholeTable(), table);
  EXPECT_TRUE(sameLooks(drawing, zoneLooks()));
}

// road_ carries no zone Xdata, so the command stops with the Xdata message before showing anything
// about the database.
TEST_F(ZoneScaleFactors, AnEntityWithoutTheZoneXdataEndsTheCommand) {
  const std::wstring shown = runModFSZona(road_, {});
  EXPECT_THAT(shown, HasSubstr(L"couldn't obtain Xdata"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Database:")));
}

class ZoneScaleFactorsWithoutUserColumns : public ZoneScaleFactors {
 protected:
  ZoneScaleFactorsWithoutUserColumns() : ZoneScaleFactors(false) {}
};

// Starting without user columns and with a base TipoLineaScala of 0, saving 6 adds DFS1U to DFS5U
// and TipoLineaScalaU but not ScalaBloccoU, and stores 6 because the 0 base counts as 1.
TEST_F(ZoneScaleFactorsWithoutUserColumns, SavingAddsTheMissingColumnsAndWritesNoNonFiniteNumber) {
  drawZones();
  execute(L"UPDATE ZNT SET TipoLineaScala = 0 WHERE Zona = 'STR'");
  runModFSZona(onLayer(L"ZV_STR_B_L"), {L"@set 2021 6", L"@check 2008 1", L"@ok"});
  const std::vector<std::string> columns = tableColumns(databaseFile());
  for (const char* added : {"DFS1U", "DFS2U", "DFS3U", "DFS4U", "DFS5U", "TipoLineaScalaU"}) {
    EXPECT_NE(std::find(columns.begin(), columns.end(), added), columns.end()) << added;
  }
  EXPECT_EQ(std::find(columns.begin(), columns.end(), "ScalaBloccoU"), columns.end())
      << "no block factor for a linear zone";
  EXPECT_EQ(storedRow(L"STR", L"TipoLineaScalaU"), L"6") << "a base factor of 0 counts as 1";
}

// Saving the ALB centroid unedited adds ScalaBloccoU but stores NULL, since 1.5 over ScalaBlocco
// 1.5 is 1.
TEST_F(ZoneScaleFactorsWithoutUserColumns, OkWithNothingEditedOnlyAddsTheColumns) {
  drawZones();
  runModFSZona(onLayer(L"ZV_ALB_C_N"), {L"@check 2008 1", L"@ok"});
  const std::vector<std::string> columns = tableColumns(databaseFile());
  EXPECT_NE(std::find(columns.begin(), columns.end(), "ScalaBloccoU"), columns.end());
  EXPECT_EQ(storedRow(L"ALB", L"ScalaBloccoU"), L"NULL") << "1.5 over ScalaBlocco 1.5 is the 1 NULL stands for";
}

}  // namespace
}  // namespace duvrak::test
