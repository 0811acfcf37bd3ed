/*
 * Implements the component object: put methods copy the caller's BSTRs into std::wstring fields,
 * and get methods return new BSTR copies for the caller to free. Esegui first checks for a
 * connection string. run then opens the zone database, counts and names its user tables, prints a
 * heading, closes the connection and asks the person for a table, leaving the result and the count
 * in fields for get_Esito and get_NumeroTabelle. Any exception from the run becomes an HRESULT
 * with an error record, which InterfaceSupportsErrorInfo points callers to. A counter follows
 * constructions and destructions for liveObjects.
 */
#include "GestioneSistemi.h"

#include <atomic>
#include <exception>
#include <optional>
#include <vector>

#include "TableChoice.h"
#include "ZoneTables.h"
#include "acutads.h"
#include "comdef.h"
#include "duvrak/ErrorRecord.h"

namespace zavotrekgt {

namespace {

constexpr wchar_t kVersion[] = L"1.0";
constexpr wchar_t kDefaultTitle[] = L"Gestione sistemi";

// It goes up in each constructor and down in each destructor; being atomic, concurrent changes do
// not lose counts.
std::atomic<long> objectCount{0};

// A null BSTR reads as empty, and SysStringLen keeps any embedded NULs.
std::wstring textOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// Returns E_POINTER for a null out pointer and E_OUTOFMEMORY when the allocation fails; the caller
// frees the BSTR it gets.
HRESULT copyOut(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// This never fails: a null BSTR clears the field.
HRESULT copyIn(BSTR text, std::wstring& kept) {
  kept = textOf(text);
  return S_OK;
}

HRESULT longOut(long value, long* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// Leaves the error record for the caller and returns hr.
HRESULT failWith(HRESULT hr, const std::wstring& description) {
  return duvrak::com::leaveErrorRecord(hr, ZavotrekGT::IID_IGestioneSistemi, ZavotrekGT::kProgId, description);
}

// A database error passed on with its own description (or the system's text for its code).
HRESULT failWith(const _com_error& error) {
  const _bstr_t description = error.Description();
  return failWith(error.Error(), description.length() > 0 ? std::wstring(static_cast<const wchar_t*>(description))
                                                          : std::wstring(error.ErrorMessage()));
}

}  // namespace

GestioneSistemi::GestioneSistemi() : title_(kDefaultTitle) { ++objectCount; }

GestioneSistemi::~GestioneSistemi() { --objectCount; }

long liveObjects() { return objectCount; }

HRESULT GestioneSistemi::get_Versione(BSTR* version) { return copyOut(kVersion, version); }
HRESULT GestioneSistemi::get_Titolo(BSTR* title) { return copyOut(title_, title); }
HRESULT GestioneSistemi::get_ConnectionString(BSTR* connectionString) {
  return copyOut(connectionString_, connectionString);
}
HRESULT GestioneSistemi::get_Sistema(BSTR* system) { return copyOut(system_, system); }
HRESULT GestioneSistemi::get_SottoSistema(BSTR* subsystem) { return copyOut(subsystem_, subsystem); }
HRESULT GestioneSistemi::get_Tipologia(BSTR* kind) { return copyOut(kind_, kind); }
HRESULT GestioneSistemi::get_Tabella(BSTR* table) { return copyOut(table_, table); }
HRESULT GestioneSistemi::get_NumeroTabelle(long* count) { return longOut(tableCount_, count); }
HRESULT GestioneSistemi::get_Esito(long* result) { return longOut(result_, result); }

HRESULT GestioneSistemi::put_Titolo(BSTR title) { return copyIn(title, title_); }
HRESULT GestioneSistemi::put_ConnectionString(BSTR connectionString) {
  return copyIn(connectionString, connectionString_);
}
HRESULT GestioneSistemi::put_Sistema(BSTR system) { return copyIn(system, system_); }
HRESULT GestioneSistemi::put_SottoSistema(BSTR subsystem) { return copyIn(subsystem, subsystem_); }
HRESULT GestioneSistemi::put_Tipologia(BSTR kind) { return copyIn(kind, kind_); }
HRESULT GestioneSistemi::put_Tabella(BSTR table) { return copyIn(table, table_); }

// Returns S_OK only for IGestioneSistemi, the interface failWith records its errors under.
HRESULT GestioneSistemi::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ZavotrekGT::IID_IGestioneSistemi ? S_OK : S_FALSE;
}

HRESULT GestioneSistemi::Esegui(long* result) {
  if (!result) return E_POINTER;
  *result = ZavotrekGT::esitoTabellaMantenuta;
  // Refused before anything runs, so result_ and tableCount_ keep the previous run's values.
  if (connectionString_.empty()) return failWith(E_INVALIDARG, L"Nessuna stringa di connessione al database.");
  // Nothing may cross the function table but an HRESULT.
  try {
    // run resets result_ and tableCount_ itself; when it throws, result_ stays at the kept value
    // and tableCount_ holds whatever count was reached.
    result_ = run();
    *result = result_;
    return S_OK;
  } catch (const _com_error& error) {
    return failWith(error);
  } catch (const std::exception&) {
    return failWith(E_UNEXPECTED, L"Errore interno della gestione sistemi.");
  } catch (...) {
    return failWith(E_UNEXPECTED, L"Errore interno della gestione sistemi.");
  }
}

long GestioneSistemi::run() {
  result_ = ZavotrekGT::esitoTabellaMantenuta;
  tableCount_ = 0;
  // Failures while opening or listing propagate as exceptions to Esegui.
  _ConnectionPtr connection = openZoneDatabase(connectionString_);
  const std::vector<std::wstring> tables = userTableNames(connection);
  tableCount_ = static_cast<long>(tables.size());
  printHeading(dataSourceOf(connection));
  // Closed before the prompt, so the database is not held open while the person answers.
  connection->Close();

  // table_ is passed as the current table, so the listing marks it and Enter keeps it; on nullopt,
  // table_ is left as it was.
  const std::optional<std::wstring> chosen = chooseTable(tables, table_);
  if (!chosen) return ZavotrekGT::esitoTabellaMantenuta;
  table_ = *chosen;
  return ZavotrekGT::esitoTabellaScelta;
}

void GestioneSistemi::printHeading(const std::wstring& dataSource) const {
  // An empty system or subsystem shows as (tutti), while kind_ is printed as it is, even when
  // empty.
  const auto orAll = [](const std::wstring& filter) { return filter.empty() ? std::wstring(L"(tutti)") : filter; };
  acutPrintf(L"\n%s - database: %s\n", title_.c_str(), dataSource.c_str());
  acutPrintf(L"Sistema: %s  Sottosistema: %s  Tipologia: %s\n", orAll(system_).c_str(), orAll(subsystem_).c_str(),
             kind_.c_str());
}

}  // namespace zavotrekgt
