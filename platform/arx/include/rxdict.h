// AcRxDictionary: objects kept under text keys, iterated in key order. The system registry
// (acrxSysRegistry) is one; its entries are the class dictionary, the dynamic linker and the
// command stack (see rxdefs.h for their keys).
#pragma once

#include "adesk.h"
#include "rxobject.h"

class AcRxDictionaryIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionaryIterator);

  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual const ACHAR* key() const = 0;
  virtual AcRxObject* object() const = 0;
};

class AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

  // The object under the key; null when there is none (or the key is null).
  virtual AcRxObject* at(const ACHAR* key) const = 0;
  // Puts the object under the key and returns the object it replaces (the caller's to delete),
  // or null. A null key or object changes nothing and returns null.
  virtual AcRxObject* atPut(const ACHAR* key, AcRxObject* object) = 0;
  // Takes the object out and returns it (the caller's to delete); null when the key is unknown.
  virtual AcRxObject* remove(const ACHAR* key) = 0;
  virtual bool has(const ACHAR* key) const = 0;
  virtual Adesk::UInt32 numEntries() const = 0;
  // A new iterator over the entries in key order, owned by the caller. Changing the dictionary
  // while iterating ends the iterator's validity.
  virtual AcRxDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) = 0;
  // True when the dictionary deletes the objects it still holds when it is deleted.
  virtual bool deletesObjects() const = 0;
  virtual bool isCaseSensitive() const = 0;
};

// A new empty dictionary owned by the caller.
AcRxDictionary* acrxMakeDictionary(bool caseSensitive = true, bool deletesObjects = false);

// The process's system registry.
AcRxDictionary* acrxSysRegistry();

#define acrxClassDictionary AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY))
