// Path joining, folder tests and ";" lists.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

// Cuts pszList at every ";" into arrPaths (emptied first); empty pieces are dropped, nothing is
// trimmed.
void subSplitPathList(LPCWSTR pszList, CStringArray& arrPaths);

// The folder, one backslash unless the folder is empty or ends with one, then the name.
CString subMakePath(LPCWSTR pszFolder, LPCWSTR pszName);

// TRUE when the path exists and is a folder.
BOOL subIsDirectory(LPCWSTR pszPath);
