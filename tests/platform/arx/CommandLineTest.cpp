/*
 * Checks the command-line output calls against a ScriptedInput, which records what they print as a
 * transcript and supplies scripted answers to prompts. The tests cover acutPrintf's formatting and
 * returned count, acedPrompt printing its text unformatted, and acedAlert showing a box captioned
 * with the title set through setHostTitle. Each test builds its own ScriptedInput before calling,
 * so the transcript holds only that test's output.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "ScriptedInput.h"
#include "acedads.h"
#include "acutads.h"
#include "duvrak/HostIdentity.h"

namespace {

using ::testing::HasSubstr;

TEST(CommandLine, PrintfFollowsTheWindowsRulesAndGoesToTheTranscript) {
  duvrak::test::ScriptedInput input{};
  // %s takes a wide string and %S a narrow one, as in the Windows wide printf family; %ld with 42
  // gives "42" and %% gives one percent sign.
  const int printed =
      acutPrintf(L"\n*** ERROR: %s (es=%s) %S %ld%%\n", L"couldn't open entity", L"eWasErased", "narrow", 42);
  const std::wstring expected = L"\n*** ERROR: couldn't open entity (es=eWasErased) narrow 42%\n";
  EXPECT_EQ(input.transcript(), expected);
  // The returned count is the number of wide characters written.
  EXPECT_EQ(printed, static_cast<int>(expected.size()));
  // A null format prints nothing and returns 0.
  EXPECT_EQ(acutPrintf(nullptr), 0);
}

TEST(CommandLine, PromptPrintsItsTextAsItIs) {
  duvrak::test::ScriptedInput input{};
  // The % signs and %s are not treated as directives, so the text reaches the transcript
  // unchanged, è included.
  EXPECT_EQ(acedPrompt(L"100% \u00E8 %s"), RTNORM);
  // A null text is refused and adds nothing, so the transcript holds only the first prompt.
  EXPECT_EQ(acedPrompt(nullptr), RTERROR);
  EXPECT_EQ(input.transcript(), L"100% \u00E8 %s");
}

TEST(CommandLine, AlertShowsABoxCaptionedWithTheHostsTitle) {
  duvrak::test::ScriptedInput input{L"@ok"};
  duvrak::setHostTitle(L"AutoCAD 2012");
  EXPECT_EQ(acedAlert(L"Zavotrek non \u00E8 compatibile con questa versione di AutoCAD."), RTNORM);
  // Puts the title back so later tests see the default caption.
  duvrak::setHostTitle(L"CADHost");
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"AutoCAD 2012"));
  EXPECT_THAT(shown, HasSubstr(L"Zavotrek non \u00E8 compatibile con questa versione di AutoCAD."));
  // The alert consumed the scripted "@ok" answer, leaving no line to read.
  EXPECT_FALSE(input.nextLine().has_value());
  EXPECT_EQ(acedAlert(nullptr), RTERROR);
}

}  // namespace
