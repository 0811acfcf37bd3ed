// A host in-process whose support path C:\Supporto holds a zone database with a zone of each kind
// and the family's linetypes, and drawings zoned through the module's own insertion at a given
// scale, for the drawing-scale and zone-scale-factor tests; a look at every zone entity's size.
//
// The zone table ZNT (written with the user-factor columns unless told otherwise):
//   POZ  point zone, block POZZO (an attribute), ScalaBlocco 2,   ScalaBloccoU 1.5
//   ALB  point zone, block CROCE,                ScalaBlocco 1.5, ScalaBloccoU NULL
//   STR  linear zone, TipoLineaScala 3, TipoLineaScalaU 1.5
//   B1   polygonal zone, TipoLineaScala 10, centroid CENTROIDE (an attribute) with ScalaBloccoU 1.5,
//        row 1 ANSI31 with DFS1 4, row 2 SOLID with DFS2 1
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocData.h"
#include "DvModuleResources.h"
#include "GlobVar.h"
#include "ReportedLinetypes.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "ZoneInsertion.h"
#include "ZoneLookup.h"
#include "ZoneRecord.h"
#include "ZoneTableText.h"
#include "dbhatch.h"
#include "dbpl.h"
#include "duvrak/ComClasses.h"

namespace duvrak::test {

inline constexpr const wchar_t* kZoneDatabase = L"C:\\Supporto\\Zavotrek.mdb";

// One zone entity's size, as the saved drawing would hold it.
struct ZoneEntityLook {
  std::wstring kind;  // "INSERT", "LWPOLYLINE", "HATCH"
  std::wstring layer;
  std::wstring pattern;  // of a hatch
  double scale = 0.0;    // block X scale, linetype scale or pattern scale
  double attributeHeight = 0.0;
  double attributeDistance = 0.0;  // from the insertion point

  bool operator<(const ZoneEntityLook& other) const {
    return std::tie(layer, kind, pattern, scale) < std::tie(other.layer, other.kind, other.pattern, other.scale);
  }
};

inline void PrintTo(const ZoneEntityLook& look, std::ostream* out) {
  *out << std::string(look.layer.begin(), look.layer.end()) << " " << std::string(look.kind.begin(), look.kind.end())
       << " " << std::string(look.pattern.begin(), look.pattern.end()) << " scale " << look.scale << " attribute "
       << look.attributeHeight << "@" << look.attributeDistance;
}

class ZoneScaleFixture : public ZoneHostFixture {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  explicit ZoneScaleFixture(bool withUserColumns = true) {
    EXPECT_EQ(com::registerProgId(L"ADODB.Connection", __uuidof(Connection)), ERROR_SUCCESS);
    EXPECT_EQ(com::registerProgId(L"ADODB.Recordset", __uuidof(Recordset)), ERROR_SUCCESS);
    prefix_.makeFolder("drive_c/Supporto");
    const std::filesystem::path support = std::filesystem::path(DUVRAK_SOURCE_DIR) / "support";
    std::filesystem::copy_file(support / "Zavotrek.lin", prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.lin");
    prefix_.writeFile("drive_c/Program Files/CADHost 2012/Zavotrek.ini", "[Zavotrek]\nselectionMethod=0\n");
    // The same catalogue for either units: a new drawing is metric.
    for (const char* catalogue : {"acad.pat", "acadiso.pat"}) {
      prefix_.writeFile(std::string("drive_c/Program Files/CADHost 2012/") + catalogue,
                        "*SOLID, pieno\n45, 0,0, 0,.125\n*ANSI31, diagonali\n45, 0,0, 0,.125\n");
    }
    g_globVar.setInt(L"Zavotrek", L"selectionMethod", 0);
    g_globVar.setInt(L"Zavotrek", L"codificaLayer", 1);
    forgetReportedLinetypes();
    createZoneDatabase(withUserColumns);
    startHost();
    EXPECT_TRUE(host_->setEnvironmentValue(L"ACAD", L"C:\\Supporto"));
    prepareDrawing(2000);
  }

  void createZoneDatabase(bool withUserColumns) {
    const auto file = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb";
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    execute(std::wstring(L"CREATE TABLE ZNT (") + kZoneTableColumns + (withUserColumns ? kZoneTableUserColumns : L"") +
            L")");
    const wchar_t* rows[] = {
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, NomeBlocco, ScalaBlocco) "
        L"VALUES ('POZ', 'Pozzo', 'N', 'RETI', 'POZZO', 2)",
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, NomeBlocco, ScalaBlocco) "
        L"VALUES ('ALB', 'Albero', 'N', 'AMBIENTE', 'CROCE', 1.5)",
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, TipoLinea, TipoLineaSpessore, TipoLineaScala) "
        L"VALUES ('STR', 'Strada', 'L', 'VIABILITA', 'ZV_CONFINE', 0.4, 3)",
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, NomeBlocco, ScalaBlocco, TipoLinea, TipoLineaScala, "
        L"PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2) VALUES ('B1', 'Bosco', 'P', 'USO_SUOLO', 'CENTROIDE', 1, "
        L"'ZV_CONFINE', 10, 'ANSI31', '1', 45, 4, 'SOLID', '3', 0, 1)",
    };
    for (const wchar_t* row : rows) execute(row);
    if (withUserColumns) {
      execute(L"UPDATE ZNT SET ScalaBloccoU = 1.5 WHERE Zona = 'POZ'");
      execute(L"UPDATE ZNT SET TipoLineaScalaU = 1.5 WHERE Zona = 'STR'");
      execute(L"UPDATE ZNT SET ScalaBloccoU = 1.5 WHERE Zona = 'B1'");
    }
  }

  // A connection of the test's own on the zone database.
 public:
  static _ConnectionPtr openDirectly() {
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = kZoneDatabase;
    connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = L"";
    connection->Open(L"", L"", L"", adConnectUnspecified);
    return connection;
  }

 protected:
  static void execute(const std::wstring& statement) {
    _ConnectionPtr connection = openDirectly();
    connection->Execute(statement.c_str(), nullptr, adCmdText | adExecuteNoRecords);
    connection->Close();
  }

  static ZoneRecord recordOf(const wchar_t* code) {
    _ConnectionPtr connection = openDirectly();
    ZoneRecord record;
    _RecordsetPtr found = LookupZoneRecord(connection, L"ZNT", code);
    EXPECT_FALSE(found->EndOfFile) << "no row for the zone";
    if (!found->EndOfFile) record.ReadZoneRecord(found);
    found->Close();
    connection->Close();
    return record;
  }

  // The current drawing at 1:`scale` with the zone blocks, a lot of four lines around (0,0)-(20,10)
  // and a road polyline along y = 40.
  void prepareDrawing(int scale) {
    document_ = CurDocData();
    document_->m_scale = scale;
    document_->m_lineFName = L"Zavotrek.lin";
    document_->m_tableName = L"ZNT";
    document_->m_copyLinearObject = 1;
    addAttributedBlock(L"POZZO");
    addBlock(L"CROCE");
    addAttributedBlock(L"CENTROIDE");
    addRectangleOfLines(0, 0, 20, 10);
    auto road = std::make_unique<AcDbPolyline>();
    road->addVertexAt(0, AcGePoint2d(0, 40));
    road->addVertexAt(1, AcGePoint2d(60, 40));
    road_ = append(std::move(road));
  }

  // A block holding a unit circle and an attribute CODICE of height 0.8 two units right of its base.
  void addAttributedBlock(const wchar_t* name) {
    addBlock(name);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId;
    EXPECT_EQ(table->getAt(name, blockId), Acad::eOk);
    table->close();
    auto definition =
        std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(2, 0, 0), L"-", L"CODICE", L"Codice del lotto");
    definition->setHeight(0.8);
    append(std::move(definition), blockId);
  }

  // Draws one zone of each kind with the module's insertion, the records read from the table.
  void drawZones() {
    ScriptedInput input{L"30,20",    L"P-1", L"",   // POZ, with its attribute
                        L"50,20",    L"",           // ALB
                        pick(road_), L"",           // STR
                        L"2,2",      L"L-1", L""};  // B1, with the centroid's attribute
    ZoneRecord poz = recordOf(L"POZ");
    InsertPointZone(document_, L"POZ", poz);
    ZoneRecord alb = recordOf(L"ALB");
    InsertPointZone(document_, L"ALB", alb);
    ZoneRecord str = recordOf(L"STR");
    InsertLinearZone(document_, L"STR", str);
    ZoneRecord b1 = recordOf(L"B1");
    InsertPolygonalZone(document_, L"B1", b1, L"", 0, 1);
    EXPECT_FALSE(input.nextLine().has_value()) << input.transcript();
  }

  // The size of every entity on a zone layer, in a fixed order.
  std::vector<ZoneEntityLook> zoneLooks() {
    std::vector<ZoneEntityLook> looks;
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      ZoneEntityLook look;
      look.layer = layerOf(*entity);
      if (look.layer.rfind(L"ZV_", 0) != 0) continue;
      if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
        look.kind = L"INSERT";
        look.scale = reference->scaleFactors().sx;
        std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
        if (!attributes->done()) {
          AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
          look.attributeHeight = attribute->height();
          look.attributeDistance = attribute->position().distanceTo(reference->position());
        }
      } else if (const AcDbHatch* hatch = AcDbHatch::cast(entity.object())) {
        look.kind = L"HATCH";
        look.pattern = hatch->patternName();
        look.scale = hatch->patternScale();
      } else {
        look.kind = L"CURVE";
        look.scale = entity->linetypeScale();
      }
      looks.push_back(look);
    }
    std::sort(looks.begin(), looks.end());
    return looks;
  }

  // The first zone entity on the layer.
  AcDbObjectId onLayer(const wchar_t* layer) {
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (layerOf(*entity) == layer) return id;
    }
    ADD_FAILURE() << "nothing on the layer";
    return AcDbObjectId::kNull;
  }

  CDocData* document_ = nullptr;
  AcDbObjectId road_;
};

// Two looks agree to a part in 10^9.
inline ::testing::AssertionResult sameLooks(const std::vector<ZoneEntityLook>& expected,
                                            const std::vector<ZoneEntityLook>& actual) {
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure() << expected.size() << " entities against " << actual.size();
  }
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
  for (size_t i = 0; i < expected.size(); ++i) {
    const ZoneEntityLook& a = expected[i];
    const ZoneEntityLook& b = actual[i];
    if (a.kind != b.kind || a.layer != b.layer || a.pattern != b.pattern || !near(a.scale, b.scale) ||
        !near(a.attributeHeight, b.attributeHeight) || !near(a.attributeDistance, b.attributeDistance)) {
      ::testing::AssertionResult failure = ::testing::AssertionFailure();
      failure << "entity " << i << ": ";
      std::ostringstream first, second;
      PrintTo(a, &first);
      PrintTo(b, &second);
      return failure << first.str() << " against " << second.str();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace duvrak::test
