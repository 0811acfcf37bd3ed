// The selection filters registered on documents (acssgetfilter.h), run over the additions of the
// selections on the current document.
#pragma once

#include <vector>

#include "acssgetfilter.h"

namespace duvrak::ed {

// What the filters of the current document keep of an addition to `setSoFar`, in order.
std::vector<AcDbObjectId> runAddFilters(int ssgetFlags, const std::vector<AcDbObjectId>& setSoFar,
                                        const std::vector<AcDbObjectId>& addition);

// The end notices of a selection and of a single pick to the current document's filters.
void notifySelectionEnded(int status, int ssgetFlags, const std::vector<AcDbObjectId>& selectionSet);
void notifyPickEnded(int status, AcDbObjectId entity, const AcGePoint3d& point);

}  // namespace duvrak::ed
