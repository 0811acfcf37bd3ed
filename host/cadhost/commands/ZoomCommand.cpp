/*
 * ZOOM changes the current editor view. A point at the main prompt starts a window, and a number
 * with or without X scales the view height. The keywords pick extents (All too), a window, a
 * centre with a height, or the previous view. UCS points are taken through world to the view's
 * display coordinates, where the view is set as a centre with a width and height. Each variant
 * copies the current view, changes it and stores it back with setCurrentView, and the main prompt
 * repeats only after input it cannot use.
 */
#include "cadhost/commands/ZoomCommand.h"

#include <cmath>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>

#include "acdbutil.h"
#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "dbapserv.h"
#include "dbextents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "dbxutil.h"
#include "duvrak/EditorView.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// All and Extents do the same here.
constexpr wchar_t kOptions[] = L"Tutto Centro Estensioni Precedente Finestra _ All Center Extents Previous Window";
constexpr wchar_t kMainPrompt[] =
    L"Specificare angolo della finestra, immettere un fattore di scala (nX) o "
    L"[Tutto/Centro/Estensioni/Precedente/Finestra] <tempo reale>: ";
constexpr wchar_t kOppositeCorner[] = L"Specificare angolo opposto: ";

// A scale typed as "n" or "nX": a positive factor.
std::optional<double> parseScale(std::wstring text) {
  while (!text.empty() && std::iswspace(text.back())) text.pop_back();
  // One trailing x or X is dropped after the trailing spaces, so "2x" and "2" both give 2.
  if (!text.empty() && (text.back() == L'x' || text.back() == L'X')) text.pop_back();
  if (text.empty()) return std::nullopt;
  wchar_t* end = nullptr;
  const double factor = std::wcstod(text.c_str(), &end);
  // All of the rest must be the number: "2.5x" gives 2.5, while "2a", "0" and "-1" give nothing.
  if (end != text.c_str() + text.size() || !std::isfinite(factor) || factor <= 0.0) return std::nullopt;
  return factor;
}

AcGePoint3d pointOf(const ads_point point) { return {point[X], point[Y], point[Z]}; }

// A UCS point in the display coordinates of the view.
AcGePoint3d ucsToDisplay(const EditorView& view, const ads_point point) {
  AcGeMatrix3d ucsToWorld;
  acdbUcsMatrix(ucsToWorld);  // the world when there is no drawing
  // A UCS point goes to world, then from world to display.
  return view.worldToDisplay() * (ucsToWorld * pointOf(point));
}

// The window between two display points; two points that coincide only move the centre.
void zoomToDisplayBox(const AcGePoint3d& first, const AcGePoint3d& second) {
  EditorView view = currentView();
  // Worked: corners (0,0) and (10,4) give centre (5,2), width 10 and height 4.
  const AcGePoint2d center(0.5 * (first.x + second.x), 0.5 * (first.y + second.y));
  view.showWindow(center, std::abs(second.x - first.x), std::abs(second.y - first.y));
  setCurrentView(view);
}

void zoomToUcsWindow(const ads_point first, const ads_point second) {
  const EditorView& view = currentView();
  zoomToDisplayBox(ucsToDisplay(view, first), ucsToDisplay(view, second));
}

// The extents of the entities of the current space; nothing for an empty one.
std::optional<AcDbExtents> currentSpaceExtents() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return std::nullopt;
  AcDbObjectPointer<AcDbBlockTableRecord> space(database->currentSpaceId(), AcDb::kForRead);
  if (space.openStatus() != Acad::eOk) return std::nullopt;
  AcDbBlockTableRecordIterator* opened = nullptr;
  if (space->newIterator(opened) != Acad::eOk) return std::nullopt;
  // The iterator is owned here and deleted on every return below.
  const std::unique_ptr<AcDbBlockTableRecordIterator> entities(opened);
  AcDbExtents all;
  for (; !entities->done(); entities->step()) {
    AcDbObjectPointer<AcDbEntity> entity(entities->objectId(), AcDb::kForRead);
    AcDbExtents extents;
    // Entities whose extents cannot be had are left out.
    if (entity.openStatus() == Acad::eOk && entity->getGeomExtents(extents) == Acad::eOk) all.addExt(extents);
  }
  // An empty space, or one whose entities all lack extents, leaves the extents invalid.
  if (!all.isValidExtents()) return std::nullopt;
  return all;
}

void zoomExtents() {
  const std::optional<AcDbExtents> extents = currentSpaceExtents();
  if (!extents) {
    // With nothing to show, a default view that keeps the screen size replaces the current one.
    EditorView sheet;
    sheet.screenSize = currentView().screenSize;
    setCurrentView(sheet);
    return;
  }
  const EditorView& view = currentView();
  const AcGeMatrix3d toDisplay = view.worldToDisplay();
  const AcGePoint3d low = extents->minPoint();
  const AcGePoint3d high = extents->maxPoint();
  AcDbExtents seen;
  // All eight corners of the world box go to display coordinates, since a turned view can make any
  // of them the lowest or the highest. Bit 1 picks x, bit 2 picks y and bit 4 picks z; corner 5 is
  // high x, low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    seen.addPoint(toDisplay * AcGePoint3d((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                          (corner & 4) != 0 ? high.z : low.z));
  }
  zoomToDisplayBox(seen.minPoint(), seen.maxPoint());
}

void zoomScaled(double factor) {
  EditorView view = currentView();
  // The height is divided: 2X halves it, showing things twice as large.
  view.height /= factor;
  setCurrentView(view);
}

// The prompts of the editor, each on a line of its own.
int askPoint(const wchar_t* prompt, ads_point point, int flags = 0, const wchar_t* keywords = nullptr) {
  transcript().beginLine();
  acedInitGet(flags, keywords);
  return acedGetPoint(nullptr, prompt, point);
}

int askCorner(const ads_point first, ads_point second) {
  transcript().beginLine();
  return acedGetCorner(first, kOppositeCorner, second);
}

void zoomWindow() {
  ads_point first;
  ads_point second;
  // RSG_NONULL: Enter is not accepted for the first corner.
  if (askPoint(L"Specificare primo angolo: ", first, RSG_NONULL) != RTNORM) return;
  if (askCorner(first, second) != RTNORM) return;
  zoomToUcsWindow(first, second);
}

void zoomCenter() {
  ads_point center;
  if (askPoint(L"Specificare punto centrale: ", center, RSG_NONULL) != RTNORM) return;
  const double current = currentView().height;
  ACHAR shown[64] = L"";
  acdbRToS(current, -1, -1, shown);
  const std::wstring prompt = formatWideV(L"Immettere fattore di scala (nX) o altezza <%s>: ", shown);
  double height = current;
  for (;;) {
    transcript().beginLine();
    ACHAR typed[ACED_STRING_LENGTH + 1];
    // Esc or any failure ends without changing the view.
    if (acedGetString(0, prompt.c_str(), typed) != RTNORM) return;
    const std::wstring answer = typed;
    // Enter keeps the current height.
    if (answer.empty()) break;
    if (const std::optional<double> value = parseScale(answer)) {
      // A trailing x or X makes the answer a factor of the current height; a plain number is the
      // height itself. Worked: with a current height of 10, "2x" gives 5 and "2" gives 2.
      const bool factor = answer.find_last_of(L"xX") != std::wstring::npos;
      height = factor ? current / *value : *value;
      break;
    }
    printLine(L"Richiede un numero positivo o un fattore di scala (nX).");
  }
  EditorView view = currentView();
  // The centre goes to display coordinates like the window corners.
  const AcGePoint3d displayCenter = ucsToDisplay(view, center);
  view.showWindow(AcGePoint2d(displayCenter.x, displayCenter.y), 0.0, height);
  setCurrentView(view);
}

void zoomPrevious() {
  if (!restorePreviousView()) printLine(L"Nessuna vista precedente salvata.");
}

}  // namespace

void runZoomCommand(Host&) {
  for (;;) {
    ads_point first;
    // RSG_OTHER passes any typed text through as a keyword, so a factor such as "2x" arrives as
    // RTKWORD.
    const int status = askPoint(kMainPrompt, first, RSG_OTHER, kOptions);
    if (status == RTNORM) {
      ads_point second;
      if (askCorner(first, second) == RTNORM) zoomToUcsWindow(first, second);
      // A point means a window; the command ends after the corner prompt whether or not a corner
      // was given.
      return;
    }
    if (status != RTKWORD) return;  // Enter (real time) or Esc
    ACHAR typed[ACED_INPUT_BUFFER];
    if (acedGetInput(typed) != RTNORM) return;
    const std::wstring option = typed;
    if (option == L"All" || option == L"Extents") return zoomExtents();
    if (option == L"Window") return zoomWindow();
    if (option == L"Center") return zoomCenter();
    if (option == L"Previous") return zoomPrevious();
    // Text that is no option is tried as a scale factor; anything else prints a hint and the
    // prompt repeats.
    if (const std::optional<double> factor = parseScale(option)) return zoomScaled(*factor);
    printLine(L"Richiede un punto, un fattore di scala (nX) o un'opzione.");
  }
}

}  // namespace duvrak::host
