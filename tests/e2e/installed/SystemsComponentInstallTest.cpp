// The systems-management component as the prefix setup installs it: registered under its ProgID
// with the installed ZavotrekGT.dll as its server, created by the module's binding (COM loads the
// library from that path), and opening the installed zone database with the installed key, which
// the connection string handed to it does not carry.
#include <stdlib.h>

#include <optional>
#include <string>

#include "InstalledPrefix.h"
#include "ScriptedInput.h"
#include "SystemsManagement.h"
#include "ZoneDatabase.h"
#include "cadhost/Host.h"
#include "duvrak/RegistryHooks.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr wchar_t kHostFolder[] = L"C:\\Program Files\\CADHost 2012";

class SystemsComponentInstall : public Cadhost {
 protected:
  void SetUp() override {
    if (const char* prefix = std::getenv("DUVRAK_PREFIX")) previousPrefix_ = prefix;
    if (const char* password = std::getenv("ZAVOTREK_DB_PASSWORD")) previousPassword_ = password;
    ::setenv("DUVRAK_PREFIX", prefix_.c_str(), 1);
    ::unsetenv("ZAVOTREK_DB_PASSWORD");
    duvrak::resetRegistryCache();
    host_ = std::make_unique<duvrak::host::Host>(duvrak::host::HostSetup{kHostFolder, std::nullopt});
  }
  void TearDown() override {
    host_.reset();
    restore("DUVRAK_PREFIX", previousPrefix_);
    restore("ZAVOTREK_DB_PASSWORD", previousPassword_);
    duvrak::resetRegistryCache();
  }

  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::unique_ptr<duvrak::host::Host> host_;
  std::optional<std::string> previousPrefix_;
  std::optional<std::string> previousPassword_;
};

TEST_F(SystemsComponentInstall, ListsTheInstalledTablesAndHandsTheChoiceBack) {
  duvrak::test::ScriptedInput input{L"ZNT_Variante"};
  _ConnectionPtr connection;
  ASSERT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
  ASSERT_TRUE(OpenZoneDatabase(connection));
  CString table = L"ZNT";
  EXPECT_TRUE(RunGestioneSistemi(connection, table, L"", L"", L"P"));
  EXPECT_STREQ(table, L"ZNT_Variante");
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Gestione sistemi - database: C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.mdb\n"));
  EXPECT_THAT(shown, HasSubstr(L"  ZNT  (corrente)\n"));
  EXPECT_THAT(shown, Not(HasSubstr(L"key ignored")));
  EXPECT_THAT(shown, Not(HasSubstr(L"[errore]")));
}

}  // namespace
