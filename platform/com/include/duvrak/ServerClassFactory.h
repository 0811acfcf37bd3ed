// The class object an in-process server's DllGetClassObject hands out: each CreateInstance makes a
// new object of the class, and LockServer counts the server's locks (for DllCanUnloadNow).
#pragma once

#include <atomic>

#include "duvrak/ComObject.h"

namespace duvrak::com {

template <class T>
class ServerClassFactory final : public Object<IClassFactory> {
 public:
  explicit ServerClassFactory(std::atomic<long>& locks) : locks_(locks) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      return queryOut(make<T>(), riid, ppv);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++locks_;
    } else {
      --locks_;
    }
    return S_OK;
  }

 private:
  std::atomic<long>& locks_;
};

// DllGetClassObject's answer for a server of one class, `served`, whose objects are T.
template <class T>
HRESULT serverClassObject(REFCLSID served, REFCLSID rclsid, std::atomic<long>& locks, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != served) return CLASS_E_CLASSNOTAVAILABLE;
  try {
    return queryOut(make<ServerClassFactory<T>>(locks), riid, ppv);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace duvrak::com
