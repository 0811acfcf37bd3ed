// Zavotrek_ExcelExport on the zoned lot plan, with the stand-in Excel registered as its installer
// registers it: the workbook written beside the drawing and read back with openpyxl (headers, one
// row per zone entity in selection order, value types and number formats, the hatch polygon's
// measures and reasons), a second run, a drawing without zones and an unregistered Excel.
#include "export/ExcelExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HatchPolygon.h"
#include "ServerLibrary.h"
#include "XlsxReader.h"
#include "ZonedPlanFixture.h"
#include "acedselection.h"
#include "dbhatch.h"
#include "DvDictionaries.h"
#include "ZoneEntities.h"
#include "acutads.h"
#include "duvrak/PathMapping.h"
#include "duvrak/ResultBufferValue.h"
#include "duvrak/Utf.h"
#include "gearc2d.h"
#include "gelnsg2d.h"
#include "ole2.h"

namespace duvrak::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Converts transcripts to UTF-8 so they can be streamed into gtest failure messages.
std::string narrow(const std::wstring& text) { return toUtf8(text); }

class ExcelExportCommand : public ZonedPlanFixture {
 protected:
  // Each test starts with the library in excel_ loaded and its COM server registered through
  // DllRegisterServer. The last test undoes the registration with DllUnregisterServer.
  ExcelExportCommand() {
    EXPECT_TRUE(excel_.loaded());
    EXPECT_EQ(callServer("DllRegisterServer"), S_OK);
  }
  HRESULT callServer(const char* name) const { return excel_.call(name); }

  // This is the host path of the folder the export reports as C:\Lavori. Workbooks are read back
  // from it, and it is checked for being empty.
  fs::path workFolder() const { return prefix_.dir() / "drive_c" / "Lavori"; }

  // The zone entities in the order the export selects them.
  static std::vector<AcDbObjectId> selectedZones() {
    std::vector<AcDbObjectId> ids;
    ads_name zones = {0, 0};
    // Uses the same "_X" selection as the export. A failed selection yields an empty list, so
    // rowOf then reports every id as not selected.
    if (selectZoneObjects(L"_X", zones) != RTNORM) return ids;
    Adesk::Int32 length = 0;
    acedSSLength(zones, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name name = {0, 0};
      AcDbObjectId id;
      acedSSName(zones, i, name);
      acdbGetObjectId(id, name);
      ids.push_back(id);
    }
    // The selection set is freed only after all ids have been copied out.
    acedSSFree(zones);
    return ids;
  }

  // The row the export gives the entity.
  static int rowOf(AcDbObjectId id) {
    const std::vector<AcDbObjectId> zones = selectedZones();
    for (size_t i = 0; i < zones.size(); ++i) {
      // Row 1 holds the headers, so selection index i lands in row i + 2; for example, the third
      // zone selected goes to row 4. An id outside the selection adds a failure and returns 0.
      if (zones[i] == id) return static_cast<int>(i) + 2;
    }
    ADD_FAILURE() << "not a selected zone";
    return 0;
  }

  // A point zone whose block reference carries the attributes (tag, value).
  AcDbObjectId addPointZoneWithAttributes(const wchar_t* code, const AcGePoint3d& at,
                                          const std::vector<std::pair<const wchar_t*, const wchar_t*>>& attributes) {
    const AcDbObjectId id = addPointZone(L"CENTROIDE", L"PUNTI", code, at);
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForWrite);
    for (const auto& [tag, value] : attributes) {
      auto attribute = std::make_unique<AcDbAttribute>(at, value, tag);
      AcDbObjectId attributeId;
      EXPECT_EQ(reference->appendAttribute(attributeId, attribute.get()), Acad::eOk);
      // The attribute is handed to the reference by release(), and close() ends the test's open of
      // it.
      attribute.release()->close();
    }
    return id;
  }

  // A polygonal zone main entity whose outer loop has a circular arc edge.
  AcDbObjectId addHatchWithArcEdge(const wchar_t* code) {
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    // The outer loop runs from (100,0) to (110,0), along an arc through (115,5) to (110,10), back
    // to (100,10) and down to (100,0). This is a closed 10 by 10 outline with one side bulging out
    // to x 115.
    AcGeLineSeg2d bottom(AcGePoint2d(100, 0), AcGePoint2d(110, 0));
    AcGeCircArc2d side(AcGePoint2d(110, 0), AcGePoint2d(115, 5), AcGePoint2d(110, 10));
    AcGeLineSeg2d top(AcGePoint2d(110, 10), AcGePoint2d(100, 10));
    AcGeLineSeg2d back(AcGePoint2d(100, 10), AcGePoint2d(100, 0));
    AcGeVoidPointerArray edges;
    edges.append(&bottom);
    edges.append(&side);
    edges.append(&top);
    edges.append(&back);
    // types runs parallel to edges, one entry per edge in the same order, so only the second edge
    // is kCirArc.
    AcGeIntArray types;
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kCirArc);
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kLine);
    EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
    // USO_SUOLO XData with the code marks the hatch as a polygonal zone. Its entity list holds
    // only the hatch itself.
    EXPECT_EQ(zavtAppendXD(hatch.get(), L"USO_SUOLO", code), Acad::eOk);
    const AcDbObjectId id = append(std::move(hatch));
    AcDbObjectIdArray members;
    members.append(id);
    EXPECT_EQ(DvSetIdArray(id, kZoneEntitiesList, members), Acad::eOk);
    return id;
  }

  static void measure(AcDbObjectId hatchId, double& area, double& perimeter) {
    // Reference values come from HatchPolygon: built, oriented, then read. Because the ASSERT
    // returns early on failure, area and perimeter keep the zeros the callers set.
    AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
    HatchPolygon polygon;
    CString reason;
    ASSERT_EQ(polygon.build(hatch.object(), reason), HatchPolygon::kBuilt);
    polygon.orient();
    area = polygon.area();
    perimeter = polygon.perimeter();
  }

  static AcGePoint3d centroidOf(const std::vector<AcDbObjectId>& members) {
    // The centroid is the position of the first member that opens as a block reference.
    for (const AcDbObjectId& member : members) {
      AcDbObjectPointer<AcDbBlockReference> reference(member, AcDb::kForRead);
      if (reference.openStatus() == Acad::eOk) return reference->position();
    }
    ADD_FAILURE() << "no centroid";
    return AcGePoint3d();
  }

  std::wstring exportZones(std::vector<std::wstring> answers = {}) {
    return runCommand(L"Zavotrek_ExcelExport", std::move(answers));
  }

  ServerLibrary excel_{DUVRAK_EXCEL_DLL};
};

void expectCell(const XlsxSheet& sheet, int row, int column, const char* type, const std::string& value,
                const char* format) {
  const XlsxCell* cell = sheet.find(row, column);
  ASSERT_NE(cell, nullptr) << "cell " << row << "," << column;
  EXPECT_EQ(cell->type, type) << "cell " << row << "," << column;
  EXPECT_EQ(cell->value, value) << "cell " << row << "," << column;
  EXPECT_EQ(cell->format, format) << "cell " << row << "," << column;
}

void expectNumber(const XlsxSheet& sheet, int row, int column, double value) {
  const XlsxCell* cell = sheet.find(row, column);
  ASSERT_NE(cell, nullptr) << "cell " << row << "," << column;
  EXPECT_EQ(cell->type, "n") << "cell " << row << "," << column;
  // Numbers must be of type "n" with format "0.000" and parse back exactly, so recomputed measures
  // are compared without tolerance.
  EXPECT_EQ(std::strtod(cell->value.c_str(), nullptr), value) << "cell " << row << "," << column;
  EXPECT_EQ(cell->format, "0.000") << "cell " << row << "," << column;
}

void expectEmpty(const XlsxSheet& sheet, int row, int column) {
  const XlsxCell* cell = sheet.find(row, column);
  // A missing cell and a cell with empty text both count as empty.
  EXPECT_TRUE(cell == nullptr || cell->value.empty()) << "cell " << row << "," << column << " holds " << cell->value;
}

TEST_F(ExcelExportCommand, ListsEveryZoneEntityInSelectionOrderWithItsMeasuresAndAttributes) {
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::wstring shown = exportZones();
  // The transcript names the workbook by its C: path and reports no COM creation failure.
  EXPECT_THAT(shown, HasSubstr(L"C:\\Lavori\\Drawing1.xlsx"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Can't create")));
  const XlsxSheet sheet = readXlsxSheet(workFolder() / "Drawing1.xlsx");
  ASSERT_TRUE(sheet.readable);

  // There are eight fixed headers, with the attribute column CODICE last, and column 9 must not
  // exist.
  const char* const headers[] = {"Zona", "Tipo", "Descrizione", "Area", "Perimetro", "CX", "CY", "CODICE"};
  for (int column = 1; column <= 8; ++column) {
    EXPECT_EQ(sheet.find(1, column) ? sheet.find(1, column)->value : "", headers[column - 1]) << column;
  }
  EXPECT_EQ(sheet.find(1, 9), nullptr);

  // Both polygonal zones are checked against measures recomputed from their hatch and against the
  // position of their centroid block.
  for (const auto& [zone, code, description, attribute] :
       {std::tuple{zoneA_, "R1", "Residenziale", "LOTTO A"}, std::tuple{zoneB_, "X'1", "Zona con apice", "LOTTO B"}}) {
    const int row = rowOf(zone);
    double area = 0, perimeter = 0;
    measure(zone, area, perimeter);
    const AcGePoint3d centroid = centroidOf(membersOf(zone));
    expectCell(sheet, row, 1, "s", code, "@");
    expectCell(sheet, row, 2, "s", "P", "@");
    expectCell(sheet, row, 3, "s", description, "@");
    expectNumber(sheet, row, 4, area);
    expectNumber(sheet, row, 5, perimeter);
    expectNumber(sheet, row, 6, centroid.x);
    expectNumber(sheet, row, 7, centroid.y);
    expectCell(sheet, row, 8, "s", attribute, "@");
  }
  // 180 is the 20 × 10 = 200 outline less the 5 × 4 = 20 courtyard.
  expectNumber(sheet, rowOf(zoneA_), 4, 180.0);  // 20 x 10 less the 5 x 4 courtyard

  const int curved = rowOf(curved_);
  expectCell(sheet, curved, 1, "s", "R1", "@");
  // The curved zone keeps its row and code. Its area cell holds the reason text but still has the
  // number format, and columns 5 to 8 stay empty.
  expectCell(sheet, curved, 4, "s", "segmento curvo (non supportato)", "0.000");
  for (int column : {5, 6, 7, 8}) expectEmpty(sheet, curved, column);
  EXPECT_THAT(shown, HasSubstr(L"couldn't export entity"));

  const int linear = rowOf(linear_);
  expectCell(sheet, linear, 2, "s", "L", "@");
  expectCell(sheet, linear, 3, "s", "Strada", "@");
  // The linear zone has type and description but no measures, centroid or attribute.
  for (int column : {4, 5, 6, 7, 8}) expectEmpty(sheet, linear, column);

  const int point = rowOf(point_);
  expectCell(sheet, point, 2, "s", "N", "@");
  expectCell(sheet, point, 3, "s", "Pozzo", "@");
  // The point zone has only a centroid, at 70,30, and no CODICE value.
  expectNumber(sheet, point, 6, 70.0);
  expectNumber(sheet, point, 7, 30.0);
  expectEmpty(sheet, point, 8);
}

TEST_F(ExcelExportCommand, CodesStayTextTagsMatchWithoutCaseAndOddEntitiesKeepTheirRow) {
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  // These codes could be read by a sheet as a number, a formula or a range ("001", "=1+1", "1-2"),
  // yet they must stay text. The tags NOME and Nome differ only in case.
  const AcDbObjectId leading = addPointZoneWithAttributes(L"001", {0, 100, 0}, {{L"NOME", L"Primo"}});
  const AcDbObjectId formula =
      addPointZoneWithAttributes(L"=1+1", {0, 110, 0}, {{L"Nome", L"Secondo"}, {L"QUOTA", L"12"}});
  const AcDbObjectId range = addPointZone(L"CENTROIDE", L"PUNTI", L"1-2", AcGePoint3d(0, 120, 0));
  const AcDbObjectId arc = addHatchWithArcEdge(L"R1");
  // A text carrying TESTI XData with code N1 is an entity the export does not support. Another
  // point zone follows it to check the row after it.
  auto label = std::make_unique<AcDbText>(AcGePoint3d(0, 130, 0), L"etichetta");
  EXPECT_EQ(zavtAppendXD(label.get(), L"TESTI", L"N1"), Acad::eOk);
  const AcDbObjectId text = append(std::move(label));
  const AcDbObjectId after = addPointZone(L"CENTROIDE", L"PUNTI", L"N1", AcGePoint3d(0, 140, 0));

  const std::wstring shown = exportZones();
  EXPECT_THAT(shown, HasSubstr(L"*** unknown or unsupported entity: AcDbText"));
  const XlsxSheet sheet = readXlsxSheet(workFolder() / "Drawing1.xlsx");
  ASSERT_TRUE(sheet.readable);

  // CODICE comes first (the centroids of the polygonal zones); NOME and Nome share one column,
  // headed with the text met first.
  int nome = 0, quota = 0;
  // Column 8 is CODICE, so the added attribute columns are looked for among columns 8 to 12.
  for (int column = 8; column <= 12; ++column) {
    if (const XlsxCell* header = sheet.find(1, column)) {
      if (header->value == "NOME") nome = column;
      if (header->value == "QUOTA") quota = column;
      EXPECT_NE(header->value, "Nome");
    }
  }
  ASSERT_GT(nome, 0);
  // QUOTA is first met on the second block, after NOME, so its column comes later.
  ASSERT_GT(quota, nome);
  expectCell(sheet, rowOf(leading), 1, "s", "001", "@");
  expectCell(sheet, rowOf(leading), nome, "s", "Primo", "@");
  expectCell(sheet, rowOf(formula), 1, "s", "=1+1", "@");
  expectCell(sheet, rowOf(formula), nome, "s", "Secondo", "@");
  expectCell(sheet, rowOf(formula), quota, "s", "12", "@");
  expectCell(sheet, rowOf(range), 1, "s", "1-2", "@");
  // Code "1-2" gets no description in column 3.
  expectEmpty(sheet, rowOf(range), 3);

  expectCell(sheet, rowOf(arc), 2, "s", "P", "@");
  // The arc edge turns the area cell into a reason text, which keeps the number format.
  expectCell(sheet, rowOf(arc), 4, "s", "arco (non supportato)", "0.000");

  expectCell(sheet, rowOf(text), 1, "s", "N1", "@");
  expectCell(sheet, rowOf(text), 3, "s", "Pozzo", "@");
  // The unsupported text keeps a row with its code and N1's description but no type. The zone
  // after it must take the very next row, so no row is skipped.
  expectEmpty(sheet, rowOf(text), 2);
  expectCell(sheet, rowOf(after), 2, "s", "N", "@");
  EXPECT_EQ(rowOf(after), rowOf(text) + 1);
}

TEST_F(ExcelExportCommand, TheNumberFormatIsInvariantUnderADecimalCommaLocale) {
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  // The current name is copied into a std::string because the pointer setlocale returns can be
  // overwritten by the next call.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  // The first locale with a decimal comma that can be set is used; if none can be set, the test is
  // skipped.
  for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = true;
      break;
    }
  }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::wstring shown = exportZones();
  // The locale is restored before reading back, so strtod in expectNumber parses with "." again.
  std::setlocale(LC_NUMERIC, previous.c_str());
  const XlsxSheet sheet = readXlsxSheet(workFolder() / "Drawing1.xlsx");
  ASSERT_TRUE(sheet.readable) << narrow(shown);
  expectNumber(sheet, rowOf(zoneA_), 4, 180.0);
  expectNumber(sheet, rowOf(point_), 6, 70.0);
  // zoneB's perimeter is 40.
  expectNumber(sheet, rowOf(zoneB_), 5, 40.0);
}

TEST_F(ExcelExportCommand, ASecondRunWritesANewWorkbookBesideTheFirst) {
  EXPECT_THAT(exportZones(), HasSubstr(L"C:\\Lavori\\Drawing1.xlsx"));
  // A second run does not overwrite the first workbook: it writes the name with " (2)" added.
  EXPECT_THAT(exportZones(), HasSubstr(L"C:\\Lavori\\Drawing1 (2).xlsx"));
  EXPECT_TRUE(fs::exists(workFolder() / "Drawing1.xlsx"));
  EXPECT_TRUE(fs::exists(workFolder() / "Drawing1 (2).xlsx"));
}

TEST_F(ExcelExportCommand, ADrawingWithoutZonesWritesNothingAndShowsNoBox) {
  // Erasing every selected zone leaves nothing for the export to select.
  for (AcDbObjectId zone : selectedZones()) {
    AcDbEntityPointer entity(zone, AcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Acad::eOk);
  }
  const std::wstring shown = exportZones();
  // No workbook path, no error box titled ExcelExport and no COM failure may appear, and the
  // folder must stay empty.
  EXPECT_THAT(shown, Not(HasSubstr(L"xlsx")));
  EXPECT_THAT(shown, Not(HasSubstr(L"ExcelExport")));
  EXPECT_THAT(shown, Not(HasSubstr(L"Can't create")));
  EXPECT_TRUE(fs::is_empty(workFolder())) << narrow(shown);
}

TEST_F(ExcelExportCommand, ARunningExcelGetsTheNewWorkbookAndIsShown) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
  Excel::_ApplicationPtr running;
  // If no Excel is running, one is created and OleRun starts it so that GetActiveObject can then
  // find it.
  if (FAILED(running.GetActiveObject(clsid))) {
    IUnknownPtr created;
    ASSERT_EQ(created.CreateInstance(clsid, nullptr, CLSCTX_SERVER), S_OK);
    ASSERT_EQ(OleRun(created), S_OK);
    ASSERT_EQ(running.GetActiveObject(clsid), S_OK);
  }
  // The application is hidden first, so that the visibility check after the export shows the
  // export made it visible.
  running->Visible = VARIANT_FALSE;
  const long before = running->GetWorkbooks()->GetCount();
  exportZones();
  EXPECT_EQ(running->GetVisible(), VARIANT_TRUE);
  ASSERT_EQ(running->GetWorkbooks()->GetCount(), before + 1);
  // Workbooks are numbered from 1, so the one just added is item before + 1.
  const Excel::_WorkbookPtr added = running->GetWorkbooks()->GetItem(_variant_t(before + 1));
  EXPECT_EQ(std::wstring(added->GetFullName()), L"C:\\Lavori\\Drawing1.xlsx");
}

// An export that stops part way saves no workbook: its sheet is not the list of the zones.
TEST_F(ExcelExportCommand, AnExportThatStopsPartWaySavesNothingAndSaysWhere) {
  struct Stop {
    const char* name;
    // damage prepares the drawing, and answers dismiss any box the stop shows.
    std::function<AcDbObjectId()> damage;  // the object the export stops at, or null
    std::vector<std::wstring> answers;
  };
  // Each stop comes at the last entity of the selection, after rows were written.
  const Stop stops[] = {
      {"a value no cell can hold",
       [this] {
         // The 40000-character value is longer than a cell can hold. damage returns null because
         // this stop's message is not checked for a handle.
         const std::wstring tooLong(40000, L'a');
         addPointZoneWithAttributes(L"N1", {0, 100, 0}, {{L"NOTE", tooLong.c_str()}});
         return AcDbObjectId::kNull;
       },
       {L"@answer ok"}},
      {"zone data without its code",
       [] {
         // The last zone of the selection gets XData with the application name and USO_SUOLO but
         // no code value.
         const AcDbObjectId last = selectedZones().back();
         AcDbEntityPointer entity(last, AcDb::kForWrite);
         // The application name is registered before the XData that names it is set.
         DvRegApp(kZoneAppName);
         const ResbufChain codeless(acutBuildList(1001, kZoneAppName, 1000, L"USO_SUOLO", RTNONE));
         EXPECT_EQ(entity->setXData(codeless.get()), Acad::eOk);
         return last;
       },
       {}},
  };
  // Both stops run one after the other on the same drawing, so the second damages whatever zone is
  // last at that point.
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    const AcDbObjectId damaged = stop.damage();
    const std::wstring shown = exportZones(stop.answers);
    EXPECT_THAT(shown, HasSubstr(L"Esportazione interrotta"));
    EXPECT_THAT(shown, HasSubstr(L"la cartella di lavoro non è stata salvata"));
    if (!damaged.isNull()) {
      // When an object is returned, the message must name it by its handle.
      EXPECT_THAT(shown, HasSubstr(L"maniglia " + damaged.handle().text() + L":"));
    }
    EXPECT_THAT(shown, Not(HasSubstr(L"Cartella di lavoro Excel salvata")));
    // An empty folder means no partial workbook was saved.
    EXPECT_TRUE(fs::is_empty(workFolder())) << narrow(shown);
  }
}

TEST_F(ExcelExportCommand, AnUnsavedDrawingsWorkbookGoesToTheFolderItWouldBeSavedTo) {
  // The current directory is moved to C:\Altrove. The workbook must still go to C:\Lavori, and
  // Altrove must stay empty.
  prefix_.makeFolder("drive_c/Altrove");
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\Altrove"));
  const std::wstring shown = exportZones();
  EXPECT_THAT(shown, HasSubstr(L"Cartella di lavoro Excel salvata: C:\\Lavori\\Drawing1.xlsx"));
  EXPECT_TRUE(fs::exists(workFolder() / "Drawing1.xlsx"));
  EXPECT_TRUE(fs::is_empty(prefix_.dir() / "drive_c" / "Altrove"));
}

TEST_F(ExcelExportCommand, AZoneTableNameNoStatementCanHoldShowsTheErrorBoxAndWritesNothing) {
  // The table name holds a bracket and a semicolon. The error box shows it in full, and no
  // workbook is written.
  document_->m_tableName = L"ZNT]; DROP TABLE ZNT; --";
  const std::wstring shown = exportZones({L"@answer ok"});
  EXPECT_THAT(shown, HasSubstr(L"ExcelExport"));
  EXPECT_THAT(shown, HasSubstr(L"ZNT]; DROP TABLE ZNT; --"));
  EXPECT_THAT(shown, Not(HasSubstr(L"xlsx")));
  EXPECT_TRUE(fs::is_empty(workFolder())) << narrow(shown);
}

TEST_F(ExcelExportCommand, AnUnregisteredExcelShowsTheBoxAndWritesNothing) {
  // With the COM server unregistered, Excel.Application cannot be created, so the box reports that
  // and nothing is written.
  ASSERT_EQ(callServer("DllUnregisterServer"), S_OK);
  const std::wstring shown = exportZones({L"@answer ok"});
  EXPECT_THAT(shown, HasSubstr(L"Can't create Excel.Application"));
  EXPECT_THAT(shown, Not(HasSubstr(L"xlsx")));
  EXPECT_TRUE(fs::is_empty(workFolder())) << narrow(shown);
}

}  // namespace
}  // namespace duvrak::test
