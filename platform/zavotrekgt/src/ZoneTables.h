// The zone database as the component sees it: opened from the connection string it is given,
// with the family's zone database key, and the names of its user tables.
#pragma once

#include <msado15.h>

#include <string>
#include <vector>

namespace zavotrekgt {

// A new connection, open on the database that `connectionString` names. ADO's errors are thrown
// as _com_error (a refused key as DB_SEC_E_AUTH_FAILED).
_ConnectionPtr openZoneDatabase(const std::wstring& connectionString);

// The file the connection is open on ("Data Source").
std::wstring dataSourceOf(const _ConnectionPtr& connection);

// The user tables (no system tables, no views), in the order the provider lists them.
std::vector<std::wstring> userTableNames(const _ConnectionPtr& connection);

}  // namespace zavotrekgt
