/*
 * Records undo steps for a database by observing its content. Each step holds, per object slot,
 * either a creation marker or a snapshot of the object's data, owner and erased flag from before
 * the step's first change. Changes gather in mCurrent until a boundary, the end of the outermost
 * group, a mark or an undo closes them into mSteps. Undoing first checks that none of the affected
 * objects is open, then replays steps newest first with their entries in reverse, and drops them
 * from the journal.
 */
#include "duvrak/UndoJournal.h"

#include <algorithm>

#include "db/undo/ObjectStateAccess.h"

namespace duvrak::db {

namespace {

// Resets a flag when the scope ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
  ~FlagScope() { mFlag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& mFlag;
};

}  // namespace

// The journal observes the database content for its whole lifetime, which is how it hears of
// appends and changes.
UndoJournal::UndoJournal(AcDbDatabase& database) : mDatabase(database) { mDatabase.content().addObserver(this); }

UndoJournal::~UndoJournal() { mDatabase.content().removeObserver(this); }

void UndoJournal::setEnabled(bool enabled) {
  if (!enabled) {
    clear();
  }
  mEnabled = enabled;
}

void UndoJournal::clear() {
  mGroupDepth = 0;
  mCurrent = Step();
  mTouched.clear();
  mSteps.clear();
}

void UndoJournal::objectAppended(const AcDbObject& object) {
  if (!recording()) {
    return;
  }
  // A creation entry carries no snapshot, and marking the slot touched means a later change in the
  // same step records nothing more.
  ObjectSlot* slot = object.objectId().slot();
  mTouched.insert(slot);
  Entry entry;
  entry.slot = slot;
  entry.created = true;
  mCurrent.entries.push_back(std::move(entry));
}

void UndoJournal::objectAboutToChange(const AcDbObject& object) {
  if (!recording()) {
    return;
  }
  ObjectSlot* slot = object.objectId().slot();
  // Only the state before the step's first change matters; a creation needs none.
  if (!mTouched.insert(slot).second) {
    return;
  }
  Entry entry;
  entry.slot = slot;
  entry.image = object.cloneData();
  entry.owner = object.ownerId();
  entry.erased = object.isErased();
  mCurrent.entries.push_back(std::move(entry));
}

// An empty step is dropped rather than stored, and the touched set restarts so the next step takes
// fresh snapshots.
void UndoJournal::closeStep() {
  if (!mCurrent.entries.empty()) {
    mSteps.push_back(std::move(mCurrent));
  }
  mCurrent = Step();
  mTouched.clear();
}

void UndoJournal::closeEverything() {
  mGroupDepth = 0;
  closeStep();
}

// Boundaries are ignored inside a group; outside one, the first name given to a step is kept.
void UndoJournal::stepBoundary(const std::wstring& name) {
  if (mGroupDepth > 0) {
    return;
  }
  if (mCurrent.name.empty()) {
    mCurrent.name = name;
  }
  closeStep();
}

void UndoJournal::beginGroup(const std::wstring& name) {
  if (mGroupDepth == 0) {
    closeStep();
    mCurrent.name = name;
  }
  ++mGroupDepth;
}

Acad::ErrorStatus UndoJournal::endGroup() {
  if (mGroupDepth == 0) {
    return Acad::eNotInGroup;
  }
  if (--mGroupDepth == 0) {
    closeStep();
  }
  return Acad::eOk;
}

// A mark is stored as its own empty step and cannot be set inside a group.
Acad::ErrorStatus UndoJournal::mark() {
  if (mGroupDepth > 0) {
    return Acad::eAlreadyInGroup;
  }
  closeStep();
  Step markStep;
  markStep.isMark = true;
  mSteps.push_back(std::move(markStep));
  return Acad::eOk;
}

bool UndoJournal::hasMark() const {
  return std::any_of(mSteps.begin(), mSteps.end(), [](const Step& step) { return step.isMark; });
}

// Marks are not counted, and a pending step with entries counts as one: steps A, mark, B plus a
// pending change give 3 - 1 + 1 = 3.
std::size_t UndoJournal::stepCount() const {
  const auto marks = std::count_if(mSteps.begin(), mSteps.end(), [](const Step& step) { return step.isMark; });
  return mSteps.size() - static_cast<std::size_t>(marks) + (mCurrent.entries.empty() ? 0 : 1);
}

Acad::ErrorStatus UndoJournal::undoSteps(int count, std::vector<std::wstring>* undone) {
  if (count < 1) {
    return Acad::eInvalidInput;
  }
  return undo(static_cast<std::size_t>(count), false, undone);
}

// A count above the number of steps means the walk stops only at a mark or at the start. With
// steps A, mark, B, C it undoes C and B and then drops the mark, leaving A.
Acad::ErrorStatus UndoJournal::back(std::vector<std::wstring>* undone) { return undo(mSteps.size() + 1, true, undone); }

// Any object in a step to be undone that is still open fails the whole undo before anything is
// replayed; a slot with no object is skipped.
Acad::ErrorStatus UndoJournal::checkClosed(std::size_t first) const {
  for (std::size_t index = first; index < mSteps.size(); ++index) {
    for (const Entry& entry : mSteps[index].entries) {
      const AcDbObject* object = entry.slot->object.get();
      if (object == nullptr) {
        continue;
      }
      if (object->isWriteEnabled()) {
        return Acad::eWasOpenForWrite;
      }
      if (object->isReadEnabled()) {
        return Acad::eWasOpenForRead;
      }
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus UndoJournal::undo(std::size_t count, bool toMark, std::vector<std::wstring>* undone) {
  closeEverything();
  // The steps to undo: from `first` to the end; a mark reached when going back to one ends them.
  std::size_t first = mSteps.size();
  std::size_t taken = 0;
  bool stopsAtMark = false;
  // Without toMark, a mark is passed over and not counted, so undoSteps(3) on A, mark, B, C also
  // undoes A and erases the mark with the rest.
  while (first > 0 && taken < count) {
    const Step& step = mSteps[first - 1];
    if (step.isMark && toMark) {
      stopsAtMark = true;
      break;
    }
    if (!step.isMark) {
      ++taken;
    }
    --first;
  }
  const Acad::ErrorStatus status = checkClosed(first);
  if (status != Acad::eOk) {
    return status;
  }
  {
    FlagScope replaying(mReplaying);
    // Steps replay newest first, each with its entries in reverse, so every object ends in its
    // state from before the earliest undone change.
    for (std::size_t index = mSteps.size(); index > first; --index) {
      Step& step = mSteps[index - 1];
      if (step.isMark) {
        continue;
      }
      replay(step);
      if (undone != nullptr) {
        undone->push_back(step.name);
      }
    }
  }
  mSteps.erase(mSteps.begin() + static_cast<std::ptrdiff_t>(first), mSteps.end());
  // The mark that stopped back() sits just before first and is removed too.
  if (stopsAtMark) {
    mSteps.pop_back();
  }
  return Acad::eOk;
}

void UndoJournal::replay(Step& step) {
  for (auto entry = step.entries.rbegin(); entry != step.entries.rend(); ++entry) {
    restoreEntry(*entry);
  }
}

void UndoJournal::restoreEntry(Entry& entry) {
  AcDbObject* object = nullptr;
  // Opened as the database opens its own objects: erased ones too, whatever their layer.
  if (DatabaseContent::openObject(object, AcDbObjectId(entry.slot), AcDb::kForWrite, true, nullptr,
                                  /*honourLayerLock=*/false) != Acad::eOk) {
    return;
  }
  // Through the usual change notice, so that what observes the database follows.
  object->assertWriteEnabled();
  // Undoing a creation only erases the object. Other entries restore the data in place, or swap in
  // the snapshot when the class has changed, and then set the owner and erased flag.
  if (entry.created) {
    ObjectStateAccess::setErased(*object, true);
  } else {
    if (entry.image->isA() == object->isA()) {
      object->restoreData(*entry.image);
    } else {
      // Handed over to an object of another class since: the old object comes back.
      object = ObjectStateAccess::replaceOpenObject(*object, std::move(entry.image));
    }
    ObjectStateAccess::setOwner(*object, entry.owner);
    ObjectStateAccess::setErased(*object, entry.erased);
  }
  object->close();
}

}  // namespace duvrak::db
