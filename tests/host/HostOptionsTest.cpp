/*
 * Tests parseHostOptions on argument vectors as a command line gives them. Switches start with /,
 * - or --, match in any case, and take their value from the next argument or from after an = sign.
 * An argument starting with / that is a native path is the drawing, unknown switches are kept in
 * order, and a missing or empty value, a profile with a backslash or a second drawing gives a
 * non-empty error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadhost/HostOptions.h"

namespace duvrak::host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(HostOptions, TakesEverySwitchWithSlashOrDashInAnyCase) {
  const HostOptionsParse parse =
      parseHostOptions({"--STRICT", "-Prefix", "/tmp/p", "/P", "Collaudo", "-b", "C:\\Script\\prova", "tavola.dxf"});
  ASSERT_THAT(parse.error, IsEmpty());
  EXPECT_TRUE(parse.options.strict);
  EXPECT_EQ(parse.options.prefix, "/tmp/p");
  EXPECT_EQ(parse.options.profile, L"Collaudo");
  EXPECT_EQ(parse.options.script, L"C:\\Script\\prova");
  EXPECT_EQ(parse.options.drawing, L"tavola.dxf");
  EXPECT_THAT(parse.options.unknownSwitches, IsEmpty());
}

TEST(HostOptions, UnknownSwitchesAreSetAsideAndNativePathsAreNoSwitches) {
  // The prefix value comes from after the = sign; "/nologo" and "-x" are kept, not refused.
  const HostOptionsParse parse = parseHostOptions({"/nologo", "--prefix=/opt/prefisso", "/home/anna/città.dxf", "-x"});
  ASSERT_THAT(parse.error, IsEmpty());
  EXPECT_THAT(parse.options.unknownSwitches, ElementsAre("/nologo", "-x"));
  EXPECT_EQ(parse.options.prefix, "/opt/prefisso");
  EXPECT_EQ(parse.options.drawing, L"/home/anna/città.dxf");
  EXPECT_FALSE(parse.options.strict);
}

class BadCommandLines : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLines, AreRefusedWithAReason) {
  EXPECT_THAT(parseHostOptions(GetParam()).error, ::testing::Not(IsEmpty()));
}

// In order: /b with no script, --prefix with no value, an empty value after =, a profile name
// holding a backslash, and two drawings.
INSTANTIATE_TEST_SUITE_P(Host, BadCommandLines,
                         ::testing::Values(std::vector<std::string>{"/b"}, std::vector<std::string>{"--prefix"},
                                           std::vector<std::string>{"--prefix="},
                                           std::vector<std::string>{"/p", "a\\b"},
                                           std::vector<std::string>{"uno.dxf", "due.dxf"}));

}  // namespace
}  // namespace duvrak::host
