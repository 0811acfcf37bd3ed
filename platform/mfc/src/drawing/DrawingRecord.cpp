/*
 * Ties each DrawingRecord to a fresh HDC through a process-wide map. Construction takes the next
 * handle, points the record's CDC at it and registers the pair. Destruction unregisters it, so
 * fromHandle gives null once the record is gone. The file also formats colours and rectangles for
 * the recorded lines.
 */
#include "DrawingRecord.h"

#include <cstdint>
#include <unordered_map>

namespace duvrak::mfc {

namespace {

std::unordered_map<HDC, DrawingRecord*>& liveRecords() {
  static std::unordered_map<HDC, DrawingRecord*> records;
  return records;
}

// Handles count up from a value no pointer of ours takes, in steps that keep them aligned.
HDC nextHandle() {
  static uintptr_t last = 0x10000;
  // The first handle is 0x10004, and each is 4 past the last, so none repeats.
  last += 4;
  return reinterpret_cast<HDC>(last);
}

}  // namespace

DrawingRecord::DrawingRecord() : handle_(nextHandle()) {
  object_.m_hDC = handle_;
  liveRecords().emplace(handle_, this);
}

DrawingRecord::~DrawingRecord() { liveRecords().erase(handle()); }

DrawingRecord* DrawingRecord::fromHandle(HDC handle) {
  const auto found = liveRecords().find(handle);
  return found == liveRecords().end() ? nullptr : found->second;
}

COLORREF DrawingRecord::brushColor() const { return brush == nullptr ? RGB(255, 255, 255) : brush->GetColor(); }

std::wstring colorText(COLORREF color) {
  return L"RGB(" + std::to_wstring(GetRValue(color)) + L"," + std::to_wstring(GetGValue(color)) + L"," +
         std::to_wstring(GetBValue(color)) + L")";
}

std::wstring rectText(const RECT& rect) {
  return L"[" + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," + std::to_wstring(rect.right) +
         L"," + std::to_wstring(rect.bottom) + L"]";
}

}  // namespace duvrak::mfc
