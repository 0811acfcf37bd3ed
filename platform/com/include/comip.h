// The compiler-support smart pointer _com_ptr_t: holds one reference on an interface, queries
// for its own interface when given another one, creates objects by CLSID or ProgID, and raises
// _com_error(E_POINTER) when used while null.
//
//   _COM_SMARTPTR_TYPEDEF(IThing, __uuidof(IThing));   // IThingPtr
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "comutil.h"
#include "duvrak/CodePage.h"
#include "objbase.h"

// Carries the interface type and the address of its IID as template arguments, so each smart
// pointer type knows which IID to query for; the IID must therefore have static storage.
template <class _Interface, const IID* _IID>
class _com_IIID {
 public:
  typedef _Interface Interface;
  static const IID& GetIID() noexcept { return *_IID; }
};

// pointer_ is either null or holds exactly one reference that this object owns and gives back in
// its destructor or when replaced.
template <class _IIID>
class _com_ptr_t {
 public:
  typedef _IIID ThisIIID;
  typedef typename _IIID::Interface Interface;

  static const IID& GetIID() noexcept { return ThisIIID::GetIID(); }

  _com_ptr_t() noexcept = default;
  _com_ptr_t(std::nullptr_t) noexcept {}
  // Only 0 (NULL) is a valid integer.
  _com_ptr_t(int null) {
    if (null != 0) _com_issue_error(E_POINTER);
  }
  _com_ptr_t(Interface* pInterface) noexcept : pointer_(pInterface) { _AddRef(); }
  // Takes over the caller's reference unless fAddRef.
  _com_ptr_t(Interface* pInterface, bool fAddRef) noexcept : pointer_(pInterface) {
    if (fAddRef) _AddRef();
  }
  _com_ptr_t(const _com_ptr_t& cp) noexcept : pointer_(cp.pointer_) { _AddRef(); }
  // The source is left null, so the one reference moves across with no AddRef or Release.
  _com_ptr_t(_com_ptr_t&& cp) noexcept : pointer_(std::exchange(cp.pointer_, nullptr)) {}
  // Another interface of the same object, by QueryInterface: null when the object lacks it, any
  // other failure raised.
  template <class _OtherIID>
  _com_ptr_t(const _com_ptr_t<_OtherIID>& p) {
    // A null source gives E_NOINTERFACE from _QueryInterface, so converting an empty pointer
    // yields an empty one instead of raising.
    const HRESULT hr = _QueryInterface(p.GetInterfacePtr());
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
  }
  // The interface of a VT_UNKNOWN or VT_DISPATCH variant (null otherwise, or when it lacks it).
  explicit _com_ptr_t(const _variant_t& varSrc) {
    // The variant's extraction hands out a reference of its own, given back once queried.
    IUnknown* unknown = static_cast<IUnknown*>(varSrc);
    const HRESULT hr = _QueryInterface(unknown);
    // The extracted reference is released before any error is raised, so a failing query does not
    // leak it.
    if (unknown) unknown->Release();
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
  }
  // A new object; a failure other than E_NOINTERFACE is raised.
  explicit _com_ptr_t(const CLSID& clsid, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) {
    const HRESULT hr = CreateInstance(clsid, pOuter, dwClsContext);
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
  }
  explicit _com_ptr_t(LPCWSTR str, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) {
    const HRESULT hr = CreateInstance(str, pOuter, dwClsContext);
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
  }
  explicit _com_ptr_t(LPCSTR str, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) {
    const HRESULT hr = CreateInstance(str, pOuter, dwClsContext);
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
  }

  ~_com_ptr_t() { _Release(); }

  _com_ptr_t& operator=(Interface* pInterface) noexcept {
    // The new reference is taken before the old one is given up, so releasing previous cannot
    // destroy an object that pInterface still depends on; assigning the pointer already held
    // changes nothing.
    if (pointer_ != pInterface) {
      Interface* previous = pointer_;
      pointer_ = pInterface;
      _AddRef();
      if (previous) previous->Release();
    }
    return *this;
  }
  // Self-assignment reaches the equality test in the raw-pointer overload and does nothing.
  _com_ptr_t& operator=(const _com_ptr_t& cp) noexcept { return operator=(cp.pointer_); }
  _com_ptr_t& operator=(_com_ptr_t&& cp) noexcept {
    // Without this test a self-move would release the interface and then store the nulled pointer.
    if (this != std::addressof(cp)) {
      _Release();
      pointer_ = std::exchange(cp.pointer_, nullptr);
    }
    return *this;
  }
  _com_ptr_t& operator=(std::nullptr_t) noexcept {
    _Release();
    pointer_ = nullptr;
    return *this;
  }
  _com_ptr_t& operator=(int null) {
    if (null != 0) _com_issue_error(E_POINTER);
    return operator=(nullptr);
  }
  template <class _OtherIID>
  _com_ptr_t& operator=(const _com_ptr_t<_OtherIID>& p) {
    const HRESULT hr = _QueryInterface(p.GetInterfacePtr());
    if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    return *this;
  }

  // Takes over the caller's reference without adding one; the interface held before is released
  // first.
  void Attach(Interface* pInterface) noexcept {
    _Release();
    pointer_ = pInterface;
  }
  void Attach(Interface* pInterface, bool fAddRef) noexcept {
    _Release();
    pointer_ = pInterface;
    if (fAddRef) _AddRef();
  }
  // The caller now owns the reference and must Release it.
  Interface* Detach() noexcept { return std::exchange(pointer_, nullptr); }

  // Adds no reference and passes null through unchecked, unlike operator->, operator* and the
  // reference conversion, which raise E_POINTER.
  operator Interface*() const noexcept { return pointer_; }
  operator Interface&() const {
    if (!pointer_) _com_issue_error(E_POINTER);
    return *pointer_;
  }
  Interface& operator*() const {
    if (!pointer_) _com_issue_error(E_POINTER);
    return *pointer_;
  }
  // Releases the interface held and gives the address to fill.
  Interface** operator&() noexcept {
    _Release();
    pointer_ = nullptr;
    return &pointer_;
  }
  Interface* operator->() const {
    if (!pointer_) _com_issue_error(E_POINTER);
    return pointer_;
  }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }
  bool operator!() const noexcept { return pointer_ == nullptr; }

  bool operator==(std::nullptr_t) const noexcept { return pointer_ == nullptr; }
  bool operator!=(std::nullptr_t) const noexcept { return pointer_ != nullptr; }
  bool operator==(Interface* p) const noexcept { return pointer_ == p; }
  bool operator!=(Interface* p) const noexcept { return pointer_ != p; }
  bool operator==(const _com_ptr_t& p) const noexcept { return pointer_ == p.pointer_; }
  bool operator!=(const _com_ptr_t& p) const noexcept { return pointer_ != p.pointer_; }

  void AddRef() {
    if (!pointer_) _com_issue_error(E_POINTER);
    pointer_->AddRef();
  }
  void Release() {
    if (!pointer_) _com_issue_error(E_POINTER);
    // The pointer is cleared so the destructor does not release the same reference again.
    std::exchange(pointer_, nullptr)->Release();
  }

  Interface* GetInterfacePtr() const noexcept { return pointer_; }
  // Writing through this reference bypasses reference counting: whatever is stored is later
  // released as if owned.
  Interface*& GetInterfacePtr() noexcept { return pointer_; }

  HRESULT CreateInstance(const CLSID& rclsid, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
    _Release();
    pointer_ = nullptr;
    // CoCreateInstance writes the new interface, with its reference, straight into pointer_.
    return CoCreateInstance(rclsid, pOuter, dwClsContext, GetIID(), reinterpret_cast<void**>(&pointer_));
  }
  // A ProgID, or a class identifier in braces.
  HRESULT CreateInstance(LPCWSTR clsidString, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
    if (!clsidString) return E_INVALIDARG;
    CLSID clsid;
    const HRESULT hr =
        clsidString[0] == L'{' ? CLSIDFromString(clsidString, &clsid) : CLSIDFromProgID(clsidString, &clsid);
    if (FAILED(hr)) return hr;
    return CreateInstance(clsid, pOuter, dwClsContext);
  }
  HRESULT CreateInstance(LPCSTR clsidStringA, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
    if (!clsidStringA) return E_INVALIDARG;
    try {
      const std::wstring wide = duvrak::fromAnsi(clsidStringA);
      return CreateInstance(wide.c_str(), pOuter, dwClsContext);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  // The running object of the class (GetActiveObject).
  HRESULT GetActiveObject(const CLSID& rclsid) noexcept {
    _Release();
    pointer_ = nullptr;
    IUnknown* unknown = nullptr;
    HRESULT hr = ::GetActiveObject(rclsid, nullptr, &unknown);
    if (SUCCEEDED(hr)) {
      // The running object's IUnknown is queried for this pointer's own IID; its temporary
      // reference is released whether or not the query succeeds.
      hr = unknown->QueryInterface(GetIID(), reinterpret_cast<void**>(&pointer_));
      unknown->Release();
    }
    return hr;
  }

  template <typename _InterfaceType>
  HRESULT QueryInterface(const IID& iid, _InterfaceType*& p) noexcept {
    // On success p receives a reference the caller must release; an empty smart pointer gives
    // E_POINTER without touching p.
    if (!pointer_) return E_POINTER;
    return pointer_->QueryInterface(iid, reinterpret_cast<void**>(&p));
  }
  template <typename _InterfaceType>
  HRESULT QueryInterface(const IID& iid, _InterfaceType** p) noexcept {
    // p itself must point to writable storage; it is dereferenced unchecked.
    return QueryInterface(iid, *p);
  }

 private:
  void _AddRef() noexcept {
    if (pointer_) pointer_->AddRef();
  }
  void _Release() noexcept {
    // The member is cleared before Release runs, so code reached from the object's destruction
    // sees this pointer as empty.
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }
  template <class _InterfacePtr>
  HRESULT _QueryInterface(_InterfacePtr p) noexcept {
    Interface* found = nullptr;
    // found stays null unless the query succeeds; a null source is treated as E_NOINTERFACE
    // without any call.
    const HRESULT hr = p ? p->QueryInterface(GetIID(), reinterpret_cast<void**>(&found)) : E_NOINTERFACE;
    // Attach releases what was held and adopts the reference the query added, so on any failure
    // the pointer ends up null; for example E_NOINTERFACE leaves it empty and the callers above do
    // not raise.
    Attach(SUCCEEDED(hr) ? found : nullptr);
    return hr;
  }

  Interface* pointer_ = nullptr;
};

// IThing becomes IThingPtr; IID is taken by address as a template argument, so it must name an
// object with static storage.
#define _COM_SMARTPTR_TYPEDEF(Interface, IID) typedef _com_ptr_t<_com_IIID<Interface, &(IID)>> Interface##Ptr
