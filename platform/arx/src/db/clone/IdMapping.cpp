/*
 * Stores clone pairs keyed by source id in mPairs, and the order in which keys were first added in
 * mOrder, so the iterator walks pairs in insertion order. Reassigning a key replaces its pair but
 * keeps its place; deleting a key removes it from both.
 */
#include <algorithm>

#include "dbidmap.h"

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  // A null key is refused, so no pair is ever stored under a null id.
  if (pair.key().isNull()) {
    return Acad::eNullObjectId;
  }
  // insert_or_assign replaces the pair of a key already present; only a new key is appended to
  // mOrder, so each key appears there once.
  const auto [found, added] = mPairs.insert_or_assign(pair.key(), pair);
  if (added) {
    mOrder.push_back(pair.key());
  }
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  const auto found = mPairs.find(pair.key());
  if (found == mPairs.end()) {
    return false;
  }
  // The stored pair overwrites the whole argument, including its flags.
  pair = found->second;
  return true;
}

Acad::ErrorStatus AcDbIdMapping::del(const AcDbObjectId& key) {
  if (mPairs.erase(key) == 0) {
    return Acad::eKeyNotFound;
  }
  // Because mPairs held the key, mOrder holds it too, so find does not return end here; the search
  // is linear.
  mOrder.erase(std::find(mOrder.begin(), mOrder.end(), key));
  return Acad::eOk;
}

AcDbObjectId AcDbIdMapping::valueOf(const AcDbObjectId& key) const {
  const auto found = mPairs.find(key);
  // An unmapped key gives a null id, which callers treat as having no mapping.
  return found != mPairs.end() ? found->second.value() : AcDbObjectId();
}

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const {
  db = mDestDb;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db) {
  mDestDb = db;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const {
  db = mOrigDb;
  return Acad::eOk;
}

AcDbIdMappingIter::AcDbIdMappingIter(const AcDbIdMapping& mapping) : mMapping(&mapping) {}

Acad::ErrorStatus AcDbIdMappingIter::iterateOn(const AcDbIdMapping& mapping) {
  mMapping = &mapping;
  mPosition = 0;
  return Acad::eOk;
}

void AcDbIdMappingIter::start() { mPosition = 0; }

bool AcDbIdMappingIter::done() const { return mPosition >= mMapping->mOrder.size(); }

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) {
  if (done()) {
    return false;
  }
  // at() holds because mOrder and mPairs always hold the same keys.
  pair = mMapping->mPairs.at(mMapping->mOrder[mPosition]);
  return true;
}

bool AcDbIdMappingIter::next() {
  if (!done()) {
    ++mPosition;
  }
  // next returns false once it has moved past the last pair, and does not move any further.
  return !done();
}
