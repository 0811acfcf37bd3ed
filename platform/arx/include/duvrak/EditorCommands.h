// Undo step boundaries of the editor. The changes made before a boundary are closed into an undo
// step of their own, named after the command running at that moment (none between commands). The
// host takes one when each command starts and ends, acedCommand at each call, and a dialog when it
// hands the drawing to the person (BeginEditorCommand), so that an undo asked for from the dialog
// takes back what the person did in the drawing since then.
#pragma once

namespace duvrak {

// Ends the working database's current undo step (nothing without a database; nothing inside an
// undo group, which is one step).
void editorCommandBoundary();

}  // namespace duvrak
