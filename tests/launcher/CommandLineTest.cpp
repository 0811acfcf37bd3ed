/*
 * Checks how subParseCommandLine turns a writable command line into DrevantOptions. Switches match
 * regardless of case but only in full; every other word is rejoined into extraArgs. The text
 * buffer itself is cut with terminators.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

// Expected options after parsing; by default appName is Duvrak, install and defaultMode are TRUE,
// and alwaysList and showUsage are FALSE.
struct CommandLineCase {
  const char* name;
  const wchar_t* commandLine;
  const wchar_t* appName;
  const wchar_t* extraArgs;
  BOOL install;
  BOOL alwaysList;
  BOOL defaultMode;
  BOOL showUsage;
};

class ParseCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ParseCommandLine, SetsTheSwitchesAndPassesTheRestOn) {
  const CommandLineCase& c = GetParam();
  std::wstring text = c.commandLine;  // split in place
  DrevantOptions options;
  subParseCommandLine(text.data(), options);
  EXPECT_STREQ(options.appName, c.appName);
  EXPECT_STREQ(options.extraArgs, c.extraArgs);
  EXPECT_EQ(options.install, c.install);
  EXPECT_EQ(options.alwaysList, c.alwaysList);
  EXPECT_EQ(options.defaultMode, c.defaultMode);
  EXPECT_EQ(options.showUsage, c.showUsage);
}

// /UNI is no abbreviation of /UNINST and stays a word, and /APP without a colon is a word too.
// /APP: sets the name, even an empty one, and clears defaultMode. Only blanks separate words,
// which are rejoined with single blanks. /? stops reading, so in "/U x /? /LIST /APP:Selvix y"
// only /U and x count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        CommandLineCase{"Empty", L"", L"Duvrak", L"", TRUE, FALSE, TRUE, FALSE},
        CommandLineCase{"Uninstall", L"/U", L"Duvrak", L"", FALSE, FALSE, TRUE, FALSE},
        CommandLineCase{"UninstallLongMixedCase", L"/uNiNsT", L"Duvrak", L"", FALSE, FALSE, TRUE, FALSE},
        CommandLineCase{"ListLowerCase", L"/list", L"Duvrak", L"", TRUE, TRUE, TRUE, FALSE},
        CommandLineCase{"AppMixedCase", L"/aPp:Selvix", L"Selvix", L"", TRUE, FALSE, FALSE, FALSE},
        CommandLineCase{"LaterAppWins", L"/APP:Selvix /APP:Nimbro", L"Nimbro", L"", TRUE, FALSE, FALSE, FALSE},
        CommandLineCase{"AppWithoutName", L"/APP:", L"", L"", TRUE, FALSE, FALSE, FALSE},
        CommandLineCase{"AppWithoutColonIsAWord", L"/APPX /APP", L"Duvrak", L"/APPX /APP", TRUE, FALSE, TRUE, FALSE},
        CommandLineCase{"ShortenedSwitchIsAWord", L"/UNI", L"Duvrak", L"/UNI", TRUE, FALSE, TRUE, FALSE},
        CommandLineCase{"WordsInOrderSingleBlanks", L"  -a   b  /LIST c ", L"Duvrak", L"-a b c", TRUE, TRUE, TRUE,
                        FALSE},
        CommandLineCase{"QuotesAreNoSpecialCase", L"\"C:\\Mio disegno.dxf\"", L"Duvrak", L"\"C:\\Mio disegno.dxf\"",
                        TRUE, FALSE, TRUE, FALSE},
        CommandLineCase{"TabIsPartOfAWord", L"a\tb", L"Duvrak", L"a\tb", TRUE, FALSE, TRUE, FALSE},
        CommandLineCase{"UsageAfterOtherSwitchesStopsReading", L"/U x /? /LIST /APP:Selvix y", L"Duvrak", L"x", FALSE,
                        FALSE, TRUE, TRUE}),
    [](const auto& info) { return info.param.name; });

// In "/U abc" the blank after /U must become a terminator, proving the buffer is written.
TEST(ParseCommandLine, SplitsTheTextInPlace) {
  std::wstring text = L"/U abc";
  DrevantOptions options;
  subParseCommandLine(text.data(), options);
  EXPECT_EQ(text[2], L'\0');
}

// A null command line is accepted and leaves the defaults untouched.
TEST(ParseCommandLine, NoCommandLineLeavesTheDefaults) {
  DrevantOptions options;
  subParseCommandLine(nullptr, options);
  EXPECT_STREQ(options.appName, L"Duvrak");
  EXPECT_TRUE(options.install);
}

}  // namespace
