// Zavotrek_InfoZona on zones drawn by the module, with a zone table on the host's search path:
// the command-line table and its header, point and linear zones, a zone the polygon cannot measure,
// a zone without a record, a code with a quote, an object without zone data, and the modeless
// dialog that hides on "Chiudi", comes back at the next zone and is gone when the picks end.
#include "ZoneInformation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cwchar>
#include <string>
#include <vector>

#include "InfoZonaDialog.h"
#include "ZonePlanFixture.h"
#include "dbpl.h"
#include "duvrak/ComClasses.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const kHeader = "Zona                 Area    Perimetro";

int occurrences(const std::wstring& text, const std::wstring& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::wstring wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// A row of the command-line table.
std::wstring tableRow(const wchar_t* code, double area, double perimeter) {
  wchar_t row[64];
  std::swprintf(row, 64, L"\r%-12ls %12.3f %12.3f\n", code, area, perimeter);
  return row;
}

class ZoneInformation : public ZonePlanFixture {
 protected:
  ZoneInformation() {
    EXPECT_EQ(com::registerProgId(L"ADODB.Connection", __uuidof(Connection)), ERROR_SUCCESS);
    EXPECT_EQ(com::registerProgId(L"ADODB.Recordset", __uuidof(Recordset)), ERROR_SUCCESS);
    createZoneTable();
    // Lot C (70,0)-(80,10) with a curved east side, and a road axis.
    auto lotC = std::make_unique<AcDbPolyline>();
    const AcGePoint2d corners[] = {{70, 0}, {80, 0}, {80, 10}, {70, 10}};
    for (unsigned int at = 0; at < 4; ++at) lotC->addVertexAt(at, corners[at], at == 1 ? 0.3 : 0.0);
    lotC->setClosed(true);
    append(std::move(lotC));
    auto axis = std::make_unique<AcDbPolyline>();
    axis->addVertexAt(0, AcGePoint2d(0, 50));
    axis->addVertexAt(1, AcGePoint2d(100, 50));
    EXPECT_EQ(zavtAppendXD(axis.get(), L"VIABILITA", L"L1"), Acad::eOk);
    linear_ = append(std::move(axis));

    zoneA_ = drawPolygonalZone(L"R1", L"2,2", L"LOTTO A");
    zoneB_ = drawPolygonalZone(L"X'1", L"35,5", L"LOTTO B");
    curved_ = drawPolygonalZone(L"R1", L"72,5", L"LOTTO C");
    point_ = addPointZone(L"CENTROIDE", L"PUNTI", L"N1", AcGePoint3d(70, 30, 0));
  }

  // The zone table ZNT of the zone database on the host's search path: R1, X'1, L1 and N1.
  void createZoneTable() {
    const auto file = prefix_.dir() / "drive_c" / "Program Files" / "CADHost 2012" / "Zavotrek.mdb";
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    _ConnectionPtr connection;
    ASSERT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = L"C:\\Program Files\\CADHost 2012\\Zavotrek.mdb";
    connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = L"";
    connection->Open(L"", L"", L"", adConnectUnspecified);
    for (const wchar_t* statement :
         {L"CREATE TABLE ZNT (Zona TEXT(50), Descrizione TEXT(255), Tipologia TEXT(1), Sistema TEXT(100), "
          L"SottoSistema TEXT(100))",
          L"INSERT INTO ZNT VALUES ('R1', 'Residenziale', 'P', 'Insediativo', 'Completamento')",
          L"INSERT INTO ZNT VALUES ('X''1', 'Zona con apice', 'P', 'Servizi', NULL)",
          L"INSERT INTO ZNT VALUES ('L1', 'Strada', 'L', 'Infrastrutture', 'Viabilità')",
          L"INSERT INTO ZNT VALUES ('N1', 'Pozzo', 'N', 'Reti', 'Pozzi')"}) {
      connection->Execute(statement, nullptr, adCmdText | adExecuteNoRecords);
    }
    connection->Close();
  }

  std::wstring info(std::vector<std::wstring> lines) {
    lines.push_back(L"");
    return runCommand(L"Zavotrek_InfoZona", std::move(lines));
  }

  AcDbObjectId zoneA_, zoneB_, curved_, point_, linear_;
};

TEST_F(ZoneInformation, APolygonalZoneShowsItsRecordMeasuresAndCentroidAttributes) {
  const std::wstring shown = info({pick(zoneA_), L"@show"});
  EXPECT_THAT(shown, HasSubstr(wide(kHeader)));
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
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 1);
  EXPECT_THAT(shown, HasSubstr(L"| \"Zona puntuale\""));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"Pozzo\""));
  EXPECT_THAT(shown, HasSubstr(L"| \"Zona lineare\""));
  EXPECT_THAT(shown, HasSubstr(L"[2021] Edit \"Viabilità\""));
  EXPECT_THAT(shown, HasSubstr(tableRow(L"X'1", 100, 40)));
  EXPECT_THAT(shown, HasSubstr(L"[2019] Edit \"Zona con apice\"")) << "found by its code with the quote";
}

TEST_F(ZoneInformation, AZoneWithACurvedSideShowsWhyAndTheNextZoneGetsAHeaderOfItsOwn) {
  const std::wstring shown = info({pick(zoneA_), pick(curved_), L"@show", pick(zoneB_)});
  EXPECT_THAT(shown, HasSubstr(L"Vertex    1: bulge=0.300 (unsupported)"));
  EXPECT_THAT(shown, HasSubstr(L"| \"segmento curvo (non supportato)\""));
  EXPECT_THAT(shown, HasSubstr(L"[2022] Edit \"\""));
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 2);
  EXPECT_THAT(shown, HasSubstr(tableRow(L"X'1", 100, 40))) << "its own rings only";
}

TEST_F(ZoneInformation, AnObjectWithoutZoneDataIsToldAndTheTableStartsAgain) {
  const std::wstring shown = info({pick(zoneA_), pick(planLine_), pick(zoneB_)});
  EXPECT_THAT(shown, HasSubstr(L"non ha i dati estesi della zona!\n"));
  EXPECT_EQ(occurrences(shown, wide(kHeader)), 2);
}

TEST_F(ZoneInformation, AZoneWithoutARecordShowsItsCodeAndMeasuresOnly) {
  {
    AcDbEntityPointer main(zoneB_, AcDb::kForWrite);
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
  EXPECT_EQ(occurrences(shown, L"Dialogo \"Area e perimetro\" nascosto: OK"), 2) << "Esc does what Chiudi does";
  const size_t hidden = shown.rfind(L"Dialogo \"Area e perimetro\" nascosto: OK");
  ASSERT_NE(hidden, std::wstring::npos) << shown;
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
  ScriptedInput input{};
  const DvResourceOverride resources;
  CInfoZonaDlg dialog;
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
}

}  // namespace
}  // namespace duvrak::test
