// Keywords of acedInitGet through acedGetKword: abbreviations by capitals, global forms, matching
// without case, the keyword returned as declared, refusals and the end of input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

constexpr wchar_t kPrompt[] = L"\nOpzione: ";

// One scripted exchange. The lines are fed to the prompt in order. status is the expected return
// of acedGetKword, and keyword is checked only when that is RTNORM, so the non-RTNORM cases leave
// it nullptr. refusals is how many lines are rejected, each one followed by the refusal message
// and another prompt.
struct KeywordCase {
  const char* name;
  const wchar_t* keywords;
  int flags;
  std::vector<std::wstring> lines;
  int status;
  const wchar_t* keyword;  // RTNORM: the keyword returned
  std::size_t refusals;
};

class KeywordPrompt : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordPrompt, ReturnsTheDeclaredKeywordOrTheStatus) {
  const KeywordCase& c = GetParam();
  ScriptedInput input(c.lines);
  // The keyword list set here serves only the next acedGetKword call, as RulesServeOnePromptOnly
  // shows, so it must come right before the prompt.
  ASSERT_EQ(acedInitGet(c.flags, c.keywords), RTNORM);
  // Preset text so that a case ending in RTNONE or RTCAN can prove the answer buffer was never
  // written.
  wchar_t answer[ACED_INPUT_BUFFER] = L"untouched";
  EXPECT_EQ(acedGetKword(kPrompt, answer), c.status);
  EXPECT_STREQ(answer, c.status == RTNORM ? c.keyword : L"untouched");
  const std::wstring shown = input.transcript();
  // The prompt appears once at the start and again after each refusal. In TwoCapitalsNeedBoth, "l"
  // is refused and "lt" accepted, which gives 2 prompts and 1 message. The failure text narrows
  // each wide character to char, which is enough to read the ASCII part of the transcript.
  EXPECT_EQ(timesShown(shown, L"Opzione: "), c.refusals + 1) << std::string(shown.begin(), shown.end());
  EXPECT_EQ(timesShown(shown, L"Parola chiave dell'opzione non valida."), c.refusals);
}

// The keywords before "_" are local and those after it are global, paired by position. So "s"
// matches Sì and returns Yes, while "yes" matches no local word and is refused. In
// EndOfInputAfterRefusalsCancels, "forse" is refused, then "" is refused under RSG_NONULL, and the
// script running out gives RTCAN with 2 refusals.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeywordPrompt,
    ::testing::Values(
        KeywordCase{"LowerCaseAnswerGivesTheDeclaredWord", L"S N", 0, {L"n"}, RTNORM, L"N", 0},
        KeywordCase{"CapitalsAreTheAbbreviation", L"Oggetto Punto", 0, {L"o"}, RTNORM, L"Oggetto", 0},
        KeywordCase{"AnyBeginningFromTheAbbreviation", L"Oggetto Punto", 0, {L"PUN"}, RTNORM, L"Punto", 0},
        KeywordCase{"WholeWordWithoutCase", L"Oggetto Punto", 0, {L"oggetto"}, RTNORM, L"Oggetto", 0},
        KeywordCase{"BlanksAroundTheAnswer", L"Oggetto Punto", 0, {L"  p  "}, RTNORM, L"Punto", 0},
        KeywordCase{"AbbreviationInsideTheWord", L"eXit Undo", 0, {L"x"}, RTNORM, L"eXit", 0},
        KeywordCase{
            "TheLettersBeforeTheCapitalsAloneAreNotEnough", L"eXit Undo", 0, {L"e", L"exit"}, RTNORM, L"eXit", 1},
        KeywordCase{"TwoCapitalsNeedBoth", L"LType eXit", 0, {L"l", L"lt"}, RTNORM, L"LType", 1},
        KeywordCase{"OneCapitalIsEnough", L"LType Layer", 0, {L"l"}, RTNORM, L"Layer", 0},
        KeywordCase{"AllCapitalsMustBeTypedWhole", L"ALL Last", 0, {L"al", L"all"}, RTNORM, L"ALL", 1},
        KeywordCase{"NoCapitalsMustBeTypedWhole", L"fine", 0, {L"fin", L"FINE"}, RTNORM, L"fine", 1},
        KeywordCase{"AbbreviationAfterAComma", L"LTYPE,LT", 0, {L"lty"}, RTNORM, L"LTYPE", 0},
        KeywordCase{"LongerThanTheWordIsRefused", L"Sì No", 0, {L"nooo", L"s"}, RTNORM, L"Sì", 1},
        KeywordCase{"AccentedCapitals", L"Èsci Resta", 0, {L"è"}, RTNORM, L"Èsci", 0},
        KeywordCase{"LocalFormReturnsTheGlobalOne", L"Sì No _ Yes No", 0, {L"s"}, RTNORM, L"Yes", 0},
        KeywordCase{"UnderscoreNamesTheGlobalForm", L"Sì No _ Yes No", 0, {L"_y"}, RTNORM, L"Yes", 0},
        KeywordCase{"GlobalFormIsNotALocalOne", L"Sì No _ Yes No", 0, {L"yes", L"no"}, RTNORM, L"No", 1},
        KeywordCase{"UnderscoreWithoutGlobalFormsUsesTheLocalOnes", L"Oggetto", 0, {L"_o"}, RTNORM, L"Oggetto", 0},
        KeywordCase{"EnterGivesNone", L"S N", 0, {L""}, RTNONE, nullptr, 0},
        KeywordCase{"EnterRefusedWithNoNull", L"S N", RSG_NONULL, {L"", L"s"}, RTNORM, L"S", 1},
        KeywordCase{"EscapeCancels", L"S N", 0, {L"^C"}, RTCAN, nullptr, 0},
        KeywordCase{"BreakActionCancels", L"S N", 0, {L"@break"}, RTCAN, nullptr, 0},
        KeywordCase{"EndOfInputAfterRefusalsCancels", L"S N", RSG_NONULL, {L"forse", L""}, RTCAN, nullptr, 2},
        KeywordCase{"NoKeywordsRefuseEverything", nullptr, 0, {L"qualcosa"}, RTCAN, nullptr, 1},
        KeywordCase{"OtherInputTakesAnyText", L"S N", RSG_OTHER, {L"forse"}, RTNORM, L"forse", 0}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

// The first call consumes the Sì/No rules. The second call has no keywords, so its "s" is refused
// and the end of the script cancels.
TEST(KeywordPrompt, RulesServeOnePromptOnly) {
  ScriptedInput input{L"s", L"s"};
  acedInitGet(0, L"Sì No");
  wchar_t answer[ACED_INPUT_BUFFER];
  EXPECT_EQ(acedGetKword(kPrompt, answer), RTNORM);
  EXPECT_EQ(acedGetKword(kPrompt, answer), RTCAN);  // no keywords left: "s" refused, then the end
  EXPECT_THAT(input.transcript(), HasSubstr(L"Parola chiave dell'opzione non valida."));
}

// "Oggetto" needs 8 characters with its terminator, so a 4-character buffer gets RTERROR. The
// accepted keyword can still be fetched with acedGetInput into a buffer large enough for it. A
// null buffer is refused.
TEST(KeywordPrompt, SmallBuffersAreRefusedAndTheLastInputStays) {
  ScriptedInput input{L"o"};
  acedInitGet(0, L"Oggetto");
  wchar_t small[4];
  EXPECT_EQ(acedGetKword(kPrompt, small, std::size(small)), RTERROR);
  wchar_t enough[8];
  EXPECT_EQ(acedGetInput(small, std::size(small)), RTERROR);
  EXPECT_EQ(acedGetInput(enough, std::size(enough)), RTNORM);
  EXPECT_STREQ(enough, L"Oggetto");
  EXPECT_EQ(acedGetInput(nullptr, 8), RTERROR);
}

// The transcript holds the prompt exactly as given, then the typed answer and a newline.
TEST(KeywordPrompt, AnswerIsEchoedAfterThePrompt) {
  ScriptedInput input{L"n"};
  acedInitGet(0, L"Sì No");
  wchar_t answer[ACED_INPUT_BUFFER];
  acedGetKword(L"\nCancellare? [Sì/No] <Sì> ", answer);
  EXPECT_EQ(input.transcript(), L"\nCancellare? [Sì/No] <Sì> n\n");
}

}  // namespace
