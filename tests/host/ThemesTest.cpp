// The themes of a drawing: the zone table read per code (empty and NULL descriptions, a code twice,
// NULL flags and block names) and the scan that groups the zone objects by theme and kind, lists
// the objects whose code the table lacks (case counts), passes an unsupported entity with its
// line, and lists an entity whose zone data cannot be read under its kind and goes on past it.
#include "Tematismi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DvDictionaries.h"
#include "ZoneCheckFixture.h"
#include "acutads.h"
#include "duvrak/ResultBufferValue.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;

class Themes : public ZoneCheckFixture {};

TEST_F(Themes, TheTableIsReadPerCodeWithItsEmptyValuesMadeUsable) {
  // E1 has an empty description, E2 has NULL description, block and flag, and D1 appears twice.
  execute(
      L"INSERT INTO ZNT (Zona, Descrizione, NomeBlocco, AttReq) VALUES ('E1', '', 'CROCE', NULL), "
      L"('E2', NULL, NULL, 1), ('D1', 'Prima', 'POZZO', 1), ('D1', 'Seconda', NULL, 0)");
  ScriptedInput input{};
  Tematismi themes;
  ASSERT_TRUE(themes.load(L"ZNT"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Tabella: ZNT\n"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Zona \"E1\" con descrizione vuota\n"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Zona \"E2\" con descrizione vuota\n"));
  DatiZona row;
  ASSERT_TRUE(themes.datiZone.Lookup(L"E1", row));
  // An empty or NULL description is reported and stored as "?".
  EXPECT_EQ(row.Descrizione, L"?");
  EXPECT_EQ(row.NomeBlocco, L"CROCE");
  EXPECT_FALSE(row.AttReq) << "NULL";
  ASSERT_TRUE(themes.datiZone.Lookup(L"E2", row));
  EXPECT_EQ(row.NomeBlocco, L"");
  EXPECT_TRUE(row.AttReq);
  ASSERT_TRUE(themes.datiZone.Lookup(L"D1", row));
  // For a code given twice the later row wins entirely, so its NULL block becomes "" and its flag
  // 0.
  EXPECT_EQ(row.Descrizione, L"Seconda") << "the later row";
  EXPECT_EQ(row.NomeBlocco, L"");
  EXPECT_FALSE(row.AttReq);
  // The fixture's table holds four codes. With E1, E2 and D1, counted once, the total is 7.
  EXPECT_EQ(themes.datiZone.GetCount(), 7) << "POZ, ALB, STR, B1, E1, E2, D1";
}

TEST_F(Themes, TheScanGroupsByThemeAndKindListsUnknownCodesAndGoesOnPastADamagedEntity) {
  auto damaged = std::make_unique<AcDbLine>(AcGePoint3d(0, 80, 0), AcGePoint3d(5, 80, 0));
  // The application name must be registered before xdata under it can be set.
  DvRegApp(kZoneAppName);
  // This holds only the application name and one integer. Reading it fails with eMissingDxfField.
  const ResbufChain badData(acutBuildList(1001, kZoneAppName, 1070, 5, RTNONE));
  ASSERT_EQ(damaged->setXData(badData.get()), Acad::eOk);
  const AcDbObjectId damagedId = append(std::move(damaged));
  // A text carries zone data for theme TESTI with code T1. It is not a supported kind and T1 is
  // not in the table.
  auto text = std::make_unique<AcDbText>(AcGePoint3d(0, 90, 0), L"nota");
  ASSERT_EQ(zavtAppendXD(text.get(), L"TESTI", L"T1"), Acad::eOk);
  append(std::move(text));
  drawZones();
  // Lowercase "alb" is another code than ALB, yet its insert still joins AMBIENTE, giving two
  // inserts there.
  addPointZone(L"CROCE", L"AMBIENTE", L"alb", AcGePoint3d(50, 60, 0));

  ScriptedInput input{};
  Tematismi themes;
  ASSERT_TRUE(themes.load(L"ZNT"));
  AcArray<ZoneError> errors;
  // scan reports false for the unreadable entity but keeps going, so all themes below are still
  // filled.
  EXPECT_FALSE(themes.scan(errors)) << "one entity could not be read";
  EXPECT_THAT(input.transcript(), HasSubstr(L"couldn't obtain Xdata"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** unknown or unsupported entity: AcDbText\n"));

  Tematismo group;
  ASSERT_TRUE(themes.Lookup(L"TESTI", group)) << "an unsupported entity still makes its theme";
  EXPECT_EQ(group.blockRefs.length() + group.curves.length() + group.hatches.length(), 0);
  ASSERT_TRUE(themes.Lookup(L"AMBIENTE", group));
  EXPECT_EQ(group.blockRefs.length(), 2) << "ALB and alb";
  ASSERT_TRUE(themes.Lookup(L"USO_SUOLO", group));
  EXPECT_EQ(group.hatches.length(), 1) << "the main hatch only";
  ASSERT_TRUE(themes.Lookup(L"VIABILITA", group));
  EXPECT_EQ(group.curves.length(), 1);
  ASSERT_TRUE(themes.Lookup(L"RETI", group));
  EXPECT_EQ(group.blockRefs.length(), 1);

  ASSERT_EQ(errors.length(), 3);
  EXPECT_EQ(errors[0].m_kind, L'L') << "the damaged line is listed under its kind";
  EXPECT_EQ(errors[0].m_entity, damagedId);
  EXPECT_EQ(errors[0].m_code, L"");
  EXPECT_EQ(errors[0].m_error, L"dati estesi illeggibili: eMissingDxfField");
  // The line runs from x 0 to 5, so its extents end at 5.
  EXPECT_DOUBLE_EQ(errors[0].m_extents.maxPoint().x, 5.0);
  EXPECT_EQ(themes.unreadable.linear, 1);
  EXPECT_EQ(themes.unreadable.polygonal + themes.unreadable.point + themes.unreadable.other, 0);
  EXPECT_EQ(errors[1].m_kind, L'?');
  EXPECT_EQ(errors[1].m_code, L"T1");
  EXPECT_EQ(errors[1].m_error, L"zona non presente nel database");
  EXPECT_EQ(errors[2].m_kind, L'N');
  EXPECT_EQ(errors[2].m_code, L"alb") << "codes differing only in case are other codes";
  EXPECT_EQ(errors[2].m_description, L"");
  // The extents are the insert's block extents around its point at y 60, all lying above 50.
  EXPECT_LE(errors[2].m_extents.minPoint().y, 60.0) << "the extents are the block's";
  EXPECT_GE(errors[2].m_extents.maxPoint().y, 60.0);
  EXPECT_GE(errors[2].m_extents.minPoint().y, 50.0);
}

}  // namespace
}  // namespace duvrak::test
