// The one scale rule of zone entities: base factor x user factor x k for each kind of entity, base
// factors that are NULL (read as 0), 0, negative or not finite counting as 1, and never a result
// that is not a positive finite number.
#include "ZoneScaleRule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "CasePrinter.h"
#include "ZoneRecord.h"

namespace {

using duvrak::test::PrintTo;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ScaleCase {
  const char* name;
  ZoneScaled what;
  double base;  // ScalaBlocco, TipoLineaScala or DFS1 as the record holds it
  double user;  // ScalaBloccoU, TipoLineaScalaU or DFS1U
  double k;
  double expected;
};

class ZoneScaleRule : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ZoneScaleRule, GivesBaseTimesUserTimesTheRatio) {
  const ScaleCase& c = GetParam();
  ZoneRecord record;
  record.m_blockScale = c.base;
  record.m_blockScaleU = c.user;
  record.m_lineTypeScale = c.base;
  record.m_lineTypeScaleU = c.user;
  ZonePatternRow row;
  row.m_row = 1;
  row.m_patternName = L"ANSI31";
  row.m_scale = c.base;
  row.m_scaleU = c.user;
  record.m_patterns.append(row);

  EXPECT_DOUBLE_EQ(zoneEntityScale(record, c.what, &record.m_patterns[0], c.k), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneScaleRule,
    ::testing::Values(ScaleCase{"pointBlockTakesTheBaseFactor", ZoneScaled::kPointBlock, 2.0, 1.5, 0.5, 1.5},
                      ScaleCase{"centroidLeavesTheBaseFactorOut", ZoneScaled::kCentroidBlock, 2.0, 1.5, 0.5, 0.75},
                      ScaleCase{"curve", ZoneScaled::kCurve, 10.0, 1.0, 0.5, 5.0},
                      ScaleCase{"patternHatch", ZoneScaled::kPatternHatch, 4.0, 1.0, 0.5, 2.0},
                      ScaleCase{"mainHatchIsTheRatioAlone", ZoneScaled::kMainHatch, 4.0, 3.0, 0.5, 0.5},
                      ScaleCase{"theSameAtOneToTwoThousand", ZoneScaled::kPointBlock, 1.5, 1.0, 1.0, 1.5},
                      ScaleCase{"nullBaseCountsAsOne", ZoneScaled::kPointBlock, 0.0, 2.0, 0.5, 1.0},
                      ScaleCase{"negativeBaseCountsAsOne", ZoneScaled::kCurve, -3.0, 2.0, 2.0, 4.0},
                      ScaleCase{"infiniteBaseCountsAsOne", ZoneScaled::kPatternHatch, kInfinity, 2.0, 1.0, 2.0},
                      ScaleCase{"unusableUserFactorCountsAsOne", ZoneScaled::kCurve, 3.0, -1.0, 1.0, 3.0},
                      ScaleCase{"anOverflowGivesTheRatio", ZoneScaled::kPointBlock, 1e300, 1e300, 0.5, 0.5}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(ZoneScaleRuleRows, AHatchWithoutARowTakesTheRatioAlone) {
  const ZoneRecord record;
  EXPECT_DOUBLE_EQ(zoneEntityScale(record, ZoneScaled::kPatternHatch, nullptr, 0.25), 0.25);
}

}  // namespace
