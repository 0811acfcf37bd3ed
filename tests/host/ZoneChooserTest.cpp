// The zone chooser on a zone table of its own and a host in-process: what it shows when it opens,
// the kind, system and subsystem filters, the sort clicks with their arrows, the centroid box, the
// insertions it dispatches by kind (really drawn), the refused kind mismatch, OSMODE during a
// polygonal insertion, the status texts, the settings it stores, a table it cannot read, replace
// mode and its zone query, and the IDOK command no control sends.
#include "ZoneChooserDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "DocData.h"
#include "DvModuleResources.h"
#include "DvSysVars.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "ZoneEntities.h"
#include "ZoneHostFixture.h"
#include "adscodes.h"
#include "duvrak/BeepLog.h"
#include "duvrak/ComClasses.h"
#include "winprofile.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// createZoneTable makes this file under the prefix's drive_c/Supporto folder, and the connection
// opens it through the host's C: path.
constexpr const wchar_t* kDatabasePath = L"C:\\Supporto\\Zavotrek.mdb";
// The constructor writes this file with only its section header, so a key that iniValue finds
// later was written by the dialog.
constexpr const wchar_t* kIniPath = L"C:\\Program Files\\CADHost 2012\\Zavotrek.ini";
constexpr const wchar_t* kSection = L"Zavotrek";

// Only the first nine columns get values in createZoneTable. Line types, patterns, colours, angles
// and the DFS columns stay NULL in every row.
constexpr const wchar_t* kZoneColumns =
    L"(Zona TEXT(50), Descrizione TEXT(255), Tipologia TEXT(1), Shape TEXT(50), Sistema TEXT(100), "
    L"SottoSistema TEXT(100), AttReq YESNO, NomeBlocco TEXT(50), ScalaBlocco DOUBLE, ColoreBlocco TEXT(30), "
    L"TipoLinea TEXT(50), TipoLineaSpessore DOUBLE, TipoLineaScala DOUBLE, TipoLineaColore TEXT(30), "
    L"PAT1 TEXT(50), PAT2 TEXT(50), PAT3 TEXT(50), PAT4 TEXT(50), PAT5 TEXT(50), "
    L"COL1 TEXT(30), COL2 TEXT(30), COL3 TEXT(30), COL4 TEXT(30), COL5 TEXT(30), "
    L"ALFA1 DOUBLE, ALFA2 DOUBLE, ALFA3 DOUBLE, ALFA4 DOUBLE, ALFA5 DOUBLE, "
    L"DFS1 DOUBLE, DFS2 DOUBLE, DFS3 DOUBLE, DFS4 DOUBLE, DFS5 DOUBLE)";

// Polygonal: A2 without block, B1 with one, C3 with one whose attributes are required, R4 in a
// system whose name holds an apostrophe. Linear: L1. Point: N1 and N2, the block POZZO.
constexpr const wchar_t* kZoneRows[] = {
    L"('A2', 'Area agricola', 'P', 'USO_SUOLO', 'Ambientale', 'Agricolo', 0, NULL, 1)",
    L"('B1', 'Bosco', 'P', 'USO_SUOLO', 'Ambientale', 'Verde', 0, 'CENTROIDE', 1)",
    L"('C3', 'Cimitero', 'P', 'SERVIZI', 'Servizi', 'Cimiteri', -1, 'CENTROIDE', 1)",
    L"('R4', 'Acquedotto', 'P', 'RETI', 'Rete d''acqua', 'Adduzione', 0, 'CENTROIDE', 1)",
    L"('L1', 'Fosso', 'L', 'IDRO', 'Idrografia', 'Fossi', 0, NULL, 1)",
    L"('N1', 'Pozzo', 'N', 'RETI', 'Rete d''acqua', 'Pozzi', 0, 'POZZO', 1)",
    L"('N2', 'Fontana', 'N', 'ARREDO', 'Arredo', 'Fontane', 0, 'POZZO', 1)",
};

// The controls of one "@show" of the dialog: the line of each control (a list view's or combo
// box's rows included), by id.
class DialogSnapshot {
 public:
  explicit DialogSnapshot(const std::wstring& block) : block_(block) {}

  const std::wstring& text() const { return block_; }

  // The control's lines ("[id] ..." and the rows below it).
  std::wstring control(int id) const {
    // The search starts at the newline and the two-space indent, so it matches a control's header
    // line and never an id inside a row's text. The block ends at the next control header, so the
    // four-space row lines stay with their control. control(2026) returns its "  [2026] ..." line
    // and its "    #" rows.
    const std::wstring start = L"\n  [" + std::to_wstring(id) + L"] ";
    const size_t at = block_.find(start);
    // An id that is not shown gives an empty string, so rows() returns no rows and row() returns
    // an empty line.
    if (at == std::wstring::npos) return {};
    const size_t end = block_.find(L"\n  [", at + 1);
    return block_.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
  }

  // The first column of each row of a list view, or the text of each row of a combo box.
  std::vector<std::wstring> rows(int id) const {
    std::vector<std::wstring> texts;
    std::wistringstream lines(control(id));
    std::wstring line;
    while (std::getline(lines, line)) {
      // Only row lines ("    #...") count, which excludes the control's own header line.
      if (line.rfind(L"    #", 0) != 0) continue;
      // The text between the first two double quotes on a row is its first column, such as "B1" in
      // a zone row.
      const size_t open = line.find(L'"');
      const size_t close = line.find(L'"', open + 1);
      texts.push_back(line.substr(open + 1, close - open - 1));
    }
    return texts;
  }

  // The line of the list view or combo box row that shows the text.
  std::wstring row(int id, const std::wstring& text) const {
    std::wistringstream lines(control(id));
    std::wstring line;
    while (std::getline(lines, line)) {
      // The quoted text may sit in any column, and the first matching row is returned. Tests then
      // look on that line for " *" (the current item of a combo box) or "selezionata" (a selected
      // row).
      if (line.rfind(L"    #", 0) == 0 && line.find(L"\"" + text + L"\"") != std::wstring::npos) return line;
    }
    return {};
  }

 private:
  std::wstring block_;
};

// Every description of the chooser in a transcript (at its opening and at each "@show"), in order:
// the heading and the indented lines below it.
std::vector<DialogSnapshot> snapshotsIn(const std::wstring& transcript) {
  // A heading that starts with `Dialogo "` and ends with " (140)" opens a block. Lines indented by
  // two spaces are added to it, and the first other line closes it. The replace-mode heading
  // passes the same test.
  std::vector<DialogSnapshot> snapshots;
  std::wistringstream lines(transcript);
  std::wstring line;
  std::optional<std::wstring> block;
  while (std::getline(lines, line)) {
    if (block && line.rfind(L"  ", 0) == 0) {
      *block += L"\n" + line;
      continue;
    }
    // The line that closed a block may itself be a new heading, so it is checked after the block
    // is stored.
    if (block) snapshots.emplace_back(*block);
    block.reset();
    if (line.rfind(L"Dialogo \"", 0) == 0 && line.ends_with(L" (140)")) block = L"\n" + line;
  }
  // The transcript can end inside a block, which is kept as well.
  if (block) snapshots.emplace_back(*block);
  return snapshots;
}

struct ChooserRun {
  // The value DoModal returns: IDOK, or IDCANCEL when replace mode is cancelled or the first
  // refresh fails.
  INT_PTR result = 0;
  CString zone;
  std::wstring transcript;
  std::optional<DialogSnapshot> opened;  // as the dialog opened
  std::vector<DialogSnapshot> shown;     // at each "@show"
};

// Before startHost, the constructor registers the ADODB ProgIDs, makes the folders and the ini
// file, creates ZNT and empties the stored settings. After startHost it takes the current
// document, sets scale 500 and table ZNT, and adds the blocks POZZO and CENTROIDE that the zones
// name.
class ZoneChooser : public ZoneHostFixture {
 protected:
  // The module is attached once for the whole suite and detached after its last test.
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  ZoneChooser() {
    // Registering the ProgIDs lets CreateInstance by name in connection() resolve to these
    // classes.
    EXPECT_EQ(com::registerProgId(L"ADODB.Connection", __uuidof(Connection)), ERROR_SUCCESS);
    EXPECT_EQ(com::registerProgId(L"ADODB.Recordset", __uuidof(Recordset)), ERROR_SUCCESS);
    prefix_.makeFolder("drive_c/Supporto");
    prefix_.writeFile("drive_c/Program Files/CADHost 2012/Zavotrek.ini", "[Zavotrek]\n");
    createZoneTable(L"ZNT");
    // The settings as a first run finds them: nothing stored.
    g_globVar.setString(kSection, L"Sistema", L"");
    g_globVar.setString(kSection, L"SottoSistema", L"");
    // themeOnStart "P" opens on polygonal zones, and inserCentr 1 shows the centroid box checked
    // at opening.
    g_globVar.setString(kSection, L"themeOnStart", L"P");
    g_globVar.setString(kSection, L"boundaryFilterLayer", L"");
    g_globVar.setInt(kSection, L"displayFilter", 0);
    g_globVar.setInt(kSection, L"inserCentr", 1);
    g_globVar.setInt(kSection, L"selectionMethod", 0);

    startHost();
    document_ = CurDocData();
    // The scale appears on the status bar as "Scala 1:500".
    document_->m_scale = 500;
    document_->m_tableName = L"ZNT";
    addBlock(L"POZZO");
    addBlock(L"CENTROIDE");
  }
  ~ZoneChooser() override {
    if (connection_ != nullptr) connection_->Close();
  }

  // The connection opens at the first call and is shared by createZoneTable, execute and every
  // dialog of the test; the destructor closes it.
  _ConnectionPtr connection() {
    if (connection_ == nullptr) {
      EXPECT_EQ(connection_.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
      connection_->Provider = L"Microsoft.Jet.OLEDB.4.0";
      connection_->Properties->Item[L"Data Source"]->Value = kDatabasePath;
      connection_->Properties->Item[L"Jet OLEDB:Database Password"]->Value = L"";
      connection_->Open(L"", L"", L"", adConnectUnspecified);
    }
    return connection_;
  }

  // The zone table `name` with the rows of kZoneRows.
  void createZoneTable(const std::wstring& name) {
    // The file is made once per test, so a later createZoneTable call, such as the one for
    // "$$_Prova", adds a table to the same file.
    if (!databaseMade_) {
      const auto file = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb";
      sqlite3* handle = nullptr;
      sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
      sqlite3_close(handle);
      databaseMade_ = true;
    }
    // The square brackets quote the name, so names such as "$$_Prova" can be used as written.
    const std::wstring table = L"[" + name + L"]";
    execute(L"CREATE TABLE " + table + L" " + kZoneColumns);
    for (const wchar_t* row : kZoneRows) {
      execute(L"INSERT INTO " + table +
              L" (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco) "
              L"VALUES " +
              row);
    }
  }

  // adExecuteNoRecords: the statement returns no recordset.
  void execute(const std::wstring& statement) {
    connection()->Execute(statement.c_str(), nullptr, adCmdText | adExecuteNoRecords);
  }

  struct ZoneEntity {
    std::wstring dxfName;
    std::wstring code;
    // Left at the origin for entities that are not block references.
    AcGePoint3d position;  // of a block reference
  };

  // The model space's entities that carry the zone Xdata.
  std::vector<ZoneEntity> zoneEntities() {
    std::vector<ZoneEntity> found;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db().modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(space->newIterator(raw), Acad::eOk);
    const std::unique_ptr<AcDbBlockTableRecordIterator> iterator(raw);
    for (; !iterator->done(); iterator->step()) {
      AcDbEntity* entity = nullptr;
      if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      CString theme, code;
      if (zavtGetXD(entity, theme, code) == Acad::eOk) {
        ZoneEntity zone{entity->isA()->dxfName(), code.GetString(), {}};
        if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity))
          zone.position = reference->position();
        found.push_back(zone);
      }
      entity->close();
    }
    return found;
  }

  // Runs the chooser on the lines; in replace mode with the zone being replaced and its kind.
  ChooserRun run(std::vector<std::wstring> lines, bool replaceMode = false, const wchar_t* zone = L"", TCHAR kind = 0) {
    ScriptedInput input(std::move(lines));
    // "@show" at a prompt of an insertion notes OSMODE as the insertion sees it.
    input.stream().setModelessHandler([this](const Action& action, bool atCommandPrompt) {
      if (atCommandPrompt || action.verb != ActionVerb::Show) return ModelessOutcome::NotTaken;
      osmodeDuringInsertion_.push_back(DvGetVarInt(L"OSMODE"));
      return ModelessOutcome::Taken;
    });
    ChooserRun result;
    {
      const DvResourceOverride resources;
      CSelezZonaDlg dialog(document_, connection(), replaceMode);
      dialog.m_zona = zone;
      if (kind != 0) dialog.SetTipologia(kind);
      result.result = dialog.DoModal();
      result.zone = dialog.GetZona();
    }
    result.transcript = input.transcript();
    result.shown = snapshotsIn(result.transcript);
    // The first description is the one printed as the dialog opens; the rest follow the "@show"
    // lines in order. If the dialog never opened, opened stays empty.
    if (!result.shown.empty()) {
      result.opened = result.shown.front();
      result.shown.erase(result.shown.begin());
    }
    EXPECT_FALSE(input.nextLine().has_value()) << "every line was taken";
    return result;
  }

  static std::wstring iniValue(const wchar_t* key) {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(kSection, key, L"<none>", value, 256, kIniPath);
    return value;
  }

  CDocData* document_ = nullptr;
  _ConnectionPtr connection_;
  bool databaseMade_ = false;
  std::vector<int> osmodeDuringInsertion_;
};

// --- Opening ---

TEST_F(ZoneChooser, OpensWithoutSettingsOnThePolygonalZonesByCode) {
  // In insert mode, @cancel still ends with IDOK. The opening view shows polygonal zones sorted by
  // code with an ascending arrow on "Zona". Systems and subsystems are sorted behind "*", and "*"
  // is current.
  const ChooserRun chooser = run({L"@cancel"});
  EXPECT_EQ(chooser.result, IDOK) << "closing in insert mode is OK";
  ASSERT_TRUE(chooser.opened.has_value());
  const DialogSnapshot& shown = *chooser.opened;
  EXPECT_THAT(shown.text(), HasSubstr(L"Dialogo \"Zavotrek - Codifica tematismi\" (140)"));
  EXPECT_THAT(shown.control(2029), HasSubstr(L"[x]"));
  EXPECT_THAT(shown.control(2030), HasSubstr(L"[ ]"));
  EXPECT_THAT(shown.rows(2051), ElementsAre(L"*", L"Ambientale", L"Rete d'acqua", L"Servizi"));
  EXPECT_THAT(shown.row(2051, L"*"), HasSubstr(L" *")) << shown.control(2051);
  EXPECT_THAT(shown.rows(2052), ElementsAre(L"*", L"Adduzione", L"Agricolo", L"Cimiteri", L"Verde"));
  EXPECT_THAT(shown.rows(2026), ElementsAre(L"A2", L"B1", L"C3", L"R4"));
  EXPECT_THAT(shown.row(2026, L"B1"), HasSubstr(L"\"Bosco\""));
  EXPECT_THAT(shown.control(2026), HasSubstr(L"\"Zona\""));
  EXPECT_THAT(shown.control(2026), HasSubstr(L"crescente"));
  EXPECT_THAT(shown.control(2026), Not(HasSubstr(L"decrescente")));
  EXPECT_THAT(shown.control(2009), AllOf(HasSubstr(L"[x]"), Not(HasSubstr(L"disabilitato"))));
  EXPECT_THAT(shown.control(2008), AllOf(HasSubstr(L"[ ]"), Not(HasSubstr(L"disabilitato"))));
  EXPECT_THAT(shown.control(2018), HasSubstr(L"Edit \"\""));
  // The status bar's panes: the scale, an empty pane, then the table name.
  EXPECT_THAT(shown.control(1009), HasSubstr(L"| \"Scala 1:500\" | \"\" | \"Tabella: ZNT\""));
  EXPECT_THAT(shown.control(2003), Not(HasSubstr(L"nascosto")));
}

struct ThemeCase {
  const wchar_t* themeOnStart;
  int checkedRadio;
  std::vector<std::wstring> zones;
};

class ZoneChooserTheme : public ZoneChooser, public ::testing::WithParamInterface<ThemeCase> {};

// Only the first letter counts, and only in upper case: "Lineari" gives linear and "N" gives
// point. "lineari", "Xyz" and "" all fall back to polygonal.
TEST_P(ZoneChooserTheme, OnlyTheFirstLetterOfThemeOnStartCounts) {
  g_globVar.setString(kSection, L"themeOnStart", GetParam().themeOnStart);
  const ChooserRun chooser = run({L"@cancel"});
  ASSERT_TRUE(chooser.opened.has_value());
  const DialogSnapshot& shown = *chooser.opened;
  EXPECT_THAT(shown.control(GetParam().checkedRadio), HasSubstr(L"[x]"));
  EXPECT_THAT(shown.rows(2026), ElementsAreArray(GetParam().zones));
  // The centroid box and the boundary-layer edit are enabled only on polygonal zones.
  const bool polygonal = GetParam().checkedRadio == 2029;
  EXPECT_EQ(shown.control(2009).find(L"disabilitato") == std::wstring::npos, polygonal);
  EXPECT_EQ(shown.control(2018).find(L"disabilitato") == std::wstring::npos, polygonal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoneChooserTheme,
                         ::testing::Values(ThemeCase{L"Lineari", 2030, {L"L1"}}, ThemeCase{L"N", 2031, {L"N1", L"N2"}},
                                           ThemeCase{L"Poligonali", 2029, {L"A2", L"B1", L"C3", L"R4"}},
                                           ThemeCase{L"Xyz", 2029, {L"A2", L"B1", L"C3", L"R4"}},
                                           ThemeCase{L"", 2029, {L"A2", L"B1", L"C3", L"R4"}},
                                           ThemeCase{L"lineari", 2029, {L"A2", L"B1", L"C3", L"R4"}}));

// --- Filters and sorting ---

TEST_F(ZoneChooser, ASystemWithAnApostropheFiltersSubsystemsAndZonesAndSurvivesAKindChange) {
  // The system "Rete d'acqua" keeps its apostrophe through the filtering. After the switch to
  // points it stays current and lists only Pozzi and N1. Going back to "*" and choosing Fontane
  // leaves N2.
  const ChooserRun chooser = run({L"@select 2051 Rete d'acqua", L"@show", L"@click 2031", L"@show", L"@select 2051 *",
                                  L"@select 2052 Fontane", L"@show", L"@cancel"});
  ASSERT_EQ(chooser.shown.size(), 3U);
  EXPECT_THAT(chooser.shown[0].rows(2052), ElementsAre(L"*", L"Adduzione"));
  EXPECT_THAT(chooser.shown[0].rows(2026), ElementsAre(L"R4"));
  // The point zones of the same system.
  EXPECT_THAT(chooser.shown[1].row(2051, L"Rete d'acqua"), HasSubstr(L" *"));
  EXPECT_THAT(chooser.shown[1].rows(2052), ElementsAre(L"*", L"Pozzi"));
  EXPECT_THAT(chooser.shown[1].rows(2026), ElementsAre(L"N1"));
  EXPECT_THAT(chooser.shown[2].rows(2026), ElementsAre(L"N2"));
  // A system of "*" is stored as an empty string; the "?" default would show that the key was
  // absent.
  EXPECT_EQ(std::wstring(g_globVar.getString(kSection, L"Sistema", L"?")), L"");
  EXPECT_EQ(std::wstring(g_globVar.getString(kSection, L"SottoSistema", L"?")), L"Fontane");
}

// Ambientale narrows the subsystems to Agricolo and Verde, and Verde then narrows the zones to B1.
TEST_F(ZoneChooser, StoredFiltersAreSelectedWhenTheDialogOpens) {
  g_globVar.setString(kSection, L"Sistema", L"Ambientale");
  g_globVar.setString(kSection, L"SottoSistema", L"Verde");
  const ChooserRun chooser = run({L"@cancel"});
  ASSERT_TRUE(chooser.opened.has_value());
  EXPECT_THAT(chooser.opened->row(2051, L"Ambientale"), HasSubstr(L" *"));
  EXPECT_THAT(chooser.opened->rows(2052), ElementsAre(L"*", L"Agricolo", L"Verde"));
  EXPECT_THAT(chooser.opened->row(2052, L"Verde"), HasSubstr(L" *"));
  EXPECT_THAT(chooser.opened->rows(2026), ElementsAre(L"B1"));
}

// Clicking "Zona" while it is already the ascending sort column reverses the order. Clicking
// another header sorts ascending on that column. By "Descrizione" ascending the order is
// Acquedotto R4, Area agricola A2, Bosco B1, Cimitero C3.
TEST_F(ZoneChooser, HeaderClicksSortByTheDatabaseWithTheArrowOnTheSortColumn) {
  struct Step {
    const wchar_t* click;
    std::vector<std::wstring> zones;
    const wchar_t* zonaHeader;         // how the "Zona" header shows
    const wchar_t* descrizioneHeader;  // and "Descrizione"
  };
  const Step steps[] = {
      {L"@header 2026 Zona", {L"R4", L"C3", L"B1", L"A2"}, L"decrescente", L""},
      {L"@header 2026 Descrizione", {L"R4", L"A2", L"B1", L"C3"}, L"", L"crescente"},
      {L"@header 2026 Descrizione", {L"C3", L"B1", L"A2", L"R4"}, L"", L"decrescente"},
      {L"@header 2026 Zona", {L"A2", L"B1", L"C3", L"R4"}, L"crescente", L""},
  };
  std::vector<std::wstring> lines;
  for (const Step& step : steps) {
    lines.push_back(step.click);
    lines.push_back(L"@show");
  }
  lines.push_back(L"@cancel");
  const ChooserRun chooser = run(lines);
  ASSERT_EQ(chooser.shown.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const DialogSnapshot& shown = chooser.shown[i];
    EXPECT_THAT(shown.rows(2026), ElementsAreArray(steps[i].zones));
    const std::wstring columns = shown.control(2026);
    const size_t zona = columns.find(L"\"Zona\"");
    const size_t descrizione = columns.find(L"\"Descrizione\"");
    const size_t rowsStart = columns.find(L"\n    #");
    ASSERT_NE(zona, std::wstring::npos);
    ASSERT_NE(descrizione, std::wstring::npos);
    // The "Zona" header's text runs up to "Descrizione"; the "Descrizione" header's text runs up
    // to the first row.
    const std::wstring zonaPart = columns.substr(zona, descrizione - zona);
    const std::wstring descrizionePart = columns.substr(descrizione, rowsStart - descrizione);
    for (const auto& [part, expected] :
         {std::pair{zonaPart, steps[i].zonaHeader}, std::pair{descrizionePart, steps[i].descrizioneHeader}}) {
      // An empty expectation means no arrow. Since "decrescente" contains "crescente", a single
      // check excludes both.
      if (expected[0] == L'\0') {
        EXPECT_THAT(part, Not(HasSubstr(L"crescente"))) << part;
      } else {
        // The leading space keeps "crescente" from matching inside "decrescente".
        EXPECT_THAT(part, HasSubstr(std::wstring(L" ") + expected)) << part;
      }
    }
  }
}

// --- The centroid box ---

TEST_F(ZoneChooser, CentroidBoxFollowsTheZonesBlockAndAttributes) {
  // A2 has no block, so the box is disabled and unchecked. C3's AttReq of -1 forces it checked and
  // disabled. B1 leaves it enabled and checked.
  const ChooserRun chooser =
      run({L"@select 2026 A2", L"@show", L"@select 2026 C3", L"@show", L"@select 2026 B1", L"@show", L"@cancel"});
  ASSERT_EQ(chooser.shown.size(), 3U);
  EXPECT_THAT(chooser.shown[0].control(2009), AllOf(HasSubstr(L"disabilitato"), HasSubstr(L"[ ]")))
      << "a zone without block has no centroid";
  EXPECT_THAT(chooser.shown[1].control(2009), AllOf(HasSubstr(L"disabilitato"), HasSubstr(L"[x]")))
      << "a centroid with required attributes";
  EXPECT_THAT(chooser.shown[2].control(2009), AllOf(Not(HasSubstr(L"disabilitato")), HasSubstr(L"[x]")));
  EXPECT_THAT(chooser.shown[2].control(1009), HasSubstr(L"\"Zona: B1\""));
}

// Inserting A2, a zone without block, stores inserCentr as 0. B1 then opens the box unchecked.
TEST_F(ZoneChooser, InsertingAZoneWithoutBlockStoresNoCentroidForTheNextZone) {
  // The insertion asks for its first internal point; Enter ends it at once.
  const ChooserRun chooser = run({L"@select 2026 A2", L"@click 2000", L"", L"@select 2026 B1", L"@show", L"@cancel"});
  EXPECT_THAT(chooser.transcript, HasSubstr(L"Punto interno o [Oggetto]"));
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].control(2009), AllOf(Not(HasSubstr(L"disabilitato")), HasSubstr(L"[ ]")));
  EXPECT_EQ(iniValue(L"inserCentr"), L"0");
}

// --- Insertion ---

TEST_F(ZoneChooser, APointZoneIsInsertedAtTheScriptedPoints) {
  g_globVar.setString(kSection, L"themeOnStart", L"N");
  // Each point inserts one POZZO block, and the empty line ends the insertion.
  const ChooserRun chooser = run({L"@select 2026 N1", L"@click 2000", L"10,20", L"30,40", L"", L"@show", L"@cancel"});
  EXPECT_THAT(chooser.transcript, HasSubstr(L"Posizione blocco"));
  const std::vector<ZoneEntity> zones = zoneEntities();
  ASSERT_EQ(zones.size(), 2U);
  for (const ZoneEntity& zone : zones) {
    EXPECT_EQ(zone.dxfName, L"INSERT");
    EXPECT_EQ(zone.code, L"N1");
  }
  EXPECT_EQ(zones[0].position, AcGePoint3d(10, 20, 0));
  EXPECT_EQ(zones[1].position, AcGePoint3d(30, 40, 0));
  ASSERT_EQ(chooser.shown.size(), 1U);
  // The dialog is hidden during the insertion; after it, no "(nascosto)" precedes the system
  // combo.
  EXPECT_THAT(chooser.shown[0].text(), Not(HasSubstr(L"(nascosto)\n  [2051]"))) << "shown again afterwards";
}

// The rectangle gives the internal point 50,50 a boundary. The "@show" during the prompt records
// OSMODE as 0, and the earlier 33 returns after the insertion.
TEST_F(ZoneChooser, APolygonalZoneIsInsertedByInternalPointWithOsmodeOffMeanwhile) {
  addRectangleOfLines(0, 0, 100, 100);
  ASSERT_EQ(DvSetVarInt(L"OSMODE", 33), RTNORM);
  const ChooserRun chooser = run({L"@select 2026 A2", L"@click 2000", L"@show", L"50,50", L"", L"@cancel"});
  EXPECT_THAT(osmodeDuringInsertion_, ElementsAre(0));
  EXPECT_EQ(DvGetVarInt(L"OSMODE"), 33) << "put back afterwards";
  const std::vector<ZoneEntity> zones = zoneEntities();
  ASSERT_FALSE(zones.empty()) << chooser.transcript;
  EXPECT_EQ(zones[0].dxfName, L"HATCH");
  EXPECT_EQ(zones[0].code, L"A2");
}

// A linear insertion leaves OSMODE at 33 while it prompts.
TEST_F(ZoneChooser, OsmodeStaysForALinearInsertion) {
  g_globVar.setString(kSection, L"themeOnStart", L"L");
  ASSERT_EQ(DvSetVarInt(L"OSMODE", 33), RTNORM);
  run({L"@select 2026 L1", L"@click 2000", L"@show", L"", L"@cancel"});
  EXPECT_THAT(osmodeDuringInsertion_, ElementsAre(33));
}

TEST_F(ZoneChooser, AZoneOfAnotherKindThanChosenIsRefusedAndNothingIsDrawn) {
  // B1 is chosen among the polygonal zones, then the kind becomes linear: B1 stays the current
  // zone, listed nowhere.
  const ChooserRun chooser =
      run({L"@select 2026 B1", L"@click 2030", L"@show", L"@click 2000", L"@answer ok", L"@cancel"});
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].control(1009), HasSubstr(L"\"Zona B1 non trovata\""));
  EXPECT_THAT(chooser.transcript, HasSubstr(L"La zona \"B1\" è di tipo poligonale."));
  EXPECT_THAT(chooser.transcript, HasSubstr(L"lineare"));
  EXPECT_THAT(chooser.transcript, HasSubstr(L"--- Zavotrek [avviso] ---")) << "a warning box";
  EXPECT_THAT(chooser.transcript, Not(HasSubstr(L"Selezionare")));
  EXPECT_THAT(chooser.transcript, Not(HasSubstr(L"nascosto")));
  EXPECT_TRUE(zoneEntities().empty());
}

// Filtering by Arredo hides N1 and the status bar says it is not found, yet the insert button
// still draws the current zone N1.
TEST_F(ZoneChooser, AZoneNotListedIsStillInserted) {
  g_globVar.setString(kSection, L"themeOnStart", L"N");
  const ChooserRun chooser =
      run({L"@select 2026 N1", L"@select 2051 Arredo", L"@show", L"@click 2000", L"5,5", L"", L"@cancel"});
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].rows(2026), ElementsAre(L"N2"));
  EXPECT_THAT(chooser.shown[0].control(1009), HasSubstr(L"\"Zona N1 non trovata\""));
  const std::vector<ZoneEntity> zones = zoneEntities();
  ASSERT_EQ(zones.size(), 1U);
  EXPECT_EQ(zones[0].code, L"N1");
}

// Clicking insert with no zone chosen beeps once with MB_ICONWARNING, writes to the status bar and
// never hides the dialog.
TEST_F(ZoneChooser, NoZoneChosenBeepsAndSaysSoOnTheStatusBar) {
  resetBeepLog();
  const ChooserRun chooser = run({L"@click 2000", L"@show", L"@cancel"});
  EXPECT_EQ(beepCount(), 1U);
  EXPECT_EQ(lastBeepType(), static_cast<UINT>(MB_ICONWARNING));
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].control(1009), HasSubstr(L"| \"Nessuna zona selezionata.\" |"));
  EXPECT_THAT(chooser.transcript, Not(HasSubstr(L"nascosto")));
}

TEST_F(ZoneChooser, UndoTakesBackTheLastInsertion) {
  g_globVar.setString(kSection, L"themeOnStart", L"N");
  // Two insertions of N1, then @click 2003 takes back only the second one, at 30,40.
  run({L"@select 2026 N1", L"@click 2000", L"10,20", L"", L"@click 2000", L"30,40", L"", L"@click 2003", L"@cancel"});
  const std::vector<ZoneEntity> zones = zoneEntities();
  ASSERT_EQ(zones.size(), 1U);
  EXPECT_EQ(zones[0].position, AcGePoint3d(10, 20, 0));
}

// --- Table name ---

TEST_F(ZoneChooser, ATableNameWithTheHiddenPrefixIsShownWithoutIt) {
  // The status bar drops the "$$_" prefix from the table name, and the DELETE leaves only C3
  // listed.
  createZoneTable(L"$$_Prova");
  execute(L"DELETE FROM [$$_Prova] WHERE Zona <> 'C3'");
  document_->m_tableName = L"$$_Prova";
  const ChooserRun chooser = run({L"@cancel"});
  ASSERT_TRUE(chooser.opened.has_value());
  EXPECT_THAT(chooser.opened->control(1009), HasSubstr(L"\"Tabella: Prova\""));
  EXPECT_THAT(chooser.opened->rows(2026), ElementsAre(L"C3"));
}

class ZoneChooserBadTable : public ZoneChooser, public ::testing::WithParamInterface<const wchar_t*> {};

// The table cannot be read at the first refresh; after the box naming
// CSelezZonaDlg::RefreshSistema is answered, the dialog returns IDCANCEL. The cases are a missing
// table and a name that holds a bracket and a semicolon.
TEST_P(ZoneChooserBadTable, AFirstRefreshThatFailsEndsTheDialogAsCancelled) {
  document_->m_tableName = GetParam();
  const ChooserRun chooser = run({L"@answer ok"});
  EXPECT_EQ(chooser.result, IDCANCEL);
  EXPECT_THAT(chooser.transcript, HasSubstr(L"CSelezZonaDlg::RefreshSistema"));
}

INSTANTIATE_TEST_SUITE_P(Names, ZoneChooserBadTable, ::testing::Values(L"Mancante", L"ZNT]; DROP TABLE ZNT"));

// --- Settings ---

TEST_F(ZoneChooser, InsertModeWritesItsSettingsTrimmed) {
  // Spaces around the layer filter are trimmed when it is written. The system and subsystem
  // filters live only in g_globVar, so Sistema never reaches the ini file.
  const ChooserRun chooser = run({L"@set 2018   ZV_*  ", L"@check 2008 1", L"@click 2030", L"@cancel"});
  EXPECT_EQ(chooser.result, IDOK);
  EXPECT_EQ(iniValue(L"themeOnStart"), L"L");
  EXPECT_EQ(iniValue(L"boundaryFilterLayer"), L"ZV_*");
  EXPECT_EQ(iniValue(L"displayFilter"), L"1");
  EXPECT_EQ(iniValue(L"inserCentr"), L"1");
  EXPECT_EQ(iniValue(L"Sistema"), L"<none>") << "the filters stay in the cache";
}

TEST_F(ZoneChooser, ReplaceModeWritesNoSettings) {
  const ChooserRun chooser = run({L"@select 2026 C3", L"@click 2000"}, true, L"B1", L'P');
  EXPECT_EQ(chooser.result, IDOK);
  for (const wchar_t* key : {L"themeOnStart", L"boundaryFilterLayer", L"displayFilter", L"inserCentr"}) {
    EXPECT_EQ(iniValue(key), L"<none>") << key;
  }
}

// --- Replace mode ---

TEST_F(ZoneChooser, ReplaceModeShowsTheZoneBeingReplacedAndOnlyTheChoice) {
  // In replace mode, cancel returns IDCANCEL. "b1" finds row B1 without regard to case. Every
  // kind, filter and setting control is disabled, and control 2003 is hidden.
  const ChooserRun chooser = run({L"@cancel"}, true, L"b1", L'P');
  EXPECT_EQ(chooser.result, IDCANCEL);
  ASSERT_TRUE(chooser.opened.has_value());
  const DialogSnapshot& shown = *chooser.opened;
  EXPECT_THAT(shown.text(), HasSubstr(L"Dialogo \"Zavotrek - Sostituzione zona b1\""));
  EXPECT_THAT(shown.control(2000), HasSubstr(L"\"Sostituisci\""));
  for (int id : {1162, 2029, 2030, 2031, 1163, 2018, 2008, 2009}) {
    EXPECT_THAT(shown.control(id), HasSubstr(L"(disabilitato)")) << id;
  }
  EXPECT_THAT(shown.control(2003), HasSubstr(L"(nascosto)"));
  EXPECT_THAT(shown.row(2026, L"B1"), HasSubstr(L"selezionata")) << "found without regard to case";
  EXPECT_THAT(shown.control(1009), HasSubstr(L"\"Zona: B1\""));
}

struct ReplaceCase {
  std::vector<std::wstring> lines;
  INT_PTR result;
  const wchar_t* zone;
};

class ZoneChooserReplace : public ZoneChooser, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ZoneChooserReplace, EndsWithTheChosenZone) {
  const ChooserRun chooser = run(GetParam().lines, true, L"B1", L'P');
  EXPECT_EQ(chooser.result, GetParam().result);
  EXPECT_EQ(std::wstring(chooser.zone.GetString()), GetParam().zone);
}

// Clicking "Sostituisci" without a new choice keeps B1. After cancelling, GetZona still returns
// the selected C3, together with IDCANCEL.
INSTANTIATE_TEST_SUITE_P(Endings, ZoneChooserReplace,
                         ::testing::Values(ReplaceCase{{L"@select 2026 C3", L"@click 2000"}, IDOK, L"C3"},
                                           ReplaceCase{{L"@dblclick 2026 A2"}, IDOK, L"A2"},
                                           ReplaceCase{{L"@click 2000"}, IDOK, L"B1"},
                                           ReplaceCase{{L"@select 2026 C3", L"@cancel"}, IDCANCEL, L"C3"}));

// The "#" line picks the point zone by its handle. Since it cannot replace a polygonal zone, the
// kind stays polygonal, B1 stays selected, and the @cancel that follows gives IDCANCEL.
TEST_F(ZoneChooser, QueryingAPointZoneWhileReplacingAPolygonalOneIsRefused) {
  const AcDbObjectId pointZone = addPointZone(L"POZZO", L"RETI", L"N1", AcGePoint3d(30, 30, 0));
  const ChooserRun chooser =
      run({L"@click 2002", L"#" + pointZone.handle().text(), L"@answer ok", L"@show", L"@cancel"}, true, L"B1", L'P');
  EXPECT_THAT(chooser.transcript,
              HasSubstr(L"La zona \"N1\" è di tipo puntuale.\nNon è compatibile con la zona da sostituire."));
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].control(2029), HasSubstr(L"[x]"));
  EXPECT_THAT(chooser.shown[0].row(2026, L"B1"), HasSubstr(L"selezionata"));
  EXPECT_EQ(chooser.result, IDCANCEL);
  EXPECT_EQ(std::wstring(chooser.zone.GetString()), L"B1");
}

// A queried point zone switches the kind to point, makes its system and subsystem current, and
// selects and focuses its row.
TEST_F(ZoneChooser, QueryingAZoneInInsertModeChoosesItsKindSystemAndRow) {
  const AcDbObjectId pointZone = addPointZone(L"POZZO", L"RETI", L"N1", AcGePoint3d(30, 30, 0));
  const ChooserRun chooser = run({L"@click 2002", L"#" + pointZone.handle().text(), L"@show", L"@cancel"});
  ASSERT_EQ(chooser.shown.size(), 1U);
  const DialogSnapshot& shown = chooser.shown[0];
  EXPECT_THAT(shown.control(2031), HasSubstr(L"[x]"));
  EXPECT_THAT(shown.row(2051, L"Rete d'acqua"), HasSubstr(L" *"));
  EXPECT_THAT(shown.row(2052, L"Pozzi"), HasSubstr(L" *"));
  EXPECT_THAT(shown.row(2026, L"N1"), HasSubstr(L"selezionata"));
  EXPECT_THAT(shown.control(2026), HasSubstr(L"(focus)"));
  EXPECT_THAT(shown.control(1009), HasSubstr(L"\"Zona: N1\""));
}

TEST_F(ZoneChooser, QueryingAnObjectWithoutZoneDataSaysSo) {
  addRectangleOfLines(0, 0, 10, 10);
  // The point 5,0 lies on the rectangle's bottom line, which carries no zone Xdata.
  const ChooserRun chooser = run({L"@click 2002", L"5,0", L"@answer ok", L"@cancel"});
  EXPECT_THAT(chooser.transcript, HasSubstr(L"L'oggetto non ha i dati estesi della zona."));
}

// --- Systems management ---

TEST_F(ZoneChooser, ManagementThatCannotStartLeavesTheTableAndTheDialogAsTheyWere) {
  // Systems management needs ZavotrekGT.dll. When it cannot start, a box names it, and both the
  // table name and the selection stay as they were.
  const ChooserRun chooser = run({L"@select 2026 B1", L"@click 2001", L"@answer ok", L"@show", L"@cancel"});
  EXPECT_THAT(chooser.transcript, HasSubstr(L"ZavotrekGT.dll"));
  ASSERT_EQ(chooser.shown.size(), 1U);
  EXPECT_THAT(chooser.shown[0].control(1009), HasSubstr(L"\"Tabella: ZNT\""));
  EXPECT_THAT(chooser.shown[0].row(2026, L"B1"), HasSubstr(L"selezionata"));
  EXPECT_EQ(std::wstring(document_->m_tableName.GetString()), L"ZNT");
}

// --- The IDOK command ---

TEST_F(ZoneChooser, TheIdokCommandIsAnErrorAndTheDialogStaysOpen) {
  // @ok sends IDOK straight to the dialog: an error box appears and the dialog stays open. The
  // IDOK result comes from the later @cancel in insert mode.
  const ChooserRun chooser = run({L"@ok", L"@answer ok", L"@show", L"@cancel"});
  EXPECT_THAT(chooser.transcript, HasSubstr(L"CSelezZonaDlg::OnOK() non dovrebbe essere raggiungibile!"));
  EXPECT_EQ(chooser.shown.size(), 1U) << "still open after the box";
  EXPECT_EQ(chooser.result, IDOK);
}

}  // namespace
}  // namespace duvrak::test
