// _com_error and the raising of COM errors.
#include <cwchar>

#include "comdef.h"
#include "formatmessage.h"

// When fAddRef is false the object adopts the caller's reference instead of adding one. Either
// way, the destructor's single Release balances what this object holds.
_com_error::_com_error(HRESULT hr, IErrorInfo* perrinfo, bool fAddRef) noexcept : hresult_(hr), errorInfo_(perrinfo) {
  if (errorInfo_ && fAddRef) errorInfo_->AddRef();
}

_com_error::_com_error(const _com_error& that) noexcept : hresult_(that.hresult_), errorInfo_(that.errorInfo_) {
  if (errorInfo_) errorInfo_->AddRef();
}

_com_error::~_com_error() {
  if (errorInfo_) errorInfo_->Release();
}

_com_error& _com_error::operator=(const _com_error& that) noexcept {
  if (this != &that) {
    // AddRef comes before Release. When both objects hold the same record, releasing first could
    // free it before it is stored again.
    if (that.errorInfo_) that.errorInfo_->AddRef();
    if (errorInfo_) errorInfo_->Release();
    hresult_ = that.hresult_;
    errorInfo_ = that.errorInfo_;
    // The cached text describes the old HRESULT, so ErrorMessage rebuilds it on its next call.
    message_.reset();
  }
  return *this;
}

// The caller receives a reference of its own and must Release it; the result is null when there is
// no record.
IErrorInfo* _com_error::ErrorInfo() const noexcept {
  if (errorInfo_) errorInfo_->AddRef();
  return errorInfo_;
}

namespace {

// Calls the record's getter; a null string when there is no record or the getter fails.
_bstr_t recordText(IErrorInfo* record, HRESULT (STDMETHODCALLTYPE IErrorInfo::*getter)(BSTR*)) {
  BSTR text = nullptr;
  // Passing false attaches the getter's BSTR to the _bstr_t without copying, so it is freed with
  // that object.
  if (record && SUCCEEDED((record->*getter)(&text))) return _bstr_t(text, false);
  return _bstr_t();
}

}  // namespace

_bstr_t _com_error::Description() const { return recordText(errorInfo_, &IErrorInfo::GetDescription); }

_bstr_t _com_error::Source() const { return recordText(errorInfo_, &IErrorInfo::GetSource); }

_bstr_t _com_error::HelpFile() const { return recordText(errorInfo_, &IErrorInfo::GetHelpFile); }

DWORD _com_error::HelpContext() const {
  DWORD context = 0;
  if (errorInfo_) errorInfo_->GetHelpContext(&context);
  return context;
}

::GUID _com_error::GUID() const {
  ::GUID guid{};
  if (errorInfo_) errorInfo_->GetGUID(&guid);
  return guid;
}

// The text is built on the first call and cached in message_, so the returned pointer stays valid
// until the object is assigned or destroyed.
const TCHAR* _com_error::ErrorMessage() const {
  if (!message_) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(hresult_), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length > 0 && text) {
      std::wstring message(text, length);
      while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
      message_ = std::move(message);
    } else {
      wchar_t buffer[64];
      // When there is no system text, a nonzero WCode() selects the dispatch wording; otherwise
      // the raw HRESULT is shown in hex.
      if (const WORD code = WCode()) {
        std::swprintf(buffer, 64, L"IDispatch error #%u", static_cast<unsigned>(code));
      } else {
        std::swprintf(buffer, 64, L"Unknown error 0x%08X", static_cast<unsigned>(hresult_));
      }
      message_ = buffer;
    }
    // FORMAT_MESSAGE_ALLOCATE_BUFFER allocates with LocalAlloc, so the buffer is freed here
    // whichever branch ran.
    if (text) LocalFree(text);
  }
  return message_->c_str();
}

void _com_raise_error(HRESULT hr, IErrorInfo* perrinfo) { throw _com_error(hr, perrinfo); }

void _com_issue_error(HRESULT hr) { _com_raise_error(hr, nullptr); }

void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid) {
  IErrorInfo* record = nullptr;
  if (punk) {
    ISupportErrorInfo* support = nullptr;
    if (SUCCEEDED(punk->QueryInterface(__uuidof(ISupportErrorInfo), reinterpret_cast<void**>(&support)))) {
      // The thread's record is taken only when the object reports support for riid. GetErrorInfo
      // also clears it from the thread, and any result other than S_OK leaves no record.
      if (support->InterfaceSupportsErrorInfo(riid) == S_OK && GetErrorInfo(0, &record) != S_OK) record = nullptr;
      support->Release();
    }
  }
  _com_raise_error(hr, record);
}
