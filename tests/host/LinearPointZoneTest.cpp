// Linear and point zones drawn through scripted picks with a host in-process: the zone made from a
// copy or from the picked polyline itself, its layer, colour, linetype (loaded from the family's
// linetype file, or reported once and replaced), linetype scale and width; point zones at the
// drawing's scale with their colour and their attributes asked; and the failures that leave no
// half-made zone behind.
#include "ZoneInsertion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DocData.h"
#include "ReportedLinetypes.h"
#include "ScriptedInput.h"
#include "TranscriptCount.h"
#include "ZoneEntities.h"
#include "ZoneRecord.h"
#include "ZoneHostFixture.h"
#include "acdocman.h"
#include "acutads.h"
#include "dbpl.h"
#include "duvrak/CaseFold.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// The family's support folder of this source tree.
const std::filesystem::path kSupportFolder = std::filesystem::path(DUVRAK_SOURCE_DIR) / "support";

// A host whose support path is C:\Supporto with the family's linetype file and block drawings, a
// drawing at 1:1000, and a zone record R1 whose curves get linetype ZV_CONFINE.
class ZoneInsertionTest : public ZoneHostFixture {
 protected:
  // The support files are copied before the host starts; the ACAD support path is then pointed at
  // C:\Supporto, so the linetype file and the block drawings can be found.
  ZoneInsertionTest() {
    prefix_.makeFolder("drive_c/Supporto");
    for (const char* file : {"Zavotrek.lin", "CROCE.dxf", "POZZO.dxf"}) {
      // copy_file throws when a file is missing from the source tree or already in the prefix,
      // failing the fixture.
      std::filesystem::copy_file(kSupportFolder / file, prefix_.dir() / "drive_c" / "Supporto" / file);
    }
    startHost();
    // Set through the running host, so it has to come after startHost.
    EXPECT_TRUE(host_->setEnvironmentValue(L"ACAD", L"C:\\Supporto"));
    // The test owns this document data; the insertion functions take it by pointer.
    document_ = std::make_unique<CDocData>(acDocManager->curDocument());
    // At m_scale 1000 the scale ratio in the expected values below is 0.5.
    document_->m_scale = 1000;
    document_->m_lineFName = L"Zavotrek.lin";
    // Clears the linetypes already reported, so each test sees a missing linetype reported afresh.
    forgetReportedLinetypes();

    record_.m_description = L"Residenziale";
    record_.m_theme = L"Piano";
    record_.m_system = L"Urbano";
    record_.m_lineType = L"ZV_CONFINE";
    record_.m_lineWidth = 0.4;
    // Scale 3.0 and user factor 1.5 give a zone linetype scale of 3.0 * 1.5 * 0.5 = 2.25 at this
    // drawing's scale.
    record_.m_lineTypeScale = 3.0;
    record_.m_lineTypeScaleU = 1.5;
    record_.m_lineColor.setColorIndex(3);
  }

  // A polyline of three vertices on layer 0 with linetype scale 2; its id.
  AcDbObjectId addPolyline(double y) {
    // Its linetype scale 2 differs from the zone's 2.25, so a test can tell whether the zone's
    // look replaced the polyline's own.
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(0, y));
    polyline->addVertexAt(1, AcGePoint2d(50, y));
    polyline->addVertexAt(2, AcGePoint2d(50, y + 20));
    polyline->setLinetypeScale(2.0);
    // append takes ownership and adds the polyline to the drawing.
    return append(std::move(polyline));
  }

  void setLayerLocked(const wchar_t* name, bool locked) {
    // Opened for write; the lock state is saved when the pointer closes the record at the end of
    // the scope.
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    layer->setIsLocked(locked);
  }

  bool isLayerLocked(const wchar_t* name) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
    // A missing layer reads as unlocked.
    return layer.openStatus() == Acad::eOk && layer->isLocked();
  }

  // The zone Xdata of the entity as "theme/code"; empty when it has none in the zone's layout.
  static std::wstring zoneXdata(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    CString theme, code;
    // An entity that cannot be opened and one without zone Xdata both give the empty string.
    if (entity.openStatus() != Acad::eOk || zavtGetXD(entity.object(), theme, code) != Acad::eOk) return L"";
    return std::wstring(static_cast<LPCTSTR>(theme)) + L"/" + static_cast<LPCTSTR>(code);
  }

  // What the polyline looks like: layer, colour index, linetype, linetype scale, generation, width.
  struct CurveLook {
    std::wstring layer;
    int color = 0;
    std::wstring linetype;
    double linetypeScale = 0.0;
    bool plinegen = false;
    // -1 marks a width never read, so it cannot be mistaken for a real width of 0.
    double width = -1.0;
  };
  static CurveLook lookOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    EXPECT_EQ(polyline.openStatus(), Acad::eOk);
    CurveLook look;
    // Default values after a failed open make the field checks fail instead of dereferencing a
    // closed pointer.
    if (polyline.openStatus() != Acad::eOk) return look;
    look.layer = layerOf(*polyline);
    look.color = polyline->colorIndex();
    look.linetype = linetypeOf(*polyline);
    look.linetypeScale = polyline->linetypeScale();
    look.plinegen = polyline->hasPlinegen();
    polyline->getConstantWidth(look.width);
    return look;
  }

  std::unique_ptr<CDocData> document_;
  ZoneRecord record_;
};

// --- Linear zones ---

class LinearZoneCopyFlag : public ZoneInsertionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LinearZoneCopyFlag, TheZoneCurveGetsTheZonesLookAndXdata) {
  // Parameter 0 makes a copy; 1 makes the picked polyline itself the zone.
  const bool copies = GetParam() == 0;
  document_->m_copyLinearObject = GetParam();
  const AcDbObjectId picked = addPolyline(0);
  // One pick, then Enter to end the prompt.
  ScriptedInput input{pick(picked), L""};

  InsertLinearZone(document_.get(), L"R1", record_);

  const std::vector<AcDbObjectId> entities = liveEntities();
  // A copy leaves the picked polyline plus the zone; otherwise the picked polyline is the only
  // entity. The zone is taken as the last live entity.
  ASSERT_EQ(entities.size(), copies ? 2u : 1u);
  const AcDbObjectId zone = entities.back();
  const CurveLook look = lookOf(zone);
  // The layer is ZV_, the zone code and _B_L for a linear zone; a point zone uses _C_N instead.
  EXPECT_EQ(look.layer, L"ZV_R1_B_L");
  EXPECT_EQ(look.color, 3);
  EXPECT_EQ(look.linetype, L"ZV_CONFINE") << "loaded from the linetype file";
  EXPECT_DOUBLE_EQ(look.linetypeScale, 3.0 * 1.5 * 0.5)
      << "TipoLineaScala x TipoLineaScalaU x k, whatever the picked polyline's own scale";
  EXPECT_TRUE(look.plinegen);
  EXPECT_DOUBLE_EQ(look.width, 0.4);
  EXPECT_EQ(zoneXdata(zone), L"Piano/R1");

  const std::wstring shown = input.transcript();
  // The transcript says which of the two ways was taken, then names the zone code and its
  // description.
  EXPECT_THAT(shown, HasSubstr(copies ? L"\nCopia oggetto...\n" : L"\nAgisce su oggetto originale...\n"));
  EXPECT_THAT(shown, HasSubstr(L"\nR1 - Residenziale\n"));
  if (copies) {
    const CurveLook untouched = lookOf(picked);
    EXPECT_EQ(untouched.layer, L"0");
    EXPECT_DOUBLE_EQ(untouched.linetypeScale, 2.0);
    EXPECT_FALSE(untouched.plinegen);
    // The copy took the look and the Xdata; the original keeps layer 0, scale 2 and no zone Xdata.
    EXPECT_EQ(zoneXdata(picked), L"");
  } else {
    EXPECT_EQ(zone, picked);
  }
}

// The generator names the two instances after what m_copyLinearObject does.
INSTANTIATE_TEST_SUITE_P(CopyLinearObject, LinearZoneCopyFlag, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Copy" : "Original"; });

TEST_F(ZoneInsertionTest, OnePromptMakesSeveralLinearZonesUntilNothingIsPicked) {
  const AcDbObjectId first = addPolyline(0);
  const AcDbObjectId second = addPolyline(100);
  document_->m_copyLinearObject = 1;
  // Each pick makes a zone on the picked polyline; the empty answer ends the loop.
  ScriptedInput input{pick(first), pick(second), L""};

  InsertLinearZone(document_.get(), L"R1", record_);

  EXPECT_EQ(zoneXdata(first), L"Piano/R1");
  EXPECT_EQ(zoneXdata(second), L"Piano/R1");
  // The prompt is shown once per pick and once more for the empty answer: 3 times.
  EXPECT_EQ(timesShown(input.transcript(), L"Selezionare l'oggetto lineare"), 3u);
}

TEST_F(ZoneInsertionTest, AMissingLinetypeIsReportedOnceAndBothZonesAreContinuous) {
  document_->m_copyLinearObject = 1;
  const AcDbObjectId first = addPolyline(0);
  const AcDbObjectId second = addPolyline(100);
  // Each call reads up to its own empty answer, so the second call starts at pick(second).
  ScriptedInput input{pick(first), L"", pick(second), L""};

  for (const AcDbObjectId& zone : {first, second}) {
    ZoneRecord record = record_;
    record.m_lineType = L"ZV_INESISTENTE";
    InsertLinearZone(document_.get(), zone == first ? L"R1" : L"R2", record);
    // The missing linetype is replaced with CONTINUOUS in the caller's record, which the next
    // zone's layer and look then use.
    EXPECT_STREQ(record.m_lineType, L"CONTINUOUS");
  }

  // Reported once across both calls, as the first report is remembered.
  EXPECT_EQ(timesShown(input.transcript(),
                       L"Tipo di linea >ZV_INESISTENTE< non trovato! - Utilizza il tipo standard.\n"),
            1u);
  // upperCase, because the case the drawing gives CONTINUOUS is not fixed here.
  EXPECT_EQ(upperCase(lookOf(first).linetype), L"CONTINUOUS");
  EXPECT_EQ(upperCase(lookOf(second).linetype), L"CONTINUOUS");
  EXPECT_EQ(lookOf(second).layer, L"ZV_R2_B_L");
}

TEST_F(ZoneInsertionTest, AMissingLinetypeWithABoxNamesTheFileOnce) {
  // The only answer is one @ok for one box; a second box would find nothing to read.
  ScriptedInput input{L"@ok"};
  for (int time = 0; time < 2; ++time) {
    ZoneRecord record = record_;
    record.m_lineType = L"ZV_INESISTENTE";
    // true asks for a box that names the linetype file; the load fails both times.
    EXPECT_FALSE(record.LoadZoneLinetype(document_.get(), true));
  }
  EXPECT_EQ(timesShown(input.transcript(), L"Tipo di linea >ZV_INESISTENTE< non trovato nel file <Zavotrek.lin>!"), 1u);
  // The single @ok was used, so exactly one box was shown.
  EXPECT_FALSE(input.nextLine().has_value());
}

TEST_F(ZoneInsertionTest, ALinetypeTheDrawingHasOrNoneAtAllIsUsedAsItIs) {
  ScriptedInput input{};
  // The empty name, continuous in another case, and ZV_CONFINE loaded and then already present all
  // succeed, print nothing and leave the name as given.
  for (const wchar_t* name : {L"", L"continuous", L"ZV_CONFINE", L"ZV_CONFINE"}) {
    ZoneRecord record = record_;
    record.m_lineType = name;
    EXPECT_TRUE(record.LoadZoneLinetype(document_.get(), false)) << "linetype <" << name << ">";
    EXPECT_STREQ(record.m_lineType, name);
  }
  EXPECT_EQ(input.transcript(), L"");
}

// A copy that cannot be made into a zone is erased: no half-made zone stays behind.
TEST_F(ZoneInsertionTest, ACopyThatCannotTakeTheXdataIsErased) {
  const AcDbObjectId picked = addPolyline(0);
  const AcDbObjectId other = addPolyline(100);
  record_.m_theme = CString(std::wstring(20000, L'T').c_str());  // more than an entity's Xdata holds
  ScriptedInput input{pick(picked), pick(other), L""};

  InsertLinearZone(document_.get(), L"R1", record_);

  // Only the two original polylines remain: the copy of picked was erased.
  EXPECT_EQ(liveEntities(), (std::vector<AcDbObjectId>{picked, other}));
  EXPECT_EQ(lookOf(picked).layer, L"0");
  EXPECT_THAT(input.transcript(), HasSubstr(L"*** ERROR: couldn't append Xdata (es=eXdataSizeExceeded)\n"));
  // The insertion stops at the first failure, so pick(other) is left unread.
  EXPECT_EQ(input.nextLine(), std::optional<std::wstring>(pick(other))) << "the insertion ends";
}

TEST_F(ZoneInsertionTest, ThePickedPolylineThatCannotTakeTheXdataKeepsItsLook) {
  // Works on the original, which must come through the failure with its look unchanged.
  document_->m_copyLinearObject = 1;
  const AcDbObjectId picked = addPolyline(0);
  record_.m_theme = CString(std::wstring(20000, L'T').c_str());
  // No trailing Enter: the failure ends the insertion before another pick is asked.
  ScriptedInput input{pick(picked)};

  InsertLinearZone(document_.get(), L"R1", record_);

  const CurveLook look = lookOf(picked);
  EXPECT_EQ(look.layer, L"0");
  EXPECT_DOUBLE_EQ(look.linetypeScale, 2.0);
  EXPECT_FALSE(look.plinegen);
  EXPECT_EQ(zoneXdata(picked), L"");
  EXPECT_THAT(input.transcript(), HasSubstr(L"couldn't append Xdata"));
}

TEST_F(ZoneInsertionTest, ACopyOnALockedLayerIsErasedAndTheLayerStaysLocked) {
  addLayer(L"BLOCCATO", false);
  const AcDbObjectId picked = addPolyline(0);
  {
    AcDbEntityPointer polyline(picked, AcDb::kForWrite);
    ASSERT_EQ(polyline->setLayer(L"BLOCCATO"), Acad::eOk);
  }
  // Locked only after the polyline is on it, since an entity on a locked layer cannot be opened
  // for write.
  setLayerLocked(L"BLOCCATO", true);
  const AcDbObjectId free = addPolyline(100);
  ScriptedInput input{pick(picked), pick(free), L""};

  InsertLinearZone(document_.get(), L"R1", record_);

  const std::wstring shown = input.transcript();
  // The copy made on the locked layer cannot be opened for write; the error text carries the
  // status name.
  EXPECT_THAT(shown, HasSubstr(L"*** Error 2: acdbOpenObject() failed! err="));
  EXPECT_THAT(shown, HasSubstr(L"(eOnLockedLayer)\n"));
  EXPECT_TRUE(isLayerLocked(L"BLOCCATO"));
  const std::vector<AcDbObjectId> entities = liveEntities();
  ASSERT_EQ(entities.size(), 3u) << "the locked copy is gone, the next pick made its zone";
  EXPECT_EQ(entities[0], picked);
  EXPECT_EQ(entities[1], free);
  // The third entity is the zone copied from the free polyline.
  EXPECT_EQ(zoneXdata(entities[2]), L"Piano/R1");
}

// --- Point zones ---

TEST_F(ZoneInsertionTest, PointZonesAreDrawnAtTheBaseTimesTheUserFactorTimesTheScaleRatio) {
  // CROCE has no attributes, so no attribute prompt follows the insertion.
  record_.m_blockName = L"CROCE";
  record_.m_blockScale = 4.0;
  record_.m_blockScaleU = 1.5;
  ScriptedInput input{L"10,20", L"30,40", L""};

  InsertPointZone(document_.get(), L"P1", record_);

  const std::vector<AcDbObjectId> entities = liveEntities();
  ASSERT_EQ(entities.size(), 2u);
  for (const AcDbObjectId& id : entities) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Acad::eOk);
    EXPECT_EQ(layerOf(*reference), L"ZV_P1_C_N");
    // 4.0 base, 1.5 user factor and 0.5 ratio give 3.0 on both axes.
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 4.0 * 1.5 * 0.5);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sy, 4.0 * 1.5 * 0.5);
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.0);
    EXPECT_EQ(zoneXdata(id), L"Piano/P1");
  }
  AcDbObjectPointer<AcDbBlockReference> second(entities[1], AcDb::kForRead);
  EXPECT_TRUE(second->position().isEqualTo(AcGePoint3d(30, 40, 0)));
  EXPECT_EQ(timesShown(input.transcript(), L"\nP1 - Residenziale\n"), 2u);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"attributi"))) << "no attribute editing for a block without any";
  // The final empty answer ended the loop and nothing was left unread.
  EXPECT_FALSE(input.nextLine().has_value());
}

// --- Both kinds ---

struct UnnamableLayerCase {
  const char* name;
  // Either insertion function, so one test body covers both kinds.
  void (*insert)(CDocData*, LPCTSTR, ZoneRecord&);
  const wchar_t* message;
};

void PrintTo(const UnnamableLayerCase& c, std::ostream* out) { *out << c.name; }

class ZoneCodeNoLayerCanHold : public ZoneInsertionTest, public ::testing::WithParamInterface<UnnamableLayerCase> {};

// A zone code that no layer name can hold draws nothing (not even on layer 0) and says why,
// before anything is asked.
TEST_P(ZoneCodeNoLayerCanHold, IsToldAndDrawsNothing) {
  record_.m_blockName = L"CROCE";
  const AcDbObjectId picked = addPolyline(0);
  ScriptedInput input{pick(picked), L""};

  // Z>1 holds a character that a layer name cannot hold, so no zone layer can be made.
  GetParam().insert(document_.get(), L"Z>1", record_);

  EXPECT_EQ(liveEntities(), std::vector<AcDbObjectId>{picked});
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(GetParam().message));
  EXPECT_THAT(shown, Not(HasSubstr(L"Z>1 - Residenziale")));
  // The pick stays unread: the refusal came before the first prompt.
  EXPECT_EQ(input.nextLine(), std::optional<std::wstring>(pick(picked))) << "nothing was asked";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZoneCodeNoLayerCanHold,
    ::testing::Values(UnnamableLayerCase{"Linear", &InsertLinearZone,
                                         L"Il layer \"ZV_Z>1_B_L\" della zona Z>1 non può essere creato"},
                      UnnamableLayerCase{"Point", &InsertPointZone,
                                         L"Il layer \"ZV_Z>1_C_N\" della zona Z>1 non può essere creato"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlockColorCase {
  const char* name;
  int colorIndex;  // 0: no colour in the record
  bool expectByLayer;
};

class PointZoneColor : public ZoneInsertionTest, public ::testing::WithParamInterface<BlockColorCase> {};

TEST_P(PointZoneColor, TheRecordsColourOrTheOneTheReferenceWasMadeWith) {
  record_.m_blockName = L"CROCE";
  if (GetParam().colorIndex != 0) {
    // The cast fits the colour index into the int16 that setColorIndex takes.
    record_.m_blockColor.setColorIndex(static_cast<std::int16_t>(GetParam().colorIndex));
  } else {
    // kNone means the record gives no colour; the reference then comes out ByLayer.
    record_.m_blockColor.setColorMethod(AcCmEntityColor::kNone);
  }
  ScriptedInput input{L"10,20", L""};

  InsertPointZone(document_.get(), L"P1", record_);

  const std::vector<AcDbObjectId> entities = liveEntities();
  ASSERT_EQ(entities.size(), 1u);
  AcDbObjectPointer<AcDbBlockReference> reference(entities[0], AcDb::kForRead);
  if (GetParam().expectByLayer) {
    EXPECT_TRUE(reference->color().isByLayer());
  } else {
    EXPECT_EQ(reference->colorIndex(), GetParam().colorIndex);
  }
}

INSTANTIATE_TEST_SUITE_P(Colors, PointZoneColor,
                         ::testing::Values(BlockColorCase{"None", 0, true}, BlockColorCase{"Green", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneInsertionTest, ABlockWithAttributesHasThemAskedAfterEachInsertion) {
  record_.m_blockName = L"POZZO";
  // The point, the value for the block's one attribute, then Enter to end.
  ScriptedInput input{L"10,20", L"P-7", L""};

  InsertPointZone(document_.get(), L"P1", record_);

  const std::vector<AcDbObjectId> entities = liveEntities();
  ASSERT_EQ(entities.size(), 1u);
  AcDbObjectPointer<AcDbBlockReference> reference(entities[0], AcDb::kForRead);
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  // POZZO has at least one attribute; the first one holds the typed value.
  ASSERT_FALSE(attributes->done());
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_STREQ(attribute->textStringConst(), L"P-7");
  EXPECT_THAT(input.transcript(), HasSubstr(L"Numero del pozzo"));
  EXPECT_FALSE(input.nextLine().has_value());
}

TEST_F(ZoneInsertionTest, AnEmptyBlockNameIsReportedAndNothingIsAsked) {
  record_.m_blockName = L"";
  // No empty answer: nothing should be asked, so nothing is read.
  ScriptedInput input{L"10,20"};

  InsertPointZone(document_.get(), L"P1", record_);

  EXPECT_THAT(input.transcript(), HasSubstr(L"*** Errore: Blocco non specificato!\n"));
  // The position prompt never appears, so the error comes before any point is asked.
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"Posizione blocco")));
  EXPECT_TRUE(liveEntities().empty());
}

TEST_F(ZoneInsertionTest, ABlockThatCannotBeHadEndsTheInsertion) {
  record_.m_blockName = L"INESISTENTE";
  ScriptedInput input{L"10,20", L"30,40"};

  InsertPointZone(document_.get(), L"P1", record_);

  EXPECT_THAT(input.transcript(), HasSubstr(L"*** Error: DvMkInsert () failed!\n"));
  EXPECT_TRUE(liveEntities().empty());
  // The failure follows the first point, and the second is left unread.
  EXPECT_EQ(input.nextLine(), std::optional<std::wstring>(L"30,40"));
}

// A reference that cannot take the zone Xdata is erased before its attributes are asked: no zone
// the check and the exports cannot see stays behind.
TEST_F(ZoneInsertionTest, AReferenceThatCannotTakeTheXdataIsErased) {
  // A polyline that must survive, showing that only the failed reference is erased.
  const AcDbObjectId other = addPolyline(0);
  record_.m_blockName = L"POZZO";
  record_.m_theme = CString(std::wstring(20000, L'T').c_str());  // more than an entity's Xdata holds
  ScriptedInput input{L"10,20", L"30,40"};

  InsertPointZone(document_.get(), L"P1", record_);

  // The reference that got no Xdata is gone; the polyline stays.
  EXPECT_EQ(liveEntities(), (std::vector<AcDbObjectId>{other}));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"*** ERROR: couldn't append Xdata (es=eXdataSizeExceeded)\n"));
  // Neither the attribute prompt nor the zone line appears, since the reference was erased first.
  EXPECT_THAT(shown, Not(HasSubstr(L"Numero del pozzo")));
  EXPECT_THAT(shown, Not(HasSubstr(L"P1 - Residenziale")));
  EXPECT_EQ(input.nextLine(), std::optional<std::wstring>(L"30,40")) << "the insertion ends";
}

}  // namespace
}  // namespace duvrak::test
