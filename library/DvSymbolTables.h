// The symbol tables of the working drawing, one family of look-ups: blocks, layers, linetypes and
// text styles by name, a record's name by id, and presence tests. Every member opens its table
// for read and closes it before returning; a record handed back open is the caller's to close.
// Statuses are the host's (eNoDatabase without a working drawing); erased records are never found.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "acdb.h"
#include "dbsymtb.h"

// The working database of the host's application services; null when there is none.
AcDbDatabase* DvWorkingDatabase();

// The named record opened in `mode` (null unless eOk): the status of the table's look-up.
Acad::ErrorStatus DvGetBlock(LPCTSTR name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode);
Acad::ErrorStatus DvGetLayer(LPCTSTR name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode);
Acad::ErrorStatus DvGetTextStyle(LPCTSTR name, AcDbTextStyleTableRecord*& record, AcDb::OpenMode mode);
// The id of the named linetype.
Acad::ErrorStatus DvGetLinetype(LPCTSTR name, AcDbObjectId& id);

// The name of the record `id`, opened for read as a record of that table: an id of another kind
// fails with the host's status and leaves `name` as it was.
Acad::ErrorStatus DvGetBlockName(AcDbObjectId id, CString& name);
Acad::ErrorStatus DvGetLayerName(AcDbObjectId id, CString& name);
Acad::ErrorStatus DvGetLinetypeName(AcDbObjectId id, CString& name);

// Whether the table holds the name; false for a null or empty name (nothing is opened) and when
// the table cannot be opened.
bool DvHasBlock(LPCTSTR name);
bool DvHasLayer(LPCTSTR name);
bool DvHasLinetype(LPCTSTR name);
bool DvHasTextStyle(LPCTSTR name);
