// The zone entity model: kinds, the zone Xdata and its layout, the way from any member of a zone
// to its main entity (and the damaged links that stop it), zone layer names in both forms, and
// the selection of zone entities without those on locked layers.
#include "ZoneEntities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvDictionaries.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "GlobVar.h"
#include "ZoneRecord.h"
#include "acedads.h"
#include "acutads.h"
#include "dbhatch.h"
#include "duvrak/ResultBufferValue.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

using Chain = duvrak::ResbufChain;

// Copies an id array into a vector so gmock matchers can check it.
std::vector<AcDbObjectId> asVector(const AcDbObjectIdArray& array) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < array.length(); ++i) ids.push_back(array[i]);
  return ids;
}

// Builds an id array from a list, as DvSetIdArray takes.
AcDbObjectIdArray idArray(const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

// A closed four-vertex polyline, not yet in the database. For example, square(0, 0, 10) has
// corners (0,0), (10,0), (10,10) and (0,10).
AcDbPolyline* square(double x0, double y0, double side) {
  auto* polyline = new AcDbPolyline();
  polyline->addVertexAt(0, AcGePoint2d(x0, y0));
  polyline->addVertexAt(1, AcGePoint2d(x0 + side, y0));
  polyline->addVertexAt(2, AcGePoint2d(x0 + side, y0 + side));
  polyline->addVertexAt(3, AcGePoint2d(x0, y0 + side));
  polyline->setClosed(true);
  return polyline;
}

class ZoneEntitiesTest : public DrawingTest {
 protected:
  // Registers the zone application name so that zone Xdata can be written in every test.
  ZoneEntitiesTest() { EXPECT_EQ(DvRegApp(kZoneAppName), RTNORM); }

  // A polygonal zone as insertion leaves it: an outer boundary, an island, a pattern hatch and
  // the main hatch, the members tied to it by their owner lists and the main hatch listing all.
  struct PolygonalZone {
    AcDbObjectId outer, island, pattern, main;
    // The order outer, island, pattern, main matters: the ElementsAreArray checks later expect the
    // members in this order.
    std::vector<AcDbObjectId> all() const { return {outer, island, pattern, main}; }
  };
  // The island square(4, 4, 2) lies inside the outer square(0, 0, 10). The main hatch's entity
  // list names all four, itself included. Each other member's owner list names only the main
  // hatch, and the main hatch has no owner list.
  PolygonalZone addPolygonalZone() const {
    PolygonalZone zone;
    zone.outer = append(square(0, 0, 10));
    zone.island = append(square(4, 4, 2));
    zone.pattern = append(new AcDbHatch());
    zone.main = append(new AcDbHatch());
    EXPECT_EQ(DvSetIdArray(zone.main, kZoneEntitiesList, idArray(zone.all())), Acad::eOk);
    for (const AcDbObjectId& member : {zone.outer, zone.island, zone.pattern}) {
      EXPECT_EQ(DvSetIdArray(member, kZoneOwnerList, idArray({zone.main})), Acad::eOk);
    }
    return zone;
  }

  // Writes the Xdata chain as it is, bypassing zavtAppendXD.
  static void writeXData(AcDbObjectId id, const resbuf* chain) {
    // The entity is released when `entity` leaves this function, so the caller can open it again.
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    ASSERT_EQ(entity->setXData(chain), Acad::eOk);
  }

  // What getZoneMainEntity gives from `start` for read: the status, the id it leaves, whether it
  // handed back an open entity (closed again here) and what it showed.
  struct MainEntityLookup {
    Acad::ErrorStatus status;
    AcDbObjectId id;
    bool gaveEntity;
    std::wstring shown;
  };
  // Starts the lookup from `start`. The id is passed by reference, so `id` shows whether the
  // lookup moved it. The output is captured from before the call.
  static MainEntityLookup lookUpMainEntity(AcDbObjectId start) {
    ScriptedInput input{};
    AcDbObjectId id = start;
    AcDbEntity* entity = nullptr;
    AcDbObjectIdArray members;
    const Acad::ErrorStatus status = getZoneMainEntity(entity, id, members, AcDb::kForRead);
    if (entity != nullptr) entity->close();
    return {status, id, entity != nullptr, input.transcript()};
  }

  // True when the entity can be opened for write, i.e. nothing left it open.
  static bool isClosed(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // A write open fails if the object is open elsewhere or erased, so erased members count as not
    // closed.
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    entity->close();
    return true;
  }
};

// --- Kinds ---

TEST_F(ZoneEntitiesTest, KindNamesAndTheKindOfAMainEntityByItsClass) {
  EXPECT_STREQ(zoneKindName(kZoneKindPolygonal), L"poligonale");
  EXPECT_STREQ(zoneKindName(kZoneKindLinear), L"lineare");
  EXPECT_STREQ(zoneKindName(kZoneKindPoint), L"puntuale");
  // Kind letters are case-sensitive: a lowercase or unknown letter gives "sconosciuto".
  EXPECT_STREQ(zoneKindName(L'p'), L"sconosciuto");
  EXPECT_STREQ(zoneKindName(L'S'), L"sconosciuto");

  // The kind follows the entity's class alone: block reference means point, hatch means polygonal,
  // polyline or line means linear. The entities are never added to the database, so unique_ptr
  // deletes them.
  const AcDbObjectId block = addBlock(L"CENTROIDE");
  const std::unique_ptr<AcDbEntity> reference(new AcDbBlockReference(AcGePoint3d(), block));
  const std::unique_ptr<AcDbEntity> hatch(new AcDbHatch());
  const std::unique_ptr<AcDbEntity> polyline(square(0, 0, 1));
  const std::unique_ptr<AcDbEntity> line(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(zoneKindOfEntity(reference.get()), kZoneKindPoint);
  EXPECT_EQ(zoneKindOfEntity(hatch.get()), kZoneKindPolygonal);
  EXPECT_EQ(zoneKindOfEntity(polyline.get()), kZoneKindLinear);
  EXPECT_EQ(zoneKindOfEntity(line.get()), kZoneKindLinear);
}

// --- From a member to the main entity ---

enum class Member { Outer, Island, Pattern, Main };

// Indexed by the enum's value, so the names must stay in the order of Member.
void PrintTo(Member member, std::ostream* os) {
  constexpr const char* kNames[] = {"Outer", "Island", "Pattern", "Main"};
  *os << kNames[static_cast<int>(member)];
}

class ZoneMainEntityFromMember : public ZoneEntitiesTest, public ::testing::WithParamInterface<Member> {};

TEST_P(ZoneMainEntityFromMember, LeadsToTheMainHatchWithEveryMember) {
  const PolygonalZone zone = addPolygonalZone();
  const AcDbObjectId picked[] = {zone.outer, zone.island, zone.pattern, zone.main};
  AcDbObjectId id = picked[static_cast<int>(GetParam())];
  AcDbEntity* entity = nullptr;
  AcDbObjectIdArray members;
  // A stale id left in the array must be replaced, not appended to.
  members.append(zone.outer);  // stale content goes

  ASSERT_EQ(getZoneMainEntity(entity, id, members, AcDb::kForWrite), Acad::eOk);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(id, zone.main);
  EXPECT_EQ(entity->objectId(), zone.main);
  EXPECT_TRUE(entity->isWriteEnabled());
  EXPECT_THAT(asVector(members), UnorderedElementsAreArray(zone.all()));
  entity->close();
  // The member the lookup started from must be closed once the main hatch is open. When Main is
  // picked, this is the hatch just closed.
  EXPECT_TRUE(isClosed(picked[static_cast<int>(GetParam())])) << "the picked member stays open";
}

INSTANTIATE_TEST_SUITE_P(EveryMember, ZoneMainEntityFromMember,
                         ::testing::Values(Member::Outer, Member::Island, Member::Pattern, Member::Main),
                         ::testing::PrintToStringParamName());

// A curve with no owner list is taken as its own main entity; the member array is emptied and
// nothing is printed.
TEST_F(ZoneEntitiesTest, ALinearZoneIsItsOwnMainEntityWithoutMembers) {
  const AcDbObjectId curve = append(square(0, 0, 5));
  AcDbObjectId id = curve;
  AcDbEntity* entity = nullptr;
  AcDbObjectIdArray members;
  members.append(curve);
  ScriptedInput input{};

  ASSERT_EQ(getZoneMainEntity(entity, id, members, AcDb::kForRead), Acad::eOk);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(id, curve);
  EXPECT_EQ(entity->objectId(), curve);
  EXPECT_THAT(asVector(members), IsEmpty());
  EXPECT_EQ(input.transcript(), L"");
  entity->close();
}

TEST_F(ZoneEntitiesTest, AnOwnerListOfTwoIdsIsReportedAsDamaged) {
  const PolygonalZone zone = addPolygonalZone();
  // The island's owner list now names two ids, which the lookup reports as damaged.
  ASSERT_EQ(DvSetIdArray(zone.island, kZoneOwnerList, idArray({zone.main, zone.outer})), Acad::eOk);

  const MainEntityLookup lookup = lookUpMainEntity(zone.island);

  EXPECT_EQ(lookup.status, Acad::eInvalidOwnerObject);
  // Pins the numeric value 166 of eInvalidOwnerObject.
  EXPECT_EQ(static_cast<int>(Acad::eInvalidOwnerObject), 166);
  EXPECT_FALSE(lookup.gaveEntity);
  // On failure, the id is left where the lookup started.
  EXPECT_EQ(lookup.id, zone.island);
  EXPECT_THAT(lookup.shown, HasSubstr(L"*** ERROR: Zavotrek_Owner with 2 objectIds\n"));
  EXPECT_TRUE(isClosed(zone.island));
  EXPECT_TRUE(isClosed(zone.main));
}

// A lone hatch is taken as a main entity, but it has no entity list. The failing DvGetIdArray
// status is returned and printed by its text.
TEST_F(ZoneEntitiesTest, AHatchOutsideAnyZoneHasNoMemberListAndIsClosed) {
  const AcDbObjectId hatch = append(new AcDbHatch());

  const MainEntityLookup lookup = lookUpMainEntity(hatch);

  EXPECT_NE(lookup.status, Acad::eOk);
  EXPECT_FALSE(lookup.gaveEntity);
  EXPECT_THAT(lookup.shown, HasSubstr(std::wstring(L"*** ERROR: DvGetIdArray() failed on main entity (es=") +
                                      acadErrorStatusText(lookup.status) + L")\n"));
  EXPECT_TRUE(isClosed(hatch));
}

TEST_F(ZoneEntitiesTest, AnOwnerThatIsGoneIsReportedWithItsStatus) {
  const PolygonalZone zone = addPolygonalZone();
  {
    // Erasing the main hatch leaves the outer boundary's owner list pointing at an erased object.
    Opened<AcDbEntity> main(zone.main, AcDb::kForWrite);
    ASSERT_EQ(main->erase(), Acad::eOk);
  }

  const MainEntityLookup lookup = lookUpMainEntity(zone.outer);

  EXPECT_EQ(lookup.status, Acad::eWasErased);
  EXPECT_FALSE(lookup.gaveEntity);
  EXPECT_THAT(lookup.shown, HasSubstr(L"*** ERROR: couldn't open main entity (es=eWasErased)\n"));
  EXPECT_TRUE(isClosed(zone.outer));
}

TEST_F(ZoneEntitiesTest, AnEntityThatCannotBeOpenedIsReported) {
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0)));
  // Holding the line open for write makes the lookup's own first open fail with eWasOpenForWrite.
  Opened<AcDbEntity> heldOpen(line, AcDb::kForWrite);

  const MainEntityLookup lookup = lookUpMainEntity(line);

  EXPECT_EQ(lookup.status, Acad::eWasOpenForWrite);
  EXPECT_FALSE(lookup.gaveEntity);
  EXPECT_THAT(lookup.shown, HasSubstr(L"*** ERROR: couldn't open entity (es=eWasOpenForWrite)\n"));
}

// --- The members of a zone ---

// Two zones whose member lists name each other's entities and an entity of no zone: each zone's
// members are those that point back at it, whatever its list says.
TEST_F(ZoneEntitiesTest, AMemberIsTheZonesOnlyWhenItsOwnerListPointsBackAtTheMainHatch) {
  const PolygonalZone first = addPolygonalZone();
  const PolygonalZone second = addPolygonalZone();
  const AcDbObjectId stray = append(square(20, 0, 1));
  const AcDbObjectId twoOwners = append(square(30, 0, 1));
  // An owner list naming both main hatches is not a link to either of them.
  ASSERT_EQ(DvSetIdArray(twoOwners, kZoneOwnerList, idArray({first.main, second.main})), Acad::eOk);
  const AcDbObjectId erased = append(square(40, 0, 1));
  // Points back at the first zone, but is then erased, so it cannot be opened.
  ASSERT_EQ(DvSetIdArray(erased, kZoneOwnerList, idArray({first.main})), Acad::eOk);
  {
    Opened<AcDbEntity> gone(erased, AcDb::kForWrite);
    ASSERT_EQ(gone->erase(), Acad::eOk);
  }
  std::vector<AcDbObjectId> damaged = first.all();
  // The first zone's entity list now also names the second zone's outer boundary and main hatch, a
  // stray curve, the two-owner curve and the erased curve.
  damaged.insert(damaged.end(), {second.outer, second.main, stray, twoOwners, erased});
  ASSERT_EQ(DvSetIdArray(first.main, kZoneEntitiesList, idArray(damaged)), Acad::eOk);

  struct Case {
    AcDbObjectId member;
    ZoneMembership membership;
    Acad::ErrorStatus openStatus;
  };
  // Each case is traced against the first zone. The second outer boundary points at its own main
  // hatch, which gives kOtherZone. The second main hatch has no owner list, which gives kUnlinked.
  // The erased curve gives kNotOpened and reports eWasErased through the status pointer.
  for (const Case& c :
       {Case{first.outer, ZoneMembership::kMember, Acad::eOk},
        Case{second.outer, ZoneMembership::kOtherZone, Acad::eOk},
        Case{second.main, ZoneMembership::kUnlinked, Acad::eOk}, Case{stray, ZoneMembership::kUnlinked, Acad::eOk},
        Case{twoOwners, ZoneMembership::kUnlinked, Acad::eOk},
        Case{erased, ZoneMembership::kNotOpened, Acad::eWasErased}}) {
    Acad::ErrorStatus openStatus = Acad::eOk;
    EXPECT_EQ(zoneMembership(c.member, first.main, &openStatus), c.membership) << c.member.handle().text();
    EXPECT_EQ(openStatus, c.openStatus);
    // The erased curve cannot be opened for write, so it is left out of the closed check.
    EXPECT_TRUE(c.member == erased || isClosed(c.member));
  }
  // Filtering keeps only the first zone's four entities, in list order. The main hatch stays even
  // though it has no owner list.
  EXPECT_THAT(asVector(zoneMembersOf(first.main, idArray(damaged))), ElementsAreArray(first.all()));
  {
    Opened<AcDbEntity> heldOpen(first.island, AcDb::kForWrite);
    // A member held open elsewhere cannot be checked, yet zoneMembersOf keeps it.
    EXPECT_EQ(zoneMembership(first.island, first.main), ZoneMembership::kNotOpened);
    EXPECT_THAT(asVector(zoneMembersOf(first.main, idArray(damaged))), ElementsAreArray(first.all()))
        << "a member open elsewhere stays, for the caller's own open to fail";
  }

  AcDbObjectId id = second.outer;
  AcDbEntity* entity = nullptr;
  AcDbObjectIdArray members;
  // The second zone's own list was never damaged, so all its members come back.
  ASSERT_EQ(getZoneMainEntity(entity, id, members, AcDb::kForRead), Acad::eOk);
  entity->close();
  EXPECT_THAT(asVector(members), UnorderedElementsAreArray(second.all())) << "the second zone is untouched";
  id = first.island;
  // The same array is reused; the lookup replaces its content with the filtered members of the
  // first zone.
  ASSERT_EQ(getZoneMainEntity(entity, id, members, AcDb::kForRead), Acad::eOk);
  entity->close();
  EXPECT_THAT(asVector(members), ElementsAreArray(first.all())) << "only what points back at the main hatch";
}

// --- Xdata ---

TEST_F(ZoneEntitiesTest, XdataRoundTripHoldsExactlyTheApplicationThemeAndCode) {
  const AcDbObjectId curve = append(square(0, 0, 5));
  {
    Opened<AcDbEntity> entity(curve, AcDb::kForWrite);
    ASSERT_EQ(zavtAppendXD(entity.get(), L"Piano", L"R1"), Acad::eOk);
    // A second append replaces the zone Xdata rather than adding a second theme and code.
    ASSERT_EQ(zavtAppendXD(entity.get(), L"Vincoli", L"V'2 à"), Acad::eOk);  // replaces, never adds
  }
  Opened<AcDbEntity> entity(curve, AcDb::kForRead);
  const Chain chain(entity->xData(kZoneAppName));
  ASSERT_NE(chain, nullptr);
  std::vector<std::pair<int, std::wstring>> items;
  for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
    items.emplace_back(item->restype, item->resval.rstring);
  }
  // 1001 is the application name and each 1000 is a string: exactly three items.
  const std::vector<std::pair<int, std::wstring>> expected = {{1001, L"Zavotrek"},
                                                              {1000, L"Vincoli"},
                                                              {1000, L"V'2 à"}};
  EXPECT_EQ(items, expected);

  CString theme, code;
  ASSERT_EQ(zavtGetXD(entity.get(), theme, code), Acad::eOk);
  EXPECT_STREQ(theme, L"Vincoli");
  EXPECT_STREQ(code, L"V'2 à");
}

TEST_F(ZoneEntitiesTest, RemovingTheXdataLeavesOtherApplicationsAlone) {
  // Xdata of another registered application on the same curve must survive the removal.
  ASSERT_EQ(acdbRegApp(L"ALTRA"), RTNORM);
  const AcDbObjectId curve = append(square(0, 0, 5));
  const Chain other(acutBuildList(1001, L"ALTRA", 1000, L"resta", RTNONE));
  writeXData(curve, other.get());
  {
    Opened<AcDbEntity> entity(curve, AcDb::kForWrite);
    ASSERT_EQ(zavtAppendXD(entity.get(), L"Piano", L"R1"), Acad::eOk);
    ASSERT_EQ(zavtRemoveXD(entity.get()), Acad::eOk);
  }
  Opened<AcDbEntity> entity(curve, AcDb::kForRead);
  CString theme = L"prima", code = L"prima";
  // With no zone Xdata, the read returns eOutOfMemory and leaves theme and code as they were.
  EXPECT_EQ(zavtGetXD(entity.get(), theme, code), Acad::eOutOfMemory);
  EXPECT_STREQ(theme, L"prima");
  const Chain kept(entity->xData(L"ALTRA"));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->rbnext, nullptr);
  EXPECT_STREQ(kept->rbnext->resval.rstring, L"resta");
}

TEST_F(ZoneEntitiesTest, FurtherItemsAfterTheCodeAreIgnored) {
  const AcDbObjectId curve = append(square(0, 0, 5));
  // A 1070 integer and another string after the code do not disturb the read.
  const Chain chain(acutBuildList(1001, L"Zavotrek", 1000, L"Piano", 1000, L"R1", 1070, 7, 1000, L"extra", RTNONE));
  writeXData(curve, chain.get());
  Opened<AcDbEntity> entity(curve, AcDb::kForRead);
  CString theme, code;
  EXPECT_EQ(zavtGetXD(entity.get(), theme, code), Acad::eOk);
  EXPECT_STREQ(theme, L"Piano");
  EXPECT_STREQ(code, L"R1");
}

TEST_F(ZoneEntitiesTest, XdataThatCannotBeWrittenIsReportedAndLeavesTheEntityAsItWas) {
  const AcDbObjectId curve = append(square(0, 0, 5));
  // A theme of 20000 characters is more Xdata than one entity may hold, so setXData refuses it.
  const std::wstring hugeTheme(20000, L'T');
  ScriptedInput input{};
  {
    Opened<AcDbEntity> entity(curve, AcDb::kForWrite);
    EXPECT_EQ(zavtAppendXD(entity.get(), hugeTheme.c_str(), L"R1"), Acad::eXdataSizeExceeded);
  }
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** ERROR: zavtAppendXD(): setXData() failed (es=eXdataSizeExceeded)"));
  Opened<AcDbEntity> entity(curve, AcDb::kForRead);
  CString theme, code;
  // The failed write left no zone Xdata, hence the same status as after removal.
  EXPECT_EQ(zavtGetXD(entity.get(), theme, code), Acad::eOutOfMemory);
}

// Xdata of the application in layouts that are not the zone's.
struct XdataLayoutCase {
  const char* name;
  // Builds a fresh chain for each run, so the test owns and frees it.
  Chain (*build)();
};

class ZoneXdataLayout : public ZoneEntitiesTest, public ::testing::WithParamInterface<XdataLayoutCase> {};

TEST_P(ZoneXdataLayout, IsReportedAsAnotherLayout) {
  const AcDbObjectId curve = append(square(0, 0, 5));
  const Chain chain = GetParam().build();
  ASSERT_NE(chain, nullptr);
  writeXData(curve, chain.get());
  Opened<AcDbEntity> entity(curve, AcDb::kForRead);
  CString theme = L"prima", code = L"prima";
  // Every layout in the table gives eMissingDxfField (value 48) and leaves the code untouched.
  EXPECT_EQ(zavtGetXD(entity.get(), theme, code), Acad::eMissingDxfField);
  EXPECT_EQ(static_cast<int>(Acad::eMissingDxfField), 48);
  EXPECT_STREQ(code, L"prima");
}

// The layouts are: a theme with no code; a 1070 integer with no theme; a 1040 real as the theme;
// and a 1005 handle as the code.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ZoneXdataLayout,
    ::testing::Values(
        XdataLayoutCase{"OnlyTheTheme", [] { return Chain(acutBuildList(1001, L"Zavotrek", 1000, L"Piano", RTNONE)); }},
        XdataLayoutCase{"NothingButTheApplication",
                        [] { return Chain(acutBuildList(1001, L"Zavotrek", 1070, 1, RTNONE)); }},
        XdataLayoutCase{"ThemeAsANumber",
                        [] { return Chain(acutBuildList(1001, L"Zavotrek", 1040, 2.5, 1000, L"R1", RTNONE)); }},
        XdataLayoutCase{"CodeAsAHandle",
                        [] { return Chain(acutBuildList(1001, L"Zavotrek", 1000, L"Piano", 1005, L"1F", RTNONE)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Selection ---

TEST_F(ZoneEntitiesTest, SelectionTakesZoneEntitiesExceptThoseOnLockedLayers) {
  ASSERT_EQ(DvMkLayer(L"BLOCCATO"), Acad::eOk);
  // Appends a unit square with zone Xdata. A null layer keeps the polyline's default layer.
  const auto zoneCurve = [this](const wchar_t* layer) {
    AcDbPolyline* polyline = square(0, 0, 1);
    if (layer != nullptr) polyline->setLayer(layer);
    const AcDbObjectId id = append(polyline);
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    EXPECT_EQ(zavtAppendXD(entity.get(), L"Piano", L"R1"), Acad::eOk);
    return id;
  };
  const AcDbObjectId first = zoneCurve(nullptr);
  // Has no zone Xdata, so the selection must skip it.
  append(square(2, 2, 1));  // no zone Xdata
  zoneCurve(L"BLOCCATO");
  const AcDbObjectId second = zoneCurve(nullptr);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(DvGetLayer(L"BLOCCATO", layer, AcDb::kForWrite), Acad::eOk);
  // The layer is locked only after its curve has been given Xdata.
  layer->setIsLocked(true);
  layer->close();
  ScriptedInput input{};

  ads_name set;
  // Only the two zone curves on unlocked layers come back, in drawing order. The one on BLOCCATO
  // is left out and counted in the message.
  ASSERT_EQ(selectZoneObjects(L"_X", set), RTNORM);
  Adesk::Int32 length = 0;
  ASSERT_EQ(acedSSLength(set, &length), RTNORM);
  std::vector<AcDbObjectId> selected;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name;
    AcDbObjectId id;
    ASSERT_EQ(acedSSName(set, i, name), RTNORM);
    ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    selected.push_back(id);
  }
  // Frees the selection set made by selectZoneObjects.
  acedSSFree(set);
  EXPECT_THAT(selected, ElementsAreArray({first, second}));
  EXPECT_THAT(input.transcript(), HasSubstr(L"1 era su un layer bloccato."));
}

// --- Layer names ---

struct LayerNameCase {
  // 1 and 7 both give the short form ZV_code_component_kind; 0 gives the long form
  // ZV_description_theme_system_kind_component_code.
  int layerForm;  // the setting "codificaLayer"
  TCHAR kind;
  TCHAR component;
  const wchar_t* expected;
};

class ZoneLayerNameTest : public ::testing::TestWithParam<LayerNameCase> {
 protected:
  // Restores the short form, so later tests do not inherit a case's setting.
  ~ZoneLayerNameTest() override { g_globVar.setInt(L"Zavotrek", L"codificaLayer", 1); }
};

TEST_P(ZoneLayerNameTest, FollowsTheSettingReadForEachName) {
  ZoneRecord record;
  record.m_description = L"Residenziale";
  record.m_theme = L"Piano";
  record.m_system = L"Urbano";
  // The setting is changed right before the call, to check that it is read at each name.
  ASSERT_EQ(g_globVar.setInt(L"Zavotrek", L"codificaLayer", GetParam().layerForm), RTNORM);
  // Prefilled so the call must overwrite the name, not append to it.
  CString name = L"da sostituire";
  record.ZoneLayerName(name, L"R1", GetParam().kind, GetParam().component);
  EXPECT_STREQ(name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, ZoneLayerNameTest,
    ::testing::Values(LayerNameCase{1, kZoneKindLinear, kZoneComponentBoundary, L"ZV_R1_B_L"},
                      LayerNameCase{1, kZoneKindPolygonal, kZoneComponentSolid, L"ZV_R1_S_P"},
                      LayerNameCase{1, kZoneKindPoint, kZoneComponentCentroid, L"ZV_R1_C_N"},
                      LayerNameCase{7, kZoneKindPolygonal, kZoneComponentHatch, L"ZV_R1_H_P"},
                      LayerNameCase{0, kZoneKindLinear, kZoneComponentBoundary, L"ZV_Residenziale_Piano_Urbano_L_B_R1"},
                      LayerNameCase{0, kZoneKindPolygonal, kZoneComponentFill, L"ZV_Residenziale_Piano_Urbano_P_D_R1"},
                      LayerNameCase{0, kZoneKindPoint, kZoneComponentCentroid,
                                    L"ZV_Residenziale_Piano_Urbano_N_C_R1"}));

}  // namespace
}  // namespace duvrak::test
