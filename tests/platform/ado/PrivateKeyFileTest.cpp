// A key file is read only when it is private to its owner and holds one line of text.
#include "duvrak/PrivateKeyFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "TempPrefix.h"

namespace duvrak::test {
namespace {

// Windows-style path given to readPrivateKeyFile; the tests place the file at
// drive_c/Chiavi/Zavotrek.key under the temporary prefix and expect this path to reach it.
constexpr const wchar_t* kKeyPath = L"C:\\Chiavi\\Zavotrek.key";

struct KeyFileCase {
  const char* name;
  std::string content;
  mode_t mode;
  PrivateKeyStatus status;
  // Null in every case whose status is not Read, where the check below never turns it into a
  // string.
  const wchar_t* secret;  // when Read
};

void PrintTo(const KeyFileCase& c, std::ostream* out) { *out << c.name; }

class PrivateKeyFiles : public testing::TestWithParam<KeyFileCase> {
 protected:
  TempPrefix prefix_;
};

TEST_P(PrivateKeyFiles, AreReadOnlyWhenPrivateAndWellFormed) {
  const KeyFileCase& c = GetParam();
  const auto file = prefix_.writeFile("drive_c/Chiavi/Zavotrek.key", c.content);
  // The mode is set after writing so the case tests exactly c.mode; if chmod fails the case stops
  // rather than testing other permissions.
  ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
  // Sentinel showing that any status other than Read leaves the output untouched.
  std::wstring secret = L"unchanged";
  EXPECT_EQ(readPrivateKeyFile(kKeyPath, secret), c.status);
  EXPECT_EQ(secret, c.status == PrivateKeyStatus::Read ? std::wstring(c.secret) : L"unchanged");
}

// Modes 0600 and 0400 pass, while any group or other bit (0640, 0604, 0620) gives NotPrivate; one
// line with a trailing CRLF and blank lines is accepted, valid UTF-8 is decoded, and empty text, a
// second line, a tab, invalid UTF-8 or 2000 bytes give Malformed.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivateKeyFiles,
    testing::Values(KeyFileCase{"oneLine", "ZONEPROVAKQWXJT\n", 0600, PrivateKeyStatus::Read, L"ZONEPROVAKQWXJT"},
                    KeyFileCase{"noLineBreak", "Chiave", 0400, PrivateKeyStatus::Read, L"Chiave"},
                    KeyFileCase{"windowsLineBreakAndBlankLines", "due parole\r\n\r\n", 0600, PrivateKeyStatus::Read,
                                L"due parole"},
                    KeyFileCase{"utf8", "perch\xC3\xA9\n", 0600, PrivateKeyStatus::Read, L"perch\u00E9"},
                    KeyFileCase{"readableByGroup", "Chiave\n", 0640, PrivateKeyStatus::NotPrivate, nullptr},
                    KeyFileCase{"readableByOthers", "Chiave\n", 0604, PrivateKeyStatus::NotPrivate, nullptr},
                    KeyFileCase{"writableByGroup", "Chiave\n", 0620, PrivateKeyStatus::NotPrivate, nullptr},
                    KeyFileCase{"empty", "", 0600, PrivateKeyStatus::Malformed, nullptr},
                    KeyFileCase{"emptyLine", "\n", 0600, PrivateKeyStatus::Malformed, nullptr},
                    KeyFileCase{"secondLine", "Chiave\naltro\n", 0600, PrivateKeyStatus::Malformed, nullptr},
                    KeyFileCase{"controlCharacter", "Chi\tave\n", 0600, PrivateKeyStatus::Malformed, nullptr},
                    KeyFileCase{"notUtf8", "perch\xE9\n", 0600, PrivateKeyStatus::Malformed, nullptr},
                    KeyFileCase{"tooLong", std::string(2000, 'x'), 0600, PrivateKeyStatus::Malformed, nullptr}),
    [](const testing::TestParamInfo<KeyFileCase>& info) { return std::string(info.param.name); });

// An unknown file and a drive letter Q: that reaches nothing are NotFound, while a folder standing
// at the key's path is Unreadable; secret stays empty through all three.
TEST(PrivateKeyFile, AMissingFileOrAFolderIsNoKey) {
  TempPrefix prefix;
  prefix.makeFolder("drive_c/Chiavi/Zavotrek.key");
  std::wstring secret;
  EXPECT_EQ(readPrivateKeyFile(L"C:\\Chiavi\\Manca.key", secret), PrivateKeyStatus::NotFound);
  EXPECT_EQ(readPrivateKeyFile(L"Q:\\Chiavi\\Zavotrek.key", secret), PrivateKeyStatus::NotFound);
  EXPECT_EQ(readPrivateKeyFile(kKeyPath, secret), PrivateKeyStatus::Unreadable);
  EXPECT_TRUE(secret.empty());
}

TEST(PrivateKeyFile, AFileTheUserCannotReadIsUnreadable) {
  // The superuser can read a 0200 file anyway, so the test is skipped instead of failing.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempPrefix prefix;
  const auto file = prefix.writeFile("drive_c/Chiavi/Zavotrek.key", "Chiave\n");
  // Write-only for the owner: the mode is private, so the expected Unreadable comes from the
  // failed read, not NotPrivate.
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  std::wstring secret;
  EXPECT_EQ(readPrivateKeyFile(kKeyPath, secret), PrivateKeyStatus::Unreadable);
}

}  // namespace
}  // namespace duvrak::test
