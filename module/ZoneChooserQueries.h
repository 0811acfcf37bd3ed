// The zone table as the zone chooser reads it: the systems and subsystems of one kind of zone and
// the zones under those filters. Each query is a forward-only, read-only recordset on the caller's
// connection; the table name goes in as a bracketed identifier (DvSqlName) and every value as a
// bound parameter, so no value can change a statement. COM failures are thrown.
#pragma once

#include <comdef.h>
#include <msado15.h>
#include <windows.h>

// The order of the zone list: by code or by description, ascending or descending.
enum class ZoneListOrder { ByCode, ByDescription };

// Distinct Sistema of the rows whose Tipologia is `kind`, ascending.
_RecordsetPtr QueryZoneSystems(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind);

// Distinct SottoSistema of the rows of `kind` (and of `system` when it is not empty), ascending.
_RecordsetPtr QueryZoneSubsystems(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind, LPCTSTR system);

// Zona, Descrizione, AttReq and NomeBlocco of the rows of `kind`, of `system` and `subsystem`
// when they are not empty, in the order asked.
_RecordsetPtr QueryZoneList(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind, LPCTSTR system,
                            LPCTSTR subsystem, ZoneListOrder order, bool ascending);
