/*
 * Runs an object through its IRunnableObject; an object that lacks that interface is treated as
 * already running and gives S_OK.
 */
#include "ole2.h"

extern "C" HRESULT OleRun(LPUNKNOWN pUnknown) {
  if (!pUnknown) return E_INVALIDARG;
  IRunnableObject* runnable = nullptr;
  if (FAILED(pUnknown->QueryInterface(__uuidof(IRunnableObject), reinterpret_cast<void**>(&runnable)))) return S_OK;
  const HRESULT hr = runnable->Run(nullptr);
  runnable->Release();
  return hr;
}
