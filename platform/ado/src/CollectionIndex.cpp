/*
 * Reads a collection's index VARIANT as a name or a 0-based position, and compares names without
 * case.
 */
#include "AdoObject.h"
#include "UnicodeNoCase.h"

namespace duvrak::ado {

CollectionIndex readIndex(const VARIANT& index) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED(VariantCopyInd(&value, &index))) throwAdoError(ADODB::adErrItemNotFound);
  CollectionIndex result;
  if (value.vt == VT_BSTR) {
    result.byName = true;
    result.name.assign(value.bstrVal ? value.bstrVal : L"", SysStringLen(value.bstrVal));
  } else {
    VARIANT position;
    VariantInit(&position);
    const HRESULT hr = VariantChangeType(&position, &value, 0, VT_I4);
    // VT_EMPTY and VT_NULL are refused even where conversion succeeds, so an omitted index is
    // never read as position 0.
    if (FAILED(hr) || value.vt == VT_EMPTY || value.vt == VT_NULL) {
      VariantClear(&value);
      throwAdoError(ADODB::adErrItemNotFound);
    }
    result.position = position.lVal;
  }
  VariantClear(&value);
  return result;
}

bool sameName(std::wstring_view a, std::wstring_view b) { return a.size() == b.size() && foldCase(a) == foldCase(b); }

}  // namespace duvrak::ado
