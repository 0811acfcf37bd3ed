/*
 * Converts automation arguments into the server's values and back. It tests for omitted arguments,
 * turns indexes into 32-bit integers, and matches item names without regard to case for
 * itemPosition. It also maps cell values between VARIANT and CellValue in both directions.
 * cellValueOf works on a dereferenced copy and clears that copy on every path.
 */
#include "AutomationArguments.h"

#include <cmath>

#include "duvrak/CaseFold.h"

namespace excelserver {

bool isOmitted(const VARIANT& argument) {
  return argument.vt == VT_EMPTY || (argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND);
}

HRESULT integerArgument(const VARIANT& argument, long& value) {
  VARIANT number;
  VariantInit(&number);
  const HRESULT hr = VariantChangeType(&number, &argument, 0, VT_I4);
  // A number too large for 32 bits cannot name any item, so overflow is reported as a bad index.
  // Every other conversion failure is reported as a type mismatch.
  if (FAILED(hr)) return hr == DISP_E_OVERFLOW ? DISP_E_BADINDEX : DISP_E_TYPEMISMATCH;
  value = number.lVal;
  return S_OK;
}

bool sameNameNoCase(BSTR name, const std::wstring& itemName) {
  // A null BSTR is compared as an empty name. The length comes from SysStringLen, so the whole
  // BSTR is compared, not just the part before an embedded null.
  return duvrak::equalNoCase(std::wstring_view(name ? name : L"", name ? SysStringLen(name) : 0), itemName);
}

HRESULT cellValueOf(const VARIANT& value, std::optional<CellValue>& cell, std::wstring& reason) {
  VARIANT direct;
  VariantInit(&direct);
  // VariantCopyInd follows a by-reference argument, so the switch below sees the type of the value
  // itself.
  if (FAILED(VariantCopyInd(&direct, &value))) {
    reason = L"Tipo di valore non valido per una cella.";
    return DISP_E_TYPEMISMATCH;
  }
  HRESULT hr = S_OK;
  switch (direct.vt) {
    case VT_EMPTY:
    case VT_NULL: cell.reset(); break;
    case VT_BSTR: {
      const UINT length = SysStringLen(direct.bstrVal);
      // The limit counts UTF-16 code units of the BSTR.
      if (length > kMaxTextLength) {
        reason = L"Il testo supera i 32767 caratteri di una cella.";
        hr = E_INVALIDARG;
        break;
      }
      // A null bstrVal has length 0 and becomes an empty text, which is stored as a value rather
      // than a cleared cell.
      cell = CellValue{CellValue::Kind::Text, std::wstring(direct.bstrVal ? direct.bstrVal : L"", length)};
      break;
    }
    case VT_BOOL: cell = CellValue{CellValue::Kind::Boolean, {}, 0.0, direct.boolVal != VARIANT_FALSE}; break;
    // clang-format off
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT:
    // Every integer, currency, decimal and date kind becomes a double. A date is stored as its day
    // number, so it reads back as a plain number.
    case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL: case VT_DATE: {
      // clang-format on
      VARIANT number;
      VariantInit(&number);
      hr = VariantChangeType(&number, &direct, 0, VT_R8);
      // NaN and infinities are refused, as are values that do not convert to double.
      if (FAILED(hr) || !std::isfinite(number.dblVal)) {
        reason = L"Il numero non può essere scritto in una cella.";
        hr = E_INVALIDARG;
        break;
      }
      cell = CellValue{CellValue::Kind::Number, {}, number.dblVal};
      break;
    }
    // Objects, arrays, errors and any other types land here.
    default: reason = L"Tipo di valore non valido per una cella."; hr = DISP_E_TYPEMISMATCH;
  }
  // The copy is cleared on the failure paths too, because they only break out of the switch.
  VariantClear(&direct);
  return hr;
}

HRESULT automationValueOf(const CellValue* cell, VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  // The VariantInit above leaves VT_EMPTY, which is what a cell with no value returns.
  if (!cell) return S_OK;
  switch (cell->kind) {
    case CellValue::Kind::Text:
      out->bstrVal = SysAllocStringLen(cell->text.data(), static_cast<UINT>(cell->text.size()));
      // vt is set only after the allocation succeeds, so on failure the output stays VT_EMPTY.
      if (!out->bstrVal) return E_OUTOFMEMORY;
      out->vt = VT_BSTR;
      break;
    case CellValue::Kind::Number:
      out->vt = VT_R8;
      out->dblVal = cell->number;
      break;
    case CellValue::Kind::Boolean:
      out->vt = VT_BOOL;
      out->boolVal = cell->boolean ? VARIANT_TRUE : VARIANT_FALSE;
      break;
  }
  return S_OK;
}

}  // namespace excelserver
