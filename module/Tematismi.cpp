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
  if (rows->adoEOF) return;
  rows->MoveFirst();
  while (!rows->adoEOF) {
    CString code;
    DvGetFieldString(rows, _T("Zona"), code);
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

// Reads one selected entity into `entry` (id, code, extents) and groups it under its theme. False,
// after the report, when the entity or its Xdata cannot be read.
bool groupEntity(Tematismi& themes, AcDbObjectId id, ZoneError& entry) {
  entry.m_entity = id;
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) {
    DvPrintErrorEs(entity.openStatus(), _T("couldn't open entity"));
    return false;
  }
  CString theme;
  const Acad::ErrorStatus status = zavtGetXD(entity.object(), theme, entry.m_code);
  if (status != Acad::eOk) {
    entity.close();
    DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
    return false;
  }
  entry.m_extents = AcDbExtents();
  entity->getGeomExtents(entry.m_extents);

  Tematismo& group = themes[theme];
  if (AcDbBlockReference::cast(entity.object()) != nullptr) {
    group.blockRefs.append(id);
    entry.m_kind = _T('N');
  } else if (AcDbCurve::cast(entity.object()) != nullptr) {
    group.curves.append(id);
    entry.m_kind = _T('L');
  } else if (AcDbHatch::cast(entity.object()) != nullptr) {
    group.hatches.append(id);
    entry.m_kind = _T('P');
  } else {
    entry.m_kind = _T('?');
    acutPrintf(_T("*** unknown or unsupported entity: %s\n"), entity->isA()->name());
  }
  return true;
}

}  // namespace

bool Tematismi::load(LPCTSTR tableName) {
  try {
    _ConnectionPtr connection = NewZoneConnection();
    _RecordsetPtr rows;
    const HRESULT created = rows.CreateInstance(_T("ADODB.Recordset"), nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
    if (!OpenZoneDatabase(connection)) return false;
    CString sql;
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
  if (selectZoneObjects(_T("_X"), selection) != RTNORM) {
    DvMessageBox(MB_ICONERROR, _T("Non ci sono oggetti con i dati estesi di Zavotrek."));
    return false;
  }
  const SelectionSetScope freed(selection);
  Adesk::Int32 length = 0;
  acedSSLength(selection, &length);
  ZoneError entry;
  bool allRead = true;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name = {0, 0};
    AcDbObjectId id;
    if (acedSSName(selection, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
      DvPrintErrorEs(Acad::eInvalidInput, _T("couldn't open entity"));
      allRead = false;
      continue;
    }
    // A damaged entity is reported and passed over: the others are still checked.
    if (!groupEntity(*this, id, entry)) {
      allRead = false;
      continue;
    }
    if (datiZone.PLookup(entry.m_code) == nullptr) {
      entry.m_description.Empty();
      entry.m_error = kZoneNotInTable;
      errors.append(entry);
    }
  }
  return allRead;
}
