// The compiler-support COM header: _com_error, the raising of errors, _bstr_t / _variant_t /
// _com_ptr_t, and the smart pointers of the standard interfaces.
#pragma once

#include "comip.h"
#include "comutil.h"

// An HRESULT with the error record the failing object left (IErrorInfo), as thrown by the
// smart-pointer wrappers.
class _com_error {
 public:
  // Takes over perrinfo's reference unless fAddRef.
  explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept;
  _com_error(const _com_error& that) noexcept;
  virtual ~_com_error();
  _com_error& operator=(const _com_error& that) noexcept;

  HRESULT Error() const noexcept { return hresult_; }
  // The dispatch error number of an HRESULT in the FACILITY_ITF range from 0x200, else 0.
  WORD WCode() const noexcept { return HRESULTToWCode(hresult_); }
  // The error record, with a reference for the caller (null when there is none).
  IErrorInfo* ErrorInfo() const noexcept;

  // From the error record; null strings when there is none.
  _bstr_t Description() const;
  _bstr_t Source() const;
  _bstr_t HelpFile() const;
  DWORD HelpContext() const;
  ::GUID GUID() const;

  // The system's text for the HRESULT without its line break, else "IDispatch error #n" for a
  // dispatch error number, else "Unknown error 0x%08lX".
  const TCHAR* ErrorMessage() const;

  static HRESULT WCodeToHRESULT(WORD wCode) noexcept {
    return wCode >= 0xFE00 ? static_cast<HRESULT>(0x80040200) : static_cast<HRESULT>(0x80040200 + wCode);
  }
  static WORD HRESULTToWCode(HRESULT hr) noexcept {
    const auto value = static_cast<ULONG>(hr);
    return (value >= 0x80040200 && value <= 0x8004FFFF) ? static_cast<WORD>(value - 0x80040200) : 0;
  }

 private:
  HRESULT hresult_;
  IErrorInfo* errorInfo_;
  mutable std::optional<std::wstring> message_;
};

// Throws _com_error(hr).
[[noreturn]] void _com_raise_error(HRESULT hr, IErrorInfo* perrinfo = nullptr);
// Throws _com_error(hr) with no error record.
[[noreturn]] void _com_issue_error(HRESULT hr);
// Throws _com_error(hr) with the calling thread's error record when punk supports error records
// for riid (ISupportErrorInfo); a stale record is not taken.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);

_COM_SMARTPTR_TYPEDEF(IUnknown, __uuidof(IUnknown));
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
_COM_SMARTPTR_TYPEDEF(IClassFactory, __uuidof(IClassFactory));
_COM_SMARTPTR_TYPEDEF(IErrorInfo, __uuidof(IErrorInfo));
_COM_SMARTPTR_TYPEDEF(ICreateErrorInfo, __uuidof(ICreateErrorInfo));
_COM_SMARTPTR_TYPEDEF(ISupportErrorInfo, __uuidof(ISupportErrorInfo));
