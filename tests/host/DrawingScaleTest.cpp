// The drawing scale command on a host in-process: the scales the dialog refuses, the scale kept in
// the drawing, and the rescaling of zones drawn by the module's own insertion: a plan zoned at
// 1:2000 and rescaled to 1:1000 is the plan zoned at 1:1000, the same scale again changes nothing,
// and a zone without a row, a locked member or a base factor of 0 are handled as the rule says.
#include "DrawingScaleCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingScale.h"
#include "ZoneScaleFixture.h"
#include "acdocman.h"
#include "cadhost/Documents.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// The tests start from a drawing at 1:2000, which is the scale left in place when a change is
// refused or cancelled.
class DrawingScale : public ZoneScaleFixture {
 protected:
  // ImpScala answered with the scale and, when `rescale`, the option and its confirmation.
  static std::wstring runImpScala(const wchar_t* scale, bool rescale) {
    std::vector<std::wstring> lines{std::wstring(L"@set 2051 ") + scale};
    // Both scripts must be read to the end, or the check that no line is left fails. A dialog that
    // asks for more or less than expected therefore fails the test.
    if (rescale) {
      lines.insert(lines.end(), {L"@check 2008 1", L"@ok", L"@answer yes"});
    } else {
      lines.push_back(L"@ok");
    }
    ScriptedInput input(lines);
    ImpScala();
    EXPECT_FALSE(input.nextLine().has_value());
    return input.transcript();
  }

  static int recordedScale() {
    int scale = 0;
    // getDwgScale fails when no scale has been written. That failure is caught here, and 0 is
    // returned.
    EXPECT_EQ(getDwgScale(scale), Acad::eOk);
    return scale;
  }
};

struct RefusedScale {
  const char* name;
  const wchar_t* text;
  const wchar_t* message;
};

class RefusedScales : public DrawingScale, public ::testing::WithParamInterface<RefusedScale> {};

TEST_P(RefusedScales, KeepTheDialogOpenAndChangeNothing) {
  // The refused value has to survive both OKs, and the dialog must still be open to read the
  // cancel. The scale therefore stays 2000 and nothing is written.
  ScriptedInput input{std::wstring(L"@set 2051 ") + GetParam().text, L"@ok", L"@ok", L"@cancel"};
  ImpScala();
  EXPECT_THAT(input.transcript(), HasSubstr(GetParam().message));
  EXPECT_FALSE(input.nextLine().has_value()) << "the dialog stayed open for the cancel";
  EXPECT_EQ(document_->m_scale, 2000);
  int scale = 0;
  EXPECT_NE(getDwgScale(scale), Acad::eOk) << "no scale written on a cancel";
}

// Accepted integers run from 1 to 100000000, so 100000001 is one above the range. Text that is not
// a number gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedScales,
    ::testing::Values(RefusedScale{"zero", L"0", L"Immettere un numero intero compreso tra 1 e 100000000."},
                      RefusedScale{"negative", L"-5", L"Immettere un numero intero compreso tra 1 e 100000000."},
                      RefusedScale{"letters", L"abc", L"Immettere un numero intero."},
                      RefusedScale{"tooLarge", L"100000001",
                                   L"Immettere un numero intero compreso tra 1 e 100000000."}),
    [](const ::testing::TestParamInfo<RefusedScale>& info) { return std::string(info.param.name); });

TEST_F(DrawingScale, AScaleOutOfTheListIsTakenAndKeptInTheDrawing) {
  const std::wstring shown = runImpScala(L"250", false);
  // 250 is accepted even though it is not one of the dialog's listed scales.
  EXPECT_THAT(shown, HasSubstr(L"\nCambio scala del disegno da 1:2000 a 1:250\n"));
  EXPECT_EQ(document_->m_scale, 250);
  EXPECT_EQ(recordedScale(), 250);
}

TEST_F(DrawingScale, TheSameScaleWithoutTheOptionPrintsNothingButWritesTheRecord) {
  drawZones();
  const std::vector<ZoneEntityLook> before = zoneLooks();
  const std::wstring shown = runImpScala(L"2000", false);
  // Rescaling is off and the scale is unchanged, so nothing is printed and no zone changes, but
  // the record is still written.
  EXPECT_THAT(shown, Not(HasSubstr(L"Cambio scala")));
  EXPECT_THAT(shown, Not(HasSubstr(L"Database:")));
  EXPECT_EQ(recordedScale(), 2000);
  EXPECT_TRUE(sameLooks(before, zoneLooks()));
}

TEST_F(DrawingScale, DecliningTheConfirmationKeepsTheDialogOpen) {
  // Answering "no" to the confirmation returns to the dialog. The cancel then closes it with the
  // scale left at 2000.
  ScriptedInput input{L"@set 2051 1000", L"@check 2008 1", L"@ok", L"@answer no", L"@cancel"};
  ImpScala();
  EXPECT_THAT(input.transcript(), HasSubstr(L"Si vogliono veramente modificare i fattori di scala"));
  EXPECT_FALSE(input.nextLine().has_value());
  EXPECT_EQ(document_->m_scale, 2000);
}

// The plan zoned at 1:2000 and rescaled to 1:1000 against the plan zoned at 1:1000 directly.
TEST_F(DrawingScale, RescalingToOneToOneThousandGivesThePlanZonedAtOneToOneThousand) {
  drawZones();
  const std::wstring shown = runImpScala(L"1000", true);
  EXPECT_THAT(shown, HasSubstr(L"\nCambio scala del disegno da 1:2000 a 1:1000\n"));
  EXPECT_EQ(recordedScale(), 1000);
  const std::vector<ZoneEntityLook> rescaled = zoneLooks();

  // A fresh drawing prepared at 1:1000 and zoned there gives the looks that the rescaled plan must
  // match.
  host_->documents().newDrawing();
  prepareDrawing(1000);
  drawZones();
  const std::vector<ZoneEntityLook> direct = zoneLooks();
  EXPECT_TRUE(sameLooks(direct, rescaled));

  // The sizes the rule gives at 1:1000 (k = 0.5).
  const auto scaleOn = [&](const wchar_t* layer) {
    // Takes the first non-SOLID entity on the layer. It returns 0.0 when there is none, which
    // fails every expectation below.
    for (const ZoneEntityLook& look : direct) {
      if (look.layer == layer && look.pattern != L"SOLID") return look.scale;
    }
    return 0.0;
  };
  // For example, 2.0 * 1.5 * 0.5 gives 1.5, with k = 1000 / 2000.
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_POZ_C_N"), 2.0 * 1.5 * 0.5) << "ScalaBlocco x ScalaBloccoU x k";
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_ALB_C_N"), 1.5 * 0.5) << "a NULL user factor counts as 1";
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_B1_C_P"), 1.5 * 0.5) << "a centroid leaves ScalaBlocco out";
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_B1_B_P"), 10.0 * 0.5);
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_B1_H_P"), 4.0 * 0.5);
  EXPECT_DOUBLE_EQ(scaleOn(L"ZV_STR_B_L"), 3.0 * 1.5 * 0.5) << "a linear zone's linetype scale is absolute";
}

TEST_F(DrawingScale, RescalingToTheSameScaleChangesNothing) {
  drawZones();
  const std::vector<ZoneEntityLook> before = zoneLooks();
  runImpScala(L"2000", true);
  EXPECT_TRUE(sameLooks(before, zoneLooks()));
}

TEST_F(DrawingScale, AZoneWithoutARowStopsTheWalkWithABoxNamingIt) {
  drawZones();
  // With ALB's row removed, the walk reaches ALB and stops there.
  execute(L"DELETE FROM ZNT WHERE Zona = 'ALB'");
  const std::vector<ZoneEntityLook> before = zoneLooks();
  const std::wstring shown = runImpScala(L"1000", true);
  EXPECT_THAT(shown, HasSubstr(L"Manca il record per la zona \"ALB\"."));
  // The zones are met in the drawing's order: the road (the picked polyline itself) and POZ come
  // before ALB and are rescaled, B1 after it is not.
  AcDbObjectPointer<AcDbBlockReference> poz(onLayer(L"ZV_POZ_C_N"), AcDb::kForRead);
  // POZ is met before ALB, so it is already rescaled to 2.0 * 1.5 * 0.5 = 1.5.
  EXPECT_DOUBLE_EQ(poz->scaleFactors().sx, 1.5);
  AcDbEntityPointer road(onLayer(L"ZV_STR_B_L"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(road->linetypeScale(), 3.0 * 1.5 * 0.5);
  AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 4.0) << "after the missing zone: left as it was";
  EXPECT_EQ(recordedScale(), 1000) << "the scale itself is stored";
}

TEST_F(DrawingScale, AMemberOnALockedLayerIsReportedAndTheOthersAreRescaled) {
  drawZones();
  {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(L"ZV_B1_H_P"), AcDb::kForWrite);
    layer->setIsLocked(true);
  }
  const std::wstring shown = runImpScala(L"1000", true);
  // The hatch on the locked layer cannot be opened, so it is reported and keeps 4.0. Its zone's
  // other members are still rescaled: the centroid to 1.5 * 0.5 = 0.75 and the boundary to 10.0 *
  // 0.5 = 5.0.
  EXPECT_THAT(shown, HasSubstr(L"*** ERROR: couldn't open entity (es=eOnLockedLayer)"));
  AcDbObjectPointer<AcDbHatch> locked(onLayer(L"ZV_B1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(locked->patternScale(), 4.0);
  AcDbObjectPointer<AcDbBlockReference> centroid(onLayer(L"ZV_B1_C_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(centroid->scaleFactors().sx, 0.75);
  AcDbEntityPointer boundary(onLayer(L"ZV_B1_B_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(boundary->linetypeScale(), 5.0);
}

TEST_F(DrawingScale, BaseFactorsOfZeroOrBelowCountAsOne) {
  drawZones();
  // The zero, the negative and the NULL factors each count as 1. POZ becomes 1 * 1.5 * 0.5 = 0.75,
  // the road 1 * 1.5 * 0.5 = 0.75, and the hatch 1 * 0.5 = 0.5.
  execute(L"UPDATE ZNT SET ScalaBlocco = 0 WHERE Zona = 'POZ'");
  execute(L"UPDATE ZNT SET TipoLineaScala = -4 WHERE Zona = 'STR'");
  execute(L"UPDATE ZNT SET DFS1 = NULL WHERE Zona = 'B1'");
  runImpScala(L"1000", true);
  AcDbObjectPointer<AcDbBlockReference> poz(onLayer(L"ZV_POZ_C_N"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(poz->scaleFactors().sx, 1.5 * 0.5);
  AcDbEntityPointer road(onLayer(L"ZV_STR_B_L"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(road->linetypeScale(), 1.5 * 0.5);
  AcDbObjectPointer<AcDbHatch> hatch(onLayer(L"ZV_B1_H_P"), AcDb::kForRead);
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 0.5);
}

}  // namespace
}  // namespace duvrak::test
