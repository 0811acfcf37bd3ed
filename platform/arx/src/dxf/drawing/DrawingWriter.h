// Writes a drawing database as an AutoCAD 2000 (AC1015) DXF file's text: the header, the
// tables, the blocks, the entities and the objects through their codecs, with what the drawing
// kept from the file it was read from put back in place.
#pragma once

#include <string>
#include <vector>

#include "dbmain.h"

namespace duvrak::dxf {

// The file's text in pieces of about DxfGroupWriter::kChunkBytes, to be written in their order.
// Throws DxfFormatError for a value a DXF file cannot hold.
std::vector<std::string> writeDrawing(const AcDbDatabase& database);

}  // namespace duvrak::dxf
