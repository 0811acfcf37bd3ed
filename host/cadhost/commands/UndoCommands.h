// UNDO (ANNULLA) and U: take back the changes of the current drawing, a step at a time (a step is
// a command, a group, or the changes between two boundaries; duvrak/UndoJournal.h).
//   Immettere il numero di operazioni da annullare o [INizio/Fine/Segno/INDietro/Gruppo] <1>:
// A number undoes that many steps, Enter one. "Inizio"/"_Begin" and "Gruppo"/"_Group" open a
// group, "Fine"/"_End" closes it (the group is then one step); "Segno"/"_Mark" puts a mark,
// "Indietro"/"_Back" undoes back to the last mark (everything, after a confirmation, when there
// is none). U undoes one step. Each step undone is named on the command line by its command;
// "Tutto è stato annullato" says when nothing is left to undo.
#pragma once

namespace duvrak::host {

class Host;

void runUndoCommand(Host& host);
void runUCommand(Host& host);

}  // namespace duvrak::host
