// An export's shapefile sets are written in a private folder that the run makes inside the target
// folder ("~$WriteShape.<run>", where no theme's name can reach), and put in place only when the
// whole run succeeded, all of them or none; a failed run leaves the folder, and any earlier export
// of the same names, as it was.
//
// The private folder is also the placement's journal. Its "new" folder holds the sets not yet put
// in place, its "old" folder the earlier files moved aside, and the "committed" mark, made once
// every earlier file is aside, says which way an interrupted placement goes: without the mark
// the earlier files go back, with it the new ones go in. The next run into the folder does that
// first, so after a crash at any moment the folder holds, under the theme names, the earlier
// export or the new one, whole.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>
#include <windows.h>

#include "ShapeFolderLock.h"

// Called before each step that changes the folder while sets are put in place (numbered from 0).
using ShapePlacementStepHook = void (*)(int step);
void SetShapePlacementStepHook(ShapePlacementStepHook hook);

class ShapeSetPlacement {
 public:
  ShapeSetPlacement() = default;
  // Discards what the run wrote and did not put in place.
  ~ShapeSetPlacement();
  ShapeSetPlacement(const ShapeSetPlacement&) = delete;
  ShapeSetPlacement& operator=(const ShapeSetPlacement&) = delete;

  // Takes the folder for the run (waiting up to `waitMs` for another run), finishes or undoes any
  // placement that ended unfinished, and makes the run's private folder. ERROR_SUCCESS, or the
  // error with `failedPath` naming the file or folder; ERROR_LOCK_VIOLATION when another run kept
  // the folder for the whole wait. The folder is left as it was when the lock is not taken.
  DWORD begin(LPCTSTR folder, DWORD waitMs, CString& failedPath);

  // The base path the set of the final base path `basePath` is written under.
  CString writeBase(LPCTSTR basePath) const;

  // Puts the set written for each base path in its place, replacing the files of an earlier set.
  // A file of an earlier set that is read-only is refused (ERROR_ACCESS_DENIED) before anything
  // moves. When a file cannot be moved, every file moved so far goes back and the earlier sets stay
  // whole. ERROR_SUCCESS, or the error with `failedPath` naming the file.
  DWORD place(const CStringArray& basePaths, CString& failedPath);

  // Deletes the run's private folder with the sets in it. False when a file stays (named on the
  // command line); earlier files that could not be brought back are always kept for the next run.
  bool discard();

 private:
  ShapeFolderLock m_lock;
  CString m_folder;
  CString m_private;  // empty once discarded or placed
  bool m_keep = false;
};
