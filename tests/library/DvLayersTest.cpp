// Layers: made usable (an existing one switched on, thawed and unlocked, a new one with its
// linetype loaded or CONTINUOUS), added, switched by name and by wildcard, and read from entities.
#include "DvLayers.h"

#include <gtest/gtest.h>

#include <utility>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvLinetypes.h"
#include "DvSymbolTables.h"
#include "LinetypeFiles.h"
#include "acedads.h"
#include "duvrak/BeepLog.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

class DvLayersTest : public DrawingTest {
 protected:
  // Writes the three linetype files to the support folder and zeroes the beep log, so each test
  // counts only its own beeps.
  DvLayersTest() {
    writeSupportFile("Zavotrek.lin", duvrak::test::kZavotrekLin);
    writeSupportFile("ACAD.lin", duvrak::test::kAcadLin);
    writeSupportFile("ACADISO.lin", duvrak::test::kAcadIsoLin);
    duvrak::resetBeepLog();
  }

  // Opens the layer for read through DvGetLayer, closes it and returns its id. On failure it
  // records a non-fatal failure and returns a null id.
  AcDbObjectId layerId(LPCTSTR name) const {
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(DvGetLayer(name, layer, AcDb::kForRead), Acad::eOk) << "layer " << CStringA(name).GetString();
    if (layer == nullptr) return AcDbObjectId();
    const AcDbObjectId id = layer->objectId();
    layer->close();
    return id;
  }
  // The name of the layer's linetype, as read through DvGetLinetypeName.
  CString linetypeOf(LPCTSTR name) const {
    Opened<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
    CString linetype;
    DvGetLinetypeName(layer->linetypeObjectId(), linetype);
    return linetype;
  }
};

TEST_F(DvLayersTest, AnExistingLayerIsMadeUsableAndKeepsItsLook) {
  ASSERT_EQ(DvMkLayer(L"ZV_A"), Acad::eOk);
  // SOLO_ZV is found in Zavotrek.lin.
  ASSERT_EQ(DvLoadLinetype(L"SOLO_ZV"), Acad::eOk);
  AcDbObjectId dashed;
  ASSERT_EQ(DvGetLinetype(L"SOLO_ZV", dashed), Acad::eOk);
  AcCmColor green;
  green.setColorIndex(3);
  {
    Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_A"), AcDb::kForWrite);
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setColor(green);
    layer->setLinetypeObjectId(dashed);
  }
  // Clears setup output, so the check below sees only the second DvMkLayer.
  mInput.takeTranscript();

  AcCmColor red;
  red.setColorIndex(1);
  // Lower-case name, a different colour and linetype, and the verbose flag. The checks below show
  // the name matches ZV_A, only off, frozen and locked are reset, nothing is printed and there is
  // no beep.
  EXPECT_EQ(DvMkLayer(L"zv_a", &red, L"SOLO_ACAD", true), Acad::eOk);

  Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_A"), AcDb::kForRead);
  EXPECT_FALSE(layer->isOff());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isLocked());
  EXPECT_EQ(layer->color(), green);
  EXPECT_EQ(layer->linetypeObjectId(), dashed);
  EXPECT_EQ(mInput.transcript(), L"");
  EXPECT_EQ(duvrak::beepCount(), 0u);
}

struct NewLayerCase {
  const char* name;
  const wchar_t* linetype;  // as passed
  const wchar_t* expected;  // the layer's linetype
  // The transcript expected from DvMkLayer.
  const wchar_t* printed;
  // How many beeps a missing linetype causes.
  std::uint64_t beeps;
};

class DvMkLayerNewTest : public DvLayersTest, public ::testing::WithParamInterface<NewLayerCase> {};

TEST_P(DvMkLayerNewTest, GivesTheLinetypeOrContinuous) {
  const NewLayerCase& c = GetParam();
  EXPECT_EQ(DvMkLayer(L"ZV_NUOVO", nullptr, c.linetype, false), Acad::eOk);
  EXPECT_STREQ(linetypeOf(L"ZV_NUOVO"), c.expected);
  EXPECT_EQ(mInput.transcript(), c.printed);
  EXPECT_EQ(duvrak::beepCount(), c.beeps);
  if (c.beeps != 0) {
    // The beep is a hand icon.
    EXPECT_EQ(duvrak::lastBeepType(), static_cast<UINT>(MB_ICONHAND));
  }
}

// A null or empty linetype quietly gives Continuous. A linetype found in no file also gives
// Continuous, but is reported once and beeped once.
INSTANTIATE_TEST_SUITE_P(Linetypes, DvMkLayerNewTest,
                         ::testing::Values(NewLayerCase{"NoneGiven", nullptr, L"Continuous", L"", 0},
                                           NewLayerCase{"EmptyName", L"", L"Continuous", L"", 0},
                                           NewLayerCase{"LoadedFromAFile", L"SOLO_ISO", L"SOLO_ISO", L"", 0},
                                           NewLayerCase{"InNoFile", L"NESSUNO", L"Continuous",
                                                        L"\nTipo di linea NESSUNO non definito!\n", 1}),
                         [](const ::testing::TestParamInfo<NewLayerCase>& info) { return info.param.name; });

TEST_F(DvLayersTest, AVerboseNewLayerIsReportedWithItsColourAndLinetype) {
  AcCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(DvMkLayer(L"ZV_V", &red, L"SOLO_ZV", true), Acad::eOk);
  CString expected;
  // The colour name is taken from colorNameForDisplay, so the expected text tracks however the
  // colour is named for display.
  expected.Format(L"\nCreazione - Layer >ZV_V< Colore >%s< Tipo di linea >SOLO_ZV<\n", red.colorNameForDisplay());
  EXPECT_EQ(mInput.transcript(), expected.GetString());
  Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_V"), AcDb::kForRead);
  EXPECT_EQ(layer->color(), red);
}

struct AddRefusalCase {
  const char* name;
  const wchar_t* layer;
  Acad::ErrorStatus status;
  const wchar_t* printed;
};

class DvAddLayerTest : public DvLayersTest, public ::testing::WithParamInterface<AddRefusalCase> {};

TEST_P(DvAddLayerTest, ARefusedLayerIsReportedAndNotAdded) {
  const AddRefusalCase& c = GetParam();
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* layer = nullptr;
  // On refusal the layer pointer stays null and the status is passed back unchanged.
  EXPECT_EQ(DvAddLayer(c.layer, table, layer), c.status);
  EXPECT_EQ(layer, nullptr);
  EXPECT_FALSE(table->isWriteEnabled());  // back to read
  table->close();
  EXPECT_EQ(mInput.transcript(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DvAddLayerTest,
    ::testing::Values(AddRefusalCase{"InvalidName", L"ZV*A", Acad::eInvalidSymbolName,
                                     L"*** pLayer->setName(\"ZV*A\") failed (es=eInvalidSymbolName)\n"},
                      AddRefusalCase{"TakenName", L"0", Acad::eDuplicateRecordName,
                                     L"*** pTable->add(pLayer) failed (es=eDuplicateRecordName)\n"}),
    [](const ::testing::TestParamInfo<AddRefusalCase>& info) { return info.param.name; });

TEST_F(DvLayersTest, AnAddedLayerHasContinuousAndComesBackOpenForWrite) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* layer = nullptr;
  // The table goes in open for read. On success the new layer comes back open for write, and the
  // caller must close the layer and then the table.
  ASSERT_EQ(DvAddLayer(L"ZV_NUOVO", table, layer), Acad::eOk);
  EXPECT_TRUE(layer->isWriteEnabled());
  // Continuous is set whatever linetype the table's other layers use.
  EXPECT_EQ(layer->linetypeObjectId(), db()->continuousLinetype());
  layer->close();
  table->close();
  EXPECT_TRUE(DvHasLayer(L"ZV_NUOVO"));
}

TEST_F(DvLayersTest, LayersAreSwitchedOffAndOutOfThePlotByName) {
  ASSERT_EQ(DvMkLayer(L"ZV_A"), Acad::eOk);
  EXPECT_EQ(DvSetLayerOff(L"ZV_A", true), Acad::eOk);
  EXPECT_EQ(DvSetLayerPlottable(L"ZV_A", false), Acad::eOk);
  {
    Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_A"), AcDb::kForRead);
    EXPECT_TRUE(layer->isOff());
    EXPECT_FALSE(layer->isPlottable());
  }
  EXPECT_EQ(DvSetLayerOff(L"ZV_A", false), Acad::eOk);
  Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_A"), AcDb::kForRead);
  EXPECT_FALSE(layer->isOff());
  // Unknown names give eKeyNotFound for both switches.
  EXPECT_EQ(DvSetLayerOff(L"MANCANTE", true), Acad::eKeyNotFound);
  EXPECT_EQ(DvSetLayerPlottable(L"MANCANTE", true), Acad::eKeyNotFound);
}

TEST_F(DvLayersTest, AWildcardSwitchesEveryMatchingLayerWithoutCase) {
  for (LPCTSTR name : {L"zv_a", L"ZV_B", L"ALTRO"}) ASSERT_EQ(DvMkLayer(name), Acad::eOk);
  const auto isOff = [this](LPCTSTR name) {
    Opened<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
    return layer->isOff();
  };

  // The pattern matches without regard to case, so zv_a is switched too, while ALTRO and layer 0
  // are left alone.
  EXPECT_TRUE(DvSetLayersOn(L"ZV_*", false));
  EXPECT_TRUE(isOff(L"zv_a"));
  EXPECT_TRUE(isOff(L"ZV_B"));
  EXPECT_FALSE(isOff(L"ALTRO"));
  EXPECT_FALSE(isOff(L"0"));

  // No layer matches, so the call gives false and no layer changes.
  EXPECT_FALSE(DvSetLayersOn(L"XX*", true));
  EXPECT_TRUE(isOff(L"zv_a"));

  // "?" stands for exactly one character, so both layers match.
  EXPECT_TRUE(DvSetLayersOn(L"zv_?", true));
  EXPECT_FALSE(isOff(L"zv_a"));
  EXPECT_FALSE(isOff(L"ZV_B"));
}

TEST_F(DvLayersTest, AnEntityIsPutOnALayerMadeUsableAndItsLayerIsRead) {
  ASSERT_EQ(DvMkLayer(L"ZV_L"), Acad::eOk);
  {
    Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_L"), AcDb::kForWrite);
    // Frozen, to show below that putting an entity on the layer thaws it.
    layer->setIsFrozen(true);
  }
  auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(DvPutOnLayer(line.get(), L"ZV_L"), Acad::eOk);
  EXPECT_EQ(DvPutOnLayer(line.get(), L""), Acad::eOk);  // stays where it is
  // append takes ownership, hence release.
  const AcDbObjectId id = append(line.release());

  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  CString layerName;
  EXPECT_EQ(DvGetEntLayer(name, layerName), Acad::eOk);
  EXPECT_STREQ(layerName, L"ZV_L");
  Opened<AcDbLayerTableRecord> layer(layerId(L"ZV_L"), AcDb::kForRead);
  EXPECT_FALSE(layer->isFrozen());

  // An invalid entity name fails and leaves layerName as it was.
  const ads_name nothing = {0, 0};
  EXPECT_NE(DvGetEntLayer(nothing, layerName), Acad::eOk);
  EXPECT_STREQ(layerName, L"ZV_L");
}

TEST_F(DvLayersTest, TheLayersOfASetAreAddedOnceEachInTheSetsOrder) {
  // Makes the layer and appends a line on it. It returns the entity name as a pair because an
  // ads_name array cannot be returned or held in an initializer list.
  const auto lineOn = [this](LPCTSTR layer) {
    EXPECT_EQ(DvMkLayer(layer), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setLayer(layer);
    ads_name name;
    EXPECT_EQ(acdbGetAdsName(name, append(line)), Acad::eOk);
    return std::pair<Adesk::LongPtr, Adesk::LongPtr>(name[0], name[1]);
  };
  const auto first = lineOn(L"ZV_A");
  const auto gone = lineOn(L"ZV_VIA");
  const auto second = lineOn(L"ALTRO");
  const auto third = lineOn(L"zv_b");
  const auto fourth = lineOn(L"ZV_A");
  // A null set. The first acedSSAdd creates it and later calls extend it.
  ads_name set = {0, 0};
  for (const auto& entity : {first, gone, second, third, fourth}) {
    const ads_name name = {entity.first, entity.second};
    ASSERT_EQ(acedSSAdd(name, set, set), RTNORM);
  }
  const ads_name goneName = {gone.first, gone.second};
  // The erased entity makes the scan report a partial problem but still go on.
  ASSERT_EQ(acdbEntDel(goneName), RTNORM);

  CStringArray names;
  // Already in the array. ALTRO is matched without regard to case, so it is not added again and
  // this spelling stays. ZV_A is in the set twice but added once, and the rest follow the set's
  // order.
  names.Add(L"altro");
  EXPECT_TRUE(DvGetSSLayers(set, names));
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_STREQ(names[0], L"altro");
  EXPECT_STREQ(names[1], L"ZV_A");
  EXPECT_STREQ(names[2], L"zv_b");
  EXPECT_EQ(mInput.transcript(), L"*** Problema parziale con un layer! ***\n");

  ASSERT_EQ(acedSSFree(set), RTNORM);
  // A freed set gives false and leaves the array as it was.
  EXPECT_FALSE(DvGetSSLayers(set, names));
  EXPECT_EQ(names.GetSize(), 3);
}

}  // namespace
