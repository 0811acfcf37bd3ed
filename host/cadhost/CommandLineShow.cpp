/*
 * While a scope object lives, it chains a handler onto the input stream that prints the display
 * and highlighted entities for a Show action at the command prompt. The destructor puts back the
 * handler found at construction, so nested scopes must end in the reverse order of their creation.
 */
#include "cadhost/CommandLineShow.h"

#include <string>
#include <utility>

#include "cadhost/CommandLineIo.h"
#include "dbapserv.h"
#include "duvrak/ScreenGraphics.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::host {

CommandLineShowScope::CommandLineShowScope() {
  // Takes the current handler out, leaving an empty one, so the new handler can capture it and the
  // destructor can restore it.
  previous_ = inputStream().setModelessHandler({});
  inputStream().setModelessHandler([previous = previous_](const Action& action, bool atCommandPrompt) {
    const ModelessOutcome before = previous ? previous(action, atCommandPrompt) : ModelessOutcome::NotTaken;
    // The earlier handler sees every action first; this one prints only when that handler declines
    // and the action is a Show at the command prompt.
    if (before != ModelessOutcome::NotTaken || action.verb != ActionVerb::Show || !atCommandPrompt) return before;
    for (const std::wstring& line : describeDisplay()) printLine(line);
    if (AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase()) {
      for (const std::wstring& line : highlightedEntityLines(*drawing)) printLine(line);
    }
    return ModelessOutcome::Taken;
  });
}

CommandLineShowScope::~CommandLineShowScope() { inputStream().setModelessHandler(std::move(previous_)); }

}  // namespace duvrak::host
