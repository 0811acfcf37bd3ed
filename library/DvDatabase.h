// Database and COM utilities over ADO: the tables of a database, whether a table or recordset has
// a column, typed reads of one field of the current record, the text and the box of a COM error,
// the colour of a colour text, and the one way a table or column name enters an SQL statement.
//
// Database errors are not status codes here: they travel as _com_error to the command, which
// shows them with DvComErrorBox captioned with its own name.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include "dbcolor.h"

// A table or column name as a bracketed identifier ("ZNT" -> "[ZNT]"). Neither Jet nor SQLite
// reads anything inside brackets as an escape, so an empty name or one that holds ']' cannot be
// written and raises _com_error(E_INVALIDARG) with a description naming it: no statement runs.
// Every statement the module builds writes its names through this; values are bound as parameters.
CString DvSqlName(LPCTSTR name);

// Appends the names of the database's user tables (no system tables, no views) in the order the
// provider lists them.
void DvGetTableNames(const _ConnectionPtr& connection, CStringArray& names);

// Whether the table has the column (compared without case). The table is opened read-only and
// forward-only through an "ADODB.Recordset", so its rows are not read; any failure to create that
// recordset is thrown.
bool DvTableHasField(const _ConnectionPtr& connection, LPCTSTR table, LPCTSTR column);
bool DvRecordsetHasField(const _RecordsetPtr& recordset, LPCTSTR column);

// Reads a column of the current record. NULL reads as 0.0, "", false and a colour whose method is
// None. Any other value is converted to the reader's type; a missing column or a value that cannot
// be converted prints "Dati non validi nel campo '<column>':" with the error's text on the command
// line and throws the error on.
void DvGetFieldReal(const _RecordsetPtr& recordset, LPCTSTR column, double& value);
void DvGetFieldString(const _RecordsetPtr& recordset, LPCTSTR column, CString& value);
void DvGetFieldBool(const _RecordsetPtr& recordset, LPCTSTR column, bool& value);
void DvGetFieldColor(const _RecordsetPtr& recordset, LPCTSTR column, AcCmColor& color);

// The text shown for a COM error: the system's message (left out for E_FAIL and E_UNEXPECTED),
// the description on the next line, then an empty line and "Origine: " with the source; the
// system's message alone when nothing else is known. Returns out's text.
LPCTSTR DvComErrorText(CString& out, const _com_error& error);

// The error box of every database and Excel command, captioned with the command's name.
void DvComErrorBox(LPCTSTR caption, const _com_error& error);

// A colour text as the zone table and the settings file hold it: "RGB:r,g,b" (these four
// characters exactly) is a true colour; anything else is a colour index or name. Returns the
// host parser's answer; the colour is unchanged when it fails.
bool DvColorFromName(AcCmColor& color, LPCTSTR text);
