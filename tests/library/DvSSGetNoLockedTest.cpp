// Selections without the entities on locked layers, and by filter list: what each keeps, the
// count line of the dropped ones, the statuses passed back, and the filter gone after the call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DvSSGetNoLocked.h"
#include "ScriptedInput.h"
#include "TranscriptCount.h"
#include "WorkingDrawing.h"
#include "acedads.h"
#include "acutads.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;

// Drawing with an open layer "Aperto" and a locked layer "Chiuso", whose id is kept so a test can
// unlock it.
class LockedLayerSelection : public WorkingDrawing {
 protected:
  LockedLayerSelection() {
    addLayer(L"Aperto");
    chiuso = addLayer(L"Chiuso", true);
  }

  // The smart pointer closes the record at scope end, so the new lock state is in place before the
  // next selection. A failed open ends this helper only, not the test.
  static void setLocked(AcDbObjectId layerId, bool locked) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId, AcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    layer->setIsLocked(locked);
  }
  // Reads the members in index order and drops any that fail to convert, so the result can be
  // compared with the order of creation.
  static std::vector<AcDbObjectId> idsOf(const ads_name set) {
    std::vector<AcDbObjectId> ids;
    for (Adesk::Int32 index = 0; index < lengthOf(set); ++index) {
      ads_name entity;
      AcDbObjectId id;
      if (acedSSName(set, index, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.push_back(id);
    }
    return ids;
  }

  // A horizontal line from x 0 to 10 at height y; distinct y values keep lines apart.
  AcDbObjectId lineOn(const ACHAR* layer, double y) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
    line->setLayer(layer);
    return add(std::move(line));
  }
  // A circle of radius 1 centred at (x, 50), above the lines.
  AcDbObjectId circleOn(const ACHAR* layer, double x) {
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(x, 50, 0), AcGeVector3d::kZAxis, 1.0);
    circle->setLayer(layer);
    return add(std::move(circle));
  }
  AcDbObjectId referenceOn(const ACHAR* layer, AcDbObjectId block) {
    auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), block);
    reference->setLayer(layer);
    return add(std::move(reference));
  }

  // Stays -1 when acedSSLength does not write a length.
  static Adesk::Int32 lengthOf(const ads_name set) {
    Adesk::Int32 length = -1;
    acedSSLength(set, &length);
    return length;
  }

  AcDbObjectId chiuso;
};

// "_X" selects the whole drawing: 5 lines on the open layer and 3 on the locked one.
TEST_F(LockedLayerSelection, DropsTheEntitiesOnLockedLayersAndCountsThem) {
  for (int i = 0; i < 5; ++i) lineOn(L"Aperto", i);
  for (int i = 0; i < 3; ++i) lineOn(L"Chiuso", 10 + i);
  ScriptedInput input{};
  ads_name set;
  ASSERT_EQ(DvSSGetNoLocked(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(lengthOf(set), 5);
  // timesShown counts occurrences, so the count line must appear once, not once per dropped
  // entity.
  EXPECT_EQ(timesShown(input.transcript(), L"3 erano su un layer bloccato.\n"), 1u);
  acedSSFree(set);
  // The filter lived for that call only.
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(lengthOf(set), 8);
  acedSSFree(set);
}

// Each round makes 7 entities; rounds 0 and 2 make lines and round 1 makes circles. Per round, 4
// are open (2 Aperto, 2 Libero), 2 are on Chiuso and 1 is on Sbarrato. Over 3 rounds that is 12
// kept and 6 + 3 = 9 dropped.
TEST_F(LockedLayerSelection, LayersLockedAndOpenMixedKeepTheOpenOnesInOrder) {
  addLayer(L"Sbarrato", true);
  addLayer(L"Libero");
  const ACHAR* layers[] = {L"Aperto", L"Chiuso", L"Libero", L"Sbarrato", L"Aperto", L"Chiuso", L"Libero"};
  std::vector<AcDbObjectId> open;
  std::vector<AcDbObjectId> onChiuso;
  for (int round = 0; round < 3; ++round) {
    for (const ACHAR* layer : layers) {
      // Positions come from the running count of open entities, which spreads the shapes apart.
      const AcDbObjectId id = round == 1 ? circleOn(layer, open.size() * 3.0) : lineOn(layer, open.size() + round);
      const std::wstring name = layer;
      if (name == L"Aperto" || name == L"Libero") open.push_back(id);
      if (name == L"Chiuso") onChiuso.push_back(id);
    }
  }
  ScriptedInput input{};
  ads_name set;
  ASSERT_EQ(DvSSGetNoLocked(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  // The open entities must come back in the order they were created.
  EXPECT_EQ(idsOf(set), open);
  EXPECT_EQ(timesShown(input.transcript(), L"9 erano su un layer bloccato.\n"), 1u);
  acedSSFree(set);
  // A lock is read afresh by each selection.
  setLocked(chiuso, false);
  ASSERT_EQ(DvSSGetNoLocked(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  // Only Sbarrato is still locked: 12 open plus 6 on Chiuso gives 18, with Sbarrato's 3 dropped.
  EXPECT_EQ(lengthOf(set), static_cast<Adesk::Int32>(open.size() + onChiuso.size()));
  // The transcript still holds the earlier "9" line; this checks that the new count is shown once.
  EXPECT_EQ(timesShown(input.transcript(), L"3 erano su un layer bloccato.\n"), 1u);
  acedSSFree(set);
}

TEST_F(LockedLayerSelection, AnInteractiveWindowSaysOneWasLeftOut) {
  lineOn(L"Aperto", 0);
  const AcDbObjectId locked = lineOn(L"Chiuso", 1);
  // The window from (-1,-1) to (11,2) covers both lines, at y 0 and 1; the empty entry ends the
  // selection.
  ScriptedInput input{L"W -1,-1 11,2", L""};
  ads_name set;
  ASSERT_EQ(DvSSGetNoLocked(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(lengthOf(set), 1);
  const std::wstring shown = input.transcript();
  // With one entity dropped, the line uses the singular "era".
  EXPECT_THAT(shown, HasSubstr(L"1 era su un layer bloccato.\n"));
  EXPECT_THAT(shown, HasSubstr(L"1 trovato(i)"));
  ads_name name;
  acdbGetAdsName(name, locked);
  // The locked line is not a member of the set.
  EXPECT_EQ(acedSSMemb(name, set), RTERROR);
  acedSSFree(set);
}

// When every entity found is locked, nothing is left to return: the status is RTERROR, yet the
// count line is still shown.
TEST_F(LockedLayerSelection, AllLockedGivesTheEmptySelectionsStatus) {
  lineOn(L"Chiuso", 0);
  lineOn(L"Chiuso", 1);
  ScriptedInput input{};
  ads_name set;
  EXPECT_EQ(DvSSGetNoLocked(L"_X", nullptr, nullptr, nullptr, set), RTERROR);
  EXPECT_THAT(input.transcript(), HasSubstr(L"2 erano su un layer bloccato.\n"));
}

// The circle is removed by the type filter and the line on Chiuso by the lock. Only type-matching
// entities enter the locked count, so it reads 1.
TEST_F(LockedLayerSelection, ByTypeAddsTheTypeFilter) {
  lineOn(L"Aperto", 0);
  lineOn(L"Chiuso", 1);
  circleOn(L"Aperto", 0);
  ScriptedInput input{};
  ads_name set;
  ASSERT_EQ(DvSSGetByType(L"_X", nullptr, nullptr, L"LINE,*POLYLINE,ARC", set), RTNORM);
  EXPECT_EQ(lengthOf(set), 1);
  EXPECT_THAT(input.transcript(), HasSubstr(L"1 era su un layer bloccato.\n"));
  acedSSFree(set);
}

// Block references are counted with no lock filter: the one on Chiuso is taken too, and no locked
// count is shown.
TEST_F(LockedLayerSelection, BlockReferencesAreSelectedByNameLockedOrNot) {
  const AcDbObjectId tree = addBlock(L"Albero");
  const AcDbObjectId well = addBlock(L"Pozzo");
  referenceOn(L"Aperto", tree);
  referenceOn(L"Chiuso", tree);
  referenceOn(L"Aperto", well);
  lineOn(L"Aperto", 5);
  ScriptedInput input{};
  ads_name set;
  LONG count = 0;
  ASSERT_EQ(DvSSGetBlockRefs(set, &count, L"_X", L"Albero"), RTNORM);
  EXPECT_EQ(count, 2);
  acedSSFree(set);
  // "*o" matches both "Albero" and "Pozzo", so all 3 references are taken.
  ASSERT_EQ(DvSSGetBlockRefs(set, &count, L"_X", L"*o"), RTNORM);
  EXPECT_EQ(count, 3) << "a wildcard takes every matching block";
  acedSSFree(set);
  count = 99;
  // A name that matches no block gives RTERROR.
  EXPECT_EQ(DvSSGetBlockRefs(set, &count, L"_X", L"Panchina"), RTERROR);
  EXPECT_EQ(count, 99) << "the count is left alone";
  EXPECT_EQ(input.transcript().find(L"bloccato"), std::wstring::npos);
}

TEST_F(LockedLayerSelection, FilteredRefusesAMissingListAndReleasesTheOneGiven) {
  lineOn(L"Aperto", 0);
  // The set starts with a marker value, to show that a refused call does not write it.
  ads_name set{5, 5};
  LONG count = 0;
  EXPECT_EQ(DvSSGetFiltered(set, &count, L"_X", nullptr), RTERROR);
  EXPECT_EQ(set[0], 5);
  // Group code 8 filters by layer name. The count output may be null.
  ASSERT_EQ(DvSSGetFiltered(set, nullptr, L"_X", acutBuildList(8, L"Aperto", 0)), RTNORM);
  EXPECT_EQ(lengthOf(set), 1);
  acedSSFree(set);
}

}  // namespace
}  // namespace duvrak::test
