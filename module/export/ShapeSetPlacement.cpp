#include "ShapeSetPlacement.h"

#include <tchar.h>

#include <vector>

#include "DvPathUtil.h"
#include "ShapeWriter.h"
#include "acutads.h"

namespace {

ShapePlacementStepHook g_stepHook = nullptr;

constexpr LPCTSTR kPrivatePrefix = _T("~$WriteShape.");
constexpr LPCTSTR kNewFolder = _T("new");
constexpr LPCTSTR kOldFolder = _T("old");
constexpr LPCTSTR kCommittedMark = _T("committed");

CString joined(LPCTSTR folder, LPCTSTR name) {
  CString path(folder);
  DvPathAppend(path, name);
  return path;
}

CString fileNameOf(LPCTSTR path) {
  const CString text(path);
  return text.Mid(text.ReverseFind(_T('\\')) + 1);
}

bool exists(LPCTSTR path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The names in the folder (without "." and ".."), with whether each is a folder.
struct FolderEntry {
  CString name;
  bool isFolder;
};

std::vector<FolderEntry> entriesOf(LPCTSTR folder, LPCTSTR pattern = _T("*")) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(joined(folder, pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    if (_tcscmp(found.cFileName, _T(".")) == 0 || _tcscmp(found.cFileName, _T("..")) == 0) continue;
    entries.push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

// Deletes the folder with everything in it; a folder that is not there counts as deleted. False
// when something stays (named on the command line).
bool deleteTree(LPCTSTR folder) {
  bool allGone = true;
  for (const FolderEntry& entry : entriesOf(folder)) {
    const CString path = joined(folder, entry.name);
    if (!(entry.isFolder ? deleteTree(path) : DeleteFileReporting(path))) allGone = false;
  }
  if (!allGone) return false;
  if (RemoveDirectoryW(folder)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  acutPrintf(_T("*** impossibile eliminare la cartella \"%s\": %s\n"), folder, ShapeFileErrorText(error).GetString());
  return false;
}

void step(int& count) {
  if (g_stepHook != nullptr) g_stepHook(count);
  ++count;
}

struct Move {
  CString from;
  CString to;
};

// Moves the files back, the last first. False when one cannot go back (named on the command line).
bool takeBack(std::vector<Move>& done) {
  bool allBack = true;
  for (auto move = done.rbegin(); move != done.rend(); ++move) {
    if (MoveFileExW(move->to, move->from, MOVEFILE_REPLACE_EXISTING)) continue;
    acutPrintf(_T("*** impossibile riportare \"%s\" in \"%s\": %s\n"), move->to.GetString(), move->from.GetString(),
               ShapeFileErrorText(GetLastError()).GetString());
    allBack = false;
  }
  done.clear();
  return allBack;
}

// Moves every file of `source` into `folder`, replacing what is there.
DWORD moveAllInto(LPCTSTR source, LPCTSTR folder, CString& failedPath) {
  for (const FolderEntry& entry : entriesOf(source)) {
    if (entry.isFolder) continue;
    if (!MoveFileExW(joined(source, entry.name), joined(folder, entry.name), MOVEFILE_REPLACE_EXISTING)) {
      failedPath = joined(folder, entry.name);
      return GetLastError();
    }
  }
  return ERROR_SUCCESS;
}

// Brings the placement that the private folder records to its end, and deletes the folder.
DWORD finishInterruptedPlacement(LPCTSTR folder, LPCTSTR privateFolder, CString& failedPath) {
  const bool committed = exists(joined(privateFolder, kCommittedMark));
  const DWORD moved = moveAllInto(joined(privateFolder, committed ? kNewFolder : kOldFolder), folder, failedPath);
  if (moved != ERROR_SUCCESS) return moved;
  deleteTree(privateFolder);
  return ERROR_SUCCESS;
}

DWORD makeMark(LPCTSTR path) {
  const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(mark);
  return ERROR_SUCCESS;
}

}  // namespace

void SetShapePlacementStepHook(ShapePlacementStepHook hook) { g_stepHook = hook; }

ShapeSetPlacement::~ShapeSetPlacement() { discard(); }

DWORD ShapeSetPlacement::begin(LPCTSTR folder, DWORD waitMs, CString& failedPath) {
  m_folder = folder;
  failedPath = folder;
  const DWORD locked = m_lock.acquire(folder, waitMs);
  if (locked != ERROR_SUCCESS) return locked;
  // The lock is this run's: a private folder still there belongs to a run that ended unfinished.
  for (const FolderEntry& entry : entriesOf(folder, CString(kPrivatePrefix) + _T("*"))) {
    if (!entry.isFolder) continue;
    const DWORD finished = finishInterruptedPlacement(folder, joined(folder, entry.name), failedPath);
    if (finished != ERROR_SUCCESS) return finished;
  }
  const CString runName = [] {
    CString name;
    name.Format(_T("%s%lu"), kPrivatePrefix, GetCurrentProcessId());
    return name;
  }();
  for (int attempt = 0; m_private.IsEmpty(); ++attempt) {
    CString candidate = joined(folder, runName);
    if (attempt > 0) candidate.AppendFormat(_T("-%d"), attempt);
    if (CreateDirectoryW(candidate, nullptr)) {
      m_private = candidate;
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return error;
  }
  for (LPCTSTR part : {kNewFolder, kOldFolder}) {
    if (!CreateDirectoryW(joined(m_private, part), nullptr)) return GetLastError();
  }
  return ERROR_SUCCESS;
}

CString ShapeSetPlacement::writeBase(LPCTSTR basePath) const {
  return joined(joined(m_private, kNewFolder), fileNameOf(basePath));
}

DWORD ShapeSetPlacement::place(const CStringArray& basePaths, CString& failedPath) {
  // Refused before anything moves: what Windows would not let a file replace.
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    for (const TCHAR* extension : kShapeSetExtensions) {
      const CString path = basePaths[set] + extension;
      const DWORD attributes = GetFileAttributesW(path);
      if (attributes != INVALID_FILE_ATTRIBUTES &&
          (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        failedPath = path;
        return ERROR_ACCESS_DENIED;
      }
    }
  }
  int steps = 0;
  std::vector<Move> setAside;
  const CString oldFolder = joined(m_private, kOldFolder);
  const auto undo = [&](const CString& path) {
    const DWORD error = GetLastError();
    failedPath = path;
    if (!takeBack(setAside)) m_keep = true;
    return error;
  };
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    for (const TCHAR* extension : kShapeSetExtensions) {
      const CString path = basePaths[set] + extension;
      if (!exists(path)) continue;
      step(steps);
      const CString aside = joined(oldFolder, fileNameOf(path));
      if (!MoveFileExW(path, aside, 0)) return undo(path);
      setAside.push_back({path, aside});
    }
  }
  step(steps);
  const CString mark = joined(m_private, kCommittedMark);
  if (const DWORD marked = makeMark(mark); marked != ERROR_SUCCESS) {
    SetLastError(marked);
    return undo(mark);
  }
  std::vector<Move> placed;
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    for (const TCHAR* extension : kShapeSetExtensions) {
      const CString path = basePaths[set] + extension;
      const CString written = writeBase(basePaths[set]) + extension;
      step(steps);
      if (MoveFileExW(written, path, MOVEFILE_REPLACE_EXISTING)) {
        placed.push_back({written, path});
        continue;
      }
      const DWORD error = GetLastError();
      // The new sets go back before the mark goes, so that an interruption from here on still
      // ends with one whole export.
      if (!takeBack(placed) || !DeleteFileW(mark)) {
        m_keep = true;
      } else {
        undo(path);
      }
      failedPath = path;
      return error;
    }
  }
  step(steps);
  deleteTree(m_private);
  m_private.Empty();
  return ERROR_SUCCESS;
}

bool ShapeSetPlacement::discard() {
  if (m_private.IsEmpty()) return true;
  bool allGone = true;
  if (m_keep) {
    // Earlier files are still in it: the next run into the folder brings them back.
    allGone = false;
  } else {
    allGone = deleteTree(m_private);
  }
  m_private.Empty();
  m_lock.release();
  return allGone;
}
