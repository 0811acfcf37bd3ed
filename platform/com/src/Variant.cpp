// VARIANT lifetime: initialising, clearing and copying.
#include "oleauto.h"

extern "C" {

void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
  // Clears the 8-byte value slot so no stale pointer is left behind.
  pvarg->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  const VARTYPE vt = pvarg->vt;
  // A by-reference variant points at storage it does not own, so nothing is released.
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      const HRESULT hr = SafeArrayDestroy(pvarg->parray);
      // A locked array cannot be destroyed, and the variant is then returned unchanged.
      if (FAILED(hr)) return hr;
    } else {
      switch (vt) {
        case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
          if (pvarg->punkVal) pvarg->punkVal->Release();
          break;
        default: break;
      }
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  // Starts as a bitwise copy, so scalars and by-reference pointers come across as they are; owned
  // parts are then replaced by copies.
  VARIANT copy = *pvargSrc;
  const VARTYPE vt = pvargSrc->vt;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      if (pvargSrc->parray) {
        const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (vt == VT_BSTR) {
      if (pvargSrc->bstrVal) {
        copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
      }
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
      if (copy.punkVal) copy.punkVal->AddRef();
    }
  }
  // The destination is cleared only once the copy exists, so a failed copy leaves it as it was.
  const HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
  // A by-reference variant with a null pointer has nothing to read.
  if (!pvargSrc->byref) return E_INVALIDARG;
  VARIANT value;
  VariantInit(&value);
  const auto vt = static_cast<VARTYPE>(pvargSrc->vt & ~VT_BYREF);
  if (vt == VT_VARIANT) {
    // A reference to a variant is followed recursively, so the result is always a value, never a
    // reference.
    const HRESULT hr = VariantCopyInd(&value, pvargSrc->pvarVal);
    if (FAILED(hr)) return hr;
  } else {
    VARIANT shallow;
    VariantInit(&shallow);
    shallow.vt = vt;
    if (vt & VT_ARRAY) {
      // shallow only borrows the pointed-to value; VariantCopy below makes the owned copy, so
      // shallow is never cleared.
      shallow.parray = *pvargSrc->pparray;
    } else {
      switch (vt) {
        case VT_I1:
        case VT_UI1: shallow.bVal = *pvargSrc->pbVal; break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL: shallow.iVal = *pvargSrc->piVal; break;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
        case VT_R4: shallow.lVal = *pvargSrc->plVal; break;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_CY:
        case VT_DATE: shallow.llVal = *pvargSrc->pllVal; break;
        case VT_BSTR: shallow.bstrVal = *pvargSrc->pbstrVal; break;
        case VT_UNKNOWN:
        case VT_DISPATCH: shallow.punkVal = *pvargSrc->ppunkVal; break;
        // By-reference types not listed here are refused.
        default: return DISP_E_BADVARTYPE;
      }
    }
    const HRESULT hr = VariantCopy(&value, &shallow);
    if (FAILED(hr)) return hr;
  }
  // As in VariantCopy, the destination changes only after the value is ready.
  const HRESULT hr = VariantClear(pvarDest);
  if (FAILED(hr)) {
    VariantClear(&value);
    return hr;
  }
  *pvarDest = value;
  return S_OK;
}

}  // extern "C"
