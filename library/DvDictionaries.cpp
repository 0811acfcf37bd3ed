/*
 * Keeps the module's data in the working drawing's dictionaries: entries of the named-objects
 * dictionary, extension dictionaries and their entries, and id lists stored in Xrecords as items
 * of group code 330. Each lookup opens its parent dictionary only for the lookup and closes it
 * before returning, while the entry found goes back open and is the caller's to close.
 * DvSetIdArray builds the item chain first, then opens or makes the extension dictionary and the
 * Xrecord, and writes the chain into it; DvGetIdArray reads the chain back and turns each item
 * into an id again. Application names are looked up before acdbRegApp is called.
 */
#include "DvDictionaries.h"

#include <memory>
#include <new>

#include "DvCommandLine.h"
#include "DvResbufChain.h"
#include "DvSymbolTables.h"
#include "acedads.h"
#include "acutads.h"
#include "dbxrecrd.h"

namespace {

// Group code of a soft pointer to an object: one item per id of a list.
constexpr short kIdCode = 330;

// A chain of one id item per id that has an entity name; the others are reported and left out.
DvResbufChain idChain(const AcDbObjectIdArray& ids) {
  // The first item is handed to the chain through reset and each later one is linked from `last`,
  // the tail, so the ids keep their order and no append walks the list.
  DvResbufChain chain;
  resbuf* last = nullptr;
  for (int i = 0; i < ids.length(); ++i) {
    ads_name name = {0, 0};
    const Acad::ErrorStatus status = acdbGetAdsName(name, ids[i]);
    // An id that gives no entity name is printed and skipped, so the chain can be shorter than
    // `ids` but never holds an empty item.
    if (status != Acad::eOk) {
      DvPrintErrorEs(status, L"acdbGetAdsName() failed");
      continue;
    }
    resbuf* item = acutNewRb(kIdCode);
    // When an item cannot be allocated the chain stops there and holds only the ids linked before
    // it.
    if (item == nullptr) break;
    item->resval.rlname[0] = name[0];
    item->resval.rlname[1] = name[1];
    if (last == nullptr) {
      chain.reset(item);
    } else {
      last->rbnext = item;
    }
    last = item;
  }
  return chain;
}

// A new empty Xrecord put under `name` of the dictionary (open for write), replacing what was
// there; it comes back open for write.
Acad::ErrorStatus addXrecord(AcDbDictionary& dictionary, LPCTSTR name, AcDbXrecord*& xrecord) {
  // With nothrow new a failed allocation becomes eOutOfMemory rather than an exception, and the
  // unique_ptr deletes the Xrecord if setAt refuses it.
  std::unique_ptr<AcDbXrecord> added(new (std::nothrow) AcDbXrecord());
  if (!added) return Acad::eOutOfMemory;
  AcDbObjectId id;
  const Acad::ErrorStatus status = dictionary.setAt(name, added.get(), id);
  if (status == Acad::eOk) xrecord = added.release();  // the database's now
  return status;
}

// The Xrecord under `name` opened for write, made when missing. An Xrecord that must end up
// empty is replaced by a new one when it holds data, since data cannot be set to nothing.
Acad::ErrorStatus openXrecord(AcDbDictionary& dictionary, LPCTSTR name, bool empty, AcDbXrecord*& xrecord) {
  xrecord = nullptr;
  AcDbObject* entry = nullptr;
  // Any status but eOk from getAt is taken as a missing entry, and a new Xrecord is set under the
  // name.
  if (dictionary.getAt(name, entry, AcDb::kForWrite) != Acad::eOk) return addXrecord(dictionary, name, xrecord);
  xrecord = AcDbXrecord::cast(entry);
  // An entry of another class is closed and left where it is, so the name keeps its object.
  if (xrecord == nullptr) {
    entry->close();
    return Acad::eNotThatKindOfClass;
  }
  // An Xrecord that is to receive ids keeps its old data here, because setFromRbChain overwrites
  // it.
  if (!empty) return Acad::eOk;
  resbuf* held = nullptr;
  // The chain from rbChain is the caller's to free, so it is released as soon as it has shown that
  // the Xrecord holds data.
  xrecord->rbChain(held);
  if (held == nullptr) return Acad::eOk;
  acutRelRb(held);
  // The old Xrecord is closed before setAt replaces it with an empty one; a list that held three
  // ids and is set to none thus ends as an Xrecord with no data.
  xrecord->close();
  xrecord = nullptr;
  return addXrecord(dictionary, name, xrecord);
}

}  // namespace

Acad::ErrorStatus DvGetNodEntry(LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode) {
  entry = nullptr;
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbDictionary* objects = nullptr;
  // The dictionary is opened for read and upgraded only when a write lookup misses, so a plain
  // read never opens it for write.
  Acad::ErrorStatus status = database->getNamedObjectsDictionary(objects, AcDb::kForRead);
  if (status != Acad::eOk) {
    acedAlert(L"Unable to access the Named Objects Dictionary.");
    return status;
  }
  status = objects->getAt(key, entry, mode);
  // Only eKeyNotFound makes a dictionary; every other failure of getAt is returned as it is.
  if (status == Acad::eKeyNotFound && mode == AcDb::kForWrite) {
    status = objects->upgradeOpen();
    if (status == Acad::eOk) {
      std::unique_ptr<AcDbDictionary> added(new (std::nothrow) AcDbDictionary());
      AcDbObjectId id;
      status = added ? objects->setAt(key, added.get(), id) : Acad::eOutOfMemory;
      if (status == Acad::eOk) entry = added.release();  // the database's now, open for write
    }
  }
  // Closed on every path past the open, while `entry` stays open for the caller.
  objects->close();
  return status;
}

Acad::ErrorStatus DvGetNodDictEntry(LPCTSTR dictionaryName, LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode) {
  entry = nullptr;
  AcDbObject* outer = nullptr;
  // The outer dictionary is always looked up for read, so it is never made, even with kForWrite;
  // only the inner entry is opened in `mode`.
  Acad::ErrorStatus status = DvGetNodEntry(dictionaryName, outer, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  const AcDbDictionary* dictionary = AcDbDictionary::cast(outer);
  status = dictionary != nullptr ? dictionary->getAt(key, entry, mode) : Acad::eNotThatKindOfClass;
  // The outer entry is closed whether or not it was a dictionary.
  outer->close();
  return status;
}

Acad::ErrorStatus DvGetExtDict(AcDbObject* object, AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
  dictionary = nullptr;
  if (object == nullptr) return Acad::eNullObjectPointer;
  // A dictionary is made only for an object already open for write; an object open for read
  // without one reaches eNullObjectId.
  if (object->extensionDictionary().isNull() && object->isWriteEnabled()) {
    const Acad::ErrorStatus status = object->createExtensionDictionary();
    if (status != Acad::eOk) return status;
  }
  const AcDbObjectId id = object->extensionDictionary();
  if (id.isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(dictionary, id, mode);
}

Acad::ErrorStatus DvGetExtDictEntry(AcDbObject* object, LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode) {
  entry = nullptr;
  if (object == nullptr) return Acad::eNullObjectPointer;
  // Read the object's own dictionary only: never make one here.
  const AcDbObjectId id = object->extensionDictionary();
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbDictionary* dictionary = nullptr;
  // The dictionary is opened only to find the entry and is then closed; the entry itself is opened
  // in `mode`.
  Acad::ErrorStatus status = acdbOpenObject(dictionary, id, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  status = dictionary->getAt(key, entry, mode);
  dictionary->close();
  return status;
}

Acad::ErrorStatus DvGetIdArray(AcDbObject* object, LPCTSTR name, AcDbObjectIdArray& ids) {
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus status = DvGetExtDictEntry(object, name, entry, AcDb::kForRead);
  // Every failure, such as no extension dictionary or no entry, returns before `ids` is touched.
  if (status != Acad::eOk) return status;
  const AcDbXrecord* xrecord = AcDbXrecord::cast(entry);
  if (xrecord == nullptr) {
    entry->close();
    return Acad::eNotThatKindOfClass;
  }
  resbuf* data = nullptr;
  xrecord->rbChain(data);
  const DvResbufChain chain(data);
  for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
    AcDbObjectId id;
    // Items of other group codes, and names that no longer give an id, are skipped without a
    // message.
    if (item->restype == kIdCode && acdbGetObjectId(id, item->resval.rlname) == Acad::eOk) ids.append(id);
  }
  // `entry` is the Xrecord, so this single close ends the read.
  entry->close();
  return Acad::eOk;
}

Acad::ErrorStatus DvSetIdArray(AcDbObject* object, LPCTSTR name, const AcDbObjectIdArray& ids) {
  AcDbDictionary* dictionary = nullptr;
  Acad::ErrorStatus status = DvGetExtDict(object, dictionary, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  // The chain is built before the Xrecord is opened because its emptiness tells openXrecord
  // whether old data must go: an empty `ids`, or ids none of which give a name, leave an empty
  // Xrecord.
  const DvResbufChain chain = idChain(ids);
  AcDbXrecord* xrecord = nullptr;
  status = openXrecord(*dictionary, name, chain == nullptr, xrecord);
  // The extension dictionary is closed as soon as openXrecord returns, whatever its status.
  dictionary->close();
  if (status != Acad::eOk) return status;
  // With no chain, the new or emptied Xrecord is left as it is.
  if (chain != nullptr) {
    status = xrecord->setFromRbChain(*chain);
    if (status != Acad::eOk) DvPrintErrorEs(status, L"setFromRbChain() failed");
  }
  xrecord->close();
  return status;
}

Acad::ErrorStatus DvSetIdArray(AcDbObjectId id, LPCTSTR name, const AcDbObjectIdArray& ids) {
  AcDbObject* object = nullptr;
  // Opened for write so that DvGetExtDict can make a missing extension dictionary.
  Acad::ErrorStatus status = acdbOpenObject(object, id, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  status = DvSetIdArray(object, name, ids);
  object->close();
  return status;
}

bool DvHasRegApp(LPCTSTR name) {
  // A null or empty name reads as not registered, and the table is not opened.
  if (name == nullptr || *name == L'\0') return false;
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return false;
  AcDbRegAppTable* table = nullptr;
  if (database->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
  const bool registered = table->has(name);
  table->close();
  return registered;
}

int DvRegApp(LPCTSTR name) { return DvHasRegApp(name) ? RTNORM : acdbRegApp(name); }
