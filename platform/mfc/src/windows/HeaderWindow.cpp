/*
 * Keeps a list view's column headers as a vector of items whose positions are the column indexes.
 * insert and remove keep those indexes contiguous. The HDM_ messages copy only the fields named in
 * the request's mask, and named turns an action into a column index.
 */
#include "HeaderWindow.h"

#include <algorithm>
#include <cwchar>

#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

int HeaderWindow::insert(int index, Item item) {
  if (index < 0) return -1;
  // An index past the end appends, and the position actually used is returned.
  index = std::min(index, count());
  items_.insert(items_.begin() + index, std::move(item));
  return index;
}

bool HeaderWindow::remove(int index) {
  // item() doubles as the bounds check, so a negative or too-large index fails without touching
  // items_.
  if (item(index) == nullptr) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int HeaderWindow::named(const Action& action) const {
  // An explicit index wins; an out-of-range index gives -1 without falling back to matching the
  // text.
  if (const std::optional<size_t> index = action.index()) return *index < items_.size() ? static_cast<int>(*index) : -1;
  for (int i = 0; i < count(); ++i) {
    if (items_[static_cast<size_t>(i)].text == action.text) return i;
  }
  // An exact match anywhere beats a case-insensitive one, so "Nome" at index 3 wins over "nome" at
  // index 1.
  for (int i = 0; i < count(); ++i) {
    if (equalNoCase(items_[static_cast<size_t>(i)].text, action.text)) return i;
  }
  return -1;
}

LRESULT HeaderWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HDM_GETITEMCOUNT: return count();
    case HDM_GETITEMW: {
      const Item* found = item(static_cast<int>(wParam));
      auto* request = reinterpret_cast<HDITEMW*>(lParam);
      if (found == nullptr || request == nullptr) return FALSE;
      if (request->mask & HDI_FORMAT) request->fmt = found->format;
      if (request->mask & HDI_WIDTH) request->cxy = found->width;
      if (request->mask & HDI_LPARAM) request->lParam = found->data;
      if ((request->mask & HDI_TEXT) && request->pszText != nullptr && request->cchTextMax > 0) {
        // The text is cut to leave room for the terminator: with a cchTextMax of 4, "Width"
        // becomes "Wid".
        const size_t length = std::min(found->text.size(), static_cast<size_t>(request->cchTextMax - 1));
        std::wmemcpy(request->pszText, found->text.data(), length);
        request->pszText[length] = L'\0';
      }
      return TRUE;
    }
    case HDM_SETITEMW: {
      Item* found = item(static_cast<int>(wParam));
      const auto* request = reinterpret_cast<const HDITEMW*>(lParam);
      if (found == nullptr || request == nullptr) return FALSE;
      if (request->mask & HDI_FORMAT) found->format = request->fmt;
      if (request->mask & HDI_WIDTH) found->width = request->cxy;
      if (request->mask & HDI_LPARAM) found->data = request->lParam;
      // A null text pointer stores an empty text.
      if (request->mask & HDI_TEXT) found->text = request->pszText != nullptr ? request->pszText : L"";
      return TRUE;
    }
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

}  // namespace duvrak::mfc
