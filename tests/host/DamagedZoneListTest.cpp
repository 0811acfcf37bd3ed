// Two polygonal zones whose member lists each also name the other zone's entities, as a crash can
// leave them: erasure, replacement, the zone scale factors and the rescale change only the members
// that point back at their zone, so the other zone stays whole; the check lists both zones as
// damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingScaleCommand.h"
#include "DvDictionaries.h"
#include "ZoneCheckFixture.h"
#include "ZoneReplacement.h"
#include "ZoneScaleFactorsCommand.h"
#include "dbhatch.h"

namespace duvrak::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class DamagedZoneList : public ZoneCheckFixture {
 protected:
  // Adds a B2 row with its own sizes (linetype scale 5, DFS1 8), draws the zones, and inserts B2
  // by a point inside a new rectangle followed by a blank line. It then finds each zone's main
  // entity by layer.
  DamagedZoneList() {
    // B2: a polygonal zone of other sizes than B1's, without centroid.
    execute(
        L"INSERT INTO ZNT (Zona, Descrizione, Tipologia, Shape, TipoLinea, TipoLineaScala, PAT1, COL1, ALFA1, DFS1) "
        L"VALUES ('B2', 'Bosco rado', 'P', 'USO_SUOLO', 'CONTINUOUS', 5, 'ANSI31', '2', 0, 8)");
    drawZones();
    first_ = onLayer(L"ZV_B1_S_P");
    addRectangleOfLines(40, 0, 60, 10);
    ZoneRecord b2 = recordOf(L"B2");
    {
      // The script's scope ends right after the insertion, so it feeds only that command.
      ScriptedInput input{L"45,5", L""};
      InsertPolygonalZone(document_, L"B2", b2, L"", 0, 0);
    }
    second_ = onLayer(L"ZV_B2_S_P");
    // Both lists are read before either is crossed. Otherwise secondMembers_ would already include
    // B1's entities.
    firstMembers_ = listOf(first_);
    secondMembers_ = listOf(second_);
    crossLists(first_, firstMembers_, secondMembers_);
    crossLists(second_, secondMembers_, firstMembers_);
  }

  static std::vector<AcDbObjectId> listOf(AcDbObjectId mainId) {
    AcDbEntityPointer main(mainId, AcDb::kForRead);
    AcDbObjectIdArray ids;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_EQ(DvGetIdArray(main.object(), kZoneEntitiesList, ids), Acad::eOk);
    return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  }

  // The zone's list names its own members, then every entity of the other zone.
  static void crossLists(AcDbObjectId mainId, const std::vector<AcDbObjectId>& own,
                         const std::vector<AcDbObjectId>& other) {
    AcDbObjectIdArray damaged;
    // Own members come first, so the other zone's entities sit at positions own+1 through
    // own+other, counting from 1. The check test depends on this.
    for (const AcDbObjectId& id : own) damaged.append(id);
    for (const AcDbObjectId& id : other) damaged.append(id);
    ASSERT_EQ(DvSetIdArray(mainId, kZoneEntitiesList, damaged), Acad::eOk);
  }

  // One entity as far as the commands change it: erased, or its layer and its size.
  static std::wstring lookOf(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    // An erased entity reads as "erased", so an erasure shows up as a change of look.
    if (entity.openStatus() == Acad::eWasErased) return L"erased";
    std::wstring look = layerOf(*entity);
    if (const AcDbHatch* hatch = AcDbHatch::cast(entity.object())) {
      // Hatches are described by pattern name and scale, block references by their x scale, and
      // anything else by its linetype scale.
      look += L" " + std::wstring(hatch->patternName()) + L" " + std::to_wstring(hatch->patternScale());
    } else if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
      look += L" block " + std::to_wstring(reference->scaleFactors().sx);
    } else {
      look += L" ltscale " + std::to_wstring(entity->linetypeScale());
    }
    return look;
  }

  static std::vector<std::wstring> looksOf(const std::vector<AcDbObjectId>& ids) {
    std::vector<std::wstring> looks;
    for (const AcDbObjectId& id : ids) looks.push_back(lookOf(id));
    return looks;
  }

  AcDbObjectId first_, second_;
  std::vector<AcDbObjectId> firstMembers_, secondMembers_;
};

enum class ZoneChange { kErasure, kReplacement, kScaleFactors };

class DamagedZoneListChange : public DamagedZoneList, public ::testing::WithParamInterface<ZoneChange> {
 protected:
  // Changes the zone B1, picked by its outline where the command asks for a pick; what it showed.
  std::wstring change(ZoneChange how) {
    // Commands that ask for a pick get a point on B1's first member.
    const std::wstring outline = pick(firstMembers_.front());
    switch (how) {
      case ZoneChange::kErasure: return runCommand(L"EZ", {outline, L"@answer yes", L""});
      case ZoneChange::kReplacement: {
        AcDbObjectIdArray ids;
        ids.append(first_);
        CString code = L"B1";
        ScriptedInput input{L"@select 2026 B1", L"@click 2000"};
        // ReplaceZone takes the main entity's id and the code, with its dialog scripted, and must
        // return 0.
        EXPECT_EQ(ReplaceZone(ids, code), 0);
        return input.transcript();
      }
      case ZoneChange::kScaleFactors: {
        ScriptedInput input{outline, L"@set 2020 3", L"@set 2021 7", L"@ok"};
        ModFSZona();
        return input.transcript();
      }
    }
    return {};
  }
};

TEST_P(DamagedZoneListChange, LeavesTheOtherZoneWhole) {
  const std::vector<std::wstring> firstBefore = looksOf(firstMembers_);
  const std::vector<std::wstring> secondBefore = looksOf(secondMembers_);
  const std::wstring shown = change(GetParam());
  // The picked zone must change, so a command that does nothing cannot pass by leaving both zones
  // alike.
  EXPECT_NE(looksOf(firstMembers_), firstBefore) << "the picked zone changed\n" << shown;
  EXPECT_EQ(looksOf(secondMembers_), secondBefore) << shown;
  // The second zone's list keeps its crossed length, own plus other.
  EXPECT_EQ(listOf(second_).size(), firstMembers_.size() + secondMembers_.size()) << "its list as it was";
}

std::string changeName(const ::testing::TestParamInfo<ZoneChange>& info) {
  // The names must stay in the enum's order because the value is used as an index.
  constexpr const char* kNames[] = {"Erasure", "Replacement", "ScaleFactors"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Commands, DamagedZoneListChange,
                         ::testing::Values(ZoneChange::kErasure, ZoneChange::kReplacement, ZoneChange::kScaleFactors),
                         changeName);

TEST_F(DamagedZoneList, TheRescaleGivesEachZoneTheSizesOfItsOwnRow) {
  // Rescaling to 1:1000 multiplies each size by 0.5, taken from each zone's own row: B2's DFS1 8
  // gives 4, B2's linetype scale 5 gives 2.5, and B1's 10 gives 5.
  zavtReimpostaScala(L"ZNT", 1000.0);
  // The second-to-last entry of B2's own members must open as a hatch.
  AcDbObjectPointer<AcDbHatch> secondPattern(secondMembers_[secondMembers_.size() - 2], AcDb::kForRead);
  ASSERT_EQ(secondPattern.openStatus(), Acad::eOk);
  EXPECT_DOUBLE_EQ(secondPattern->patternScale(), 8.0 * 0.5) << "DFS1 of B2 at 1:1000";
  secondPattern.close();
  AcDbEntityPointer secondOutline(secondMembers_.front(), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(secondOutline->linetypeScale(), 5.0 * 0.5);
  secondOutline.close();
  AcDbEntityPointer firstOutline(firstMembers_.front(), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(firstOutline->linetypeScale(), 10.0 * 0.5);
}

TEST_F(DamagedZoneList, TheCheckListsBothZonesAsDamagedAndNeitherAsOk) {
  const std::wstring shown = runCommand(L"Zavotrek_CheckShape", {L"@ok"});
  // Two polygonal zones, none OK, both faulty.
  EXPECT_THAT(shown, HasSubstr(L"poligonali      2      0      2\n"));
  std::vector<std::wstring> texts;
  for (int i = 0; i < document_->m_errors.length(); ++i) {
    const ZoneError& entry = document_->m_errors[i];
    texts.push_back(std::wstring(entry.m_code) + L" " + entry.m_error.GetString());
  }
  // This is B1's crossed list length. For example, with 5 own members and 4 of B2's, entity 6/9 is
  // B2's first entity, reported as belonging to another zone, and 9/9, B2's last, is reported as
  // not tied to the zone.
  const int firstCount = static_cast<int>(firstMembers_.size() + secondMembers_.size());
  EXPECT_THAT(texts, Contains(L"B1 zona danneggiata - l'entità " + std::to_wstring(firstMembers_.size() + 1) + L"/" +
                              std::to_wstring(firstCount) + L" appartiene a un'altra zona"));
  EXPECT_THAT(texts, Contains(L"B1 zona danneggiata - l'entità " + std::to_wstring(firstCount) + L"/" +
                              std::to_wstring(firstCount) + L" non è legata alla zona"))
      << "the other zone's main hatch";
  EXPECT_THAT(texts, Contains(HasSubstr(L"B2 zona danneggiata - l'entità ")));
}

}  // namespace
}  // namespace duvrak::test
