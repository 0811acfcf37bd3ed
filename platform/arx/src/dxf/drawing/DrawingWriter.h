// Writes a drawing database as an AutoCAD 2004 (AC1018) DXF file's text: the header, the
// tables, the blocks, the entities and the objects through their codecs, with what the drawing
// kept from the file it was read from put back in place.
#pragma once

#include <string_view>

#include "dbmain.h"

namespace duvrak::dxf {

// Where a drawing's text goes, piece by piece in order.
class DrawingTextSink {
 public:
  virtual ~DrawingTextSink() = default;
  virtual void write(std::string_view piece) = 0;
  // Drops all that was written: the text is written again from its start.
  virtual void restart() = 0;
};

// Writes the file's text to `sink` in pieces of about DxfGroupWriter::kChunkBytes, as they are
// made. Throws DxfFormatError for a value a DXF file cannot hold; what the sink throws goes on.
void writeDrawing(const AcDbDatabase& database, DrawingTextSink& sink);

}  // namespace duvrak::dxf
