// acedGetPoint and acedGetCorner: the forms of a typed point, the base point and LASTPOINT,
// keywords, Enter and its refusal, re-asks and the end of input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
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

// The bracketed word names the keyword that a refusal message refers to when keywords are set.
constexpr wchar_t kPrompt[] = L"\nPunto interno o [Oggetto]: ";

// A failed ASSERT here returns only from this helper, not from the calling test.
void setLastPoint(double x, double y, double z) {
  resbuf value{};
  value.restype = RT3DPOINT;
  value.resval.rpoint[X] = x;
  value.resval.rpoint[Y] = y;
  value.resval.rpoint[Z] = z;
  ASSERT_EQ(acedSetVar(L"LASTPOINT", &value), RTNORM);
}

struct Xyz {
  double x, y, z;
};

// An empty base means a null base pointer. refusals counts the re-asks, and input is the text
// acedGetInput must give after RTKWORD.
struct PointCase {
  const char* name;
  std::vector<std::wstring> lines;
  std::optional<Xyz> base;
  int flags;
  const wchar_t* keywords;
  int status;
  Xyz point;  // RTNORM: the point
  std::size_t refusals;
  const wchar_t* input;  // RTKWORD: what acedGetInput gives
};

class PointPrompt : public ::testing::TestWithParam<PointCase> {};

// LASTPOINT is (100,200,5) before each case, so " @1,2,3" with no base gives (101,202,8). Relative
// to base (10,10,1), " @1,2" keeps the base's Z and gives (11,12,1). " @10<90" from (1,1,0) gives
// (1,11,0), and "2<180" gives (-2,0,0).
TEST_P(PointPrompt, ReadsThePointOrEnds) {
  const PointCase& c = GetParam();
  setLastPoint(100.0, 200.0, 5.0);
  ScriptedInput input(c.lines);
  acedInitGet(c.flags, c.keywords);
  ads_point base{};
  if (c.base) {
    base[X] = c.base->x;
    base[Y] = c.base->y;
    base[Z] = c.base->z;
  }
  ads_point point{-1.0, -1.0, -1.0};
  // Points other than RTNORM must leave the -1 sentinel in every coordinate.
  ASSERT_EQ(acedGetPoint(c.base ? base : nullptr, kPrompt, point), c.status);
  const Xyz expected = c.status == RTNORM ? c.point : Xyz{-1.0, -1.0, -1.0};
  EXPECT_NEAR(point[X], expected.x, 1e-9);
  EXPECT_NEAR(point[Y], expected.y, 1e-9);
  EXPECT_NEAR(point[Z], expected.z, 1e-9);
  const std::wstring shown = input.transcript();
  EXPECT_EQ(timesShown(shown, L"Punto interno o [Oggetto]: "), c.refusals + 1);
  // "o" comes back as the full keyword "Oggetto", and with RSG_OTHER any text such as "qui" comes
  // back as typed.
  if (c.status == RTKWORD) {
    wchar_t keyword[ACED_INPUT_BUFFER];
    ASSERT_EQ(acedGetInput(keyword), RTNORM);
    EXPECT_STREQ(keyword, c.input);
  }
}

// A line starting with "@" is an action of the input stream: relative input is written with a
// blank before it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, PointPrompt,
    ::testing::Values(
        PointCase{"TwoCoordinatesLieInThePlane", {L"10,20"}, std::nullopt, 0, nullptr, RTNORM, {10, 20, 0}, 0, nullptr},
        PointCase{"ThreeCoordinates", {L"1.5,-2,3e1"}, std::nullopt, 0, nullptr, RTNORM, {1.5, -2, 30}, 0, nullptr},
        PointCase{"RelativeToTheBasePoint", {L" @1,2"}, Xyz{10, 10, 1}, 0, nullptr, RTNORM, {11, 12, 1}, 0, nullptr},
        PointCase{"RelativeToTheLastPointWithoutBase", {L" @1,2,3"}, std::nullopt, 0, nullptr, RTNORM, {101, 202, 8}, 0, nullptr},
        PointCase{"AtAloneIsTheReference", {L" @"}, Xyz{7, 8, 9}, 0, nullptr, RTNORM, {7, 8, 9}, 0, nullptr},
        PointCase{"RelativePolar", {L" @10<90"}, Xyz{1, 1, 0}, 0, nullptr, RTNORM, {1, 11, 0}, 0, nullptr},
        PointCase{"AbsolutePolar", {L"2<180"}, std::nullopt, 0, nullptr, RTNORM, {-2, 0, 0}, 0, nullptr},
        PointCase{"BadTextIsRefusedAndAskedAgain", {L"10;20", L"1,2,3,4", L"a,b", L"3,4"}, std::nullopt, 0, nullptr, RTNORM, {3, 4, 0}, 3, nullptr},
        PointCase{"KeywordComesBackAsRtkword", {L"o"}, std::nullopt, 0, L"Oggetto", RTKWORD, {}, 0, L"Oggetto"},
        PointCase{"EnterGivesNone", {L""}, std::nullopt, 0, nullptr, RTNONE, {}, 0, nullptr},
        PointCase{"EnterRefusedWithNoNull", {L"", L"5,5"}, std::nullopt, RSG_NONULL, nullptr, RTNORM, {5, 5, 0}, 1, nullptr},
        PointCase{"OtherInputIsAKeyword", {L"qui"}, std::nullopt, RSG_OTHER, nullptr, RTKWORD, {}, 0, L"qui"},
        PointCase{"EscapeCancels", {L"^C"}, std::nullopt, 0, nullptr, RTCAN, {}, 0, nullptr},
        PointCase{"EndOfInputEndsTheRefusals", {L"x", L"y"}, std::nullopt, RSG_NONULL, nullptr, RTCAN, {}, 2, nullptr}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PointPrompt, RefusalNamesKeywordsWhenThereAreSome) {
  // The transcript echoes the typed "zzz" and then a refusal that mentions keywords, because
  // keywords were set.
  ScriptedInput input{L"zzz", L"1,1"};
  acedInitGet(0, L"Oggetto");
  ads_point point;
  EXPECT_EQ(acedGetPoint(nullptr, kPrompt, point), RTNORM);
  EXPECT_THAT(input.transcript(), HasSubstr(L"zzz\nÈ necessario un punto o una parola chiave dell'opzione.\n"));
}

// An accepted point becomes LASTPOINT, which is read here under a lowercase name, so " @1,1" then
// gives (5,6).
TEST(PointPrompt, AnEnteredPointBecomesTheLastPoint) {
  ScriptedInput input{L"4,5,6", L" @1,1"};
  ads_point point;
  ASSERT_EQ(acedGetPoint(nullptr, kPrompt, point), RTNORM);
  resbuf last{};
  ASSERT_EQ(acedGetVar(L"lastpoint", &last), RTNORM);
  EXPECT_EQ(last.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(last.resval.rpoint[Z], 6.0);
  ASSERT_EQ(acedGetPoint(nullptr, kPrompt, point), RTNORM);
  EXPECT_DOUBLE_EQ(point[X], 5.0);
  EXPECT_DOUBLE_EQ(point[Y], 6.0);
}

// Without a base acedGetCorner fails without consuming input, so the same " @10,5" is then taken
// from (1,1) and gives (11,6).
TEST(CornerPrompt, NeedsABasePoint) {
  ScriptedInput input{L" @10,5"};
  ads_point corner;
  EXPECT_EQ(acedGetCorner(nullptr, L"\nAltro angolo: ", corner), RTERROR);
  const ads_point base{1.0, 1.0, 0.0};
  ASSERT_EQ(acedGetCorner(base, L"\nAltro angolo: ", corner), RTNORM);
  EXPECT_DOUBLE_EQ(corner[X], 11.0);
  EXPECT_DOUBLE_EQ(corner[Y], 6.0);
}

}  // namespace
