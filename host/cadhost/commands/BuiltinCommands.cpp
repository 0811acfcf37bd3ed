/*
 * Holds the table of the host's built-in commands and looks commands up in it by name, ignoring
 * case. findBuiltinCommand tries the local names first unless `globalOnly` is set, then the global
 * ones, and returns the first matching row in table order.
 */
#include "cadhost/commands/BuiltinCommands.h"

#include "cadhost/commands/ArcCommand.h"
#include "cadhost/commands/ArxCommand.h"
#include "cadhost/commands/AttributeEditCommand.h"
#include "cadhost/commands/BoundaryCommand.h"
#include "cadhost/commands/CircleCommand.h"
#include "cadhost/commands/CopyCommand.h"
#include "cadhost/commands/DrawingCommands.h"
#include "cadhost/commands/EraseCommand.h"
#include "cadhost/commands/HelpCommand.h"
#include "cadhost/commands/InsertCommand.h"
#include "cadhost/commands/LayerCommand.h"
#include "cadhost/commands/LineCommand.h"
#include "cadhost/commands/PolylineCommand.h"
#include "cadhost/commands/MenuCommands.h"
#include "cadhost/commands/QuitCommand.h"
#include "cadhost/commands/SelectCommand.h"
#include "cadhost/commands/UcsCommand.h"
#include "cadhost/commands/UndoCommands.h"
#include "cadhost/commands/RegenCommand.h"
#include "cadhost/commands/ZoomCommand.h"
#include "mscrt.h"

namespace duvrak::host {

namespace {

// HELP and ZOOM are the only rows marked transparent. -BOUNDARY and BOUNDARY share a handler, as
// do -INSERT and INSERT. Rows whose two names are equal, such as ARX or UCS, match in either
// lookup.
constexpr BuiltinCommand kBuiltinCommands[] = {
    {L"-BOUNDARY", L"-CONTORNI", false, runBoundaryCommand},
    {L"-INSERT", L"-INSERISCI", false, runInsertCommand},
    {L"-LAYER", L"-LAYER", false, runLayerCommand},
    {L"ARC", L"ARCO", false, runArcCommand},
    {L"ARX", L"ARX", false, runArxCommand},
    {L"BOUNDARY", L"CONTORNI", false, runBoundaryCommand},
    {L"CIRCLE", L"CERCHIO", false, runCircleCommand},
    {L"CLOSE", L"CHIUDI", false, runCloseCommand},
    {L"COPY", L"COPIA", false, runCopyCommand},
    {L"CUILOAD", L"CARICACUI", false, runCuiLoadCommand},
    {L"ERASE", L"CANCELLA", false, runEraseCommand},
    {L"DDATTE", L"DDATTE", false, runAttributeEditCommand},
    {L"HELP", L"GUIDA", true, runHelpCommand},
    {L"MENULOAD", L"CARICAMENU", false, runMenuLoadCommand},
    {L"INSERT", L"INSERISCI", false, runInsertCommand},
    {L"LINE", L"LINEA", false, runLineCommand},
    {L"NEW", L"NUOVO", false, runNewCommand},
    {L"OPEN", L"APRI", false, runOpenCommand},
    {L"PLINE", L"PLINEA", false, runPolylineCommand},
    {L"QUIT", L"ESCI", false, runQuitCommand},
    {L"REGEN", L"RIGENERA", false, runRegenCommand},
    {L"SAVE", L"SALVA", false, runSaveCommand},
    {L"SAVEAS", L"SALVACOME", false, runSaveAsCommand},
    {L"SELECT", L"SELEZIONA", false, runSelectCommand},
    {L"U", L"A", false, runUCommand},
    {L"UCS", L"UCS", false, runUcsCommand},
    {L"UNDO", L"ANNULLA", false, runUndoCommand},
    {L"ZOOM", L"ZOOM", true, runZoomCommand},
};

bool sameName(std::wstring_view typed, std::wstring_view name) {
  // Comparing the sizes first keeps a prefix from matching: "arc" is not "ARCO".
  return typed.size() == name.size() && _wcsnicmp(typed.data(), name.data(), name.size()) == 0;
}

// `kind` is a pointer to a member that selects which name column is compared.
const BuiltinCommand* findBy(std::wstring_view name, std::wstring_view BuiltinCommand::*kind) {
  for (const BuiltinCommand& command : kBuiltinCommands) {
    if (sameName(name, command.*kind)) {
      return &command;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const BuiltinCommand> builtinCommands() { return kBuiltinCommands; }

// Example: "arco" finds ARC here, but with `globalOnly` it finds nothing. A local name that equals
// another row's global name resolves to the local row.
const BuiltinCommand* findBuiltinCommand(std::wstring_view name, bool globalOnly) {
  if (!globalOnly) {
    if (const BuiltinCommand* local = findBy(name, &BuiltinCommand::localName)) {
      return local;
    }
  }
  return findBy(name, &BuiltinCommand::globalName);
}

}  // namespace duvrak::host
