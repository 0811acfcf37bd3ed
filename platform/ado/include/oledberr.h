// The OLE DB error codes that the provider returns and the system tests for.
#pragma once

#include "winerror.h"

#define DB_E_PARAMNOTOPTIONAL ((HRESULT)0x80040E10L)
#define DB_E_ERRORSINCOMMAND ((HRESULT)0x80040E14L)
#define DB_E_INTEGRITYVIOLATION ((HRESULT)0x80040E2FL)
#define DB_E_NOTABLE ((HRESULT)0x80040E37L)
#define DB_SEC_E_PERMISSIONDENIED ((HRESULT)0x80040E09L)
// Authentication failed: the database's password was not given or is wrong.
#define DB_SEC_E_AUTH_FAILED ((HRESULT)0x80040E4DL)
