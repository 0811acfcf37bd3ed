#include "cadhost/commands/BoundaryCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/boundary/BoundarySearch.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbpl.h"
#include "duvrak/CommandAnswers.h"
#include "duvrak/SelectionSets.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

using boundary::BoundaryLoop;
using boundary::BoundarySearch;
using boundary::Region;

using BoundarySet = BoundarySearch::BoundarySet;

struct BoundaryOptions {
  // Null: the curves of the current view. Shared with the search, never copied: a set may be
  // the whole drawing.
  std::shared_ptr<const BoundarySet> boundarySet;
  bool islands = true;
};

// One of the keywords (its global form in `keyword`): RTNORM, RTNONE for Enter, RTCAN for Esc.
int askKeyword(const wchar_t* prompt, const wchar_t* keywords, std::wstring& keyword) {
  transcript().beginLine();
  acedInitGet(0, keywords);
  ACHAR answer[ACED_INPUT_BUFFER] = {};
  const int status = acedGetKword(prompt, answer, ACED_INPUT_BUFFER);
  if (status == RTNORM) keyword = answer;
  return status;
}

// A selection set the calling command handed over (acedCommand's RTPICKS), taken whole into
// `selected`: it is only read, neither highlighted nor kept as the drawing's previous selection.
// `closed` when an Enter follows it (and is taken too). False, nothing taken, when no live set is
// queued.
bool takeHandedOverSet(BoundarySet& selected, bool& closed) {
  const CommandAnswer* answer = peekCommandAnswer();
  if (answer == nullptr || answer->type != RTPICKS) return false;
  const std::optional<std::vector<AcDbObjectId>> entities = selectionSetEntities(answer->name);
  if (!entities) return false;
  dropCommandAnswer();
  selected.insert(entities->begin(), entities->end());
  transcript().write(formatWideV(L"Selezionare oggetti: %d trovato(i)", static_cast<int>(entities->size())));
  answer = peekCommandAnswer();
  closed = answer != nullptr && answer->type == RTSTR && answer->text.empty();
  if (closed) dropCommandAnswer();
  return true;
}

// The objects selected, into `selected`: RTNORM, RTERROR when none was selected, RTCAN.
int selectObjects(BoundarySet& selected) {
  transcript().beginLine();
  bool closed = false;
  const bool handedOver = takeHandedOverSet(selected, closed);
  if (!handedOver || !closed) {
    // The person goes on selecting (or selects from the start).
    ads_name set{};
    const int status = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
    if (status == RTCAN || (status != RTNORM && !handedOver)) return status;
    if (status == RTNORM) {
      const std::optional<std::vector<AcDbObjectId>> entities = selectionSetEntities(set);
      acedSSFree(set);
      if (entities) selected.insert(entities->begin(), entities->end());
    }
  }
  return selected.empty() ? RTERROR : RTNORM;
}

// False when the person cancelled.
bool askBoundarySet(BoundaryOptions& options) {
  std::wstring keyword;
  const int status =
      askKeyword(L"Specificare gruppo di contorni [Nuovo/Tutto] <Tutto>: ", L"Nuovo Tutto _ New Everything", keyword);
  if (status == RTCAN) return false;
  if (status != RTNORM || keyword != L"New") {
    options.boundarySet.reset();
    return true;
  }
  BoundarySet selected;
  switch (selectObjects(selected)) {
    case RTNORM: options.boundarySet = std::make_shared<const BoundarySet>(std::move(selected)); return true;
    case RTCAN: return false;
    default: printLine(L"Nessun oggetto selezionato: il gruppo di contorni resta com'era."); return true;
  }
}

bool askIslandDetection(BoundaryOptions& options) {
  std::wstring keyword;
  const int status =
      askKeyword(options.islands ? L"Rilevare le isole? [Sì/No] <Sì>: " : L"Rilevare le isole? [Sì/No] <No>: ",
                 L"Sì No _ Yes No", keyword);
  if (status == RTCAN) return false;
  if (status == RTNORM) options.islands = keyword == L"Yes";
  return true;
}

// The advanced options, until Enter; false when the person cancelled.
bool askAdvancedOptions(BoundaryOptions& options) {
  for (;;) {
    std::wstring keyword;
    const int status =
        askKeyword(L"Specificare un'opzione [Contorni/Isole]: ", L"Contorni Isole _ Boundary Islands", keyword);
    if (status == RTNONE) return true;
    if (status != RTNORM) return false;
    if (!(keyword == L"Boundary" ? askBoundarySet(options) : askIslandDetection(options))) return false;
  }
}

// False, said on the command line, when the drawing refused the polyline.
bool makePolyline(AcDbDatabase& database, const BoundaryLoop& loop, double width) {
  auto polyline = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(loop.vertices.size()));
  for (std::size_t index = 0; index < loop.vertices.size(); ++index) {
    polyline->addVertexAt(static_cast<unsigned int>(index), loop.vertices[index], loop.bulges[index]);
  }
  polyline->setClosed(true);
  polyline->setConstantWidth(width);
  return !appendToCurrentSpace(database, std::move(polyline)).isNull();
}

// Makes the boundaries of every region, islands first; the number made.
int makeBoundaries(AcDbDatabase& database, const std::vector<Region>& regions) {
  const double width = database.plinewid();
  int made = 0;
  for (const Region& region : regions) {
    for (const BoundaryLoop& island : region.islands) {
      if (!makePolyline(database, island, width)) return made;
      ++made;
    }
    if (!makePolyline(database, region.outer, width)) return made;
    ++made;
  }
  return made;
}

void reportMade(int made) {
  if (made == 0) {
    printLine(L"Nessuna polilinea creata.");
  } else if (made == 1) {
    printLine(L"1 polilinea creata.");
  } else {
    printLine(formatWideV(L"%d polilinee create.", made));
  }
}

}  // namespace

void runBoundaryCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  BoundaryOptions options;
  std::optional<BoundarySearch> search;  // kept from point to point while the options stay
  std::vector<Region> regions;
  for (;;) {
    AcGePoint3d point;
    const int status =
        askPoint(L"Specificare punto interno o [Opzioni avanzate]: ", point, nullptr, 0, L"Opzioni Sì _ Advanced Yes");
    if (status == RTCAN) {
      printCancelled();
      return;
    }
    if (status == RTNONE) break;
    if (status == RTKWORD) {
      if (lastKeyword() == L"Yes") break;
      if (!askAdvancedOptions(options)) {
        printCancelled();
        return;
      }
      search.reset();
      continue;
    }
    if (status != RTNORM) continue;
    if (!search) search.emplace(*database, options.boundarySet);
    std::optional<Region> region = search->regionAround({point.x, point.y}, options.islands);
    if (!region) {
      printLine(L"Impossibile determinare un contorno chiuso.");
      continue;
    }
    regions.push_back(std::move(*region));
  }
  reportMade(makeBoundaries(*database, regions));
}

}  // namespace duvrak::host
