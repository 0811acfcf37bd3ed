// The class library's own prompts (AFX_IDP_...), in Italian: what the data exchange tells the
// person when a field's value cannot be taken. Found by AfxMessageBox(UINT) when no module's
// string table holds the id.
#pragma once

#include "windef.h"

namespace duvrak::mfc {

// The prompt's text; null for an id that is not one of the class library's.
LPCWSTR standardPrompt(UINT id);

}  // namespace duvrak::mfc
