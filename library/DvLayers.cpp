/*
 * Creates and changes layer records of the working drawing. DvMkLayer opens the layer table for
 * read. It then either makes an existing record usable or has DvAddLayer add a CONTINUOUS record,
 * which setUpNewLayer fills with colour and linetype before it is closed. DvAddLayer upgrades the
 * table only around the add and downgrades it again, so the caller still owns a read-open table to
 * close. The setters open one record at a time for write and close it before returning, while
 * DvGetEntLayer and DvGetSSLayers only read.
 */
#include "DvLayers.h"

#include <memory>
#include <new>
#include <string>
#include <unordered_set>

#include "DvLinetypes.h"
#include "DvSymbolTables.h"
#include "acedads.h"
#include "acutads.h"
#include "acutmem.h"
#include "acutstr.h"

namespace {

// The linetype every new layer starts with, and the one used when DvMkLayer gets a null linetype.
constexpr wchar_t kContinuous[] = L"CONTINUOUS";

// Gives the new layer the linetype by name, loading it when the drawing lacks it. False when the
// linetype cannot be had.
bool giveLinetype(AcDbLayerTableRecord& layer, LPCTSTR linetype) {
  // The load's result is not needed here: the look-up on the next line decides whether the
  // linetype can be had.
  if (!DvHasLinetype(linetype)) DvLoadLinetype(linetype);
  AcDbObjectId linetypeId;
  if (DvGetLinetype(linetype, linetypeId) != Acad::eOk) return false;
  return layer.setLinetypeObjectId(linetypeId) == Acad::eOk;
}

// Fills in the layer just added.
void setUpNewLayer(AcDbLayerTableRecord& layer, LPCTSTR name, const AcCmColor* color, LPCTSTR linetype, bool verbose) {
  // The report forms one line: the name here, the colour and the linetype appended only when they
  // were really set, and the newline at the end.
  if (verbose) acutPrintf(L"\nCreazione - Layer >%s<", name);
  if (color != nullptr && layer.setColor(*color) == Acad::eOk && verbose) {
    acutPrintf(L" Colore >%s<", color->colorNameForDisplay());
  }
  // With an empty name the look-up is skipped and the layer keeps the CONTINUOUS that DvAddLayer
  // gave it; a failed linetype also leaves CONTINUOUS.
  if (linetype == nullptr) linetype = kContinuous;
  if (*linetype != L'\0') {
    if (giveLinetype(layer, linetype)) {
      if (verbose) acutPrintf(L" Tipo di linea >%s<", linetype);
    } else {
      // Only a warning: the layer stays added, and the caller still gets eOk.
      MessageBeep(MB_ICONHAND);
      acutPrintf(L"\nTipo di linea %s non definito!\n", linetype);
    }
  }
  if (verbose) acutPrintf(L"\n");
}

// Switches the layer on, thaws and unlocks it, each only when needed.
Acad::ErrorStatus makeUsable(AcDbObjectId layerId) {
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(layer, layerId, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  // Each flag is written only when set, so an already usable layer is opened for write yet left as
  // it was.
  if (layer->isOff()) layer->setIsOff(false);
  if (layer->isFrozen()) layer->setIsFrozen(false);
  if (layer->isLocked()) layer->setIsLocked(false);
  layer->close();
  return Acad::eOk;
}

// Opens the named layer for write and applies `change` to it.
template <class Change>
Acad::ErrorStatus changeLayer(LPCTSTR name, Change change) {
  AcDbLayerTableRecord* layer = nullptr;
  // A missing layer or a failed open returns that status, and `change` is not called; otherwise
  // the record is closed before the change's status is returned.
  const Acad::ErrorStatus status = DvGetLayer(name, layer, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  const Acad::ErrorStatus changed = change(*layer);
  layer->close();
  return changed;
}

}  // namespace

Acad::ErrorStatus DvMkLayer(LPCTSTR name, const AcCmColor* color, LPCTSTR linetype, bool verbose) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus status = database->getLayerTable(table, AcDb::kForRead);
  if (status != Acad::eOk) return status;

  AcDbObjectId existing;
  // An existing layer is only made usable; the colour, linetype and verbose arguments apply to new
  // layers alone.
  if (table->getAt(name, existing) == Acad::eOk) {
    status = makeUsable(existing);
  } else {
    AcDbLayerTableRecord* layer = nullptr;
    // On success the record comes back open for write, and the table is open for read again until
    // it is closed below.
    status = DvAddLayer(name, table, layer);
    if (status == Acad::eOk) {
      setUpNewLayer(*layer, name, color, linetype, verbose);
      layer->close();
    }
  }
  // The table is closed on every path once it has been opened, whichever branch ran.
  table->close();
  return status;
}

Acad::ErrorStatus DvAddLayer(LPCTSTR name, AcDbLayerTable* table, AcDbLayerTableRecord*& record) {
  // Reset first, so every failure path hands back null.
  record = nullptr;
  AcDbObjectId continuous;
  // CONTINUOUS is looked up before the upgrade, so a failure here leaves the table as the caller
  // opened it.
  Acad::ErrorStatus status = DvGetLinetype(kContinuous, continuous);
  if (status != Acad::eOk) {
    acutPrintf(L"*** DvGetLinetype(LT_CONTINUOUS, id) failed (es=%s)\n", acadErrorStatusText(status));
    return status;
  }
  status = table->upgradeOpen();
  if (status != Acad::eOk) return status;

  // The unique_ptr deletes the record if setName or add fails; it is released only once the
  // database owns it.
  std::unique_ptr<AcDbLayerTableRecord> layer(new (std::nothrow) AcDbLayerTableRecord());
  if (!layer) {
    status = Acad::eOutOfMemory;
  } else if ((status = layer->setName(name)) != Acad::eOk) {
    acutPrintf(L"*** pLayer->setName(\"%s\") failed (es=%s)\n", name != nullptr ? name : L"",
               acadErrorStatusText(status));
  } else {
    layer->setLinetypeObjectId(continuous);
    status = table->add(layer.get());
    if (status != Acad::eOk) {
      acutPrintf(L"*** pTable->add(pLayer) failed (es=%s)\n", acadErrorStatusText(status));
    } else {
      record = layer.release();  // the database's now, open for write
    }
  }
  // Reached on every path after a successful upgrade, so the caller finds the table open for read
  // again.
  table->downgradeOpen();
  return status;
}

Acad::ErrorStatus DvPutOnLayer(AcDbEntity* entity, LPCTSTR layer) {
  // Nothing is created for a null or empty name, and the entity keeps its layer.
  if (layer == nullptr || *layer == L'\0') return Acad::eOk;
  const Acad::ErrorStatus status = DvMkLayer(layer);
  // setLayer runs only when the layer could be made usable.
  return status != Acad::eOk ? status : entity->setLayer(layer);
}

Acad::ErrorStatus DvSetLayerOff(LPCTSTR name, bool off) {
  return changeLayer(name, [off](AcDbLayerTableRecord& layer) {
    layer.setIsOff(off);
    return Acad::eOk;
  });
}

Acad::ErrorStatus DvSetLayerPlottable(LPCTSTR name, bool plottable) {
  return changeLayer(name, [plottable](AcDbLayerTableRecord& layer) { return layer.setIsPlottable(plottable); });
}

bool DvSetLayersOn(LPCTSTR wildcard, bool on) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return false;
  AcDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbLayerTableIterator* opened = nullptr;
  if (table->newIterator(opened) != Acad::eOk || opened == nullptr) {
    table->close();
    return false;
  }
  const std::unique_ptr<AcDbLayerTableIterator> iterator(opened);
  bool matched = false;
  for (; !iterator->done(); iterator->step()) {
    AcDbLayerTableRecord* layer = nullptr;
    if (iterator->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
    // Only the layers that match are opened for write, so the others stay untouched.
    if (acutWcMatchEx(layer->nameText().c_str(), wildcard, true) == RTNORM && layer->upgradeOpen() == Acad::eOk) {
      layer->setIsOff(!on);
      matched = true;
    }
    // Every record opened is closed, changed or not.
    layer->close();
  }
  table->close();
  // False both when the table cannot be walked and when no layer matched.
  return matched;
}

Acad::ErrorStatus DvGetEntLayer(const ads_name entity, CString& layer) {
  AcDbObjectId id;
  Acad::ErrorStatus status = acdbGetObjectId(id, entity);
  if (status != Acad::eOk) return status;
  AcDbEntity* opened = nullptr;
  status = acdbOpenAcDbEntity(opened, id, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  // The returned name is copied into the CString before its buffer is freed.
  ACHAR* name = opened->layer();
  layer = name;
  acutDelString(name);
  opened->close();
  return Acad::eOk;
}

bool DvGetSSLayers(const ads_name selectionSet, CStringArray& names) {
  Adesk::Int32 length = 0;
  if (acedSSLength(selectionSet, &length) != RTNORM) return false;
  // The names held, folded, so that a large set costs one look-up per entity.
  std::unordered_set<std::wstring> held;
  // The name is taken by value, so MakeUpper leaves the caller's strings as they were.
  const auto folded = [](CString name) { return std::wstring(name.MakeUpper().GetString()); };
  // Names already in the array seed the set: if it holds "Muri", an entity on "MURI" adds nothing.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) held.insert(folded(names[i]));
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity = {0, 0};
    CString layer;
    if (acedSSName(selectionSet, i, entity) != RTNORM || DvGetEntLayer(entity, layer) != Acad::eOk) {
      acutPrintf(L"*** Problema parziale con un layer! ***\n");
      continue;
    }
    // The first spelling met of each layer is the one appended; the function still returns true
    // when some entities were passed over.
    if (held.insert(folded(layer)).second) names.Add(layer);
  }
  return true;
}
