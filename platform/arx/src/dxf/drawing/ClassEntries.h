// The CLASSES section a drawing is written with. Other programs reading the file find the
// records of application-defined classes (IMAGE, IMAGEDEF, IMAGEDEF_REACTOR) through their
// entries there, so a drawing that gained such records gains their entries too.
#pragma once

#include <set>
#include <string>

#include "duvrak/dxf/DxfDocument.h"

namespace duvrak::dxf {

// The section `read` (null when the file had none, or for a new drawing) with its entries as
// read, and an entry added for each record type in `writtenTypes` that needs one and has none.
DxfSection classesToWrite(const DxfSection* read, const std::set<std::string, std::less<>>& writtenTypes);

}  // namespace duvrak::dxf
