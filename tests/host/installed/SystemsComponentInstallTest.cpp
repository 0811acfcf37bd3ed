// The systems-management component as the prefix setup installs it: registered under its ProgID
// with the installed ZavotrekGT.dll as its server, created by the module's binding (COM loads the
// library from that path), and opening the installed zone database with the installed key, which
// the connection string handed to it does not carry.
#include <string>

#include "InProcessHost.h"
#include "ScriptedInput.h"
#include "SystemsManagement.h"
#include "ZoneDatabase.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

class SystemsComponentInstall : public InProcessHost {};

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
