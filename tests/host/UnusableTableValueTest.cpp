// A zone table value whose result is no finite number (an angle of 1e308 degrees overflows in
// radians; SQLite keeps 1e999 as infinity) never reaches an entity: the insertion and the
// replacement refuse the zone in a box naming its row and column, and the drawing stays as it was
// and can be saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZoneCheckFixture.h"
#include "ZoneReplacement.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;

class UnusableTableValue : public ZoneCheckFixture {
 protected:
  UnusableTableValue() { prefix_.makeFolder("drive_c/Lavori"); }
};

enum class ZoneAction { kInsertPolygonal, kInsertLinear, kReplacePolygonal };

struct UnusableCase {
  const char* name;
  const wchar_t* update;  // the table row made unusable
  const wchar_t* said;    // the box's text
  ZoneAction action;
};

class UnusableTableValueRefusal : public UnusableTableValue, public ::testing::WithParamInterface<UnusableCase> {
 protected:
  // Draws or converts a zone with the row, the refusal's box answered; what it showed.
  std::wstring act(ZoneAction action) {
    ScriptedInput input(action == ZoneAction::kReplacePolygonal
                            ? std::vector<std::wstring>{L"@select 2026 B1", L"@click 2000", L"@answer ok"}
                            : std::vector<std::wstring>{L"@answer ok"});
    switch (action) {
      case ZoneAction::kInsertPolygonal: {
        ZoneRecord record = recordOf(L"B1");
        InsertPolygonalZone(document_, L"B1", record, L"", 0, 0);
        break;
      }
      case ZoneAction::kInsertLinear: {
        ZoneRecord record = recordOf(L"STR");
        InsertLinearZone(document_, L"STR", record);
        break;
      }
      case ZoneAction::kReplacePolygonal: {
        AcDbObjectIdArray ids;
        ids.append(onLayer(L"ZV_B1_S_P"));
        CString code = L"B1";
        EXPECT_NE(ReplaceZone(ids, code), 0);
        break;
      }
    }
    EXPECT_FALSE(input.nextLine().has_value()) << input.transcript();
    return input.transcript();
  }
};

TEST_P(UnusableTableValueRefusal, RefusesTheZoneNamingTheRowAndLeavesTheDrawingAsItWas) {
  drawZones();
  const std::vector<std::string> before = drawingText();
  execute(GetParam().update);
  const std::wstring shown = act(GetParam().action);
  EXPECT_THAT(shown, HasSubstr(GetParam().said));
  EXPECT_EQ(drawingText(), before) << shown;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableTableValueRefusal,
    ::testing::Values(
        UnusableCase{"AnAngleOf1e308DegreesAtInsertion", L"UPDATE ZNT SET ALFA2 = 1e308 WHERE Zona = 'B1'",
                     L"Zona \"B1\": il valore di ALFA2 nella tabella delle zone non è un numero utilizzabile.",
                     ZoneAction::kInsertPolygonal},
        UnusableCase{"AnInfiniteWidthOfALinearZone", L"UPDATE ZNT SET TipoLineaSpessore = 1e999 WHERE Zona = 'STR'",
                     L"Zona \"STR\": il valore di TipoLineaSpessore nella tabella delle zone",
                     ZoneAction::kInsertLinear},
        UnusableCase{"AnAngleOf1e308DegreesAtReplacement", L"UPDATE ZNT SET ALFA1 = 1e308 WHERE Zona = 'B1'",
                     L"Zona \"B1\": il valore di ALFA1 nella tabella delle zone",
                     ZoneAction::kReplacePolygonal}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(UnusableTableValue, ALargeButFiniteAngleIsDrawnAndTheDrawingSaves) {
  execute(L"UPDATE ZNT SET ALFA1 = 1e300 WHERE Zona = 'B1'");
  drawZones();
  EXPECT_FALSE(onLayer(L"ZV_B1_S_P").isNull());
  EXPECT_EQ(db().saveAs(L"C:\\Lavori\\zone.dxf"), Acad::eOk);
}

}  // namespace
}  // namespace duvrak::test
