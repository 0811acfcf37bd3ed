// The lot plan with zones of every kind and their zone table: lots A and B and lot C (70,0)-(80,10),
// whose east side is curved, as polygonal zones R1, X'1 and R1 with the centroid attribute values
// "LOTTO A", "LOTTO B" and "LOTTO C"; a road axis as the linear zone L1; a point zone N1 at (70,30).
// The zone table ZNT of the zone database on the host's search path describes R1, X'1, L1 and N1.
#pragma once

#include <sqlite3.h>

#include <memory>

#include "ZonePlanFixture.h"
#include "dbpl.h"
#include "duvrak/ComClasses.h"
#include "msado15.h"

namespace duvrak::test {

class ZonedPlanFixture : public ZonePlanFixture {
 protected:
  ZonedPlanFixture() {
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

  AcDbObjectId zoneA_, zoneB_, curved_, point_, linear_;
};

}  // namespace duvrak::test
