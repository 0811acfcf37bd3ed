/*
 * Records an error for the calling thread through CreateErrorInfo and SetErrorInfo, then returns
 * hr unchanged so a failing method can return the call directly. A record that cannot be made is
 * skipped without error.
 */
#include "duvrak/ErrorRecord.h"

#include <string>

namespace duvrak::com {

HRESULT leaveErrorRecord(HRESULT hr, REFIID iid, std::wstring_view source, std::wstring_view description) {
  ICreateErrorInfo* creator = nullptr;
  if (FAILED(CreateErrorInfo(&creator))) return hr;
  std::wstring sourceText(source);
  std::wstring descriptionText(description);
  creator->SetGUID(iid);
  creator->SetSource(sourceText.data());
  creator->SetDescription(descriptionText.data());
  IErrorInfo* info = nullptr;
  if (SUCCEEDED(creator->QueryInterface(__uuidof(IErrorInfo), reinterpret_cast<void**>(&info)))) {
    SetErrorInfo(0, info);
    info->Release();
  }
  creator->Release();
  return hr;
}

}  // namespace duvrak::com
