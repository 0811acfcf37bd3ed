// The systems-management component's interface, as the module binds to it: a dual interface whose
// function table the module calls directly. The order of the entries is the binary contract with
// the component ("ZavotrekGT.GestioneSistemi"); every entry returns an HRESULT and every text is a
// BSTR owned by the caller (puts) or handed over to the caller (gets).
//
// The component declares the same interface for itself (platform/zavotrekgt/include/ZavotrekGT.h,
// in the stand-in that serves it here); the module never includes that header, as it would not
// have the component's sources. tests/platform/zavotrekgt/InterfaceAgreementTest.cpp checks
// that both declarations name the same interface with the same entries in the same order.
#pragma once

#include <comdef.h>
#include <oaidl.h>

// clang-format off
inline constexpr GUID IID_IGestioneSistemi{0x810BBF69, 0x5351, 0x4F90, {0x82, 0x75, 0xD5, 0xB2, 0x47, 0x2C, 0xD8, 0xC4}};
// clang-format on

struct IGestioneSistemi : IDispatch {
  DUVRAK_UUID_OF(IGestioneSistemi, IID_IGestioneSistemi);

  // Entries 7 to 13.
  virtual HRESULT STDMETHODCALLTYPE get_Versione(BSTR* version) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Titolo(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Titolo(BSTR title) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* connectionString) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Sistema(BSTR* system) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SottoSistema(BSTR* subsystem) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tipologia(BSTR* kind) = 0;
  // Entry 14: runs the component's user interface; 1 when a zone table was chosen.
  virtual HRESULT STDMETHODCALLTYPE Esegui(long* result) = 0;
  // Entries 15 and 16: what the last run listed and answered.
  virtual HRESULT STDMETHODCALLTYPE get_NumeroTabelle(long* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Esito(long* result) = 0;
  // Entries 17 to 22.
  virtual HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR connectionString) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Sistema(BSTR system) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SottoSistema(BSTR subsystem) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tipologia(BSTR kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tabella(BSTR* table) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tabella(BSTR table) = 0;

 protected:
  ~IGestioneSistemi() = default;
};

_COM_SMARTPTR_TYPEDEF(IGestioneSistemi, IID_IGestioneSistemi);
