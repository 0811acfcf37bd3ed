/*
 * Draws separate lines from point to point. After a first point, each further point adds one line
 * from the last point to the current space. A stack of what was drawn lets Undo erase the last
 * line and step back to its start. Close adds a line back to the first point and ends. Enter, Esc
 * or a failed append ends the command and keeps the lines already drawn.
 */
#include "cadhost/commands/LineCommand.h"

#include <memory>
#include <vector>

#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbents.h"

namespace duvrak::host {

namespace {

// One drawn line: its id is used to erase it on Undo, and its start becomes the last point again.
struct Segment {
  AcDbObjectId id;
  AcGePoint3d start;
};

}  // namespace

void runLineCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  AcGePoint3d first;
  if (askPoint(L"Specificare primo punto: ", first) != RTNORM) return;
  AcGePoint3d last = first;
  std::vector<Segment> drawn;
  for (;;) {
    // Close is offered only once two segments exist, so closing always makes at least a triangle.
    const bool canClose = drawn.size() >= 2;
    AcGePoint3d next;
    const int status = askPoint(canClose ? L"Specificare punto successivo o [Chiudi/Annulla]: "
                                         : L"Specificare punto successivo o [Annulla]: ",
                                next, &last, 0, canClose ? L"Chiudi Annulla _ Close Undo" : L"Annulla _ Undo");
    // Any keyword other than Close is taken as Undo, the only other one offered.
    if (status == RTKWORD) {
      const std::wstring keyword = lastKeyword();
      if (keyword == L"Close") {
        appendToCurrentSpace(*database, std::make_unique<AcDbLine>(last, first));
        return;
      }
      if (drawn.empty()) {
        printLine(L"Non ci sono segmenti da annullare.");
      } else {
        eraseDrawn(drawn.back().id);
        last = drawn.back().start;
        drawn.pop_back();
      }
      continue;
    }
    if (status != RTNORM) return;
    // A point equal to the last one is refused, and the prompt repeats from the same last point.
    if (next.isEqualTo(last)) {
      printLine(L"Il punto coincide con il precedente: segmento di lunghezza nulla non disegnato.");
      continue;
    }
    const AcDbObjectId id = appendToCurrentSpace(*database, std::make_unique<AcDbLine>(last, next));
    if (id.isNull()) return;
    drawn.push_back({id, last});
    last = next;
  }
}

}  // namespace duvrak::host
