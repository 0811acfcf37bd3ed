/*
 * Keeps a process-wide list of open modeless dialogs. While the list is non-empty, actOnModeless
 * is the input stream's modeless handler, and the previous handler is restored when the last
 * dialog leaves. Each action goes to the most recently added dialog whose window exists and is
 * visible. When no dialog is shown, or the action is not a dialog's, it goes to the previous
 * handler.
 */
#include "ModelessDialogs.h"

#include <algorithm>
#include <vector>

#include "DialogActions.h"
#include "DialogRuns.h"
#include "duvrak/InputStream.h"

namespace duvrak::mfc {

namespace {

struct OpenDialogs {
  std::vector<CDialog*> dialogs;  // in the order they were created
  ModelessHandler previousHook;
};

OpenDialogs& openDialogs() {
  static OpenDialogs open;
  return open;
}

ModelessOutcome passOn(const Action& action, bool atCommandPrompt) {
  const ModelessHandler& previous = openDialogs().previousHook;
  return previous ? previous(action, atCommandPrompt) : ModelessOutcome::NotTaken;
}

ModelessOutcome actOnModeless(const Action& action, bool atCommandPrompt) {
  const std::vector<CDialog*>& dialogs = openDialogs().dialogs;
  const auto shown = std::find_if(dialogs.rbegin(), dialogs.rend(), [](CDialog* dialog) {
    const DialogWindow* window = DialogRuns::windowOf(*dialog);
    return window != nullptr && window->visible();
  });
  if (shown == dialogs.rend()) return passOn(action, atCommandPrompt);
  DialogWindow& window = *DialogRuns::windowOf(**shown);
  if (action.verb == ActionVerb::Show) {
    showOnTranscript(describeDialog(window));
    // The previous handler also sees @show, but its outcome is ignored because the dialog took the
    // action.
    passOn(action, atCommandPrompt);  // whatever else the prompt shows
    return ModelessOutcome::Taken;
  }
  if (!applyDialogAction(window, action)) return passOn(action, atCommandPrompt);
  return ModelessOutcome::Taken;
}

}  // namespace

void addModelessDialog(CDialog& dialog) {
  OpenDialogs& open = openDialogs();
  // Only the first addition swaps the hook, so the saved handler is never this one.
  if (open.dialogs.empty()) open.previousHook = inputStream().setModelessHandler(&actOnModeless);
  open.dialogs.push_back(&dialog);
}

void removeModelessDialog(CDialog& dialog) {
  OpenDialogs& open = openDialogs();
  const auto found = std::find(open.dialogs.begin(), open.dialogs.end(), &dialog);
  if (found == open.dialogs.end()) return;
  open.dialogs.erase(found);
  if (open.dialogs.empty()) inputStream().setModelessHandler(std::move(open.previousHook));
}

}  // namespace duvrak::mfc
