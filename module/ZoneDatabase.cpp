/*
 * Finds the zone database file on the host's support path, opens an ADO connection on it with the
 * configured password, and reads typed column values from records. NewZoneConnection makes the
 * connection object. OpenZoneDatabase must succeed on it before any query. GetFieldVariant then
 * reads the current record of a recordset opened on that connection.
 */
#include "ZoneDatabase.h"

#include <oledberr.h>
#include <tchar.h>

#include "DvMessageBox.h"
#include "ZoneDatabasePassword.h"
#include "acedads.h"
#include "acutads.h"

namespace {

const TCHAR kZoneDatabaseFile[] = _T("Zavotrek.mdb");
const TCHAR kJetProvider[] = _T("Microsoft.Jet.OLEDB.4.0");

}  // namespace

_ConnectionPtr NewZoneConnection() {
  _ConnectionPtr connection;
  const HRESULT created = connection.CreateInstance(_T("ADODB.Connection"), nullptr, CLSCTX_ALL);
  if (FAILED(created)) _com_issue_error(created);
  return connection;
}

bool OpenZoneDatabase(const _ConnectionPtr& connection) {
  // An open connection is closed first, so the same connection can be set up and opened again.
  if (connection->State != adStateClosed) connection->Close();

  TCHAR path[MAX_PATH];
  // A file missing from the support path ends here with a warning box, before the connection is
  // touched.
  if (acedFindFile(kZoneDatabaseFile, path, _countof(path)) != RTNORM) {
    DvMessageBox(MB_ICONWARNING, _T("Il database 'Zavotrek.mdb' non è disponibile."));
    return false;
  }

  connection->Provider = kJetProvider;
  PropertiesPtr properties = connection->Properties;
  properties->Item[L"Data Source"]->Value = path;
  properties->Item[L"Persist Security Info"]->Value = _variant_t(false);
  CString passwordProblem;
  // The password is set even when it is empty. passwordProblem keeps the reason, for the message
  // shown if the database refuses it.
  properties->Item[L"Jet OLEDB:Database Password"]->Value = zoneDatabasePassword(passwordProblem).GetString();

  try {
    connection->Open(L"", L"", L"", adConnectUnspecified);
  } catch (const _com_error& error) {
    // Only a refused authentication turns into a box and false. Every other error prints its code
    // and is rethrown to the caller.
    if (error.Error() == DB_SEC_E_AUTH_FAILED) {
      // A refused password that was never configured: the setting is what needs mending.
      CString text(_T("Database non valido."));
      if (!passwordProblem.IsEmpty()) text += _T("\n") + passwordProblem;
      MessageBox(GetActiveWindow(), text, _T("Zavotrek"), MB_ICONERROR);
      return false;
    }
    acutPrintf(_T("*** hr=0x%lX\n"), error.Error());
    throw;
  }
  acutPrintf(_T("\nDatabase: %s\n"), path);
  return true;
}

bool GetFieldVariant(const _RecordsetPtr& recordset, LPCTSTR name, VARIANT& value, VARTYPE type) {
  // The caller's VARIANT is released first, so a read that fails never leaves an earlier value
  // behind.
  VariantClear(&value);
  try {
    _variant_t read = recordset->Collect[name];
    // Detach moves the read value into `value` and leaves `read` empty, so its destructor frees
    // nothing.
    value = read.Detach();
  } catch (const _com_error&) {
    return false;
  }
  if (value.vt == VT_NULL) return false;
  // The value is converted in place. A text column holding "12", read as VT_I4, gives 12; the text
  // "abc" gives false.
  return SUCCEEDED(VariantChangeType(&value, &value, 0, type));
}
