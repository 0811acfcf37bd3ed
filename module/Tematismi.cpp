/*
 * Builds a Tematismi in two passes: load reads every row of the zone table through ADO into
 * datiZone, and scan selects the drawing's zone objects and sorts each by its Xdata theme and by
 * its class into blockRefs, curves or hatches. scan checks codes against datiZone, so without a
 * load first every grouped object is reported as not in the table. Every entry appended to errors
 * comes from one ZoneError reused across the loop and refilled by groupEntity for each entity.
 */
#include "Tematismi.h"

#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "ZoneDatabase.h"
#include "ZoneEntities.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbhatch.h"
#include "dbmain.h"
#include "dbobjptr.h"
#include "rxclass.h"

namespace {

void readZoneRows(DatiZone& zones, const _RecordsetPtr& rows) {
  // An empty result leaves zones untouched; otherwise the cursor is moved back to the first row
  // before the walk.
  if (rows->adoEOF) return;
  rows->MoveFirst();
  while (!rows->adoEOF) {
    CString code;
    DvGetFieldString(rows, _T("Zona"), code);
    // operator[] adds the code or returns its existing row, so a repeated code has its fields
    // overwritten by the later row.
    DatiZona& zone = zones[code];
    DvGetFieldString(rows, _T("Descrizione"), zone.Descrizione);
    DvGetFieldString(rows, _T("NomeBlocco"), zone.NomeBlocco);
    DvGetFieldBool(rows, _T("AttReq"), zone.AttReq);
    if (zone.Descrizione.IsEmpty()) {
      acutPrintf(_T("Zona \"%s\" con descrizione vuota\n"), code.GetString());
      zone.Descrizione = _T("?");
    }
    rows->MoveNext();
  }
}

// The zone kind of a zone object by its class: 'N' a block reference, 'L' a curve, 'P' a hatch,
// '?' an entity of no zone kind.
ACHAR kindOfZoneObject(const AcDbEntity* entity) {
  // The first class that matches decides the kind, tested in this order.
  if (AcDbBlockReference::cast(entity) != nullptr) return kZoneKindPoint;
  if (AcDbCurve::cast(entity) != nullptr) return kZoneKindLinear;
  if (AcDbHatch::cast(entity) != nullptr) return kZoneKindPolygonal;
  return _T('?');
}

// The counter is returned by reference so the caller increments it in place; '?' and any other
// letter land in other.
long& unreadableCountOf(UnreadableZoneObjects& unreadable, ACHAR kind) {
  switch (kind) {
    case kZoneKindPoint: return unreadable.point;
    case kZoneKindLinear: return unreadable.linear;
    case kZoneKindPolygonal: return unreadable.polygonal;
    default: return unreadable.other;
  }
}

enum class Grouped { kGrouped, kNotOpened, kUnreadableXdata };

// Reads one selected entity into `entry` (id, kind, code, extents) and, when its zone Xdata can be
// read, groups it under its theme. The failures are reported on the command line.
Grouped groupEntity(Tematismi& themes, AcDbObjectId id, ZoneError& entry) {
  entry.m_entity = id;
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) {
    DvPrintErrorEs(entity.openStatus(), _T("couldn't open entity"));
    return Grouped::kNotOpened;
  }
  entry.m_kind = kindOfZoneObject(entity.object());
  // The extents are reset first, so an entity whose extents cannot be computed does not carry the
  // previous entity's.
  entry.m_extents = AcDbExtents();
  entity->getGeomExtents(entry.m_extents);
  CString theme;
  const Acad::ErrorStatus status = zavtGetXD(entity.object(), theme, entry.m_code);
  if (status != Acad::eOk) {
    entity.close();
    DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
    // Code and description are emptied because entry is reused from the previous entity; the error
    // text is kUnreadableXdata, ": " and the status text.
    entry.m_code.Empty();
    entry.m_description.Empty();
    entry.m_error = CString(kUnreadableXdata) + _T(": ") + acadErrorStatusText(status);
    return Grouped::kUnreadableXdata;
  }

  // The theme's group is created on first use.
  Tematismo& group = themes[theme];
  switch (entry.m_kind) {
    case kZoneKindPoint: group.blockRefs.append(id); break;
    case kZoneKindLinear: group.curves.append(id); break;
    case kZoneKindPolygonal: group.hatches.append(id); break;
    // An entity of no zone kind still gets its theme group created but lands in no array, and
    // counts as grouped.
    default: acutPrintf(_T("*** unknown or unsupported entity: %s\n"), entity->isA()->name()); break;
  }
  return Grouped::kGrouped;
}

}  // namespace

bool Tematismi::load(LPCTSTR tableName) {
  try {
    _ConnectionPtr connection = NewZoneConnection();
    _RecordsetPtr rows;
    const HRESULT created = rows.CreateInstance(_T("ADODB.Recordset"), nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
    // When the database does not open, false is returned at once; the connection and recordset are
    // released by their smart pointers.
    if (!OpenZoneDatabase(connection)) return false;
    CString sql;
    // The table name goes through DvSqlName, which throws for a name it cannot write; the catch
    // below shows that in the box.
    sql.Format(_T("SELECT * FROM %s"), DvSqlName(tableName).GetString());
    rows->Open(_variant_t(sql), _variant_t(static_cast<IDispatch*>(connection), true), adOpenStatic, adLockReadOnly,
               adCmdText);
    acutPrintf(_T("Tabella: %s\n"), tableName);
    readZoneRows(datiZone, rows);
    rows->Close();
    connection->Close();
    return true;
  } catch (const _com_error& error) {
    DvComErrorBox(_T("Caricamento Tematismi"), error);
    return false;
  }
}

bool Tematismi::scan(AcArray<ZoneError>& errors) {
  ads_name selection = {0, 0};
  // Any result other than RTNORM ends the scan after the box, with nothing grouped and nothing
  // appended.
  if (selectZoneObjects(_T("_X"), selection) != RTNORM) {
    DvMessageBox(MB_ICONERROR, _T("Non ci sono oggetti con i dati estesi di Zavotrek."));
    return false;
  }
  // The scope frees the selection set on every way out of scan.
  const SelectionSetScope freed(selection);
  Adesk::Int32 length = 0;
  acedSSLength(selection, &length);
  ZoneError entry;
  bool allRead = true;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name = {0, 0};
    AcDbObjectId id;
    // An entity that cannot be named or turned into an id is only reported and makes the result
    // false; it gets no entry in errors.
    if (acedSSName(selection, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
      DvPrintErrorEs(Acad::eInvalidInput, _T("couldn't open entity"));
      allRead = false;
      continue;
    }
    // A damaged entity is reported and passed over: the others are still checked. One whose zone
    // Xdata cannot be read is a zone object all the same: it is listed and counted under its kind.
    const Grouped grouped = groupEntity(*this, id, entry);
    if (grouped == Grouped::kUnreadableXdata) {
      ++unreadableCountOf(unreadable, entry.m_kind);
      errors.append(entry);
    }
    if (grouped != Grouped::kGrouped) {
      allRead = false;
      continue;
    }
    // PLookup is exact, case included; entry still holds this entity's id, kind, code and extents
    // as groupEntity left them.
    if (datiZone.PLookup(entry.m_code) == nullptr) {
      entry.m_description.Empty();
      entry.m_error = kZoneNotInTable;
      errors.append(entry);
    }
  }
  return allRead;
}
