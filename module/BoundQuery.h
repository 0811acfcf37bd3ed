// Statements of the zone database whose values are bound to "?" placeholders, so that no value can
// change the statement: queries that give rows, and changes that give the number of rows changed.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include <vector>

// The value bound to one "?" placeholder, with the name its parameter gets: a text, or a number
// bound as a double.
struct BoundValue {
  BoundValue(LPCTSTR parameterName, LPCTSTR text);
  BoundValue(LPCTSTR parameterName, double number);

  CString name;
  _variant_t value;
};

// Runs `sql` on the connection with `values` bound to its placeholders in order (a text as a wide
// text parameter as long as its value, so no value is ever cut) and gives the rows in a recordset
// opened forward-only and read-only. COM failures are thrown.
_RecordsetPtr OpenBoundQuery(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values);

// Runs the change `sql` with `values` bound as OpenBoundQuery binds them, as a text command that
// returns no records; the number of rows it changed. COM failures are thrown.
long ExecuteBoundStatement(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values);
