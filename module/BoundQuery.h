// A read-only statement of the zone database whose values are bound to "?" placeholders, so that
// no value can change the statement.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include <vector>

// The value bound to one "?" placeholder, with the name its parameter gets.
struct BoundValue {
  CString name;
  CString value;
};

// Runs `sql` on the connection with `values` bound to its placeholders in order, each as a wide
// text parameter as long as its value (so no value is ever cut), and gives the rows in a recordset
// opened forward-only and read-only. COM failures are thrown.
_RecordsetPtr OpenBoundQuery(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values);
