// The list view in report mode: rows placed and found, sorted by a comparison of row indexes,
// scrolled into view, and its header's sort arrows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedInput.h"
#include "fixtures/HookedDialog.h"

namespace {

using duvrak::test::HookedDialog;
using duvrak::test::ScriptedInput;

// Runs `check` on the initialised dialog's list IDC_TABLE (filled with `rows`, two columns).
void withTable(const std::vector<std::wstring>& rows, const std::function<void(CListCtrl&, HookedDialog&)>& check) {
  // Only @cancel is scripted, so the dialog closes after the hook has run check.
  ScriptedInput input{L"@cancel"};
  HookedDialog dialog([&](HookedDialog& d) {
    CListCtrl list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_TABLE, &d));
    list.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Indice", LVCFMT_LEFT, 40);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Column 1 holds the row's original index and the item data holds index * 10. After a sort,
      // each row shows where it started.
      const int row = list.InsertItem(static_cast<int>(i), rows[i].c_str());
      list.SetItemText(row, 1, std::to_wstring(i).c_str());
      list.SetItemData(row, i * 10);
    }
    check(list, d);
    // The CListCtrl is local to the hook, so the window is detached from it before the object is
    // destroyed.
    list.UnsubclassWindow();
  });
  dialog.DoModal();
}

std::vector<std::wstring> firstColumn(const CListCtrl& list) {
  std::vector<std::wstring> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.emplace_back(list.GetItemText(row, 0).GetString());
  return texts;
}

// SortItemsEx passes row indexes as a and b, and the list as listParam. Negating the
// case-insensitive comparison gives descending order, so "Alfa" sorts after "beta" despite its
// capital.
int CALLBACK byTextDescending(LPARAM a, LPARAM b, LPARAM listParam) {
  auto* list = reinterpret_cast<CListCtrl*>(listParam);
  return -_wcsicmp(list->GetItemText(static_cast<int>(a), 0), list->GetItemText(static_cast<int>(b), 0));
}

TEST(ListView, SortItemsExComparesRowsByTheirIndexesAndKeepsTheirData) {
  withTable({L"beta", L"Alfa", L"gamma"}, [](CListCtrl& list, HookedDialog&) {
    // Selects "Alfa" (row 1), which the sort moves to row 2 together with its text "1", data 10
    // and selection.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list.SortItemsEx(&byTextDescending, reinterpret_cast<DWORD_PTR>(&list)));
    EXPECT_THAT(firstColumn(list), ::testing::ElementsAre(L"gamma", L"beta", L"Alfa"));
    EXPECT_EQ(list.GetItemText(2, 1), CString(L"1"));  // the row's other texts, data and state go with it
    EXPECT_EQ(list.GetItemData(2), 10U);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  });
}

TEST(ListView, FindItemByWholeTextPrefixOrData) {
  withTable({L"Zona 10", L"zona 2", L"Area"}, [](CListCtrl& list, HookedDialog&) {
    LVFINDINFO find{};
    find.flags = LVFI_STRING;
    find.psz = L"ZONA 2";
    // Whole-text matching ignores case, so "ZONA 2" finds "zona 2" at row 1 and not "Zona 10".
    EXPECT_EQ(list.FindItem(&find), 1);
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = L"zona";
    // With no start row the search begins at row 0, where "Zona 10" has the prefix "zona".
    EXPECT_EQ(list.FindItem(&find), 0);
    EXPECT_EQ(list.FindItem(&find, 0), 1);   // from the row after the start
    EXPECT_EQ(list.FindItem(&find, 1), -1);  // no wrapping unless asked
    find.flags |= LVFI_WRAP;
    // With LVFI_WRAP the search from after row 1 runs past the end back to row 0.
    EXPECT_EQ(list.FindItem(&find, 1), 0);
    find.flags = LVFI_PARAM;
    // Row 2's data is 2 * 10 = 20.
    find.lParam = 20;
    EXPECT_EQ(list.FindItem(&find), 2);
  });
}

TEST(ListView, EnsureVisibleScrollsJustEnough) {
  std::vector<std::wstring> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(L"riga " + std::to_wstring(i));
  withTable(rows, [](CListCtrl& list, HookedDialog&) {
    const int page = list.GetCountPerPage();
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 20);
    // Rows 0 to page-1 are visible from top 0. Showing row page scrolls by a single row, so the
    // top becomes 1.
    EXPECT_TRUE(list.EnsureVisible(page, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_TRUE(list.EnsureVisible(0, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 0);
    // There is no row 20 among the 20 rows (0 to 19), so the call fails.
    EXPECT_FALSE(list.EnsureVisible(20, FALSE));
  });
}

TEST(ListView, SortedStyleInsertsAtTheRowsPlace) {
  ScriptedInput input{L"@cancel"};
  std::vector<std::wstring> order;
  HookedDialog dialog([&](HookedDialog& d) {
    CListCtrl list;
    list.SubclassDlgItem(IDC_SORTED, &d);
    list.InsertColumn(0, L"Nome");
    // This list places each item by its text whatever index is asked. "gamma" lands after "beta"
    // at 1, and "ALFA" asked at 5 goes first, with case ignored.
    EXPECT_EQ(list.InsertItem(0, L"beta"), 0);
    EXPECT_EQ(list.InsertItem(0, L"gamma"), 1);
    EXPECT_EQ(list.InsertItem(5, L"ALFA"), 0);
    order = firstColumn(list);
    list.UnsubclassWindow();
  });
  dialog.DoModal();
  EXPECT_THAT(order, ::testing::ElementsAre(L"ALFA", L"beta", L"gamma"));
}

TEST(ListView, HeaderItemsKeepTheirFormatAndTheListShowsTheArrow) {
  ScriptedInput input{L"@show", L"@cancel"};
  HookedDialog dialog([](HookedDialog& d) {
    CListCtrl list;
    list.SubclassDlgItem(IDC_TABLE, &d);
    list.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 1);
    HDITEM item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header->GetItem(0, &item));
    // Adding HDF_SORTDOWN to column 0 is what @show reports as "decrescente".
    item.fmt |= HDF_SORTDOWN;
    EXPECT_TRUE(header->SetItem(0, &item));
    // The header has only column 0, so index 1 fails.
    EXPECT_FALSE(header->GetItem(1, &item));
    list.UnsubclassWindow();
  });
  dialog.DoModal();
  EXPECT_THAT(input.transcript(), ::testing::HasSubstr(L"colonne: \"Nome\" (80) decrescente"));
}

}  // namespace
