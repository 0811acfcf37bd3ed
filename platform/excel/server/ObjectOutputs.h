// Handing results out of automation methods: a text as a new BSTR, a new object as an interface
// pointer with its one reference.
#pragma once

#include <string>
#include <utility>

#include "duvrak/ComObject.h"
#include "oleauto.h"

namespace excelserver {

inline HRESULT copyText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

template <class Object, class Interface, class... Args>
HRESULT makeOut(Interface** out, Args&&... args) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    *out = duvrak::com::make<Object>(std::forward<Args>(args)...).detach();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace excelserver
