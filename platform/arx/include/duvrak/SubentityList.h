// The owned entities of a 2D or 3D polyline (its vertices) or of a block reference (its
// attributes), and their sequence end.
//
// While the owner is new it keeps the entities itself; once the owner is in a database (and for
// the entities appended then) they live in the database, owned by it, and the list keeps their
// ids. The sequence end is made with the first entity that joins the database.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbmain.h"

namespace duvrak::db {

class SubentityList {
 public:
  SubentityList() = default;
  // Copies the ids, and copies of the entities still kept here.
  SubentityList(const SubentityList& other);
  SubentityList& operator=(const SubentityList& other);
  SubentityList(SubentityList&&) noexcept = default;
  SubentityList& operator=(SubentityList&&) noexcept = default;
  ~SubentityList();

  // Puts the new entity after the entry `after` (null: at the start; the end when `atEnd`). For a
  // resident owner the entity joins the owner's database, owned by it and left open for write for
  // the caller to close; for a new owner (only when `keepWhileNew`) the list takes it. eNoDatabase
  // for a new owner otherwise, eAlreadyInDb for a resident entity, eNullEntityPointer for null,
  // eInvalidInput for an `after` that is not an entry.
  Acad::ErrorStatus insert(AcDbObject& owner, AcDbEntity* entity, AcDbObjectId after, bool atEnd, bool keepWhileNew,
                           AcDbObjectId& newId);

  // The owner has just joined `database`: the kept entities follow it there (taking `properties`'
  // layer, colour, linetype and the like when given).
  void ownerAdded(AcDbObject& owner, AcDbDatabase* database, const AcDbEntity* properties);

  // How many entities join the database when the owner does: the kept ones and the sequence end.
  std::size_t joiningCount() const { return mKept.size() + (mSequenceEnd.isNull() ? 1 : 0); }

  AcDbObjectIterator* newIterator() const;
  // The entity ids and the sequence end's.
  void getOwnedIds(AcDbObjectIdArray& ids) const;
  AcDbObjectId sequenceEnd() const { return mSequenceEnd; }
  bool contains(AcDbObjectId id) const;

  // Calls `visit` with each entity that is not erased, in order: kept ones directly, resident ones
  // opened for read for the call (an entity that cannot be opened is left out).
  void forEach(const std::function<void(const AcDbEntity&)>& visit) const;
  // The same with write access; the first failing open or visit stops it with its status.
  Acad::ErrorStatus forEachForWrite(const std::function<Acad::ErrorStatus(AcDbEntity&)>& visit);

 private:
  Acad::ErrorStatus makeSequenceEnd(AcDbObject& owner, AcDbDatabase* database);

  std::vector<AcDbObjectId> mIds;
  std::vector<std::unique_ptr<AcDbEntity>> mKept;
  AcDbObjectId mSequenceEnd;
};

}  // namespace duvrak::db
