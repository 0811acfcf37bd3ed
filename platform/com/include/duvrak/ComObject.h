// Implementing COM objects: reference counting and QueryInterface over the interfaces a class
// implements, and an owning pointer for implementation classes.
//
//   class Thing final : public duvrak::com::Object<IThing, ISupportErrorInfo> { ... };
//   auto thing = duvrak::com::make<Thing>(args...);   // one reference, owned by `thing`
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "oaidl.h"

namespace duvrak::com {

// Answers QueryInterface for IUnknown, for each of Interfaces and for IDispatch when one of them
// derives from it. A new object has one reference, held by whoever made it.
template <class First, class... Rest>
class Object : public First, public Rest... {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid == __uuidof(IUnknown)) {
      *ppvObject = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!(findInterface<First>(riid, ppvObject) || (findInterface<Rest>(riid, ppvObject) || ...))) {
      findDispatch<First, Rest...>(riid, ppvObject);
    }
    if (!*ppvObject) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Object() = default;

 private:
  template <class I>
  bool findInterface(REFIID riid, void** ppvObject) {
    if (riid != __uuidof(I)) return false;
    *ppvObject = static_cast<I*>(this);
    return true;
  }

  template <class I, class... More>
  void findDispatch(REFIID riid, void** ppvObject) {
    if constexpr (std::is_base_of_v<IDispatch, I>) {
      if (riid == __uuidof(IDispatch)) *ppvObject = static_cast<IDispatch*>(static_cast<I*>(this));
    } else if constexpr (sizeof...(More) > 0) {
      findDispatch<More...>(riid, ppvObject);
    }
  }

  std::atomic<ULONG> references_{1};
};

// An Object whose dispatch interface offers no late binding: its callers use the function table.
template <class First, class... Rest>
class DispatchObject : public Object<First, Rest...> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// Holds one reference on an implementation object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes over a reference the caller owns.
  static Ref adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }
  // Adds a reference of its own.
  static Ref share(T* object) {
    if (object) object->AddRef();
    return adopt(object);
  }
  Ref(const Ref& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference over to the caller.
  T* detach() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// Stores an interface pointer of the object in *ppv for the caller (with a reference), as
// QueryInterface does.
template <class T>
HRESULT queryOut(const Ref<T>& object, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!object) return E_POINTER;
  return object->QueryInterface(riid, ppv);
}

}  // namespace duvrak::com
