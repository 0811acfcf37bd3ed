// The binding to the systems-management component, against a fake component of the test's own
// registered under the component's ProgID: what the module hands over and in which order, when it
// takes the table name back, and the error box of every road that fails.
#include "SystemsManagement.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "GestioneSistemi.h"
#include "ScriptedInput.h"
#include "ZoneTableFixture.h"
#include "duvrak/ComObject.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

// The fake's class id, bound to the component's ProgID only when registerComponent runs.
constexpr GUID kFakeClsid{0x5D0C1E2A, 0x7B41, 0x4C8E, {0x9A, 0x11, 0x3F, 0x60, 0x2B, 0x7C, 0xD4, 0x01}};
constexpr const wchar_t* kProgId = L"ZavotrekGT.GestioneSistemi";
// Every error box ends with this text, right after the message the test expects.
constexpr const wchar_t* kCheckInstallation = L"\n\nVerificare che ZavotrekGT.dll sia installata correttamente.";

// What the fake answers and where it fails; it records every call it gets.
struct FakeScript {
  // Esegui hands this back; only 1 leads the module on to ask for the table with get_Tabella.
  long runResult = 1;
  // The table name that get_Tabella hands back.
  std::wstring answer = L"ZNT_2";
  std::optional<std::wstring> failingEntry;  // the entry that fails with E_FAIL and an error record
  bool withInterface = true;                 // false: the object does not offer the interface
};

class FakeGestioneSistemi final : public com::DispatchObject<IGestioneSistemi, ISupportErrorInfo> {
 public:
  // It holds references to the fixture's script and call list, so settings made in the test body
  // before run still reach the object the factory makes.
  FakeGestioneSistemi(const FakeScript& script, std::vector<std::pair<std::wstring, std::wstring>>& calls)
      : script_(script), calls_(calls) {}

  // The getters the module is not expected to call set their out value to null and return
  // E_NOTIMPL, and none of them is recorded.
  HRESULT STDMETHODCALLTYPE get_Versione(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE get_Titolo(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE put_Titolo(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE get_Sistema(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE get_SottoSistema(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE get_Tipologia(BSTR* out) override { return unused(out); }
  HRESULT STDMETHODCALLTYPE get_NumeroTabelle(long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Esito(long*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE Esegui(long* result) override {
    // A failing Esegui leaves *result untouched.
    if (HRESULT hr = record(L"Esegui", nullptr); FAILED(hr)) return hr;
    *result = script_.runResult;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR text) override { return record(L"ConnectionString", text); }
  HRESULT STDMETHODCALLTYPE put_Sistema(BSTR text) override { return record(L"Sistema", text); }
  HRESULT STDMETHODCALLTYPE put_SottoSistema(BSTR text) override { return record(L"SottoSistema", text); }
  HRESULT STDMETHODCALLTYPE put_Tipologia(BSTR text) override { return record(L"Tipologia", text); }
  HRESULT STDMETHODCALLTYPE put_Tabella(BSTR text) override { return record(L"Tabella", text); }
  HRESULT STDMETHODCALLTYPE get_Tabella(BSTR* out) override {
    if (HRESULT hr = record(L"get_Tabella", nullptr); FAILED(hr)) return hr;
    *out = SysAllocString(script_.answer.c_str());
    return S_OK;
  }

  // Error records are offered only for IGestioneSistemi, so the module reads this fake's records
  // for calls on that interface.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == __uuidof(IGestioneSistemi) ? S_OK : S_FALSE;
  }

 private:
  static HRESULT unused(BSTR* out) {
    *out = nullptr;
    return E_NOTIMPL;
  }

  HRESULT record(const wchar_t* entry, BSTR text) {
    // Each call is recorded before the failure check, so a failing call is itself the last entry
    // in calls_.
    calls_.emplace_back(entry, text ? text : L"");
    // A failingEntry that was never set compares unequal to every entry, so without one each call
    // succeeds.
    if (script_.failingEntry != entry) return S_OK;
    ICreateErrorInfo* created = nullptr;
    CreateErrorInfo(&created);
    // The record's source is the ProgID and its description is "<entry> rifiutato."; the box shows
    // them as the description, a blank line and "Origine: " with the source.
    created->SetSource(const_cast<LPOLESTR>(kProgId));
    const std::wstring description = std::wstring(entry) + L" rifiutato.";
    created->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    IErrorInfo* info = nullptr;
    created->QueryInterface(__uuidof(IErrorInfo), reinterpret_cast<void**>(&info));
    // The record is set on the current thread before E_FAIL is returned, and the local references
    // are released afterwards.
    SetErrorInfo(0, info);
    info->Release();
    created->Release();
    return E_FAIL;
  }

  const FakeScript& script_;
  std::vector<std::pair<std::wstring, std::wstring>>& calls_;
};

// An object that is no systems-management component at all.
class SomethingElse final : public com::Object<IUnknown> {};

class SystemsManagement : public ZoneTableTest {
 protected:
  SystemsManagement() {
    // Two tables, so the chosen ZNT_2 is a table that really exists in the database.
    createDatabase({L"CREATE TABLE ZNT (Zona TEXT(20))", L"CREATE TABLE ZNT_2 (Zona TEXT(20))"});
    connection_ = openDirectly();
    // The factory decides at creation time, so the object it makes follows script_.withInterface
    // as the test set it before run.
    cookie_ = com::registerBuiltInClass(kFakeClsid, [this](REFIID riid, void** ppv) -> HRESULT {
      // An object offering only IUnknown, so the module's request for IGestioneSistemi fails with
      // E_NOINTERFACE.
      if (!script_.withInterface) return com::queryOut(com::make<SomethingElse>(), riid, ppv);
      return com::queryOut(com::make<FakeGestioneSistemi>(script_, calls_), riid, ppv);
    });
  }
  ~SystemsManagement() override { CoRevokeClassObject(cookie_); }

  // Until this runs, the ProgID is unknown and the component cannot be created.
  void registerComponent() { ASSERT_EQ(com::registerProgId(kProgId, kFakeClsid), ERROR_SUCCESS); }

  bool run(const wchar_t* system = L"Acque", const wchar_t* subsystem = L"", const wchar_t* kind = L"P") {
    return RunGestioneSistemi(connection_, tableName_, system, subsystem, kind);
  }

  std::wstring connectionString() const {
    // The connection's own string is what the module must hand over first.
    const _bstr_t text = connection_->ConnectionString;
    return static_cast<const wchar_t*>(text);
  }

  _ConnectionPtr connection_;
  // Every failing or refused case expects the table still to be ZNT afterwards.
  CString tableName_ = L"ZNT";
  FakeScript script_;
  std::vector<std::pair<std::wstring, std::wstring>> calls_;
  DWORD cookie_ = 0;
};

TEST_F(SystemsManagement, HandsOverTheStateInOrderAndTakesTheChosenTable) {
  registerComponent();
  ScriptedInput input{};
  EXPECT_TRUE(run(L"Acque", L"Reti", L"L"));
  // The connection string and the current table go over first, then system, subsystem and kind,
  // then Esegui, and only after it the request for the chosen table.
  EXPECT_THAT(calls_, ElementsAre(Pair(L"ConnectionString", connectionString()), Pair(L"Tabella", L"ZNT"),
                                  Pair(L"Sistema", L"Acque"), Pair(L"SottoSistema", L"Reti"), Pair(L"Tipologia", L"L"),
                                  Pair(L"Esegui", L""), Pair(L"get_Tabella", L"")));
  EXPECT_STREQ(tableName_, L"ZNT_2");
  // Success prints nothing.
  EXPECT_EQ(input.transcript(), L"");
}

struct AnswerCase {
  const char* name;
  long runResult;
  const wchar_t* answer;
  const wchar_t* tableAfter;
  bool warned;  // the person is told that the answer was not taken
};

class SystemsManagementAnswers : public SystemsManagement, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SystemsManagementAnswers, ReplaceTheTableOnlyWithAUsableChoice) {
  const AnswerCase& c = GetParam();
  registerComponent();
  script_.runResult = c.runResult;
  script_.answer = c.answer;
  // "@ok" answers the warning box when one appears.
  ScriptedInput input{L"@ok"};
  EXPECT_TRUE(run());
  EXPECT_STREQ(tableName_, c.tableAfter);
  const bool asked = !calls_.empty() && calls_.back().first == L"get_Tabella";
  // The table is asked for only when Esegui returns 1; with 0 or 2 the call list ends at Esegui.
  EXPECT_EQ(asked, c.runResult == 1);
  const std::wstring shown = input.transcript();
  if (c.warned) {
    EXPECT_THAT(shown, HasSubstr(L"[avviso]"));
    EXPECT_THAT(shown, HasSubstr(L"ZavotrekGT.GestioneSistemi ha restituito un nome di tabella non valido"));
    EXPECT_THAT(shown, HasSubstr(L"Si continua con la tabella 'ZNT'."));
  } else {
    EXPECT_EQ(shown, L"");
  }
}

// A name with the "$$_" prefix is taken as it is, while an empty name and one containing a closing
// bracket are refused with a warning, and the table stays ZNT.
INSTANTIATE_TEST_SUITE_P(Table, SystemsManagementAnswers,
                         testing::Values(AnswerCase{"chosen", 1, L"ZNT_2", L"ZNT_2", false},
                                         AnswerCase{"chosenWithWorkPrefix", 1, L"$$_ZNT_Bozza", L"$$_ZNT_Bozza", false},
                                         AnswerCase{"kept", 0, L"ZNT_2", L"ZNT", false},
                                         AnswerCase{"otherResult", 2, L"ZNT_2", L"ZNT", false},
                                         AnswerCase{"emptyName", 1, L"", L"ZNT", true},
                                         AnswerCase{"nameThatBreaksOutOfBrackets", 1, L"ZNT]; DROP TABLE [ZNT", L"ZNT",
                                                    true}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  bool registered;
  bool withInterface;
  const wchar_t* failingEntry;  // null: none
  HRESULT systemError;          // S_OK: the box says expectedText, else this code's system message
  const wchar_t* expectedText;  // in the box, before the installation line
};

class SystemsManagementFailures : public SystemsManagement, public testing::WithParamInterface<FailureCase> {};

TEST_P(SystemsManagementFailures, EndInTheErrorBoxAndKeepTheTable) {
  const FailureCase& c = GetParam();
  if (c.registered) registerComponent();
  // Set before run, since the factory reads it only when the component is created.
  script_.withInterface = c.withInterface;
  if (c.failingEntry) script_.failingEntry = c.failingEntry;
  ScriptedInput input{L"@ok"};
  // Each failure makes run return false.
  EXPECT_FALSE(run());
  EXPECT_STREQ(tableName_, L"ZNT");
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"[errore]"));
  // The box text is the description with its source, or the system's message for the HRESULT when
  // no record is expected.
  const std::wstring expected = c.systemError == S_OK ? c.expectedText : _com_error(c.systemError).ErrorMessage();
  EXPECT_THAT(shown, HasSubstr(expected + kCheckInstallation));
  if (c.failingEntry) {
    ASSERT_FALSE(calls_.empty());
    // The module stops at the failing call, so that call is the last one recorded.
    EXPECT_EQ(calls_.back().first, c.failingEntry) << "nothing is called after the failure";
  }
}

// Failures come in two kinds: the first two cases fail before any call, on creation or on the
// interface, and the last three fail at one call with an error record.
INSTANTIATE_TEST_SUITE_P(Table, SystemsManagementFailures,
                         testing::Values(FailureCase{"unregistered", false, true, nullptr, REGDB_E_CLASSNOTREG,
                                                     nullptr},
                                         FailureCase{"noInterface", true, false, nullptr, E_NOINTERFACE, nullptr},
                                         FailureCase{"throwingPut", true, true, L"Sistema", S_OK,
                                                     L"Sistema rifiutato.\n\nOrigine: ZavotrekGT.GestioneSistemi"},
                                         FailureCase{"failingRun", true, true, L"Esegui", S_OK,
                                                     L"Esegui rifiutato.\n\nOrigine: ZavotrekGT.GestioneSistemi"},
                                         FailureCase{"failingGet", true, true, L"get_Tabella", S_OK,
                                                     L"get_Tabella rifiutato.\n\nOrigine: ZavotrekGT.GestioneSistemi"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SystemsManagement, ANullConnectionIsAnErrorBeforeAnythingIsHandedOver) {
  registerComponent();
  // The module is given a null connection.
  connection_ = nullptr;
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run());
  EXPECT_STREQ(tableName_, L"ZNT");
  // Nothing is recorded, because the null connection is refused before any property is handed
  // over.
  EXPECT_TRUE(calls_.empty());
  // Even this refusal ends the box with the installation line.
  EXPECT_THAT(input.transcript(), HasSubstr(kCheckInstallation));
}

}  // namespace
}  // namespace duvrak::test
