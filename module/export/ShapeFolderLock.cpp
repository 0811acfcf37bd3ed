/*
 * Locks one byte of a lock file inside the folder, retrying every kRetryMs until the wait runs
 * out; closing the handle in release or the destructor frees the lock.
 */
#include "ShapeFolderLock.h"

#include <tchar.h>

#include "DvPathUtil.h"

DWORD g_shapeFolderWaitMs = 30000;

namespace {

constexpr LPCTSTR kLockFileName = _T("~$WriteShape.lock");
constexpr DWORD kRetryMs = 20;

}  // namespace

ShapeFolderLock::~ShapeFolderLock() { release(); }

DWORD ShapeFolderLock::acquire(LPCTSTR folder, DWORD waitMs) {
  release();
  CString path(folder);
  DvPathAppend(path, kLockFileName);
  // OPEN_ALWAYS with shared access lets every run open the same file; only LockFile excludes.
  m_file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) return GetLastError();
  for (DWORD waited = 0;; waited += kRetryMs) {
    if (LockFile(m_file, 0, 0, 1, 0)) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    // Only a lock violation is retried; a waitMs of 0 gives one try.
    if (error != ERROR_LOCK_VIOLATION || waited >= waitMs) {
      release();
      return error;
    }
    Sleep(kRetryMs);
  }
}

void ShapeFolderLock::release() {
  if (m_file == INVALID_HANDLE_VALUE) return;
  CloseHandle(m_file);
  m_file = INVALID_HANDLE_VALUE;
}
