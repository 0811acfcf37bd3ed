// Opening the zone database on the support path with the configured password, and the quiet typed
// read of an optional column.
#include "ZoneDatabase.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ScriptedInput.h"
#include "ZoneTableFixture.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The password both the test database and the key file are made with; every transcript and the
// connection string are checked not to contain it.
constexpr const wchar_t* kPassword = L"ZONEPROVAKQWXJT";

// Fixture that adds a helper building the ZNT zone table in the test database.
class ZoneDatabase : public ZoneTableTest {
 protected:
  // With the default, the database gets kPassword. A null password makes a database with no
  // password, which openDirectly and the password-free cases rely on.
  void createZoneTable(const wchar_t* password = kPassword) {
    // Row B1 has a NULL DFS1U and a Nota of '2.5' that reads as a number. Row E1 has a zero
    // ScalaBloccoU, a DFS1U of 1 and a Nota of 'alto' that does not. The FieldVariants cases pick
    // exactly these cells.
    createDatabase({L"CREATE TABLE ZNT (Zona TEXT(20), ScalaBloccoU DOUBLE, DFS1U DOUBLE, Nota TEXT(20))",
                    L"INSERT INTO ZNT VALUES ('B1', 0.5, NULL, '2.5')", L"INSERT INTO ZNT VALUES ('E1', 0, 1, 'alto')"},
                   password);
  }
};

// Opens the database with a correct key file, then opens it again on the already open connection
// to check the reopen path.
TEST_F(ZoneDatabase, OpensTheFileOnTheSupportPathAndSaysSo) {
  createZoneTable();
  writeKeyFile("ZONEPROVAKQWXJT\n");
  // An empty script, because opening successfully shows no box; the input object only records the
  // output.
  ScriptedInput input{};
  _ConnectionPtr connection = newConnection();
  EXPECT_TRUE(OpenZoneDatabase(connection));
  EXPECT_EQ(connection->State, adStateOpen);
  // This test relies on takeTranscript emptying the record: the check after the reopen sees a
  // single line, not two.
  EXPECT_EQ(input.takeTranscript(), L"\nDatabase: C:\\Supporto\\Zavotrek.mdb\n");
  // Counting the two inserted rows proves the connection reached the table and not just the file.
  const _variant_t rows = connection->Execute(L"SELECT COUNT(*) FROM ZNT", nullptr, adCmdText)->Collect[0L];
  EXPECT_EQ(static_cast<long>(rows), 2);

  // Handed to other components, the connection string does not carry the password.
  const _bstr_t text = connection->ConnectionString;
  EXPECT_THAT(std::wstring(static_cast<const wchar_t*>(text)), Not(HasSubstr(kPassword)));

  // Open already: closed and opened again, and said once more.
  EXPECT_TRUE(OpenZoneDatabase(connection));
  EXPECT_EQ(input.takeTranscript(), L"\nDatabase: C:\\Supporto\\Zavotrek.mdb\n");
}

// No database was created, so nothing stands on the support path.
TEST_F(ZoneDatabase, AMissingFileIsABoxAndFalse) {
  // The script supplies the answer for the warning box this case shows. Cases that show no box run
  // with an empty script.
  ScriptedInput input{L"@ok"};
  _ConnectionPtr connection = newConnection();
  EXPECT_FALSE(OpenZoneDatabase(connection));
  EXPECT_EQ(connection->State, adStateClosed);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"--- Zavotrek [avviso] ---"));
  EXPECT_THAT(shown, HasSubstr(L"Il database 'Zavotrek.mdb' non è disponibile."));
  // The path line is printed only after a successful open, so a missing file must not produce it.
  EXPECT_THAT(shown, Not(HasSubstr(L"Database:")));
}

// The database exists, but the key file holds a different password.
TEST_F(ZoneDatabase, ARefusedPasswordIsTheInvalidDatabaseBox) {
  createZoneTable();
  writeKeyFile("AltraChiave\n");
  ScriptedInput input{L"@ok"};
  _ConnectionPtr connection = newConnection();
  EXPECT_FALSE(OpenZoneDatabase(connection));
  EXPECT_EQ(connection->State, adStateClosed);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"--- Zavotrek [errore] ---"));
  EXPECT_THAT(shown, HasSubstr(L"Database non valido."));
  // The rejected key text must not leak into the box either.
  EXPECT_THAT(shown, Not(HasSubstr(L"AltraChiave")));
}

// A file that exists but is not a database is neither "missing" nor "refused". The COM error
// propagates to the caller, and only its code is printed, with no box.
TEST_F(ZoneDatabase, OtherFailuresPrintTheCodeAndAreThrown) {
  // The prefix's drive_c folder is what the program sees as C:\, so this file is
  // C:\Supporto\Zavotrek.mdb.
  std::ofstream(prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb") << "Standard Jet DB, ma non proprio.\n";
  ScriptedInput input{};
  _ConnectionPtr connection = newConnection();
  const RaisedComError error = raisedBy([&] { OpenZoneDatabase(connection); });
  EXPECT_EQ(error.hr, E_FAIL);
  EXPECT_EQ(error.description, L"Unrecognized database format 'C:\\Supporto\\Zavotrek.mdb'.");
  // 0x80004005 is the value of E_FAIL, the hr checked above.
  EXPECT_EQ(input.transcript(), L"*** hr=0x80004005\n");
}

// What stands at the key file's place.
enum class KeyFile { None, Text, Fifo, Folder };

// One row of the password table: what the database, the environment variable and the key-file
// place hold, and the expected outcome.
struct PasswordCase {
  const char* name;
  const wchar_t* stored;    // the database's password; null: none
  const wchar_t* variable;  // ZAVOTREK_DB_PASSWORD; null: not set
  KeyFile keyFile;
  const char* keyText;  // for KeyFile::Text
  // Permission bits given to the key file or FIFO. For example, 0644 lets group and others read
  // it.
  mode_t keyMode;
  bool opens;
  const wchar_t* warning;  // a line before the outcome; null: none
  const wchar_t* problem;  // the box's line after "Database non valido."; null: none
};

// Prints only the case name, so failure messages name the row instead of dumping the struct's
// bytes.
void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }

class Passwords : public ZoneDatabase, public testing::WithParamInterface<PasswordCase> {
 protected:
  // Puts at the key file's place what the case asks for. KeyFile::None leaves the place empty.
  void makeKeyFile(const PasswordCase& c) {
    const std::filesystem::path file = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.key";
    switch (c.keyFile) {
      case KeyFile::None: return;
      case KeyFile::Text: writeKeyFile(c.keyText, c.keyMode); return;
      // A named pipe at the key path. The table expects it to be treated as no key file at all
      // (kNoPasswordSet, with no warning) rather than being read.
      case KeyFile::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), c.keyMode), 0); return;
      case KeyFile::Folder: std::filesystem::create_directories(file); return;
    }
  }
};

// The order matters: the database is made with the case's stored password first, then the variable
// and key file are set, and only then is the output captured.
TEST_P(Passwords, ComeFromTheVariableElseAPrivateKeyFile) {
  const PasswordCase& c = GetParam();
  createZoneTable(c.stored);
  // The variable is set only when the case gives one.
  if (c.variable) SetEnvironmentVariableW(kPasswordVariable, c.variable);
  makeKeyFile(c);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(OpenZoneDatabase(newConnection()), c.opens);
  const std::wstring shown = input.transcript();
  // On success the transcript has the path line; on failure it has the error box.
  EXPECT_THAT(shown, HasSubstr(c.opens ? L"Database: " : L"Database non valido."));
  if (c.warning) {
    EXPECT_THAT(shown, HasSubstr(std::wstring(L"*** C:\\Supporto\\Zavotrek.key ") + c.warning + L": key ignored.\n"));
  } else {
    // When no warning is expected, no line starting with "***" may appear at all.
    EXPECT_THAT(shown, Not(HasSubstr(L"***")));
  }
  if (!c.opens) {
    // With no problem line, "Database non valido." must be followed directly by "Pulsanti:".
    const std::wstring problemLine = c.problem ? std::wstring(c.problem) + L"\n" : std::wstring();
    EXPECT_THAT(shown, HasSubstr(L"Database non valido.\n" + problemLine + L"Pulsanti:"));
  }
  // The password is never shown, whichever way it came.
  EXPECT_THAT(shown, Not(HasSubstr(kPassword)));
}

// The key followed by a newline. The "keyFile" case opens with it, so the trailing newline is not
// taken as part of the password.
constexpr const char* kKey = "ZONEPROVAKQWXJT\n";
// Neither the variable nor a key file (a file that is not a regular one is not taken as one).
constexpr const wchar_t* kNoPasswordSet =
    L"La password del database non è impostata: la variabile d'ambiente ZAVOTREK_DB_PASSWORD non è "
    L"impostata e sul percorso di ricerca non c'è un file di chiave \"Zavotrek.key\" (un file normale).";

// Each row is traced by the test above. For example, in "variableWinsOverTheKeyFile" a wrong
// variable and a correct key file fail to open, so the variable takes precedence. In
// "keyFileReadableByOthers", mode 0644 triggers the warning and the key is not used.
INSTANTIATE_TEST_SUITE_P(
    Table, Passwords,
    testing::Values(
        PasswordCase{"keyFile", kPassword, nullptr, KeyFile::Text, kKey, 0600, true, nullptr, nullptr},
        PasswordCase{"variable", kPassword, kPassword, KeyFile::None, nullptr, 0600, true, nullptr, nullptr},
        PasswordCase{"variableWinsOverTheKeyFile", kPassword, L"Sbagliata", KeyFile::Text, kKey, 0600, false, nullptr,
                     nullptr},
        PasswordCase{
            "keyFileReadableByOthers", kPassword, nullptr, KeyFile::Text, kKey, 0644, false,
            L"can be read by group or others",
            L"Il file di chiave della password del database \"C:\\Supporto\\Zavotrek.key\" è leggibile da altri "
            L"utenti: non è stato usato."},
        PasswordCase{"keyFileWithoutAKey", kPassword, nullptr, KeyFile::Text, "\n", 0600, false, L"holds no valid key",
                     L"Il file di chiave della password del database \"C:\\Supporto\\Zavotrek.key\" non contiene una "
                     L"password valida."},
        PasswordCase{"keyFileIsAFifo", kPassword, nullptr, KeyFile::Fifo, nullptr, 0600, false, nullptr,
                     kNoPasswordSet},
        PasswordCase{"keyFileIsAFolder", kPassword, nullptr, KeyFile::Folder, nullptr, 0600, false, nullptr,
                     kNoPasswordSet},
        PasswordCase{"noPasswordAnywhere", kPassword, nullptr, KeyFile::None, nullptr, 0600, false, nullptr,
                     kNoPasswordSet},
        PasswordCase{"databaseWithoutPasswordOpensWithAny", nullptr, L"Qualsiasi", KeyFile::None, nullptr, 0600, true,
                     nullptr, nullptr},
        PasswordCase{"databaseWithoutPasswordOpensWithNone", nullptr, nullptr, KeyFile::None, nullptr, 0600, true,
                     nullptr, nullptr}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

// Mode 0200 lets the owner write but not read, so the key cannot be read and opening fails.
TEST_F(ZoneDatabase, AKeyFileThatCannotBeReadIsIgnoredWithAWarning) {
  // The superuser can read the file despite 0200, so the case would not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  createZoneTable();
  writeKeyFile("ZONEPROVAKQWXJT\n", 0200);
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(OpenZoneDatabase(newConnection()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** C:\\Supporto\\Zavotrek.key cannot be read: key ignored.\n"));
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"Database non valido.\nIl file di chiave della password del database "
                        L"\"C:\\Supporto\\Zavotrek.key\" non si può leggere o non è un file normale."));
}

// One quiet typed read: the zone row, the column and the VARTYPE asked for, whether the read
// should succeed, and the double expected for VT_R8.
struct FieldCase {
  const char* name;
  const wchar_t* zone;
  const wchar_t* column;
  VARTYPE type;
  bool read;
  double value;  // when read as VT_R8
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldVariants : public ZoneDatabase, public testing::WithParamInterface<FieldCase> {};

// The database has no password, so the fixture opens it directly, without OpenZoneDatabase.
TEST_P(FieldVariants, ReadQuietly) {
  const FieldCase& c = GetParam();
  createZoneTable(nullptr);
  _ConnectionPtr connection = openDirectly();
  const std::wstring sql = std::wstring(L"SELECT * FROM ZNT WHERE Zona = '") + c.zone + L"'";
  _RecordsetPtr recordset = query(connection, sql.c_str());
  ScriptedInput input{};
  // Prefilled so that a successful read must replace the value's type and content.
  _variant_t value(L"prima");
  EXPECT_EQ(GetFieldVariant(recordset, c.column, value, c.type), c.read);
  if (c.read) {
    ASSERT_EQ(value.vt, c.type);
    if (c.type == VT_R8) {
      EXPECT_DOUBLE_EQ(value.dblVal, c.value);
    }
  }
  // Every case, including the failed reads, must print nothing.
  EXPECT_EQ(input.transcript(), L"");
}

// Column names match without regard to case ("dfs1u" reads DFS1U). Text '2.5' converts to 2.5. A
// NULL, the text 'alto' and a missing column each return false. Zero counts as a real value.
INSTANTIATE_TEST_SUITE_P(Table, FieldVariants,
                         testing::Values(FieldCase{"number", L"B1", L"ScalaBloccoU", VT_R8, true, 0.5},
                                         FieldCase{"zeroIsAValue", L"E1", L"ScalaBloccoU", VT_R8, true, 0.0},
                                         FieldCase{"nameWithoutCase", L"E1", L"dfs1u", VT_R8, true, 1.0},
                                         FieldCase{"textThatIsANumber", L"B1", L"Nota", VT_R8, true, 2.5},
                                         FieldCase{"numberAsText", L"B1", L"ScalaBloccoU", VT_BSTR, true, 0},
                                         FieldCase{"null", L"B1", L"DFS1U", VT_R8, false, 0},
                                         FieldCase{"notANumber", L"E1", L"Nota", VT_R8, false, 0},
                                         FieldCase{"missingColumn", L"B1", L"TipoLineaScalaU", VT_R8, false, 0}),
                         [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duvrak::test
