/*
 * Each Window enters a process-wide map from handle to object when constructed and leaves it when
 * destroyed, so fromHandle can tell live handles from stale ones. A message goes through send,
 * which prefers a subclassing procedure. It then goes to dispatch, which prefers the attached
 * CWnd's message map, and ends at defaultProcedure, the class behaviour. One focus pointer is
 * shared by all windows; disabling, hiding or destroying the focused window clears it. Parents own
 * their children through unique_ptr.
 */
#include "Window.h"

#include <algorithm>
#include <cwchar>
#include <unordered_map>

namespace duvrak::mfc {

namespace {

// The live windows by handle, so that a handle can be checked before it is used. The windows
// belong to the program's main thread, as the input stream does.
std::unordered_map<HWND, Window*>& liveWindows() {
  // Entries are added in the constructor and erased in the destructor.
  static std::unordered_map<HWND, Window*> windows;
  return windows;
}

HWND nextHandle() {
  // The counter only grows, so handles are never reused: the first is 0x10004, the next 0x10008.
  static UINT_PTR last = 0x10000;
  last += 4;  // as Windows' handles, multiples of four
  return reinterpret_cast<HWND>(last);
}

Window* g_focus = nullptr;

}  // namespace

Window::Window(std::wstring windowClass, int id, DWORD style, std::wstring text)
    : handle_(nextHandle()), windowClass_(std::move(windowClass)), id_(id), style_(style), text_(std::move(text)) {
  liveWindows().emplace(handle_, this);
}

Window::~Window() {
  // Clearing the children first destroys them while this window is still registered and attached.
  children_.clear();  // the children go first, as Windows destroys them
  if (g_focus == this) g_focus = nullptr;
  // The attached object's m_hWnd is cleared so that it no longer names this handle.
  if (attached_ != nullptr) attached_->m_hWnd = nullptr;
  wrapper_.reset();
  // The entry is erased last, so fromHandle still finds this window until its destruction ends.
  liveWindows().erase(handle_);
}

Window* Window::fromHandle(HWND handle) {
  if (handle == nullptr) return nullptr;
  const auto found = liveWindows().find(handle);
  return found != liveWindows().end() ? found->second : nullptr;
}

bool Window::shown() const {
  // The walk goes up through the parents; one ancestor without WS_VISIBLE makes the window not
  // shown.
  for (const Window* window = this; window != nullptr; window = window->parent_) {
    if (!window->visible()) return false;
  }
  return true;
}

bool Window::reachable() const { return shown() && enabled(); }

Window& Window::addChild(std::unique_ptr<Window> child) {
  // The parent takes ownership; the returned reference stays valid until the child is removed or
  // the parent is destroyed.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void Window::removeChild(Window& child) {
  const auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  // A window that is not a child here is ignored. Erasing the unique_ptr destroys the child and
  // its subtree.
  if (found != children_.end()) children_.erase(found);
}

Window* Window::child(int id) const {
  const auto found = std::find_if(children_.begin(), children_.end(), [id](const auto& c) { return c->id() == id; });
  return found != children_.end() ? found->get() : nullptr;
}

bool Window::attach(CWnd& wnd) {
  // A window takes one object and an object names one window, so either one being attached already
  // refuses the attach.
  if (attached_ != nullptr || wnd.m_hWnd != nullptr) return false;
  attached_ = &wnd;
  wnd.m_hWnd = handle();
  return true;
}

void Window::detach(CWnd& wnd) {
  // A detach by an object that is not the attached one does nothing.
  if (attached_ != &wnd) return;
  attached_ = nullptr;
  wnd.m_hWnd = nullptr;
}

CWnd& Window::wrapper() {
  if (attached_ != nullptr) return *attached_;
  // The wrapper is made on first use and kept until the window is destroyed. Once an object
  // attaches, wrapper() returns that object instead.
  if (!wrapper_) {
    wrapper_ = std::make_unique<CWnd>();
    wrapper_->m_hWnd = handle();  // stands for the window without being attached to it
  }
  return *wrapper_;
}

LRESULT Window::send(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassing procedure gets the message first. It reaches dispatch only if that procedure
  // passes it on, for example through CallWindowProcW with standardProcedure.
  if (procedure_ != nullptr) return procedure_(handle_, message, wParam, lParam);
  return dispatch(message, wParam, lParam);
}

LRESULT Window::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (attached_ != nullptr) return attached_->WindowProc(message, wParam, lParam);
  return defaultProcedure(message, wParam, lParam);
}

LRESULT CALLBACK Window::standardProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = fromHandle(hWnd);
  // A handle of no live window answers 0.
  return window != nullptr ? window->dispatch(message, wParam, lParam) : 0;
}

LRESULT Window::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      text_ = text != nullptr ? text : L"";
      return TRUE;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      // The size counts the terminator. "Hello" into a buffer of 4 copies "Hel" and returns 3; a
      // size of 0 copies nothing and returns 0.
      if (buffer == nullptr || wParam == 0) return 0;
      const size_t length = std::min<size_t>(text_.size(), wParam - 1);
      std::wmemcpy(buffer, text_.data(), length);
      buffer[length] = L'\0';
      return static_cast<LRESULT>(length);
    }
    case WM_ENABLE:
      // wParam 0 sets WS_DISABLED and takes the focus from this window; any nonzero wParam clears
      // the flag.
      style_ = wParam ? (style_ & ~static_cast<DWORD>(WS_DISABLED)) : (style_ | WS_DISABLED);
      if (!wParam && g_focus == this) g_focus = nullptr;
      return 0;
    case WM_SHOWWINDOW:
      // Hiding also drops the focus if this window held it; the children's focus is not touched.
      style_ = wParam ? (style_ | WS_VISIBLE) : (style_ & ~static_cast<DWORD>(WS_VISIBLE));
      if (!wParam && g_focus == this) g_focus = nullptr;
      return 0;
    // Every other message answers 0 at this level.
    default: return 0;
  }
}

void Window::notifyParent(UINT code) {
  if (parent_ == nullptr) return;
  // The id goes in the low word and the code in the high word, with the sender's handle as lParam.
  // A window without a parent tells no one.
  parent_->send(WM_COMMAND, MAKEWPARAM(id_, code), reinterpret_cast<LPARAM>(handle()));
}

LRESULT Window::notifyParent(NMHDR& header) {
  // The sender fields are filled before the parent check, so a caller sees them even when 0 comes
  // back for lack of a parent.
  header.hwndFrom = handle_;
  header.idFrom = static_cast<UINT_PTR>(id_);
  if (parent_ == nullptr) return 0;
  return parent_->send(WM_NOTIFY, static_cast<WPARAM>(id_), reinterpret_cast<LPARAM>(&header));
}

ActionResult Window::act(const Action& action) {
  return ActionResult::refused(L"il controllo " + std::to_wstring(id_) + L" (" + windowClass_ + L") non accetta @" +
                               std::wstring(verbName(action.verb)));
}

std::wstring Window::describeHeader(bool showEmptyText) const {
  std::wstring line = L"[" + std::to_wstring(id_) + L"] " + windowClass_;
  // The text is shown without mnemonic marks, so "&OK" reads "OK".
  if (!text_.empty() || showEmptyText) line += L" " + quotedText(withoutMnemonic(text_));
  if (!enabled()) line += L" (disabilitato)";
  if (!visible()) line += L" (nascosto)";
  if (g_focus == this) line += L" (focus)";
  return line;
}

std::wstring Window::describe() const { return describeHeader(); }

Window* Window::focus() { return g_focus; }

void Window::setFocus() { g_focus = this; }

std::wstring withoutMnemonic(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An "&" followed by another character is dropped and that character kept. "Save && &Exit"
    // becomes "Save & Exit", and a final lone "&" stays.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::wstring quotedText(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

}  // namespace duvrak::mfc
