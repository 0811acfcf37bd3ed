// The compiler-support string and variant classes: _bstr_t (a shared, reference-counted BSTR with
// its ANSI form made on demand) and _variant_t (a VARIANT that frees what it holds). Conversions
// that fail raise _com_error through _com_issue_error.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "oleauto.h"

class _variant_t;

// Raises the error as a _com_error (defined in comdef.h).
[[noreturn]] void _com_issue_error(HRESULT hr);

class _bstr_t {
 public:
  _bstr_t() noexcept = default;
  _bstr_t(const _bstr_t& s) noexcept;
  _bstr_t(_bstr_t&& s) noexcept;
  // Narrow text is in the ANSI code page.
  _bstr_t(const char* s);
  _bstr_t(const wchar_t* s);
  // Takes over bstr (fCopy false) or copies it.
  _bstr_t(BSTR bstr, bool fCopy);
  ~_bstr_t();

  _bstr_t& operator=(const _bstr_t& s) noexcept;
  _bstr_t& operator=(_bstr_t&& s) noexcept;
  _bstr_t& operator=(const char* s);
  _bstr_t& operator=(const wchar_t* s);
  _bstr_t& operator=(const _variant_t& var);

  _bstr_t& operator+=(const _bstr_t& s);
  _bstr_t operator+(const _bstr_t& s) const;
  friend _bstr_t operator+(const char* s1, const _bstr_t& s2);
  friend _bstr_t operator+(const wchar_t* s1, const _bstr_t& s2);

  // Null for a null string.
  operator const wchar_t*() const noexcept;
  operator wchar_t*() const noexcept;
  operator const char*() const;
  operator char*() const;

  // True for a null string (an empty one is not null).
  bool operator!() const noexcept;
  // Comparisons read a null string as empty.
  bool operator==(const _bstr_t& s) const noexcept;
  bool operator!=(const _bstr_t& s) const noexcept;
  bool operator<(const _bstr_t& s) const noexcept;
  bool operator>(const _bstr_t& s) const noexcept;
  bool operator<=(const _bstr_t& s) const noexcept;
  bool operator>=(const _bstr_t& s) const noexcept;
  bool operator==(const wchar_t* s) const noexcept;
  bool operator!=(const wchar_t* s) const noexcept;
  bool operator==(const char* s) const;
  bool operator!=(const char* s) const;

  // Shares the string only when its count is one, else copies it.
  BSTR copy(bool fCopy = true) const;
  unsigned int length() const noexcept;
  void Assign(BSTR s);
  BSTR& GetBSTR();
  BSTR* GetAddress();
  void Attach(BSTR s);
  BSTR Detach();

 private:
  struct Data {
    explicit Data(BSTR text) : wide(text) {}
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() { SysFreeString(wide); }
    BSTR wide;
    mutable std::optional<std::string> narrow;
  };
  const wchar_t* text() const noexcept { return data_ ? data_->wide : nullptr; }
  int compare(const _bstr_t& s) const noexcept;
  void makeUnique();

  std::shared_ptr<Data> data_;
};

class _variant_t : public ::tagVARIANT {
 public:
  _variant_t() noexcept;
  _variant_t(const VARIANT& varSrc);
  _variant_t(const VARIANT* pSrc);
  _variant_t(const _variant_t& varSrc);
  _variant_t(_variant_t&& varSrc) noexcept;
  // Takes over varSrc (fCopy false; varSrc is left empty) or copies it.
  _variant_t(VARIANT& varSrc, bool fCopy);
  // VT_I2 or VT_BOOL.
  _variant_t(short sSrc, VARTYPE vtSrc = VT_I2);
  // VT_I4, VT_INT or VT_ERROR (as LONG, a Windows long, is 32-bit).
  _variant_t(int lSrc, VARTYPE vtSrc = VT_I4);
  // A C++ long is 64-bit here; it is stored as a Windows long (VT_I4 or VT_ERROR) and a value
  // outside its range raises DISP_E_OVERFLOW.
  _variant_t(long lSrc, VARTYPE vtSrc = VT_I4);
  _variant_t(float fltSrc) noexcept;
  // VT_R8 or VT_DATE.
  _variant_t(double dblSrc, VARTYPE vtSrc = VT_R8);
  _variant_t(const CY& cySrc) noexcept;
  _variant_t(const _bstr_t& bstrSrc);
  _variant_t(const wchar_t* pSrc);
  _variant_t(const char* pSrc);
  _variant_t(IDispatch* pSrc, bool fAddRef = true) noexcept;
  _variant_t(bool boolSrc) noexcept;
  _variant_t(IUnknown* pSrc, bool fAddRef = true) noexcept;
  _variant_t(BYTE bSrc) noexcept;
  _variant_t(char cSrc) noexcept;
  _variant_t(unsigned short usSrc) noexcept;
  _variant_t(unsigned int uiSrc, VARTYPE vtSrc = VT_UI4);
  _variant_t(unsigned long ulSrc);
  _variant_t(long long i8Src) noexcept;
  _variant_t(unsigned long long ui8Src) noexcept;
  ~_variant_t();

  // Extractors convert a copy with VariantChangeType and raise its error.
  operator short() const;
  operator int() const;
  operator long() const;
  operator float() const;
  operator double() const;
  operator CY() const;
  operator _bstr_t() const;
  operator IDispatch*() const;
  operator bool() const;
  operator IUnknown*() const;
  operator BYTE() const;
  operator char() const;
  operator unsigned short() const;
  operator unsigned int() const;
  operator unsigned long() const;
  operator long long() const;
  operator unsigned long long() const;

  _variant_t& operator=(const VARIANT& varSrc);
  _variant_t& operator=(const VARIANT* pSrc);
  _variant_t& operator=(const _variant_t& varSrc);
  _variant_t& operator=(_variant_t&& varSrc) noexcept;
  _variant_t& operator=(short sSrc);
  _variant_t& operator=(int lSrc);
  _variant_t& operator=(long lSrc);
  _variant_t& operator=(float fltSrc);
  _variant_t& operator=(double dblSrc);
  _variant_t& operator=(const CY& cySrc);
  _variant_t& operator=(const _bstr_t& bstrSrc);
  _variant_t& operator=(const wchar_t* pSrc);
  _variant_t& operator=(const char* pSrc);
  _variant_t& operator=(IDispatch* pSrc);
  _variant_t& operator=(bool boolSrc);
  _variant_t& operator=(IUnknown* pSrc);
  _variant_t& operator=(BYTE bSrc);
  _variant_t& operator=(unsigned short usSrc);
  _variant_t& operator=(unsigned int uiSrc);
  _variant_t& operator=(unsigned long ulSrc);
  _variant_t& operator=(long long i8Src);
  _variant_t& operator=(unsigned long long ui8Src);

  // Same type and value (text compared exactly, interfaces by pointer).
  bool operator==(const VARIANT& varSrc) const noexcept;
  bool operator!=(const VARIANT& varSrc) const noexcept;
  // Two variants compare through the overloads above: an exact match keeps C++20's reversed
  // candidates from making the comparison ambiguous.
  bool operator==(const _variant_t& varSrc) const noexcept { return *this == static_cast<const VARIANT&>(varSrc); }
  bool operator!=(const _variant_t& varSrc) const noexcept { return *this != static_cast<const VARIANT&>(varSrc); }

  void Clear();
  void Attach(VARIANT& varSrc);
  VARIANT Detach();
  VARIANT& GetVARIANT() noexcept;
  // Clears the variant and returns its address, for functions that fill a VARIANT*.
  VARIANT* GetAddress();
  // Converts in place (or from pSrc into this); raises the conversion's error.
  void ChangeType(VARTYPE vartype, const _variant_t* pSrc = nullptr);
  void SetString(const char* pSrc);

 private:
  template <class T>
  T extract(VARTYPE vt, T VARIANT::*member) const;
};

// An omitted optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
extern const _variant_t vtMissing;
