// The lists of a block's attribute tags with a value for each: the base (CListBlockAttDlg), the
// change of values "Cambia valore attributi" (CChgBlockAttDlg, dialog 143) and the search
// "Ricerca Attributi" (CFindBlockAttDlg, dialog 162). A row left at "<nessuno>" leaves its
// attribute out.
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxstr.h>

#include "acuiDialog.h"

class CListBlockAttDlg : public CAcUiDialog {
 public:
  CListBlockAttDlg(LPCTSTR blockName, UINT idd, CWnd* parent);
  ~CListBlockAttDlg() override;

  // Fills the list with the block's non-constant attribute tags, each at "<nessuno>".
  void FillList();

  // After IDOK: tag -> value text of every row that has a value.
  CMapStringToString m_values{8};

 protected:
  // Inserts the value column "Valore".
  virtual void InsertColumns(LVCOLUMN& column, int baseUnit);
  // Enters the row's value into the map when it has one.
  virtual void StoreRow(int row);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnItemChangedList(NMHDR* notice, LRESULT* result);
  void OnChangeValue();
  void OnReset();

  DECLARE_MESSAGE_MAP()

 protected:
  CListCtrl m_list;
  CString m_blockName;
  const CString m_none;
  int m_currentRow = -1;
};

class CChgBlockAttDlg : public CListBlockAttDlg {
 public:
  CChgBlockAttDlg(LPCTSTR blockName, CWnd* parent);
  ~CChgBlockAttDlg() override;

  int m_onlyEmpty = 0;  // "Solo attributi vuoti"
  int m_onlyZero = 0;   // "Solo attributi uguali a zero", never on without m_onlyEmpty

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOnlyEmpty();
  void OnOnlyZero();

  DECLARE_MESSAGE_MAP()
};

class CFindBlockAttDlg : public CListBlockAttDlg {
 public:
  CFindBlockAttDlg(LPCTSTR blockName, CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
