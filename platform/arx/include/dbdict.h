// AcDbDictionary: named entries, each an object the dictionary owns, found by name without regard
// to case and iterated in the order of their names. An erased entry counts as absent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dbmain.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  DUVRAK_DB_COPYABLE(AcDbDictionary)

  AcDbDictionary();
  ~AcDbDictionary() override;

  // eKeyNotFound when no entry has the name.
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entry, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryId) const;
  // The name of the entry of `entryId` (a copy freed by the caller with acutDelString);
  // eKeyNotFound when it is not an entry.
  Acad::ErrorStatus nameAt(AcDbObjectId entryId, ACHAR*& entryName) const;
  bool has(const ACHAR* entryName) const;
  bool has(AcDbObjectId entryId) const;
  Adesk::UInt32 numEntries() const;

  // Puts `entry` under the name: a new object joins the database (and stays open for write), a
  // resident one of the same database changes owner. An entry that had the name is erased.
  // eNoDatabase when the dictionary is not in a database, eInvalidKey for an invalid name,
  // eWrongDatabase for an object of another database, eNullObjectPointer for null.
  Acad::ErrorStatus setAt(const ACHAR* entryName, AcDbObject* entry, AcDbObjectId& entryId);

  // Takes the entry out without erasing it (its owner becomes null); eKeyNotFound when absent.
  Acad::ErrorStatus remove(const ACHAR* entryName);
  Acad::ErrorStatus remove(const ACHAR* entryName, AcDbObjectId& entryId);
  Acad::ErrorStatus remove(AcDbObjectId entryId);
  // eKeyNotFound when `oldName` is absent, eDuplicateKey when `newName` is taken.
  Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

  // A new iterator (the caller deletes it) over the entries in name order.
  AcDbDictionaryIterator* newIterator() const;

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

 private:
  friend class AcDbDictionaryIterator;

  // Names are held as written, in UTF-8 (in place up to 15 bytes), ordered by their upper-case
  // forms and found from a wide name without a copy of it.
  struct NameOrder {
    using is_transparent = void;
    bool operator()(const std::string& a, const std::string& b) const;
    bool operator()(const std::string& a, std::wstring_view b) const;
    bool operator()(std::wstring_view a, const std::string& b) const;
  };
  using Entries = std::map<std::string, AcDbObjectId, NameOrder>;

  // The names of a large dictionary's entries by id, made at its first look-up by id and kept as
  // the entries change; a copy of the dictionary starts without it.
  struct IdIndex {
    std::unique_ptr<std::unordered_map<AcDbObjectId, const std::string*>> names;
    IdIndex() = default;
    IdIndex(const IdIndex&) {}
    IdIndex& operator=(const IdIndex&) {
      names.reset();
      return *this;
    }
  };

  Entries::const_iterator findLive(const ACHAR* entryName) const;
  Entries::const_iterator findLive(AcDbObjectId entryId) const;
  Entries::const_iterator findById(AcDbObjectId entryId) const;
  // Holds `entryId` under `entryName`, in place of any entry of the same name.
  void putEntry(const ACHAR* entryName, AcDbObjectId entryId);
  void eraseEntry(Entries::const_iterator entry);
  // Takes the entry out of the index by id, when there is one.
  void forgetId(Entries::const_iterator entry);
  void removeEntry(Entries::const_iterator entry);

  Entries mEntries;
  mutable IdIndex mById;
};

class AcDbDictionaryIterator {
 public:
  ~AcDbDictionaryIterator();
  AcDbDictionaryIterator(const AcDbDictionaryIterator&) = delete;
  AcDbDictionaryIterator& operator=(const AcDbDictionaryIterator&) = delete;

  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode);
  bool done() const;
  // False when the iteration is over.
  bool next();

 private:
  friend class AcDbDictionary;
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::wstring, AcDbObjectId>> entries);

  std::vector<std::pair<std::wstring, AcDbObjectId>> mEntries;
  std::size_t mPosition = 0;
};
