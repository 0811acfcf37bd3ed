// Names escaped for the host's wildcard patterns: each escaped name matches itself and no other
// name its characters would match as a pattern.
#include "DvWildcards.h"

#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "acutstr.h"

namespace {

using duvrak::test::PrintTo;

// A name, its escaped form, and a name that the unescaped one matches when used as a pattern.
struct EscapeCase {
  const char* name;
  const wchar_t* symbol;
  const wchar_t* escaped;
  const wchar_t* lookalike;  // matched by the unescaped name as a pattern
};

std::string escapeCaseName(const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; }

class WildcardEscape : public ::testing::TestWithParam<EscapeCase> {};

// The final true makes matching ignore case, so the lowered name must match as well. The unescaped
// name must match the lookalike and the escaped one must not. A backquote is itself escaped by
// another: A`# becomes A```#.
TEST_P(WildcardEscape, MatchesTheNameAloneWithoutRegardToCase) {
  const EscapeCase& c = GetParam();
  const CString escaped = DvWcEscape(c.symbol);
  EXPECT_STREQ(escaped, c.escaped);
  EXPECT_EQ(acutWcMatchEx(c.symbol, escaped, true), RTNORM);
  EXPECT_EQ(acutWcMatchEx(CString(c.symbol).MakeLower(), escaped, true), RTNORM);
  EXPECT_EQ(acutWcMatchEx(c.lookalike, c.symbol, true), RTNORM) << "as a pattern the name also takes the lookalike";
  EXPECT_NE(acutWcMatchEx(c.lookalike, escaped, true), RTNORM);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WildcardEscape,
    ::testing::Values(EscapeCase{"Dot", L"PALO.1", L"PALO`.1", L"PALO_1"}, EscapeCase{"Hash", L"A#1", L"A`#1", L"A11"},
                      EscapeCase{"At", L"Z@", L"Z`@", L"ZX"}, EscapeCase{"Brackets", L"[AB]", L"`[AB`]", L"A"},
                      EscapeCase{"Tilde", L"~X", L"`~X", L"Y"}, EscapeCase{"Backquote", L"A`#", L"A```#", L"A#"}),
    escapeCaseName);

// Escaped names are joined with commas, which separate alternatives: 0 and L.1 match, L_1 does
// not. A null name escapes to an empty string.
TEST(WildcardEscapeList, JoinsTheEscapedNamesAsAlternatives) {
  CStringArray names;
  names.Add(L"L.1");
  names.Add(L"0");
  const CString pattern = DvWcEscapeList(names);
  EXPECT_STREQ(pattern, L"L`.1,0");
  EXPECT_EQ(acutWcMatch(L"0", pattern), RTNORM);
  EXPECT_EQ(acutWcMatch(L"L.1", pattern), RTNORM);
  EXPECT_NE(acutWcMatch(L"L_1", pattern), RTNORM);
  EXPECT_STREQ(DvWcEscape(nullptr), L"");
}

}  // namespace
