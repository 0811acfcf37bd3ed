// Writes a zoned plan of a given number of lots, as the module draws one, for the whole-run
// benchmark of opening and saving drawings (bench/run-plan-bench):
//   make_zoned_plan LOTS FILE.dxf
// Run with DUVRAK_PREFIX naming an installed prefix (scripts/make-prefix --with-family-path): the
// host stands in that prefix, so that the hatches take their patterns from the host's catalogue
// through the support path, as a planner's drawing does.
//
// The lots lie in blocks of 4 by 6 with roads between the blocks (their centre lines and their
// edges). Each lot is a polygonal zone of a kind from the family's zone table: its boundary (a
// closed light-weight polyline of six vertices), one or two hatches of predefined patterns over
// the same polygon, and a centroid block reference with the zone's code, the lot's number and its
// area as attributes. The main hatch carries the zone's Xdata and a link Xrecord listing the zone's
// other entities; each of them carries a link Xrecord back to the main hatch. The plan is the
// same for the same number of lots.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DvDictionaries.h"
#include "acutads.h"
#include "cadhost/Host.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmain.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/ResultBufferValue.h"
#include "duvrak/Utf.h"

namespace {

constexpr const ACHAR* kZoneApplication = L"Zavotrek";
constexpr const ACHAR* kEntitiesList = L"Zavotrek_Entities";
constexpr const ACHAR* kOwnerList = L"Zavotrek_Owner";
constexpr const ACHAR* kCentroidBlock = L"CENTROIDE";
constexpr int kLotsAcross = 4;  // a block of lots, 4 by 6
constexpr int kLotsAlong = 6;
constexpr double kLotWidth = 20.0;
constexpr double kLotDepth = 30.0;
constexpr double kRoadWidth = 12.0;

// One hatch of a zone: a predefined pattern of the host's catalogue, its scale, angle and colour.
struct ZoneHatch {
  const ACHAR* pattern;
  double scale;
  double angleDegrees;
  int red, green, blue;
};

// A polygonal zone of the family's zone table: its code, its theme and one or two hatches.
struct ZoneKind {
  const ACHAR* code;
  const ACHAR* theme;
  std::vector<ZoneHatch> hatches;
};

const std::vector<ZoneKind>& zoneKinds() {
  static const std::vector<ZoneKind> kinds = {
      {L"A1", L"Insediativo", {{L"ANSI37", 24.0, 0.0, 150, 40, 40}}},
      {L"B1", L"Insediativo", {{L"SOLID", 1.0, 0.0, 255, 190, 120}, {L"ANSI31", 24.0, 45.0, 200, 80, 0}}},
      {L"B2", L"Insediativo", {{L"ANSI31", 32.0, 45.0, 200, 80, 0}}},
      {L"B3", L"Insediativo", {{L"ANSI31", 48.0, 45.0, 200, 80, 0}, {L"DOTS", 32.0, 0.0, 200, 80, 0}}},
      {L"C1", L"Insediativo", {{L"NET", 16.0, 0.0, 230, 120, 60}}},
      {L"D1", L"Produttivo", {{L"ANSI37", 32.0, 45.0, 120, 60, 160}}},
      {L"E1", L"Agricolo", {{L"GRASS", 12.0, 0.0, 60, 140, 40}}},
      {L"E4", L"Agricolo", {{L"SOLID", 1.0, 0.0, 210, 240, 190}, {L"DOTS", 24.0, 0.0, 60, 140, 40}}},
      {L"F3", L"Servizi", {{L"NET", 24.0, 45.0, 0, 110, 200}}},
  };
  return kinds;
}

AcCmColor colorOf(int red, int green, int blue) {
  AcCmColor color;
  color.setRGB(static_cast<Adesk::UInt8>(red), static_cast<Adesk::UInt8>(green), static_cast<Adesk::UInt8>(blue));
  return color;
}

// A lot's outline: a rectangle with a vertex at the middle of each long side, every vertex moved
// a little (neighbouring lots never overlap: each keeps a margin).
AcGePoint2dArray lotOutline(double x, double y, std::mt19937& random) {
  std::uniform_real_distribution<double> jitter(0.3, 1.5);
  // The corner moved inwards by (sx, sy) times a jitter each (drawn in this order).
  const auto moved = [&](double cornerX, double cornerY, double sx, double sy) {
    const double dx = sx * jitter(random);
    const double dy = sy * jitter(random);
    return AcGePoint2d(cornerX + dx, cornerY + dy);
  };
  AcGePoint2dArray outline;
  outline.append(moved(x, y, 1, 1));
  outline.append(moved(x + kLotWidth, y, -1, 1));
  outline.append(moved(x + kLotWidth, y + kLotDepth / 2, -1, 0));
  outline.append(moved(x + kLotWidth, y + kLotDepth, -1, -1));
  outline.append(moved(x, y + kLotDepth, 1, -1));
  outline.append(moved(x, y + kLotDepth / 2, 1, 0));
  return outline;
}

double areaOf(const AcGePoint2dArray& outline) {
  double twice = 0.0;
  for (int i = 0; i < outline.length(); ++i) {
    const AcGePoint2d& a = outline[i];
    const AcGePoint2d& b = outline[(i + 1) % outline.length()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2.0;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_zoned_plan: %s\n", what.c_str());
  std::exit(1);
}

void check(Acad::ErrorStatus status, const char* what) {
  if (status != Acad::eOk) fail(std::string(what) + " failed (" + duvrak::toUtf8(acadErrorStatusText(status)) + ")");
}

class ZonedPlan {
 public:
  explicit ZonedPlan(AcDbDatabase& database) : database_(database) {
    acdbRegApp(kZoneApplication);
    makeCentroidBlock();
    check(acdbOpenObject(space_, database_.modelSpaceId(), AcDb::kForWrite), "opening model space");
  }
  ~ZonedPlan() {
    if (space_) space_->close();
  }
  ZonedPlan(const ZonedPlan&) = delete;
  ZonedPlan& operator=(const ZonedPlan&) = delete;

  void addLots(int count) {
    const int lotsPerBlock = kLotsAcross * kLotsAlong;
    const int blocks = (count + lotsPerBlock - 1) / lotsPerBlock;
    const int blocksPerRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks)))));
    const double blockWidth = kLotsAcross * kLotWidth + kRoadWidth;
    const double blockDepth = kLotsAlong * kLotDepth + kRoadWidth;
    std::mt19937 random(31);
    std::uniform_int_distribution<std::size_t> kind(0, zoneKinds().size() - 1);
    for (int lot = 0; lot < count; ++lot) {
      const int block = lot / lotsPerBlock;
      const int inBlock = lot % lotsPerBlock;
      const double blockX = (block % blocksPerRow) * blockWidth;
      const double blockY = (block / blocksPerRow) * blockDepth;
      if (inBlock == 0) addRoadEdges(blockX, blockY);
      const double x = blockX + kRoadWidth / 2 + (inBlock % kLotsAcross) * kLotWidth;
      const double y = blockY + kRoadWidth / 2 + (inBlock / kLotsAcross) * kLotDepth;
      addZone(zoneKinds()[kind(random)], lotOutline(x, y, random), lot + 1);
    }
    addRoadCentreLines(blocks, blocksPerRow, blockWidth, blockDepth);
  }

 private:
  AcDbObjectId layer(const std::wstring& name, const AcCmColor& color) {
    AcDbLayerTable* table = nullptr;
    check(database_.getLayerTable(table, AcDb::kForWrite), "opening the layer table");
    AcDbObjectId id;
    if (table->getAt(name.c_str(), id) != Acad::eOk) {
      auto record = std::make_unique<AcDbLayerTableRecord>();
      record->setName(name.c_str());
      record->setColor(color);
      check(table->add(id, record.get()), "adding a layer");
      record.release()->close();
    }
    table->close();
    return id;
  }

  void makeCentroidBlock() {
    AcDbBlockTable* table = nullptr;
    check(database_.getBlockTable(table, AcDb::kForWrite), "opening the block table");
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(kCentroidBlock);
    check(table->add(centroidBlock_, block.get()), "adding the centroid block");
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0.8);
    block->appendAcDbEntity(circle.get());
    circle.release()->close();
    const struct {
      const ACHAR* tag;
      const ACHAR* prompt;
      double dy;
    } fields[] = {{L"ZONA", L"Zona", 0.0}, {L"NUMERO", L"Numero del lotto", -1.2}, {L"AREA", L"Superficie", -2.4}};
    for (const auto& field : fields) {
      auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(1.2, field.dy, 0), L"", field.tag,
                                                                  field.prompt, AcDbObjectId::kNull);
      definition->setHeight(1.0);
      block->appendAcDbEntity(definition.get());
      definition.release()->close();
    }
    block.release()->close();
    table->close();
  }

  AcDbObjectId append(std::unique_ptr<AcDbEntity> entity, AcDbObjectId layerId) {
    entity->setLayer(layerId);
    AcDbObjectId id;
    check(space_->appendAcDbEntity(id, entity.get()), "adding an entity");
    entity.release()->close();
    return id;
  }

  void addZone(const ZoneKind& kind, const AcGePoint2dArray& outline, int number) {
    const std::wstring prefix = std::wstring(L"ZV_") + kind.code + L"_";
    const AcCmColor lineColor = colorOf(kind.hatches.back().red, kind.hatches.back().green, kind.hatches.back().blue);
    auto boundary = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < outline.length(); ++i) boundary->addVertexAt(static_cast<unsigned>(i), outline[i]);
    boundary->setClosed(true);
    boundary->setConstantWidth(0.25);
    AcDbObjectIdArray members;
    members.append(append(std::move(boundary), layer(prefix + L"B", lineColor)));

    AcDbObjectId mainHatch;
    for (const ZoneHatch& pattern : kind.hatches) {
      auto hatch = std::make_unique<AcDbHatch>();
      check(hatch->setPattern(AcDbHatch::kPreDefined, pattern.pattern), "setting a hatch's pattern");
      if (!hatch->isSolidFill()) {
        hatch->setPatternAngle(pattern.angleDegrees * std::numbers::pi / 180.0);
        hatch->setPatternScale(pattern.scale);
      }
      hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, outline, AcGeDoubleArray());
      hatch->setColor(colorOf(pattern.red, pattern.green, pattern.blue));
      const wchar_t component = hatch->isSolidFill() ? L'S' : L'H';
      const AcDbObjectId id = append(std::move(hatch), layer(prefix + component, lineColor));
      if (mainHatch.isNull()) {
        mainHatch = id;
      } else {
        members.append(id);
      }
    }
    members.append(addCentroid(kind, outline, number, prefix));
    tieZone(mainHatch, members, kind);
  }

  AcDbObjectId addCentroid(const ZoneKind& kind, const AcGePoint2dArray& outline, int number,
                           const std::wstring& prefix) {
    AcGePoint2d centre(0, 0);
    for (int i = 0; i < outline.length(); ++i) centre += outline[i].asVector() / outline.length();
    auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(centre.x, centre.y, 0), centroidBlock_);
    const AcDbObjectId id = append(std::move(reference), layer(prefix + L"C", colorOf(0, 0, 0)));
    AcDbBlockReference* opened = nullptr;
    check(acdbOpenObject(opened, id, AcDb::kForWrite), "opening a centroid");
    wchar_t area[32];
    std::swprintf(area, 32, L"%.2f", areaOf(outline));
    const struct {
      const ACHAR* tag;
      std::wstring value;
      double dy;
    } values[] = {{L"ZONA", kind.code, 0.0}, {L"NUMERO", std::to_wstring(number), -1.2}, {L"AREA", area, -2.4}};
    for (const auto& value : values) {
      auto attribute = std::make_unique<AcDbAttribute>(AcGePoint3d(centre.x + 1.2, centre.y + value.dy, 0),
                                                       value.value.c_str(), value.tag);
      attribute->setHeight(1.0);
      check(opened->appendAttribute(attribute.get()), "adding an attribute");
      attribute.release()->close();
    }
    opened->close();
    return id;
  }

  // The zone's Xdata on its main hatch, and the link Xrecords both ways.
  static void tieZone(AcDbObjectId mainHatch, const AcDbObjectIdArray& members, const ZoneKind& kind) {
    AcDbObject* main = nullptr;
    check(acdbOpenObject(main, mainHatch, AcDb::kForWrite), "opening a main hatch");
    const duvrak::ResbufChain xdata(acutBuildList(1001, kZoneApplication, 1000, kind.theme, 1000, kind.code, RTNONE));
    check(main->setXData(xdata.get()), "setting a zone's Xdata");
    check(DvSetIdArray(main, kEntitiesList, members), "linking a zone's entities");
    main->close();
    AcDbObjectIdArray owner;
    owner.append(mainHatch);
    for (const AcDbObjectId& member : members) check(DvSetIdArray(member, kOwnerList, owner), "linking a member");
  }

  // The edges of a block: a closed polyline around its lots.
  void addRoadEdges(double blockX, double blockY) {
    const double inset = kRoadWidth / 2;
    auto edge = std::make_unique<AcDbPolyline>();
    edge->addVertexAt(0, AcGePoint2d(blockX + inset, blockY + inset));
    edge->addVertexAt(1, AcGePoint2d(blockX + inset + kLotsAcross * kLotWidth, blockY + inset));
    edge->addVertexAt(2,
                      AcGePoint2d(blockX + inset + kLotsAcross * kLotWidth, blockY + inset + kLotsAlong * kLotDepth));
    edge->addVertexAt(3, AcGePoint2d(blockX + inset, blockY + inset + kLotsAlong * kLotDepth));
    edge->setClosed(true);
    append(std::move(edge), layer(L"ZV_STRADA_COM_B", colorOf(90, 90, 90)));
  }

  // A centre line between each row and column of blocks.
  void addRoadCentreLines(int blocks, int blocksPerRow, double blockWidth, double blockDepth) {
    const int rows = (blocks + blocksPerRow - 1) / blocksPerRow;
    const AcDbObjectId layerId = layer(L"ZV_ASSE_STRADALE", colorOf(200, 0, 0));
    for (int column = 0; column <= blocksPerRow; ++column) {
      const double x = column * blockWidth;
      append(std::make_unique<AcDbLine>(AcGePoint3d(x, 0, 0), AcGePoint3d(x, rows * blockDepth, 0)), layerId);
    }
    for (int row = 0; row <= rows; ++row) {
      const double y = row * blockDepth;
      append(std::make_unique<AcDbLine>(AcGePoint3d(0, y, 0), AcGePoint3d(blocksPerRow * blockWidth, y, 0)), layerId);
    }
  }

  AcDbDatabase& database_;
  AcDbBlockTableRecord* space_ = nullptr;
  AcDbObjectId centroidBlock_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: make_zoned_plan LOTS FILE.dxf (with DUVRAK_PREFIX set to an installed prefix)\n");
    return 2;
  }
  const int lots = std::atoi(argv[1]);
  const std::wstring file = duvrak::fromUtf8(argv[2]);
  {
    duvrak::host::Host host(duvrak::host::HostSetup{L"C:\\Program Files\\CADHost 2012", std::nullopt});
    host.documents().newDrawing();
    AcDbDatabase& database = *host.documents().current()->database();
    // Imperial, as the family's sample plan: the zone table's pattern scales are those of the
    // imperial catalogue.
    check(database.setMeasurement(AcDb::kEnglish), "setting the drawing's units");
    {
      ZonedPlan plan(database);
      plan.addLots(lots);
    }
    std::wstring message;
    if (duvrak::writeDxfFile(&database, file.c_str(), &message) != Acad::eOk) fail(duvrak::toUtf8(message));
  }
  return 0;
}
