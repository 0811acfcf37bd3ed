// Automation functions: BSTR allocation, VARIANT handling and conversion, SAFEARRAY, the
// per-thread error record, and the running-object table.
#pragma once

#include "oaidl.h"

// VariantChangeType flags.
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

extern "C" {

// A BSTR holds its length (in characters) before its text and a NUL after it. SysStringByteLen is
// the UTF-16 byte count, two per character. Allocation returns null when out of memory.
BSTR SysAllocString(const OLECHAR* psz);
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstrString);
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);

void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (BSTR, interface reference, array) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANTARG* pvarg);
// Deep copy; the destination is cleared first.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// As VariantCopy, following one VT_BYREF level of the source.
HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);

// Converts pvarSrc to type vt into pvargDest (the two may be the same variant). Conversions are
// locale-independent: numbers are written and read with a point as the decimal separator, dates as
// "YYYY-MM-DD[ hh:mm:ss]". Text read as a number must be wholly numeric (blanks around it are
// allowed); a value out of the target's range fails with DISP_E_OVERFLOW; VT_NULL converts only to
// VT_NULL or VT_EMPTY; VT_EMPTY is 0, "" or false; a boolean is -1 (true) or 0 as a number and
// "-1" / "0" as text, or "True" / "False" with VARIANT_ALPHABOOL or VARIANT_LOCALBOOL; text reads as
// a boolean when it is a number (non-zero is true) or "True" / "False" in any case. Floating-point
// values round to integers half to even. Anything else fails with DISP_E_TYPEMISMATCH, and an
// unknown type with DISP_E_BADVARTYPE; the destination is then left as it was.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt);

// DATE <-> SYSTEMTIME (to the second).
INT VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime);
INT SystemTimeToVariantTime(LPSYSTEMTIME lpSystemTime, DOUBLE* pvtime);

// Arrays of VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL, VT_BSTR, VT_VARIANT, VT_UNKNOWN, VT_DISPATCH
// and the other scalar types. Elements are zeroed (empty variants) when created; destroying frees
// what the elements own.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
UINT SafeArrayGetDim(SAFEARRAY* psa);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
// Elements are copied in and out as their type is copied (BSTRs and variants deeply, interfaces
// with a reference); rgIndices lists one index per dimension, the first dimension first.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);

// The calling thread's error record: SetErrorInfo replaces it (null clears it), GetErrorInfo hands
// it over and clears it (S_FALSE and null when there is none). dwReserved must be 0.
HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
// A new, empty error record; query it for IErrorInfo to pass it to SetErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);

// The process's table of running objects, by class: GetActiveObject fails with MK_E_UNAVAILABLE
// when no object of the class is registered.
HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister);
HRESULT RevokeActiveObject(DWORD dwRegister, void* pvReserved);
HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);

}  // extern "C"
