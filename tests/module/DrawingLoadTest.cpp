// The drawing-load work: the menu loaded once on a full host with the release's menu command and
// never on LT, the drawing scale taken from the drawing, the settings or 2000 (only when above 0),
// the settings copied into the drawing's record; and the drawing scale record itself.
#include "DrawingLoad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DocData.h"
#include "DrawingScale.h"
#include "DvDictionaries.h"
#include "FakeHostServices.h"
#include "GlobVar.h"
#include "HostDetection.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbobjptr.h"
#include "dbxrecrd.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/CommandPromptInput.h"
#include "duvrak/MenuGroups.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/WinFormat.h"
#include "rxregsvc.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A new drawing of its own: the document owns its database.
class PlanDocument : public AcApDocument {
 public:
  PlanDocument() : AcApDocument(L"C:\\Lavori\\Piano.dxf"), database_(std::make_unique<AcDbDatabase>()) {}
  AcDbDatabase* database() const override { return database_.get(); }

 private:
  std::unique_ptr<AcDbDatabase> database_;
};

// The host as the drawing load meets it: its support path is C:\Supporto, and a command it runs
// takes the menu file's name from the command's answers and loads the group "Zavotrek".
class MenuLoadingHost final : public FakeHostServices {
 public:
  MenuLoadingHost() : FakeHostServices(L"C:\\CADHost", {L"C:\\Supporto"}) {}
  bool runCommand(std::wstring_view typed) override {
    const Answer file = readCommandPromptAnswer(L"Nome del file di menu da caricare: ");
    commands.push_back(std::wstring(typed) + L" " + file.text);
    MenuGroup group;
    group.name = L"Zavotrek";
    group.menus.push_back(PullDownMenu{L"POP1", L"ZAVOTREK", L"&Zavotrek", {}});
    menuGroups().add(std::move(group));
    return true;
  }

  std::vector<std::wstring> commands;  // each with the file name it was given
};

class DrawingLoad : public ::testing::Test {
 protected:
  DrawingLoad() {
    resetRegistryCache();
    prefix_.writeFile("drive_c/Supporto/Zavotrek.ini", "[Zavotrek]\ndwgScale=2000\n");
    menuGroups().clear();
    setSettingsScale(2000);
    document_ = openDocument(std::make_unique<PlanDocument>());
  }
  ~DrawingLoad() override {
    closeDocument(document_);
    menuGroups().clear();
    resetRegistryCache();
  }

  // The host's product name, as detection reads it; its own line is not part of the load.
  void runOn(const wchar_t* productName) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, acrxProductKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const std::wstring name = productName;
    ASSERT_EQ(RegSetValueExW(key, L"ProductName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                             static_cast<DWORD>((name.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ScriptedInput quiet{};
    detectHost();
  }

  static void setSettingsScale(int scale) { g_globVar.setInt(L"Zavotrek", L"dwgScale", scale); }

  // Runs the drawing load and returns what it showed.
  static std::wstring load() {
    ScriptedInput input{};
    EXPECT_EQ(loadDwg(), 0);
    return input.transcript();
  }

  static std::wstring scaleLine(int scale) { return formatWideV(L"\nZavotrek - Scala 1:%d\n", scale); }

  TempPrefix prefix_;
  MenuLoadingHost host_;
  InstalledHost installed_{host_};
  AcApDocument* document_ = nullptr;
};

struct HostCase {
  const wchar_t* productName;
  const wchar_t* menuCommand;  // null: no menu is loaded
};

class DrawingLoadOnHost : public DrawingLoad, public ::testing::WithParamInterface<HostCase> {};

TEST_P(DrawingLoadOnHost, LoadsTheMenuOnceWithTheReleasesCommandAndNeverOnLt) {
  runOn(GetParam().productName);
  const std::wstring shown = load();
  EXPECT_THAT(shown, HasSubstr(scaleLine(2000)));
  if (GetParam().menuCommand == nullptr) {
    EXPECT_EQ(shown, scaleLine(2000));
    EXPECT_TRUE(host_.commands.empty());
    EXPECT_TRUE(menuGroups().bar().empty());
    return;
  }
  EXPECT_EQ(shown.find(L"\nZavotrek - caricamento menu\n"), 0u) << shown;
  EXPECT_THAT(shown, HasSubstr(std::wstring(L"Comando: ") + GetParam().menuCommand + L"\n"));
  EXPECT_THAT(host_.commands, ElementsAre(std::wstring(GetParam().menuCommand) + L" Zavotrek.mns"));
  ASSERT_EQ(menuGroups().bar().size(), 1u);
  EXPECT_EQ(menuGroups().bar()[0].group, L"Zavotrek");
  EXPECT_EQ(menuGroups().bar()[0].section, L"POP1");

  // The next drawing finds the group loaded.
  EXPECT_EQ(load(), scaleLine(2000));
  EXPECT_EQ(host_.commands.size(), 1u);
  EXPECT_EQ(menuGroups().bar().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, DrawingLoadOnHost,
                         ::testing::Values(HostCase{L"AutoCAD LT 2012", nullptr}, HostCase{L"AutoCAD LT 2005", nullptr},
                                           HostCase{L"AutoCAD 2005", L"_.MENULOAD"},
                                           HostCase{L"Autodesk Map 3D 2005", L"_.MENULOAD"},
                                           HostCase{L"AutoCAD 2006", L"_.CUILOAD"},
                                           HostCase{L"AutoCAD Civil 3D 2012", L"_.CUILOAD"}));

TEST_F(DrawingLoad, AMenuGroupLoadedAlreadyIsLeftAsItIs) {
  runOn(L"AutoCAD 2012");
  MenuGroup group;
  group.name = L"ZAVOTREK";
  group.menus.push_back(PullDownMenu{L"POP1", L"", L"Zavotrek", {}});
  ASSERT_TRUE(menuGroups().add(std::move(group)));
  ScriptedInput input{};
  loadMenu();
  EXPECT_EQ(input.transcript(), L"");
  EXPECT_TRUE(host_.commands.empty());
  EXPECT_TRUE(menuGroups().bar().empty());
}

// The drawing's scale record against the settings value: only a scale above 0 is taken.
struct ScaleCase {
  std::optional<int> inDrawing;
  int inSettings;
  int taken;
};

class DrawingLoadScale : public DrawingLoad, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DrawingLoadScale, ComesFromTheDrawingElseTheSettingsElse2000) {
  runOn(L"AutoCAD LT 2012");
  if (GetParam().inDrawing) {
    ASSERT_EQ(setDwgScale(*GetParam().inDrawing), Acad::eOk);
  }
  setSettingsScale(GetParam().inSettings);
  EXPECT_EQ(load(), scaleLine(GetParam().taken));
  EXPECT_EQ(CurDocData()->m_scale, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Sources, DrawingLoadScale,
                         ::testing::Values(ScaleCase{500, 3000, 500}, ScaleCase{std::nullopt, 3000, 3000},
                                           ScaleCase{std::nullopt, 2000, 2000}, ScaleCase{0, 3000, 3000},
                                           ScaleCase{-20, 3000, 3000}, ScaleCase{std::nullopt, 0, 2000},
                                           ScaleCase{std::nullopt, -5, 2000}, ScaleCase{0, 0, 2000}));

TEST_F(DrawingLoad, FillsTheDrawingsRecordFromTheSettings) {
  runOn(L"AutoCAD LT 2012");
  g_globVar.setString(L"Zavotrek", L"table", L"ZNT_Variante");
  g_globVar.setString(L"Zavotrek", L"ShapePatternColor", L"RGB:1,2,3");
  g_globVar.setString(L"Zavotrek", L"LineFName", L"Varianti.lin");
  g_globVar.setInt(L"Zavotrek", L"copyLinearObject", 1);
  g_globVar.setString(L"Zavotrek", L"shapePath", L"C:\\Shape");
  load();
  const CDocData* data = CurDocData();
  AcCmColor rgb;
  rgb.setRGB(1, 2, 3);
  EXPECT_STREQ(data->m_tableName, L"ZNT_Variante");
  EXPECT_EQ(data->m_shapeColor, rgb);
  EXPECT_STREQ(data->m_lineFName, L"Varianti.lin");
  EXPECT_EQ(data->m_copyLinearObject, 1);
  EXPECT_STREQ(data->m_shapePath, L"C:\\Shape");

  // A colour text that names no colour leaves the record's colour alone, without a word.
  g_globVar.setString(L"Zavotrek", L"ShapePatternColor", L"nessuno");
  g_globVar.setString(L"Zavotrek", L"table", L"ZNT");
  g_globVar.setString(L"Zavotrek", L"LineFName", L"Zavotrek.lin");
  g_globVar.setInt(L"Zavotrek", L"copyLinearObject", 0);
  g_globVar.setString(L"Zavotrek", L"shapePath", L"");
  EXPECT_EQ(load(), scaleLine(2000));
  EXPECT_EQ(data->m_shapeColor, rgb);
  EXPECT_STREQ(data->m_tableName, L"ZNT");
  g_globVar.setString(L"Zavotrek", L"ShapePatternColor", L"1");
}

// --- The drawing scale record ---

class DrawingScaleRecord : public DrawingLoad {
 protected:
  // The named-objects dictionary's "Zavotrek_dict" holds `content` under "Scala".
  static void putScaleRecord(resbuf* content) {
    AcDbObject* entry = nullptr;
    ASSERT_EQ(DvGetNodEntry(L"Zavotrek_dict", entry, AcDb::kForWrite), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> dictionary;
    AcDbDictionary* opened = AcDbDictionary::cast(entry);
    ASSERT_NE(opened, nullptr);
    dictionary.acquire(opened);
    AcDbObjectPointer<AcDbXrecord> record;
    record.create();
    AcDbObjectId id;
    ASSERT_EQ(dictionary->setAt(L"Scala", record.object(), id), Acad::eOk);
    ASSERT_EQ(record->setFromRbChain(*content), Acad::eOk);
    acutRelRb(content);
  }

  // The items of "Scala" as (group, integer) pairs.
  static std::vector<std::pair<int, int>> scaleRecordItems() {
    AcDbObject* entry = nullptr;
    EXPECT_EQ(DvGetNodDictEntry(L"Zavotrek_dict", L"Scala", entry, AcDb::kForRead), Acad::eOk);
    AcDbObjectPointer<AcDbObject> record;
    record.acquire(entry);
    resbuf* chain = nullptr;
    AcDbXrecord::cast(record.object())->rbChain(chain);
    std::vector<std::pair<int, int>> items;
    for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
      items.emplace_back(item->restype, item->restype == 90 ? item->resval.rlong : 0);
    }
    acutRelRb(chain);
    return items;
  }

  static bool hasScaleDictionary() {
    AcDbObject* entry = nullptr;
    if (DvGetNodEntry(L"Zavotrek_dict", entry, AcDb::kForRead) != Acad::eOk) return false;
    entry->close();
    return true;
  }
};

TEST_F(DrawingScaleRecord, IsMadeOnANewDrawingAndReplacedByTheNextScale) {
  ASSERT_FALSE(hasScaleDictionary());
  EXPECT_EQ(setDwgScale(5000), Acad::eOk);
  int scale = 0;
  EXPECT_EQ(getDwgScale(scale), Acad::eOk);
  EXPECT_EQ(scale, 5000);
  EXPECT_EQ(setDwgScale(1000), Acad::eOk);
  EXPECT_EQ(getDwgScale(scale), Acad::eOk);
  EXPECT_EQ(scale, 1000);
  EXPECT_THAT(scaleRecordItems(), ElementsAre(std::pair(90, 1000)));
}

TEST_F(DrawingScaleRecord, AMissingDictionaryOrRecordIsTheLookupsStatusAndMakesNothing) {
  int scale = 750;
  EXPECT_EQ(getDwgScale(scale), Acad::eKeyNotFound);
  EXPECT_FALSE(hasScaleDictionary());
  AcDbObject* entry = nullptr;
  ASSERT_EQ(DvGetNodEntry(L"Zavotrek_dict", entry, AcDb::kForWrite), Acad::eOk);
  entry->close();
  EXPECT_EQ(getDwgScale(scale), Acad::eKeyNotFound);
  EXPECT_EQ(scale, 750);
}

TEST_F(DrawingScaleRecord, ARecordWhoseFirstItemIsNotGroup90IsInvalidInput) {
  putScaleRecord(acutBuildList(1, L"2000", 90, 500, 0));
  int scale = 750;
  EXPECT_EQ(getDwgScale(scale), Acad::eInvalidInput);
  EXPECT_EQ(scale, 750);

  // The drawing load then takes the settings' scale, and a new scale replaces the bad record.
  runOn(L"AutoCAD LT 2012");
  setSettingsScale(2500);
  EXPECT_EQ(load(), scaleLine(2500));
  EXPECT_EQ(setDwgScale(500), Acad::eOk);
  EXPECT_THAT(scaleRecordItems(), ElementsAre(std::pair(90, 500)));
}

}  // namespace
}  // namespace duvrak::test
