// The headless window behind an HWND: its class, id, style, text, flags and children, the CWnd
// attached to it, and the behaviour of its window class. A control class derives from it (one
// per file: ButtonWindow, ListBoxWindow, ...) and adds its state, its answer to the person's
// actions and its line in the dialog's description.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afxwin.h"
#include "commctrl.h"
#include "duvrak/InputAction.h"

namespace duvrak::mfc {

// What a control did with an action of the person.
struct ActionResult {
  bool taken = false;
  std::wstring refusal;  // why not, for the transcript (set when not taken)

  static ActionResult done() { return {true, {}}; }
  static ActionResult refused(std::wstring why) { return {false, std::move(why)}; }
};

class Window {
 public:
  Window(std::wstring windowClass, int id, DWORD style, std::wstring text);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The live window a handle names; null for a handle of no window (or one destroyed). Handles
  // are small numbers, never reused, so that one fits the 32-bit result of a message.
  static Window* fromHandle(HWND handle);
  HWND handle() const { return handle_; }

  const std::wstring& windowClass() const { return windowClass_; }
  int id() const { return id_; }
  DWORD style() const { return style_; }
  void setStyle(DWORD style) { style_ = style; }
  const std::wstring& text() const { return text_; }
  // The text itself, without the message or its notifications (those are the caller's).
  void setText(std::wstring text) { text_ = std::move(text); }
  bool enabled() const { return (style_ & WS_DISABLED) == 0; }
  bool visible() const { return (style_ & WS_VISIBLE) != 0; }
  // Visible with every window it lies in.
  bool shown() const;
  // Enabled and shown: the person can reach it.
  bool reachable() const;

  Window* parent() const { return parent_; }
  Window& addChild(std::unique_ptr<Window> child);
  // Destroys the child (and its children).
  void removeChild(Window& child);
  // The first child with this id, or null.
  Window* child(int id) const;
  const std::vector<std::unique_ptr<Window>>& children() const { return children_; }

  // The object attached to the window (null when none), and the one the class library makes for
  // a window nobody attached to.
  CWnd* attached() const { return attached_; }
  bool attach(CWnd& wnd);
  void detach(CWnd& wnd);
  CWnd& wrapper();

  // A message to the window through its current procedure: one installed by subclassing
  // (SetWindowLongPtr GWLP_WNDPROC), else the standard one (standardProcedure).
  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The attached object's message map when there is one, else the window class's behaviour.
  LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure every window starts with: dispatch on the window the handle names.
  static LRESULT CALLBACK standardProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC procedure() const { return procedure_ != nullptr ? procedure_ : &standardProcedure; }
  void setProcedure(WNDPROC procedure) { procedure_ = procedure == &standardProcedure ? nullptr : procedure; }
  LONG_PTR userData() const { return userData_; }
  void setUserData(LONG_PTR data) { userData_ = data; }

  // Where the window lies, in pixels of its parent's client area (of the screen for a dialog).
  const RECT& rect() const { return rect_; }
  void setRect(const RECT& rect) { rect_ = rect; }

  // The window class's behaviour (DefWindowProc): text, enabling, showing.
  virtual LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);
  // Tells the parent window: WM_COMMAND with this window's id and the notification code.
  void notifyParent(UINT code);
  // Tells the parent window WM_NOTIFY; the header's sender fields are filled in here. Returns
  // the parent's answer.
  LRESULT notifyParent(NMHDR& header);

  // The person's action on this control (@click, @select, ...). By default none is taken.
  virtual ActionResult act(const Action& action);
  // One line describing the control and its state, for the dialog's description.
  virtual std::wstring describe() const;
  // Whether the keyboard focus can go to the control when it is reachable.
  virtual bool takesFocus() const { return (style_ & WS_TABSTOP) != 0; }

  // The window that has the keyboard focus (null when none); the focus moves with setFocus.
  static Window* focus();
  void setFocus();

 protected:
  // "[id] Class \"text\"", the start of every description, with the disabled/hidden marks. An
  // empty text is left out unless `showEmptyText` (a field shows "" for its empty value).
  std::wstring describeHeader(bool showEmptyText = false) const;

 private:
  HWND handle_;
  std::wstring windowClass_;
  int id_;
  DWORD style_;
  std::wstring text_;
  Window* parent_ = nullptr;
  std::vector<std::unique_ptr<Window>> children_;
  CWnd* attached_ = nullptr;
  std::unique_ptr<CWnd> wrapper_;
  WNDPROC procedure_ = nullptr;
  LONG_PTR userData_ = 0;
  RECT rect_{};
};

// The text as the person reads it: "&" marks the mnemonic and "&&" is a single "&".
std::wstring withoutMnemonic(std::wstring_view text);
// A text in quotes for the transcript.
std::wstring quotedText(std::wstring_view text);

}  // namespace duvrak::mfc
