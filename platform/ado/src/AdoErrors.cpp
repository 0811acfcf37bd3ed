/*
 * Gives each of ADO's own error numbers a fixed English description and turns failures into
 * AdoFailure exceptions: throwAdoError for ADO's errors, throwProviderError for the database's.
 * runGuarded in AdoErrors.h catches either one and calls reportFailure, which leaves the thread's
 * error record and returns the HRESULT that the raw function hands back.
 */
#include "AdoErrors.h"

#include "duvrak/ErrorRecord.h"

namespace duvrak::ado {

namespace {

// Numbers without a case of their own, adErrProviderFailed among them, get the generic text at the
// end.
const wchar_t* adoDescription(ADODB::ErrorValueEnum number) {
  using namespace ADODB;
  switch (number) {
    case adErrInvalidArgument:
      return L"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case adErrNoCurrentRecord:
      return L"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
             L"current record.";
    case adErrIllegalOperation: return L"Operation is not allowed in this context.";
    case adErrFeatureNotAvailable: return L"Object or provider is not capable of performing requested operation.";
    case adErrItemNotFound:
      return L"Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case adErrObjectInCollection: return L"Object is already in collection. Cannot append.";
    case adErrObjectNotSet: return L"Object is no longer valid.";
    case adErrDataConversion: return L"Application uses a value of the wrong type for the current operation.";
    case adErrObjectClosed: return L"Operation is not allowed when the object is closed.";
    case adErrObjectOpen: return L"Operation is not allowed when the object is open.";
    case adErrProviderNotFound: return L"Provider cannot be found. It may not be properly installed.";
    case adErrInvalidConnection:
      return L"The connection cannot be used to perform this operation. It is either closed or invalid in this "
             L"context.";
    case adErrProviderFailed: break;
  }
  return L"Provider error.";
}

}  // namespace

// Source stays empty so that reportFailure names the failing object. For example,
// adErrNoCurrentRecord (3021, 0xBCD) becomes HRESULT 0x800A0BCD.
void throwAdoError(ADODB::ErrorValueEnum number) { throw AdoFailure{adoError(number), adoDescription(number), {}}; }

// Because the provider's name is given as the source, reportFailure keeps it instead of the
// object's.
void throwProviderError(HRESULT hr, std::wstring description) {
  throw AdoFailure{hr, std::move(description), kProviderSource};
}

HRESULT reportFailure(const AdoFailure& failure, const wchar_t* defaultSource, REFIID iid) {
  // An empty source falls back to defaultSource, for example kRecordsetSource for a recordset's
  // call.
  const std::wstring_view source = failure.source.empty() ? std::wstring_view(defaultSource) : failure.source;
  return com::leaveErrorRecord(failure.hr, iid, source, failure.description);
}

}  // namespace duvrak::ado
