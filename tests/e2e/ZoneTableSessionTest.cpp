// The zone table commands in the installed host on the sample database: ResetFSUtente clears every
// user factor of the sample table (read back by SQLite itself) and counts its rows; EditIni writes
// the chosen table to the installed settings and the next drawing's zone chooser works on it.
#include <sqlite3.h>

#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;

class ZoneTableSession : public Cadhost {
 protected:
  static fs::path familyFolder() { return prefix_ / "drive_c" / "Program Files" / "Qvx" / "Duvrak"; }

  static std::string run(const std::string& commands) {
    const HostRun run = runHost("--strict /b prova.scr", "_ARX\n_Load\nZavotrek.arx\n" + commands + "QUIT\n");
    EXPECT_EQ(run.status, 0) << run.errors << run.transcript;
    return run.transcript;
  }

  // The first column of every row of the query on the installed database, NULL as "NULL".
  static std::vector<std::string> column(const std::string& query) {
    sqlite3* handle = nullptr;
    std::vector<std::string> values;
    if (sqlite3_open_v2((familyFolder() / "Zavotrek.mdb").c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(handle, query.c_str(), -1, &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return values;
  }
};

TEST_F(ZoneTableSession, ResetFSUtenteClearsEveryUserFactorOfTheSampleTable) {
  column("UPDATE ZNT SET DFS1U = 2, DFS5U = 0.5, ScalaBloccoU = 1.5, TipoLineaScalaU = 3 WHERE Zona IN ('B1', 'SORG')");
  const std::string rows = column("SELECT COUNT(*) FROM ZNT").at(0);

  const std::string shown = run("Zavotrek_ResetFSUtente\n@answer yes\n");

  EXPECT_THAT(shown, HasSubstr("Azzerare tutti i fattori di scala modificati dall'utente?"));
  EXPECT_THAT(shown, HasSubstr("\n" + rows + " record azzerati.\n"));
  for (const char* user : {"DFS1U", "DFS2U", "DFS3U", "DFS4U", "DFS5U", "ScalaBloccoU", "TipoLineaScalaU"}) {
    EXPECT_EQ(column(std::string("SELECT COUNT(*) FROM ZNT WHERE ") + user + " IS NOT NULL").at(0), "0") << user;
  }
  EXPECT_EQ(column("SELECT DFS1 FROM ZNT WHERE Zona = 'B1'").at(0), "1.0") << "the base factors stay";
}

TEST_F(ZoneTableSession, EditIniChoosesTheTableOfTheNextDrawing) {
  const fs::path settings = familyFolder() / "Zavotrek.ini";
  const std::string installed = readFile(settings);

  const std::string shown =
      run("Zavotrek_EditIni\n@select 2051 ZNT_Variante\n@ok\n"
          "NEW\n"
          "IZ\n@click 2\n");
  const std::string written = readFile(settings);
  std::ofstream(settings, std::ios::binary) << installed;

  EXPECT_THAT(shown, HasSubstr("Dialogo \"Configurazione\" (206)"));
  EXPECT_THAT(written, HasSubstr("table=ZNT_Variante"));
  const std::size_t chooser = shown.find("Dialogo \"Zavotrek - Codifica tematismi\"");
  ASSERT_NE(chooser, std::string::npos) << shown;
  EXPECT_THAT(shown.substr(chooser), HasSubstr("Tabella: ZNT_Variante"));
}

}  // namespace
