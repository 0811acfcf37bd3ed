// The progress meter: how many positions of a loop reach the host's meter, and that its
// transcript stays short however long the loop.
#include "DvProgressMeter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "acstatusbar.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct MeterCase {
  int first;
  int last;
  std::vector<int> shownPositions;
};

std::vector<int> steppedPositions(int first, int last, int step) {
  std::vector<int> positions;
  for (int pos = first; pos <= last; pos += step) {
    positions.push_back(pos);
  }
  return positions;
}

class ProgressMeterUpdates : public ::testing::TestWithParam<MeterCase> {};

// The host answers -1 to a position when it shows no meter. Taking its meter away after start
// makes every position that reaches the host come back -1, and every skipped one 0.
TEST_P(ProgressMeterUpdates, OnlyEveryStepthPositionReachesTheHost) {
  const MeterCase& meterCase = GetParam();
  ScriptedInput quiet{};
  DvProgressMeter meter;
  ASSERT_EQ(meter.start(L"Calcolo", meterCase.first, meterCase.last), 0);
  acedRestoreStatusBar();

  std::vector<int> reachedHost;
  for (int pos = meterCase.first; pos <= meterCase.last; ++pos) {
    const int result = meter.setPos(pos);
    ASSERT_TRUE(result == 0 || result == -1) << "position " << pos;
    if (result == -1) {
      reachedHost.push_back(pos);
    }
  }
  EXPECT_THAT(reachedHost, ElementsAreArray(meterCase.shownPositions));
  EXPECT_LE(reachedHost.size(), 25U);
}

INSTANTIATE_TEST_SUITE_P(PositionCounts, ProgressMeterUpdates,
                         ::testing::Values(MeterCase{0, 24, steppedPositions(0, 24, 1)},      // 25: every position
                                           MeterCase{0, 25, steppedPositions(0, 25, 2)},      // 26: even ones only
                                           MeterCase{0, 99, steppedPositions(0, 99, 4)},      // 100: step 4
                                           MeterCase{0, 999, steppedPositions(0, 999, 40)},   // 1000: step 40
                                           MeterCase{10, 109, steppedPositions(10, 109, 4)},  // counted from first
                                           MeterCase{-50, 49, steppedPositions(-50, 49, 4)}));

TEST(ProgressMeter, SetPosWithoutAShownMeterIsRefusedAndShowsNothing) {
  ScriptedInput input{};
  DvProgressMeter meter;
  EXPECT_EQ(meter.setPos(0), -1) << "before start";
  EXPECT_THAT(input.takeTranscript(), IsEmpty());

  ASSERT_EQ(meter.start(L"Lettura", 0, 9), 0);
  EXPECT_EQ(meter.setPos(9), 0);
  meter.stop();
  input.takeTranscript();
  EXPECT_EQ(meter.setPos(5), -1) << "after stop";
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), -1) << "stop restores the host's status bar";
  EXPECT_THAT(input.transcript(), IsEmpty());
}

TEST(ProgressMeter, DestructorAndRestartRestoreTheStatusBar) {
  ScriptedInput quiet{};
  {
    DvProgressMeter meter;
    ASSERT_EQ(meter.start(L"Primo", 0, 9), 0);
    ASSERT_EQ(meter.start(L"Secondo", 0, 99), 0) << "a second start replaces the meter";
    EXPECT_EQ(meter.setPos(4), 0);
  }
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(0), -1) << "no meter left after destruction";
}

TEST(ProgressMeter, ALongLoopLeavesAShortTranscript) {
  ScriptedInput input{};
  DvProgressMeter meter;
  ASSERT_EQ(meter.start(L"Esportazione", 1, 1000), 0);
  for (int pos = 1; pos <= 1000; ++pos) {
    ASSERT_EQ(meter.setPos(pos), 0);
  }
  meter.stop();

  const std::wstring text = input.transcript();
  EXPECT_THAT(text, HasSubstr(L"Esportazione\n"));
  // The last position shown is 961 (step 40 from 1): the meter stops short of 100%.
  EXPECT_THAT(text, HasSubstr(L"Esportazione: 92%\n"));
  EXPECT_LE(std::count(text.begin(), text.end(), L'\n'), 11) << text;
}

TEST(ProgressMeter, CompleteFillsTheMeterWhateverTheStep) {
  ScriptedInput input{};
  DvProgressMeter meter;
  EXPECT_EQ(meter.complete(), -1) << "before start";
  ASSERT_EQ(meter.start(L"Elaborazione", 0, 3), 0);  // a loop over 3 items, its end at 3
  for (int pos = 0; pos < 3; ++pos) meter.setPos(pos);
  EXPECT_THAT(input.takeTranscript(), Not(HasSubstr(L"100%")));
  EXPECT_EQ(meter.complete(), 0);
  EXPECT_THAT(input.takeTranscript(), HasSubstr(L"Elaborazione: 100%\n"));

  ASSERT_EQ(meter.start(L"Lettura", 1, 1000), 0);  // step 40: 1000 itself is never a stepped position
  EXPECT_EQ(meter.complete(), 0);
  EXPECT_THAT(input.takeTranscript(), HasSubstr(L"Lettura: 100%\n"));
  meter.stop();
}

}  // namespace
