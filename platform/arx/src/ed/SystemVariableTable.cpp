// The system variables and where each value lives: the editor's own settings, the view of the
// drawing window, the running commands, the current document, and the drawing's header.
#include <array>
#include <type_traits>

#include "DrawingVariables.h"
#include "LastPoint.h"
#include "SystemVariables.h"
#include "acdocman.h"
#include "adscodes.h"
#include "dbxutil.h"
#include "duvrak/ActiveCommands.h"
#include "duvrak/CaseFold.h"
#include "duvrak/EditorView.h"

namespace duvrak::ed {

namespace {

using Value = std::optional<SystemVariableValue>;

// Settings of the editor kept for the session.
struct EditorSettings {
  short pickBox = 3;     // PICKBOX, pixels
  short osnapModes = 4133;  // OSMODE: endpoint, centre, intersection, extension
  short sortEnts = 127;  // SORTENTS: every operation follows the draw order
  short currentViewport = 2;  // CVPORT: 2 the model window, 1 the paper space of a layout
};

EditorSettings& settings() {
  static EditorSettings instance;
  return instance;
}

template <short EditorSettings::*Member>
Value getSetting() {
  return settings().*Member;
}

template <short EditorSettings::*Member>
SetOutcome setSetting(const SystemVariableValue& value) {
  settings().*Member = std::get<short>(value);
  return SetOutcome::Done;
}

SystemVariableValue asValue(short value) { return value; }
SystemVariableValue asValue(double value) { return value; }
SystemVariableValue asValue(const AcGePoint2d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

template <auto EditorView::*Member>
Value getView() {
  return asValue(currentView().*Member);
}

// A point or direction of the view (kept in world coordinates) as the current UCS shows it.
template <auto EditorView::*Member>
Value getViewInUcs() {
  const auto& world = currentView().*Member;
  ads_point value = {world.x, world.y, world.z};
  acdbWcs2Ucs(value, value, std::is_same_v<std::decay_t<decltype(world)>, AcGeVector3d>);
  return AcGePoint3d(value[X], value[Y], value[Z]);
}

bool onLayout() {
  const Value tile = drawing::tileMode();
  return tile && std::get<short>(*tile) == 0;
}

// CVPORT: the paper space itself (1) is current only on a layout (TILEMODE 0); in model space the
// model window (2) is, whatever was chosen on a layout.
Value currentViewport() { return onLayout() ? settings().currentViewport : short{2}; }

SetOutcome setCurrentViewport(const SystemVariableValue& value) {
  const short viewport = std::get<short>(value);
  if (viewport == 1 && !onLayout()) return SetOutcome::Refused;
  settings().currentViewport = viewport;
  return SetOutcome::Done;
}

Value commandNames() { return activeCommandNames(); }

Value lastPointValue() { return lastPoint(); }

SetOutcome setLastPointValue(const SystemVariableValue& value) {
  setLastPoint(std::get<AcGePoint3d>(value));
  return SetOutcome::Done;
}

const AcApDocument* currentDocument() {
  const AcApDocManager* manager = acDocManager;
  return manager != nullptr ? manager->curDocument() : nullptr;
}

Value drawingName() {
  const AcApDocument* document = currentDocument();
  if (document == nullptr) return std::nullopt;
  return std::wstring(document->docTitle());
}

// The drawing's folder, ending with its separator.
Value drawingPrefix() {
  const AcApDocument* document = currentDocument();
  if (document == nullptr) return std::nullopt;
  const std::wstring_view path = document->fileName();
  const std::size_t slash = path.find_last_of(L"\\/");
  return std::wstring(slash == std::wstring_view::npos ? std::wstring_view() : path.substr(0, slash + 1));
}

constexpr SystemVariable readOnly(std::wstring_view name, int type, Value (*get)()) {
  return SystemVariable{name, type, get, nullptr};
}

constexpr SystemVariable writable(std::wstring_view name, int type, Value (*get)(),
                                  SetOutcome (*set)(const SystemVariableValue&), double minimum, double maximum) {
  return SystemVariable{name, type, get, set, minimum, maximum};
}

constexpr double kAny = std::numeric_limits<double>::infinity();

const auto kVariables = std::to_array<SystemVariable>({
    // The editor.
    writable(L"PICKBOX", RTSHORT, getSetting<&EditorSettings::pickBox>, setSetting<&EditorSettings::pickBox>, 0, 50),
    writable(L"OSMODE", RTSHORT, getSetting<&EditorSettings::osnapModes>, setSetting<&EditorSettings::osnapModes>,
             0, 32767),
    writable(L"SORTENTS", RTSHORT, getSetting<&EditorSettings::sortEnts>, setSetting<&EditorSettings::sortEnts>, 0,
             127),
    writable(L"CVPORT", RTSHORT, currentViewport, setCurrentViewport, 1, 2),
    writable(L"LASTPOINT", RT3DPOINT, lastPointValue, setLastPointValue, -kAny, kAny),
    readOnly(L"CMDNAMES", RTSTR, commandNames),
    // The view of the drawing window.
    readOnly(L"VIEWCTR", RT3DPOINT, getViewInUcs<&EditorView::center>),
    readOnly(L"VIEWSIZE", RTREAL, getView<&EditorView::height>),
    readOnly(L"SCREENSIZE", RTPOINT, getView<&EditorView::screenSize>),
    readOnly(L"VIEWDIR", RT3DPOINT, getViewInUcs<&EditorView::direction>),
    readOnly(L"TARGET", RT3DPOINT, getViewInUcs<&EditorView::target>),
    readOnly(L"VIEWTWIST", RTREAL, getView<&EditorView::twist>),
    readOnly(L"LENSLENGTH", RTREAL, getView<&EditorView::lensLength>),
    readOnly(L"FRONTZ", RTREAL, getView<&EditorView::frontClip>),
    readOnly(L"BACKZ", RTREAL, getView<&EditorView::backClip>),
    readOnly(L"VIEWMODE", RTSHORT, getView<&EditorView::mode>),
    // The current document.
    readOnly(L"DWGNAME", RTSTR, drawingName),
    readOnly(L"DWGPREFIX", RTSTR, drawingPrefix),
    // The drawing's header.
    writable(L"CLAYER", RTSTR, drawing::currentLayer, drawing::setCurrentLayer, -kAny, kAny),
    writable(L"TEXTSTYLE", RTSTR, drawing::currentTextStyle, drawing::setCurrentTextStyle, -kAny, kAny),
    writable(L"TEXTSIZE", RTREAL, drawing::textSize, drawing::setTextSize, 0, kAny),
    writable(L"PLINEWID", RTREAL, drawing::polylineWidth, drawing::setPolylineWidth, 0, kAny),
    writable(L"TILEMODE", RTSHORT, drawing::tileMode, drawing::setTileMode, 0, 1),
    writable(L"LUNITS", RTSHORT, drawing::linearUnits, drawing::setLinearUnits, 1, 5),
    writable(L"LUPREC", RTSHORT, drawing::linearPrecision, drawing::setLinearPrecision, 0, 8),
    readOnly(L"UCSORG", RT3DPOINT, drawing::ucsOrigin),
    readOnly(L"UCSXDIR", RT3DPOINT, drawing::ucsXAxis),
    readOnly(L"UCSYDIR", RT3DPOINT, drawing::ucsYAxis),
});

}  // namespace

const SystemVariable* findSystemVariable(std::wstring_view name) {
  for (const SystemVariable& variable : kVariables) {
    if (equalNoCase(variable.name, name)) return &variable;
  }
  return nullptr;
}

}  // namespace duvrak::ed
