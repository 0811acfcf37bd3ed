/*
 * Checks that subGetVersionStrings fills a table of version-resource names, trimmed and cut to
 * each buffer, and that subGetSysErrorText writes the text of the last error. The table ends at a
 * row whose name is NULL. The library writes its messages through report, which appends them to
 * the shared string reported. SetUp empties that string, so each test sees only its own lines. The
 * failure cases either build a binary from a resource script in a temporary prefix or name a path
 * that does not exist, and expect a count of 0, exactly one reported line and an untouched buffer.
 */
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "CasePrinter.h"
#include "ElfImage.h"
#include "TempPrefix.h"
#include "duvrak/Utf.h"
#include "duvrak/WinFormat.h"

namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;

// The test module's own path, converted from UTF-8, whose version resource the first two tests
// read.
const std::wstring kModule = duvrak::fromUtf8(DUVRAK_TEST_MODULE);

// Everything reported, as acutPrintf would print it.
std::wstring reported;

// Formats the variadic arguments with the same format, appends the text to reported and returns
// its length in wide characters.
int report(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = duvrak::formatWide(format, args);
  va_end(args);
  reported += text;
  return static_cast<int>(text.size());
}

class VersionStrings : public ::testing::Test {
 protected:
  void SetUp() override { reported.clear(); }

  // A binary whose resource section holds `script`.
  std::wstring binaryWithScript(const std::string& script) const {
    duvrak::test::ElfImage image;
    image.content = script;
    // The image is written under drive_c of the prefix, and its host path is returned as a wide
    // string.
    return duvrak::fromUtf8(prefix_.writeFile("drive_c/Modulo.dll", image.build()).string());
  }

  duvrak::test::TempPrefix prefix_;
};

TEST_F(VersionStrings, ReadsTrimsAndCutsToTheBufferSize) {
  WCHAR fileVersion[64] = L"";
  WCHAR productVersion[5] = L"";  // "2.5 (build 17)" cut to "2.5 " and trimmed
  WCHAR company[256] = L"";
  SUBVERSIONSTRING table[] = {{L"FileVersion", _countof(fileVersion), fileVersion},
                              {L"ProductVersion", _countof(productVersion), productVersion},
                              {L"CompanyName", _countof(company), company},
                              {NULL, 0, NULL}};
  // The result counts the names that were read; the NULL row only ends the table.
  EXPECT_EQ(subGetVersionStrings(kModule.c_str(), table, report), 3);
  EXPECT_STREQ(fileVersion, L"2.5.0.17");  // the resource has trailing blanks
  EXPECT_STREQ(productVersion, L"2.5");
  EXPECT_STREQ(company, L"Qvx S.r.l.");
  EXPECT_EQ(reported, L"");
}

TEST_F(VersionStrings, StopsAtTheFirstMissingName) {
  WCHAR fileVersion[64] = L"";
  WCHAR missing[64] = L"prima";
  WCHAR company[64] = L"prima";
  SUBVERSIONSTRING table[] = {{L"FileVersion", 64, fileVersion},
                              {L"NonEsiste", 64, missing},
                              {L"CompanyName", 64, company},
                              {NULL, 0, NULL}};
  // Only FileVersion is counted. The walk stops at NonEsiste, reports the full query path under
  // the resource's translation, and never writes the later rows.
  EXPECT_EQ(subGetVersionStrings(kModule.c_str(), table, report), 1);
  EXPECT_EQ(reported, L"*** couldn't query \\StringFileInfo\\041004e4\\NonEsiste\n");
  EXPECT_STREQ(missing, L"prima");
  EXPECT_STREQ(company, L"prima");
}

struct FailureCase {
  const char* what;
  const char* script;  // nullptr: no file at all
  const wchar_t* report;
};

class VersionStringsFailure : public VersionStrings, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VersionStringsFailure, ReportsOneLineAndReadsNothing) {
  const std::wstring file =
      GetParam().script ? binaryWithScript(GetParam().script) : std::wstring(L"C:\\Nessuno\\Modulo.dll");
  WCHAR value[32] = L"intatto";
  SUBVERSIONSTRING table[] = {{L"FileVersion", 32, value}, {NULL, 0, NULL}};
  // Each failure stops before any row is written, so the count is 0 and value keeps its old text.
  EXPECT_EQ(subGetVersionStrings(file.c_str(), table, report), 0) << GetParam().what;
  EXPECT_EQ(reported, GetParam().report) << GetParam().what;
  EXPECT_STREQ(value, L"intatto");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionStringsFailure,
    ::testing::Values(FailureCase{"missing file", nullptr,
                                  L"*** GetFileVersionInfoSize() failed: Impossibile trovare il file specificato.\n"},
                      FailureCase{"no version resource", "STRINGTABLE { 1 \"a\" }",
                                  L"*** GetFileVersionInfoSize() failed: Tipo di risorsa non trovato nel file.\n"},
                      FailureCase{"faulty version resource", "1 VERSIONINFO FILEVERSION x BEGIN END",
                                  L"*** GetFileVersionInfoSize() failed: Tipo di risorsa non trovato nel file.\n"},
                      FailureCase{"no translation", "1 VERSIONINFO BEGIN BLOCK \"StringFileInfo\" BEGIN END END",
                                  L"*** couldn't query \\VarFileInfo\\Translation\n"}));

TEST(SysErrorText, TextOfTheLastErrorOnOneLine) {
  WCHAR buffer[128] = L"";
  SetLastError(ERROR_ACCESS_DENIED);
  // The function returns the buffer it was given, so its result can be used in place.
  EXPECT_EQ(subGetSysErrorText(buffer, _countof(buffer)), buffer);
  EXPECT_STREQ(buffer, L"Accesso negato.");
}

TEST(SysErrorText, UnknownErrorLeavesTheBufferAlone) {
  WCHAR buffer[32] = L"intatto";
  // A code that has no system text, so nothing is written and the old contents stay.
  SetLastError(0x2A2A2A);
  EXPECT_EQ(subGetSysErrorText(buffer, _countof(buffer)), buffer);
  EXPECT_STREQ(buffer, L"intatto");
}

}  // namespace
