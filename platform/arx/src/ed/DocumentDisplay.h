// The display state of each open document (its view, the views before it, its temporary graphics),
// made on first use and dropped with its document.
#pragma once

#include <vector>

#include "duvrak/EditorView.h"
#include "duvrak/ScreenGraphics.h"

namespace duvrak::ed {

struct DocumentDisplay {
  EditorView view;
  std::vector<EditorView> previousViews;  // oldest first
  std::vector<TemporaryVector> vectors;
  DisplayRefresh refresh;
};

// The display of the current document; the session's when no document is current.
DocumentDisplay& currentDisplay();

}  // namespace duvrak::ed
