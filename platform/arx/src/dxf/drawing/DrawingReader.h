// Builds a drawing database from a DXF document: tables, blocks, entities and objects through
// their codecs, keeping every object's handle where the database can give it and what no codec
// models in the drawing's kept content.
#pragma once

#include "dbmain.h"
#include "duvrak/dxf/DxfDocument.h"

namespace duvrak::dxf {

// Reads `document` into `database`, which must be empty. Throws DxfFormatError for content the
// database cannot take (naming the record's line).
void readDrawing(const DxfDocument& document, AcDbDatabase& database);

}  // namespace duvrak::dxf
