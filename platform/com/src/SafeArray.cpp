// SAFEARRAY: a descriptor with its bounds (last dimension first), the element type kept just
// before it, and one block of elements.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "oleauto.h"

namespace {

// Kept in front of the descriptor, as the platform keeps an array's VARTYPE.
struct ArrayPrefix {
  // Read by SafeArrayGetVartype, and used to decide how elements are copied and released.
  VARTYPE vt;
  USHORT unused[3];
};

// A result of 0 marks an element type this code does not handle, and SafeArrayCreate rejects it.
ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// Every array gets FADF_HAVEVARTYPE because the prefix always holds the type; element types that
// own resources add their own flag.
USHORT featuresOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_UNKNOWN: return FADF_UNKNOWN | FADF_HAVEVARTYPE;
    case VT_DISPATCH: return FADF_DISPATCH | FADF_HAVEVARTYPE;
    case VT_VARIANT: return FADF_VARIANT | FADF_HAVEVARTYPE;
    default: return FADF_HAVEVARTYPE;
  }
}

// Valid only for descriptors made by SafeArrayCreate, where the prefix sits directly in front in
// the same allocation.
ArrayPrefix* prefixOf(SAFEARRAY* psa) { return reinterpret_cast<ArrayPrefix*>(psa) - 1; }

VARTYPE elementType(SAFEARRAY* psa) { return prefixOf(psa)->vt; }

size_t elementCount(const SAFEARRAY* psa) {
  size_t count = 1;
  // The count is the product of all dimensions: 2 by 3 gives 6, and any empty dimension gives 0.
  for (USHORT i = 0; i < psa->cDims; ++i) count *= psa->rgsabound[i].cElements;
  return count;
}

// Bounds of dimension nDim (1-based, first dimension first).
const SAFEARRAYBOUND& boundOf(const SAFEARRAY* psa, UINT nDim) { return psa->rgsabound[psa->cDims - nDim]; }

// The element at rgIndices (first dimension first), or null when an index is out of bounds.
void* elementAt(SAFEARRAY* psa, const LONG* rgIndices) {
  size_t offset = 0;
  // The loop walks from the last dimension to the first, so the first index varies fastest. With
  // dimensions of 3 and 4 elements and zero lower bounds, indices {1, 2} land at 2*3+1 = 7.
  for (UINT dim = psa->cDims; dim >= 1; --dim) {
    const SAFEARRAYBOUND& bound = boundOf(psa, dim);
    const LONG index = rgIndices[dim - 1] - bound.lLbound;
    // Indices are taken relative to each lower bound; anything outside gives null, which callers
    // turn into DISP_E_BADINDEX.
    if (index < 0 || static_cast<ULONG>(index) >= bound.cElements) return nullptr;
    offset = offset * bound.cElements + static_cast<size_t>(index);
  }
  return static_cast<BYTE*>(psa->pvData) + offset * psa->cbElements;
}

// The slot is left null or empty, so it can be released again or overwritten without a double
// free.
void releaseElement(VARTYPE vt, void* element) {
  switch (vt) {
    case VT_BSTR:
      SysFreeString(*static_cast<BSTR*>(element));
      *static_cast<BSTR*>(element) = nullptr;
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (auto* unknown = *static_cast<IUnknown**>(element)) unknown->Release();
      *static_cast<IUnknown**>(element) = nullptr;
      break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
  }
}

// Copies one element as its type is copied into a destination that owns nothing.
HRESULT copyElement(VARTYPE vt, ULONG size, void* destination, const void* source) {
  switch (vt) {
    case VT_BSTR: {
      const BSTR text = *static_cast<const BSTR*>(source);
      BSTR copy = nullptr;
      // A null BSTR stays null; otherwise the copy takes the stored length, which keeps embedded
      // nulls.
      if (text && !(copy = SysAllocStringLen(text, SysStringLen(text)))) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(destination) = copy;
      return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* unknown = *static_cast<IUnknown* const*>(source);
      if (unknown) unknown->AddRef();
      *static_cast<IUnknown**>(destination) = unknown;
      return S_OK;
    }
    case VT_VARIANT:
      // The destination bytes are not yet a valid VARIANT, and VariantCopy clears its destination
      // first, so it is initialised beforehand.
      VariantInit(static_cast<VARIANT*>(destination));
      return VariantCopy(static_cast<VARIANT*>(destination), static_cast<const VARIANT*>(source));
    default: std::memcpy(destination, source, size); return S_OK;
  }
}

}  // namespace

extern "C" {

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  const ULONG size = elementSize(vt);
  // cDims must fit the descriptor's USHORT count.
  if (size == 0 || cDims == 0 || cDims > 0xFFFF || !rgsabound) return nullptr;
  const size_t descriptorSize = offsetof(SAFEARRAY, rgsabound) + cDims * sizeof(SAFEARRAYBOUND);
  // One zeroed block holds both prefix and descriptor, so cLocks and the other fields start at 0.
  auto* prefix = static_cast<ArrayPrefix*>(std::calloc(1, sizeof(ArrayPrefix) + descriptorSize));
  if (!prefix) return nullptr;
  prefix->vt = vt;
  auto* psa = reinterpret_cast<SAFEARRAY*>(prefix + 1);
  psa->cDims = static_cast<USHORT>(cDims);
  psa->fFeatures = featuresOf(vt);
  psa->cbElements = size;
  // Callers give bounds first dimension first; they are stored reversed, so {A, B, C} becomes {C,
  // B, A}.
  for (UINT dim = 1; dim <= cDims; ++dim) psa->rgsabound[cDims - dim] = rgsabound[dim - 1];
  const size_t count = elementCount(psa);
  // At least one element is allocated, so a zero-element array still has data and a null here
  // means only a failed allocation.
  psa->pvData = std::calloc(count ? count : 1, size);
  if (!psa->pvData) {
    std::free(prefix);
    return nullptr;
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  // A locked array is left intact.
  if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const VARTYPE vt = elementType(psa);
  const size_t count = elementCount(psa);
  for (size_t i = 0; i < count; ++i) releaseElement(vt, static_cast<BYTE*>(psa->pvData) + i * psa->cbElements);
  std::free(psa->pvData);
  std::free(prefixOf(psa));
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  const VARTYPE vt = elementType(psa);
  SAFEARRAYBOUND bounds[64];
  if (psa->cDims > 64) return E_INVALIDARG;
  // The bounds are put back in first-dimension-first order, which is the order SafeArrayCreate
  // takes.
  for (UINT dim = 1; dim <= psa->cDims; ++dim) bounds[dim - 1] = boundOf(psa, dim);
  SAFEARRAY* copy = SafeArrayCreate(vt, psa->cDims, bounds);
  if (!copy) return E_OUTOFMEMORY;
  const size_t count = elementCount(psa);
  for (size_t i = 0; i < count; ++i) {
    const size_t offset = i * psa->cbElements;
    const HRESULT hr = copyElement(vt, psa->cbElements, static_cast<BYTE*>(copy->pvData) + offset,
                                   static_cast<const BYTE*>(psa->pvData) + offset);
    if (FAILED(hr)) {
      // Elements not yet copied are still zeroed, so destroying the partial copy releases only
      // what was copied.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  *pvt = elementType(psa);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = boundOf(psa, nDim).lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& bound = boundOf(psa, nDim);
  *plUbound = bound.lLbound + static_cast<LONG>(bound.cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  void* element = elementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  const VARTYPE vt = elementType(psa);
  // Copy first, so that a failed copy leaves the element as it was.
  alignas(VARIANT) BYTE copy[sizeof(VARIANT)];
  // The buffer is sized and aligned for VARIANT, the largest element type.
  const HRESULT hr = copyElement(vt, psa->cbElements, copy, pv);
  if (FAILED(hr)) return hr;
  releaseElement(vt, element);
  // The bytes move as they are, so ownership passes from the buffer to the element.
  std::memcpy(element, copy, psa->cbElements);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  const void* element = elementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  // pv receives a copy it owns (a new BSTR, an added reference or a copied VARIANT), which the
  // caller must release.
  return copyElement(elementType(psa), psa->cbElements, pv, element);
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  ++psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  // An unlock without a matching lock is refused.
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  // Access counts as a lock, so each call needs a matching SafeArrayUnaccessData before the array
  // can be destroyed.
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

}  // extern "C"
