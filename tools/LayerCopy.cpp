#include "LayerCopy.h"

#include <tchar.h>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDlgSymTb.h"
#include "DvDrawOrder.h"
#include "DvLayers.h"
#include "DvModuleResources.h"
#include "DvSSChangeProps.h"
#include "DvSSGetNoLocked.h"
#include "DvSysVars.h"
#include "OwnedSelectionSet.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbmain.h"

namespace {

// An object whose layer cannot be changed must not be copied: its copy would
// stay behind as a duplicate on the same layer. The status of opening it for
// write.
Acad::ErrorStatus probeForWrite(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
  if (es == Acad::eOk) entity->close();
  return es;
}

// One cycle's objects to copy: those of the selection not on the target layer
// whose layer can be changed; `unchangeable` counts those that are not on it
// but cannot be changed.
void chooseSources(const ads_name selection, LONG selected, LPCTSTR target, ads_name toCopy,
                   AcDbObjectIdArray& sourceIds, LONG& unchangeable) {
  for (LONG index = 0; index < selected; ++index) {
    ads_name entity;
    CString layer;
    AcDbObjectId id;
    if (acedSSName(selection, index, entity) != RTNORM || DvGetEntLayer(entity, layer) != Acad::eOk ||
        layer.CompareNoCase(target) == 0 || acdbGetObjectId(id, entity) != Acad::eOk) {
      continue;
    }
    if (probeForWrite(id) != Acad::eOk) {
      ++unchangeable;
      continue;
    }
    acedSSAdd(entity, toCopy, toCopy);
    sourceIds.append(id);
  }
}

}  // namespace

void copyToLayer(LPCTSTR target) {
  AcDbObjectIdArray movedIds;
  movedIds.setGrowLength(8);
  for (;;) {
    OwnedSet selection;
    if (DvSSGetNoLocked(nullptr, nullptr, nullptr, nullptr, selection.name()) != RTNORM) return;
    selection.hold();

    DvUndoBegin();
    Adesk::Int32 length = 0;
    acedSSLength(selection.name(), &length);
    const LONG selected = length;
    OwnedSet toCopy;
    if (acedSSAdd(nullptr, nullptr, toCopy.name()) == RTNORM) toCopy.hold();
    AcDbObjectIdArray sourceIds;
    LONG unchanged = 0;
    chooseSources(selection.name(), selected, target, toCopy.name(), sourceIds, unchanged);
    if (!sourceIds.isEmpty()) {
      // In place: the origin as base point and as second point.
      const ads_point origin = {0.0, 0.0, 0.0};
      acedCommand(RTSTR, _T("_.COPY"), RTPICKS, toCopy.name(), RTSTR, _T(""), RT3DPOINT, origin, RT3DPOINT, origin,
                  RTNONE);
      unchanged += DvSSChangeProps(toCopy.name(), target, nullptr, nullptr);
    }
    acutPrintf(_T("N. oggetti originali: %ld - Copiati: %ld su layer %s"), selected, selected - unchanged, target);
    movedIds.append(sourceIds);
    DvSendObjBT(movedIds, kDvToTop);
    DvUndoEnd();
  }
}

void LayerCpy() {
  CDocData* data = CurDocData();
  if (data == nullptr) return;
  if (data->m_layerCpyLayer.IsEmpty()) data->m_layerCpyLayer = DvGetVarString(_T("CLAYER"));

  CString question;
  question.Format(_T("Layer: \"%s\" - Cambiare?"), data->m_layerCpyLayer.GetString());
  const int answer = DvGetYesNo(question, RTNIL);
  if (answer == RTCAN) {
    DvCancelled(TRUE);
    return;
  }
  if (answer == RTT) {
    const DvResourceOverride resources;
    CDlgLayer picker(data->m_layerCpyLayer, 0, CWnd::FromHandle(GetActiveWindow()));
    if (picker.DoModal() != IDOK) return;
    data->m_layerCpyLayer = picker.m_name;
  }
  copyToLayer(data->m_layerCpyLayer);
}
