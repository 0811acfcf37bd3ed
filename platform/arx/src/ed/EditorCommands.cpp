#include "duvrak/EditorCommands.h"

#include <string>

#include "dbapserv.h"
#include "dbmain.h"
#include "duvrak/ActiveCommands.h"
#include "duvrak/UndoJournal.h"

namespace duvrak {

namespace {

// The innermost running command: the last of the names CMDNAMES joins.
std::wstring innermostCommand() {
  std::wstring names = activeCommandNames();
  const std::size_t last = names.rfind(L'\'');
  return last == std::wstring::npos ? names : names.substr(last + 1);
}

}  // namespace

void editorCommandBoundary() {
  if (AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase()) {
    database->undoJournal().stepBoundary(innermostCommand());
  }
}

}  // namespace duvrak
