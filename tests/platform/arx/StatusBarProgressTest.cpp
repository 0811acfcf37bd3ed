// The status-bar progress meter on the transcript: the label, then one line per tenth reached.
#include "acstatusbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedInput.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::IsEmpty;

class StatusBarProgress : public ::testing::Test {
 protected:
  // Restoring after each test keeps a meter from carrying over into the next one.
  void TearDown() override { acedRestoreStatusBar(); }
  ScriptedInput input_{};
};

TEST_F(StatusBarProgress, ShowsTheLabelThenOneLinePerTenthReached) {
  // The range 0 to 200 makes a tenth 20 units.
  ASSERT_EQ(acedSetStatusBarProgressMeter(L"Lettura", 0, 200), 0);
  EXPECT_EQ(input_.takeTranscript(), L"Lettura\n");

  // A line appears when a new tenth is reached, with the exact percent truncated: 75 of 200 is
  // 37.5 and shows 37%. Then 60 goes back and shows nothing, and 500 is clamped to 200 for 100%.
  // After that, 200 reaches no new tenth.
  const struct {
    int pos;
    const wchar_t* shown;
  } steps[] = {{0, L""},
               {19, L""},
               {20, L"Lettura: 10%\n"},
               {21, L""},
               {39, L""},
               {75, L"Lettura: 37%\n"},
               {60, L""} /* going back shows nothing */,
               {500, L"Lettura: 100%\n"} /* clamped to the range */,
               {200, L""}};
  for (const auto& step : steps) {
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(step.pos), 0);
    EXPECT_EQ(input_.takeTranscript(), step.shown) << "position " << step.pos;
  }
}

TEST_F(StatusBarProgress, AnEmptyRangeIsDoneAtOnce) {
  // A null label prints as empty, so the line begins with ": "; the range 5 to 5 is empty.
  ASSERT_EQ(acedSetStatusBarProgressMeter(nullptr, 5, 5), 0);
  // Drops the label line, so only what the position prints is checked.
  input_.takeTranscript();
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), 0);
  EXPECT_EQ(input_.takeTranscript(), L": 100%\n");
}

TEST_F(StatusBarProgress, WithoutAMeterPositionsAreRefused) {
  // With no meter set, a position gives -1 and prints nothing.
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), -1);
  ASSERT_EQ(acedSetStatusBarProgressMeter(L"Scrittura", 0, 9), 0);
  acedRestoreStatusBar();
  acedRestoreStatusBar();  // a second restore is harmless
  input_.takeTranscript();
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(9), -1);
  EXPECT_THAT(input_.transcript(), IsEmpty());
}

}  // namespace
