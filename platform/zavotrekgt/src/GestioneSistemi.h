// The component's object: the texts its caller puts, and the run that opens the database and asks
// the person for the zone table.
#pragma once

#include <string>

#include "ZavotrekGT.h"
#include "duvrak/ComObject.h"

namespace zavotrekgt {

class GestioneSistemi final : public duvrak::com::DispatchObject<ZavotrekGT::IGestioneSistemi, ISupportErrorInfo> {
 public:
  GestioneSistemi();
  ~GestioneSistemi() override;

  HRESULT STDMETHODCALLTYPE get_Versione(BSTR* version) override;
  HRESULT STDMETHODCALLTYPE get_Titolo(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE put_Titolo(BSTR title) override;
  HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* connectionString) override;
  HRESULT STDMETHODCALLTYPE get_Sistema(BSTR* system) override;
  HRESULT STDMETHODCALLTYPE get_SottoSistema(BSTR* subsystem) override;
  HRESULT STDMETHODCALLTYPE get_Tipologia(BSTR* kind) override;
  HRESULT STDMETHODCALLTYPE Esegui(long* result) override;
  HRESULT STDMETHODCALLTYPE get_NumeroTabelle(long* count) override;
  HRESULT STDMETHODCALLTYPE get_Esito(long* result) override;
  HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR connectionString) override;
  HRESULT STDMETHODCALLTYPE put_Sistema(BSTR system) override;
  HRESULT STDMETHODCALLTYPE put_SottoSistema(BSTR subsystem) override;
  HRESULT STDMETHODCALLTYPE put_Tipologia(BSTR kind) override;
  HRESULT STDMETHODCALLTYPE get_Tabella(BSTR* table) override;
  HRESULT STDMETHODCALLTYPE put_Tabella(BSTR table) override;

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  // The run itself; errors are thrown.
  long run();
  void printHeading(const std::wstring& dataSource) const;

  std::wstring title_;
  std::wstring connectionString_;
  std::wstring system_;
  std::wstring subsystem_;
  std::wstring kind_;
  std::wstring table_;
  long tableCount_ = 0;
  long result_ = ZavotrekGT::esitoTabellaMantenuta;
};

// The number of component objects alive in the process (for DllCanUnloadNow).
long liveObjects();

}  // namespace zavotrekgt
