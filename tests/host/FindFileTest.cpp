/*
 * Checks acedFindFile against a fixed tree of files written under the prefix's drive_c before the
 * host starts. A bare or relative name is looked for in the drawing's folder, then in each support
 * path entry in order, then in the host's folder. The answer comes back as a Windows path spelled
 * as the file is stored. The parameterised cases cover case, a subfolder, a .dwg name answered by
 * a .dxf of the same stem, absolute paths, folders, missing names and the empty name, and two
 * fixture tests cover a native path and a buffer too small.
 */
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "HostFixture.h"
#include "acedads.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

// The drawing is C:\Lavori\Drawing1.dxf, the support path C:\Supporto1;C:\Supporto2, the host's
// folder C:\Program Files\CADHost 2012.
class FindFile : public HostFixture {
 protected:
  FindFile() {
    // Each file only has to exist; its content is never read back. Supporto2/cartella.dwg/x makes
    // cartella.dwg a folder, which must not count as a found file.
    for (const char* file :
         {"Lavori/lavoro.txt", "Lavori/tavola.dxf", "Supporto1/lavoro.txt", "Supporto1/comune.lin",
          "Supporto2/comune.lin", "Supporto2/solo2.pat", "Supporto2/sub/dentro.txt", "Supporto2/cartella.dwg/x",
          "Program Files/CADHost 2012/acad.lin", "Program Files/CADHost 2012/comune.lin", "Altrove/fuori.txt"}) {
      prefix_.writeFile(std::string("drive_c/") + file, "x");
    }
    // The support path is written before startHost, so the started host sees it.
    setString(HKEY_CURRENT_USER, std::wstring(kOwnProductKey) + L"\\Profiles\\<<Unnamed Profile>>\\General", L"ACAD",
              L"C:\\Supporto1;C:\\Supporto2");
    startHost();
  }
};

// One search: the name passed to acedFindFile and the Windows path expected back.
struct FindCase {
  const wchar_t* name;
  const wchar_t* found;  // null: RTERROR
};

class FindFileCases : public FindFile, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindFileCases, SearchesTheDrawingsFolderThenTheSupportPathThenTheHostsFolder) {
  // Zero-filled, so a failed call still prints as an empty string in the failure message.
  ACHAR result[MAX_PATH] = {};
  const int status = acedFindFile(GetParam().name, result, MAX_PATH);
  if (GetParam().found == nullptr) {
    EXPECT_EQ(status, RTERROR) << "found " << testing::PrintToString(std::wstring(result));
  } else {
    // ASSERT rather than EXPECT, so the string comparison is skipped when the call failed.
    ASSERT_EQ(status, RTNORM);
    EXPECT_STREQ(result, GetParam().found);
  }
}

// comune.lin exists in Supporto1, Supporto2 and the host's folder, and the C:\Supporto1 answer
// shows the order of the search; lavoro.txt exists in C:\Lavori and Supporto1, and the drawing's
// folder wins. C:\Altrove\comune.lin fails although comune.lin is on the support path, so an
// absolute path is not searched elsewhere.
INSTANTIATE_TEST_SUITE_P(Host, FindFileCases,
                         ::testing::Values(FindCase{L"lavoro.txt", L"C:\\Lavori\\lavoro.txt"},
                                           FindCase{L"comune.lin", L"C:\\Supporto1\\comune.lin"},
                                           FindCase{L"COMUNE.LIN", L"C:\\Supporto1\\comune.lin"},
                                           FindCase{L"solo2.pat", L"C:\\Supporto2\\solo2.pat"},
                                           FindCase{L"sub\\dentro.txt", L"C:\\Supporto2\\sub\\dentro.txt"},
                                           FindCase{L"acad.lin", L"C:\\Program Files\\CADHost 2012\\acad.lin"},
                                           FindCase{L"tavola.dwg", L"C:\\Lavori\\tavola.dxf"},
                                           FindCase{L"C:\\altrove\\FUORI.txt", L"C:\\Altrove\\fuori.txt"},
                                           FindCase{L"C:\\Altrove\\comune.lin", nullptr},
                                           FindCase{L"cartella.dwg", nullptr}, FindCase{L"sub", nullptr},
                                           FindCase{L"manca.txt", nullptr}, FindCase{L"", nullptr}));

TEST_F(FindFile, ANativePathIsFoundAndGivenInWindowsForm) {
  // driveC() is the native folder behind C:, so this is the native spelling of
  // C:\Altrove\fuori.txt.
  const std::wstring native = (prefix_.driveC() / "Altrove" / "fuori.txt").wstring();
  ACHAR result[MAX_PATH] = {};
  ASSERT_EQ(acedFindFile(native.c_str(), result, MAX_PATH), RTNORM);
  EXPECT_STREQ(result, L"C:\\Altrove\\fuori.txt");
}

TEST_F(FindFile, APathThatDoesNotFitIsAnError) {
  // C:\Lavori\lavoro.txt is 20 characters plus the terminator, more than 8; a null buffer of
  // length 0 fails the same way.
  ACHAR result[8] = {};
  EXPECT_EQ(acedFindFile(L"lavoro.txt", result, 8), RTERROR);
  EXPECT_EQ(acedFindFile(L"lavoro.txt", nullptr, 0), RTERROR);
}

}  // namespace
}  // namespace duvrak::test
