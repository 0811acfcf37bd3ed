/*
 * Runs UNDO and U on the current drawing's undo journal. A number undoes that many steps, while
 * the keywords begin or end a group, set a mark, or go back to the mark. Each undo lists the names
 * of the steps it undid. It also says when the journal is left empty, or when an open object
 * blocked the undo. U is one step with no prompt.
 */
#include "cadhost/commands/UndoCommands.h"

#include <string>
#include <vector>

#include "acadstrc.h"
#include "acedads.h"
#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/NewEntities.h"
#include "duvrak/CaseFold.h"
#include "duvrak/Transcript.h"
#include "duvrak/UndoJournal.h"

namespace duvrak::host {

namespace {

using db::UndoJournal;

// The name a group's step carries.
constexpr wchar_t kGroupStep[] = L"GROUP";

UndoJournal* journalOf(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  // Without a drawing this is null, after drawingToDrawIn has printed why.
  return database != nullptr ? &database->undoJournal() : nullptr;
}

// Says what an undo did: each step by its command, and when nothing is left.
void reportUndone(Acad::ErrorStatus status, const std::vector<std::wstring>& undone, const UndoJournal& journal) {
  // The message says nothing was undone, so the names collected are not listed.
  if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForRead) {
    printLine(L"Impossibile annullare: un oggetto toccato dalle operazioni è aperto. Nulla è stato annullato.");
    return;
  }
  for (const std::wstring& name : undone) {
    // Steps with empty names are not listed.
    if (!name.empty()) printLine(name);
  }
  // The all-undone note follows only a successful undo that emptied the journal.
  if (status == Acad::eOk && journal.stepCount() == 0) printLine(L"Tutto è stato annullato");
}

void undoSteps(UndoJournal& journal, int count) {
  if (journal.stepCount() == 0) {
    printLine(L"Non c'è nulla da annullare.");
    return;
  }
  std::vector<std::wstring> undone;
  const Acad::ErrorStatus status = journal.undoSteps(count, &undone);
  reportUndone(status, undone, journal);
}

// Without a mark, back undoes everything: only when the person confirms.
void undoBack(UndoJournal& journal) {
  if (journal.stepCount() == 0) {
    printLine(L"Non c'è nulla da annullare.");
    return;
  }
  if (!journal.hasMark()) {
    transcript().beginLine();
    acedInitGet(0, L"Sì No _ Yes No");
    ACHAR answer[ACED_INPUT_BUFFER] = {};
    const int status =
        acedGetKword(L"Verranno annullate tutte le operazioni. Continuare? [Sì/No] <Sì>: ", answer, ACED_INPUT_BUFFER);
    // Cancel or an explicit No stops; Enter takes the default Yes and goes on. The answer is
    // compared in its global form.
    if (status == RTCAN || (status == RTNORM && std::wstring(answer) == L"No")) return;
  }
  std::vector<std::wstring> undone;
  const Acad::ErrorStatus status = journal.back(&undone);
  reportUndone(status, undone, journal);
}

// `option`: the global form of the keyword, as declared.
void runOption(UndoJournal& journal, std::wstring_view option) {
  if (equalNoCase(option, L"Begin") || equalNoCase(option, L"Group")) {
    // Begin and Group do the same thing: they open a group whose step is named GROUP.
    journal.beginGroup(kGroupStep);
  } else if (equalNoCase(option, L"End")) {
    journal.endGroup();  // no group open: nothing to end
  } else if (equalNoCase(option, L"Mark")) {
    // A mark cannot go inside an open group; any other result is silent.
    if (journal.mark() == Acad::eAlreadyInGroup) printLine(L"Impossibile mettere un segno dentro un gruppo.");
  } else if (equalNoCase(option, L"Back")) {
    undoBack(journal);
  }
}

}  // namespace

void runUndoCommand(Host& host) {
  UndoJournal* journal = journalOf(host);
  if (journal == nullptr) return;
  transcript().beginLine();
  // RSG_NOZERO and RSG_NONEG allow only a count of at least 1; runOption matches the keywords'
  // global names.
  acedInitGet(RSG_NOZERO | RSG_NONEG, L"INizio Fine Segno INDietro Gruppo _ BEgin End Mark BAck Group");
  int count = 1;
  const int status =
      acedGetInt(L"Immettere il numero di operazioni da annullare o [INizio/Fine/Segno/INDietro/Gruppo] <1>: ", &count);
  switch (status) {
    // Enter takes the default of one step.
    case RTNONE: undoSteps(*journal, 1); return;
    case RTNORM: undoSteps(*journal, count); return;
    case RTKWORD: {
      ACHAR option[ACED_INPUT_BUFFER] = {};
      acedGetInput(option, ACED_INPUT_BUFFER);
      runOption(*journal, option);
      return;
    }
    // Esc and any other status print the cancel message.
    default: printCancelled(); return;
  }
}

void runUCommand(Host& host) {
  if (UndoJournal* journal = journalOf(host)) undoSteps(*journal, 1);
}

}  // namespace duvrak::host
