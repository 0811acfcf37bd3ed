#include "ShapeSetPlacement.h"

#include <tchar.h>
#include <windows.h>

#include <vector>

#include "ShapeWriter.h"
#include "acutads.h"

namespace {

// The base path with `prefix` before its file name.
CString withNamePrefix(LPCTSTR basePath, LPCTSTR prefix) {
  CString path(basePath);
  const int slash = path.ReverseFind(_T('\\'));
  return path.Left(slash + 1) + prefix + path.Mid(slash + 1);
}

// The base path an earlier set is kept under while the new one is put in place.
CString previousShapeBase(LPCTSTR basePath) { return withNamePrefix(basePath, _T("~$old$")); }

struct Move {
  CString from;
  CString to;
};

// Moves the file; the move is noted so that it can be taken back.
bool moveFile(const CString& from, const CString& to, std::vector<Move>& done) {
  if (!MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING)) return false;
  done.push_back({from, to});
  return true;
}

void takeBack(std::vector<Move>& done) {
  for (auto move = done.rbegin(); move != done.rend(); ++move) {
    if (!MoveFileExW(move->to, move->from, MOVEFILE_REPLACE_EXISTING)) {
      acutPrintf(_T("*** couldn't move \"%s\" back to \"%s\"\n"), move->to.GetString(), move->from.GetString());
    }
  }
  done.clear();
}

}  // namespace

CString TemporaryShapeBase(LPCTSTR basePath) { return withNamePrefix(basePath, _T("~$")); }

bool PlaceShapeSets(const CStringArray& basePaths, CString& failedPath) {
  std::vector<Move> setAside;
  std::vector<Move> placed;
  // The earlier sets' files first go aside, so that a failure can bring them back whole.
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    for (const TCHAR* extension : kShapeSetExtensions) {
      const CString path = basePaths[set] + extension;
      if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) continue;
      if (!moveFile(path, previousShapeBase(basePaths[set]) + extension, setAside)) {
        failedPath = path;
        takeBack(setAside);
        return false;
      }
    }
  }
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    for (const TCHAR* extension : kShapeSetExtensions) {
      const CString path = basePaths[set] + extension;
      if (!moveFile(TemporaryShapeBase(basePaths[set]) + extension, path, placed)) {
        failedPath = path;
        takeBack(placed);
        takeBack(setAside);
        return false;
      }
    }
  }
  for (const Move& move : setAside) {
    if (!DeleteFileW(move.to)) acutPrintf(_T("*** couldn't delete \"%s\"\n"), move.to.GetString());
  }
  return true;
}

bool DiscardShapeSets(const CStringArray& basePaths) {
  bool allGone = true;
  for (INT_PTR set = 0; set < basePaths.GetSize(); ++set) {
    if (!DeleteShapeFiles(TemporaryShapeBase(basePaths[set]))) allGone = false;
  }
  return allGone;
}
