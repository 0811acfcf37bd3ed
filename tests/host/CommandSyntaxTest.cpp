/*
 * Tests two parsers without a host. parseTypedCommand takes the marks off a typed command name and
 * records each mark as a flag. matchKeyword picks an index from a table of local and global
 * keyword pairs, or nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "CasePrinter.h"
#include "cadhost/Keywords.h"
#include "cadhost/TypedCommand.h"

namespace duvrak::host {
namespace {

using duvrak::test::PrintTo;

struct MarkCase {
  const wchar_t* typed;
  const wchar_t* name;
  bool global;
  bool builtIn;
  bool transparent;
};

class TypedCommandMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TypedCommandMarks, AreTakenOffTheName) {
  const TypedCommand command = parseTypedCommand(GetParam().typed);
  EXPECT_EQ(command.name, GetParam().name);
  EXPECT_EQ(command.global, GetParam().global);
  EXPECT_EQ(command.builtIn, GetParam().builtIn);
  EXPECT_EQ(command.transparent, GetParam().transparent);
}

// _ sets global and . sets builtIn, in either order. ' sets transparent, a - stays in the name,
// blanks and tabs are trimmed, and a lone ' leaves an empty name.
INSTANTIATE_TEST_SUITE_P(
    Host, TypedCommandMarks,
    ::testing::Values(MarkCase{L"LINE", L"LINE", false, false, false}, MarkCase{L"_LINE", L"LINE", true, false, false},
                      MarkCase{L"._LINE", L"LINE", true, true, false}, MarkCase{L"_.LINE", L"LINE", true, true, false},
                      MarkCase{L"'_ZOOM", L"ZOOM", true, false, true},
                      MarkCase{L"-BOUNDARY", L"-BOUNDARY", false, false, false},
                      MarkCase{L"_-BOUNDARY", L"-BOUNDARY", true, false, false},
                      MarkCase{L" \tUNDO ", L"UNDO", false, false, false}, MarkCase{L"'", L"", false, false, true}));

// Each entry pairs a local name with a global one. "S" begins both Scarica and Sfoglia, so it is
// ambiguous.
constexpr std::array<Keyword, 4> kKeywords = {{
    {L"?", L"?"},
    {L"Carica", L"Load"},
    {L"Scarica", L"Unload"},
    {L"Sfoglia", L"Browse"},
}};

struct KeywordCase {
  const wchar_t* typed;
  std::optional<std::size_t> keyword;
};

class KeywordMatching : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordMatching, ByLocalOrGlobalNameOrAnUnambiguousBeginning) {
  EXPECT_EQ(matchKeyword(GetParam().typed, kKeywords), GetParam().keyword);
}

// A plain word matches a local or a global name or a unique beginning ("load", "C", "Sc"). With _
// only global names count, so "_u" finds Unload and "_Carica" finds nothing. Longer text, empty
// text and a lone _ match nothing.
INSTANTIATE_TEST_SUITE_P(Host, KeywordMatching,
                         ::testing::Values(KeywordCase{L"?", 0}, KeywordCase{L"_?", 0}, KeywordCase{L"carica", 1},
                                           KeywordCase{L"C", 1}, KeywordCase{L"_Load", 1}, KeywordCase{L"load", 1},
                                           KeywordCase{L"_l", 1}, KeywordCase{L"Sc", 2},
                                           KeywordCase{L"S", std::nullopt}, KeywordCase{L"_u", 2},
                                           KeywordCase{L"_Carica", std::nullopt},
                                           KeywordCase{L"Caricare", std::nullopt}, KeywordCase{L"", std::nullopt},
                                           KeywordCase{L"_", std::nullopt}, KeywordCase{L"B", 3}));

}  // namespace
}  // namespace duvrak::host
