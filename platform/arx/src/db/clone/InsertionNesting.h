// What AcDbDatabase::insert checks before it changes anything: that the block it defines from
// another drawing will not hold itself, and that every reference it copies will have a block.
#pragma once

#include <string_view>

#include "dbmain.h"

namespace duvrak::db {

// eSelfReference when defining the block `name` in `destination` from the model space of
// `source` would make the block refer to itself, directly or through the blocks it refers to as
// the insertion resolves them (a block of the destination with the same name stands for the
// source's); eMissingSymbolTableRec when one of those references names a block that neither
// drawing defines, so that its copy would have none; eOk otherwise.
Acad::ErrorStatus checkInsertionNesting(AcDbDatabase& source, AcDbDatabase& destination, std::wstring_view name);

}  // namespace duvrak::db
