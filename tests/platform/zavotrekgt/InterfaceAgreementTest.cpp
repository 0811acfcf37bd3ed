// The two declarations of IGestioneSistemi agree: the module's (module/GestioneSistemi.h, the one
// the module binds the component through) and the component's own
// (platform/zavotrekgt/include/ZavotrekGT.h). Neither may include the other, so this is where they
// meet: every entry called through the module's declaration reaches the entry of the same name in
// the component's, and both name the same interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GestioneSistemi.h"
#include "ZavotrekGT.h"

namespace duvrak::test {
namespace {

// The component's declaration, each of its entries noting its own name.
class EntryRecorder final : public ZavotrekGT::IGestioneSistemi {
 public:
  const std::string& lastEntry() const { return lastEntry_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return note("QueryInterface"); }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return note("GetTypeInfoCount"); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return note("GetTypeInfo"); }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return note("GetIDsOfNames");
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return note("Invoke");
  }

  HRESULT STDMETHODCALLTYPE get_Versione(BSTR*) override { return note("get_Versione"); }
  HRESULT STDMETHODCALLTYPE get_Titolo(BSTR*) override { return note("get_Titolo"); }
  HRESULT STDMETHODCALLTYPE put_Titolo(BSTR) override { return note("put_Titolo"); }
  HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR*) override { return note("get_ConnectionString"); }
  HRESULT STDMETHODCALLTYPE get_Sistema(BSTR*) override { return note("get_Sistema"); }
  HRESULT STDMETHODCALLTYPE get_SottoSistema(BSTR*) override { return note("get_SottoSistema"); }
  HRESULT STDMETHODCALLTYPE get_Tipologia(BSTR*) override { return note("get_Tipologia"); }
  HRESULT STDMETHODCALLTYPE Esegui(long*) override { return note("Esegui"); }
  HRESULT STDMETHODCALLTYPE get_NumeroTabelle(long*) override { return note("get_NumeroTabelle"); }
  HRESULT STDMETHODCALLTYPE get_Esito(long*) override { return note("get_Esito"); }
  HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR) override { return note("put_ConnectionString"); }
  HRESULT STDMETHODCALLTYPE put_Sistema(BSTR) override { return note("put_Sistema"); }
  HRESULT STDMETHODCALLTYPE put_SottoSistema(BSTR) override { return note("put_SottoSistema"); }
  HRESULT STDMETHODCALLTYPE put_Tipologia(BSTR) override { return note("put_Tipologia"); }
  HRESULT STDMETHODCALLTYPE get_Tabella(BSTR*) override { return note("get_Tabella"); }
  HRESULT STDMETHODCALLTYPE put_Tabella(BSTR) override { return note("put_Tabella"); }

 private:
  HRESULT note(const char* entry) {
    lastEntry_ = entry;
    return S_OK;
  }

  std::string lastEntry_;
};

// An entry of the module's declaration and a call of it.
struct ModuleEntry {
  const char* name;
  std::function<HRESULT(::IGestioneSistemi&)> call;
};

TEST(GestioneSistemiDeclarations, NameTheSameInterface) {
  EXPECT_EQ(IID_IGestioneSistemi, ZavotrekGT::IID_IGestioneSistemi);
  EXPECT_EQ(__uuidof(::IGestioneSistemi), __uuidof(ZavotrekGT::IGestioneSistemi));
}

TEST(GestioneSistemiDeclarations, EachEntryOfTheModulesReachesTheComponentsOfTheSameName) {
  BSTR text = nullptr;
  long number = 0;
  const ModuleEntry entries[] = {
      {"get_Versione", [&](::IGestioneSistemi& i) { return i.get_Versione(&text); }},
      {"get_Titolo", [&](::IGestioneSistemi& i) { return i.get_Titolo(&text); }},
      {"put_Titolo", [&](::IGestioneSistemi& i) { return i.put_Titolo(text); }},
      {"get_ConnectionString", [&](::IGestioneSistemi& i) { return i.get_ConnectionString(&text); }},
      {"get_Sistema", [&](::IGestioneSistemi& i) { return i.get_Sistema(&text); }},
      {"get_SottoSistema", [&](::IGestioneSistemi& i) { return i.get_SottoSistema(&text); }},
      {"get_Tipologia", [&](::IGestioneSistemi& i) { return i.get_Tipologia(&text); }},
      {"Esegui", [&](::IGestioneSistemi& i) { return i.Esegui(&number); }},
      {"get_NumeroTabelle", [&](::IGestioneSistemi& i) { return i.get_NumeroTabelle(&number); }},
      {"get_Esito", [&](::IGestioneSistemi& i) { return i.get_Esito(&number); }},
      {"put_ConnectionString", [&](::IGestioneSistemi& i) { return i.put_ConnectionString(text); }},
      {"put_Sistema", [&](::IGestioneSistemi& i) { return i.put_Sistema(text); }},
      {"put_SottoSistema", [&](::IGestioneSistemi& i) { return i.put_SottoSistema(text); }},
      {"put_Tipologia", [&](::IGestioneSistemi& i) { return i.put_Tipologia(text); }},
      {"get_Tabella", [&](::IGestioneSistemi& i) { return i.get_Tabella(&text); }},
      {"put_Tabella", [&](::IGestioneSistemi& i) { return i.put_Tabella(text); }},
  };
  EntryRecorder component;
  // What a caller holds after QueryInterface: the component's interface pointer, handed over
  // untyped and seen through the caller's own declaration.
  void* handedOver = static_cast<ZavotrekGT::IGestioneSistemi*>(&component);
  auto* bound = static_cast<::IGestioneSistemi*>(handedOver);
  for (const ModuleEntry& entry : entries) {
    EXPECT_EQ(entry.call(*bound), S_OK) << entry.name;
    EXPECT_EQ(component.lastEntry(), entry.name) << "the module's " << entry.name;
  }
}

}  // namespace
}  // namespace duvrak::test
