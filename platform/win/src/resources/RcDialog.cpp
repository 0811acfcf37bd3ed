// DIALOG / DIALOGEX: the header (position and size), the optional statements before BEGIN, then
// one control statement per control, in the generic CONTROL form or one of the short forms.
#include "RcSyntax.h"
#include "TextCompare.h"

namespace duvrak::rc {

namespace {

constexpr DWORD kPopup = 0x80000000;
constexpr DWORD kChild = 0x40000000;
constexpr DWORD kVisible = 0x10000000;
constexpr DWORD kCaption = 0x00C00000;
constexpr DWORD kBorder = 0x00800000;
constexpr DWORD kSysMenu = 0x00080000;
constexpr DWORD kGroup = 0x00020000;
constexpr DWORD kTabStop = 0x00010000;
constexpr DWORD kSetFont = 0x0040;

// How a short control statement is written and what it creates.
enum class Layout {
  TextIdRect,  // "text", id, x, y, cx, cy [, style [, exstyle [, help]]]
  IdRect,      // id, x, y, cx, cy [, style [, exstyle [, help]]]
  Icon,        // icon, id, x, y [, cx, cy [, style [, exstyle [, help]]]]
};

struct ControlForm {
  const wchar_t* keyword;
  const wchar_t* windowClass;
  DWORD style;  // the control's own default bits; WS_CHILD | WS_VISIBLE come on top
  Layout layout;
};

constexpr ControlForm kControlForms[] = {
    {L"LTEXT", L"Static", 0x0000 | kGroup, Layout::TextIdRect},         // SS_LEFT
    {L"RTEXT", L"Static", 0x0002 | kGroup, Layout::TextIdRect},         // SS_RIGHT
    {L"CTEXT", L"Static", 0x0001 | kGroup, Layout::TextIdRect},         // SS_CENTER
    {L"PUSHBUTTON", L"Button", 0x0000 | kTabStop, Layout::TextIdRect},  // BS_PUSHBUTTON
    {L"DEFPUSHBUTTON", L"Button", 0x0001 | kTabStop, Layout::TextIdRect},
    {L"PUSHBOX", L"Button", 0x000A | kTabStop, Layout::TextIdRect},
    {L"CHECKBOX", L"Button", 0x0002 | kTabStop, Layout::TextIdRect},
    {L"AUTOCHECKBOX", L"Button", 0x0003 | kTabStop, Layout::TextIdRect},
    {L"STATE3", L"Button", 0x0005 | kTabStop, Layout::TextIdRect},
    {L"AUTO3STATE", L"Button", 0x0006 | kTabStop, Layout::TextIdRect},
    {L"RADIOBUTTON", L"Button", 0x0004 | kTabStop, Layout::TextIdRect},
    {L"AUTORADIOBUTTON", L"Button", 0x0009 | kTabStop, Layout::TextIdRect},
    {L"GROUPBOX", L"Button", 0x0007, Layout::TextIdRect},
    {L"EDITTEXT", L"Edit", 0x0000 | kBorder | kTabStop, Layout::IdRect},  // ES_LEFT
    {L"COMBOBOX", L"ComboBox", 0x0001 | kTabStop, Layout::IdRect},        // CBS_SIMPLE
    {L"LISTBOX", L"ListBox", 0x0001 | kBorder, Layout::IdRect},           // LBS_NOTIFY
    {L"SCROLLBAR", L"ScrollBar", 0x0000, Layout::IdRect},                 // SBS_HORZ
    {L"ICON", L"Static", 0x0003, Layout::Icon},                           // SS_ICON
};

// The predefined classes a CONTROL statement may name with a bare word.
constexpr const wchar_t* kPredefinedClasses[] = {L"Button", L"Edit", L"Static", L"ComboBox", L"ListBox", L"ScrollBar"};

std::wstring controlClass(TokenReader& in) {
  const bool bare = in.peek() && in.peek()->kind == TokenKind::Word;
  std::wstring name = in.text(L"the control's class");
  if (bare)
    for (const wchar_t* predefined : kPredefinedClasses)
      if (equalsNoCase(name, predefined)) return predefined;
  return name;
}

void rectangle(TokenReader& in, DialogControl& control) {
  control.x = in.integer(L"x");
  in.expectPunct(L',', L"after x");
  control.y = in.integer(L"y");
  in.expectPunct(L',', L"after y");
  control.cx = in.integer(L"the width");
  in.expectPunct(L',', L"after the width");
  control.cy = in.integer(L"the height");
}

// [, exstyle [, help id]] after a control's style.
void extendedStyleAndHelp(TokenReader& in, DialogControl& control) {
  if (!in.acceptPunct(L',')) return;
  control.exStyle = in.style(0);
  if (in.acceptPunct(L',')) control.helpId = static_cast<DWORD>(in.integer(L"the help id"));
}

// CONTROL "text", id, class, style, x, y, cx, cy [, exstyle [, help id]]
DialogControl genericControl(TokenReader& in) {
  DialogControl control;
  control.text = in.text(L"the control's text");
  in.expectPunct(L',', L"after the control's text");
  control.id = in.integer(L"the control's id");
  in.expectPunct(L',', L"after the control's id");
  control.windowClass = controlClass(in);
  in.expectPunct(L',', L"after the control's class");
  control.style = in.style(kChild | kVisible);
  in.expectPunct(L',', L"after the control's style");
  rectangle(in, control);
  extendedStyleAndHelp(in, control);
  return control;
}

DialogControl shortControl(TokenReader& in, const ControlForm& form) {
  DialogControl control;
  control.windowClass = form.windowClass;
  control.style = form.style | kChild | kVisible;
  if (form.layout != Layout::IdRect) {
    control.text = in.text(L"the control's text");
    in.expectPunct(L',', L"after the control's text");
  }
  control.id = in.integer(L"the control's id");
  in.expectPunct(L',', L"after the control's id");
  if (form.layout == Layout::Icon) {
    control.x = in.integer(L"x");
    in.expectPunct(L',', L"after x");
    control.y = in.integer(L"y");
    if (!in.acceptPunct(L',')) return control;
    control.cx = in.integer(L"the width");
    in.expectPunct(L',', L"after the width");
    control.cy = in.integer(L"the height");
  } else {
    rectangle(in, control);
  }
  if (in.acceptPunct(L',')) {
    control.style = in.style(control.style);
    extendedStyleAndHelp(in, control);
  }
  return control;
}

DialogControl control(TokenReader& in) {
  const int line = in.line();
  if (in.acceptWord(L"CONTROL")) return genericControl(in);
  for (const ControlForm& form : kControlForms)
    if (in.acceptWord(form.keyword)) return shortControl(in, form);
  const Token* token = in.peek();
  throw SyntaxError(line, L"unknown control statement '" + (token ? token->text : std::wstring()) + L"'");
}

DialogFont font(TokenReader& in) {
  DialogFont font;
  font.pointSize = in.integer(L"the font size");
  in.expectPunct(L',', L"after the font size");
  font.typeface = in.string(L"the typeface");
  if (in.acceptPunct(L',')) {
    font.weight = in.integer(L"the font weight");
    if (in.acceptPunct(L',')) {
      font.italic = in.integer(L"the italic flag") != 0;
      if (in.acceptPunct(L',')) font.charset = in.integer(L"the character set");
    }
  }
  return font;
}

}  // namespace

DialogTemplate parseDialog(TokenReader& in, bool extended) {
  DialogTemplate dialog;
  dialog.extended = extended;
  skipMemoryOptions(in);
  dialog.x = in.integer(L"x");
  in.expectPunct(L',', L"after x");
  dialog.y = in.integer(L"y");
  in.expectPunct(L',', L"after y");
  dialog.cx = in.integer(L"the width");
  in.expectPunct(L',', L"after the width");
  dialog.cy = in.integer(L"the height");
  if (extended && in.acceptPunct(L',')) dialog.helpId = static_cast<DWORD>(in.integer(L"the help id"));

  std::optional<DWORD> style;
  bool captioned = false;
  while (!in.peekBegin()) {
    if (in.acceptWord(L"STYLE")) {
      style = in.style(0);
    } else if (in.acceptWord(L"EXSTYLE")) {
      dialog.exStyle = in.style(0);
    } else if (in.acceptWord(L"CAPTION")) {
      dialog.caption = in.string(L"the caption");
      captioned = true;
    } else if (in.acceptWord(L"FONT")) {
      dialog.font = font(in);
    } else if (in.acceptWord(L"MENU")) {
      dialog.menu = in.text(L"the menu");
    } else if (in.acceptWord(L"CLASS")) {
      dialog.windowClass = in.text(L"the class");
    } else if (!skipCommonStatement(in)) {
      in.fail(L"unknown dialog statement '" + (in.peek() ? in.peek()->text : std::wstring()) + L"'");
    }
  }
  // Without STYLE a dialog is a bordered popup with a system menu; a caption and a font add
  // their own bits as the resource compiler does.
  dialog.style = style.value_or(kPopup | kBorder | kSysMenu);
  if (captioned) dialog.style |= kCaption;
  if (dialog.font) dialog.style |= kSetFont;

  in.expectBegin();
  while (!in.atBlockEnd()) dialog.controls.push_back(control(in));
  in.expectEnd();
  return dialog;
}

}  // namespace duvrak::rc
