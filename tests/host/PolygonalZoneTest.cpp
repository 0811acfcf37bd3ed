// Polygonal zones drawn through scripted input on a small lot plan, with the host's real
// -BOUNDARY, UNDO and DDATTE in-process: the members on their layers with their properties, the
// scales by the drawing scale, loops with an island, draw order, links and Xdata, the S layer off
// and out of the plot, one undo group per zone, the switch between the two ways of picking, the
// refused picks, and every failure leaving the drawing exactly as it was.
#include "ZoneInsertion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DocData.h"
#include "DvDictionaries.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "ZoneEntities.h"
#include "ZoneHostFixture.h"
#include "ZoneRecord.h"
#include "cadhost/CommandLoop.h"
#include "dbdict.h"
#include "dbhatch.h"
#include "dbpl.h"
#include "sorttab.h"
#include "winprofile.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The settings section used with g_globVar, and read back from the INI file by iniSelectionMethod.
constexpr const wchar_t* kSection = L"Zavotrek";
// The file iniSelectionMethod reads, to check that a changed setting was written to disk at once.
constexpr const wchar_t* kIniPath = L"C:\\Program Files\\CADHost 2012\\Zavotrek.ini";
constexpr const wchar_t* kZoneCode = L"R1";
constexpr const wchar_t* kInLotA = L"2,2";  // between lot A's outline and its courtyard
constexpr double kPi = 3.14159265358979323846;

// Counts occurrences that do not overlap: after each match the search resumes past it, so "aa" is
// found once in "aaa".
int occurrences(const std::wstring& text, const std::wstring& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A colour given by its index number, as the zone record and the pattern rows store it.
AcCmColor colorIndex(int index) {
  AcCmColor color;
  color.setColorIndex(static_cast<std::int16_t>(index));
  return color;
}

// One pattern row of the zone record: row number, pattern name, colour index, angle in radians,
// scale, and U scale.
ZonePatternRow patternRow(int row, const wchar_t* name, int color, double angle, double scale, double scaleU) {
  ZonePatternRow pattern;
  pattern.m_row = row;
  pattern.m_patternName = name;
  pattern.m_color = colorIndex(color);
  pattern.m_angle = angle;
  pattern.m_scale = scale;
  pattern.m_scaleU = scaleU;
  return pattern;
}

// Which curve a refused-pick case picks; the last value selects lot C on its locked layer.
enum class PlanCurve { kOpenPolyline, kLine, kLotOnLockedLayer };

// The plan: lot A drawn with lines, with a courtyard (an island) inside it; lot B a closed
// polyline; an open polyline and a line; lot C a closed polyline on a locked layer.
class PolygonalZone : public ZoneHostFixture {
 protected:
  PolygonalZone() {
    // Runs before the host starts, unlike the drawing setup below, which needs the started host's
    // database.
    preparePolygonalZones();
    startHost();
    document_ = CurDocData();
    // With this drawing scale every derived scale in these tests carries a factor 0.5; pattern row
    // 1, for example, gives 2.0 * 1.5 * 0.5 = 1.5.
    document_->m_scale = 1000;
    // The colour the main hatch takes; the Main hatch case expects index 8.
    document_->m_shapeColor = colorIndex(8);

    addLinetype(L"TRATTO");
    addBlock(L"CENTROIDE");
    // Lot A's outline runs from (0,0) to (20,10), with area 200; the courtyard from (5,3) to
    // (10,7) has area 20. Both are drawn with separate lines, so the boundaries must be traced.
    addRectangleOfLines(0, 0, 20, 10);
    addRectangleOfLines(5, 3, 10, 7);
    // Lot B is a closed 10 by 10 polyline; 32,2 and 35,5 lie inside it.
    lotB_ = addPolyline({{30, 0}, {40, 0}, {40, 10}, {30, 10}}, true);
    // An open polyline and a line; an object pick must refuse them as not closed.
    openPolyline_ = addPolyline({{50, 0}, {60, 0}, {60, 10}}, false);
    line_ = append(std::make_unique<AcDbLine>(AcGePoint3d(70, 0, 0), AcGePoint3d(80, 0, 0)));
    // The second argument makes the new layer locked, which the LockedLayer case expects to be
    // refused.
    lotC_ = addPolyline({{30, 20}, {40, 20}, {40, 30}, {30, 30}}, true, addLayer(L"LOTTI_BLOCCATI", true));

    record_.m_description = L"Residenziale";
    record_.m_theme = L"USO_SUOLO";
    record_.m_system = L"Urbano";
    record_.m_lineType = L"TRATTO";
    // Becomes the constant width of each boundary polyline.
    record_.m_lineWidth = 0.3;
    // The boundaries' linetype scale is this times the U value times the 0.5 factor: 2.0 * 1.5 *
    // 0.5 = 1.5.
    record_.m_lineTypeScale = 2.0;
    record_.m_lineTypeScaleU = 1.5;
    record_.m_lineColor = colorIndex(3);
    record_.m_blockScale = 4.0;  // never applied to a centroid
    record_.m_blockScaleU = 1.0;
    // Two pattern rows give two hatches beside the main one, shown as "Hatch: 2 + 1 = 3".
    record_.m_patterns.append(patternRow(1, L"ANSI31", 1, kPi / 4, 2.0, 1.5));
    record_.m_patterns.append(patternRow(2, L"SOLID", 5, 0.0, 1.0, 1.0));
  }

  // Vertices are added at their index in order; a null layer id leaves the polyline on the current
  // layer.
  AcDbObjectId addPolyline(std::vector<AcGePoint2d> points, bool closed, AcDbObjectId onLayer = AcDbObjectId::kNull) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (unsigned int i = 0; i < points.size(); ++i) polyline->addVertexAt(i, points[i]);
    polyline->setClosed(closed);
    if (!onLayer.isNull()) polyline->setLayer(onLayer);
    return append(std::move(polyline));
  }

  // Adds a bare linetype record so that "TRATTO" names an existing linetype the boundaries can be
  // given.
  void addLinetype(const wchar_t* name) {
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db().getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto record = std::make_unique<AcDbLinetypeTableRecord>();
    record->setName(name);
    EXPECT_EQ(table->add(record.get()), Acad::eOk);
    record.release()->close();
    table->close();
  }

  // Gives the curve an extension-dictionary entry "Zavotrek_Owner" that is no id list.
  void damageOwnerEntry(AcDbObjectId curveId) {
    AcDbEntityPointer curve(curveId, AcDb::kForWrite);
    ASSERT_EQ(curve->createExtensionDictionary(), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> dictionary(curve->extensionDictionary(), AcDb::kForWrite);
    auto entry = std::make_unique<AcDbDictionary>();
    AcDbObjectId entryId;
    // The entry is an empty dictionary in place of an id list, so writing the owner list on this
    // curve fails; the OwnerLinkRefused case relies on this.
    ASSERT_EQ(dictionary->setAt(kZoneOwnerList, entry.get(), entryId), Acad::eOk);
    entry.release()->close();
  }

  AcDbObjectId curve(PlanCurve which) const {
    switch (which) {
      case PlanCurve::kOpenPolyline: return openPolyline_;
      case PlanCurve::kLine: return line_;
      // The default branch serves kLotOnLockedLayer.
      default: return lotC_;
    }
  }

  // Runs the insertion with the lines as the person's answers; what it showed.
  std::wstring insert(std::vector<std::wstring> lines, bool insertCentroid = false, const wchar_t* layerFilter = L"") {
    ScriptedInput input(std::move(lines));
    // An insertCentroid of true is passed as 1; the empty layer filter and the 0 are the same for
    // every test.
    InsertPolygonalZone(document_, kZoneCode, record_, layerFilter, 0, insertCentroid ? 1 : 0);
    // A leftover answer would mean the insertion stopped asking before the script ended.
    EXPECT_FALSE(input.nextLine().has_value()) << "every answer was taken";
    return input.transcript();
  }

  void runCommand(const wchar_t* command) {
    ScriptedInput input{};
    // An empty script: the command must complete without asking anything.
    EXPECT_TRUE(host::runTypedCommand(*host_, command, host::CommandContext::AtCommandPrompt));
  }

  // The entities of model space on the layer, in the order they were added.
  std::vector<AcDbObjectId> entitiesOn(const std::wstring& layer) {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db().modelSpaceId(), AcDb::kForRead);
    std::vector<AcDbObjectId> found;
    for (AcDbObjectId id : space->entityIds()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      // Entities that cannot be opened, such as erased ones, are skipped, so only live entities
      // are counted.
      if (entity.openStatus() == Acad::eOk && layerOf(*entity) == layer) found.push_back(id);
    }
    return found;
  }

  AcDbObjectId onlyEntityOn(const std::wstring& layer) {
    const std::vector<AcDbObjectId> ids = entitiesOn(layer);
    // The layer name is narrowed character by character for the failure message only.
    EXPECT_EQ(ids.size(), 1u) << "on " << std::string(layer.begin(), layer.end());
    // A null id when nothing is found, so callers can assert on it instead of indexing an empty
    // list.
    return ids.empty() ? AcDbObjectId::kNull : ids.front();
  }

  // Reads the named id list that DvGetIdArray finds on the entity; used for both the member list
  // and the owner list.
  std::vector<AcDbObjectId> idList(AcDbObjectId ownerId, const wchar_t* name) {
    AcDbEntityPointer owner(ownerId, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_EQ(DvGetIdArray(owner.object(), name, ids), Acad::eOk);
    return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  }

  // The objects associated with one hatch loop, by loop index: 0 is the outline.
  std::vector<AcDbObjectId> loopObjects(AcDbObjectId hatchId, int loop) {
    AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_EQ(hatch->getAssocObjIdsAt(loop, ids), Acad::eOk);
    return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  }

  // The caller's pointer owns the open record; returns null if the layer could not be opened.
  AcDbLayerTableRecord* openLayer(const wchar_t* name, AcDbObjectPointer<AcDbLayerTableRecord>& record) {
    record.open(layerId(name), AcDb::kForRead);
    return record.object();
  }

  // Model space from the bottom up.
  std::vector<AcDbObjectId> drawOrder() {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db().modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* table = nullptr;
    // The false asks for no table to be created, so when there is none the result stays empty.
    EXPECT_EQ(space->getSortentsTable(table, AcDb::kForRead, false), Acad::eOk);
    AcDbObjectIdArray ids;
    if (table != nullptr) {
      table->getFullDrawOrder(ids);
      table->close();
    }
    return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  }

  static int iniSelectionMethod() {
    // Yields -1 when the key is absent, so a stale default cannot pass for 0 or 1.
    return static_cast<int>(GetPrivateProfileIntW(kSection, L"selectionMethod", -1, kIniPath));
  }

  CDocData* document_ = nullptr;
  ZoneRecord record_;
  AcDbObjectId lotB_;
  AcDbObjectId openPolyline_;
  AcDbObjectId line_;
  AcDbObjectId lotC_;
};

// --- A zone around an internal point ---

TEST_F(PolygonalZone, ByInternalPointTheBoundariesGetTheZonesLine) {
  // After the zone is made the question comes back, and the empty answer ends the loop.
  const std::wstring shown = insert({kInLotA, L""});
  EXPECT_THAT(shown, HasSubstr(L"Punto interno o [Oggetto]: 2,2\n"));
  // Two pattern rows plus the main hatch.
  EXPECT_THAT(shown, HasSubstr(L"Hatch: 2 + 1 = 3\n"));
  EXPECT_THAT(shown, HasSubstr(L"R1 - Residenziale\n"));
  EXPECT_EQ(occurrences(shown, L"Punto interno o [Oggetto]"), 2) << "asked again after the zone";

  const std::vector<AcDbObjectId> boundaries = entitiesOn(L"ZV_R1_B_P");
  ASSERT_EQ(boundaries.size(), 2u) << "the outline and the courtyard";
  std::vector<double> areas;
  for (AcDbObjectId id : boundaries) {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    EXPECT_EQ(polyline->color().colorIndex(), 3);
    EXPECT_EQ(linetypeOf(*polyline.object()), L"TRATTO");
    // The product is 1.5, built from the record's 2.0 and 1.5 with the 0.5 factor of the 1:1000
    // scale.
    EXPECT_DOUBLE_EQ(polyline->linetypeScale(), 1.0 * 2.0 * 1.5 * 0.5);
    // Linetype generation runs along the whole polyline, so the dashes continue across vertices.
    EXPECT_TRUE(polyline->hasPlinegen());
    double width = 0.0;
    polyline->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 0.3);
    double area = 0.0;
    polyline->getArea(area);
    areas.push_back(area);
  }
  // Sorted, because the order in which the boundaries are traced is not fixed.
  std::sort(areas.begin(), areas.end());
  EXPECT_THAT(areas, ElementsAre(20.0, 200.0));
}

struct HatchCase {
  const char* name;
  const wchar_t* layer;
  const wchar_t* pattern;
  int color;
  double angle;
  double scale;  // at 1:1000
};

// Prints only the case name, so failing cases read by name.
void PrintTo(const HatchCase& c, std::ostream* out) { *out << c.name; }

class PolygonalZoneHatches : public PolygonalZone, public ::testing::WithParamInterface<HatchCase> {};

// The outline is the external loop and the courtyard a loop of its own, on every hatch.
TEST_P(PolygonalZoneHatches, HaveTheirPatternColourAngleScaleAndLoops) {
  const HatchCase& c = GetParam();
  insert({kInLotA, L""});
  const AcDbObjectId hatchId = onlyEntityOn(c.layer);
  ASSERT_FALSE(hatchId.isNull());
  {
    AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForRead);
    ASSERT_EQ(hatch.openStatus(), Acad::eOk);
    EXPECT_STREQ(hatch->patternName(), c.pattern);
    EXPECT_EQ(hatch->color().colorIndex(), c.color);
    EXPECT_DOUBLE_EQ(hatch->patternAngle(), c.angle);
    EXPECT_DOUBLE_EQ(hatch->patternScale(), c.scale);
    EXPECT_TRUE(hatch->associative());
    ASSERT_EQ(hatch->numLoops(), 2);
    // loopTypeAt returns bit flags, so the external bit is tested alone.
    EXPECT_TRUE(hatch->loopTypeAt(0) & AcDbHatch::kExternal);
  }
  const std::vector<AcDbObjectId> boundaries = entitiesOn(L"ZV_R1_B_P");
  const std::vector<AcDbObjectId> outer = loopObjects(hatchId, 0);
  const std::vector<AcDbObjectId> island = loopObjects(hatchId, 1);
  ASSERT_EQ(outer.size(), 1u);
  ASSERT_EQ(island.size(), 1u);
  // Each hatch's loops are the very polylines drawn on the boundary layer, one per loop.
  EXPECT_THAT(boundaries, ::testing::UnorderedElementsAre(outer[0], island[0]));
  AcDbObjectPointer<AcDbPolyline> outline(outer[0], AcDb::kForRead);
  double area = 0.0;
  outline->getArea(area);
  EXPECT_DOUBLE_EQ(area, 200.0);
}

// Main is SOLID in the shape colour 8 at 1 * 0.5; row 2 is SOLID at 1.0 * 1.0 * 0.5 = 0.5; row 1
// is ANSI31 at 45 degrees.
INSTANTIATE_TEST_SUITE_P(ByLayer, PolygonalZoneHatches,
                         ::testing::Values(HatchCase{"Main", L"ZV_R1_S_P", L"SOLID", 8, 0.0, 0.5},
                                           // DFS1 2, DFS1U 1.5 at 1:1000
                                           HatchCase{"LinePattern", L"ZV_R1_H_P", L"ANSI31", 1, kPi / 4,
                                                     2.0 * 1.5 * 0.5},
                                           HatchCase{"SolidPattern", L"ZV_R1_D_P", L"SOLID", 5, 0.0, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonalZone, LinksEveryMemberToTheMainHatchWhichCarriesTheXdata) {
  insert({kInLotA, L""});
  const AcDbObjectId mainId = onlyEntityOn(L"ZV_R1_S_P");
  const AcDbObjectId patternId = onlyEntityOn(L"ZV_R1_H_P");
  const AcDbObjectId solidRowId = onlyEntityOn(L"ZV_R1_D_P");
  const std::vector<AcDbObjectId> boundaries = entitiesOn(L"ZV_R1_B_P");
  ASSERT_EQ(boundaries.size(), 2u);
  const AcDbObjectId outline = loopObjects(mainId, 0).front();
  const AcDbObjectId courtyard = loopObjects(mainId, 1).front();

  // Outline, courtyard, the pattern hatches from the last row to the first, the main hatch.
  EXPECT_THAT(idList(mainId, kZoneEntitiesList), ElementsAre(outline, courtyard, solidRowId, patternId, mainId));
  for (AcDbObjectId member : {outline, courtyard, solidRowId, patternId}) {
    // Each member points back to the main hatch alone.
    EXPECT_THAT(idList(member, kZoneOwnerList), ElementsAre(mainId));
  }

  AcDbEntityPointer main(mainId, AcDb::kForRead);
  CString theme;
  CString code;
  // zavtGetXD reads the theme and zone code from the entity's Xdata.
  ASSERT_EQ(zavtGetXD(main.object(), theme, code), Acad::eOk);
  EXPECT_EQ(std::wstring(theme), L"USO_SUOLO");
  EXPECT_EQ(std::wstring(code), L"R1");
  for (AcDbObjectId member : {outline, patternId}) {
    AcDbEntityPointer entity(member, AcDb::kForRead);
    EXPECT_NE(zavtGetXD(entity.object(), theme, code), Acad::eOk) << "only the main hatch carries the Xdata";
  }
}

TEST_F(PolygonalZone, TheMainHatchLayerIsOffAndNotPlotted) {
  insert({kInLotA, L""});
  AcDbObjectPointer<AcDbLayerTableRecord> solid;
  ASSERT_NE(openLayer(L"ZV_R1_S_P", solid), nullptr);
  EXPECT_TRUE(solid->isOff());
  // The main hatch exists for selection and linking only, so its layer is hidden and left out of
  // plots.
  EXPECT_FALSE(solid->isPlottable());
  AcDbObjectPointer<AcDbLayerTableRecord> pattern;
  ASSERT_NE(openLayer(L"ZV_R1_H_P", pattern), nullptr);
  EXPECT_FALSE(pattern->isOff());
  EXPECT_TRUE(pattern->isPlottable());
}

TEST_F(PolygonalZone, HatchesGoToTheBottomAndBoundariesWithTheCentroidToTheTop) {
  record_.m_blockName = L"CENTROIDE";
  insert({kInLotA, L""}, true);
  const std::vector<AcDbObjectId> order = drawOrder();
  // Three hatches, two boundaries and the centroid: at least six entities in the sort table.
  ASSERT_GE(order.size(), 6u);
  EXPECT_THAT(std::vector<AcDbObjectId>(order.begin(), order.begin() + 3),
              ::testing::UnorderedElementsAre(onlyEntityOn(L"ZV_R1_S_P"), onlyEntityOn(L"ZV_R1_H_P"),
                                              onlyEntityOn(L"ZV_R1_D_P")));
  std::vector<AcDbObjectId> top = entitiesOn(L"ZV_R1_B_P");
  top.push_back(onlyEntityOn(L"ZV_R1_C_P"));
  // The last three from the bottom are the two boundaries and the centroid, in any order.
  EXPECT_THAT(std::vector<AcDbObjectId>(order.end() - 3, order.end()), ::testing::UnorderedElementsAreArray(top));
}

// The centroid at the internal point, scaled by ScalaBloccoU and the drawing scale only, listed
// after the islands.
TEST_F(PolygonalZone, TheCentroidGoesToTheInternalPointWithoutAQuestion) {
  record_.m_blockName = L"CENTROIDE";
  const std::wstring shown = insert({kInLotA, L""}, true);
  // The internal point already picked is used for the centroid, so no insertion point is asked
  // for.
  EXPECT_THAT(shown, Not(HasSubstr(L"centroide")));
  const AcDbObjectId centroidId = onlyEntityOn(L"ZV_R1_C_P");
  ASSERT_FALSE(centroidId.isNull());
  {
    AcDbObjectPointer<AcDbBlockReference> centroid(centroidId, AcDb::kForRead);
    EXPECT_EQ(centroid->position(), AcGePoint3d(2, 2, 0));
    // 0.5 is the block U scale 1.0 times the 0.5 factor; m_blockScale 4.0 is ignored.
    EXPECT_DOUBLE_EQ(centroid->scaleFactors().sx, 0.5);
    EXPECT_DOUBLE_EQ(centroid->scaleFactors().sy, 0.5);
    EXPECT_DOUBLE_EQ(centroid->rotation(), 0.0);
  }
  const AcDbObjectId mainId = onlyEntityOn(L"ZV_R1_S_P");
  const std::vector<AcDbObjectId> members = idList(mainId, kZoneEntitiesList);
  ASSERT_EQ(members.size(), 6u);
  // After the outline and courtyard, before the pattern hatches.
  EXPECT_EQ(members[2], centroidId);
  EXPECT_THAT(idList(centroidId, kZoneOwnerList), ElementsAre(mainId));
}

TEST_F(PolygonalZone, WithoutABlockNameNoCentroidIsMadeNorAskedFor) {
  record_.m_blockName = L"";
  // The centroid is requested but the record names no block, so the request is ignored.
  const std::wstring shown = insert({kInLotA, L""}, true);
  EXPECT_THAT(shown, Not(HasSubstr(L"centroide")));
  EXPECT_TRUE(entitiesOn(L"ZV_R1_C_P").empty());
  // Two boundaries, two pattern hatches and the main one.
  EXPECT_EQ(idList(onlyEntityOn(L"ZV_R1_S_P"), kZoneEntitiesList).size(), 5u);
}

TEST_F(PolygonalZone, TheLongLayerFormIsUsedWhenTheSettingSaysSo) {
  // 0 selects the long layer names; it is set back to 1 right after, since g_globVar is shared
  // across tests.
  g_globVar.setInt(kSection, L"codificaLayer", 0);
  insert({kInLotA, L""});
  g_globVar.setInt(kSection, L"codificaLayer", 1);
  // The long form joins description, theme and system, then P, the member letter and the code.
  EXPECT_EQ(entitiesOn(L"ZV_Residenziale_USO_SUOLO_Urbano_P_B_R1").size(), 2u);
  EXPECT_EQ(entitiesOn(L"ZV_Residenziale_USO_SUOLO_Urbano_P_S_R1").size(), 1u);
}

TEST_F(PolygonalZone, OneUndoTakesTheWholeZoneAwayAndLeavesTheZoneBefore) {
  insert({kInLotA, L""});
  // A text snapshot of the drawing with one zone, for comparison after the first undo.
  const std::vector<std::string> withFirstZone = drawingText();
  // A second zone inside lot B.
  insert({L"32,2", L""});
  ASSERT_EQ(entitiesOn(L"ZV_R1_S_P").size(), 2u);

  runCommand(L"U");
  // One U removes the whole second zone and nothing else, with no difference from the snapshot.
  EXPECT_EQ(firstDifference(withFirstZone, drawingText()), "");
  runCommand(L"U");
  EXPECT_TRUE(entitiesOn(L"ZV_R1_S_P").empty());
  EXPECT_TRUE(entitiesOn(L"ZV_R1_B_P").empty());
}

// --- A zone from a picked curve ---

TEST_F(PolygonalZone, APickedClosedCurveBecomesTheZonesOnlyBoundary) {
  // Method 1 starts with the object question, "Oggetto o [Punto interno]".
  g_globVar.setInt(kSection, L"selectionMethod", 1);
  record_.m_blockName = L"CENTROIDE";
  {
    AcDbEntityPointer curve(lotB_, AcDb::kForWrite);
    // A scale of the curve's own, which the zone's scale must replace.
    curve->setLinetypeScale(3.0);
  }
  // pick() gives the answer text that selects lot B; the centroid point is then asked, because an
  // object gives no internal point.
  const std::wstring shown = insert({pick(lotB_), L"35,5", L""}, true);
  EXPECT_THAT(shown, HasSubstr(L"Oggetto o [Punto interno]: " + pick(lotB_) + L"\n"));
  EXPECT_THAT(shown, HasSubstr(L"Punto di inserimento del centroide: 35,5\n"));
  EXPECT_THAT(shown, HasSubstr(L"Hatch: 2 + 1 = 3\n"));

  EXPECT_THAT(entitiesOn(L"ZV_R1_B_P"), ElementsAre(lotB_));
  const AcDbObjectId mainId = onlyEntityOn(L"ZV_R1_S_P");
  EXPECT_THAT(loopObjects(mainId, 0), ElementsAre(lotB_));
  const AcDbObjectId centroidId = onlyEntityOn(L"ZV_R1_C_P");
  EXPECT_THAT(idList(mainId, kZoneEntitiesList),
              ElementsAre(lotB_, centroidId, onlyEntityOn(L"ZV_R1_D_P"), onlyEntityOn(L"ZV_R1_H_P"), mainId));
  AcDbObjectPointer<AcDbBlockReference> centroid(centroidId, AcDb::kForRead);
  EXPECT_EQ(centroid->position(), AcGePoint3d(35, 5, 0));
  AcDbEntityPointer boundary(lotB_, AcDb::kForRead);
  // The curve's own 3.0 is overwritten, not multiplied: 2.0 * 1.5 * 0.5.
  EXPECT_DOUBLE_EQ(boundary->linetypeScale(), 2.0 * 1.5 * 0.5) << "the curve's own scale does not enter";
}

TEST_F(PolygonalZone, UndoGivesThePickedCurveBackAsItWas) {
  g_globVar.setInt(kSection, L"selectionMethod", 1);
  const std::vector<std::string> before = drawingText();
  // The zone restyles lot B in place; undo must restore every property it changed.
  insert({pick(lotB_), L""});
  runCommand(L"U");
  EXPECT_EQ(firstDifference(before, drawingText()), "");
  AcDbEntityPointer lot(lotB_, AcDb::kForRead);
  EXPECT_EQ(lot.openStatus(), Acad::eOk) << "the person's curve is never erased";
}

TEST_F(PolygonalZone, TheCentroidAttributesAreAskedOnTheCommandLine) {
  g_globVar.setInt(kSection, L"selectionMethod", 1);
  // The true makes the block carry an attribute, whose prompt "Codice del lotto" comes after the
  // centroid point.
  addBlock(L"CENTROIDE_ATT", true);
  record_.m_blockName = L"CENTROIDE_ATT";
  const std::wstring shown = insert({pick(lotB_), L"35,5", L"LOTTO 7", L""}, true);
  EXPECT_THAT(shown, HasSubstr(L"Codice del lotto <->: LOTTO 7\n"));
  AcDbObjectPointer<AcDbBlockReference> centroid(onlyEntityOn(L"ZV_R1_C_P"), AcDb::kForRead);
  ASSERT_EQ(centroid.openStatus(), Acad::eOk);
  AcDbObjectIterator* attributes = centroid->attributeIterator();
  ASSERT_NE(attributes, nullptr);
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  // The iterator belongs to the caller and is freed once the first attribute's id has been read.
  delete attributes;
  EXPECT_STREQ(attribute->textStringConst(), L"LOTTO 7");
}

struct RefusedPickCase {
  const char* name;
  PlanCurve curve;
  const wchar_t* box;
};

void PrintTo(const RefusedPickCase& c, std::ostream* out) { *out << c.name; }

class PolygonalZoneRefusedPicks : public PolygonalZone, public ::testing::WithParamInterface<RefusedPickCase> {};

TEST_P(PolygonalZoneRefusedPicks, ShowTheBoxAskAgainAndChangeNothing) {
  g_globVar.setInt(kSection, L"selectionMethod", 1);
  const std::vector<std::string> before = drawingText();
  // The "@ok" line is taken by the box shown after the refused pick; the empty answer then ends
  // the loop.
  const std::wstring shown = insert({pick(curve(GetParam().curve)), L"@ok", L""});
  EXPECT_THAT(shown, HasSubstr(GetParam().box));
  // Asked once before the refusal and once after it.
  EXPECT_EQ(occurrences(shown, L"Oggetto o [Punto interno]"), 2);
  EXPECT_EQ(firstDifference(before, drawingText()), "");
}

INSTANTIATE_TEST_SUITE_P(Picks, PolygonalZoneRefusedPicks,
                         ::testing::Values(RefusedPickCase{"OpenPolyline", PlanCurve::kOpenPolyline,
                                                           L"Selezionare una curva chiusa."},
                                           RefusedPickCase{"Line", PlanCurve::kLine, L"Selezionare una curva chiusa."},
                                           RefusedPickCase{"LockedLayer", PlanCurve::kLotOnLockedLayer,
                                                           L"L'oggetto selezionato è su un layer bloccato."}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Switching between point and object ---

TEST_F(PolygonalZone, TheKeywordSwitchesTheQuestionAndWritesTheSettingAtOnce) {
  // "O" switches the question to the object form; the empty answer ends it.
  std::wstring shown = insert({L"O", L""});
  EXPECT_THAT(shown, HasSubstr(L"Punto interno o [Oggetto]: O\n"));
  EXPECT_THAT(shown, HasSubstr(L"Oggetto o [Punto interno]: \n"));
  // The setting is written to the INI file as soon as the keyword is given, not when the command
  // ends.
  EXPECT_EQ(iniSelectionMethod(), 1);

  // "P" switches back, and the setting becomes 0 again.
  shown = insert({L"P", L""});
  EXPECT_THAT(shown, HasSubstr(L"Oggetto o [Punto interno]: P\n")) << "the next insertion starts where the last left";
  EXPECT_THAT(shown, HasSubstr(L"Punto interno o [Oggetto]: \n"));
  EXPECT_EQ(iniSelectionMethod(), 0);
}

// --- Failures: the zone is made whole or not at all ---

enum class Fault { kNone, kHugeTheme, kDamagedOwnerEntry };

struct FailureCase {
  const char* name;
  int selectionMethod;
  const wchar_t* failingPattern;  // a pattern row no hatch can be made of, or null
  const wchar_t* blockName;
  Fault fault;
  std::vector<std::wstring> answersAfterPick;
  const wchar_t* message;
  bool asksAgain;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PolygonalZoneFailures : public PolygonalZone, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PolygonalZoneFailures, LeaveTheDrawingExactlyAsBefore) {
  const FailureCase& c = GetParam();
  g_globVar.setInt(kSection, L"selectionMethod", c.selectionMethod);
  // A third pattern row from which the cases' failing hatch is made.
  if (c.failingPattern != nullptr) record_.m_patterns.append(patternRow(3, c.failingPattern, 2, 0.0, 1.0, 1.0));
  record_.m_blockName = c.blockName;
  // A 20000-character theme, which the XdataRefused case expects to make appending the Xdata fail.
  if (c.fault == Fault::kHugeTheme) record_.m_theme = CString(L'T', 20000);
  if (c.fault == Fault::kDamagedOwnerEntry) damageOwnerEntry(lotB_);
  const std::vector<std::string> before = drawingText();

  // The first answer is the point in lot A for method 0, or the pick of lot B for method 1.
  std::vector<std::wstring> lines{c.selectionMethod == 0 ? std::wstring(kInLotA) : pick(lotB_)};
  lines.insert(lines.end(), c.answersAfterPick.begin(), c.answersAfterPick.end());
  const std::wstring shown = insert(lines, true);

  EXPECT_THAT(shown, HasSubstr(c.message));
  const wchar_t* question = c.selectionMethod == 0 ? L"Punto interno o [Oggetto]" : L"Oggetto o [Punto interno]";
  // Hatch failures ask again, so the question appears twice; the centroid and link failures end
  // the insertion after one question.
  EXPECT_EQ(occurrences(shown, question), c.asksAgain ? 2 : 1);
  EXPECT_THAT(shown, Not(HasSubstr(L"R1 - Residenziale")));
  // The drawing text must match the snapshot exactly, so nothing made along the way may remain.
  EXPECT_EQ(firstDifference(before, drawingText()), "");
  AcDbEntityPointer lot(lotB_, AcDb::kForRead);
  EXPECT_EQ(lot.openStatus(), Acad::eOk) << "the person's curve is never erased";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Steps, PolygonalZoneFailures,
    ::testing::Values(
        FailureCase{"HatchByPoint", 0, L"NESSUNO", L"", Fault::kNone, {L""},
                    L"\n*** ERROR: DvMkHatch() failed (es=", true},
        FailureCase{"HatchByObject", 1, L"NESSUNO", L"", Fault::kNone, {L""},
                    L"\n*** hatch pattern 'NESSUNO' not found\n", true},
        FailureCase{"CentroidCancelled", 1, nullptr, L"CENTROIDE", Fault::kNone, {L"^C"}, L"*Annullato*", false},
        FailureCase{"CentroidBlockMissing", 0, nullptr, L"MANCANTE", Fault::kNone, {},
                    L"*** Error: DvMkInsert () failed!\n", false},
        FailureCase{"XdataRefused", 0, nullptr, L"", Fault::kHugeTheme, {},
                    L"couldn't append Xdata to main entity", false},
        FailureCase{"OwnerLinkRefused", 1, nullptr, L"", Fault::kDamagedOwnerEntry, {},
                    L"DvSetIdArray() failed on other entity", false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A zone code whose layer names no layer can hold draws nothing, not even on layer 0, and says why.
TEST_F(PolygonalZone, ACodeThatNoLayerNameCanHoldIsToldAndDrawsNothing) {
  const std::vector<std::string> before = drawingText();
  ScriptedInput input{kInLotA, L""};
  // "<" cannot be part of a layer name, so creating the first layer fails before any question is
  // asked.
  InsertPolygonalZone(document_, L"R<1", record_, L"", 0, 0);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Il layer \"ZV_R<1_B_P\" della zona R<1 non può essere creato"));
  // The layer is checked before anything is asked.
  EXPECT_THAT(shown, Not(HasSubstr(L"Punto interno o [Oggetto]")));
  EXPECT_THAT(shown, Not(HasSubstr(L"R<1 - Residenziale")));
  EXPECT_EQ(firstDifference(before, drawingText()), "");
}

TEST_F(PolygonalZone, APointOutsideEveryLotIsReportedAndAskedAgainLeavingTheZoneBefore) {
  // 100,100 lies in no lot, so the bounds fail; the question is asked a third time, and the empty
  // answer then ends it.
  const std::wstring shown = insert({kInLotA, L"100,100", L""});
  EXPECT_THAT(shown, HasSubstr(L"*** Error: DvMkBounds () failed!\n"));
  EXPECT_EQ(occurrences(shown, L"Punto interno o [Oggetto]"), 3);
  // The zone made from the first answer survives the later failure.
  EXPECT_EQ(entitiesOn(L"ZV_R1_S_P").size(), 1u);
  EXPECT_EQ(entitiesOn(L"ZV_R1_B_P").size(), 2u);
}

// A hatch that cannot be made takes with it the zone's hatches made so far and the boundaries
// listed as the zone's, not the other curves of its loops.
TEST_F(PolygonalZone, AFailedHatchErasesOnlyWhatTheZoneMade) {
  // Stands for a boundary the zone made; lot B stands for a curve of the person's, used as the
  // outer loop.
  const AcDbObjectId madeBoundary = addPolyline({{0, 20}, {10, 20}, {10, 30}, {0, 30}}, true);
  AcDbObjectIdArray made;
  made.append(madeBoundary);
  AcDbObjectIdArray outer;
  outer.append(lotB_);
  AcDbObjectIdArray hatchIds;
  ScriptedInput input{};
  ASSERT_TRUE(
      MakeZoneHatch(hatchIds, L"SOLID", colorIndex(2), 0.0, 1.0, L"ZV_R1_S_P", made, outer, AcDbObjectIdArray()));
  ASSERT_TRUE(
      MakeZoneHatch(hatchIds, L"ANSI31", colorIndex(3), 0.0, 1.0, L"ZV_R1_H_P", made, outer, AcDbObjectIdArray()));
  ASSERT_EQ(hatchIds.length(), 2);
  // Each new hatch is put at the front of the list, so after two calls the first hatch made sits
  // at index 1.
  EXPECT_EQ(hatchIds[1], onlyEntityOn(L"ZV_R1_S_P")) << "the last hatch made comes first";

  // The pattern cannot be found, so the call fails and clears away what the zone made.
  EXPECT_FALSE(
      MakeZoneHatch(hatchIds, L"NESSUNO", colorIndex(4), 0.0, 1.0, L"ZV_R1_H_P", made, outer, AcDbObjectIdArray()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"\n*** ERROR: DvMkHatch() failed (es="));
  // Both earlier hatches and the boundary the zone made are erased.
  for (AcDbObjectId gone : {hatchIds[0], hatchIds[1], madeBoundary}) {
    AcDbEntityPointer entity(gone, AcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Acad::eWasErased);
  }
  AcDbEntityPointer lot(lotB_, AcDb::kForRead);
  // Lot B is only a loop of the hatches, not a member of the zone, so it stays.
  EXPECT_EQ(lot.openStatus(), Acad::eOk);
}

}  // namespace
}  // namespace duvrak::test
