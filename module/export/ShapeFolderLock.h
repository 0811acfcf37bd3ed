// A shapefile export takes its folder for itself: it holds a lock on a file in the folder
// ("~$WriteShape.lock", a name no theme's files can have) for the whole run, so that two sessions
// never write, put in place or clean up sets in one folder at the same time. The lock belongs to
// the open file, so it goes with the run, however the run ends; the file itself stays, since
// removing it would let a waiting run and a new one lock two different files.
#pragma once

#include <afxstr.h>
#include <windows.h>

// How long a run waits for a folder that another run holds, in milliseconds.
extern DWORD g_shapeFolderWaitMs;

class ShapeFolderLock {
 public:
  ShapeFolderLock() = default;
  ~ShapeFolderLock();
  ShapeFolderLock(const ShapeFolderLock&) = delete;
  ShapeFolderLock& operator=(const ShapeFolderLock&) = delete;

  // Takes the folder, waiting up to `waitMs` while another run holds it. ERROR_SUCCESS, or
  // ERROR_LOCK_VIOLATION when the wait ran out, or the error that kept the lock file from opening.
  DWORD acquire(LPCTSTR folder, DWORD waitMs);
  void release();

 private:
  HANDLE m_file = INVALID_HANDLE_VALUE;
};
