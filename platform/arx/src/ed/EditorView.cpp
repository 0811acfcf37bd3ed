#include "duvrak/EditorView.h"

namespace duvrak {

namespace {

EditorView& stored() {
  static EditorView view;
  return view;
}

}  // namespace

const EditorView& currentView() { return stored(); }

void setCurrentView(const EditorView& view) { stored() = view; }

}  // namespace duvrak
