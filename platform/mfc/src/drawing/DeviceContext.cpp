// CDC over a recorded context: each call changes the record's state or adds a line describing
// what would have been painted, with the colours in force.
#include <cwchar>

#include "DrawingRecord.h"

using duvrak::mfc::colorText;
using duvrak::mfc::DrawingRecord;
using duvrak::mfc::rectText;

namespace {

// A negative count takes the text up to its terminator.
std::wstring quoted(LPCTSTR text, int count) {
  const size_t length = count < 0 ? std::wcslen(text) : static_cast<size_t>(count);
  return L"\"" + std::wstring(text, length) + L"\"";
}

// The placement words of a DrawText format; the left, top, clipped placement says nothing.
std::wstring formatWords(UINT format) {
  std::wstring words;
  if (format & DT_CENTER) words += L" centrato";
  if (format & DT_RIGHT) words += L" a destra";
  if (format & DT_VCENTER) words += L" al centro in altezza";
  if (format & DT_BOTTOM) words += L" in basso";
  if (format & DT_END_ELLIPSIS) words += L" con ellissi";
  return words;
}

std::wstring textColors(const DrawingRecord& record) {
  return L" " + colorText(record.textColor) + L" su " + colorText(record.backgroundColor);
}

}  // namespace

// Fixed colours for the system indexes the drawing code uses; any other index gives 0, which is
// black.
extern "C" DWORD GetSysColor(int nIndex) {
  switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    default: return 0;
  }
}

// Fails and keeps the first colour when color_ already holds anything other than CLR_INVALID.
BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (color_ != CLR_INVALID) return FALSE;  // a brush is made once
  color_ = color;
  return TRUE;
}

// Only handles of live DrawingRecords map to a CDC; the result is the record's own object and
// lasts only as long as the record.
CDC* CDC::FromHandle(HDC hDC) {
  DrawingRecord* record = DrawingRecord::fromHandle(hDC);
  return record == nullptr ? nullptr : &record->object();
}

// The setters and getters give CLR_INVALID when the handle names no live record.
COLORREF CDC::SetTextColor(COLORREF color) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr) return CLR_INVALID;
  const COLORREF previous = record->textColor;
  record->textColor = color;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr) return CLR_INVALID;
  const COLORREF previous = record->backgroundColor;
  record->backgroundColor = color;
  return previous;
}

COLORREF CDC::GetTextColor() const {
  const DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  return record == nullptr ? CLR_INVALID : record->textColor;
}

COLORREF CDC::GetBkColor() const {
  const DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  return record == nullptr ? CLR_INVALID : record->backgroundColor;
}

// A null brush is refused, and the selection stays unchanged. The record keeps only the pointer
// and brushColor reads through it, so the brush must outlive its selection.
CBrush* CDC::SelectObject(CBrush* brush) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || brush == nullptr) return nullptr;
  CBrush* previous = record->brush;
  record->brush = brush;
  return previous;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || rect == nullptr) return;
  record->backgroundColor = color;  // as on Windows, the fill goes through the background colour
  // Text drawn afterwards reports this fill colour as its background, because textColors reads the
  // record's background colour.
  record->add(L"riempie " + rectText(*rect) + L" " + colorText(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // cx and cy are width and height: (10,20,30,5) gives [10,20,40,25].
  const RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, color);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || text == nullptr || rect == nullptr) return 0;
  // Recorded, for example, as: testo "Nome" [0,0,100,20] centrato RGB(0,0,0) su RGB(255,255,255).
  record->add(L"testo " + quoted(text, count) + L" " + rectText(*rect) + formatWords(format) + textColors(*record));
  // Returns the rectangle's height as the text height, without measuring the text.
  return rect->bottom - rect->top;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || text == nullptr) return FALSE;
  record->add(L"testo " + quoted(text, count) + L" da (" + std::to_wstring(x) + L"," + std::to_wstring(y) + L")" +
              textColors(*record));
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

BOOL CDC::Rectangle(LPCRECT rect) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || rect == nullptr) return FALSE;
  // The fill is the selected brush's colour, or white when no brush is selected.
  record->add(L"rettangolo " + rectText(*rect) + L" pieno di " + colorText(record->brushColor()));
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  const RECT rect{left, top, right, bottom};
  return Rectangle(&rect);
}

void CDC::DrawFocusRect(LPCRECT rect) {
  DrawingRecord* record = DrawingRecord::fromHandle(m_hDC);
  if (record == nullptr || rect == nullptr) return;
  record->add(L"fuoco " + rectText(*rect));
}
