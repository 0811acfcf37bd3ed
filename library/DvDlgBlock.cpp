/*
 * Turns the symbol-table picker into a block picker. It opens the working drawing's block table,
 * lists each block with a mark for attribute definitions and the file title of its path, and
 * leaves out anonymous blocks, names starting with '*' and, in attribute-only mode, blocks without
 * attributes. Its button loads a block definition from a chosen drawing under a name made from the
 * file's base name, asks before redefining a block the drawing already has, and then refills the
 * list.
 */
#include <tchar.h>

#include "DvBlockLoad.h"
#include "DvBlockNames.h"
#include "DvCommandLine.h"
#include "DvDlgSymTb.h"
#include "DvMessageBox.h"
#include "DvPathUtil.h"
#include "DvSymbolTables.h"
#include "adscodes.h"
#include "commdlg.h"
#include "resource.h"

namespace {

// Size in characters of the buffer that GetFileTitleW fills with a block's file title.
const int kFileTitleLength = 260;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgBlock, CDlgSymTb)
  ON_BN_CLICKED(IDC_SYMTB_BUTTON, OnLoad)
END_MESSAGE_MAP()

CDlgBlock::CDlgBlock(LPCTSTR name, int attributesOnly, CWnd* parent)
    : CDlgSymTb(IDD_DLG_BLOCK, name, 0, parent), m_attributesOnly(attributesOnly) {}

CDlgBlock::~CDlgBlock() = default;

// The block table is opened in `mode` and handed back as its base symbol table, open for the
// caller.
Acad::ErrorStatus CDlgBlock::GetTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbBlockTable* blocks = nullptr;
  const Acad::ErrorStatus es = database->getBlockTable(blocks, mode);
  table = blocks;
  return es;
}

// No current block name is given: `name` is not touched.
int CDlgBlock::GetCurrentName(CString&) { return 1; }

void CDlgBlock::InsertColumns(LVCOLUMN& column, int baseUnit) {
  // Widths are multiples of the base unit the caller passes: 18, 5 and 18.
  AddColumn(column, 0, _T("Nome"), LVCFMT_LEFT, 18 * baseUnit);
  AddColumn(column, 1, _T("Att."), LVCFMT_CENTER, 5 * baseUnit);
  AddColumn(column, 2, _T("File XREF"), LVCFMT_LEFT, 18 * baseUnit);
}

void CDlgBlock::SetSubItems(LVITEM& item, AcDbSymbolTableRecord* record) {
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(record);
  if (block == nullptr) return;
  // 'X' marks a block with attribute definitions, '.' one without.
  m_list.SetItemText(item.iItem, 1, block->hasAttributeDefinitions() ? _T("X") : _T("."));
  const ACHAR* path = nullptr;
  TCHAR title[kFileTitleLength] = _T("");
  // Only the file title of the path is shown; GetFileTitleW returns 0 on success, and any failure
  // on the way gives '.'.
  const bool titled =
      block->pathName(path) == Acad::eOk && path != nullptr && GetFileTitleW(path, title, kFileTitleLength) == 0;
  m_list.SetItemText(item.iItem, 2, titled ? title : _T("."));
}

LPCTSTR CDlgBlock::FilterRecord(AcDbSymbolTableRecord* record, LPCTSTR name) {
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(record);
  // A record that is not a block, or one without a name, gives null.
  if (block == nullptr || name == nullptr) return nullptr;
  if (m_attributesOnly && !block->hasAttributeDefinitions()) return nullptr;
  // Anonymous blocks and every name beginning with '*' are both refused.
  if (block->isAnonymous() || name[0] == _T('*')) return nullptr;
  return name;
}

BOOL CDlgBlock::OnInitDialog() {
  SetDialogName(_T("Zavotrek:DlgBlock"));
  return CDlgSymTb::OnInitDialog();
}

void CDlgBlock::DoDataExchange(CDataExchange* pDX) {
  CDlgSymTb::DoDataExchange(pDX);
  // After the base exchange, the name must be a block the drawing holds, else the check reports
  // 'Blocco non disponibile!'.
  CheckNameInTable(pDX, DvHasBlock, _T("Blocco non disponibile!"));
}

void CDlgBlock::OnLoad() {
  // Only the reading is unchecked: the refilled list selects the name's row as the picker's mode does.
  if (!ReadDataUnchecked()) return;
  CString file;
  // Any result of the file prompt other than RTNORM ends the load before the name changes.
  if (DvGetFileD(file, _T("Selezionare blocco"), m_name, _T("dwg"), 0) != RTNORM) return;
  CString baseName;
  DvSplitPath(file, nullptr, &baseName, nullptr);
  // The block name comes from the file's base name: for a file Pozzetto.dwg, DvSplitPath gives
  // Pozzetto, and DvMakeBlockName turns that into m_name.
  DvMakeBlockName(m_name, baseName);
  // Loading over a block the drawing has redefines every reference to it: only when confirmed.
  if (DvHasBlock(m_name) && DvMessageBox(MB_YESNO | MB_ICONQUESTION,
                                         _T("Il blocco %1 esiste già nel disegno.\nRidefinirlo dal file %2? ")
                                         _T("Tutti i riferimenti al blocco cambieranno."),
                                         m_name.GetString(), file.GetString()) != IDYES) {
    return;
  }
  AcDbObjectId blockId;
  // A failed load leaves m_name holding the new name while the controls and list stay as they
  // were.
  if (loadBlockDefinition(DvWorkingDatabase(), m_name, file, blockId) != Acad::eOk) {
    DvMessageBox(MB_ICONWARNING, _T("Blocco non disponibile!"));
    return;
  }
  // The derived name is written back to the controls before the list is refilled.
  UpdateData(FALSE);
  FillList();
}
