// Writing one zone's scale factors into the zone table: the user-factor columns the table lacks
// added as nullable FLOAT columns in one table change, then one update of the zone's row, or the
// zone's user factors cleared. Names enter the statements through DvSqlName; the zone code and the
// factors are bound values.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include <vector>

#include "BoundQuery.h"

class ZoneRecord;

// The user factors to be stored for one zone; a factor that is not positive is left as it is.
struct ZoneUserFactors {
  double hatch = 0.0;  // every pattern row's DFSnU
  double line = 0.0;   // TipoLineaScalaU
  double block = 0.0;  // ScalaBloccoU
};

// Appends "[column] FLOAT" to the column list of a table change when the table lacks the column,
// after a comma when `anyAdded`, and sets `anyAdded`.
void addMissingFactorColumn(CString& statement, bool& anyAdded, const _ConnectionPtr& connection, LPCTSTR tableName,
                            LPCTSTR column);

// Appends "[column] = ?" to the assignments of an update, after a comma when `anyAdded`, binds the
// value and sets `anyAdded`.
void appendFactorSet(CString& statement, bool& anyAdded, std::vector<BoundValue>& values, LPCTSTR column, double value);

// Adds to the table, in one table change, the user-factor columns it lacks among DFS1U .. DFS5U,
// ScalaBloccoU (with `block`) and TipoLineaScalaU (with `line`). COM failures are thrown.
void addMissingUserFactorColumns(const _ConnectionPtr& connection, LPCTSTR tableName, bool block, bool line);

// Adds the missing user-factor columns (DFS1U .. DFS5U always, ScalaBloccoU and TipoLineaScalaU
// when their factor is to be stored), then stores the factors in the zone's row. A factor equal to
// what the record holds (to a part in 10^9) is not written again. COM failures are thrown.
void saveZoneUserFactors(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode,
                         const ZoneRecord& record, const ZoneUserFactors& factors);

// Sets every user-factor column of the zone's row to NULL; nothing when the table has none. COM
// failures are thrown.
void resetZoneUserFactors(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode);
