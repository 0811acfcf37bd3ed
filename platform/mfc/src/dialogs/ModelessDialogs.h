// The open modeless dialogs of the process. While one is open, the input stream's modeless hook
// is ours: an "@" action read at a prompt goes to the last one created that is shown (anything
// else goes on to the hook that was there before).
#pragma once

class CDialog;

namespace duvrak::mfc {

void addModelessDialog(CDialog& dialog);
void removeModelessDialog(CDialog& dialog);

}  // namespace duvrak::mfc
