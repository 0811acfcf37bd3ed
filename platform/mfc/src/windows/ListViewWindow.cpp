/*
 * Implements a report-style list view. Each row holds its column texts, item data and state bits.
 * The columns live in a child HeaderWindow, created in the constructor and reached through
 * header_. Every state change goes through changeState, which sends LVN_ITEMCHANGING (a nonzero
 * reply vetoes it) and then LVN_ITEMCHANGED. setState and keepSingle allow one focused row and,
 * under LVS_SINGLESEL, one selected row. top_ is the first visible row, and the geometry comes
 * from fixed pixel constants. paint asks the parent to owner-draw the visible rows and keeps their
 * recorded drawing calls in drawn_ for describe.
 */
#include "ListViewWindow.h"

#include <algorithm>
#include <cwchar>
#include <numeric>

#include "../drawing/DrawingRecord.h"
#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

namespace {

// These pixel sizes drive visibleRowCount, itemRect and the autosize width in setColumnWidth.
constexpr int kHeaderHeight = 20;  // pixels
constexpr int kRowHeight = 16;
constexpr int kAverageCharWidth = 6;
// A shared empty string, so textOf can return a reference for a column the row has no text for.
const std::wstring kNoText;

// Both flags give " [selezionata, focus]"; no flags give an empty string.
std::wstring stateWords(UINT state) {
  std::wstring words;
  if (state & LVIS_SELECTED) words += L"selezionata";
  if (state & LVIS_FOCUSED) words += words.empty() ? L"focus" : L", focus";
  return words.empty() ? words : L" [" + words + L"]";
}

}  // namespace

ListViewWindow::ListViewWindow(int id, DWORD style) : Window(L"SysListView32", id, style, {}) {
  // The header is passed to addChild as a unique_ptr, and header_ keeps a pointer to it as a
  // HeaderWindow.
  header_ = static_cast<HeaderWindow*>(&addChild(std::make_unique<HeaderWindow>()));
}

// The row must already be valid; a column outside the row's texts yields the empty kNoText.
const std::wstring& ListViewWindow::textOf(int row, int column) const {
  const auto& texts = rows_[static_cast<size_t>(row)].texts;
  return column >= 0 && static_cast<size_t>(column) < texts.size() ? texts[static_cast<size_t>(column)] : kNoText;
}

void ListViewWindow::setTextOf(int row, int column, std::wstring text) {
  auto& texts = rows_[static_cast<size_t>(row)].texts;
  // The row grows on demand, with empty texts in between: setting column 3 of a one-text row
  // leaves four texts.
  if (texts.size() <= static_cast<size_t>(column)) texts.resize(static_cast<size_t>(column) + 1);
  texts[static_cast<size_t>(column)] = std::move(text);
}

int ListViewWindow::visibleRowCount() const {
  // Example: a 100-pixel-high window fits (100 - 20) / 16 = 5 rows; a tiny window still counts as
  // 1.
  return std::max(1, (rect().bottom - rect().top - kHeaderHeight) / kRowHeight);
}

// --- Columns ---

int ListViewWindow::insertColumn(int index, const LVCOLUMNW& column) {
  // Only the fields named in the mask are taken. The format keeps only its justification bits and
  // gains HDF_STRING.
  HeaderWindow::Item item;
  if (column.mask & LVCF_TEXT) item.text = column.pszText != nullptr ? column.pszText : L"";
  if (column.mask & LVCF_WIDTH) item.width = column.cx;
  if (column.mask & LVCF_FMT) item.format = (column.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  const int inserted = header_->insert(index, std::move(item));
  if (inserted == -1) return -1;
  // Texts at and after the new column shift right: inserting at 1 turns {"a","b"} into
  // {"a","","b"}. Rows too short to reach the column are left as they are.
  for (Row& row : rows_) {  // the rows' texts move with their columns
    if (row.texts.size() > static_cast<size_t>(inserted))
      row.texts.insert(row.texts.begin() + inserted, std::wstring());
  }
  return inserted;
}

bool ListViewWindow::columnInfo(int index, LVCOLUMNW& column) const {
  const HeaderWindow::Item* item = header_->item(index);
  if (item == nullptr) return false;
  // Only the masked fields are filled; the text is cut to cchTextMax - 1 characters plus a
  // terminator.
  if (column.mask & LVCF_FMT) column.fmt = item->format & LVCFMT_JUSTIFYMASK;
  if (column.mask & LVCF_WIDTH) column.cx = item->width;
  if (column.mask & LVCF_SUBITEM) column.iSubItem = index;
  if ((column.mask & LVCF_TEXT) && column.pszText != nullptr && column.cchTextMax > 0) {
    const size_t length = std::min(item->text.size(), static_cast<size_t>(column.cchTextMax - 1));
    std::wmemcpy(column.pszText, item->text.data(), length);
    column.pszText[length] = L'\0';
  }
  return true;
}

bool ListViewWindow::setColumnInfo(int index, const LVCOLUMNW& column) {
  HeaderWindow::Item* item = header_->item(index);
  if (item == nullptr) return false;
  if (column.mask & LVCF_TEXT) item->text = column.pszText != nullptr ? column.pszText : L"";
  if (column.mask & LVCF_WIDTH) item->width = column.cx;
  // Only the justification bits are replaced, so other format bits such as the sort arrows stay.
  if (column.mask & LVCF_FMT) item->format = (item->format & ~LVCFMT_JUSTIFYMASK) | (column.fmt & LVCFMT_JUSTIFYMASK);
  return true;
}

bool ListViewWindow::setColumnWidth(int index, int width) {
  HeaderWindow::Item* item = header_->item(index);
  if (item == nullptr) return false;
  // The width becomes the longest text in the column (counting the header text with USEHEADER)
  // times 6, plus 12. For example, 10 characters give 72.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    size_t longest = width == LVSCW_AUTOSIZE_USEHEADER ? item->text.size() : 0;
    for (int row = 0; row < count(); ++row) longest = std::max(longest, textOf(row, index).size());
    width = static_cast<int>(longest) * kAverageCharWidth + 12;
  }
  item->width = width;
  return true;
}

// --- Rows ---

int ListViewWindow::insertRow(const LVITEMW& item) {
  Row row;
  // Only the first column's text comes from the item; other columns start empty.
  if (item.mask & LVIF_TEXT) row.texts.emplace_back(item.pszText != nullptr ? item.pszText : L"");
  if (item.mask & LVIF_PARAM) row.data = item.lParam;
  // With a sort style, the requested index is replaced by the row's sorted position.
  int index = std::clamp(item.iItem, 0, count());
  const DWORD sortStyle = style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
  if (sortStyle != 0) {
    const std::wstring& text = row.texts.empty() ? kNoText : row.texts.front();
    const bool ascending = sortStyle == LVS_SORTASCENDING;
    // upper_bound places a new row after rows whose text compares equal without case, so equal
    // texts keep their insertion order. Descending order inverts the comparison.
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), text, [&](const std::wstring& t, const Row& r) {
      const int order = compareNoCase(t, r.texts.empty() ? kNoText : r.texts.front());
      return ascending ? order < 0 : order > 0;
    });
    index = static_cast<int>(place - rows_.begin());
  }
  rows_.insert(rows_.begin() + index, std::move(row));
  // Keeps top_ on the same row when a row is inserted above it.
  if (index < top_) ++top_;
  // The parent hears LVN_INSERTITEM before any LVN_ITEMCHANGING or LVN_ITEMCHANGED for the new
  // row's initial state.
  notifyRow(LVN_INSERTITEM, index, 0, 0, 0, 0);
  if ((item.mask & LVIF_STATE) && (item.state & item.stateMask) != 0) setState(index, item.state, item.stateMask);
  return index;
}

bool ListViewWindow::setItem(const LVITEMW& item) {
  if (!valid(item.iItem) || item.iSubItem < 0) return false;
  if (item.mask & LVIF_TEXT) setTextOf(item.iItem, item.iSubItem, item.pszText != nullptr ? item.pszText : L"");
  // A subitem takes only text; data and state belong to the row itself (subitem 0).
  if (item.iSubItem != 0) return true;
  if (item.mask & LVIF_PARAM) rows_[static_cast<size_t>(item.iItem)].data = item.lParam;
  if (item.mask & LVIF_STATE) setState(item.iItem, item.state, item.stateMask);
  return true;
}

bool ListViewWindow::getItem(LVITEMW& item) const {
  if (!valid(item.iItem)) return false;
  const Row& row = rows_[static_cast<size_t>(item.iItem)];
  if (item.mask & LVIF_PARAM) item.lParam = row.data;
  // Only the bits the caller asked for in stateMask are reported.
  if (item.mask & LVIF_STATE) item.state = row.state & item.stateMask;
  if (item.mask & LVIF_TEXT) copyText(item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
  return true;
}

int ListViewWindow::copyText(int row, int column, LPWSTR buffer, int size) const {
  if (!valid(row) || buffer == nullptr || size <= 0) return 0;
  const std::wstring& text = textOf(row, column);
  // Example: a size of 4 copies "abc" of "abcdef", terminates it and returns 3.
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
  return static_cast<int>(length);
}

bool ListViewWindow::deleteRow(int index) {
  if (!valid(index)) return false;
  // The notice is sent before the erase, so its lParam still carries the row's data.
  notifyRow(LVN_DELETEITEM, index, 0, 0, 0, 0);
  rows_.erase(rows_.begin() + index);
  // top_ is kept at or before the last row, and at 0 when the list becomes empty.
  top_ = std::min(top_, std::max(0, count() - 1));
  return true;
}

void ListViewWindow::deleteAll() {
  notifyRow(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0);
  rows_.clear();
  top_ = 0;
}

LRESULT ListViewWindow::notifyRow(UINT code, int row, int column, UINT oldState, UINT newState, UINT changed) {
  NMLISTVIEW notice{};
  notice.hdr.code = code;
  notice.iItem = row;
  notice.iSubItem = column;
  notice.uOldState = oldState;
  notice.uNewState = newState;
  notice.uChanged = changed;
  // For a row of -1, as used by LVN_DELETEALLITEMS and LVN_COLUMNCLICK, lParam is 0.
  notice.lParam = valid(row) ? rows_[static_cast<size_t>(row)].data : 0;
  return notifyParent(notice.hdr);
}

bool ListViewWindow::changeState(int index, UINT state, UINT mask) {
  const UINT oldState = rows_[static_cast<size_t>(index)].state;
  // Bits inside the mask come from state; the others keep their old value. For example, old
  // SELECTED|FOCUSED with state 0 and mask SELECTED gives FOCUSED.
  const UINT newState = (oldState & ~mask) | (state & mask);
  if (newState == oldState) return false;
  // A nonzero reply from the parent vetoes the change: the state stays and no LVN_ITEMCHANGED is
  // sent.
  if (notifyRow(LVN_ITEMCHANGING, index, 0, oldState, newState, LVIF_STATE) != 0) return false;
  if (!valid(index)) return false;  // the parent's answer may have changed the rows
  rows_[static_cast<size_t>(index)].state = newState;
  notifyRow(LVN_ITEMCHANGED, index, 0, oldState, newState, LVIF_STATE);
  return true;
}

// Before a row gains focus, every other row loses it. Under LVS_SINGLESEL, the same holds for
// selection. Each loss goes through changeState, so the parent is told of it.
void ListViewWindow::keepSingle(int index, UINT newState, UINT mask) {
  UINT clear = 0;
  if ((mask & LVIS_FOCUSED) && (newState & LVIS_FOCUSED)) clear |= LVIS_FOCUSED;
  if ((style() & LVS_SINGLESEL) && (mask & LVIS_SELECTED) && (newState & LVIS_SELECTED)) clear |= LVIS_SELECTED;
  if (clear == 0) return;
  for (int other = 0; other < count(); ++other) {
    if (other != index && (rows_[static_cast<size_t>(other)].state & clear) != 0) changeState(other, 0, clear);
  }
}

bool ListViewWindow::setState(int index, UINT state, UINT mask) {
  // Index -1 applies the change to every row without the single-row rules, and answers true
  // whatever the parent vetoes.
  if (index == -1) {
    for (int row = 0; row < count(); ++row) changeState(row, state, mask);
    return true;
  }
  if (!valid(index)) return false;
  keepSingle(index, state, mask);
  changeState(index, state, mask);
  return true;
}

int ListViewWindow::nextItem(int start, UINT flags) const {
  // With neither flag, wanted is 0, which every row matches, so the result is simply the next row.
  // A start of -1 begins the search at row 0.
  const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  for (int row = std::max(start + 1, 0); row < count(); ++row) {
    if ((rows_[static_cast<size_t>(row)].state & wanted) == wanted) return row;
  }
  return -1;
}

int ListViewWindow::findItem(int start, const LVFINDINFOW& find) const {
  const int n = count();
  // The search begins after start. With 5 rows and a start of 3, only row 4 is tried. With
  // LVFI_WRAP, rows 4, 0, 1, 2 and 3 are tried, the start row last. std::max(n, 1) keeps the
  // modulo away from zero.
  const int first = start < 0 ? 0 : start + 1;
  const int steps = (find.flags & LVFI_WRAP) ? n : n - first;
  const std::wstring_view wanted = find.psz != nullptr ? find.psz : L"";
  for (int step = 0; step < steps; ++step) {
    const int row = (first + step) % std::max(n, 1);
    // LVFI_PARAM matches the item data alone and ignores the text.
    if (find.flags & LVFI_PARAM) {
      if (rows_[static_cast<size_t>(row)].data == find.lParam) return row;
      continue;
    }
    const std::wstring_view text = textOf(row, 0);
    // A partial match is a case-insensitive prefix of the first column's text.
    const bool matches = (find.flags & LVFI_PARTIAL)
                             ? text.size() >= wanted.size() && equalNoCase(text.substr(0, wanted.size()), wanted)
                             : equalNoCase(text, wanted);
    if (matches) return row;
  }
  return -1;
}

void ListViewWindow::ensureVisible(int index) {
  if (!valid(index)) return;
  const int shown = visibleRowCount();
  // Scrolls as little as needed: with 5 rows shown and a top of 0, index 7 makes the top 3.
  if (index < top_) top_ = index;
  if (index >= top_ + shown) top_ = index - shown + 1;
}

bool ListViewWindow::sortRows(PFNLVCOMPARE compare, LPARAM parameter) {
  if (compare == nullptr) return false;
  // The comparison reads rows by their current indexes, so the rows stay in place until the
  // order is known.
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // The comparison gets original row indexes plus the caller's parameter. stable_sort keeps rows
  // that compare equal in their current order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b, parameter) < 0; });
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (const int index : order) sorted.push_back(std::move(rows_[static_cast<size_t>(index)]));
  rows_ = std::move(sorted);
  return true;
}

bool ListViewWindow::itemRect(int index, RECT& rect) const {
  if (!valid(index)) return false;
  // On entry, rect.left carries the LVIR_ code saying which part of the row is wanted.
  const int code = rect.left;
  int width = 0;
  for (int column = 0; column < columnCount(); ++column) width += header_->item(column)->width;
  // The rectangle is relative to the first visible row: with top_ 2, index 5 starts at 20 + 3 * 16
  // = 68.
  const int top = kHeaderHeight + (index - top_) * kRowHeight;
  rect = RECT{0, top, width, top + kRowHeight};
  // The label spans the first column only; the icon part has no width.
  if (code == LVIR_LABEL && columnCount() > 0) rect.right = header_->item(0)->width;
  if (code == LVIR_ICON) rect.right = 0;
  return true;
}

void ListViewWindow::paint() {
  if ((style() & LVS_OWNERDRAWFIXED) == 0 || parent() == nullptr) return;
  // Resetting drawn_ to one empty entry per row leaves rows outside the view with no recorded
  // calls.
  drawn_.assign(rows_.size(), {});
  const int last = std::min(count(), top_ + visibleRowCount());
  for (int row = top_; row < last; ++row) {
    DrawingRecord record;
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(id());
    draw.itemID = static_cast<UINT>(row);
    draw.itemAction = ODA_DRAWENTIRE;
    const UINT state = rows_[static_cast<size_t>(row)].state;
    draw.itemState = (state & LVIS_SELECTED ? ODS_SELECTED : 0) | (state & LVIS_FOCUSED ? ODS_FOCUS : 0);
    draw.hwndItem = handle();
    draw.hDC = record.handle();
    // Puts the code itemRect reads from rect.left, asking for the whole row.
    draw.rcItem.left = LVIR_BOUNDS;
    itemRect(row, draw.rcItem);
    draw.itemData = static_cast<ULONG_PTR>(rows_[static_cast<size_t>(row)].data);
    parent()->send(WM_DRAWITEM, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&draw));
    // The parent may have changed the rows while drawing.
    if (static_cast<size_t>(row) < drawn_.size()) drawn_[static_cast<size_t>(row)] = record.calls();
  }
}

LRESULT ListViewWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  // Going through INT_PTR keeps a wParam of -1 as -1 for the calls that accept it.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LVM_GETITEMCOUNT: return count();
    case LVM_GETTOPINDEX: return top_;
    case LVM_GETCOUNTPERPAGE: return visibleRowCount();
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; });
    case LVM_INSERTCOLUMNW: return lParam != 0 ? insertColumn(index, *reinterpret_cast<const LVCOLUMNW*>(lParam)) : -1;
    case LVM_DELETECOLUMN: {
      if (!header_->remove(index)) return FALSE;
      for (Row& row : rows_) {
        // Removes the column's text from every row long enough to have one, so later texts move
        // left with their columns.
        if (row.texts.size() > static_cast<size_t>(index)) row.texts.erase(row.texts.begin() + index);
      }
      return TRUE;
    }
    case LVM_GETCOLUMNW: return lParam != 0 && columnInfo(index, *reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: return lParam != 0 && setColumnInfo(index, *reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH: return header_->item(index) != nullptr ? header_->item(index)->width : 0;
    // The low word is read as a signed short, so negative autosize codes keep their sign.
    case LVM_SETCOLUMNWIDTH: return setColumnWidth(index, static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETHEADER: return static_cast<LRESULT>(reinterpret_cast<UINT_PTR>(header_->handle()));
    case LVM_INSERTITEMW: return lParam != 0 ? insertRow(*reinterpret_cast<const LVITEMW*>(lParam)) : -1;
    case LVM_SETITEMW: return lParam != 0 && setItem(*reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMW: return lParam != 0 && getItem(*reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr || !valid(index) || item->iSubItem < 0) return FALSE;
      setTextOf(index, item->iSubItem, item->pszText != nullptr ? item->pszText : L"");
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      return item != nullptr ? copyText(index, item->iSubItem, item->pszText, item->cchTextMax) : 0;
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      return item != nullptr && setState(index, item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
      // lParam serves as the mask of state bits to report.
      return valid(index) ? static_cast<LRESULT>(rows_[static_cast<size_t>(index)].state & lParam) : 0;
    case LVM_GETNEXTITEM: return nextItem(index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_FINDITEMW: return lParam != 0 ? findItem(index, *reinterpret_cast<const LVFINDINFOW*>(lParam)) : -1;
    case LVM_ENSUREVISIBLE: ensureVisible(index); return valid(index);
    case LVM_DELETEITEM: return deleteRow(index);
    case LVM_DELETEALLITEMS: deleteAll(); return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = extendedStyle_;
      // A wParam of 0 means every bit is replaced by lParam.
      const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFU;
      extendedStyle_ = (extendedStyle_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(extendedStyle_);
    // wParam carries the caller's parameter and lParam the comparison function.
    case LVM_SORTITEMSEX: return sortRows(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETITEMRECT: return lParam != 0 && itemRect(index, *reinterpret_cast<RECT*>(lParam));
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

// --- The person ---

int ListViewWindow::rowNamed(const Action& action) const {
  // As in the header: an explicit index first, then an exact first-column text, then a
  // case-insensitive one.
  if (const std::optional<size_t> index = action.index()) return *index < rows_.size() ? static_cast<int>(*index) : -1;
  for (int row = 0; row < count(); ++row) {
    if (textOf(row, 0) == action.text) return row;
  }
  for (int row = 0; row < count(); ++row) {
    if (equalNoCase(textOf(row, 0), action.text)) return row;
  }
  return -1;
}

ActionResult ListViewWindow::click(const Action& action, bool doubleClick) {
  if (!reachable()) return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non è disponibile");
  const int row = rowNamed(action);
  if (row == -1)
    return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non ha la riga " + quotedText(action.text));
  setFocus();
  // A plain click: the other rows lose selection and focus, then the row gets both.
  for (int other = 0; other < count(); ++other) {
    if (other != row && (rows_[static_cast<size_t>(other)].state & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) {
      changeState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }
  // Checked again because the parent's replies to earlier notices may have removed rows.
  if (valid(row)) changeState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ensureVisible(row);
  // NM_CLICK always comes first; a double click then sends a separate, freshly zeroed NM_DBLCLK.
  NMITEMACTIVATE notice{};
  notice.hdr.code = NM_CLICK;
  notice.iItem = row;
  notifyParent(notice.hdr);
  if (doubleClick) {
    notice = NMITEMACTIVATE{};
    notice.hdr.code = NM_DBLCLK;
    notice.iItem = row;
    notifyParent(notice.hdr);
  }
  return ActionResult::done();
}

ActionResult ListViewWindow::clickHeader(const Action& action) {
  if (!reachable()) return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non è disponibile");
  const int column = header_->named(action);
  if (column == -1)
    return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non ha la colonna " +
                                 quotedText(action.text));
  // The column is resolved first, so an unknown column is reported even on a header that is not
  // clickable.
  if (style() & LVS_NOSORTHEADER) {
    return ActionResult::refused(L"le intestazioni dell'elenco " + std::to_wstring(id()) + L" non sono pulsanti");
  }
  // Only tells the parent; sorting and sort arrows are left to it.
  notifyRow(LVN_COLUMNCLICK, -1, column, 0, 0, 0);
  return ActionResult::done();
}

ActionResult ListViewWindow::act(const Action& action) {
  switch (action.verb) {
    case ActionVerb::Select: return click(action, false);
    case ActionVerb::DoubleClick: return click(action, true);
    case ActionVerb::Header: return clickHeader(action);
    default: return Window::act(action);
  }
}

std::wstring ListViewWindow::describe() const {
  std::wstring text = describeHeader() + L", " + std::to_wstring(count()) + (count() == 1 ? L" riga" : L" righe");
  // The first visible row is mentioned only when the view is scrolled.
  if (top_ > 0) text += L", visibile da #" + std::to_wstring(top_);
  text += L"\n    colonne:";
  for (int column = 0; column < columnCount(); ++column) {
    const HeaderWindow::Item& item = *header_->item(column);
    text += (column == 0 ? L" " : L", ") + quotedText(item.text) + L" (" + std::to_wstring(item.width) + L")";
    if (item.format & HDF_SORTUP) text += L" crescente";
    if (item.format & HDF_SORTDOWN) text += L" decrescente";
  }
  for (int row = 0; row < count(); ++row) {
    text += L"\n    #" + std::to_wstring(row);
    // A list with no columns still shows each row's first text.
    const int shownColumns = std::max(columnCount(), 1);
    for (int column = 0; column < shownColumns; ++column) {
      text += (column == 0 ? L" " : L" | ") + quotedText(textOf(row, column));
    }
    text += stateWords(rows_[static_cast<size_t>(row)].state);
    // Rows get their drawing calls only after a paint has recorded them.
    if (static_cast<size_t>(row) < drawn_.size()) {
      for (const std::wstring& call : drawn_[static_cast<size_t>(row)]) text += L"\n      " + call;
    }
  }
  return text;
}

}  // namespace duvrak::mfc
