// The per-thread error record (SetErrorInfo / GetErrorInfo) and the record objects themselves.
#include <string>

#include "duvrak/ComObject.h"
#include "oleauto.h"

namespace {

// One object is both the writer and the reader of a record. CreateErrorInfo hands out the
// ICreateErrorInfo side, and callers QueryInterface it for IErrorInfo, as leaveErrorRecord does.
class ErrorRecord final : public duvrak::com::Object<ICreateErrorInfo, IErrorInfo> {
 public:
  HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override {
    guid_ = rguid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR szSource) override { return assign(source_, szSource); }
  HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR szDescription) override {
    return assign(description_, szDescription);
  }
  HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR szHelpFile) override { return assign(helpFile_, szHelpFile); }
  HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD dwHelpContext) override {
    helpContext_ = dwHelpContext;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override {
    if (!pGUID) return E_INVALIDARG;
    *pGUID = guid_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(BSTR* pBstrSource) override { return copyOut(source_, pBstrSource); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* pBstrDescription) override {
    return copyOut(description_, pBstrDescription);
  }
  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* pBstrHelpFile) override { return copyOut(helpFile_, pBstrHelpFile); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* pdwHelpContext) override {
    if (!pdwHelpContext) return E_INVALIDARG;
    *pdwHelpContext = helpContext_;
    return S_OK;
  }

 private:
  // A null text stores an empty string. A failed allocation becomes E_OUTOFMEMORY, so no exception
  // leaves a COM method.
  static HRESULT assign(std::wstring& field, LPCOLESTR text) {
    try {
      field = text ? text : L"";
      return S_OK;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  // The caller owns the new BSTR. An empty field still gives a non-null, zero-length string.
  static HRESULT copyOut(const std::wstring& field, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  GUID guid_{};
  std::wstring source_;
  std::wstring description_;
  std::wstring helpFile_;
  DWORD helpContext_ = 0;
};

// The thread's record; released when the thread ends.
struct ThreadErrorRecord {
  IErrorInfo* record = nullptr;
  ~ThreadErrorRecord() {
    if (record) record->Release();
  }
};
// Because it is thread_local, each thread sets and reads only its own record.
thread_local ThreadErrorRecord threadRecord;

}  // namespace

extern "C" {

HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo) {
  if (dwReserved != 0) return E_INVALIDARG;
  // AddRef comes before Release, so setting the record that is already current does not free it.
  if (perrinfo) perrinfo->AddRef();
  if (threadRecord.record) threadRecord.record->Release();
  threadRecord.record = perrinfo;
  return S_OK;
}

HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo) {
  if (dwReserved != 0 || !pperrinfo) return E_INVALIDARG;
  *pperrinfo = threadRecord.record;
  threadRecord.record = nullptr;
  return *pperrinfo ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  // Any exception while making the record nulls the out pointer and reports E_OUTOFMEMORY.
  try {
    *pperrinfo = duvrak::com::make<ErrorRecord>().detach();
    return S_OK;
  } catch (...) {
    *pperrinfo = nullptr;
    return E_OUTOFMEMORY;
  }
}

}  // extern "C"
