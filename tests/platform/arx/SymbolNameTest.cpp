/*
 * Checks acdbSNValid against lists of names, each run with both values of the second argument.
 * With 0 a vertical bar is refused, and with 1 a name such as "XREF|WALLS" is taken. Names up to
 * 255 characters are valid, including spaces, accented letters, digits, "-", "_", "$" and
 * parentheses. Empty names, 256 characters, the listed punctuation, a newline and a leading
 * asterisk are refused with either value. Even with the bar allowed, the rest of the name is still
 * checked, so "XREF|A?B" fails.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "acdbutil.h"
#include "duvrak/Utf.h"

namespace {

struct SymbolNameCase {
  std::wstring name;
  bool validWithoutPipe;
  bool validWithPipe;
};

// Shows the name as UTF-8 in test output instead of the raw struct.
void PrintTo(const SymbolNameCase& c, std::ostream* out) { *out << '"' << duvrak::toUtf8(c.name) << '"'; }

class SymbolNames : public ::testing::TestWithParam<SymbolNameCase> {};

// Both flag values are checked in every case, so one list covers both rules.
TEST_P(SymbolNames, AreValidOnlyWithoutReservedCharacters) {
  const SymbolNameCase& c = GetParam();
  EXPECT_EQ(acdbSNValid(c.name.c_str(), 0), c.validWithoutPipe ? RTNORM : RTERROR);
  EXPECT_EQ(acdbSNValid(c.name.c_str(), 1), c.validWithPipe ? RTNORM : RTERROR);
}

INSTANTIATE_TEST_SUITE_P(SymbolNameValid, SymbolNames,
                         ::testing::Values(SymbolNameCase{L"0", true, true}, SymbolNameCase{L"ROADS", true, true},
                                           SymbolNameCase{L"Muro esterno-2_$", true, true},
                                           SymbolNameCase{L"citt\u00e0 (nord)", true, true},
                                           SymbolNameCase{L"Model_Space", true, true},
                                           SymbolNameCase{std::wstring(255, L'N'), true, true},
                                           SymbolNameCase{L"XREF|WALLS", false, true}));

// Without a name generator, these cases are named by their index.
INSTANTIATE_TEST_SUITE_P(SymbolNameRefused, SymbolNames,
                         ::testing::Values(SymbolNameCase{L"", false, false},
                                           SymbolNameCase{std::wstring(256, L'N'), false, false},
                                           SymbolNameCase{L"A<B", false, false}, SymbolNameCase{L"A>B", false, false},
                                           SymbolNameCase{L"A/B", false, false}, SymbolNameCase{L"A\\B", false, false},
                                           SymbolNameCase{L"A\"B", false, false}, SymbolNameCase{L"A:B", false, false},
                                           SymbolNameCase{L"A;B", false, false}, SymbolNameCase{L"A?B", false, false},
                                           SymbolNameCase{L"*U12", false, false}, SymbolNameCase{L"A,B", false, false},
                                           SymbolNameCase{L"A=B", false, false}, SymbolNameCase{L"A`B", false, false},
                                           SymbolNameCase{L"A\nB", false, false},
                                           SymbolNameCase{L"XREF|A?B", false, false}));

// A null pointer is an error rather than an empty name.
TEST(SymbolName, NullNameIsRefused) { EXPECT_EQ(acdbSNValid(nullptr, 1), RTERROR); }

}  // namespace
