// What a person's "@" action does to a shown dialog, modal or modeless: the same clicks, typing
// and descriptions wherever the action was read.
#pragma once

#include <string>

#include "../windows/DialogWindow.h"

namespace duvrak::mfc {

// A line of its own on the transcript.
void showOnTranscript(const std::wstring& text);

// Applies the action to the dialog: @ok and @cancel press Enter and Esc (IDOK / IDCANCEL),
// @show describes it, the control actions go to the control named; a refusal is said on the
// transcript. False for an action that is not a dialog's (@answer, @file, ...), left untouched.
bool applyDialogAction(DialogWindow& dialog, const Action& action);

// The dialog's description, after its owner-drawn lists have drawn their shown rows.
std::wstring describeDialog(DialogWindow& dialog);

}  // namespace duvrak::mfc
