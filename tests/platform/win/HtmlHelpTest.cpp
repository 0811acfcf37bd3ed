// HTML Help without a viewer: a window and one line naming the file and the page when the help
// file is there, NULL and nothing shown when it is not.
#include "htmlhelp.h"

#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "winbase.h"
#include "winerror.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

// data is the command's argument: a topic or keyword string cast to DWORD_PTR, or a context
// number.
struct HelpCase {
  const wchar_t* file;  // in C:\Guida, which holds Prova.chm
  UINT command;
  DWORD_PTR data;
  const wchar_t* shown;
};

class HtmlHelpCall : public ::testing::TestWithParam<HelpCase> {
 protected:
  // The help file is written before every case, so every call in the suite finds it.
  HtmlHelpCall() { prefix_.writeFile("drive_c/Guida/Prova.chm", "ITSF"); }
  TempPrefix prefix_;
};

TEST_P(HtmlHelpCall, ShowsWhichFileAndPageWereAskedFor) {
  ScriptedInput input{};
  // A non-NULL window means the call was accepted. The transcript must then hold exactly the one
  // expected line.
  EXPECT_NE(HtmlHelp(nullptr, GetParam().file, GetParam().command, GetParam().data), nullptr);
  EXPECT_EQ(input.transcript(), GetParam().shown);
}

const wchar_t kTopic[] = L"/uso.htm";
const wchar_t kKeyword[] = L"zone";

// A path written in another letter case still finds the file and is echoed as given.
// "::/zone.htm>main" splits into the file and the topic, and the window name after '>' is not
// shown. An unlisted command such as 0x0D is shown by its number, 13.
INSTANTIATE_TEST_SUITE_P(
    Commands, HtmlHelpCall,
    ::testing::Values(
        HelpCase{L"C:\\Guida\\Prova.chm", HH_DISPLAY_TOC, 0, L"Guida \"C:\\Guida\\Prova.chm\": sommario\n"},
        HelpCase{L"c:\\guida\\prova.CHM", HH_DISPLAY_TOC, 0, L"Guida \"c:\\guida\\prova.CHM\": sommario\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", HH_DISPLAY_TOPIC, 0, L"Guida \"C:\\Guida\\Prova.chm\": pagina iniziale\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(kTopic),
                 L"Guida \"C:\\Guida\\Prova.chm\": argomento \"/uso.htm\"\n"},
        HelpCase{L"C:\\Guida\\Prova.chm::/zone.htm>main", HH_DISPLAY_TOPIC, 0,
                 L"Guida \"C:\\Guida\\Prova.chm\": argomento \"/zone.htm\"\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", HH_DISPLAY_INDEX, reinterpret_cast<DWORD_PTR>(kKeyword),
                 L"Guida \"C:\\Guida\\Prova.chm\": indice, voce \"zone\"\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", HH_DISPLAY_SEARCH, 0, L"Guida \"C:\\Guida\\Prova.chm\": ricerca\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", HH_HELP_CONTEXT, 1042, L"Guida \"C:\\Guida\\Prova.chm\": contesto 1042\n"},
        HelpCase{L"C:\\Guida\\Prova.chm", 0x0D, 0, L"Guida \"C:\\Guida\\Prova.chm\": comando 13\n"}));

// A missing file sets ERROR_FILE_NOT_FOUND and a null name sets ERROR_INVALID_PARAMETER. A folder
// and HH_CLOSE_ALL also return NULL. None of these calls prints anything.
TEST(HtmlHelp, AMissingFileOrAFolderGivesNullAndShowsNothing) {
  TempPrefix prefix;
  prefix.makeFolder("drive_c/Guida");
  ScriptedInput input{};
  SetLastError(0);
  EXPECT_EQ(HtmlHelp(nullptr, L"C:\\Guida\\Zavotrek.chm", HH_DISPLAY_TOC, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(HtmlHelp(nullptr, L"C:\\Guida", HH_DISPLAY_TOC, 0), nullptr);
  EXPECT_EQ(HtmlHelp(nullptr, nullptr, HH_DISPLAY_TOC, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(HtmlHelp(nullptr, L"C:\\Guida\\Prova.chm", HH_CLOSE_ALL, 0), nullptr);
  EXPECT_EQ(input.transcript(), L"");
}

}  // namespace
}  // namespace duvrak::test
