// The system variables and where each value lives: the editor's own settings, the view of the
// drawing window, the running commands, the current document, and the drawing's header.
#include <array>
#include <cwchar>
#include <optional>
#include <string>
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
#include "duvrak/HostServices.h"

namespace duvrak::ed {

namespace {

using Value = std::optional<SystemVariableValue>;

// Settings of the editor kept for the session.
struct EditorSettings {
  short currentViewport = 2;  // CVPORT: 2 the model window, 1 the paper space of a layout
};

EditorSettings& settings() {
  static EditorSettings instance;
  return instance;
}

// A setting of the editor the host keeps in the current profile (an environment value of the
// General key), so that it outlasts the session; while the host cannot store it, the session
// keeps it.
struct ProfileSetting {
  std::wstring_view name;
  short fallback;
  std::optional<short> unstored;
};

ProfileSetting& pickBoxSetting() {
  static ProfileSetting setting{L"PICKBOX", 3, {}};  // pixels
  return setting;
}

ProfileSetting& osnapSetting() {
  static ProfileSetting setting{L"OSMODE", 4133, {}};  // endpoint, centre, intersection, extension
  return setting;
}

template <ProfileSetting& (*Setting)()>
Value getProfileSetting() {
  const ProfileSetting& setting = Setting();
  if (setting.unstored) return *setting.unstored;
  if (const HostServices* host = hostServices()) {
    if (const std::optional<std::wstring> text = host->environmentValue(setting.name)) {
      wchar_t* end = nullptr;
      const long value = std::wcstol(text->c_str(), &end, 10);
      if (end != text->c_str() && *end == L'\0' && value >= 0 && value <= 32767) return static_cast<short>(value);
    }
  }
  return setting.fallback;
}

template <ProfileSetting& (*Setting)()>
SetOutcome setProfileSetting(const SystemVariableValue& value) {
  ProfileSetting& setting = Setting();
  const short number = std::get<short>(value);
  HostServices* host = hostServices();
  const bool stored = host != nullptr && host->setEnvironmentValue(setting.name, std::to_wstring(number));
  setting.unstored = stored ? std::nullopt : std::optional<short>(number);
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
    writable(L"PICKBOX", RTSHORT, getProfileSetting<pickBoxSetting>, setProfileSetting<pickBoxSetting>, 0, 50),
    writable(L"OSMODE", RTSHORT, getProfileSetting<osnapSetting>, setProfileSetting<osnapSetting>, 0, 32767),
    writable(L"SORTENTS", RTSHORT, drawing::sortEntities, drawing::setSortEntities, 0, 127),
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
