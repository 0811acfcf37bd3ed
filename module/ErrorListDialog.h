// "Lista Errori" (dialog 204): the document's error list, one row per entry still listed, sorted
// by the person's column. From it the person steps through the errors in the drawing, zoomed and
// framed, gives zones whose code the table lacks another code, opens the attribute editor on a
// faulty block, and deletes entries. Deleted and fixed entries leave the array when it closes.
#pragma once

#include <afxcmn.h>
#include <afxstr.h>

#include "DvSortableListCtrl.h"
#include "ZoneError.h"
#include "acarray.h"
#include "acuiDialog.h"

// The command Zavotrek_ShowErrors: the current document's error list in the dialog, or a line
// saying that it is empty.
void ShowErrors();

class CErrorListDlg : public CAcUiDialog {
 public:
  CErrorListDlg(AcArray<ZoneError>* errors, CWnd* parent = nullptr);
  ~CErrorListDlg() override;

  BOOL OnInitDialog() override;

  // Whether "Modifica tutte" applies to the entry: a zone the table lacks that shares its code,
  // error text and kind with another listed entry that names an object.
  bool CanFixAll(int index) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Esc and the close box end the dialog as "Chiudi" does.
  void OnCancel() override;

  void OnClickZoom();
  void OnClickFixOne();
  void OnClickFixAll();
  // Buttons 2001 and 2002, told apart by the id.
  void OnClickFix(UINT id);
  void OnClickDelete();
  void OnItemChangedList(NMHDR* notice, LRESULT* result);
  void OnDblClickList(NMHDR* notice, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  // The fix of the entry with button 2001 (this entry) or 2002 (every entry like it).
  void FixError(int index, UINT id);
  // The selected row, or -1 after the status text and the beep.
  int selectedRow();
  void setStatus(LPCTSTR text);
  void purgeRemovedErrors();
  // The entries `index` stands for with button `id`, itself first.
  void entriesToFix(int index, UINT id, AcDbObjectIdArray& ids, AcArray<int>& indexes) const;

  AcArray<ZoneError>* m_errors;  // the document's; not owned
  CSortableListCtrl m_list;
  CStatusBarCtrl m_statusBar;
};
