// A whole zoning session as the demo runs it: the installed Drevant.exe starts the host on the
// sample plan, the session script examples/Zonizzazione.scr inserts polygonal zones (by internal
// point and by object, one with an island), linear and point zones through the zone chooser, and
// saves the plan. The saved DXF is read back by dxflib, an independent reader. What dxflib does not
// report (a layer's off state, given as a negative colour, and its plot flag; the entities'
// extension dictionaries; the contents of Xrecords written without a cloning flag; the draw-order
// table) is read by a plain group-code scan.
//
// The session runs twice in one prefix: with the installed settings (short layer names, a plan
// without a scale of its own taken at 1:2000) and with "codificaLayer" 0 and "dwgScale" 1000 (long
// layer names, every hatch scale halved). Each run ends by setting the drawing scale to 1:1000
// with its zones rescaled and saving that plan too: the plan zoned at 1:2000 and rescaled is, entity
// kind by entity kind, the plan zoned at 1:1000, and the plan already at 1:1000 stays as it was.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DrawingLines.h"
#include "InstalledPrefix.h"
#include "XlsxReader.h"

namespace {

using namespace duvrak::e2e;
using duvrak::test::drawingLines;
using duvrak::test::readXlsxSheet;
using duvrak::test::XlsxCell;
using duvrak::test::XlsxSheet;
using duvrak::test::xlsxReaderAvailable;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

using Handle = std::uint64_t;

Handle parseHandle(const std::string& text) { return std::stoull(text, nullptr, 16); }

// ---- The zones the session draws, as the sample zone table defines them -------------------------

struct PatternRow {
  const char* pattern;
  double factor;  // DFSn
  double angle;   // ALFAn
};

struct PolygonalZone {
  const char* code;
  const char* description;
  const char* theme;
  const char* system;
  int zones;                  // zones of this code the session draws
  int islands;                // islands of each of them
  const char* centroidBlock;  // nullptr: the zone has none
  std::vector<PatternRow> rows;
};

const std::vector<PolygonalZone> kPolygonalZones = {
    {"B1",
     "Residenziale di completamento intensiva",
     "Zonizzazione",
     "Insediativo",
     2,
     0,
     "CENTROIDE",
     {{"SOLID", 1.0, 0.0}, {"ANSI31", 24.0, 45.0}}},
    {"F3",
     "Verde pubblico attrezzato",
     "Servizi",
     "Servizi",
     1,
     1,
     "CENTROIDE_SERV",
     {{"SOLID", 1.0, 0.0}, {"GRASS", 3.0, 0.0}}},
    {"EP", "Zone umide e canneti", "Zonizzazione", "Ambientale", 1, 0, nullptr, {{"CANNETO", 1.0, 0.0}}},
    {"A1", "Nuclei di antica formazione", "Zonizzazione", "Insediativo", 1, 0, "CENTROIDE", {{"ANSI37", 24.0, 0.0}}},
};

// Linear zones (a copy of a road axis with the zone's linetype) and point zones (a block).
struct SimpleZone {
  const char* code;
  const char* description;
  const char* theme;
  const char* system;
  char kind;          // 'L' or 'N'
  const char* style;  // the linetype of a linear zone, the block of a point zone
};

const std::vector<SimpleZone> kSimpleZones = {
    {"S_PROV", "Strada provinciale", "Viabilita", "Infrastrutture", 'L', "ZV_STRADA_PROV"},
    {"S_COM", "Strada comunale", "Viabilita", "Infrastrutture", 'L', "ZV_STRADA_COM"},
    {"SORG", "Sorgente", "Ambiente", "Ambientale", 'N', "SORGENTE"},
};

// A point on the south side of lot 2 (x 90-170, y 262-330), where the first B1 zone's boundary
// lies over the lot's outline, and that zone's true area and perimeter.
const char* const kFirstB1Boundary = "130,262";
constexpr double kFirstB1Area = 80.0 * 68.0;
constexpr double kFirstB1Perimeter = 2 * (80.0 + 68.0);

// The two runs of the session.
struct SessionSettings {
  const char* name;
  bool longLayerNames;  // "codificaLayer" 0
  int scale;            // "dwgScale": the plan has no scale record of its own
};

void PrintTo(const SessionSettings& settings, std::ostream* os) { *os << settings.name; }

const SessionSettings kShortNamesAt2000{"ShortLayerNamesAt1to2000", false, 2000};
const SessionSettings kLongNamesAt1000{"LongLayerNamesAt1to1000", true, 1000};

// The layer of a zone's component in the form the settings choose; the two forms order kind and
// component differently.
template <typename Zone>
std::string zoneLayer(const SessionSettings& settings, const Zone& zone, char kind, char component) {
  if (!settings.longLayerNames) return std::string("ZV_") + zone.code + '_' + component + '_' + kind;
  return std::string("ZV_") + zone.description + '_' + zone.theme + '_' + zone.system + '_' + kind + '_' + component +
         '_' + zone.code;
}

// ---- The saved drawing ------------------------------------------------------------------------

struct Entity {
  std::string kind;
  std::string layer;
  std::string linetype;
  double linetypeScale = 1.0;
  std::string block;  // of a block reference
  double blockScale = 0.0;
  double x = 0.0, y = 0.0;
  std::vector<std::pair<double, double>> attributes;  // height, distance from the insertion point
  bool closed = false;
  // hatches
  std::string pattern;
  bool solid = false;
  double scale = 0.0;
  double angle = 0.0;
  int loops = 0;

  bool operator==(const Entity&) const = default;
};

// A record of the file as plain group codes.
struct Record {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;

  std::optional<std::string> first(int code) const {
    for (const auto& [groupCode, value] : groups) {
      if (groupCode == code) return value;
    }
    return std::nullopt;
  }
  // The owner: the first 330 outside the application groups ({ACAD_REACTORS ... } also holds 330s).
  std::optional<std::string> owner() const {
    int depth = 0;
    for (const auto& [groupCode, value] : groups) {
      if (groupCode == 102) depth += value.front() == '{' ? 1 : -1;
      if (groupCode == 330 && depth == 0) return value;
    }
    return std::nullopt;
  }
  // The groups after the subclass marker `subclass` (the record's own data).
  std::vector<std::pair<int, std::string>> dataAfter(const std::string& subclass) const {
    const auto marker = std::find(groups.begin(), groups.end(), std::pair<int, std::string>(100, subclass));
    return marker == groups.end() ? std::vector<std::pair<int, std::string>>{}
                                  : std::vector<std::pair<int, std::string>>(marker + 1, groups.end());
  }
};

std::vector<Record> scanRecords(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<Record> records;
  std::string codeLine, value;
  while (std::getline(in, codeLine) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int code = std::stoi(codeLine);
    if (code == 0) {
      records.push_back({value, {}});
    } else if (!records.empty()) {
      records.back().groups.emplace_back(code, value);
    }
  }
  return records;
}

// What dxflib reads: layer names, the entities of model space by handle with their Xdata, dictionaries.
struct DxflibContent {
  std::set<std::string> layers;
  std::map<Handle, Entity> entities;
  std::map<Handle, std::vector<std::pair<int, std::string>>> xdata;
  std::map<Handle, std::map<std::string, Handle>> dictionaries;
};

// Fills a DxflibContent (the adapter itself cannot be copied: it owns a raw pointer).
class DxflibReader : public DL_CreationAdapter {
 public:
  explicit DxflibReader(DxflibContent& content) : content_(content) {}

  void processCodeValuePair(unsigned int code, const std::string& value) override {
    // dxflib hands an entity over when the next record starts, so the handle read last is still
    // the entity's when its callback comes.
    if (code == 5) current_ = parseHandle(value);
  }
  void addLayer(const DL_LayerData& data) override { content_.layers.insert(data.name); }
  void addBlock(const DL_BlockData& data) override { inBlock_ = data.name != "*Model_Space"; }
  void endBlock() override { inBlock_ = false; }
  void addLine(const DL_LineData&) override { add("LINE"); }
  void addArc(const DL_ArcData&) override { add("ARC"); }
  void addCircle(const DL_CircleData&) override { add("CIRCLE"); }
  void addPoint(const DL_PointData&) override { add("POINT"); }
  void addText(const DL_TextData&) override { add("TEXT"); }
  void addPolyline(const DL_PolylineData& data) override {
    if (Entity* entity = add("LWPOLYLINE")) entity->closed = (data.flags & 1) != 0;
  }
  void addInsert(const DL_InsertData& data) override {
    lastInsert_ = nullptr;
    if (Entity* entity = add("INSERT")) {
      entity->block = data.name;
      entity->blockScale = data.sx;
      entity->x = data.ipx;
      entity->y = data.ipy;
      lastInsert_ = entity;
    }
  }
  // The attributes follow their reference.
  void addAttribute(const DL_AttributeData& data) override {
    if (lastInsert_ == nullptr || inBlock_) return;
    lastInsert_->attributes.emplace_back(data.height, std::hypot(data.ipx - lastInsert_->x, data.ipy - lastInsert_->y));
  }
  void addHatch(const DL_HatchData& data) override {
    if (Entity* entity = add("HATCH")) {
      entity->pattern = data.pattern;
      entity->solid = data.solid;
      entity->scale = data.scale;
      entity->angle = data.angle;
      entity->loops = data.numLoops;
    }
  }
  void addXDataApp(const std::string& application) override {
    content_.xdata[current_].emplace_back(1001, application);
  }
  void addXDataString(int code, const std::string& value) override {
    content_.xdata[current_].emplace_back(code, value);
  }
  void addDictionary(const DL_DictionaryData& data) override { dictionary_ = parseHandle(data.handle); }
  void addDictionaryEntry(const DL_DictionaryEntryData& data) override {
    content_.dictionaries[dictionary_][data.name] = parseHandle(data.handle);
  }

 private:
  Entity* add(const char* kind) {
    if (inBlock_) return nullptr;
    Entity& entity = content_.entities[current_];
    entity.kind = kind;
    entity.layer = attributes.getLayer();
    entity.linetype = attributes.getLinetype();
    entity.linetypeScale = attributes.getLinetypeScale();
    return &entity;
  }
  DxflibContent& content_;
  Entity* lastInsert_ = nullptr;
  Handle current_ = 0;
  Handle dictionary_ = 0;
  bool inBlock_ = false;
};

struct LayerState {
  bool off = false;       // group 62 negative
  bool plottable = true;  // group 290, true when absent
};

struct SavedPlan {
  DxflibContent content;
  std::map<std::string, LayerState> layerStates;
  std::map<Handle, Handle> extensionDictionary;      // entity -> its extension dictionary
  std::map<Handle, std::vector<Handle>> xrecordIds;  // Xrecord -> its group-330 items
  std::map<Handle, std::size_t> drawPosition;        // model space, 0 drawn first

  // The entities on `layer`, by handle.
  std::vector<Handle> on(const std::string& layer) const {
    std::vector<Handle> handles;
    for (const auto& [handle, entity] : content.entities) {
      if (entity.layer == layer) handles.push_back(handle);
    }
    return handles;
  }
  std::vector<std::pair<int, std::string>> xdataOf(Handle handle) const {
    const auto found = content.xdata.find(handle);
    return found == content.xdata.end() ? std::vector<std::pair<int, std::string>>{} : found->second;
  }
  // The id list of the link Xrecord `name` of an entity; nullopt when it has none.
  std::optional<std::vector<Handle>> linkList(Handle entity, const std::string& name) const {
    const auto dictionary = extensionDictionary.find(entity);
    if (dictionary == extensionDictionary.end()) return std::nullopt;
    const auto entries = content.dictionaries.find(dictionary->second);
    if (entries == content.dictionaries.end()) return std::nullopt;
    const auto entry = entries->second.find(name);
    if (entry == entries->second.end()) return std::nullopt;
    const auto ids = xrecordIds.find(entry->second);
    return ids == xrecordIds.end() ? std::vector<Handle>{} : ids->second;
  }
};

SavedPlan readPlan(const fs::path& file) {
  SavedPlan plan;
  DxflibReader reader(plan.content);
  DL_Dxf dxf;
  EXPECT_TRUE(dxf.in(file.string(), &reader)) << file;

  const std::vector<Record> records = scanRecords(file);
  Handle modelSpace = 0;
  for (const Record& record : records) {
    if (record.type == "BLOCK_RECORD" && record.first(2) == "*Model_Space") modelSpace = parseHandle(*record.first(5));
  }
  std::map<Handle, Handle> sortHandle;
  std::vector<Handle> modelSpaceEntities;
  for (const Record& record : records) {
    if (record.type == "LAYER") {
      const std::optional<std::string> colour = record.first(62);
      const std::optional<std::string> plottable = record.first(290);
      plan.layerStates[record.first(2).value_or("")] = {colour && std::stoi(*colour) < 0,
                                                        !plottable || std::stoi(*plottable) != 0};
    } else if (record.type == "XRECORD") {
      std::vector<Handle>& ids = plan.xrecordIds[parseHandle(record.first(5).value_or("0"))];
      for (const auto& [code, value] : record.dataAfter("AcDbXrecord")) {
        if (code == 330) ids.push_back(parseHandle(value));
      }
    } else if (record.type == "SORTENTSTABLE") {
      const auto data = record.dataAfter("AcDbSortentsTable");
      if (data.empty() || data.front().first != 330 || parseHandle(data.front().second) != modelSpace) continue;
      for (std::size_t i = 1; i + 1 < data.size(); i += 2) {
        if (data[i].first == 331 && data[i + 1].first == 5) {
          sortHandle[parseHandle(data[i].second)] = parseHandle(data[i + 1].second);
        }
      }
    }
    const std::optional<std::string> handle = record.first(5);
    if (!handle) continue;
    const Handle own = parseHandle(*handle);
    for (std::size_t i = 0; i + 1 < record.groups.size(); ++i) {
      const bool extensionDictionaryGroup = record.groups[i] == std::pair<int, std::string>(102, "{ACAD_XDICTIONARY");
      if (extensionDictionaryGroup && record.groups[i + 1].first == 360) {
        plan.extensionDictionary[own] = parseHandle(record.groups[i + 1].second);
      }
    }
    if (plan.content.entities.count(own) != 0 && record.owner() && parseHandle(*record.owner()) == modelSpace) {
      modelSpaceEntities.push_back(own);
    }
  }
  // An entity without an entry in the draw-order table is drawn at its own handle.
  std::stable_sort(modelSpaceEntities.begin(), modelSpaceEntities.end(), [&](Handle a, Handle b) {
    const Handle keyA = sortHandle.count(a) != 0 ? sortHandle.at(a) : a;
    const Handle keyB = sortHandle.count(b) != 0 ? sortHandle.at(b) : b;
    return keyA < keyB;
  });
  for (std::size_t at = 0; at < modelSpaceEntities.size(); ++at) plan.drawPosition[modelSpaceEntities[at]] = at;
  return plan;
}

// ---- The runs -----------------------------------------------------------------------------------

// The drawing with the layer locked (flag 4 of the layer record's group 70).
void writeWithLockedLayer(const fs::path& from, const fs::path& to, const std::string& layer) {
  std::vector<std::string> lines;
  {
    std::ifstream in(from, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  std::string record;
  bool named = false;
  for (std::size_t at = 0; at + 1 < lines.size(); at += 2) {
    const int code = std::stoi(lines[at]);
    std::string value = lines[at + 1];
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (code == 0) {
      record = value;
      named = false;
    } else if (record == "LAYER" && code == 2) {
      named = value == layer;
    } else if (named && code == 70) {
      lines[at + 1] = std::to_string(std::stoi(value) | 4);
      named = false;
    }
  }
  std::ofstream out(to, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

struct SessionRun {
  std::string transcript;
  SavedPlan plan;
  // Sessions on the saved plan: InfoZona with eleven picks; EZ on the first B1 zone and the plan
  // it saved; EZ on that zone with its centroid layer locked, and the plan saved before and after.
  std::string inspection;
  std::string erasure;
  SavedPlan erased;
  std::string lockedErasure;
  std::vector<std::string> lockedBefore;
  std::vector<std::string> lockedAfter;
  SavedPlan rescaled;  // the same plan set to 1:1000 with its zones rescaled
  std::vector<Record> rescaledRecords;
  fs::path workbook;  // the zones' workbook written by the export after the first save
};

class ZoningSession : public ::testing::TestWithParam<SessionSettings> {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "duvrak-zoning-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    const std::string setup = "DUVRAK_BUILD_DIR=" + quoted(DUVRAK_BUILD_DIR) + " " +
                              quoted(fs::path(DUVRAK_SOURCE_DIR) / "scripts" / "make-prefix") + " " + quoted(prefix_) +
                              " >/dev/null";
    ASSERT_EQ(exitStatus(setup), 0) << setup;
    fs::create_directories(prefix_ / "drive_c" / "Lavori");
    for (const SessionSettings* settings : {&kShortNamesAt2000, &kLongNamesAt1000}) {
      runs_[settings->name] = runSession(*settings);
    }
  }
  static void TearDownTestSuite() {
    runs_.clear();
    std::error_code ignored;
    fs::remove_all(prefix_, ignored);
  }

  static fs::path familyFolder() { return prefix_ / "drive_c" / "Program Files" / "Qvx" / "Duvrak"; }

  // The installed settings with the two keys the run sets.
  static void writeSettings(const SessionSettings& settings) {
    const fs::path ini = familyFolder() / "Zavotrek.ini";
    std::string text = readFile(ini);
    const auto set = [&text](const std::string& key, const std::string& value) {
      const std::size_t at = text.find("\n" + key + "=");
      ASSERT_NE(at, std::string::npos) << key;
      const std::size_t end = text.find('\n', at + 1);
      text.replace(at + 1, end - at - 1, key + "=" + value);
    };
    set("codificaLayer", settings.longLayerNames ? "0" : "1");
    set("dwgScale", std::to_string(settings.scale));
    std::ofstream(ini, std::ios::binary) << text;
  }

  // Drevant.exe on the plan with the session script as input, in strict mode; the host it starts
  // inherits the output, so reading the pipe to its end waits for the host too. The transcript.
  static std::string runDrevant(const std::string& plan, const fs::path& session, const std::string& name) {
    const fs::path out = prefix_ / "drive_c" / "Lavori" / (name + ".txt");
    const std::string command = "cd " + quoted(prefix_ / "drive_c") + " && env -u DUVRAK_PREFIX DUVRAK_STRICT=1 " +
                                quoted(familyFolder() / "Drevant.exe") + " " + quoted(fs::path(plan)) + " <" +
                                quoted(session) + " 2>&1 | cat >" + quoted(out);
    EXPECT_EQ(exitStatus(command), 0) << command;
    return readFile(out);
  }

  // A session of the script's lines on the plan C:\Lavori\<plan>; the transcript.
  static std::string runScript(const std::string& plan, const std::string& name,
                               const std::vector<std::string>& lines) {
    const fs::path script = prefix_ / "drive_c" / "Lavori" / (name + ".scr");
    {
      std::ofstream out(script, std::ios::binary);
      for (const std::string& line : lines) out << line << '\n';
    }
    return runDrevant("C:\\Lavori\\" + plan, script, name);
  }

  // The demo's session on the sample plan, then the sessions on the plan it saved.
  static SessionRun runSession(const SessionSettings& settings) {
    writeSettings(settings);
    const fs::path work = prefix_ / "drive_c" / "Lavori";
    fs::copy_file(fs::path(DUVRAK_SOURCE_DIR) / "examples" / "Piano.dxf", work / "Piano.dxf",
                  fs::copy_options::overwrite_existing);
    fs::remove(work / "Piano_zonizzato.dxf");
    const std::string name = settings.name;
    fs::remove(work / "Piano_zonizzato_1000.dxf");
    fs::remove(work / "Piano_zonizzato.xlsx");
    // The folder the session's WS writes its shapefiles into.
    fs::remove_all(work / "Shape");
    fs::create_directories(work / "Shape");
    SessionRun run;
    run.transcript =
        runDrevant("C:\\Lavori\\Piano.dxf", fs::path(DUVRAK_SOURCE_DIR) / "examples" / "Zonizzazione.scr", name);
    const fs::path saved = work / (name + ".dxf");
    std::error_code missing;
    fs::rename(work / "Piano_zonizzato.dxf", saved, missing);
    EXPECT_FALSE(missing) << "the session saved no drawing:\n" << run.transcript;
    if (missing) return run;
    run.plan = readPlan(saved);
    run.workbook = work / (name + ".xlsx");
    fs::rename(work / "Piano_zonizzato.xlsx", run.workbook, missing);
    EXPECT_FALSE(missing) << "the session wrote no workbook:\n" << run.transcript;
    const fs::path rescaled = work / (name + "_1000.dxf");
    fs::rename(work / "Piano_zonizzato_1000.dxf", rescaled, missing);
    EXPECT_FALSE(missing) << "the session saved no rescaled drawing:\n" << run.transcript;
    if (!missing) {
      run.rescaled = readPlan(rescaled);
      run.rescaledRecords = scanRecords(rescaled);
    }

    std::vector<std::string> inspection{"Zavotrek_InfoZona"};
    for (int pick = 0; pick < 11; ++pick) {
      if (pick == 5) inspection.push_back("@ok");
      inspection.push_back(kFirstB1Boundary);
      if (pick == 5) inspection.push_back("@show");
    }
    inspection.insert(inspection.end(), {"", "QUIT"});
    run.inspection = runScript(name + ".dxf", name + "-inspection", inspection);

    run.erasure =
        runScript(name + ".dxf", name + "-erasure",
                  {"EZ", kFirstB1Boundary, "@answer yes", "", "SAVEAS", "C:\\Lavori\\" + name + "-erased.dxf", "QUIT"});
    run.erased = readPlan(work / (name + "-erased.dxf"));

    const PolygonalZone& b1 = kPolygonalZones.front();
    writeWithLockedLayer(saved, work / (name + "-locked.dxf"), zoneLayer(settings, b1, 'P', 'C'));
    run.lockedErasure = runScript(name + "-locked.dxf", name + "-locked",
                                  {"SAVEAS", "C:\\Lavori\\" + name + "-locked-before.dxf", "EZ", kFirstB1Boundary,
                                   "@answer ok", "", "SAVEAS", "C:\\Lavori\\" + name + "-locked-after.dxf", "QUIT"});
    run.lockedBefore = drawingLines(work / (name + "-locked-before.dxf"));
    run.lockedAfter = drawingLines(work / (name + "-locked-after.dxf"));
    return run;
  }

  const SessionSettings& settings() const { return GetParam(); }
  const SessionRun& run() const { return runs_.at(settings().name); }
  const SavedPlan& plan() const { return run().plan; }
  double ratio() const { return settings().scale / 2000.0; }

  template <typename Zone>
  std::string layer(const Zone& zone, char kind, char component) const {
    return zoneLayer(settings(), zone, kind, component);
  }

  // The main hatches of a polygonal zone code.
  std::vector<Handle> mainHatches(const PolygonalZone& zone) const { return plan().on(layer(zone, 'P', 'S')); }

  static fs::path prefix_;
  static std::map<std::string, SessionRun> runs_;
};

fs::path ZoningSession::prefix_;
std::map<std::string, SessionRun> ZoningSession::runs_;

std::vector<std::pair<int, std::string>> zoneXdata(const char* theme, const char* code) {
  return {{1001, "Zavotrek"}, {1000, theme}, {1000, code}};
}

// ---- The checks ---------------------------------------------------------------------------------

TEST_P(ZoningSession, RunsThroughTheLauncherAndSavesTheZonedPlan) {
  EXPECT_THAT(run().transcript, HasSubstr("Zavotrek.arx caricato."));
  EXPECT_THAT(run().transcript, HasSubstr("Zavotrek - Scala 1:" + std::to_string(settings().scale)));
  EXPECT_THAT(run().transcript, HasSubstr("Hatch: 2 + 1 = 3"));  // B1: two pattern rows and the main hatch
  EXPECT_THAT(run().transcript, HasSubstr("Disegno salvato in \"C:\\Lavori\\Piano_zonizzato.dxf\"."));
  EXPECT_THAT(run().transcript, HasSubstr("Attendere... terminato."));  // the draw order by type
  EXPECT_THAT(run().transcript, Not(HasSubstr(") failed")));
  EXPECT_THAT(run().transcript, Not(HasSubstr("[errore]")));
}

TEST_P(ZoningSession, WsExportsEveryThemeAndKindOfThePlanWithoutAnError) {
  for (const char* set : {"Ambiente_N", "Servizi_P", "Viabilita_L", "Zonizzazione_P"}) {
    EXPECT_THAT(run().transcript, HasSubstr(std::string("Shape file: C:\\Lavori\\Shape\\") + set + "\n"));
  }
  EXPECT_THAT(run().transcript, Not(HasSubstr("Lista Errori")));
  EXPECT_THAT(run().transcript, Not(HasSubstr("couldn't write entity to shape")));
}

TEST_P(ZoningSession, TheCheckFindsEveryZoneOfThePlanAsTheTableWantsIt) {
  EXPECT_THAT(run().transcript, HasSubstr("Zone trovate nel disegno:\n"
                                          "   Tipo    Totali   OK   Errori\n"
                                          "---------- ------ ------ ------\n"
                                          "poligonali      5      5      0\n"
                                          "puntuali        1      1      0\n"
                                          "lineari         2      2      0\n"));
}

TEST_P(ZoningSession, EveryZoneComponentLiesOnItsLayerInTheChosenNameForm) {
  for (const PolygonalZone& zone : kPolygonalZones) {
    SCOPED_TRACE(zone.code);
    int solidRows = 0;
    for (const PatternRow& row : zone.rows) solidRows += std::string(row.pattern) == "SOLID" ? 1 : 0;
    const int patternRows = static_cast<int>(zone.rows.size()) - solidRows;
    const std::pair<char, int> expected[] = {
        {'S', zone.zones},
        {'D', zone.zones * solidRows},
        {'H', zone.zones * patternRows},
        {'B', zone.zones * (1 + zone.islands)},
        {'C', zone.centroidBlock != nullptr ? zone.zones : 0},
    };
    for (const auto& [component, count] : expected) {
      const std::vector<Handle> members = plan().on(layer(zone, 'P', component));
      EXPECT_EQ(static_cast<int>(members.size()), count) << layer(zone, 'P', component);
      for (const Handle handle : members) {
        const Entity& entity = plan().content.entities.at(handle);
        const char* kind = component == 'B' ? "LWPOLYLINE" : component == 'C' ? "INSERT" : "HATCH";
        EXPECT_EQ(entity.kind, kind) << layer(zone, 'P', component);
        if (component == 'B') {
          EXPECT_TRUE(entity.closed);
        } else if (component == 'C') {
          EXPECT_EQ(entity.block, zone.centroidBlock);
        }
      }
    }
  }
  for (const SimpleZone& zone : kSimpleZones) {
    const std::vector<Handle> onLayer = plan().on(layer(zone, zone.kind, zone.kind == 'L' ? 'B' : 'C'));
    ASSERT_EQ(onLayer.size(), 1u) << zone.code;
    const Entity& entity = plan().content.entities.at(onLayer.front());
    if (zone.kind == 'L') {
      EXPECT_EQ(entity.kind, "LWPOLYLINE");
      EXPECT_EQ(entity.linetype, zone.style) << "the zone's linetype, loaded from Zavotrek.lin";
    } else {
      EXPECT_EQ(entity.kind, "INSERT");
      EXPECT_EQ(entity.block, zone.style);
    }
  }
  // The linear zones are copies: the road axes stay as they were.
  EXPECT_EQ(plan().on("STRADE_ASSI").size(), 2u);
  // No layer of the other name form.
  const PolygonalZone& b1 = kPolygonalZones.front();
  const SessionSettings other = settings().longLayerNames ? kShortNamesAt2000 : kLongNamesAt1000;
  EXPECT_EQ(plan().content.layers.count(zoneLayer(other, b1, 'P', 'S')), 0u);
}

TEST_P(ZoningSession, HatchesCarryTheirPatternsAnglesAndScalesAtTheDrawingScale) {
  for (const PolygonalZone& zone : kPolygonalZones) {
    SCOPED_TRACE(zone.code);
    for (const Handle handle : mainHatches(zone)) {
      const Entity& main = plan().content.entities.at(handle);
      EXPECT_EQ(main.pattern, "SOLID");
      EXPECT_TRUE(main.solid);
      EXPECT_EQ(main.loops, 1 + zone.islands) << "the outer boundary and the islands";
    }
    for (const PatternRow& row : zone.rows) {
      const bool solid = std::string(row.pattern) == "SOLID";
      std::vector<Handle> hatches = plan().on(layer(zone, 'P', solid ? 'D' : 'H'));
      int ofRow = 0;
      for (const Handle handle : hatches) {
        const Entity& hatch = plan().content.entities.at(handle);
        if (hatch.pattern != row.pattern) continue;
        ++ofRow;
        EXPECT_EQ(hatch.solid, solid) << row.pattern;
        EXPECT_EQ(hatch.loops, 1 + zone.islands) << row.pattern;
        if (solid) continue;
        EXPECT_NEAR(hatch.scale, row.factor * ratio(), 1e-9) << row.pattern << ": DFS times N/2000";
        EXPECT_NEAR(hatch.angle, row.angle, 1e-9) << row.pattern;
      }
      EXPECT_EQ(ofRow, zone.zones) << row.pattern;
    }
  }
}

TEST_P(ZoningSession, TheMainEntityOfEveryZoneAndOnlyItCarriesTheZoneXdata) {
  for (const PolygonalZone& zone : kPolygonalZones) {
    SCOPED_TRACE(zone.code);
    for (const Handle handle : mainHatches(zone)) {
      EXPECT_EQ(plan().xdataOf(handle), zoneXdata(zone.theme, zone.code));
    }
    for (const char component : {'D', 'H', 'B', 'C'}) {
      for (const Handle handle : plan().on(layer(zone, 'P', component))) {
        EXPECT_TRUE(plan().xdataOf(handle).empty()) << layer(zone, 'P', component);
      }
    }
  }
  for (const SimpleZone& zone : kSimpleZones) {
    for (const Handle handle : plan().on(layer(zone, zone.kind, zone.kind == 'L' ? 'B' : 'C'))) {
      EXPECT_EQ(plan().xdataOf(handle), zoneXdata(zone.theme, zone.code)) << zone.code;
    }
  }
  for (const Handle axis : plan().on("STRADE_ASSI")) EXPECT_TRUE(plan().xdataOf(axis).empty());
}

TEST_P(ZoningSession, TheWorkbookListsEveryZoneEntityOfThePlan) {
  EXPECT_THAT(run().transcript, HasSubstr("Cartella di lavoro Excel salvata: C:\\Lavori\\Piano_zonizzato.xlsx"));
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const XlsxSheet sheet = readXlsxSheet(run().workbook);
  ASSERT_TRUE(sheet.readable);
  const char* const headers[] = {"Zona", "Tipo", "Descrizione", "Area", "Perimetro", "CX", "CY"};
  for (int column = 1; column <= 7; ++column) {
    ASSERT_NE(sheet.find(1, column), nullptr) << column;
    EXPECT_EQ(sheet.find(1, column)->value, headers[column - 1]);
  }
  std::multiset<std::string> zoned, listed;
  for (const auto& [handle, xdata] : plan().content.xdata) {
    if (xdata.size() >= 3 && xdata[0] == std::pair<int, std::string>{1001, "Zavotrek"}) zoned.insert(xdata[2].second);
  }
  for (int row = 2; sheet.find(row, 1) != nullptr; ++row) {
    listed.insert(sheet.find(row, 1)->value);
    const XlsxCell* area = sheet.find(row, 4);
    if (area != nullptr && area->type == "n") {
      EXPECT_EQ(area->format, "0.000") << "row " << row;
    }
  }
  EXPECT_EQ(listed, zoned);
}

TEST_P(ZoningSession, LinkXrecordsTieEveryMemberOfAPolygonalZoneToItsMainHatch) {
  for (const PolygonalZone& zone : kPolygonalZones) {
    SCOPED_TRACE(zone.code);
    // Every entity on the zone's layers belongs to exactly one of its zones.
    std::vector<Handle> onZoneLayers;
    for (const char component : {'S', 'D', 'H', 'B', 'C'}) {
      for (const Handle handle : plan().on(layer(zone, 'P', component))) onZoneLayers.push_back(handle);
    }
    std::vector<Handle> listed;
    for (const Handle main : mainHatches(zone)) {
      const std::optional<std::vector<Handle>> members = plan().linkList(main, "Zavotrek_Entities");
      ASSERT_TRUE(members.has_value()) << "main hatch " << std::hex << main;
      EXPECT_EQ(std::count(members->begin(), members->end(), main), 1);
      EXPECT_EQ(static_cast<int>(members->size()),
                1 + (1 + zone.islands) + (zone.centroidBlock != nullptr ? 1 : 0) + static_cast<int>(zone.rows.size()));
      EXPECT_FALSE(plan().linkList(main, "Zavotrek_Owner").has_value());
      for (const Handle member : *members) {
        listed.push_back(member);
        if (member == main) continue;
        EXPECT_THAT(plan().linkList(member, "Zavotrek_Owner"), ::testing::Optional(ElementsAre(main)))
            << "member " << std::hex << member;
      }
    }
    EXPECT_THAT(listed, UnorderedElementsAreArray(onZoneLayers));
  }
  for (const SimpleZone& zone : kSimpleZones) {
    for (const Handle handle : plan().on(layer(zone, zone.kind, zone.kind == 'L' ? 'B' : 'C'))) {
      EXPECT_FALSE(plan().linkList(handle, "Zavotrek_Entities").has_value()) << zone.code;
      EXPECT_FALSE(plan().linkList(handle, "Zavotrek_Owner").has_value()) << zone.code;
    }
  }
}

// The session's layer view switches the vector hatches off; the main hatch layers are off and out
// of the plot from their insertion; every other zone layer is on.
TEST_P(ZoningSession, TheMainHatchAndVectorHatchLayersAreOffAndOnlyTheMainOnesNotPlottable) {
  EXPECT_THAT(run().transcript, HasSubstr("Gestione visualizzazione layer"));
  for (const PolygonalZone& zone : kPolygonalZones) {
    for (const char component : {'S', 'D', 'H', 'B', 'C'}) {
      const std::string name = layer(zone, 'P', component);
      if (plan().on(name).empty()) continue;
      const bool mainHatchLayer = component == 'S';
      ASSERT_EQ(plan().content.layers.count(name), 1u) << name;
      ASSERT_EQ(plan().layerStates.count(name), 1u) << name;
      EXPECT_EQ(plan().layerStates.at(name).off, mainHatchLayer || component == 'H') << name;
      EXPECT_EQ(plan().layerStates.at(name).plottable, !mainHatchLayer) << name;
    }
  }
  for (const SimpleZone& zone : kSimpleZones) {
    const std::string name = layer(zone, zone.kind, zone.kind == 'L' ? 'B' : 'C');
    ASSERT_EQ(plan().layerStates.count(name), 1u) << name;
    EXPECT_FALSE(plan().layerStates.at(name).off) << name;
    EXPECT_TRUE(plan().layerStates.at(name).plottable) << name;
  }
  for (const auto& [name, state] : plan().layerStates) {
    if (name.rfind("ZV_", 0) != 0) {
      EXPECT_FALSE(state.off) << name << " is no zone layer";
    }
  }
}

TEST_P(ZoningSession, TheHatchesAreDrawnFirstAndTheBoundariesAboveThePlan) {
  const SavedPlan& saved = plan();
  ASSERT_FALSE(saved.drawPosition.empty());
  std::size_t lastHatch = 0, firstOther = saved.drawPosition.size();
  for (const auto& [handle, at] : saved.drawPosition) {
    if (saved.content.entities.at(handle).kind == "HATCH") {
      lastHatch = std::max(lastHatch, at);
    } else {
      firstOther = std::min(firstOther, at);
    }
  }
  EXPECT_LT(lastHatch, firstOther) << "every hatch is drawn before every other entity";

  std::size_t lastLot = 0;
  for (const Handle lot : saved.on("LOTTI")) lastLot = std::max(lastLot, saved.drawPosition.at(lot));
  for (const PolygonalZone& zone : kPolygonalZones) {
    for (const char component : {'B', 'C'}) {
      for (const Handle handle : saved.on(layer(zone, 'P', component))) {
        EXPECT_GT(saved.drawPosition.at(handle), lastLot) << layer(zone, 'P', component) << " is drawn over the lots";
      }
    }
  }
}

// The sheet saved at 1:1000 went through the draw order by type: from the bottom, the solid fills,
// then the centroids, then the pattern hatches, boundaries and the linework of the plan.
TEST_P(ZoningSession, TheSheetAtOneToOneThousandIsInTheDrawOrderByType) {
  const SavedPlan& sheet = run().rescaled;
  ASSERT_FALSE(sheet.drawPosition.empty());
  std::set<Handle> patternHatches;
  for (const PolygonalZone& zone : kPolygonalZones) {
    for (const Handle handle : sheet.on(layer(zone, 'P', 'H'))) patternHatches.insert(handle);
  }
  const auto placeOf = [&](Handle handle) {
    const std::string& kind = sheet.content.entities.at(handle).kind;
    if (kind == "HATCH") return patternHatches.count(handle) != 0 ? 2 : 0;
    return kind == "INSERT" || kind == "TEXT" || kind == "MTEXT" ? 1 : 2;
  };
  std::vector<std::pair<std::size_t, int>> places;
  for (const auto& [handle, at] : sheet.drawPosition) places.push_back({at, placeOf(handle)});
  std::sort(places.begin(), places.end());
  for (std::size_t k = 1; k < places.size(); ++k) {
    EXPECT_LE(places[k - 1].second, places[k].second) << "at draw position " << places[k].first;
  }
}

// ---- Inspection and erasure on the zoned plan --------------------------------------------------

std::string tableRow(const char* code, double area, double perimeter) {
  char row[64];
  std::snprintf(row, sizeof row, "%-12s %12.3f %12.3f", code, area, perimeter);
  return row;
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const char* const kTableHeader = "Zona                 Area    Perimetro";

TEST_P(ZoningSession, InfoZonaShowsTheZoneWithItsTrueAreaAndPerimeter) {
  const std::string& shown = run().transcript;
  EXPECT_THAT(shown, HasSubstr("(non modale) Dialogo \"Area e perimetro\" (205)"));
  EXPECT_THAT(shown, HasSubstr(tableRow("B1", kFirstB1Area, kFirstB1Perimeter)));
  EXPECT_EQ(occurrences(shown, kTableHeader), 1) << "one header for the two zones picked";
  EXPECT_THAT(shown, HasSubstr("\"B1\""));
  EXPECT_THAT(shown, HasSubstr("\"Residenziale di completamento intensiva\""));
  EXPECT_THAT(shown, HasSubstr("\"Insediativo\""));
  EXPECT_THAT(shown, HasSubstr("\"5440.0000\""));
  EXPECT_THAT(shown, HasSubstr("\"296.0000\""));
  EXPECT_THAT(shown, HasSubstr("\"Zona poligonale\""));
  // Both zones' centroids, with the building index the session set through ChgBlockAtt.
  EXPECT_EQ(occurrences(shown, "#0 \"ZONA\" | \"B1\"\n    #1 \"INDICE\" | \"3.2\""), 2) << shown;
}

TEST_P(ZoningSession, ElevenPicksPageTheHeaderAndAPickAfterOkShowsTheDialogAgain) {
  const std::string& shown = run().inspection;
  EXPECT_EQ(occurrences(shown, kTableHeader), 2) << shown;
  EXPECT_EQ(occurrences(shown, tableRow("B1", kFirstB1Area, kFirstB1Perimeter)), 11);
  const std::size_t hidden = shown.find("Dialogo \"Area e perimetro\" nascosto: OK");
  ASSERT_NE(hidden, std::string::npos) << shown;
  const std::size_t shownAgain = shown.find("Dialogo \"Area e perimetro\" (205)", hidden);
  ASSERT_NE(shownAgain, std::string::npos) << "@show after the next pick";
  EXPECT_THAT(shown.substr(shownAgain, shown.find('\n', shownAgain) - shownAgain), Not(HasSubstr("nascosto")));
  EXPECT_THAT(shown, HasSubstr("Fine dialogo \"Area e perimetro\""));
  EXPECT_THAT(shown, Not(HasSubstr("[errore]")));
}

TEST_P(ZoningSession, EZTakesExactlyTheZonesEntitiesOutOfThePlan) {
  EXPECT_THAT(run().erasure, HasSubstr("Sei sicuro di voler cancellare questo oggetto?"));
  const PolygonalZone& b1 = kPolygonalZones.front();
  std::set<Handle> zone;
  for (const Handle main : mainHatches(b1)) {
    const std::optional<std::vector<Handle>> members = plan().linkList(main, "Zavotrek_Entities");
    ASSERT_TRUE(members.has_value());
    if (std::find(members->begin(), members->end(), plan().on(layer(b1, 'P', 'B')).front()) == members->end()) continue;
    zone.insert(members->begin(), members->end());
  }
  ASSERT_EQ(zone.size(), 5u) << "main hatch, solid fill, pattern hatch, boundary, centroid";
  const SavedPlan& erased = run().erased;
  std::map<Handle, Entity> expected = plan().content.entities;
  for (const Handle handle : zone) expected.erase(handle);
  EXPECT_EQ(erased.content.entities.size(), expected.size());
  for (const auto& [handle, entity] : expected) {
    const auto found = erased.content.entities.find(handle);
    ASSERT_NE(found, erased.content.entities.end()) << std::hex << handle;
    EXPECT_EQ(found->second, entity) << std::hex << handle;
    EXPECT_EQ(erased.xdataOf(handle), plan().xdataOf(handle)) << std::hex << handle;
  }
  EXPECT_EQ(erased.content.layers, plan().content.layers);
}

TEST_P(ZoningSession, EZWithAMemberOnALockedLayerLeavesThePlanAsItWasAndNamesTheZone) {
  EXPECT_THAT(run().lockedErasure, HasSubstr("La zona \"B1\" non è stata cancellata"));
  EXPECT_THAT(run().lockedErasure, Not(HasSubstr("Sei sicuro")));
  ASSERT_FALSE(run().lockedBefore.empty());
  EXPECT_TRUE(run().lockedBefore == run().lockedAfter) << "the plan saved after EZ differs from the one before";
}

// ---- The plan at 1:1000 -------------------------------------------------------------------------

// What sizes a zone's entities of one layer component have: kind, pattern, and the scale that
// matters for the kind (pattern, linetype or block scale, with the attributes' heights and
// distances), sorted. Taken per zone code and component, so that the two layer-name forms compare.
using ComponentSizes = std::map<std::string, std::vector<std::string>>;

std::string sizeOf(const Entity& entity) {
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return std::string(text);
  };
  std::string size = entity.kind + " " + entity.pattern;
  if (entity.kind == "HATCH") return size + " " + number(entity.scale);
  if (entity.kind != "INSERT") return size + " lt " + number(entity.linetypeScale);
  size += " " + number(entity.blockScale);
  for (const auto& [height, distance] : entity.attributes) size += " att " + number(height) + "@" + number(distance);
  return size;
}

ComponentSizes componentSizes(const SavedPlan& plan, const SessionSettings& settings) {
  ComponentSizes sizes;
  const auto collect = [&](const std::string& key, const std::string& layer) {
    for (const Handle handle : plan.on(layer)) sizes[key].push_back(sizeOf(plan.content.entities.at(handle)));
    std::sort(sizes[key].begin(), sizes[key].end());
  };
  for (const PolygonalZone& zone : kPolygonalZones) {
    for (const char component : {'S', 'D', 'H', 'B', 'C'}) {
      collect(std::string(zone.code) + "/" + component, zoneLayer(settings, zone, 'P', component));
    }
  }
  for (const SimpleZone& zone : kSimpleZones) {
    collect(std::string(zone.code), zoneLayer(settings, zone, zone.kind, zone.kind == 'L' ? 'B' : 'C'));
  }
  return sizes;
}

// The drawing's scale record: the Xrecord under "Scala" of the dictionary "Zavotrek_dict".
std::optional<std::string> scaleRecord(const std::vector<Record>& records) {
  std::optional<std::string> recordHandle;
  for (const Record& record : records) {
    if (record.type != "DICTIONARY") continue;
    const auto data = record.dataAfter("AcDbDictionary");
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
      const bool entry = data[i + 1].first == 350 || data[i + 1].first == 360;
      if (entry && data[i] == std::pair<int, std::string>(3, "Scala")) {
        recordHandle = data[i + 1].second;
      }
    }
  }
  for (const Record& record : records) {
    if (record.type != "XRECORD" || record.first(5) != recordHandle) continue;
    for (const auto& [code, value] : record.dataAfter("AcDbXrecord")) {
      if (code == 90) return value;
    }
  }
  return std::nullopt;
}

TEST_P(ZoningSession, ThePlanRescaledToOneToOneThousandIsThePlanZonedAtOneToOneThousand) {
  const SessionRun& direct = runs_.at(kLongNamesAt1000.name);
  const ComponentSizes expected = componentSizes(direct.plan, kLongNamesAt1000);
  const ComponentSizes rescaled = componentSizes(run().rescaled, settings());
  ASSERT_FALSE(expected.at("B1/C").empty());
  EXPECT_THAT(expected.at("B1/C").front(), HasSubstr(" att ")) << "the centroids' attributes are compared too";
  for (const auto& [component, sizes] : expected) {
    EXPECT_EQ(rescaled.at(component), sizes) << component;
  }
  EXPECT_EQ(scaleRecord(run().rescaledRecords), std::optional<std::string>("1000"));
  if (settings().scale == 1000) {
    EXPECT_THAT(run().transcript, Not(HasSubstr("Cambio scala del disegno"))) << "the same scale again";
  } else {
    EXPECT_THAT(run().transcript, HasSubstr("Cambio scala del disegno da 1:2000 a 1:1000"));
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, ZoningSession, ::testing::Values(kShortNamesAt2000, kLongNamesAt1000),
                         [](const ::testing::TestParamInfo<SessionSettings>& info) { return info.param.name; });

}  // namespace
