// EZ on zones drawn by the module: a polygonal zone goes whole whichever member is picked, a
// point zone alone, "No" and objects without zone data erase nothing, a zone with a member that
// cannot be opened for write stays whole and is named, and one U brings an erased zone back.
#include "ZoneErasure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZonePlanFixture.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Returns a copy of `ids` with every entry that also appears in `removed` dropped, keeping the
// others in order. Ids in `removed` that are not in `ids` are ignored. For example,
// `without({a,b,c}, {b,d})` gives `{a,c}`.
std::vector<AcDbObjectId> without(std::vector<AcDbObjectId> ids, const std::vector<AcDbObjectId>& removed) {
  std::erase_if(ids,
                [&removed](AcDbObjectId id) { return std::find(removed.begin(), removed.end(), id) != removed.end(); });
  return ids;
}

// gtest builds a new fixture for each test, so every test starts from a fresh set of zones. These
// are polygonal zones R1 and R2, plus a CENTROIDE point zone with code N1 at (70,20).
class ZoneErasure : public ZonePlanFixture {
 protected:
  ZoneErasure() {
    zoneA_ = drawPolygonalZone(L"R1", L"2,2", L"LOTTO A");
    zoneB_ = drawPolygonalZone(L"R2", L"35,5", L"LOTTO B");
    point_ = addPointZone(L"CENTROIDE", L"PUNTI", L"N1", AcGePoint3d(70, 20, 0));
  }

  // Returns the first member of the zone, in `membersOf` order, whose layer name matches exactly.
  // It returns a null id when no member is on that layer.
  AcDbObjectId memberOn(AcDbObjectId mainId, const wchar_t* layer) {
    for (const AcDbObjectId& id : membersOf(mainId)) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (layerOf(*entity) == layer) return id;
    }
    return {};
  }

  AcDbObjectId zoneA_, zoneB_, point_;
};

TEST_F(ZoneErasure, APickedBoundaryTakesTheWholePolygonalZoneAndNothingElse) {
  const std::vector<AcDbObjectId> members = membersOf(zoneA_);
  // A boundary member is picked rather than the main id. This shows that picking any member erases
  // the whole zone.
  ASSERT_EQ(members.size(), 6u) << "outline, courtyard, centroid, two pattern hatches, main hatch";
  const std::vector<AcDbObjectId> before = liveEntities();
  const AcDbObjectId boundary = memberOn(zoneA_, L"ZV_R1_B_P");

  // The script picks the boundary, answers yes to the confirmation, and ends the picks with an
  // empty line.
  const std::wstring shown = runCommand(L"EZ", {pick(boundary), L"@answer yes", L""});
  EXPECT_THAT(shown, HasSubstr(L"Sei sicuro di voler cancellare questo oggetto?"));
  EXPECT_THAT(shown, Not(HasSubstr(L"*** ERROR")));
  // Comparing the live entities before and after, minus the six members, proves that nothing
  // outside the zone was erased.
  EXPECT_THAT(liveEntities(), UnorderedElementsAreArray(without(before, members)));
}

TEST_F(ZoneErasure, APointZoneGoesAlone) {
  const std::vector<AcDbObjectId> before = liveEntities();
  // The long command name is run, and only the block reference leaves model space.
  runCommand(L"Zavotrek_EraseZona", {pick(point_), L"@answer yes", L""});
  EXPECT_THAT(liveEntities(), UnorderedElementsAreArray(without(before, {point_})));
}

TEST_F(ZoneErasure, NoAndAnObjectWithoutZoneDataEraseNothingAndAskAgain) {
  const std::vector<std::string> before = drawingText();
  // The first pick is refused with no. Then `planLine_`, which has no zone Xdata, is picked and
  // its message is acknowledged with ok. Both messages must appear, yet the DXF text must stay
  // identical.
  const std::wstring shown = runCommand(L"EZ", {pick(zoneB_), L"@answer no", pick(planLine_), L"@answer ok", L""});
  EXPECT_THAT(shown, HasSubstr(L"L'oggetto non ha i dati estesi della zona."));
  EXPECT_THAT(shown, HasSubstr(L"couldn't obtain Xdata"));
  EXPECT_EQ(firstDifference(before, drawingText()), "");
}

TEST_F(ZoneErasure, AMemberOnALockedLayerLeavesTheDrawingAsItWasAndNamesTheZone) {
  {
    AcDbObjectPointer<AcDbLayerTableRecord> centroidLayer(layerId(L"ZV_R1_C_P"), AcDb::kForWrite);
    ASSERT_EQ(centroidLayer.openStatus(), Acad::eOk);
    centroidLayer->setIsLocked(true);
  }
  const std::vector<std::string> before = drawingText();
  const std::wstring shown = runCommand(L"EZ", {pick(memberOn(zoneA_, L"ZV_R1_H_P")), L"@answer ok", L""});
  EXPECT_THAT(shown, HasSubstr(L"La zona \"R1\" non è stata cancellata"));
  EXPECT_THAT(shown, HasSubstr(L"eOnLockedLayer"));
  // The locked member is found before any question is asked, so no confirmation prompt appears.
  EXPECT_THAT(shown, Not(HasSubstr(L"Sei sicuro")));
  EXPECT_EQ(firstDifference(before, drawingText()), "");
}

TEST_F(ZoneErasure, AMemberOpenElsewhereKeepsItsZoneWholeAndTheNextZoneCanGo) {
  const std::vector<AcDbObjectId> membersA = membersOf(zoneA_);
  {
    // The D member stays open for write throughout the command and is closed at the end of this
    // scope. R1 fails, and the script's ok acknowledges that before R2 is picked.
    AcDbEntityPointer heldOpen(memberOn(zoneA_, L"ZV_R1_D_P"), AcDb::kForWrite);
    ASSERT_EQ(heldOpen.openStatus(), Acad::eOk);
    const std::wstring shown = runCommand(L"EZ", {pick(zoneA_), L"@answer ok", pick(zoneB_), L"@answer yes", L""});
    EXPECT_THAT(shown, HasSubstr(L"La zona \"R1\" non è stata cancellata"));
  }
  // The checks run only after `heldOpen` is closed. Each R1 member still opens as `eOk`, which
  // means none was erased.
  for (const AcDbObjectId& member : membersA) {
    AcDbEntityPointer entity(member, AcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Acad::eOk) << "zone R1 is whole";
  }
  AcDbEntityPointer erased(zoneB_, AcDb::kForRead);
  EXPECT_EQ(erased.openStatus(), Acad::eWasErased) << "the next zone went";
}

TEST_F(ZoneErasure, OneUndoBringsTheErasedZoneBackWhole) {
  const std::vector<std::string> before = drawingText();
  // The `ASSERT_NE` proves the erase changed the drawing, so the match after `U` means undo
  // restored it.
  runCommand(L"EZ", {pick(zoneA_), L"@answer yes", L""});
  ASSERT_NE(drawingText(), before);
  runCommand(L"U");
  EXPECT_EQ(firstDifference(before, drawingText()), "");
}

TEST_F(ZoneErasure, AMemberErasedByHandDoesNotStopTheZonesErasure) {
  const AcDbObjectId centroid = memberOn(zoneB_, L"ZV_R2_C_P");
  {
    // The R2 centroid is erased directly before the command runs. Its id is therefore already
    // absent from `before`.
    AcDbEntityPointer entity(centroid, AcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Acad::eOk);
  }
  const std::vector<AcDbObjectId> before = liveEntities();
  // `membersOf` is called after the hand erasure. If its result still lists the centroid,
  // `without` ignores it, because `before` no longer holds it.
  const std::vector<AcDbObjectId> members = membersOf(zoneB_);
  const std::wstring shown = runCommand(L"EZ", {pick(zoneB_), L"@answer yes", L""});
  EXPECT_THAT(shown, Not(HasSubstr(L"*** ERROR")));
  EXPECT_THAT(liveEntities(), UnorderedElementsAreArray(without(before, members)));
}

}  // namespace
}  // namespace duvrak::test
