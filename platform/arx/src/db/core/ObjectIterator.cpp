/*
 * Walks a fixed list of entries, forwards or backwards, skipping erased ones. Each entry is an id
 * with an optional entity pointer. The position is a signed index, and any value outside the list
 * means done, so start, step and skipErased all stop at either end. When an entity pointer is
 * present it decides erasure; otherwise the id's slot does.
 */
#include "dbmain.h"

namespace {

std::vector<AcDbObjectIterator::Entry> entriesOf(const AcDbObjectIdArray& ids) {
  std::vector<AcDbObjectIterator::Entry> entries;
  entries.reserve(static_cast<std::size_t>(ids.length()));
  for (const AcDbObjectId& id : ids) {
    // Entries built from ids carry no entity, so entity() returns null for them and erasure comes
    // from the id.
    entries.push_back({id, nullptr});
  }
  return entries;
}

bool isErasedEntry(const AcDbObjectIterator::Entry& entry) {
  return entry.entity != nullptr ? entry.entity->isErased() : entry.id.isErased();
}

}  // namespace

AcDbObjectIterator::AcDbObjectIterator(std::vector<Entry> entries) : mEntries(std::move(entries)) { start(); }

AcDbObjectIterator::AcDbObjectIterator(const AcDbObjectIdArray& ids) : AcDbObjectIterator(entriesOf(ids)) {}

void AcDbObjectIterator::start(bool atEnd) {
  // For an empty list, starting at the end gives -1, which is already done.
  mPosition = atEnd ? static_cast<std::ptrdiff_t>(mEntries.size()) - 1 : 0;
  skipErased(atEnd);
}

bool AcDbObjectIterator::done() const {
  return mPosition < 0 || mPosition >= static_cast<std::ptrdiff_t>(mEntries.size());
}

void AcDbObjectIterator::step(bool backwards, bool skipErasedEntries) {
  if (done()) {
    return;
  }
  // A step without skipping can land on an erased entry.
  mPosition += backwards ? -1 : 1;
  if (skipErasedEntries) {
    skipErased(backwards);
  }
}

void AcDbObjectIterator::skipErased(bool backwards) {
  while (!done() && isErasedEntry(mEntries[static_cast<std::size_t>(mPosition)])) {
    mPosition += backwards ? -1 : 1;
  }
}

AcDbObjectId AcDbObjectIterator::objectId() const {
  return done() ? AcDbObjectId() : mEntries[static_cast<std::size_t>(mPosition)].id;
}

AcDbEntity* AcDbObjectIterator::entity() {
  return done() ? nullptr : mEntries[static_cast<std::size_t>(mPosition)].entity;
}

Acad::ErrorStatus AcDbObjectIterator::setPosition(AcDbObjectId id) {
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    // A null id never matches, even when the list holds null ids. On failure the position is left
    // where it was.
    if (mEntries[i].id == id && !id.isNull()) {
      mPosition = static_cast<std::ptrdiff_t>(i);
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}
