// The stand-in systems-management component as its callers meet it: registered through its own
// DllRegisterServer, created by ProgID (COM loads the library from the path its class registers),
// bound through the module's declaration of the interface, opening the zone database named by the
// connection string with the family's key, and asking the person for a table on the command line.
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeHostServices.h"
#include "GestioneSistemi.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "duvrak/ComClasses.h"
#include "duvrak/PathMapping.h"
#include "duvrak/RegistryHooks.h"
#include "libloaderapi.h"
#include "msado15.h"
#include "oledberr.h"
#include "windows.h"
#include "winreg.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The ProgID the component registers and the module creates it by.
constexpr const wchar_t* kProgId = L"ZavotrekGT.GestioneSistemi";
// The database path as callers give it; createDatabase writes the file under the prefix's drive_c
// and then opens it through this C: path.
constexpr const wchar_t* kDatabasePath = L"C:\\Supporto\\Zavotrek.mdb";
// The family's database password; it must not appear in the connection string handed to the
// component nor in the command-line transcript.
constexpr const wchar_t* kPassword = L"GTPROVAKQWXJTSE";
constexpr const wchar_t* kPasswordVariable = L"ZAVOTREK_DB_PASSWORD";

using ServerFunction = HRESULT (*)();

// A null BSTR reads as empty text; SysStringLen bounds the copy, so embedded nulls are kept.
std::wstring textOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

class GestioneSistemiStandIn : public testing::Test {
 protected:
  // Each test starts unregistered and with no password in the environment, so the key file decides
  // unless a test sets the variable. ADODB.Connection is registered because openDirectly creates
  // its connection by that ProgID, and the folder must exist before createDatabase or writeKeyFile
  // write into it.
  GestioneSistemiStandIn() {
    resetRegistryCache();
    SetEnvironmentVariableW(kPasswordVariable, nullptr);
    EXPECT_EQ(com::registerProgId(L"ADODB.Connection", __uuidof(Connection)), ERROR_SUCCESS);
    prefix_.makeFolder("drive_c/Supporto");
    library_ = LoadLibraryW(toWindowsPath(DUVRAK_ZAVOTREKGT_DLL).c_str());
    EXPECT_NE(library_, nullptr);
  }
  // Frees the library and undoes the environment and registry changes, so the next test meets the
  // same starting state.
  ~GestioneSistemiStandIn() override {
    if (library_) FreeLibrary(library_);
    SetEnvironmentVariableW(kPasswordVariable, nullptr);
    resetRegistryCache();
  }

  // The key under HKEY_LOCAL_MACHINE that names the library serving the ProgID's class.
  static std::wstring serverKey() {
    CLSID clsid{};
    // Succeeds only once DllRegisterServer has written the ProgID.
    EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
    wchar_t clsidText[CHARS_IN_GUID];
    // CHARS_IN_GUID counts the braces and the terminating null, so the buffer fits the text
    // exactly.
    StringFromGUID2(clsid, clsidText, CHARS_IN_GUID);
    return std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + clsidText + L"\\InprocServer32";
  }

  // An export that GetProcAddress does not find gives E_FAIL; the detour through void (*)()
  // converts its result to the function type.
  HRESULT callServer(const char* name) const {
    const auto function =
        reinterpret_cast<ServerFunction>(reinterpret_cast<void (*)()>(GetProcAddress(library_, name)));
    return function ? function() : E_FAIL;
  }

  // The component, created as the module creates it.
  IGestioneSistemiPtr create(HRESULT* result = nullptr) const {
    // On failure the pointer stays empty; the HRESULT is passed out only when asked for.
    IGestioneSistemiPtr component;
    const HRESULT hr = component.CreateInstance(kProgId, nullptr, CLSCTX_ALL);
    if (result) *result = hr;
    return component;
  }

  // The zone database with three tables, under the family's password.
  void createDatabase() {
    // sqlite3 first makes the file (user_version 1) so it exists; the Jet provider then opens it
    // with an empty password and, over that one connection, makes the three tables and finally
    // sets the password, from none (NULL) to kPassword.
    const auto file = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _ConnectionPtr connection = openDirectly(L"");
    for (const wchar_t* statement : {L"CREATE TABLE ZNT (Zona TEXT(20))", L"CREATE TABLE ZNT_2 (Zona TEXT(20))",
                                     L"CREATE TABLE [$$_ZNT_Bozza] (Zona TEXT(20))"}) {
      connection->Execute(statement, nullptr, adCmdText | adExecuteNoRecords);
    }
    const std::wstring change = std::wstring(L"ALTER DATABASE PASSWORD [") + kPassword + L"] NULL";
    connection->Execute(change.c_str(), nullptr, adCmdText | adExecuteNoRecords);
    connection->Close();
  }

  // Properties are set one by one before Open with an empty connection string; Persist Security
  // Info false keeps the password out of the ConnectionString read back in preparedComponent.
  _ConnectionPtr openDirectly(const wchar_t* password) const {
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = kDatabasePath;
    connection->Properties->Item[L"Persist Security Info"]->Value = _variant_t(false);
    connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = password;
    connection->Open(L"", L"", L"", adConnectUnspecified);
    return connection;
  }

  // Writes the password, with a trailing newline, as the key file beside the database, then sets
  // its permission bits: 0600 is accepted, 0644, readable by group and others, is refused.
  void writeKeyFile(mode_t mode) const {
    const auto file = prefix_.writeFile("drive_c/Supporto/Zavotrek.key", "GTPROVAKQWXJTSE\n");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  }

  // A registered component told what the module tells it, the connection string being that of a
  // connection opened with the password (which the string does not carry).
  IGestioneSistemiPtr preparedComponent() {
    EXPECT_EQ(callServer("DllRegisterServer"), S_OK);
    IGestioneSistemiPtr component = create();
    if (!component) return component;
    // The connection is opened only for its connection string; the component must find the
    // password itself, from the variable or the key file.
    const _bstr_t connectionString = openDirectly(kPassword)->ConnectionString;
    EXPECT_THAT(std::wstring(static_cast<const wchar_t*>(connectionString)), Not(HasSubstr(kPassword)));
    EXPECT_EQ(component->put_ConnectionString(connectionString), S_OK);
    EXPECT_EQ(component->put_Tabella(_bstr_t(L"ZNT")), S_OK);
    EXPECT_EQ(component->put_Sistema(_bstr_t(L"Acque")), S_OK);
    // An empty subsystem is shown on the command line as (tutti).
    EXPECT_EQ(component->put_SottoSistema(_bstr_t(L"")), S_OK);
    EXPECT_EQ(component->put_Tipologia(_bstr_t(L"P")), S_OK);
    return component;
  }

  // Reads the current table and frees the BSTR the getter hands back.
  static std::wstring tableOf(const IGestioneSistemiPtr& component) {
    BSTR table = nullptr;
    EXPECT_EQ(component->get_Tabella(&table), S_OK);
    const std::wstring text = textOf(table);
    SysFreeString(table);
    return text;
  }

  TempPrefix prefix_;
  FakeHostServices host_{L"C:\\CADHost", {L"C:\\Supporto"}};
  // Members are built in declaration order, and installed_ is made from host_, so it must stay
  // declared after it.
  InstalledHost installed_{host_};
  HMODULE library_ = nullptr;
};

TEST_F(GestioneSistemiStandIn, IsCreatedByProgIdOnlyWhileRegistered) {
  HRESULT hr = S_OK;
  // Before DllRegisterServer the ProgID is unknown to COM, so creation fails with
  // REGDB_E_CLASSNOTREG.
  EXPECT_FALSE(create(&hr));
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);

  ASSERT_EQ(callServer("DllRegisterServer"), S_OK);
  EXPECT_EQ(callServer("DllRegisterServer"), S_OK) << "registering twice changes nothing";
  IGestioneSistemiPtr component = create(&hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(component);
  // While the component is alive the library refuses unloading; releasing it at component =
  // nullptr turns the answer to S_OK.
  EXPECT_EQ(callServer("DllCanUnloadNow"), S_FALSE) << "an object is alive";

  // Every entry of the function table, as the module's declaration sees it.
  struct TextEntry {
    // Member-function pointers into the module's declaration, so each put/get pair is reached
    // through its own slot of the interface.
    HRESULT (STDMETHODCALLTYPE IGestioneSistemi::*put)(BSTR);
    HRESULT (STDMETHODCALLTYPE IGestioneSistemi::*get)(BSTR*);
    const wchar_t* text;
  };
  const TextEntry entries[] = {
      {&IGestioneSistemi::put_ConnectionString, &IGestioneSistemi::get_ConnectionString, L"Data Source=C:\\x.mdb"},
      {&IGestioneSistemi::put_Sistema, &IGestioneSistemi::get_Sistema, L"Acque"},
      {&IGestioneSistemi::put_SottoSistema, &IGestioneSistemi::get_SottoSistema, L"Reti"},
      {&IGestioneSistemi::put_Tipologia, &IGestioneSistemi::get_Tipologia, L"L"},
      {&IGestioneSistemi::put_Tabella, &IGestioneSistemi::get_Tabella, L"$$_ZNT"},
      {&IGestioneSistemi::put_Titolo, &IGestioneSistemi::get_Titolo, L"Sistemi"},
  };
  for (const TextEntry& entry : entries) {
    // Each text written must read back unchanged, backslashes and the $$_ prefix included.
    EXPECT_EQ((component.GetInterfacePtr()->*entry.put)(_bstr_t(entry.text)), S_OK) << entry.text;
    BSTR read = nullptr;
    EXPECT_EQ((component.GetInterfacePtr()->*entry.get)(&read), S_OK) << entry.text;
    EXPECT_EQ(textOf(read), entry.text);
    SysFreeString(read);
  }
  // Versione has no setter; only that it is not empty is checked.
  BSTR version = nullptr;
  EXPECT_EQ(component->get_Versione(&version), S_OK);
  EXPECT_FALSE(textOf(version).empty());
  SysFreeString(version);
  component = nullptr;
  EXPECT_EQ(callServer("DllCanUnloadNow"), S_OK);

  ASSERT_EQ(callServer("DllUnregisterServer"), S_OK);
  // Unregistering twice also succeeds, and afterwards the class is unknown again.
  EXPECT_EQ(callServer("DllUnregisterServer"), S_OK) << "nothing left to remove is no error";
  EXPECT_FALSE(create(&hr));
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
}

TEST_F(GestioneSistemiStandIn, RegistersThisLibraryAsTheClassServer) {
  ASSERT_EQ(callServer("DllRegisterServer"), S_OK);
  const std::wstring key = serverKey();
  HKEY server = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &server), ERROR_SUCCESS);
  wchar_t path[MAX_PATH * 2] = {};
  // The buffer is zeroed and one character is held back from the size given, so the path read is
  // null-terminated even if the stored value is not.
  DWORD bytes = (MAX_PATH * 2 - 1) * 2;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(server, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &bytes), ERROR_SUCCESS);
  RegCloseKey(server);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  wchar_t loaded[MAX_PATH * 2] = {};
  GetModuleFileNameW(library_, loaded, MAX_PATH * 2);
  // The registered server path must be exactly the path the library was loaded from.
  EXPECT_STREQ(path, loaded);
}

TEST_F(GestioneSistemiStandIn, AServerLibraryThatIsGoneIsTheLoadersError) {
  ASSERT_EQ(callServer("DllRegisterServer"), S_OK);
  const std::wstring key = serverKey();
  HKEY server = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &server), ERROR_SUCCESS);
  const std::wstring gone = L"C:\\Manca\\ZavotrekGT.dll";
  // The size in bytes includes the terminating null: (length + 1) * 2.
  EXPECT_EQ(RegSetValueExW(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(gone.c_str()),
                           static_cast<DWORD>((gone.size() + 1) * 2)),
            ERROR_SUCCESS);
  RegCloseKey(server);
  HRESULT hr = S_OK;
  EXPECT_FALSE(create(&hr));
  // A registered class whose library is missing fails with the loader's ERROR_MOD_NOT_FOUND
  // wrapped as an HRESULT.
  EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
}

struct ChoiceCase {
  const char* name;
  std::vector<std::wstring> lines;
  // What Esegui writes: 1 when a table was chosen, even the current one, 0 when the table was kept
  // by Enter, ^C or end of input.
  long result;
  const wchar_t* table;      // get_Tabella afterwards
  const wchar_t* alsoShown;  // a further line of the transcript (null: none)
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TableChoices : public GestioneSistemiStandIn, public testing::WithParamInterface<ChoiceCase> {};

// Each case feeds its lines to the prompt and checks the result, the table afterwards and the
// transcript; names are matched after trimming and without case, and a number or name outside the
// list is reported and asked for again.
TEST_P(TableChoices, AreTakenByNumberOrNameAndEnterKeepsTheTable) {
  const ChoiceCase& c = GetParam();
  createDatabase();
  writeKeyFile(0600);
  IGestioneSistemiPtr component = preparedComponent();
  ASSERT_TRUE(component);
  ScriptedInput input(c.lines);
  long result = -1;
  ASSERT_EQ(component->Esegui(&result), S_OK);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(tableOf(component), c.table);
  long listed = 0;
  EXPECT_EQ(component->get_NumeroTabelle(&listed), S_OK);
  // The three tables createDatabase makes are counted whatever the choice.
  EXPECT_EQ(listed, 3);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Gestione sistemi - database: C:\\Supporto\\Zavotrek.mdb\n"));
  EXPECT_THAT(shown, HasSubstr(L"Sistema: Acque  Sottosistema: (tutti)  Tipologia: P\n"));
  // In the provider's order, the current table marked.
  EXPECT_THAT(shown, HasSubstr(L"Tabelle del database:\n   1  $$_ZNT_Bozza\n   2  ZNT  (corrente)\n   3  ZNT_2\n"));
  if (c.alsoShown) {
    EXPECT_THAT(shown, HasSubstr(c.alsoShown));
  }
  // The password may be shown nowhere on the command line.
  EXPECT_THAT(shown, Not(HasSubstr(kPassword)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, TableChoices,
    testing::Values(ChoiceCase{"byNumber", {L"3"}, 1, L"ZNT_2", nullptr},
                    ChoiceCase{"byNameWithoutCase", {L" znt_2 "}, 1, L"ZNT_2", nullptr},
                    ChoiceCase{"withTheWorkPrefix", {L"1"}, 1, L"$$_ZNT_Bozza", nullptr},
                    ChoiceCase{"theCurrentOneAgain", {L"2"}, 1, L"ZNT", nullptr},
                    ChoiceCase{"enterKeeps", {L""}, 0, L"ZNT", nullptr},
                    ChoiceCase{"escapeKeeps", {L"^C"}, 0, L"ZNT", nullptr},
                    ChoiceCase{"endOfInputKeeps", {}, 0, L"ZNT", nullptr},
                    ChoiceCase{"outOfTheListAsksAgain", {L"4", L"ZNT_3", L"3"}, 1, L"ZNT_2",
                               L"Tabella sconosciuta: '4'.\n\nTabella da usare (numero o nome) <ZNT>: ZNT_3\n"
                               L"Tabella sconosciuta: 'ZNT_3'."}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GestioneSistemiStandIn, TheVariableGivesThePasswordBeforeTheKeyFile) {
  createDatabase();
  writeKeyFile(0644);  // readable by others: it would be refused
  // With the variable set the badly protected key file is not read, so no "key ignored" warning
  // appears.
  SetEnvironmentVariableW(kPasswordVariable, kPassword);
  IGestioneSistemiPtr component = preparedComponent();
  ASSERT_TRUE(component);
  ScriptedInput input{L"2"};
  long result = -1;
  EXPECT_EQ(component->Esegui(&result), S_OK);
  EXPECT_EQ(result, 1);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"key ignored")));
}

// noKey and keyOthersCanRead both end in DB_SEC_E_AUTH_FAILED, the second also warning on the
// command line; an empty connection string gives E_INVALIDARG.
struct FailureCase {
  const char* name;
  mode_t keyMode;             // 0: no key file
  const wchar_t* connection;  // null: the connection string of the zone database
  HRESULT error;
  const wchar_t* shown;  // on the command line (null: nothing checked)
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RunFailures : public GestioneSistemiStandIn, public testing::WithParamInterface<FailureCase> {};

TEST_P(RunFailures, AreErrorsWithARecordForTheCaller) {
  const FailureCase& c = GetParam();
  createDatabase();
  // A keyMode of 0 leaves no key file at all.
  if (c.keyMode != 0) writeKeyFile(c.keyMode);
  IGestioneSistemiPtr component = preparedComponent();
  ASSERT_TRUE(component);
  // A non-null connection replaces the one preparedComponent gave.
  if (c.connection) {
    ASSERT_EQ(component->put_ConnectionString(_bstr_t(c.connection)), S_OK);
  }
  ScriptedInput input{L"2"};
  long result = -1;
  const HRESULT hr = component->Esegui(&result);
  EXPECT_EQ(hr, c.error);
  // On failure the result is 0 and the table stays ZNT.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(tableOf(component), L"ZNT");
  ISupportErrorInfo* support = nullptr;
  // The component must report error-info support for IGestioneSistemi, and the record GetErrorInfo
  // fetches after Esegui must name kProgId as its source.
  ASSERT_EQ(component->QueryInterface(__uuidof(ISupportErrorInfo), reinterpret_cast<void**>(&support)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(__uuidof(IGestioneSistemi)), S_OK);
  support->Release();
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  ASSERT_NE(info, nullptr);
  BSTR source = nullptr;
  info->GetSource(&source);
  EXPECT_EQ(textOf(source), kProgId);
  SysFreeString(source);
  info->Release();
  if (c.shown) {
    EXPECT_THAT(input.transcript(), HasSubstr(c.shown));
  }
  // The "2" fed in is still unread, so the run failed before the table prompt.
  EXPECT_EQ(input.nextLine(), L"2") << "no table was asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunFailures,
    testing::Values(FailureCase{"noKey", 0, nullptr, DB_SEC_E_AUTH_FAILED, nullptr},
                    FailureCase{"keyOthersCanRead", 0644, nullptr, DB_SEC_E_AUTH_FAILED,
                                L"C:\\Supporto\\Zavotrek.key can be read by group or others: key ignored."},
                    FailureCase{"noConnectionString", 0600, L"", E_INVALIDARG, nullptr}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duvrak::test
