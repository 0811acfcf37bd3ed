// Zavotrek_InfoZona on zones drawn by the module, with a zone table on the host's search path:
// the command-line table and its header, point and linear zones, a zone the polygon cannot measure,
// a zone without a record, a code with a quote, an object without zone data, and the modeless
// dialog that hides on "Chiudi", comes back at the next zone and is gone when the picks end.
#include "ZoneInformation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "InfoZonaDialog.h"
#include "ZonedPlanFixture.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The header is kept narrow and widened with `wide` wherever it is matched. `occurrences` counts
// how many times it appears, which shows how many tables were started.
const char* const kHeader = "Zona                 Area    Perimetro";

// The count is of non-overlapping matches, because each search resumes after the end of the
// previous match. For example, `L"aaaa"` contains `L"aa"` twice.
int occurrences(const std::wstring& text, const std::wstring& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Each `char` is widened to `wchar_t` one for one, which matches only for ASCII text such as the
// header.
std::wstring wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// A row of the command-line table.
std::wstring tableRow(const wchar_t* code, double area, double perimeter) {
  wchar_t row[64];
  // The row is a carriage return, the code left-justified in 12 columns, then area and perimeter
  // right-justified in 12 columns with three decimals each. For R1, 180 becomes five spaces
  // followed by "180.000". The 40 characters fit within the 64-character buffer.
  std::swprintf(row, 64, L"\r%-12ls %12.3f %12.3f\n", code, area, perimeter);
  return row;
}

class ZoneInformation : public ZonedPlanFixture {
 protected:
  // The empty line that ends the picks is appended here, so tests list only picks and dialog
  // actions.
  std::wstring info(std::vector<std::wstring> lines) {
    lines.push_back(L"");
    return runCommand(L"Zavotrek_InfoZona", std::move(lines));
  }
};

TEST_F(ZoneInformation, APolygonalZoneShowsItsRecordMeasuresAndCentroidAttributes) {
  const std::wstring shown = info({pick(zoneA_), L"@show"});
  EXPECT_THAT(shown, HasSubstr(wide(kHeader)));
  // The perimeter of 78 is the outline, 2×(20+10)=60, plus the courtyard, 2×(5+4)=18.
  EXPECT_THAT(shown, HasSubstr(tableRow(L"R1", 180, 78))) << "20 x 10 less the 5 x 4 courtyard";
  EXPECT_THAT(shown, HasSubstr(L"[2018] Edit \"R1\""));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"Residenziale\""));
  EXPECT_THAT(shown, HasSubstr(L"[2020] Edit \"Insediativo\""));
  EXPECT_THAT(shown, HasSubstr(L"[2021] Edit \"Completamento\""));
  EXPECT_THAT(shown, HasSubstr(L"[2022] Edit \"180.0000\""));
  EXPECT_THAT(shown, HasSubstr(L"[2023] Edit \"78.0000\""));
  EXPECT_THAT(shown, HasSubstr(L"#0 \"CODICE\" | \"LOTTO A\""));
  EXPECT_THAT(shown, HasSubstr(L"| \"Zona poligonale\""));
}

TEST_F(ZoneInformation, PointAndLinearZonesNeitherPrintARowNorStartANewHeader) {
  const std::wstring shown =
      info({pick(zoneA_), pick(point_), L"@show", pick(linear_), L"@show", pick(zoneB_), L"@show"});
  // The point and linear zones picked between A and B print no row and no header, so one table
  // spans both polygonal zones.
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 1);
  EXPECT_THAT(shown, HasSubstr(L"| \"Zona puntuale\""));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"Pozzo\""));
  EXPECT_THAT(shown, HasSubstr(L"| \"Zona lineare\""));
  EXPECT_THAT(shown, HasSubstr(L"[2021] Edit \"Viabilità\""));
  EXPECT_THAT(shown, HasSubstr(tableRow(L"X'1", 100, 40)));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"Zona con apice\"")) << "found by its code with the quote";
}

TEST_F(ZoneInformation, AZoneWithACurvedSideShowsWhyAndTheNextZoneGetsAHeaderOfItsOwn) {
  // The curved zone sits between A and B. It ends the first table, so the header appears twice.
  const std::wstring shown = info({pick(zoneA_), pick(curved_), L"@show", pick(zoneB_)});
  EXPECT_THAT(shown, HasSubstr(L"Vertex    1: bulge=0.300 (unsupported)"));
  EXPECT_THAT(shown, HasSubstr(L"| \"segmento curvo (non supportato)\""));
  EXPECT_THAT(shown, HasSubstr(L"[2022] Edit \"\""));
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 2);
  // B's row still reads 100 and 40, so no rings from the curved zone were added to it.
  EXPECT_THAT(shown, HasSubstr(tableRow(L"X'1", 100, 40))) << "its own rings only";
}

TEST_F(ZoneInformation, AnObjectWithoutZoneDataIsToldAndTheTableStartsAgain) {
  const std::wstring shown = info({pick(zoneA_), pick(planLine_), pick(zoneB_)});
  EXPECT_THAT(shown, HasSubstr(L"non ha i dati estesi della zona!\n"));
  // An object without zone data likewise ends the table, and zone B opens a second one.
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 2);
}

TEST_F(ZoneInformation, AZoneWithoutARecordShowsItsCodeAndMeasuresOnly) {
  {
    AcDbEntityPointer main(zoneB_, AcDb::kForWrite);
    // Zone B is re-tagged with code ZZ under theme USO_SUOLO, so no record supplies its fields.
    // The scope closes the entity before the command runs.
    ASSERT_EQ(zavtAppendXD(main.object(), L"USO_SUOLO", L"ZZ"), Acad::eOk);
  }
  const std::wstring shown = info({pick(zoneB_), L"@show"});
  EXPECT_THAT(shown, HasSubstr(L"[2018] Edit \"ZZ\""));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"\""));
  EXPECT_THAT(shown, HasSubstr(L"[2022] Edit \"100.0000\""));
  EXPECT_THAT(shown, Not(HasSubstr(L"[errore]")));
}

TEST_F(ZoneInformation, ChiudiHidesTheDialogTheNextZoneShowsItAndTheEndOfThePicksDestroysIt) {
  const std::wstring shown = info({pick(zoneA_), L"@cancel", pick(zoneA_), L"@ok", pick(zoneB_), L"@show"});
  // A is shown and hidden with cancel, then picked again and hidden with ok, and B ends the picks
  // with the dialog shown.
  EXPECT_EQ(occurrences(shown, L"Dialogo \"Area e perimetro\" nascosto: OK"), 2) << "Esc does what Chiudi does";
  const size_t hidden = shown.rfind(L"Dialogo \"Area e perimetro\" nascosto: OK");
  ASSERT_NE(hidden, std::wstring::npos) << shown;
  // The search starts after the last hide, so it finds the dialog reappearing for B, whose code is
  // X'1.
  const size_t again = shown.find(L"Dialogo \"Area e perimetro\" (205)", hidden);
  ASSERT_NE(again, std::wstring::npos) << shown;
  EXPECT_THAT(shown.substr(again), HasSubstr(L"[2018] Edit \"X'1\""));
  EXPECT_THAT(shown, HasSubstr(L"Fine dialogo \"Area e perimetro\": OK"));

  // No dialog is left for an action at the command prompt.
  ScriptedInput input{L"@show"};
  host::runCommandLoop(*host_);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"Area e perimetro")));
}

TEST_F(ZoneInformation, TheDialogKeepsTheKeyboardFocusWhileItIsActive) {
  // The empty script is there so any prompt finds no input. The resource override lets the dialog
  // be created modeless without a parent.
  ScriptedInput input{};
  const DvResourceOverride resources;
  CInfoZonaDlg dialog;
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
}

}  // namespace
}  // namespace duvrak::test
