/*
 * Two command handlers over the zone database, each with its own connection and a COM error box
 * captioned with its command: editIni fills its dialog with the database's table names, and
 * resetFSUtente clears the zone table's user factors after a confirmation.
 */
#include "ZoneTableCommands.h"

#include <afxwin.h>
#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvMessageBox.h"
#include "DvModuleResources.h"
#include "EditIniDialog.h"
#include "UserScaleColumns.h"
#include "ZoneFactorSave.h"
#include "ZoneDatabase.h"
#include "acutads.h"

void editIni() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  DvResourceOverride resources;
  CEditIniDlg dialog(CWnd::FromHandle(GetActiveWindow()), document);
  try {
    const _ConnectionPtr connection = NewZoneConnection();
    if (!OpenZoneDatabase(connection)) return;
    DvGetTableNames(connection, dialog.m_tableNames);
    dialog.DoModal();
    connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("EditIni"), error);
  }
}

void resetFSUtente() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  if (DvMessageBox(MB_ICONQUESTION | MB_YESNO, _T("Azzerare tutti i fattori di scala modificati dall'utente?")) !=
      IDYES) {
    DvCancelled(FALSE);
    return;
  }
  try {
    const _ConnectionPtr connection = NewZoneConnection();
    if (!OpenZoneDatabase(connection)) return;
    CString statement;
    // The statement and its flag come from the columns the table has before the missing ones are
    // added, so a table that had none only gets them added.
    const bool hasUserColumns = BuildUserScaleReset(connection, document->m_tableName, statement);
    // Afterwards every user-factor column exists and is empty: the missing ones are added.
    addMissingUserFactorColumns(connection, document->m_tableName, true, true);
    if (hasUserColumns) {
      _variant_t affected;
      connection->Execute(_bstr_t(statement.GetString()), &affected, adCmdText | adExecuteNoRecords);
      // The row count is printed as given only when the provider returns a 4-byte integer, and as
      // 0 otherwise.
      const LONG rows = affected.vt == VT_I4 ? affected.lVal : 0;
      acutPrintf(_T("\n%ld record azzerati.\n"), rows);
    }
    connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("ResetFSUtente"), error);
  }
}
