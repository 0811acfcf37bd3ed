// AcDbXrecord: a chain of result buffers kept in the drawing. Items of entity-name group codes
// (330-369, 390-399, 480-481) are kept as object ids and given back as entity names.
#pragma once

#include "dbmain.h"

class AcDbXrecordIterator;

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  DUVRAK_DB_COPYABLE(AcDbXrecord)

  AcDbXrecord();
  ~AcDbXrecord() override;
  AcDbXrecord(const AcDbXrecord& other);
  AcDbXrecord& operator=(const AcDbXrecord& other);

  // A copy of the data (the caller frees it with acutRelRb); null for none.
  Acad::ErrorStatus rbChain(resbuf*& chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces all the data with a copy of the chain. eInvalidResBuf for an item whose type is
  // neither a group code nor a value type, eInvalidAdsName for an entity name that names nothing
  // (nothing changes then).
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);

  // A new iterator (the caller deletes it) over the items.
  AcDbXrecordIterator* newIterator() const;

 private:
  friend class AcDbXrecordIterator;

  duvrak::ResbufChain mData;  // entity names kept as ids (rlname[0] holds the old id)
};

class AcDbXrecordIterator {
 public:
  ~AcDbXrecordIterator();
  AcDbXrecordIterator(const AcDbXrecordIterator&) = delete;
  AcDbXrecordIterator& operator=(const AcDbXrecordIterator&) = delete;

  void start();
  bool done() const;
  // eEndOfObject past the last item.
  Acad::ErrorStatus next();
  int curRestype() const;
  // A copy of the current item in `item` (its rbnext null; a string or byte copy in it is the
  // caller's to free); eEndOfObject when done.
  Acad::ErrorStatus getCurResbuf(resbuf& item, AcDbDatabase* database = nullptr) const;

 private:
  friend class AcDbXrecord;
  explicit AcDbXrecordIterator(duvrak::ResbufChain data);

  duvrak::ResbufChain mData;  // a copy with entity names
  const resbuf* mCurrent = nullptr;
};
