/*
 * Reads and writes the drawing's scale record in the named-objects dictionary. getDwgScale only
 * looks the record up. setDwgScale opens the dictionary for write, reuses the Xrecord or adds one,
 * and then replaces its data. Each object opened here is closed on return through
 * AcDbObjectPointer.
 */
#include "DrawingScale.h"

#include <tchar.h>

#include <memory>

#include "DvDictionaries.h"
#include "DvResbufChain.h"
#include "acutads.h"
#include "dbobjptr.h"
#include "dbxrecrd.h"

namespace {

const TCHAR kScaleDictionary[] = _T("Zavotrek_dict");
const TCHAR kScaleRecord[] = _T("Scala");
const int kScaleGroup = 90;

}  // namespace

Acad::ErrorStatus getDwgScale(int& scale) {
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus es = DvGetNodDictEntry(kScaleDictionary, kScaleRecord, entry, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbObject> record;
  // From here on, `record` closes the entry on every return.
  record.acquire(entry);

  const AcDbXrecord* xrecord = AcDbXrecord::cast(record.object());
  if (xrecord == nullptr) return Acad::eInvalidInput;
  resbuf* data = nullptr;
  if (xrecord->rbChain(data) != Acad::eOk) return Acad::eInvalidInput;
  const DvResbufChain chain(data);
  // Only the first item is checked and read; any later items are ignored.
  if (chain == nullptr || chain->restype != kScaleGroup) return Acad::eInvalidInput;
  scale = chain->resval.rlong;
  return Acad::eOk;
}

Acad::ErrorStatus setDwgScale(int scale) {
  AcDbObject* entry = nullptr;
  Acad::ErrorStatus es = DvGetNodEntry(kScaleDictionary, entry, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbObject> dictionaryEntry;
  dictionaryEntry.acquire(entry);
  AcDbDictionary* dictionary = AcDbDictionary::cast(dictionaryEntry.object());
  if (dictionary == nullptr) return Acad::eNotThatKindOfClass;

  // A new Xrecord that cannot be added is deleted when `record` lets go of it.
  AcDbObjectPointer<AcDbXrecord> record;
  AcDbObject* found = nullptr;
  es = dictionary->getAt(kScaleRecord, found, AcDb::kForWrite);
  if (es == Acad::eOk) {
    // An entry under "Scala" of another class is closed again and reported as eNotThatKindOfClass,
    // and nothing is replaced.
    AcDbXrecord* existing = AcDbXrecord::cast(found);
    if (existing == nullptr) {
      found->close();
      return Acad::eNotThatKindOfClass;
    }
    record.acquire(existing);
  } else if (es == Acad::eKeyNotFound) {
    record.create();
    AcDbObjectId id;
    es = dictionary->setAt(kScaleRecord, record.object(), id);
  }
  // The dictionary is closed before the data are written, while the Xrecord stays open through
  // `record` until return. A getAt status other than eOk or eKeyNotFound, or a failed setAt, ends
  // the function here.
  dictionaryEntry.close();
  if (es != Acad::eOk) return es;

  const DvResbufChain data(acutBuildList(kScaleGroup, scale, 0));
  if (data == nullptr) return Acad::eOutOfMemory;
  // setFromRbChain replaces the Xrecord's whole data, so an existing record keeps no other items.
  return record->setFromRbChain(*data);
}
