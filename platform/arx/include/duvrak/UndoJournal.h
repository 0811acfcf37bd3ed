// The undo journal of a drawing database: what each step changed, so that steps can be taken back.
//
// A step is what happens between two step boundaries (the host ends one after each command). For
// each object a step changes it keeps the object's data as it was at the first write open of the
// step (its before-image, with Xdata, extension dictionary, reactors, owner and erased state); for
// each object a step creates, the creation. Draw-order tables, dictionaries, symbol tables and
// their records are objects like any other, so their changes come back the same way.
//
// Undoing a step puts every changed object back as it was and erases the objects it created (they
// are also gone from their containers, which come back as they were). Ids never change. A group
// (beginGroup ... endGroup) is one step however many boundaries it spans; a mark is a place that
// back() returns to. Undone steps are forgotten (there is no redo).
//
// Undoing is refused (eWasOpenForWrite / eWasOpenForRead, nothing undone) while an object the
// steps touched is open. The cost is linear in the number of changes undone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

class UndoJournal final : public DatabaseObserver {
 public:
  explicit UndoJournal(AcDbDatabase& database);
  ~UndoJournal() override;
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // Recording on (the default) or off; turning it off forgets every step.
  void setEnabled(bool enabled);
  bool isEnabled() const { return mEnabled; }

  // Ends the current step, naming it (the command it was); an empty step is not kept. Inside a
  // group it does nothing: the group is one step.
  void stepBoundary(const std::wstring& name = {});
  // Starts a group (ending the current step); groups nest, the outermost makes the step.
  void beginGroup(const std::wstring& name = {});
  // Ends the innermost group; eNotInGroup when none is open.
  Acad::ErrorStatus endGroup();
  bool isGroupOpen() const { return mGroupDepth > 0; }

  // Ends the current step and puts a mark after it; eAlreadyInGroup inside a group.
  Acad::ErrorStatus mark();
  bool hasMark() const;

  // Undoes the last `count` steps (an open group and the current step end first, and count as
  // steps); marks passed on the way go. `undone` gets the names of the steps undone, the last
  // one first. eInvalidInput for a count below 1.
  Acad::ErrorStatus undoSteps(int count, std::vector<std::wstring>* undone = nullptr);
  // Undoes the steps back to the last mark, which goes too; everything when there is no mark.
  Acad::ErrorStatus back(std::vector<std::wstring>* undone = nullptr);

  // Steps that can be undone (the current one when it holds changes); marks not counted.
  std::size_t stepCount() const;
  // Forgets every step and mark.
  void clear();

  // DatabaseObserver: what the database reports while recording.
  void objectAppended(const AcDbObject& object) override;
  void objectAboutToChange(const AcDbObject& object) override;

 private:
  struct Entry {
    ObjectSlot* slot = nullptr;
    bool created = false;
    // For a change: the object as it was.
    std::unique_ptr<AcDbObject> image;
    AcDbObjectId owner;
    bool erased = false;
  };
  struct Step {
    std::wstring name;
    bool isMark = false;
    std::vector<Entry> entries;
  };

  bool recording() const { return mEnabled && !mReplaying; }
  // Closes the current step into the list (when it holds changes).
  void closeStep();
  // Closes any group and the current step.
  void closeEverything();
  // Undoes the last steps up to `count` (marks passed go) or, with `toMark`, back to a mark.
  Acad::ErrorStatus undo(std::size_t count, bool toMark, std::vector<std::wstring>* undone);
  // eOk when no object of the steps from `first` on is open.
  Acad::ErrorStatus checkClosed(std::size_t first) const;
  void replay(Step& step);
  void restoreEntry(Entry& entry);

  AcDbDatabase& mDatabase;
  bool mEnabled = true;
  bool mReplaying = false;
  int mGroupDepth = 0;
  Step mCurrent;
  // The objects the current step holds already (created or imaged).
  std::unordered_set<const ObjectSlot*> mTouched;
  std::vector<Step> mSteps;
};

}  // namespace duvrak::db
