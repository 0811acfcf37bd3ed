/*
 * Checks parseAction, which turns one script line beginning with '@' into a verb, a control and a
 * text, or into an error reason. Parsed cases compare each field and check that the action keeps
 * its source line. Malformed lines must give no action and a non-empty reason. index() and
 * checked() derive values from the parsed text, and verbName maps a verb back to its script word.
 */
#include "duvrak/InputAction.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::ActionVerb;
using duvrak::parseAction;

struct ParsedCase {
  const wchar_t* line;
  ActionVerb verb;
  const wchar_t* control;
  const wchar_t* text;
};

class ActionParsing : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(ActionParsing, GivesVerbControlAndText) {
  const ParsedCase& c = GetParam();
  const duvrak::ActionParse parsed = parseAction(c.line);
  ASSERT_TRUE(parsed.action) << parsed.error;
  EXPECT_EQ(parsed.action->verb, c.verb);
  EXPECT_EQ(parsed.action->control, c.control);
  EXPECT_EQ(parsed.action->text, c.text);
  EXPECT_EQ(parsed.action->line, c.line);
}

// Verbs match in any letter case. Verbs that take a control read it as the first word after the
// verb. @answer's word is lowercased. @file and @folder take the whole rest of the line, blanks
// included.
INSTANTIATE_TEST_SUITE_P(
    Lines, ActionParsing,
    ::testing::Values(
        ParsedCase{L"@click 1001", ActionVerb::Click, L"1001", L""},
        ParsedCase{L"@CLICK IDOK", ActionVerb::Click, L"IDOK", L""},
        // The text of @set is the rest of the line, blanks inside and around included.
        ParsedCase{L"@set 1000 text with  spaces ", ActionVerb::Set, L"1000", L"text with  spaces "},
        ParsedCase{L"@set 1000  leading", ActionVerb::Set, L"1000", L" leading"},
        ParsedCase{L"@set 1000", ActionVerb::Set, L"1000", L""},
        ParsedCase{L"@check 1004 1", ActionVerb::Check, L"1004", L"1"},
        ParsedCase{L"@select 1003 ZV_A1 zona nord", ActionVerb::Select, L"1003", L"ZV_A1 zona nord"},
        ParsedCase{L"@select 1003 #2", ActionVerb::Select, L"1003", L"#2"},
        ParsedCase{L"@dblclick 1003 #0", ActionVerb::DoubleClick, L"1003", L"#0"},
        ParsedCase{L"@header 1003 Descrizione", ActionVerb::Header, L"1003", L"Descrizione"},
        ParsedCase{L"@ok", ActionVerb::Ok, L"", L""}, ParsedCase{L"@cancel  ", ActionVerb::Cancel, L"", L""},
        ParsedCase{L"@answer YES", ActionVerb::Answer, L"", L"yes"},
        ParsedCase{L"@answer continue", ActionVerb::Answer, L"", L"continue"},
        ParsedCase{L"@file C:\\Program Files\\Qvx\\a b.cfg", ActionVerb::File, L"", L"C:\\Program Files\\Qvx\\a b.cfg"},
        ParsedCase{L"@folder /tmp/out dir", ActionVerb::Folder, L"", L"/tmp/out dir"},
        ParsedCase{L"@show", ActionVerb::Show, L"", L""}, ParsedCase{L"@break", ActionVerb::Break, L"", L""},
        ParsedCase{L"@type", ActionVerb::Type, L"", L""}, ParsedCase{L"@Help", ActionVerb::Help, L"", L""}));

class MalformedAction : public ::testing::TestWithParam<const wchar_t*> {};

// Only the two outcomes are checked; the wording of the reason is left free.
TEST_P(MalformedAction, IsRefusedWithAReason) {
  const duvrak::ActionParse parsed = parseAction(GetParam());
  EXPECT_FALSE(parsed.action);
  EXPECT_FALSE(parsed.error.empty());
}

// Each line is refused for a different cause: an unknown verb, or a missing control or text.
// Others add extra words after a verb that takes one or none, or give @check a value other than 0
// or 1. An @answer word outside the accepted ones is refused, as is text made only of a blank or a
// line without '@'.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedAction,
                         ::testing::Values(L"@", L"@press 1001", L"@click", L"@click 1 2", L"@set", L"@check 1004",
                                           L"@check 1004 yes", L"@select 1003", L"@select 1003 ", L"@answer",
                                           L"@answer maybe", L"@answer yes no", L"@ok now", L"@file", L"@file   ",
                                           L"click 1001"));

TEST(ActionParsing, RowIndexOnlyForHashAndDigits) {
  struct Case {
    const wchar_t* line;
    std::optional<std::size_t> index;
  };
  // A row index exists only for '#' followed by digits. A bare number, trailing letters, a lone
  // '#' or an over-long number such as #99999999999 give none.
  const Case cases[] = {{L"@select 1 #12", 12},          {L"@select 1 #0", 0},
                        {L"@select 1 #", std::nullopt},  {L"@select 1 #1a", std::nullopt},
                        {L"@select 1 12", std::nullopt}, {L"@select 1 #99999999999", std::nullopt}};
  for (const Case& c : cases) {
    const duvrak::ActionParse parsed = parseAction(c.line);
    ASSERT_TRUE(parsed.action) << parsed.error;
    EXPECT_EQ(parsed.action->index(), c.index) << c.line;
  }
  // checked() is true for the text "1" and false for "0", the only two values @check accepts.
  EXPECT_TRUE(parseAction(L"@check 7 1").action->checked());
  EXPECT_FALSE(parseAction(L"@check 7 0").action->checked());
}

TEST(ActionParsing, VerbNamesAreTheScriptWords) {
  EXPECT_EQ(duvrak::verbName(ActionVerb::DoubleClick), L"dblclick");
  EXPECT_EQ(duvrak::verbName(ActionVerb::Answer), L"answer");
}

}  // namespace
