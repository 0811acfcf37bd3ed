// The recording behind a device context handle: its state (colours, brush) and the drawing calls
// made on it, as lines of text. A window that asks its parent to draw makes one for the drawing and
// keeps the lines it got.
#pragma once

#include <afxdc_.h>

#include <string>
#include <vector>

namespace duvrak::mfc {

class DrawingRecord {
 public:
  DrawingRecord();
  ~DrawingRecord();
  DrawingRecord(const DrawingRecord&) = delete;
  DrawingRecord& operator=(const DrawingRecord&) = delete;

  // Never reused in the process, so a handle kept past its drawing names nothing.
  HDC handle() const { return handle_; }
  // The live record of a handle, or null.
  static DrawingRecord* fromHandle(HDC handle);
  // The one CDC over this context (CDC::FromHandle).
  CDC& object() { return object_; }

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  CBrush* brush = nullptr;  // null: the stock white brush
  COLORREF brushColor() const;

  void add(std::wstring call) { calls_.push_back(std::move(call)); }
  const std::vector<std::wstring>& calls() const { return calls_; }

 private:
  HDC handle_;
  CDC object_;
  std::vector<std::wstring> calls_;
};

// "RGB(r,g,b)" and "[left,top,right,bottom]", as the recorded calls write them.
std::wstring colorText(COLORREF color);
std::wstring rectText(const RECT& rect);

}  // namespace duvrak::mfc
