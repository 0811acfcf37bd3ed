// Device contexts of owner-drawn controls. Nothing is painted: every drawing call is recorded on
// the context's handle, so a list's rows can be shown as they were drawn. A context keeps its own
// text and background colours and selected brush, as a Windows device context does.
#pragma once

#include "afxstr.h"
#include "windef.h"

#define RGB(r, g, b)                                                                             \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (static_cast<BYTE>(rgb))
#define GetGValue(rgb) (static_cast<BYTE>(static_cast<WORD>(rgb) >> 8))
#define GetBValue(rgb) (static_cast<BYTE>((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF

// GetSysColor indexes.
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_GRAYTEXT 17

// DrawText formats.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000

extern "C" {

// The colours of the standard scheme; 0 for an index it does not know.
DWORD GetSysColor(int nIndex);

}  // extern "C"

// A solid brush: the colour Rectangle fills with.
class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

  BOOL CreateSolidBrush(COLORREF color);
  // The brush's colour (CLR_INVALID before it is created).
  COLORREF GetColor() const { return color_; }

 private:
  COLORREF color_ = CLR_INVALID;
};

class CDC {
 public:
  HDC m_hDC = nullptr;

  // The object over a context handed to the program (DRAWITEMSTRUCT::hDC); null for a handle that
  // names no live context. It lives as long as the context.
  static CDC* FromHandle(HDC hDC);
  HDC GetSafeHdc() const { return m_hDC; }

  // Each returns the previous colour, CLR_INVALID on a dead context.
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF GetBkColor() const;
  // The previous brush (null for the stock white brush).
  CBrush* SelectObject(CBrush* brush);

  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  // `count` -1: up to the terminating zero. Returns the text height (0 on failure).
  int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  BOOL TextOut(int x, int y, LPCTSTR text, int count);
  BOOL TextOut(int x, int y, const CString& text);
  // Outlined with the pen, filled with the selected brush.
  BOOL Rectangle(LPCRECT rect);
  BOOL Rectangle(int left, int top, int right, int bottom);
  void DrawFocusRect(LPCRECT rect);
};
