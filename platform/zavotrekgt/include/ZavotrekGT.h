// The systems-management component of the family, "ZavotrekGT.GestioneSistemi" in ZavotrekGT.dll:
// given the zone database's connection string, the zone table and the current system, subsystem
// and kind, it lists the database's tables on the command line and lets the person choose the
// zone table to work with.
//
// IGestioneSistemi is a dual interface; its function table is the binary contract with callers
// that bind to it early, so the order of the entries below never changes. Texts are BSTRs: the
// caller keeps those it puts and frees those it gets.
//
// The module declares the same interface for itself (module/GestioneSistemi.h), since it binds the
// component early without this header. tests/platform/zavotrekgt/InterfaceAgreementTest.cpp
// checks that both declarations name the same interface with the same entries in the same order,
// and GestioneSistemiTest.cpp drives this component through the module's declaration.
#pragma once

#include <oaidl.h>
#include <objbase.h>

namespace ZavotrekGT {

// clang-format off
inline constexpr GUID CLSID_GestioneSistemi{0xAEC1D9E4, 0xAE37, 0x47C3, {0x93, 0x1D, 0xE4, 0x07, 0xC0, 0x6B, 0x6C, 0xF9}};
inline constexpr GUID IID_IGestioneSistemi{0x810BBF69, 0x5351, 0x4F90, {0x82, 0x75, 0xD5, 0xB2, 0x47, 0x2C, 0xD8, 0xC4}};
// clang-format on
inline constexpr const wchar_t* kProgId = L"ZavotrekGT.GestioneSistemi";

// Results of Esegui.
enum EsitoGestione : long {
  esitoTabellaMantenuta = 0,  // the person kept the current table (or there was none to choose)
  esitoTabellaScelta = 1,     // get_Tabella names the table chosen
};

struct IGestioneSistemi : IDispatch {
  DUVRAK_UUID_OF(IGestioneSistemi, IID_IGestioneSistemi);

  virtual HRESULT STDMETHODCALLTYPE get_Versione(BSTR* version) = 0;
  // The heading of the listing ("Gestione sistemi" unless changed).
  virtual HRESULT STDMETHODCALLTYPE get_Titolo(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Titolo(BSTR title) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* connectionString) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Sistema(BSTR* system) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SottoSistema(BSTR* subsystem) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tipologia(BSTR* kind) = 0;
  // Opens the database, lists its tables and asks for one: EsitoGestione in *result.
  virtual HRESULT STDMETHODCALLTYPE Esegui(long* result) = 0;
  // The number of tables the last run listed, and its result.
  virtual HRESULT STDMETHODCALLTYPE get_NumeroTabelle(long* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Esito(long* result) = 0;
  // The connection string carries no password: the component takes the family's zone database
  // key itself.
  virtual HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR connectionString) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Sistema(BSTR system) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SottoSistema(BSTR subsystem) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tipologia(BSTR kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tabella(BSTR* table) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tabella(BSTR table) = 0;

 protected:
  ~IGestioneSistemi() = default;
};

}  // namespace ZavotrekGT

// The in-process server's exports.
extern "C" {
HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
HRESULT DllCanUnloadNow();
// Registers the class under its ProgID, with this library's path as its server, below
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes; the registry's error as an HRESULT when it cannot be written.
HRESULT DllRegisterServer();
// Removes what DllRegisterServer wrote; entries already gone are no error.
HRESULT DllUnregisterServer();
}
