// acedGetString/acedGetStringB: whole lines or first words, Enter, cut answers, the end of input;
// and the user break, which reads a line only when it is "@break".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "acedads.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;

// One table row: `cronly` chooses the whole line or only its first word, `line` is the single
// scripted answer, `buffer` is the size in wchar_t handed to acedGetStringB, and `status` and
// `text` are what the call must return and leave behind.
struct StringCase {
  const char* name;
  int cronly;
  const wchar_t* line;  // null: the end of input
  std::size_t buffer;
  int status;
  const wchar_t* text;
};

class StringPrompt : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringPrompt, GivesTheLineAsAsked) {
  const StringCase& c = GetParam();
  // A null `line` scripts no lines at all, so the prompt meets the end of input instead of an
  // empty answer, which is what EnterIsAnEmptyText uses.
  ScriptedInput input(c.line != nullptr ? std::vector<std::wstring>{c.line} : std::vector<std::wstring>{});
  // The '#' fill with a terminator in the last cell makes an untouched buffer visible: with a
  // buffer of 8 it reads "#######", which the cancel rows expect.
  std::vector<wchar_t> buffer(c.buffer, L'#');
  buffer.back() = L'\0';
  EXPECT_EQ(acedGetStringB(c.cronly, L"\nNome: ", buffer.data(), buffer.size()), c.status);
  EXPECT_STREQ(buffer.data(), c.text);
}

// In LongAnswerIsCut a buffer of 5 keeps "abcd" plus the terminator out of "abcdefgh" and reports
// RTINPUTTRUNCATED rather than RTNORM.
INSTANTIATE_TEST_SUITE_P(
    Answers, StringPrompt,
    ::testing::Values(StringCase{"BlanksAllowedKeepsTheLine", 1, L" Via Roma 1 ", 32, RTNORM, L" Via Roma 1 "},
                      StringCase{"NoBlanksTakesTheFirstWord", 0, L"  Via Roma", 32, RTNORM, L"Via"},
                      StringCase{"EnterIsAnEmptyText", 0, L"", 32, RTNORM, L""},
                      StringCase{"LongAnswerIsCut", 1, L"abcdefgh", 5, RTINPUTTRUNCATED, L"abcd"},
                      StringCase{"EscapeCancels", 1, L"^C", 8, RTCAN, L"#######"},
                      StringCase{"EndOfInputCancels", 1, nullptr, 8, RTCAN, L"#######"}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(StringPrompt, ClassicFormHoldsOneHundredThirtyTwoCharacters) {
  ScriptedInput input{std::wstring(140, L'x')};
  // One more cell than ACED_STRING_LENGTH holds the terminator, so the 140-character answer is cut
  // to exactly ACED_STRING_LENGTH characters.
  wchar_t buffer[ACED_STRING_LENGTH + 1];
  EXPECT_EQ(acedGetString(1, L"\nTesto: ", buffer), RTINPUTTRUNCATED);
  EXPECT_EQ(std::wstring(buffer), std::wstring(ACED_STRING_LENGTH, L'x'));
}

TEST(StringPrompt, IgnoresTheKeywordsButUsesThemUp) {
  // The second identical line is only for acedGetKword: by then the keyword list set by
  // acedInitGet has been used up by acedGetStringB.
  ScriptedInput input{L"o", L"o"};
  acedInitGet(0, L"Oggetto");
  wchar_t buffer[16];
  ASSERT_EQ(acedGetStringB(0, L"\nNome: ", buffer, std::size(buffer)), RTNORM);
  EXPECT_STREQ(buffer, L"o");
  EXPECT_EQ(acedGetKword(L"\nOpzione: ", buffer, std::size(buffer)), RTCAN);  // "o" is no keyword now
}

TEST(StringPrompt, NullBufferIsAnError) {
  ScriptedInput input{L"a"};
  // Neither a null buffer nor a zero size reads input, so "a" is still the next line afterwards.
  EXPECT_EQ(acedGetStringB(1, L"", nullptr, 8), RTERROR);
  wchar_t buffer[4];
  EXPECT_EQ(acedGetStringB(1, L"", buffer, 0), RTERROR);
  EXPECT_EQ(input.nextLine(), L"a");
}

TEST(UserBreak, ConsumesOnlyABreakLine) {
  // The first acedUsrBrk only peeks at "10,10" and leaves it for acedGetPoint; the second finds
  // "@break", reports it and takes it, so a third call sees "20,20" and reports nothing.
  ScriptedInput input{L"10,10", L"@break", L"20,20"};
  EXPECT_EQ(acedUsrBrk(), 0);
  EXPECT_EQ(input.nextLine(), L"10,10");
  ads_point point;
  ASSERT_EQ(acedGetPoint(nullptr, L"", point), RTNORM);
  EXPECT_NE(acedUsrBrk(), 0);
  EXPECT_EQ(acedUsrBrk(), 0);
  EXPECT_EQ(input.nextLine(), L"20,20");
}

TEST(UserBreak, AtTheEndOfInputThereIsNoBreak) {
  ScriptedInput input{};
  EXPECT_EQ(acedUsrBrk(), 0);
}

TEST(UserBreak, AtATerminalOnlyAnInterruptCounts) {
  // In Terminal mode the "@break" line is no break at all; only interrupt() on the stream counts,
  // and it is reported once.
  ScriptedInput input({L"@break"}, ScriptedInput::Mode::Terminal);
  EXPECT_EQ(acedUsrBrk(), 0);
  input.stream().interrupt();
  EXPECT_NE(acedUsrBrk(), 0);
  EXPECT_EQ(acedUsrBrk(), 0);
}

}  // namespace
