/*
 * Works on Windows paths and short texts without touching the file system. DvSplitPath finds the
 * folder end and the last dot in a single pass, and DvChangeExt builds on it. The join functions
 * add a backslash only when the path lacks a trailing one. DvGetDecimalSep reads the C runtime's
 * numeric locale and reports sizes the way GetLocaleInfo does.
 */
#include "DvPathUtil.h"

#include <tchar.h>

#include <clocale>
#include <cstdlib>

namespace {

// The colon counts so that a drive prefix such as "C:name" splits into "C:" and "name".
bool isFolderSeparator(TCHAR ch) { return ch == _T(':') || ch == _T('/') || ch == _T('\\'); }

}  // namespace

LPTSTR DvPathAppendBuf(LPTSTR buffer, LPCTSTR name, size_t capacity) {
  if (buffer == nullptr || name == nullptr || capacity == 0) {
    return nullptr;
  }
  // The scan is bounded by capacity; an unterminated buffer reads as capacity long, and the fit
  // test below then refuses it.
  const size_t pathLength = _tcsnlen(buffer, capacity);
  const size_t nameLength = _tcslen(name);
  if (pathLength == 0) {
    if (nameLength >= capacity) {
      return nullptr;
    }
    _tcscpy_s(buffer, capacity, name);
    return buffer;
  }
  const bool needsSeparator = buffer[pathLength - 1] != _T('\\');
  // "C:\dir" (6) with "a.txt" (5) needs 6+1+5 = 12 characters plus the NUL, so a capacity of at
  // least 13.
  const size_t joinedLength = pathLength + (needsSeparator ? 1 : 0) + nameLength;
  if (joinedLength >= capacity) {
    return nullptr;
  }
  if (needsSeparator) {
    buffer[pathLength] = _T('\\');
  }
  // Every check comes before the first write, so a refused join leaves the buffer as it was.
  _tcscpy_s(buffer + joinedLength - nameLength, nameLength + 1, name);
  return buffer;
}

void DvPathAppend(CString& path, LPCTSTR name) {
  if (name == nullptr) {
    return;
  }
  if (path.IsEmpty()) {
    path = name;
    return;
  }
  if (path[path.GetLength() - 1] != _T('\\')) {
    path += _T('\\');
  }
  path += name;
}

void DvSplitPath(LPCTSTR path, CString* folder, CString* baseName, CString* extension) {
  if (path == nullptr) {
    path = _T("");
  }
  // One pass: the end of the folder part and the last dot.
  size_t folderEnd = 0;
  const TCHAR* lastDot = nullptr;
  size_t length = 0;
  for (; path[length] != _T('\0'); ++length) {
    if (isFolderSeparator(path[length])) {
      folderEnd = length + 1;
    } else if (path[length] == _T('.')) {
      lastDot = path + length;
    }
  }
  // A dot before the folder end is not an extension: "C:\my.dir\file" has its dot at 5 and
  // folderEnd 10, giving base "file" and no extension; "a.b.c" gives base "a.b" and extension
  // ".c".
  const size_t baseEnd = (lastDot != nullptr && static_cast<size_t>(lastDot - path) >= folderEnd)
                             ? static_cast<size_t>(lastDot - path)
                             : length;
  if (folder != nullptr) {
    *folder = CString(path, static_cast<int>(folderEnd));
  }
  if (baseName != nullptr) {
    *baseName = CString(path + folderEnd, static_cast<int>(baseEnd - folderEnd));
  }
  if (extension != nullptr) {
    *extension = CString(path + baseEnd, static_cast<int>(length - baseEnd));
  }
}

void DvChangeExt(CString& out, LPCTSTR path, LPCTSTR extension) {
  CString folder;
  CString baseName;
  DvSplitPath(path, &folder, &baseName, nullptr);
  // Any old extension is dropped: "C:\d\a.txt" with "dwg" gives "C:\d\a.dwg".
  out.Format(_T("%s%s.%s"), static_cast<LPCTSTR>(folder), static_cast<LPCTSTR>(baseName),
             extension != nullptr ? extension : _T(""));
}

void DvReplaceFileName(CString& out, LPCTSTR path, LPCTSTR fileName) {
  // Only a backslash ends the folder here, unlike DvSplitPath, which also takes ':' and '/'.
  const TCHAR* lastBackslash = path != nullptr ? _tcsrchr(path, _T('\\')) : nullptr;
  CString result;
  if (lastBackslash != nullptr) {
    result = CString(path, static_cast<int>(lastBackslash - path + 1));
  }
  if (fileName != nullptr) {
    result += fileName;
  }
  out = result;  // built apart, so that out may alias path
}

int DvEndsWithNoCase(LPCTSTR text, LPCTSTR suffix) {
  if (text == nullptr || suffix == nullptr) {
    // 1 rather than 0, so callers testing for 0 read these cases as "does not end with".
    return 1;
  }
  const size_t textLength = _tcslen(text);
  const size_t suffixLength = _tcslen(suffix);
  if (suffixLength > textLength) {
    return 1;
  }
  // _tcsicmp gives 0 on a match, and a positive or negative value otherwise.
  return _tcsicmp(text + textLength - suffixLength, suffix);
}

int DvFindInArray(const CStringArray& array, LPCTSTR text) {
  if (text == nullptr) {
    return -1;
  }
  const INT_PTR size = array.GetSize();
  for (INT_PTR index = 0; index < size; ++index) {
    if (array[index].CompareNoCase(text) == 0) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

int DvGetDecimalSep(LPTSTR buffer, int capacity) {
  if (capacity < 0 || (capacity > 0 && buffer == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The numeric locale the process runs in: the C locale, where every program starts, gives ".".
  wchar_t separator[8] = L".";
  const std::lconv* numeric = std::localeconv();
  if (numeric != nullptr && numeric->decimal_point != nullptr && *numeric->decimal_point != '\0') {
    // At most seven wide characters are converted, and mbstowcs does not terminate a full buffer,
    // so the terminator is written below; a failed conversion falls back to ".".
    const size_t length = std::mbstowcs(separator, numeric->decimal_point, _countof(separator) - 1);
    if (length == static_cast<size_t>(-1) || length == 0) {
      _tcscpy_s(separator, _T("."));
    } else {
      separator[length] = L'\0';
    }
  }
  // Counted as GetLocaleInfo counts: characters with the NUL; capacity 0 asks for that size.
  const int needed = static_cast<int>(_tcslen(separator)) + 1;
  // For "," needed is 2: one character plus the NUL.
  if (capacity == 0) {
    return needed;
  }
  if (needed > capacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  _tcscpy_s(buffer, static_cast<size_t>(capacity), separator);
  return needed;
}
