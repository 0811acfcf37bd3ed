/*
 * Drives the systems-management COM component through one exchange: it is created by ProgID, given
 * the connection string, table and filters as properties, run, and asked back for a table name
 * when its result says it chose one. Each failed call is raised as _com_error carrying the
 * component's error record, and one catch turns any failure into a single error box that ends with
 * the installation hint. A returned name replaces the current table only after DvSqlName accepts
 * it.
 */
#include "SystemsManagement.h"

#include <afxwin.h>
#include <tchar.h>

#include "DvDatabase.h"
#include "GestioneSistemi.h"

namespace {

const TCHAR kComponentProgId[] = _T("ZavotrekGT.GestioneSistemi");
const TCHAR kCheckInstallation[] = _T("\n\nVerificare che ZavotrekGT.dll sia installata correttamente.");

// Raises a failed call of the component as _com_error, with the error record it left.
void check(const IGestioneSistemiPtr& component, HRESULT hr) {
  // _com_issue_errorex reads the error record the component left through its IGestioneSistemi
  // interface, so the box can show the component's own description.
  if (FAILED(hr)) _com_issue_errorex(hr, component, __uuidof(IGestioneSistemi));
}

// The component's answer becomes the zone table only when a statement can name it; otherwise the
// person is told and the current table stays.
void takeTableName(const _bstr_t& answer, CString& tableName) {
  const CString chosen = answer.length() > 0 ? CString(static_cast<const wchar_t*>(answer)) : CString();
  try {
    // Only the check matters here: the text DvSqlName writes is discarded, and a name it rejects
    // throws.
    DvSqlName(chosen);
  } catch (const _com_error& error) {
    const _bstr_t description = error.Description();
    CString text;
    text.Format(
        _T("ZavotrekGT.GestioneSistemi ha restituito un nome di tabella non valido:\n%s\n\n")
        _T("Si continua con la tabella '%s'."),
        description.length() > 0 ? static_cast<const wchar_t*>(description) : error.ErrorMessage(),
        tableName.GetString());
    AfxMessageBox(text, MB_ICONWARNING);
    return;
  }
  tableName = chosen;
}

}  // namespace

bool RunGestioneSistemi(const _ConnectionPtr& connection, CString& tableName, LPCTSTR system, LPCTSTR subsystem,
                        LPCTSTR kind) {
  CString failure;
  try {
    // The copy holds its own reference to the connection for the whole exchange.
    const _ConnectionPtr heldConnection(connection);
    IGestioneSistemiPtr component;
    const HRESULT created = component.CreateInstance(kComponentProgId, nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
    // The component is created before the connection is checked, so a missing component is
    // reported ahead of a null connection.
    if (heldConnection == nullptr) _com_issue_error(E_POINTER);

    const _bstr_t connectionString = heldConnection->ConnectionString;
    check(component, component->put_ConnectionString(connectionString));
    check(component, component->put_Tabella(_bstr_t(tableName.GetString())));
    check(component, component->put_Sistema(_bstr_t(system)));
    check(component, component->put_SottoSistema(_bstr_t(subsystem)));
    check(component, component->put_Tipologia(_bstr_t(kind)));

    long result = 0;
    check(component, component->Esegui(&result));
    // Any other result leaves tableName as it was and still returns true.
    if (result == 1) {
      BSTR answer = nullptr;
      check(component, component->get_Tabella(&answer));
      // _bstr_t with false takes over the returned BSTR and frees it; a rejected name still
      // returns true, after its warning box.
      takeTableName(_bstr_t(answer, false), tableName);
    }
    return true;
  } catch (const _com_error& error) {
    DvComErrorText(failure, error);
  } catch (...) {
    failure = _T("Eccezione sconosciuta.");
  }
  // The installation hint is appended to every failure, COM or not.
  failure += kCheckInstallation;
  AfxMessageBox(failure, MB_ICONERROR);
  return false;
}
