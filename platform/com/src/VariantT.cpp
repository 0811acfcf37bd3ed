// _variant_t: a VARIANT that owns what it holds; extractors convert with VariantChangeType.
#include <climits>
#include <cstring>
#include <cwchar>
#include <utility>

#include "comdef.h"
#include "duvrak/CodePage.h"

namespace {

// Turns a failing HRESULT into a raised _com_error through _com_issue_error; success codes pass
// through unchanged.
void check(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}

// The explicit length keeps embedded null characters and lets a null pointer with length 0 stand
// for empty text. A failed allocation raises E_OUTOFMEMORY.
BSTR allocate(const wchar_t* text, size_t length) {
  BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
  if (!copy) _com_issue_error(E_OUTOFMEMORY);
  return copy;
}

// Where long is wider than 32 bits, a value outside the LONG range raises DISP_E_OVERFLOW instead
// of being truncated.
LONG windowsLong(long value) {
  if (value < INT32_MIN || value > INT32_MAX) _com_issue_error(DISP_E_OVERFLOW);
  return static_cast<LONG>(value);
}

ULONG windowsUnsignedLong(unsigned long value) {
  if (value > UINT32_MAX) _com_issue_error(DISP_E_OVERFLOW);
  return static_cast<ULONG>(value);
}

// Returns vt only if it is one of the allowed tags; any other tag raises E_INVALIDARG, so no
// variant gets a tag its stored member does not match.
VARTYPE checkedType(VARTYPE vt, std::initializer_list<VARTYPE> allowed) {
  for (VARTYPE ok : allowed)
    if (vt == ok) return vt;
  _com_issue_error(E_INVALIDARG);
}

}  // namespace

// A VT_ERROR holding DISP_E_PARAMNOTFOUND, the usual marker for an omitted optional argument.
const _variant_t vtMissing(DISP_E_PARAMNOTFOUND, VT_ERROR);

_variant_t::_variant_t() noexcept { ::VariantInit(this); }

// Delegating to the default constructor completes the object before VariantCopy runs, so if check
// raises, the destructor still clears it.
_variant_t::_variant_t(const VARIANT& varSrc) : _variant_t() { check(::VariantCopy(this, &varSrc)); }

_variant_t::_variant_t(const VARIANT* pSrc) : _variant_t() {
  if (!pSrc) _com_issue_error(E_POINTER);
  check(::VariantCopy(this, pSrc));
}

_variant_t::_variant_t(const _variant_t& varSrc) : _variant_t(static_cast<const VARIANT&>(varSrc)) {}

// Takes the source's bits and resets the source to VT_EMPTY, so exactly one variant owns any BSTR
// or interface.
_variant_t::_variant_t(_variant_t&& varSrc) noexcept : _variant_t() {
  std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
  ::VariantInit(&varSrc);
}

_variant_t::_variant_t(VARIANT& varSrc, bool fCopy) : _variant_t() {
  if (fCopy) {
    check(::VariantCopy(this, &varSrc));
  } else {
    // Without a copy, this takes over what varSrc held and empties it, so the caller must not
    // clear varSrc's old contents.
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    ::VariantInit(&varSrc);
  }
}

_variant_t::_variant_t(short sSrc, VARTYPE vtSrc) : _variant_t() {
  vt = checkedType(vtSrc, {VT_I2, VT_BOOL});
  if (vt == VT_BOOL) {
    // Any nonzero value becomes VARIANT_TRUE, so VT_BOOL only ever holds the two canonical values.
    boolVal = sSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    iVal = sSrc;
  }
}

_variant_t::_variant_t(int lSrc, VARTYPE vtSrc) : _variant_t() {
  vt = checkedType(vtSrc, {VT_I4, VT_INT, VT_ERROR});
  // For VT_ERROR the code is stored in lVal, which shares the union's storage with scode.
  lVal = lSrc;
}

_variant_t::_variant_t(long lSrc, VARTYPE vtSrc) : _variant_t(static_cast<int>(windowsLong(lSrc)), vtSrc) {}

_variant_t::_variant_t(float fltSrc) noexcept : _variant_t() {
  vt = VT_R4;
  fltVal = fltSrc;
}

_variant_t::_variant_t(double dblSrc, VARTYPE vtSrc) : _variant_t() {
  vt = checkedType(vtSrc, {VT_R8, VT_DATE});
  dblVal = dblSrc;
}

_variant_t::_variant_t(const CY& cySrc) noexcept : _variant_t() {
  vt = VT_CY;
  cyVal = cySrc;
}

_variant_t::_variant_t(const _bstr_t& bstrSrc) : _variant_t() {
  const wchar_t* text = bstrSrc;
  // vt is set only after the allocation succeeds, so a raised error leaves the variant VT_EMPTY.
  bstrVal = allocate(text, bstrSrc.length());
  vt = VT_BSTR;
}

_variant_t::_variant_t(const wchar_t* pSrc) : _variant_t() {
  bstrVal = allocate(pSrc, pSrc ? std::wcslen(pSrc) : 0);
  vt = VT_BSTR;
}

_variant_t::_variant_t(const char* pSrc) : _variant_t() { SetString(pSrc); }

_variant_t::_variant_t(IDispatch* pSrc, bool fAddRef) noexcept : _variant_t() {
  vt = VT_DISPATCH;
  pdispVal = pSrc;
  // With fAddRef false, the variant takes over a reference the caller already holds. VariantClear
  // in the destructor releases it either way.
  if (pSrc && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(bool boolSrc) noexcept : _variant_t() {
  vt = VT_BOOL;
  boolVal = boolSrc ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(IUnknown* pSrc, bool fAddRef) noexcept : _variant_t() {
  vt = VT_UNKNOWN;
  punkVal = pSrc;
  if (pSrc && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(BYTE bSrc) noexcept : _variant_t() {
  vt = VT_UI1;
  bVal = bSrc;
}

_variant_t::_variant_t(char cSrc) noexcept : _variant_t() {
  vt = VT_I1;
  cVal = cSrc;
}

_variant_t::_variant_t(unsigned short usSrc) noexcept : _variant_t() {
  vt = VT_UI2;
  uiVal = usSrc;
}

_variant_t::_variant_t(unsigned int uiSrc, VARTYPE vtSrc) : _variant_t() {
  vt = checkedType(vtSrc, {VT_UI4, VT_UINT});
  ulVal = uiSrc;
}

_variant_t::_variant_t(unsigned long ulSrc) : _variant_t() {
  ulVal = windowsUnsignedLong(ulSrc);
  vt = VT_UI4;
}

_variant_t::_variant_t(long long i8Src) noexcept : _variant_t() {
  vt = VT_I8;
  llVal = i8Src;
}

_variant_t::_variant_t(unsigned long long ui8Src) noexcept : _variant_t() {
  vt = VT_UI8;
  ullVal = ui8Src;
}

_variant_t::~_variant_t() { ::VariantClear(this); }

// If the tag already matches, the member is read directly. Otherwise VariantChangeType converts
// into a temporary, so a VT_BSTR holding 42 read as int yields 42, and a failed conversion raises
// its HRESULT.
template <class T>
T _variant_t::extract(VARTYPE wanted, T VARIANT::*member) const {
  if (vt == wanted) return this->*member;
  _variant_t converted;
  check(::VariantChangeType(&converted, this, 0, wanted));
  return converted.*member;
}

_variant_t::operator short() const { return extract(VT_I2, &VARIANT::iVal); }
_variant_t::operator int() const { return extract(VT_I4, &VARIANT::lVal); }
// long is read through VT_I4, so it never holds more than 32 bits here.
_variant_t::operator long() const { return extract(VT_I4, &VARIANT::lVal); }
_variant_t::operator float() const { return extract(VT_R4, &VARIANT::fltVal); }
_variant_t::operator double() const { return extract(VT_R8, &VARIANT::dblVal); }
_variant_t::operator CY() const { return extract(VT_CY, &VARIANT::cyVal); }
// Any nonzero boolVal counts as true, not only VARIANT_TRUE.
_variant_t::operator bool() const { return extract(VT_BOOL, &VARIANT::boolVal) != VARIANT_FALSE; }
_variant_t::operator BYTE() const { return extract(VT_UI1, &VARIANT::bVal); }
_variant_t::operator char() const { return extract(VT_I1, &VARIANT::cVal); }
_variant_t::operator unsigned short() const { return extract(VT_UI2, &VARIANT::uiVal); }
_variant_t::operator unsigned int() const { return extract(VT_UI4, &VARIANT::ulVal); }
_variant_t::operator unsigned long() const { return extract(VT_UI4, &VARIANT::ulVal); }
_variant_t::operator long long() const { return extract(VT_I8, &VARIANT::llVal); }
_variant_t::operator unsigned long long() const { return extract(VT_UI8, &VARIANT::ullVal); }

_variant_t::operator _bstr_t() const {
  // An existing BSTR is copied, since this variant keeps ownership of it.
  if (vt == VT_BSTR) return _bstr_t(bstrVal, true);
  _variant_t converted;
  check(::VariantChangeType(&converted, this, 0, VT_BSTR));
  // The converted BSTR is handed to _bstr_t without copying. The temporary's pointer is nulled so
  // its destructor does not free it.
  return _bstr_t(std::exchange(converted.bstrVal, nullptr), false);
}

_variant_t::operator IDispatch*() const {
  IDispatch* result = extract(VT_DISPATCH, &VARIANT::pdispVal);
  // The extracted pointer is borrowed, and the AddRef gives the caller its own reference, which
  // the caller must release.
  if (result) result->AddRef();
  return result;
}

_variant_t::operator IUnknown*() const {
  IUnknown* result = extract(VT_UNKNOWN, &VARIANT::punkVal);
  if (result) result->AddRef();
  return result;
}

_variant_t& _variant_t::operator=(const VARIANT& varSrc) {
  // VariantCopy clears the current value before copying into it.
  check(::VariantCopy(this, &varSrc));
  return *this;
}

_variant_t& _variant_t::operator=(const VARIANT* pSrc) {
  if (!pSrc) _com_issue_error(E_POINTER);
  return *this = *pSrc;
}

_variant_t& _variant_t::operator=(const _variant_t& varSrc) { return *this = static_cast<const VARIANT&>(varSrc); }

_variant_t& _variant_t::operator=(_variant_t&& varSrc) noexcept {
  if (this != &varSrc) {
    ::VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
    ::VariantInit(&varSrc);
  }
  return *this;
}

// Every other assignment replaces the value with a new one of the same construction.
_variant_t& _variant_t::operator=(short sSrc) { return *this = _variant_t(sSrc); }
_variant_t& _variant_t::operator=(int lSrc) { return *this = _variant_t(lSrc); }
_variant_t& _variant_t::operator=(long lSrc) { return *this = _variant_t(lSrc); }
_variant_t& _variant_t::operator=(float fltSrc) { return *this = _variant_t(fltSrc); }
_variant_t& _variant_t::operator=(double dblSrc) { return *this = _variant_t(dblSrc); }
_variant_t& _variant_t::operator=(const CY& cySrc) { return *this = _variant_t(cySrc); }
_variant_t& _variant_t::operator=(const _bstr_t& bstrSrc) { return *this = _variant_t(bstrSrc); }
_variant_t& _variant_t::operator=(const wchar_t* pSrc) { return *this = _variant_t(pSrc); }
_variant_t& _variant_t::operator=(const char* pSrc) { return *this = _variant_t(pSrc); }
_variant_t& _variant_t::operator=(IDispatch* pSrc) { return *this = _variant_t(pSrc); }
_variant_t& _variant_t::operator=(bool boolSrc) { return *this = _variant_t(boolSrc); }
_variant_t& _variant_t::operator=(IUnknown* pSrc) { return *this = _variant_t(pSrc); }
_variant_t& _variant_t::operator=(BYTE bSrc) { return *this = _variant_t(bSrc); }
_variant_t& _variant_t::operator=(unsigned short usSrc) { return *this = _variant_t(usSrc); }
_variant_t& _variant_t::operator=(unsigned int uiSrc) { return *this = _variant_t(uiSrc); }
_variant_t& _variant_t::operator=(unsigned long ulSrc) { return *this = _variant_t(ulSrc); }
_variant_t& _variant_t::operator=(long long i8Src) { return *this = _variant_t(i8Src); }
_variant_t& _variant_t::operator=(unsigned long long ui8Src) { return *this = _variant_t(ui8Src); }

// Values are equal only with the same tag. BSTRs compare by length and then content, with null
// treated as empty. Other types compare the union member of their width, so VT_I1 and VT_UI1
// compare one byte.
bool _variant_t::operator==(const VARIANT& varSrc) const noexcept {
  if (vt != varSrc.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR:
      return SysStringLen(bstrVal) == SysStringLen(varSrc.bstrVal) &&
             std::wmemcmp(bstrVal ? bstrVal : L"", varSrc.bstrVal ? varSrc.bstrVal : L"", SysStringLen(bstrVal)) == 0;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE: return dblVal == varSrc.dblVal;
    case VT_I1:
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return iVal == varSrc.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == varSrc.lVal;
    default: return llVal == varSrc.llVal;
  }
}

bool _variant_t::operator!=(const VARIANT& varSrc) const noexcept { return !(*this == varSrc); }

void _variant_t::Clear() { check(::VariantClear(this)); }

// The current value is cleared first, and varSrc is left VT_EMPTY, so the variant now owns its
// contents.
void _variant_t::Attach(VARIANT& varSrc) {
  Clear();
  std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
  ::VariantInit(&varSrc);
}

// The returned VARIANT is the caller's to clear, and this variant is left VT_EMPTY.
VARIANT _variant_t::Detach() {
  VARIANT value;
  std::memcpy(&value, static_cast<VARIANT*>(this), sizeof(VARIANT));
  ::VariantInit(this);
  return value;
}

VARIANT& _variant_t::GetVARIANT() noexcept { return *this; }

// Clearing first lets a callee write an output value into the address without leaking what was
// held.
VARIANT* _variant_t::GetAddress() {
  Clear();
  return this;
}

void _variant_t::ChangeType(VARTYPE vartype, const _variant_t* pSrc) {
  if (!pSrc) pSrc = this;
  // A null source converts in place, and a conversion to the type it already has is skipped.
  if (pSrc != this || vt != vartype) check(::VariantChangeType(this, pSrc, 0, vartype));
}

void _variant_t::SetString(const char* pSrc) {
  const std::wstring wide = pSrc ? duvrak::fromAnsi(pSrc) : std::wstring();
  // The BSTR is allocated before the old value is cleared, so a failed conversion or allocation
  // leaves the old value intact.
  BSTR text = allocate(wide.data(), wide.size());
  ::VariantClear(this);
  vt = VT_BSTR;
  bstrVal = text;
}
