/*
 * Sets the drawing scale and, on request, rescales the zones already drawn. ImpScala shows the
 * scale dialog and stores the scale in the document and in the drawing's scale record. It may then
 * call zavtReimpostaScala, which selects the zone objects and opens the zone database.
 * zavtReimpostaScala passes each entity to rescaleZone with the ratio from zoneScaleRatio.
 * rescaleZone finds the zone's code in a ZoneRecordCache built once per run and rescales the main
 * entity, and for a hatch also its members.
 */
#include "DrawingScaleCommand.h"

#include <afxwin.h>
#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include "DocData.h"
#include "DrawingScale.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvDictionaries.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "DvModuleResources.h"
#include "ImpScalaDialog.h"
#include "ZoneDatabase.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneRecordCache.h"
#include "ZoneRescale.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbhatch.h"
#include "dbobjptr.h"

namespace {

// Rescales the zone whose main entity is `id`. False, after the report, when the walk must stop.
bool rescaleZone(AcDbObjectId id, ZoneRecordCache& records, double k) {
  AcDbEntityPointer entity(id, AcDb::kForWrite);
  if (entity.openStatus() != Acad::eOk) {
    DvPrintErrorEs(entity.openStatus(), _T("couldn't open entity"));
    return false;
  }
  CString theme, code;
  Acad::ErrorStatus es = zavtGetXD(entity.object(), theme, code);
  if (es != Acad::eOk) {
    // The entity is closed before each report, so it is not held open for write while a message
    // box waits. Returning false makes zavtReimpostaScala leave the walk.
    entity.close();
    DvPrintErrorEs(es, _T("couldn't obtain Xdata"));
    return false;
  }
  const ZoneRecord* record = records.find(code);
  if (record == nullptr) {
    entity.close();
    DvMessageBox(MB_ICONERROR, _T("Manca il record per la zona \"%1\"."), code.GetString());
    return false;
  }
  // Only a hatch carries a member list. For any other entity one call does all the work, and an
  // entity rescaleZoneEntity cannot handle is reported without stopping the walk.
  if (AcDbHatch::cast(entity.object()) != nullptr) {
    AcDbObjectIdArray list;
    es = DvGetIdArray(entity.object(), kZoneEntitiesList, list);
    if (es != Acad::eOk) {
      entity.close();
      DvPrintErrorEs(es, _T("DvGetIdArray() failed on main entity"));
      return false;
    }
    // The main hatch is solid: its pattern scale only follows the rule, so that the zone is the
    // one drawn at the new scale.
    rescaleZoneEntity(entity.object(), ZonePlace::kMainEntity, *record, k);
    // The main id is passed again so rescaleZoneMembers skips it if it is in the list, since it
    // was rescaled just above.
    rescaleZoneMembers(zoneMembersOf(id, list), id, *record, k);
  } else if (!rescaleZoneEntity(entity.object(), ZonePlace::kMainEntity, *record, k)) {
    printUnsupportedZoneEntity(entity.object());
  }
  return true;
}

}  // namespace

void rescaleZoneMembers(const AcDbObjectIdArray& memberIds, AcDbObjectId mainId, const ZoneRecord& record, double k) {
  for (int i = 0; i < memberIds.length(); ++i) {
    if (memberIds[i] == mainId) continue;
    AcDbEntityPointer member(memberIds[i], AcDb::kForWrite);
    if (member.openStatus() == Acad::eNotThatKindOfClass) continue;
    if (member.openStatus() != Acad::eOk) {
      DvPrintErrorEs(member.openStatus(), _T("couldn't open entity"));
      continue;
    }
    if (!rescaleZoneEntity(member.object(), ZonePlace::kMember, record, k)) printUnsupportedZoneEntity(member.object());
  }
}

void zavtReimpostaScala(LPCTSTR tableName, double scale) {
  const double k = zoneScaleRatio(scale);
  ads_name zones = {0, 0};
  const int selected = selectZoneObjects(_T("_X"), zones);
  if (selected != RTNORM) {
    if (selected == RTCAN) DvCancelled(TRUE);
    return;
  }
  // The selection set is freed on every exit from here, including the early return, the break and
  // a COM error.
  const SelectionSetScope freed(zones);
  try {
    const _ConnectionPtr connection = NewZoneConnection();
    if (!OpenZoneDatabase(connection)) return;

    ZoneRecordCache records(connection, tableName);
    Adesk::Int32 length = 0;
    acedSSLength(zones, &length);
    // An entry whose name or object id cannot be obtained is skipped without a report.
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name zone = {0, 0};
      AcDbObjectId id;
      if (acedSSName(zones, i, zone) != RTNORM || acdbGetObjectId(id, zone) != Acad::eOk) continue;
      if (!rescaleZone(id, records, k)) break;
    }
    connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("zavtReimpostaScala"), error);
  }
}

void ImpScala() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  DvResourceOverride resources;

  CImpScalaDlg dialog(CWnd::FromHandle(GetActiveWindow()));
  dialog.m_scale = document->m_scale;
  if (dialog.DoModal() != IDOK) return;

  // The change line is printed only for a new value, but the scale record is written either way,
  // so a drawing without a record gets one.
  if (dialog.m_scale != document->m_scale) {
    acutPrintf(_T("\nCambio scala del disegno da 1:%d a 1:%d\n"), document->m_scale, dialog.m_scale);
    document->m_scale = dialog.m_scale;
  }
  const Acad::ErrorStatus es = setDwgScale(document->m_scale);
  if (es != Acad::eOk) DvPrintErrorEs(es, _T("setDwgScale() failed"));
  // When the dialog asks for it, zones are rescaled to the document's scale even if the scale did
  // not change.
  if (dialog.m_changeObjects != 0) zavtReimpostaScala(document->m_tableName, document->m_scale);
}
