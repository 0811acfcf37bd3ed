// Groups of Xdata and of Xrecords as result-buffer chains and back. A point is the group of its
// X and the two that follow it (code + 10, code + 20); entity names (330-369, 390-399,
// 480-481) stand for the objects of the handles the file gives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dbmain.h"
#include "duvrak/ResultBufferValue.h"
#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfGroupWriter.h"
#include "duvrak/dxf/DxfKeptGroups.h"

namespace duvrak::dxf {

using HandleResolver = std::function<AcDbObjectId(std::uint64_t)>;

// The chain for the groups; empty when a group has no result-buffer form (the caller then keeps
// the groups as they are) or a handle names no object.
std::optional<ResbufChain> resbufsFromGroups(std::span<const DxfGroup> groups, const HandleResolver& resolve);

// Writes the groups of a chain (a point as three groups, an entity name as its object's handle).
void writeResbufGroups(const resbuf* chain, DxfGroupWriter& out);
void writeResbufGroups(const resbuf* chain, DxfRecordEmitter& out);

// The object's Xdata, every application's.
void writeXdataGroups(const AcDbObject& object, DxfGroupWriter& writer);

}  // namespace duvrak::dxf
