// The module's own data in a drawing: entries of the named-objects dictionary, extension
// dictionaries and their entries, lists of object ids kept in a named Xrecord of an object's
// extension dictionary, and registered application names for Xdata.
//
// Open modes are kForRead and kForWrite; only kForWrite makes what is missing. An object handed
// back open is the caller's to close. Statuses are the host's; the functions' own are eNoDatabase
// (no working drawing), eNullObjectId (no extension dictionary) and eKeyNotFound (no entry).
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "acdb.h"
#include "dbdict.h"
#include "dbmain.h"

// The named-objects dictionary's entry under `key`. With kForWrite a missing entry is made as a
// new empty dictionary. A dictionary that cannot be opened is also shown in the host's alert box.
Acad::ErrorStatus DvGetNodEntry(LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode);

// The entry under `key` of the dictionary that is the named-objects dictionary's entry
// `dictionaryName`; neither is ever made.
Acad::ErrorStatus DvGetNodDictEntry(LPCTSTR dictionaryName, LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode);

// The extension dictionary of the open object, made first when the object is open for write;
// eNullObjectId when it has none.
Acad::ErrorStatus DvGetExtDict(AcDbObject* object, AcDbDictionary*& dictionary, AcDb::OpenMode mode);

// The entry under `key` of the open object's extension dictionary, which is never made here.
Acad::ErrorStatus DvGetExtDictEntry(AcDbObject* object, LPCTSTR key, AcDbObject*& entry, AcDb::OpenMode mode);

// Appends the ids kept in the Xrecord `name` of the object's extension dictionary to `ids`
// (which is not emptied). The status of opening the Xrecord (eNotThatKindOfClass for an entry that
// is not one); `ids` is unchanged unless eOk.
Acad::ErrorStatus DvGetIdArray(AcDbObject* object, LPCTSTR name, AcDbObjectIdArray& ids);

// Keeps `ids`, in order, as the whole content of the Xrecord `name` of the object's extension
// dictionary, making both when missing; the object must be open for write. An entry of that name
// that is not an Xrecord is left alone (eNotThatKindOfClass).
Acad::ErrorStatus DvSetIdArray(AcDbObject* object, LPCTSTR name, const AcDbObjectIdArray& ids);
// The same for the object `id`, opened for write and closed here (the open status on failure).
Acad::ErrorStatus DvSetIdArray(AcDbObjectId id, LPCTSTR name, const AcDbObjectIdArray& ids);

// Whether the drawing's registered-application table holds the name.
bool DvHasRegApp(LPCTSTR name);
// RTNORM when the name is registered already, else the result of acdbRegApp.
int DvRegApp(LPCTSTR name);
