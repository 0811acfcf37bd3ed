// The user scale-factor columns of the zone table: "DFS<digit>U", "ScalaBloccoU" and
// "TipoLineaScalaU" (compared without case). NULL in them means that the person set no factor.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

// Whether the column is one of the user scale-factor columns (one digit only between DFS and U).
bool isUserScaleColumn(LPCTSTR column);

// The statement that sets every user scale-factor column of the table to NULL in every row, the
// columns in the table's order, table and columns written by DvSqlName; the caller may append a
// condition. False, no statement, when the table has no such column. COM failures (the table
// cannot be opened, or its name cannot be written as an identifier) are thrown.
bool BuildUserScaleReset(const _ConnectionPtr& connection, LPCTSTR tableName, CString& statement);
