// The calls behind a type library's wrapper functions: each calls the interface's raw function and
// raises a failure as _com_error with the object's error record (_com_issue_errorex), handing the
// result over as the wrapper's type.
#pragma once

#include "comdef.h"

namespace duvrak::com {

template <class I>
void check(I* self, HRESULT hr) {
  if (FAILED(hr)) _com_issue_errorex(hr, self, __uuidof(I));
}

template <class I, class T>
T getScalar(I* self, HRESULT (STDMETHODCALLTYPE I::*getter)(T*)) {
  T value{};
  check(self, (self->*getter)(&value));
  return value;
}

template <class I>
_variant_t getVariant(I* self, HRESULT (STDMETHODCALLTYPE I::*getter)(VARIANT*)) {
  VARIANT value;
  VariantInit(&value);
  check(self, (self->*getter)(&value));
  return _variant_t(value, false);
}

template <class I>
_bstr_t getText(I* self, HRESULT (STDMETHODCALLTYPE I::*getter)(BSTR*)) {
  BSTR text = nullptr;
  check(self, (self->*getter)(&text));
  return _bstr_t(text, false);
}

template <class Ptr, class I, class Raw>
Ptr getObject(I* self, HRESULT (STDMETHODCALLTYPE I::*getter)(Raw**)) {
  Raw* object = nullptr;
  check(self, (self->*getter)(&object));
  return Ptr(object, false);
}

template <class Ptr, class I, class Raw>
Ptr getItem(I* self, HRESULT (STDMETHODCALLTYPE I::*getter)(VARIANT, Raw**), const _variant_t& index) {
  Raw* object = nullptr;
  check(self, (self->*getter)(index, &object));
  return Ptr(object, false);
}

}  // namespace duvrak::com
