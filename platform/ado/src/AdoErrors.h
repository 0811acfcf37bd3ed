// Failures of ADO calls: the HRESULT, a description and the source that the caller finds in the
// thread's error record, and the one wrapper every raw function runs its body in.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "msado15.h"
#include "oledberr.h"

namespace duvrak::ado {

// The HRESULT of one of ADO's own error numbers.
constexpr HRESULT adoError(ADODB::ErrorValueEnum number) {
  return static_cast<HRESULT>(0x800A0000u | static_cast<unsigned>(number));
}

// The sources the error records name.
inline constexpr const wchar_t* kConnectionSource = L"ADODB.Connection";
inline constexpr const wchar_t* kRecordsetSource = L"ADODB.Recordset";
inline constexpr const wchar_t* kCommandSource = L"ADODB.Command";
inline constexpr const wchar_t* kFieldsSource = L"ADODB.Fields";
inline constexpr const wchar_t* kPropertiesSource = L"ADODB.Properties";
inline constexpr const wchar_t* kParametersSource = L"ADODB.Parameters";
inline constexpr const wchar_t* kProviderSource = L"Microsoft JET Database Engine";

// A failure on its way to the caller. `source` empty: the object's own source.
struct AdoFailure {
  HRESULT hr;
  std::wstring description;
  std::wstring source;
};

// ADO's failures, with ADO's descriptions.
[[noreturn]] void throwAdoError(ADODB::ErrorValueEnum number);
// A provider (database) failure, described in the provider's words.
[[noreturn]] void throwProviderError(HRESULT hr, std::wstring description);

// Leaves the error record for a failure of `iid` on the thread and returns its HRESULT.
HRESULT reportFailure(const AdoFailure& failure, const wchar_t* defaultSource, REFIID iid);

// Runs body (which returns nothing); a failure becomes the HRESULT and the thread's error record.
template <class Body>
HRESULT runGuarded(const wchar_t* source, REFIID iid, Body&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (const AdoFailure& failure) {
    return reportFailure(failure, source, iid);
  } catch (const _com_error& error) {
    const _bstr_t description = error.Description();
    const wchar_t* text = description;
    return reportFailure({error.Error(), text ? text : L"", {}}, source, iid);
  } catch (const std::bad_alloc&) {
    return reportFailure({E_OUTOFMEMORY, L"Out of memory.", {}}, source, iid);
  } catch (...) {
    return reportFailure({E_FAIL, L"Unexpected failure.", {}}, source, iid);
  }
}

// Checks an out pointer of a raw function.
template <class T>
T& outArgument(T* pointer) {
  if (!pointer) throw AdoFailure{E_POINTER, L"A required output argument is null.", {}};
  return *pointer;
}

}  // namespace duvrak::ado
