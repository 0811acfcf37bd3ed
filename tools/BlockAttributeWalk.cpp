/*
 * Walks the block references of a selection set and the attributes of one reference for the
 * block-attribute commands. Each object is opened through an AcDbObjectPointer, so it is closed
 * when the pointer is closed or goes out of scope. forEachBlockReference handles the meter and the
 * user break, and hands each open reference to the caller's visitor. The commands' visitors then
 * call forEachAttribute on that reference.
 */
#include "BlockAttributeWalk.h"

#include <tchar.h>

#include <memory>

#include "DvCommandLine.h"
#include "DvProgressMeter.h"
#include "acedselection.h"
#include "dbobjptr.h"

void forEachBlockReference(const ads_name set, long count, const std::function<bool(AcDbBlockReference&)>& visit,
                           const std::function<void(const ads_name)>& afterMatch) {
  DvProgressMeter meter;
  meter.start(_T("Elaborazione..."), 0, static_cast<int>(count));
  // The index is also the meter position, so the meter's range 0..count follows the set.
  for (long index = 0; index < count; ++index) {
    // A pending break ends the walk here: later references are neither visited nor passed to
    // afterMatch.
    if (DvUserBreak(1)) {
      DvCancelled(FALSE);
      return;
    }
    meter.setPos(static_cast<int>(index));
    ads_name entity;
    // A name that cannot be read is skipped without a message, unlike a reference that does not
    // open.
    if (acedSSName(set, static_cast<Adesk::Int32>(index), entity) != RTNORM) continue;
    AcDbObjectId referenceId;
    acdbGetObjectId(referenceId, entity);
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) {
      DvPrintErrorEs(reference.openStatus(), _T("couldn't open block reference"));
      continue;
    }
    const bool matched = visit(*reference);
    // Closed before afterMatch, so the callback never meets the reference still open for read.
    reference.close();
    if (matched && afterMatch) afterMatch(entity);
  }
  meter.complete();
  meter.stop();
}

void forEachAttribute(const AcDbBlockReference& reference, AcDb::OpenMode mode,
                      const std::function<bool(AcDbAttribute&)>& visit) {
  const std::unique_ptr<AcDbObjectIterator> attributes(reference.attributeIterator());
  // Without an iterator, visit is never called.
  if (attributes == nullptr) return;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), mode);
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      continue;
    }
    if (!visit(*attribute)) break;
  }
}
