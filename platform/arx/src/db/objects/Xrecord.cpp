/*
 * Holds an xrecord's data as a resbuf chain that it alone owns. Setting the data copies the
 * caller's chain and turns each entity name in the copy into an object id; reading it, through
 * rbChain or an iterator, hands out a fresh copy whose ids have become names again, so callers
 * never see or free the stored chain.
 */
#include "dbxrecrd.h"

#include <cstdlib>

#include "db/core/ResbufCopy.h"
#include "duvrak/DatabaseContent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, 0, 0, 0, XRECORD, ACAD);

namespace {

bool holdsEntityName(const resbuf& item) {
  return duvrak::resbufValueKind(item.restype) == duvrak::ResbufValueKind::EntityName;
}

// Entity names of the chain become ids (kept in rlname[0]); false for a name that names nothing.
bool namesToIds(resbuf* chain) {
  for (resbuf* item = chain; item != nullptr; item = item->rbnext) {
    if (!holdsEntityName(*item)) {
      continue;
    }
    AcDbObjectId id;
    // A name of two zero words stands for no entity and is stored as a null id instead of being
    // looked up.
    const bool nullName = item->resval.rlname[0] == 0 && item->resval.rlname[1] == 0;
    if (!nullName && acdbGetObjectId(id, item->resval.rlname) != Acad::eOk) {
      return false;
    }
    item->resval.rlname[0] = id.asOldId();
    // The second word is cleared, so the stored item holds only the id.
    item->resval.rlname[1] = 0;
  }
  return true;
}

// The ids of the chain become entity names again.
void idsToNames(resbuf* chain) {
  for (resbuf* item = chain; item != nullptr; item = item->rbnext) {
    if (holdsEntityName(*item)) {
      AcDbObjectId id;
      id.setFromOldId(item->resval.rlname[0]);
      ads_name name = {0, 0};
      // A null id becomes the zero name without a lookup.
      if (!id.isNull()) {
        acdbGetAdsName(name, id);
      }
      item->resval.rlname[0] = name[0];
      item->resval.rlname[1] = name[1];
    }
  }
}

// A copy of the stored data with entity names.
duvrak::ResbufChain chainWithNames(const resbuf* data) {
  duvrak::ResbufChain copy = duvrak::db::copyResbufChain(data);
  idsToNames(copy.get());
  return copy;
}

}  // namespace

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

AcDbXrecord::AcDbXrecord(const AcDbXrecord& other)
    : AcDbObject(other), mData(duvrak::db::copyResbufChain(other.mData.get())) {}

AcDbXrecord& AcDbXrecord::operator=(const AcDbXrecord& other) {
  if (this != &other) {
    AcDbObject::operator=(other);
    mData = duvrak::db::copyResbufChain(other.mData.get());
  }
  return *this;
}

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf*& chain, AcDbDatabase*) const {
  assertReadEnabled();
  duvrak::ResbufChain copy = chainWithNames(mData.get());
  // A null copy of non-empty data means copying failed; empty data gives a null chain and eOk.
  if (mData != nullptr && copy == nullptr) {
    chain = nullptr;
    return Acad::eOutOfMemory;
  }
  chain = copy.release();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  // Every restype is checked before anything is copied, and names are converted in the copy, so
  // any failure leaves the caller's chain and the stored data as they were.
  for (const resbuf* item = &chain; item != nullptr; item = item->rbnext) {
    if (!duvrak::resbufValueKind(item->restype).has_value()) {
      return Acad::eInvalidResBuf;
    }
  }
  duvrak::ResbufChain copy = duvrak::db::copyResbufChain(&chain);
  if (copy == nullptr) {
    return Acad::eOutOfMemory;
  }
  if (!namesToIds(copy.get())) {
    return Acad::eInvalidAdsName;
  }
  assertWriteEnabled();
  mData = std::move(copy);
  return Acad::eOk;
}

AcDbXrecordIterator* AcDbXrecord::newIterator() const {
  assertReadEnabled();
  // The iterator owns its own copy with names and is allocated with new.
  return new AcDbXrecordIterator(chainWithNames(mData.get()));
}

// ---- Iterator ----

AcDbXrecordIterator::AcDbXrecordIterator(duvrak::ResbufChain data) : mData(std::move(data)), mCurrent(mData.get()) {}

AcDbXrecordIterator::~AcDbXrecordIterator() = default;

void AcDbXrecordIterator::start() { mCurrent = mData.get(); }

bool AcDbXrecordIterator::done() const { return mCurrent == nullptr; }

Acad::ErrorStatus AcDbXrecordIterator::next() {
  if (mCurrent == nullptr) {
    // Stepping past the end reports eEndOfObject and stays there.
    return Acad::eEndOfObject;
  }
  mCurrent = mCurrent->rbnext;
  return Acad::eOk;
}

// 0 once the iteration is done.
int AcDbXrecordIterator::curRestype() const { return mCurrent != nullptr ? mCurrent->restype : 0; }

Acad::ErrorStatus AcDbXrecordIterator::getCurResbuf(resbuf& item, AcDbDatabase*) const {
  if (mCurrent == nullptr) {
    return Acad::eEndOfObject;
  }
  // Copies the current item alone, so `item` gets its own string or bytes and shares nothing with
  // the iterator's chain.
  duvrak::ResbufChain copy = duvrak::db::copyResbufChain(mCurrent, mCurrent->rbnext);
  if (copy == nullptr) {
    return Acad::eOutOfMemory;
  }
  item = *copy;
  item.rbnext = nullptr;
  // The value's string or bytes now belong to `item`; only the shell is freed.
  std::free(copy.release());
  return Acad::eOk;
}
