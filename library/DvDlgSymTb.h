// The symbol-table pickers: a list of a table's records beside a name field kept in step with it
// (CDlgSymTb), the block picker "Selezionare blocco interno" (CDlgBlock, dialog 132) and the layer
// picker "Selezionare layer" (CDlgLayer, dialog 133), and the pick functions that other dialogs'
// buttons run on one of their edit fields.
#pragma once

#include <afxcmn.h>
#include <afxstr.h>

#include "acadstrc.h"
#include "acuiDialog.h"
#include "dbsymtb.h"

class CDlgSymTb : public CAcUiDialog {
 public:
  // multiple non-zero: several rows can be chosen, and the name is not checked against the table.
  CDlgSymTb(UINT idd, LPCTSTR name, int multiple, CWnd* parent);
  ~CDlgSymTb() override;

  // After IDOK: the chosen name, or in multiple selection the chosen names joined by ",".
  CString m_name;

  // After IDOK in multiple selection: whether m_name is the names of the chosen rows (true) or a
  // pattern the person typed (false). In single selection it is always a name of the table.
  bool NameIsChosenRows() const { return m_nameIsChosenRows; }

 protected:
  // The table, opened in `mode`.
  virtual Acad::ErrorStatus GetTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) = 0;
  // 0 with the table's current item in `name`; non-zero when the table has none.
  virtual int GetCurrentName(CString& name) = 0;
  // Inserts the list's columns; widths are multiples of `baseUnit`.
  virtual void InsertColumns(LVCOLUMN& column, int baseUnit) = 0;
  // Fills the row item.iItem's other columns from its record.
  virtual void SetSubItems(LVITEM& item, AcDbSymbolTableRecord* record) = 0;
  // The name to show for the record, or null to leave it out of the list.
  virtual LPCTSTR FilterRecord(AcDbSymbolTableRecord* record, LPCTSTR name);

  // Refills the list from the table and selects the rows of the name.
  void FillList();
  // Selects the rows of `text`: in multiple selection the rows matching it as a wildcard pattern
  // (without case), in single selection the first row beginning with it.
  void SelectByName(LPCTSTR text);
  // Sets an int flag to 1 and puts its old value back when the scope ends: "selecting" while the
  // dialog changes the rows itself, "multiple" (which also turns the name check of the data
  // exchange off) while the dialog's data is read unchecked.
  class FlagScope {
   public:
    explicit FlagScope(int& flag) : m_flag(flag), m_previous(flag) { m_flag = 1; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

   private:
    int& m_flag;
    int m_previous;
  };
  // Reads the controls into the members with "multiple" set for the time of the reading, so that
  // the name is not checked; false when the reading failed.
  bool ReadDataUnchecked();
  // When saving in single selection: the name must be in the table (`inTable`), else the warning
  // `missing` and the exchange fails with the focus on the name.
  void CheckNameInTable(CDataExchange* pDX, bool (*inTable)(LPCTSTR), LPCTSTR missing);
  // Inserts column `index` through the descriptor: heading, alignment, width.
  void AddColumn(LVCOLUMN& column, int index, LPCTSTR heading, int format, int width);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnItemChangedList(NMHDR* notice, LRESULT* result);
  void OnDblClickList(NMHDR* notice, LRESULT* result);
  void OnChangeName();
  void OnCurrent();

  DECLARE_MESSAGE_MAP()

 protected:
  CListCtrl m_list;
  CString m_currentName;
  int m_multiple;
  int m_selecting = 0;

 private:
  bool m_nameIsChosenRows = false;  // as of the last reading of the dialog's data

  // The names of the selected rows in list order, joined by ",".
  CString selectedNames() const;
};

class CDlgBlock : public CDlgSymTb {
 public:
  // attributesOnly non-zero: only blocks with attribute definitions are listed.
  CDlgBlock(LPCTSTR name, int attributesOnly, CWnd* parent);
  ~CDlgBlock() override;

 protected:
  Acad::ErrorStatus GetTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) override;
  int GetCurrentName(CString& name) override;
  void InsertColumns(LVCOLUMN& column, int baseUnit) override;
  void SetSubItems(LVITEM& item, AcDbSymbolTableRecord* record) override;
  LPCTSTR FilterRecord(AcDbSymbolTableRecord* record, LPCTSTR name) override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // "Ca&rica...": a block from a drawing file.
  void OnLoad();

  DECLARE_MESSAGE_MAP()

 protected:
  int m_attributesOnly;
};

class CDlgLayer : public CDlgSymTb {
 public:
  CDlgLayer(LPCTSTR name, int multiple, CWnd* parent);
  ~CDlgLayer() override;

 protected:
  Acad::ErrorStatus GetTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) override;
  int GetCurrentName(CString& name) override;
  void InsertColumns(LVCOLUMN& column, int baseUnit) override;
  void SetSubItems(LVITEM& item, AcDbSymbolTableRecord* record) override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Draws a row of the list: name, state, colour swatch with its name, linetype.
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT draw);
  // "&Nuovo": the typed layer made usable.
  void OnNew();

  DECLARE_MESSAGE_MAP()
};

// Opens the block picker on the text of the dialog's edit control `editId`; on OK the chosen name
// replaces that text and 1 is returned, else the control keeps its text and 0 is returned.
int DvDlgPickBlock(CWnd* dialog, int editId, int attributesOnly);
// The same with the layer picker; `namesChosen` (may be null) tells after OK whether the text is
// the names of the chosen rows rather than a typed pattern.
int DvDlgPickLayer(CWnd* dialog, int editId, int multiple, bool* namesChosen = nullptr);
