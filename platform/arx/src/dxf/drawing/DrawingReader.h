// Builds a drawing database from a DXF file as its groups are read: tables, blocks, entities
// and objects through their codecs, keeping every object's handle where the database can give
// it and what no codec models in the drawing's kept content.
#pragma once

#include "dbmain.h"
#include "duvrak/dxf/DxfGroupReader.h"

namespace duvrak::dxf {

// Reads the file of `input` into `database`, which must be empty. Throws DxfFormatError for a
// malformed file and for content the database cannot take (naming the record's line).
void readDrawing(DxfGroupReader& input, AcDbDatabase& database);

}  // namespace duvrak::dxf
