// The object selection that the editing commands start with: the host's interactive selection
// ("Selezionare oggetti: "), which becomes the previous set.
#pragma once

#include <optional>
#include <vector>

#include "dbid.h"

namespace duvrak::host {

// The entities selected, in order; nothing when the person cancelled ("*Annulla*" is printed) or
// selected nothing.
std::optional<std::vector<AcDbObjectId>> selectObjects();

}  // namespace duvrak::host
