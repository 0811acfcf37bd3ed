/*
 * Routes an "@" action to a dialog window. @ok and @cancel become WM_COMMAND clicks of IDOK and
 * IDCANCEL, and @show prints the dialog's description. Control verbs go to the named control's
 * act(), and a refusal becomes a transcript line quoting the action. Before describing, each list
 * view among the dialog's direct children paints, so its rows appear in the description.
 */
#include "DialogActions.h"

#include "../windows/ListViewWindow.h"
#include "duvrak/Transcript.h"

namespace duvrak::mfc {

namespace {

void refuse(const Action& action, const std::wstring& why) {
  showOnTranscript(L"Azione \"" + action.line + L"\" non eseguita: " + why);
}

void paintOwnerDrawn(Window& window) {
  for (const auto& child : window.children()) {
    if (auto* list = dynamic_cast<ListViewWindow*>(child.get())) list->paint();
  }
}

}  // namespace

void showOnTranscript(const std::wstring& text) {
  Transcript& out = transcript();
  out.beginLine();
  out.write(text);
  // Adds a newline only when the text does not already end with one; an empty text adds none.
  if (!text.empty() && text.back() != L'\n') out.write(L"\n");
}

std::wstring describeDialog(DialogWindow& dialog) {
  paintOwnerDrawn(dialog);
  return dialog.describe();
}

bool applyDialogAction(DialogWindow& dialog, const Action& action) {
  switch (action.verb) {
    case ActionVerb::Ok: dialog.send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); return true;
    case ActionVerb::Cancel: dialog.send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return true;
    case ActionVerb::Show: showOnTranscript(describeDialog(dialog)); return true;
    case ActionVerb::Click:
    case ActionVerb::Set:
    case ActionVerb::Check:
    case ActionVerb::Select:
    case ActionVerb::DoubleClick:
    case ActionVerb::Header: {
      Window* control = dialog.controlNamed(action.control);
      if (control == nullptr) {
        refuse(action, L"il dialogo non ha il controllo " + action.control);
        // Returns true even on refusal, because the action was a dialog's and must not be passed
        // on to another handler.
        return true;
      }
      const ActionResult result = control->act(action);
      if (!result.taken) refuse(action, result.refusal);
      return true;
    }
    default: return false;
  }
}

}  // namespace duvrak::mfc
