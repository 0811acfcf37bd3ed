// The zone database: the Jet database "Zavotrek.mdb" on the host's support path, opened by each
// command on a connection of its own, and the typed read of an optional column.
#pragma once

#include <comdef.h>
#include <msado15.h>
#include <windows.h>

// A new "ADODB.Connection" object for a command's own connection; a failure to create it is thrown.
_ConnectionPtr NewZoneConnection();

// Opens the caller's "ADODB.Connection" on the zone database (closing it first when it is open).
// False, after a box, when the file is not on the support path or refuses the password; any other
// failure of the open prints its result code and is thrown on. Prints the database's path when it
// opens.
bool OpenZoneDatabase(const _ConnectionPtr& connection);

// The column's value in the current record converted to `type`; false, without any message, when
// the column is missing, NULL, or does not convert.
bool GetFieldVariant(const _RecordsetPtr& recordset, LPCTSTR name, VARIANT& value, VARTYPE type);
