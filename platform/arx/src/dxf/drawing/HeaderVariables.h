// The header variables the database models: read from their groups into the database, and
// written from it. Variables not listed here are kept as read.
#pragma once

#include <string_view>
#include <vector>

#include "dbmain.h"
#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfGroupWriter.h"

namespace duvrak::dxf {

struct HeaderVariableCodec {
  std::string_view name;
  // Sets the database's value; false when the groups do not give one (the variable is then kept).
  bool (*read)(AcDbDatabase& database, const std::vector<DxfGroup>& values);
  void (*write)(const AcDbDatabase& database, DxfGroupWriter& writer);
};

const std::vector<HeaderVariableCodec>& headerVariableCodecs();
const HeaderVariableCodec* headerVariableCodec(std::string_view name);

}  // namespace duvrak::dxf
