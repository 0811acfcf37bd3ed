// Reading the arguments of automation calls: omitted ones, indexes, collection items, and the
// values a cell takes.
#pragma once

#include <optional>
#include <string>

#include "SheetContent.h"
#include "oleauto.h"

namespace excelserver {

// An argument left out: VT_ERROR with DISP_E_PARAMNOTFOUND, or VT_EMPTY.
bool isOmitted(const VARIANT& argument);

// A number argument as a 32-bit integer; DISP_E_TYPEMISMATCH (or the conversion's error).
HRESULT integerArgument(const VARIANT& argument, long& value);

// The position (from 0) that an Item index names among `count` items: a number from 1, or a name
// compared without case (nameAt(position) gives each item's name). DISP_E_BADINDEX when none.
template <class NameAt>
HRESULT itemPosition(const VARIANT& index, long count, NameAt nameAt, long& position);

// A cell's value from an automation value: texts (32767 characters at most), numbers of every
// kind (finite), booleans; VT_EMPTY and VT_NULL clear the cell (an empty optional). The failure:
// DISP_E_TYPEMISMATCH for other types, E_INVALIDARG for a text too long or a number not finite.
HRESULT cellValueOf(const VARIANT& value, std::optional<CellValue>& cell, std::wstring& reason);

// The automation value of a cell (VT_EMPTY when it holds none).
HRESULT automationValueOf(const CellValue* cell, VARIANT* out);

// --- implementation

bool sameNameNoCase(BSTR name, const std::wstring& itemName);

template <class NameAt>
HRESULT itemPosition(const VARIANT& index, long count, NameAt nameAt, long& position) {
  VARIANT named;
  VariantInit(&named);
  if (FAILED(VariantCopyInd(&named, &index))) return DISP_E_TYPEMISMATCH;
  HRESULT hr = DISP_E_BADINDEX;
  if (named.vt == VT_BSTR) {
    for (long i = 0; i < count; ++i) {
      if (sameNameNoCase(named.bstrVal, nameAt(i))) {
        position = i;
        hr = S_OK;
        break;
      }
    }
  } else {
    long number = 0;
    hr = integerArgument(named, number);
    if (SUCCEEDED(hr)) {
      hr = number >= 1 && number <= count ? S_OK : DISP_E_BADINDEX;
      position = number - 1;
    }
  }
  VariantClear(&named);
  return hr;
}

}  // namespace excelserver
