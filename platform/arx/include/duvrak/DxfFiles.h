// Reading a drawing database from a DXF file and writing one to a DXF file.
//
// Reading takes ASCII DXF of any version (R12 to current); binary DXF and DWG files are refused.
// The database read into must be empty (made with buildDefaultDrawing false); objects keep
// their handles where the database can give them, and what the database does not model
// (other entities and objects, unknown groups, subclasses, header variables, tables and
// sections) is kept and written back unchanged, in place. A file that cannot be read gives an
// error naming its line; the database is then to be discarded.
//
// Writing gives an AutoCAD 2000 (AC1015) ASCII DXF file, replaced atomically: on any failure
// the file on disk is untouched.
#pragma once

#include <string>

#include "AdAChar.h"
#include "acadstrc.h"

class AcDbDatabase;

namespace duvrak {

// `path` is a Windows path (mapped through the prefix) or a native one. eFileNotFound for a
// missing file, eFileAccessErr when it cannot be read, eNotImplementedYet for binary DXF or DWG,
// eDxfReadAborted for a malformed file, eInvalidInput for a database that is not empty.
// `message`, when given, receives the reason in English ("line 12: ...").
Acad::ErrorStatus readDxfFile(AcDbDatabase* database, const ACHAR* path, std::wstring* message = nullptr);

// eFileAccessErr when the file cannot be written, eInvalidInput for a value a DXF file cannot
// hold (a NaN coordinate).
Acad::ErrorStatus writeDxfFile(const AcDbDatabase* database, const ACHAR* path, std::wstring* message = nullptr);

}  // namespace duvrak
