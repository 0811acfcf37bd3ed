// IUnknown and IClassFactory, and the interface-declaration helpers.
//
// Interfaces are structs of pure virtual functions in the order of their COM function tables, with
// no virtual destructor (it would add an entry to the table). Each interface names its identifier
// with DUVRAK_UUID; __uuidof(Type) reads it, as the compiler keyword does for a type.
#pragma once

#include <type_traits>

#include "guiddef.h"
#include "winerror.h"

#ifndef interface
#define interface struct
#endif
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0

// Inside an interface or class declaration: its identifier, as "{d1-d2-d3-b0b1-b2b3b4b5b6b7}".
#define DUVRAK_UUID(Type, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
  using DuvrakUuidOwner = Type;                                       \
  static constexpr GUID duvrakUuid {                                  \
    d1, d2, d3, { b0, b1, b2, b3, b4, b5, b6, b7 }                    \
  }

// The same, naming a GUID constant defined beforehand (so that smart pointers can be declared
// before the interface).
#define DUVRAK_UUID_OF(Type, guid) \
  using DuvrakUuidOwner = Type;    \
  static constexpr const GUID& duvrakUuid = guid

namespace duvrak::com {

template <class T>
constexpr const GUID& uuidOf() {
  static_assert(std::is_same_v<typename T::DuvrakUuidOwner, T>, "this type declares no identifier of its own");
  return T::duvrakUuid;
}

}  // namespace duvrak::com

#define __uuidof(Type) (::duvrak::com::uuidOf<Type>())

struct IUnknown {
  DUVRAK_UUID(IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
  DUVRAK_UUID(IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};
typedef IClassFactory* LPCLASSFACTORY;

#define IID_IUnknown __uuidof(IUnknown)
#define IID_IClassFactory __uuidof(IClassFactory)
