// Writes a drawing database as an AutoCAD 2000 (AC1015) DXF file's text: the header, the
// tables, the blocks, the entities and the objects through their codecs, with what the drawing
// kept from the file it was read from put back in place.
#pragma once

#include <string>

#include "dbmain.h"

namespace duvrak::dxf {

// Throws DxfFormatError for a value a DXF file cannot hold.
std::string writeDrawing(const AcDbDatabase& database);

}  // namespace duvrak::dxf
