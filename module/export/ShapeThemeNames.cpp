#include "ShapeThemeNames.h"

#include <tchar.h>
#include <windows.h>

#include "ShapeWriter.h"

namespace {

bool hasForbiddenCharacter(LPCTSTR text) {
  for (; *text != _T('\0'); ++text) {
    if (*text < 0x20 || _tcschr(_T("\\/:*?\"<>|"), *text) != nullptr) return true;
  }
  return false;
}

// Whether the name, or its part before a first dot, is a device of the system (CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9): a file of that name is the device, not a file.
bool isDeviceName(LPCTSTR name) {
  CString stem(name);
  const int dot = stem.Find(_T('.'));
  if (dot >= 0) stem = stem.Left(dot);
  for (LPCTSTR device : {_T("CON"), _T("PRN"), _T("AUX"), _T("NUL")}) {
    if (stem.CompareNoCase(device) == 0) return true;
  }
  if (stem.GetLength() != 4 || stem[3] < _T('1') || stem[3] > _T('9')) return false;
  const CString port = stem.Left(3);
  return port.CompareNoCase(_T("COM")) == 0 || port.CompareNoCase(_T("LPT")) == 0;
}

// The full form of a path, without a final backslash.
CString fullPath(LPCTSTR path) {
  TCHAR buffer[MAX_PATH * 4] = _T("");
  const DWORD length = GetFullPathNameW(path, _countof(buffer), buffer, nullptr);
  if (length == 0 || length >= _countof(buffer)) return CString();
  CString full(buffer);
  full.TrimRight(_T('\\'));
  return full;
}

// Whether the file named `name` in the folder lies right inside it.
bool staysInFolder(LPCTSTR folder, LPCTSTR name) {
  const CString full = fullPath(folder);
  CString path = CString(folder);
  if (path.IsEmpty() || path.Right(1) != _T("\\")) path += _T('\\');
  const CString fileFull = fullPath(path + name);
  const int slash = fileFull.ReverseFind(_T('\\'));
  return !full.IsEmpty() && slash >= 0 && fileFull.Left(slash).CompareNoCase(full) == 0;
}

}  // namespace

CString ShapeThemeFault(LPCTSTR folder, LPCTSTR theme) {
  CString fault;
  if (*theme == _T('\0') || isDeviceName(theme) || hasForbiddenCharacter(theme) ||
      _tcsstr(theme, _T("..")) != nullptr || !IsAnsiText(theme) || !staysInFolder(folder, CString(theme) + _T("_P"))) {
    fault.Format(_T("il tematismo \"%s\" non può dare nome a uno shapefile"), theme);
  }
  return fault;
}

CString ShapeThemeFileKey(LPCTSTR theme) {
  CString key(theme);
  key.MakeUpper();
  return key;
}
