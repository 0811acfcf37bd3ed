// What the prefix setup installs for the zone database, checked in-process on a prefix made by
// scripts/make-prefix: the module opens the sample database through the host's support path with
// the installed key, the table has the zone record's columns and sample zones of every kind, and
// every linetype, pattern and block the table names is installed and readable (the block drawings
// by dxflib, as an independent reader).
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <sys/stat.h>
#include <utime.h>

#include <map>
#include <set>

#include "DvDatabase.h"
#include "InProcessHost.h"
#include "ZoneDatabase.h"
#include "duvrak/CaseFold.h"
#include "duvrak/HatchPatternFile.h"
#include "duvrak/Transcript.h"
#include "duvrak/Utf.h"

namespace {

using namespace duvrak::e2e;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// This is the family folder the host sees as C:\Program Files\Qvx\Duvrak, where the database, key,
// linetypes, patterns and block drawings are installed.
fs::path familyFolder(const fs::path& prefix) { return prefix / "drive_c" / "Program Files" / "Qvx" / "Duvrak"; }

// The names of the linetypes of a .lin text.
std::set<std::wstring> linetypeNames(const std::string& text) {
  // Kept in a set, so a linetype defined twice appears once.
  std::set<std::wstring> names;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A definition header starts with "*" and its name runs up to the first comma, so
    // "*ZV_CONFINE,..." gives ZV_CONFINE. Without a comma, find returns npos and the whole rest of
    // the line is taken.
    if (line.starts_with("*")) names.insert(duvrak::fromUtf8(line.substr(1, line.find(',') - 1)));
  }
  return names;
}

// A block drawing as dxflib reads it: the entities of model space and the tags of its attribute
// definitions (which dxflib hands over only as group codes).
class BlockDrawing : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addArc(const DL_ArcData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  // Every group code passes through here. Code 0 starts an entity, and an ATTDEF is counted and
  // turns on collection of its code-2 tag until the next code 0. Code 9 names a header variable,
  // and the code-1 value that follows it is the $ACADVER version.
  void processCodeValuePair(unsigned int code, const std::string& value) override {
    if (code == 0) {
      inAttributeDefinition = value == "ATTDEF";
      if (inAttributeDefinition) ++entities;
    } else if (code == 2 && inAttributeDefinition) {
      tags.push_back(value);
    } else if (code == 1 && lastCode == 9 && lastValue == "$ACADVER") {
      version = value;
    }
    // lastValue changes only on a code 9, so it still names the variable when its value arrives.
    if (code == 9) lastValue = value;
    lastCode = code;
  }

  // Lines, arcs, circles, polylines and attribute definitions, wherever dxflib reports them.
  int entities = 0;
  std::vector<std::string> tags;
  std::string version;

 private:
  bool inAttributeDefinition = false;
  unsigned lastCode = 0;
  std::string lastValue;
};

// One zone of the table, as far as these checks need it.
struct Zone {
  std::wstring kind;
  bool attributesRequired = false;
  std::wstring block;
  std::wstring linetype;
  std::vector<std::wstring> patterns;
  // Colours come from ColoreBlocco and TipoLineaColore when they are not empty, and from COLn for
  // each filled PATn.
  std::vector<std::wstring> colours;
};

class ZoneDatabaseInstall : public InProcessHost {
 protected:
  // The installed database, opened as a command opens it.
  static _ConnectionPtr openZoneDatabase() {
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
    EXPECT_TRUE(OpenZoneDatabase(connection));
    return connection;
  }

  static std::vector<Zone> zones(const _ConnectionPtr& connection) {
    std::vector<Zone> zones;
    // Rows are ordered by code, so the vector's order is the same on every read.
    _RecordsetPtr rows = connection->Execute(L"SELECT * FROM [ZNT] ORDER BY Zona", nullptr, adCmdText);
    while (!rows->adoEOF) {
      Zone zone;
      CString text;
      DvGetFieldString(rows, L"Tipologia", text);
      zone.kind = text.GetString();
      DvGetFieldBool(rows, L"AttReq", zone.attributesRequired);
      DvGetFieldString(rows, L"NomeBlocco", text);
      zone.block = text.GetString();
      DvGetFieldString(rows, L"TipoLinea", text);
      zone.linetype = text.GetString();
      for (const wchar_t* column : {L"ColoreBlocco", L"TipoLineaColore"}) {
        DvGetFieldString(rows, column, text);
        if (!text.IsEmpty()) zone.colours.emplace_back(text.GetString());
      }
      // Up to five pattern slots. An empty PATn skips its COLn as well, so patterns and pattern
      // colours stay paired.
      for (int n = 1; n <= 5; ++n) {
        DvGetFieldString(rows, (L"PAT" + std::to_wstring(n)).c_str(), text);
        if (text.IsEmpty()) continue;
        zone.patterns.emplace_back(text.GetString());
        DvGetFieldString(rows, (L"COL" + std::to_wstring(n)).c_str(), text);
        zone.colours.emplace_back(text.GetString());
      }
      zones.push_back(std::move(zone));
      rows->MoveNext();
    }
    return zones;
  }
};

// The key must be readable and writable by its owner only (mode 0600). Each ADO ProgID must have a
// CLSID key in the machine registry file the setup wrote.
TEST_F(ZoneDatabaseInstall, TheSetupInstallsTheDatabaseAPrivateKeyAndTheAdoClasses) {
  const fs::path family = familyFolder(prefix_);
  EXPECT_TRUE(fs::is_regular_file(family / "Zavotrek.mdb"));
  struct stat key {};
  ASSERT_EQ(::stat((family / "Zavotrek.key").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);
  const std::string machine = readFile(prefix_ / "registry" / "HKLM.reg");
  for (const char* progId : {"ADODB.Connection", "ADODB.Recordset", "ADODB.Command"})
    EXPECT_THAT(machine, HasSubstr(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\") + progId + "\\CLSID]"));
}

TEST_F(ZoneDatabaseInstall, TheModuleOpensTheInstalledDatabaseWithTheInstalledKey) {
  duvrak::TranscriptCapture transcript;
  _ConnectionPtr connection = openZoneDatabase();
  // Opening prints exactly one line naming the installed file, so a fallback to another database
  // would show here.
  EXPECT_EQ(transcript.text(), L"\nDatabase: C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.mdb\n");

  CStringArray names;
  DvGetTableNames(connection, names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[0].GetString(), L"ZNT");
  EXPECT_STREQ(names[1].GetString(), L"ZNT_Variante");

  // Every column of the zone record, the user factors included; the variant has no user factors.
  std::vector<std::wstring> columns = {
      L"Zona",           L"Descrizione", L"Tipologia",         L"Shape",          L"Sistema",
      L"SottoSistema",   L"AttReq",      L"NomeBlocco",        L"ScalaBlocco",    L"ScalaBloccoU",
      L"ColoreBlocco",   L"TipoLinea",   L"TipoLineaSpessore", L"TipoLineaScala", L"TipoLineaColore",
      L"TipoLineaScalaU"};
  // PAT, COL, ALFA and DFS for slots 1 to 5, then DFS1U to DFS5U. Every column ending in "U" is a
  // user factor, which the variant table must lack.
  for (const wchar_t* group : {L"PAT", L"COL", L"ALFA", L"DFS"})
    for (int n = 1; n <= 5; ++n) columns.push_back(group + std::to_wstring(n));
  for (int n = 1; n <= 5; ++n) columns.push_back(L"DFS" + std::to_wstring(n) + L"U");
  for (const std::wstring& column : columns) {
    EXPECT_TRUE(DvTableHasField(connection, L"ZNT", column.c_str())) << testing::PrintToString(column);
    EXPECT_EQ(DvTableHasField(connection, L"ZNT_Variante", column.c_str()), !column.ends_with(L"U"))
        << testing::PrintToString(column);
  }

  // A code with a quote, found through a bound value.
  _CommandPtr command;
  // The code holds an apostrophe and is bound as a parameter of up to 50 wide characters, so
  // nothing in the statement text has to be escaped.
  ASSERT_EQ(command.CreateInstance(L"ADODB.Command"), S_OK);
  command->ActiveConnection = connection;
  command->CommandText = L"SELECT Descrizione FROM [ZNT] WHERE Zona = ?";
  command->Parameters->Append(command->CreateParameter(L"zona", adVarWChar, adParamInput, 50, L"e3_ca'rossa"));
  _RecordsetPtr found = command->Execute(nullptr, nullptr, adCmdText);
  ASSERT_FALSE(found->adoEOF);
  CString description;
  DvGetFieldString(found, L"Descrizione", description);
  EXPECT_STREQ(description.GetString(), L"Nucleo rurale di Ca' Rossa");
  connection->Close();
}

// Exactly three kinds (P, L, N) with minimum counts, at least three distinct systems, and per
// kind: 1 to 3 patterns for polygonal zones, a block for point zones, a ZV_ linetype for linear
// zones. Every colour must parse.
TEST_F(ZoneDatabaseInstall, TheSampleZonesAreOfEveryKindInSeveralSystems) {
  _ConnectionPtr connection = openZoneDatabase();
  const std::vector<Zone> all = zones(connection);
  EXPECT_GE(all.size(), 40u);
  std::map<std::wstring, int> kinds;
  for (const Zone& zone : all) ++kinds[zone.kind];
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_GE(kinds[L"P"], 20);
  EXPECT_GE(kinds[L"L"], 5);
  EXPECT_GE(kinds[L"N"], 3);
  _RecordsetPtr systems = connection->Execute(L"SELECT DISTINCT Sistema FROM [ZNT]", nullptr, adCmdText);
  int systemCount = 0;
  for (; !systems->adoEOF; systems->MoveNext()) ++systemCount;
  EXPECT_GE(systemCount, 3);
  for (const Zone& zone : all) {
    if (zone.kind == L"P") {
      EXPECT_GE(zone.patterns.size(), 1u);
      EXPECT_LE(zone.patterns.size(), 3u);
    }
    if (zone.kind == L"N") {
      EXPECT_FALSE(zone.block.empty());
    }
    if (zone.kind == L"L") {
      EXPECT_TRUE(zone.linetype.starts_with(L"ZV_"));
    }
    for (const std::wstring& colour : zone.colours) {
      AcCmColor parsed;
      EXPECT_TRUE(DvColorFromName(parsed, colour.c_str())) << testing::PrintToString(colour);
    }
  }
  connection->Close();
}

// CONTINUOUS is built in and needs no .lin entry. A pattern missing from the host's acad.pat must
// be in its own <pattern>.pat in the family folder; the first unreadable file stops the test with
// its line and reason. Each named block needs a readable <block>.dxf.
TEST_F(ZoneDatabaseInstall, EveryLinetypePatternAndBlockTheTableNamesIsInstalled) {
  const fs::path family = familyFolder(prefix_);
  const std::set<std::wstring> linetypes = linetypeNames(readFile(family / "Zavotrek.lin"));
  duvrak::HatchPatternFile catalogue;
  ASSERT_EQ(catalogue.read((std::wstring(kInstalledHostFolder) + L"\\acad.pat").c_str()), Acad::eOk);

  _ConnectionPtr connection = openZoneDatabase();
  for (const Zone& zone : zones(connection)) {
    if (!zone.linetype.empty() && !duvrak::equalNoCase(zone.linetype, L"CONTINUOUS")) {
      EXPECT_THAT(linetypes, Contains(zone.linetype));
    }
    for (const std::wstring& pattern : zone.patterns) {
      if (catalogue.find(pattern)) continue;
      duvrak::HatchPatternFile own;
      duvrak::HatchPatternFileError error;
      const std::wstring path = L"C:\\Program Files\\Qvx\\Duvrak\\" + pattern + L".pat";
      ASSERT_EQ(own.read(path, &error), Acad::eOk)
          << testing::PrintToString(path) << " line " << error.line << ": " << testing::PrintToString(error.reason);
      EXPECT_NE(own.find(pattern), nullptr) << testing::PrintToString(pattern);
    }
    if (zone.block.empty()) continue;
    const fs::path drawing = family / (duvrak::toUtf8(zone.block) + ".dxf");
    BlockDrawing read;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(drawing.string(), &read)) << drawing;
    // AC1015 is the $ACADVER value every block drawing must carry.
    EXPECT_EQ(read.version, "AC1015") << drawing;
    EXPECT_GT(read.entities, 0) << drawing;
    // A block whose attributes are required has attribute definitions to fill in.
    if (zone.attributesRequired) {
      // A zone with AttReq set must have at least one attribute tag in its block drawing.
      EXPECT_FALSE(read.tags.empty()) << drawing;
    }
  }
  connection->Close();
}

// The tags must come in this order, ZONA first.
TEST_F(ZoneDatabaseInstall, TheCentroidBlockAsksForTheZoneAndItsIndex) {
  BlockDrawing read;
  DL_Dxf dxf;
  ASSERT_TRUE(dxf.in((familyFolder(prefix_) / "CENTROIDE.dxf").string(), &read));
  EXPECT_THAT(read.tags, ElementsAre("ZONA", "INDICE"));
}

// The database is made to look older than the seed, and the setup is run again on the same prefix.
// It must leave exactly one Zavotrek.mdb.*.bak holding the old bytes, and a rebuilt database newer
// than that backup.
TEST_F(ZoneDatabaseInstall, ANewerSeedRebuildsTheDatabaseAndKeepsTheOldOne) {
  const fs::path database = familyFolder(prefix_) / "Zavotrek.mdb";
  const std::string before = readFile(database);
  const utimbuf longAgo{946684800, 946684800};  // 2000-01-01: the seed is newer
  ASSERT_EQ(::utime(database.c_str(), &longAgo), 0);
  const std::string setup = "DUVRAK_BUILD_DIR=" + quoted(DUVRAK_BUILD_DIR) + " " +
                            quoted(fs::path(DUVRAK_SOURCE_DIR) / "scripts" / "make-prefix") + " --with-family-path " +
                            quoted(prefix_) + " >/dev/null";
  ASSERT_EQ(exitStatus(setup), 0);
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(familyFolder(prefix_)))
    if (entry.path().filename().string().starts_with("Zavotrek.mdb.") && entry.path().extension() == ".bak")
      kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept.front()), before);
  EXPECT_GT(fs::last_write_time(database), fs::last_write_time(kept.front()));
  // The backups are removed, so the prefix keeps no extra files.
  for (const fs::path& file : kept) fs::remove(file);

  // The rebuilt database opens with the installed key.
  openZoneDatabase()->Close();
}

}  // namespace
