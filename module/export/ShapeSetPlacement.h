// An export's shapefile sets are written under temporary names beside their final ones and put in
// place only when the whole run succeeded, all of them or none: a failed run leaves the folder,
// and any earlier export of the same names, as they were.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

// The base path a set is written under before it is put in place: "~$" before its file name.
CString TemporaryShapeBase(LPCTSTR basePath);

// Puts the set written under each base path's temporary name in its place, replacing the files
// of an earlier set. When any file cannot be moved, every file moved so far goes back, the earlier
// sets stay whole, `failedPath` names the file, and the result is false.
bool PlaceShapeSets(const CStringArray& basePaths, CString& failedPath);

// Deletes the sets written under the base paths' temporary names. False when a file stays.
bool DiscardShapeSets(const CStringArray& basePaths);
