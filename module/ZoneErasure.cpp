#include "ZoneErasure.h"

#include <tchar.h>

#include <vector>

#include "DvCommandLine.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "ZoneEntities.h"
#include "acedselection.h"
#include "adscodes.h"
#include "dbmain.h"

namespace {

// The entities of one zone, open for write together; each is closed when the set goes.
class OpenZone {
 public:
  OpenZone() = default;
  ~OpenZone() {
    for (AcDbEntity* entity : m_entities) entity->close();
  }
  OpenZone(const OpenZone&) = delete;
  OpenZone& operator=(const OpenZone&) = delete;

  // Opens the entity for write and keeps it. A member erased already (by hand) is passed over;
  // any other failure is the status.
  Acad::ErrorStatus add(AcDbObjectId id) {
    if (id.isNull()) return Acad::eOk;
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(entity, id, AcDb::kForWrite);
    if (status == Acad::eWasErased) return Acad::eOk;
    if (status != Acad::eOk) return status;
    m_entities.push_back(entity);
    return Acad::eOk;
  }

  // Erases every entity; one that refuses is reported and the others still go.
  void erase() {
    for (AcDbEntity* entity : m_entities) {
      const Acad::ErrorStatus status = entity->erase();
      if (status != Acad::eOk) DvPrintErrorEs(status, _T("erase() failed"));
    }
  }

 private:
  std::vector<AcDbEntity*> m_entities;
};

// Opens the main entity and every member for write before anything is erased, so that a zone is
// never half erased. On a failure everything opened is closed again and the status returned.
Acad::ErrorStatus openWholeZone(OpenZone& zone, AcDbObjectId mainId, const AcDbObjectIdArray& members) {
  Acad::ErrorStatus status = zone.add(mainId);
  for (int at = 0; status == Acad::eOk && at < members.length(); ++at) {
    if (members[at] != mainId) status = zone.add(members[at]);
  }
  return status;
}

enum class Resolved { Zone, NoZoneData, Failed };

// The zone of the picked entity: its main entity's id and members, and its code. Failed, after the
// resolver's message, when the entity leads to no main entity; NoZoneData, after the error box,
// when the main entity has no zone data.

Resolved resolveZone(const ads_name picked, AcDbObjectId& mainId, AcDbObjectIdArray& members, CString& code) {
  if (acdbGetObjectId(mainId, picked) != Acad::eOk) return Resolved::Failed;
  AcDbEntity* main = nullptr;
  if (getZoneMainEntity(main, mainId, members, AcDb::kForRead) != Acad::eOk) return Resolved::Failed;
  CString theme;
  const Acad::ErrorStatus status = zavtGetXD(main, theme, code);
  main->close();
  if (status == Acad::eOk) return Resolved::Zone;
  DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
  DvMessageBox(MB_ICONERROR,
               _T("L'oggetto non ha i dati estesi della zona.\nVerificare di aver selezionato l'oggetto corretto."));
  return Resolved::NoZoneData;
}

}  // namespace

void EraseZona() {
  for (;;) {
    ads_name picked;
    ads_point point;
    if (DvEntSel(_T("Selezionare un oggetto della zona"), picked, point, FALSE) != RTNORM) return;
    const DvPickHighlight highlight(picked);

    AcDbObjectId mainId;
    AcDbObjectIdArray members;
    CString code;
    const Resolved resolved = resolveZone(picked, mainId, members, code);
    if (resolved == Resolved::Failed) return;
    if (resolved == Resolved::NoZoneData) continue;

    OpenZone zone;
    const Acad::ErrorStatus status = openWholeZone(zone, mainId, members);
    if (status != Acad::eOk) {
      DvPrintErrorEs(status, _T("couldn't open zone member for write"));
      DvMessageBox(MB_ICONERROR,
                   _T("La zona \"%1\" non è stata cancellata: un suo oggetto non si può modificare ")
                   _T("(layer bloccato o oggetto in uso)."),
                   code.GetString());
      continue;
    }
    if (DvMessageBox(MB_ICONQUESTION | MB_YESNO, _T("Sei sicuro di voler cancellare questo oggetto?")) == IDYES) {
      zone.erase();
    }
  }
}
