/*
 * Builds one parameterized SELECT on the bracketed table name; a null code is bound as empty text.
 */
#include "ZoneLookup.h"

#include <tchar.h>

#include "BoundQuery.h"
#include "DvDatabase.h"

_RecordsetPtr LookupZoneRecord(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode) {
  CString sql;
  sql.Format(_T("SELECT * FROM %s WHERE [Zona] = ?"), DvSqlName(tableName).GetString());
  return OpenBoundQuery(connection, sql, {{_T("Zona"), zoneCode != nullptr ? zoneCode : _T("")}});
}
