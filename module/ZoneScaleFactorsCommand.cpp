// The factors shown are relative to the zone table's 1:2000 values: the hatch factor is the user
// factor DFSnU, the linetype factor TipoLineaScala x TipoLineaScalaU and the block factor the
// block's scale at 1:2000. Table and drawing never disagree: every entity of the zone is opened
// for write before anything is changed, and the table is written before the entities are; when one
// of them fails, nothing is changed.
#include "ZoneScaleFactorsCommand.h"

#include <afxwin.h>
#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include <cmath>
#include <vector>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "DvModuleResources.h"
#include "ModFSZonaDialog.h"
#include "ZoneDatabase.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneFactorSave.h"
#include "ZoneLookup.h"
#include "ZoneRecord.h"
#include "ZoneRescale.h"
#include "ZoneScaleRule.h"
#include "acedads.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbhatch.h"
#include "dbobjptr.h"

namespace {

const TCHAR kSolidPattern[] = _T("SOLID");
const TCHAR kCaption[] = _T("ModFSZona");

// The picked zone: its main entity's id, its members (empty for a linear or point zone), code and
// record.
struct PickedZone {
  AcDbObjectId mainId;
  AcDbObjectIdArray members;
  CString code;
  bool hasRecord = false;
  ZoneRecord record;

  bool polygonal() const { return !members.isEmpty(); }
  // A block of the zone is its centroid, or the point zone's own block.
  ZoneScaled blockKind() const { return polygonal() ? ZoneScaled::kCentroidBlock : ZoneScaled::kPointBlock; }
};

// The zone's entities kept open for write until the scope ends.
class OpenedForWrite {
 public:
  OpenedForWrite() = default;
  ~OpenedForWrite() {
    for (AcDbEntity* entity : m_entities) entity->close();
  }
  OpenedForWrite(const OpenedForWrite&) = delete;
  OpenedForWrite& operator=(const OpenedForWrite&) = delete;

  // Opens every entity the zone's factors change; false, after the report, when one cannot be
  // (what was opened is closed again unchanged). Erased members and ids of no entity are no part
  // of the drawn zone and are passed over.
  bool open(const PickedZone& zone) {
    if (!zone.polygonal()) return add(zone.mainId);
    for (int i = 0; i < zone.members.length(); ++i) {
      if (zone.members[i] != zone.mainId && !add(zone.members[i])) return false;
    }
    return true;
  }

  const std::vector<AcDbEntity*>& entities() const { return m_entities; }

 private:
  bool add(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForWrite);
    if (es == Acad::eWasErased || es == Acad::eNotThatKindOfClass) return true;
    if (es != Acad::eOk) {
      DvPrintErrorEs(es, _T("couldn't open entity"));
      return false;
    }
    m_entities.push_back(entity);
    return true;
  }

  std::vector<AcDbEntity*> m_entities;
};

// The entity's value joined into the dialog's factors. False, after the unsupported-entity line,
// for an entity of no kind the factors know.
bool collectFactor(const AcDbEntity* entity, const PickedZone& zone, double k, CModFSZonaDlg& dialog) {
  if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) {
    mergeScaleFactor(dialog.m_blockFactor, reference->scaleFactors().sx / k);
  } else if (const AcDbCurve* curve = AcDbCurve::cast(entity)) {
    mergeScaleFactor(dialog.m_lineFactor, curve->linetypeScale() / k);
  } else if (const AcDbHatch* hatch = AcDbHatch::cast(entity)) {
    if (CString(hatch->patternName()) == kSolidPattern) return true;
    const int row = zone.record.m_patterns.findZonePattern(hatch->patternName(), 0);
    const double base =
        zoneBaseFactor(zone.record, ZoneScaled::kPatternHatch, row >= 0 ? &zone.record.m_patterns[row] : nullptr);
    mergeScaleFactor(dialog.m_hatchFactor, hatch->patternScale() / (base * k));
  } else {
    printUnsupportedZoneEntity(entity);
    return false;
  }
  return true;
}

// The factors of the zone's entities, opened for read. False when the command must end (a zone
// without members whose main entity has no factor).
bool collectFactors(const PickedZone& zone, const AcDbEntity* mainEntity, double k, CModFSZonaDlg& dialog) {
  if (!zone.polygonal()) return collectFactor(mainEntity, zone, k, dialog);
  for (int i = 0; i < zone.members.length(); ++i) {
    if (zone.members[i] == zone.mainId) continue;
    AcDbEntityPointer member(zone.members[i], AcDb::kForRead);
    if (member.openStatus() == Acad::eWasErased || member.openStatus() == Acad::eNotThatKindOfClass) continue;
    if (member.openStatus() != Acad::eOk) {
      DvPrintErrorEs(member.openStatus(), _T("couldn't open entity"));
      break;
    }
    collectFactor(member.object(), zone, k, dialog);
  }
  return true;
}

// The user factors that draw the zone's entities at the dialog's factors; a factor that is not
// positive stays 0 (left alone).
ZoneUserFactors userFactorsOf(const CModFSZonaDlg& dialog, const PickedZone& zone) {
  ZoneUserFactors factors;
  if (dialog.m_hatchFactor > 0.0) factors.hatch = dialog.m_hatchFactor;
  if (dialog.m_lineFactor > 0.0) {
    factors.line = dialog.m_lineFactor / zoneBaseFactor(zone.record, ZoneScaled::kCurve, nullptr);
  }
  if (dialog.m_blockFactor > 0.0) {
    factors.block = dialog.m_blockFactor / zoneBaseFactor(zone.record, zone.blockKind(), nullptr);
  }
  for (double* factor : {&factors.hatch, &factors.line, &factors.block}) {
    if (!std::isfinite(*factor)) *factor = 0.0;
  }
  return factors;
}

// The zone's record with the new user factors, and which kinds of entity change.
ZoneRecord recordWith(const ZoneRecord& record, const ZoneUserFactors& factors, ZoneRescaleKinds& kinds) {
  ZoneRecord changed = record;
  kinds.hatches = factors.hatch > 0.0;
  kinds.curves = factors.line > 0.0;
  kinds.blocks = factors.block > 0.0;
  kinds.unmatchedHatchFactor = factors.hatch;
  if (kinds.hatches) {
    for (int i = 0; i < changed.m_patterns.length(); ++i) changed.m_patterns[i].m_scaleU = factors.hatch;
  }
  if (kinds.curves) changed.m_lineTypeScaleU = factors.line;
  if (kinds.blocks) changed.m_blockScaleU = factors.block;
  return changed;
}

// The zone's record with no user factor: every entity back to the table's base factors.
ZoneRecord recordWithoutUserFactors(const ZoneRecord& record) {
  ZoneRecord base = record;
  for (int i = 0; i < base.m_patterns.length(); ++i) base.m_patterns[i].m_scaleU = 1.0;
  base.m_lineTypeScaleU = 1.0;
  base.m_blockScaleU = 1.0;
  return base;
}

void applyFactors(const OpenedForWrite& opened, const PickedZone& zone, const ZoneRecord& record, double k,
                  const ZoneRescaleKinds& kinds) {
  const ZonePlace place = zone.polygonal() ? ZonePlace::kMember : ZonePlace::kMainEntity;
  for (AcDbEntity* entity : opened.entities()) {
    if (!rescaleZoneEntity(entity, place, record, k, kinds)) printUnsupportedZoneEntity(entity);
  }
}

// Reads the picked zone: main entity, members, code, record; fills the dialog. False when the
// command ends (the failing step reported itself).
bool readPickedZone(const ads_name picked, const _ConnectionPtr& connection, LPCTSTR tableName, double k,
                    PickedZone& zone, CModFSZonaDlg& dialog, bool& databaseOpen) {
  if (acdbGetObjectId(zone.mainId, picked) != Acad::eOk) return false;
  AcDbEntity* opened = nullptr;
  if (getZoneMainEntity(opened, zone.mainId, zone.members, AcDb::kForRead) != Acad::eOk) return false;
  AcDbEntityPointer mainEntity;
  mainEntity.acquire(opened);

  CString theme;
  const Acad::ErrorStatus es = zavtGetXD(mainEntity.object(), theme, zone.code);
  if (es != Acad::eOk) {
    mainEntity.close();
    DvPrintErrorEs(es, _T("couldn't obtain Xdata"));
    return false;
  }
  dialog.m_zona = zone.code;

  databaseOpen = OpenZoneDatabase(connection);
  if (!databaseOpen) return false;
  const _RecordsetPtr found = LookupZoneRecord(connection, tableName, zone.code);
  zone.hasRecord = !found->EndOfFile;
  if (zone.hasRecord) zone.record.ReadZoneRecord(found);
  found->Close();
  dialog.m_descrizione = zone.record.m_description;

  return collectFactors(zone, mainEntity.object(), k, dialog);
}

// The table first, then the drawing; a COM error of the table leaves the drawing as it was.
void changeZone(const PickedZone& zone, const CModFSZonaDlg& dialog, const _ConnectionPtr& connection,
                LPCTSTR tableName, double k) {
  OpenedForWrite opened;
  if (!opened.open(zone)) return;

  ZoneRescaleKinds kinds;
  ZoneRecord drawn;
  if (dialog.m_reset != 0) {
    resetZoneUserFactors(connection, tableName, zone.code);
    drawn = recordWithoutUserFactors(zone.record);
  } else {
    const ZoneUserFactors factors = userFactorsOf(dialog, zone);
    if (dialog.m_save != 0) {
      if (zone.hasRecord) {
        saveZoneUserFactors(connection, tableName, zone.code, zone.record, factors);
      } else {
        DvMessageBox(MB_ICONERROR, _T("Manca il record per la zona \"%1\"."), zone.code.GetString());
      }
    }
    drawn = recordWith(zone.record, factors, kinds);
  }
  applyFactors(opened, zone, drawn, k, kinds);
}

}  // namespace

void ModFSZona() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  DvResourceOverride resources;
  CModFSZonaDlg dialog(CWnd::FromHandle(GetActiveWindow()));
  const double k = zoneScaleRatio(document);

  ads_name picked = {0, 0};
  ads_point point;
  const int status = DvEntSel(_T("Selezionare un oggetto della zona"), picked, point, TRUE);
  if (status != RTNORM) {
    if (status == RTCAN) DvCancelled(TRUE);
    return;
  }

  try {
    const _ConnectionPtr connection = NewZoneConnection();
    PickedZone zone;
    bool databaseOpen = false;
    {
      const DvPickHighlight highlight(picked);
      const bool read = readPickedZone(picked, connection, document->m_tableName, k, zone, dialog, databaseOpen);
      if (!read) {
        if (databaseOpen) connection->Close();
        return;
      }
    }
    if (dialog.DoModal() == IDOK) changeZone(zone, dialog, connection, document->m_tableName, k);
    connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(kCaption, error);
  }
}
