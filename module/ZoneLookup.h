// Finding a zone by its code in the zone table.
#pragma once

#include <comdef.h>
#include <msado15.h>
#include <windows.h>

// The rows of `tableName` whose Zona equals `zoneCode`, every column, in a recordset opened
// forward-only and read-only on the connection. The code is bound as a parameter value, so no
// code can change the statement; the table name is written as a bracketed identifier (DvSqlName).
// The recordset is at its end at once when the zone has no record. COM failures are thrown.
_RecordsetPtr LookupZoneRecord(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode);
