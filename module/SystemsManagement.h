// The binding to the family's systems-management component ("ZavotrekGT.GestioneSistemi"): it is
// given the zone database's connection string, the zone table and the chooser's filters, runs its
// own user interface, and may answer with another zone table for the drawing.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

// True when the exchange ran without error, whatever the component answered (`tableName` is
// replaced only when it chose a table); false after an error box, `tableName` unchanged.
bool RunGestioneSistemi(const _ConnectionPtr& connection, CString& tableName, LPCTSTR system, LPCTSTR subsystem,
                        LPCTSTR kind);
