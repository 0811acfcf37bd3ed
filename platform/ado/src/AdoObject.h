// The base of the provider's ADO objects: reference counting, the dispatch interface, error
// records for the object's interface, and the guard its raw functions run in.
#pragma once

#include "AdoErrors.h"
#include "duvrak/ComObject.h"

namespace duvrak::ado {

template <class Interface>
class AdoObject : public com::DispatchObject<Interface, ISupportErrorInfo> {
 public:
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == __uuidof(Interface) ? S_OK : S_FALSE;
  }

 protected:
  explicit AdoObject(const wchar_t* source) : source_(source) {}

  template <class Body>
  HRESULT guard(Body&& body) noexcept {
    return runGuarded(source_, __uuidof(Interface), std::forward<Body>(body));
  }

 private:
  const wchar_t* source_;
};

// Stores a new BSTR copy of the text in *out.
inline void copyText(std::wstring_view text, BSTR* out) {
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!copy) throw std::bad_alloc();
  outArgument(out) = copy;
}

// Stores a copy of the variant in *out (which is initialised first).
inline void copyVariant(const VARIANT& value, VARIANT* out) {
  VARIANT& target = outArgument(out);
  VariantInit(&target);
  const HRESULT hr = VariantCopy(&target, &value);
  if (FAILED(hr)) throw AdoFailure{hr, L"The value could not be copied.", {}};
}

// Stores an interface of the object in *out, with a reference.
template <class I, class T>
void shareOut(const com::Ref<T>& object, I** out) {
  I*& target = outArgument(out);
  target = object.get();
  if (target) target->AddRef();
}

// A collection index: a position from 0 (any integer type) or a name (text).
struct CollectionIndex {
  bool byName = false;
  long position = 0;
  std::wstring name;
};
CollectionIndex readIndex(const VARIANT& index);

// Whether two names are equal without case (ASCII and accented letters alike).
bool sameName(std::wstring_view a, std::wstring_view b);

}  // namespace duvrak::ado
