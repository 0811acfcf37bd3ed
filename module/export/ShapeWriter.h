// A thin layer over shapelib for the shapefile export: one shapefile set (".shp", ".shx", the
// ".dbf" attribute table and its ".cpg" code page file) from one base path, fields declared and
// found again by name, one shape object at a time written with its attribute values. Every
// library failure is reported on the command line with a line beginning "*** " and a false, -1
// or null result; a failure the library only tells through its error hook (a record it could not
// flush, a close that lost data) is remembered, so that `close` can say whether the set is whole.
#pragma once

#include <afxstr.h>
#include <afxtempl.h>
#include <shapefil.h>
#include <tchar.h>

#include "gept2dar.h"

class ShapeWriter {
 public:
  ShapeWriter();
  ~ShapeWriter();
  ShapeWriter(const ShapeWriter&) = delete;
  ShapeWriter& operator=(const ShapeWriter&) = delete;

  // Creates the set named by the base path (the extensions are added to it, so a dot in the
  // name stays part of it) for the shape type (SHPT_POINT, SHPT_ARC, SHPT_POLYGON); its attribute
  // table says code page 1252 and its date of last update is today. True when both files are open.
  bool open(LPCTSTR basePath, int shapeType);
  // Destroys the current object and closes both files. False when the library reported a
  // failure since `open` (a write, a flush or the close itself): the set is then not whole.
  bool close();
  bool isOpen() const { return m_shp != nullptr && m_dbf != nullptr; }
  // The system's reason for the first file operation that failed since `open`; empty when none did.
  CString failureText() const;

  // Declare a field and remember its index under the name. The index, or -1.
  int addStringField(const char* name, int width);
  int addDoubleField(const char* name, int width, int decimals);
  bool hasField(const char* name) const;

  // The current object from vertices (no parts, no measures; z may be null) or from 2D points
  // with the given parts (null starts: one part; null types: every part a ring).
  bool createSimpleObject(int vertexCount, const double* x, const double* y, const double* z);
  bool createObjectFrom2dArray(int shapeId, int partCount, const int* partStarts, const int* partTypes,
                               const AcGePoint2dArray& points);
  // Writes the current object (-1 appends a new shape); its record index, or -1.
  int writeObject(int shapeId);
  void destroyObject();

  // Whether the value can be written into the number field as it is declared (its width and
  // decimals), and whether the text (in the ANSI code page) fits the text field's width.
  bool fitsDouble(const char* name, double value) const;
  bool fitsString(const char* name, LPCTSTR value) const;
  // Write into the record of the object just written. False when the name is not declared, no
  // record is set, the value does not fit the field or the library fails.
  bool writeDouble(const char* name, double value);
  bool writeString(const char* name, const char* value);
  bool writeString(const char* name, LPCTSTR value);

 private:
  // The field's index, or -1 after the "not found" line.
  int fieldIndex(const char* name) const;

  SHPHandle m_shp = nullptr;
  DBFHandle m_dbf = nullptr;
  SHPObject* m_object = nullptr;
  int m_record = -1;
  CMap<CStringA, const char*, int, int> m_fields;
  // The library's failures counted when the set was opened.
  unsigned m_failuresAtOpen = 0;
};

// Whether every character of the text has a place in the ANSI code page (1252), in which the
// library's names and texts are written.
bool IsAnsiText(LPCTSTR text);

// The files of one set, each its base path followed by one of these.
inline constexpr const TCHAR* kShapeSetExtensions[] = {_T(".shp"), _T(".shx"), _T(".dbf"), _T(".cpg")};

// The system's text for a Win32 error of a file operation, as the person reads it (Italian).
CString ShapeFileErrorText(DWORD error);

// Deletes the file; a file that is not there counts as deleted. False, after a line naming the
// file and the reason, when it stays.
bool DeleteFileReporting(LPCTSTR path);

// Deletes the set's files (".shp", ".shx", ".dbf", ".cpg"), trying every one; a file that is not
// there counts as deleted. True when none is left; each one that stays is named on the command line.
bool DeleteShapeFiles(LPCTSTR basePath);

// A shape object as SHPCreateObject makes it, its vertices X and Y of the points (Z and M 0).
// Owned by the caller (SHPDestroyObject).
SHPObject* SHPCreateObjectFrom2dArray(int shapeType, int shapeId, int partCount, const int* partStarts,
                                      const int* partTypes, const AcGePoint2dArray& points);
