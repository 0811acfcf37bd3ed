// acedGetInt, acedGetReal, acedGetDist and acedGetAngle: what each takes, the sign rules of
// acedInitGet with their messages, re-asks, the two-point forms and the end of input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "TranscriptCount.h"
#include "ScriptedInput.h"
#include "acedads.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using duvrak::test::timesShown;
using ::testing::HasSubstr;

// The prompt begins with a newline, so the counts search only for the text after it.
constexpr wchar_t kPrompt[] = L"\nValore: ";

// lines are typed in order, and flags go to acedInitGet before the call.
struct NumberCase {
  const char* name;
  std::vector<std::wstring> lines;
  int flags;
  int status;
  double value;                        // RTNORM: the value read
  std::vector<std::wstring> messages;  // shown once each, in this order
};

std::string caseName(const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; }

// Runs one prompt kind over a case: the status, the value, one prompt per refusal plus one, and
// the refusal messages in order.
template <class Ask>
void checkCase(const NumberCase& c, Ask ask) {
  // The sentinel -99 must survive every status other than RTNORM. The prompt must appear once per
  // refusal plus once, and each message is searched for after the end of the one before, so their
  // order is checked.
  ScriptedInput input(c.lines);
  acedInitGet(c.flags, nullptr);
  double value = -99.0;
  ASSERT_EQ(ask(value), c.status);
  EXPECT_NEAR(value, c.status == RTNORM ? c.value : -99.0, 1e-9);
  const std::wstring shown = input.transcript();
  // For example, NoZeroNoNegative refuses "0" and "-4" and then takes "4", so the prompt appears
  // three times.
  EXPECT_EQ(timesShown(shown, L"Valore: "), c.messages.size() + 1) << std::string(shown.begin(), shown.end());
  std::size_t from = 0;
  for (const std::wstring& message : c.messages) {
    const std::size_t at = shown.find(message, from);
    ASSERT_NE(at, std::wstring::npos) << "missing: " << std::string(message.begin(), message.end());
    from = at + message.size();
  }
}

const std::wstring kNotInteger = L"È necessario un valore intero.";
const std::wstring kNotReal = L"È necessario un valore numerico.";
const std::wstring kNotZero = L"Il valore deve essere diverso da zero.";
const std::wstring kNotNegative = L"Il valore deve essere positivo.";
const std::wstring kNeither = L"Il valore deve essere positivo e diverso da zero.";

class IntegerPrompt : public ::testing::TestWithParam<NumberCase> {};

// OutOfRange: "32768" is refused with the range message and "-32768", the lowest allowed, is
// accepted. EndOfInputCancels: "x" is refused, the input then runs out and the call gives RTCAN.
TEST_P(IntegerPrompt, TakesWholeNumbersWithinTheRules) {
  // acedGetInt writes an int, which is copied into the double so checkCase can compare every kind
  // alike; on failure the -99 passes through.
  checkCase(GetParam(), [](double& value) {
    int number = -99;
    const int status = acedGetInt(kPrompt, &number);
    value = number;
    return status;
  });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, IntegerPrompt,
    ::testing::Values(NumberCase{"Plain", {L"42"}, 0, RTNORM, 42, {}},
                      NumberCase{"Signed", {L"-7"}, 0, RTNORM, -7, {}},
                      NumberCase{"RealsAndWordsAreRefused", {L"1.5", L"dieci", L"3"}, 0, RTNORM, 3, {kNotInteger, kNotInteger}},
                      NumberCase{"OutOfRange", {L"32768", L"-32768"}, 0, RTNORM, -32768, {L"È necessario un intero compreso tra -32768 e 32767."}},
                      NumberCase{"NoZero", {L"0", L"-1"}, RSG_NOZERO, RTNORM, -1, {kNotZero}},
                      NumberCase{"NoNegative", {L"-1", L"0"}, RSG_NONEG, RTNORM, 0, {kNotNegative}},
                      NumberCase{"NoZeroNoNegative", {L"0", L"-4", L"4"}, RSG_NOZERO | RSG_NONEG, RTNORM, 4, {kNeither, kNeither}},
                      NumberCase{"EnterGivesNone", {L""}, 0, RTNONE, 0, {}},
                      NumberCase{"EnterRefusedWithNoNull", {L"", L"1"}, RSG_NONULL, RTNORM, 1, {kNotInteger}},
                      NumberCase{"EndOfInputCancels", {L"x"}, 0, RTCAN, 0, {kNotInteger}}),
    caseName);
// clang-format on

class RealPrompt : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RealPrompt, TakesNumbersWithinTheRules) {
  // "2,5" is refused because a comma is not a decimal separator, and "^C" cancels with no message.
  checkCase(GetParam(), [](double& value) { return acedGetReal(kPrompt, &value); });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RealPrompt,
    ::testing::Values(NumberCase{"Decimal", {L"2.25"}, 0, RTNORM, 2.25, {}},
                      NumberCase{"Exponent", {L"1.5E+01"}, 0, RTNORM, 15, {}},
                      NumberCase{"CommaIsNoDecimalSeparator", {L"2,5", L".5"}, 0, RTNORM, 0.5, {kNotReal}},
                      NumberCase{"NoNegative", {L"-0.1", L"0.1"}, RSG_NONEG, RTNORM, 0.1, {kNotNegative}},
                      NumberCase{"Escape", {L"^C"}, 0, RTCAN, 0, {}}),
    caseName);

class DistancePrompt : public ::testing::TestWithParam<NumberCase> {};

// From base (1,1,0), "4,5" is sqrt(3² + 4²) = 5 and "1,1,3" is 3 in space. With RSG_2D, "1,1,3"
// measures 0 in the plane and RSG_NOZERO refuses it, while "4,5,9" gives 5 and ignores Z.
TEST_P(DistancePrompt, TakesANumberOrTheDistanceToAPoint) {
  checkCase(GetParam(), [](double& value) {
    const ads_point base{1.0, 1.0, 0.0};
    return acedGetDist(base, kPrompt, &value);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DistancePrompt,
    ::testing::Values(
        NumberCase{"Number", {L"12.5"}, 0, RTNORM, 12.5, {}},
        NumberCase{"PointFromTheBase", {L"4,5"}, 0, RTNORM, 5, {}},
        NumberCase{"PointInSpace", {L"1,1,3"}, 0, RTNORM, 3, {}},
        NumberCase{"PointInThePlaneWith2d", {L"1,1,3", L"4,5,9"}, RSG_2D | RSG_NOZERO, RTNORM, 5, {kNotZero}},
        NumberCase{"Refused", {L"lontano", L"2"}, 0, RTNORM, 2, {L"È necessaria una distanza numerica o due punti."}}),
    caseName);

// Without a base the first point leads to a second prompt. Enter is refused there, so that prompt
// shows twice, and "3,4" is 5 away from 0,0.
TEST(DistancePrompt, WithoutBaseAPointAsksForTheSecond) {
  ScriptedInput input{L"0,0", L"", L"3,4"};
  double distance = 0.0;
  ASSERT_EQ(acedGetDist(nullptr, kPrompt, &distance), RTNORM);
  EXPECT_DOUBLE_EQ(distance, 5.0);
  const std::wstring shown = input.transcript();
  EXPECT_EQ(timesShown(shown, L"Specificare il secondo punto: "), 2);  // Enter is refused there
}

// Cancelling at the second point leaves the distance untouched, and "7" stays unread.
TEST(DistancePrompt, CancellingTheSecondPointCancelsTheDistance) {
  ScriptedInput input{L"0,0", L"^C", L"7"};
  double distance = -1.0;
  EXPECT_EQ(acedGetDist(nullptr, kPrompt, &distance), RTCAN);
  EXPECT_DOUBLE_EQ(distance, -1.0);
  EXPECT_EQ(input.nextLine(), L"7");
}

// From base (5,5): "90" degrees is π/2, "-90" is brought into one turn as 3π/2, and " @-1,0"
// points toward (4,5), which is π. Enter gives RTNONE. Under RSG_NOZERO, "0" is refused with the
// message, the input runs out and the call gives RTCAN.
TEST(AnglePrompt, DegreesOrADirectionGiveRadiansInOneTurn) {
  ScriptedInput input{L"90", L"-90", L" @-1,0", L"", L"0"};
  const ads_point base{5.0, 5.0, 0.0};
  double angle = 0.0;
  ASSERT_EQ(acedGetAngle(base, kPrompt, &angle), RTNORM);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);
  ASSERT_EQ(acedGetAngle(base, kPrompt, &angle), RTNORM);
  EXPECT_NEAR(angle, 3 * std::numbers::pi / 2, 1e-12);
  ASSERT_EQ(acedGetAngle(base, kPrompt, &angle), RTNORM);
  EXPECT_NEAR(angle, std::numbers::pi, 1e-12);
  EXPECT_EQ(acedGetAngle(base, kPrompt, &angle), RTNONE);
  acedInitGet(RSG_NOZERO, nullptr);
  EXPECT_EQ(acedGetAngle(base, kPrompt, &angle), RTCAN);
  EXPECT_THAT(input.transcript(), HasSubstr(kNotZero));
}

// A null result is refused before any input is read, so "1" is still the next line.
TEST(NumberPrompts, NullResultIsAnErrorAndReadsNothing) {
  ScriptedInput input{L"1"};
  EXPECT_EQ(acedGetInt(kPrompt, nullptr), RTERROR);
  EXPECT_EQ(acedGetReal(kPrompt, nullptr), RTERROR);
  EXPECT_EQ(acedGetDist(nullptr, kPrompt, nullptr), RTERROR);
  EXPECT_EQ(input.nextLine(), L"1");
}

}  // namespace
