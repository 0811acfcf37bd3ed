// Zavotrek_LayerCpy on a host in-process: sources moved to the target layer and
// to the top of the draw order with their copies left behind on the old layers,
// the remembered layer, a source whose layer gets locked after the selection,
// and undo by cycle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DocData.h"
#include "DrawingToolsFixture.h"
#include "DvInsert.h"
#include "acdocman.h"
#include "acssgetfilter.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// A line's layer and end points.
struct LineSeen {
  // Layer name as the host returns it, compared exactly, so a case difference makes two lines
  // unequal.
  std::wstring layer;
  AcGePoint3d start;
  AcGePoint3d end;
  // Orders by layer, then by the x and y of both ends; z is never compared, so the sorted lists in
  // the tests depend only on layer and plan position.
  bool operator<(const LineSeen& other) const {
    return std::tie(layer, start.x, start.y, end.x, end.y) <
           std::tie(other.layer, other.start.x, other.start.y, other.end.x, other.end.y);
  }
  // Equality is derived from the ordering, so two lines that differ only in z count as the same
  // line.
  bool operator==(const LineSeen& other) const { return !(*this < other) && !(other < *this); }
};

// Lets gtest print a LineSeen in failure messages; the layer is copied character by character into
// a narrow string.
void PrintTo(const LineSeen& line, std::ostream* out) {
  *out << std::string(line.layer.begin(), line.layer.end()) << " (" << line.start.x << "," << line.start.y << ")-("
       << line.end.x << "," << line.end.y << ")";
}

// Locks a layer when a selection ends, as another program could between the
// selection and the change of the selected objects.
class LockWhenSelected : public AcEdSSGetFilter {
 public:
  explicit LockWhenSelected(AcDbObjectId layerId) : m_layerId(layerId) {}
  // Runs as a selection ends, before the command acts on what was picked; if the layer cannot be
  // opened for write, it stays unlocked and the test's counts would not match.
  void endSSGet(Acad::PromptStatus, int, AcEdSelectionSetService&, const AcDbObjectIdArray&) override {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(m_layerId, AcDb::kForWrite);
    if (layer.openStatus() == Acad::eOk) layer->setIsLocked(true);
  }

 private:
  AcDbObjectId m_layerId;
};

// Four layers, with one line on each of the first three; BLOCCATO stays empty until a test draws
// on it.
class LayerCopy : public DrawingToolsFixture {
 protected:
  LayerCopy() {
    for (const wchar_t* name : {L"MURI", L"STRADE", L"COPIE", L"BLOCCATO"}) addLayer(name, false);
    // The lines start at x 0, 10 and 20, so in linesSeen the start x tells which source or copy a
    // line is.
    walls_ = addLine(L"MURI", 0);
    road_ = addLine(L"STRADE", 10);
    copied_ = addLine(L"COPIE", 20);
  }

  AcDbObjectId addLine(const wchar_t* layer, double x) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 5, 5, 0));
    // Defaults are set before the layer so that setLayer has the last word on the layer.
    line->setDatabaseDefaults(&db());
    EXPECT_EQ(line->setLayer(layer), Acad::eOk);
    return append(std::move(line));
  }

  // Every live entity that opens as a line, sorted so that the comparisons do not depend on the
  // order in which the command created copies.
  std::vector<LineSeen> linesSeen() {
    std::vector<LineSeen> seen;
    for (const AcDbObjectId& id : liveEntities()) {
      AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
      // Entities that are not lines fail to open as AcDbLine and are left out.
      if (line.openStatus() == Acad::eOk) seen.push_back({layerOf(*line), line->startPoint(), line->endPoint()});
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  }
  std::wstring layerOfEntity(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Acad::eOk);
    return layerOf(*entity);
  }

  // The answers that choose COPIE in the layer picker.
  static std::vector<std::wstring> chooseCopie() { return {L"S", L"@select 1003 COPIE", L"@ok"}; }

  AcDbObjectId walls_, road_, copied_;
};

LineSeen seen(const wchar_t* layer, double x) { return {layer, AcGePoint3d(x, 0, 0), AcGePoint3d(x + 5, 5, 0)}; }

// After the three picks, the first empty line ends the selection and the second ends the command
// instead of starting another cycle.
TEST_F(LayerCopy, MovesTheSourcesToTheTargetAndLeavesTheirCopiesOnTheOldLayers) {
  std::vector<std::wstring> lines{L"Zavotrek_LayerCpy"};
  for (const std::wstring& line : chooseCopie()) lines.push_back(line);
  for (const std::wstring& line : {pick(walls_), pick(road_), pick(copied_), std::wstring(), std::wstring()}) {
    lines.push_back(line);
  }
  const std::wstring shown = run(lines);

  // copied_ already lies on COPIE, yet it is counted in both numbers.
  EXPECT_THAT(shown, HasSubstr(L"N. oggetti originali: 3 - Copiati: 3 su layer COPIE"));
  // Five lines: the three sources now on COPIE, plus copies left on MURI and STRADE; copied_ gets
  // no copy because it was already on the target.
  EXPECT_THAT(linesSeen(), ElementsAre(seen(L"COPIE", 0), seen(L"COPIE", 10), seen(L"COPIE", 20), seen(L"MURI", 0),
                                       seen(L"STRADE", 10)));
  EXPECT_EQ(layerOfEntity(walls_), L"COPIE");
  EXPECT_EQ(layerOfEntity(road_), L"COPIE");
  const std::vector<AcDbObjectId> order = drawOrderOf(db().modelSpaceId());
  ASSERT_EQ(order.size(), 5u);
  // The two moved sources take the top two places of the draw order; their order between
  // themselves is not checked.
  EXPECT_THAT(std::vector<AcDbObjectId>(order.end() - 2, order.end()), UnorderedElementsAre(walls_, road_));
  // The chosen layer is kept in the document data for the next run.
  EXPECT_EQ(CurDocData()->m_layerCpyLayer, CString(L"COPIE"));
}

// The layers of the reference, of its attributes and of their sequence end.
std::vector<std::wstring> layersOfReference(AcDbObjectId referenceId) {
  // Yields the reference's layer first, then each attribute's in iterator order, then the sequence
  // end's if one opens.
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
  EXPECT_EQ(reference.openStatus(), Acad::eOk);
  std::vector<std::wstring> layers{layerOf(*reference)};
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbEntityPointer attribute(attributes->objectId(), AcDb::kForRead);
    layers.push_back(layerOf(*attribute));
  }
  AcDbSequenceEnd* sequenceEnd = nullptr;
  if (reference->openSequenceEnd(sequenceEnd, AcDb::kForRead) == Acad::eOk) {
    layers.push_back(layerOf(*sequenceEnd));
    sequenceEnd->close();
  }
  return layers;
}

TEST_F(LayerCopy, AReferenceMovesWithItsAttributesAndTheirSequenceEnd) {
  addBlock(L"LOTTO", true);
  AcDbBlockReference* made = DvMkInsert(L"MURI", AcGePoint3d(50, 0, 0), L"LOTTO", AcGeScale3d(1.0), 0.0);
  ASSERT_NE(made, nullptr);
  const AcDbObjectId reference = made->objectId();
  made->close();
  const std::vector<std::wstring> before = layersOfReference(reference);
  // Three layers means one attribute plus the sequence end, so the later comparisons cover all
  // three kinds.
  ASSERT_EQ(before.size(), 3u);
  // With a remembered layer the command asks only whether to change it, and "N" keeps it.
  CurDocData()->m_layerCpyLayer = L"COPIE";
  run({L"Zavotrek_LayerCpy", L"N", pick(reference), L"", L""});

  EXPECT_EQ(layersOfReference(reference), (std::vector<std::wstring>{L"COPIE", L"COPIE", L"COPIE"}));
  std::vector<AcDbObjectId> copies;
  for (const AcDbObjectId& id : liveEntities()) {
    AcDbObjectPointer<AcDbBlockReference> other(id, AcDb::kForRead);
    // The only other block reference in the drawing is the copy the command left behind.
    if (other.openStatus() == Acad::eOk && id != reference) copies.push_back(id);
  }
  ASSERT_EQ(copies.size(), 1u);
  // The copy keeps the layers that the reference, its attribute and its sequence end had before.
  EXPECT_EQ(layersOfReference(copies[0]), before);
}

// Without a remembered layer the question names the current layer "0"; the empty answer takes the
// default No, so the target becomes 0.
TEST_F(LayerCopy, FirstUseAsksAboutTheCurrentLayerAndNoCopiesOntoIt) {
  const std::wstring shown = run({L"Zavotrek_LayerCpy", L"", pick(walls_), L"", L""});
  EXPECT_THAT(shown, HasSubstr(L"Layer: \"0\" - Cambiare? [Sì/No] <No>"));
  EXPECT_THAT(shown, HasSubstr(L"N. oggetti originali: 1 - Copiati: 1 su layer 0"));
  EXPECT_EQ(layerOfEntity(walls_), L"0");
  EXPECT_THAT(linesSeen(), ElementsAre(seen(L"0", 0), seen(L"COPIE", 20), seen(L"MURI", 0), seen(L"STRADE", 10)));
}

// The remembered name is lower case; the count staying at 3 shows that the line on COPIE matched
// it and was not copied, while the message echoes the name as stored.
TEST_F(LayerCopy, ObjectsAlreadyOnTheTargetAreCountedButNotCopied) {
  CurDocData()->m_layerCpyLayer = L"copie";
  const std::wstring shown = run({L"Zavotrek_LayerCpy", L"N", pick(copied_), L"", L""});
  EXPECT_THAT(shown, HasSubstr(L"N. oggetti originali: 1 - Copiati: 1 su layer copie"));
  EXPECT_EQ(liveEntities().size(), 3u);
}

// A cancelled picker ends the command before any selection, with no report and the remembered
// layer unchanged.
TEST_F(LayerCopy, CancellingThePickerEndsTheCommandAndKeepsTheLayer) {
  CurDocData()->m_layerCpyLayer = L"STRADE";
  const std::wstring shown = run({L"Zavotrek_LayerCpy", L"S", L"@cancel"});
  EXPECT_THAT(shown, Not(HasSubstr(L"N. oggetti originali")));
  EXPECT_EQ(CurDocData()->m_layerCpyLayer, CString(L"STRADE"));
  EXPECT_EQ(liveEntities().size(), 3u);
}

TEST_F(LayerCopy, CancellingTheQuestionPrintsTheCancelLine) {
  const std::wstring shown = run({L"Zavotrek_LayerCpy", L"^C"});
  EXPECT_THAT(shown, HasSubstr(L"*Annullato*"));
  EXPECT_EQ(liveEntities().size(), 3u);
}

// The source is counted but its layer is locked by the time of the change, so only walls_ is
// copied and moved.
TEST_F(LayerCopy, ASourceWhoseLayerIsLockedAfterTheSelectionIsNeitherCopiedNorMoved) {
  const AcDbObjectId lockedSource = addLine(L"BLOCCATO", 30);
  LockWhenSelected locker(layerId(L"BLOCCATO"));
  // The reactor watches the current document's selections; it is removed right after the run so
  // that it cannot lock layers in later runs.
  ASSERT_EQ(addSSgetFilterInputContextReactor(acDocManager->curDocument(), &locker), Acad::eOk);
  CurDocData()->m_layerCpyLayer = L"COPIE";
  const std::wstring shown = run({L"Zavotrek_LayerCpy", L"N", pick(walls_), pick(lockedSource), L"", L""});
  removeSSgetFilterInputContextReactor(acDocManager->curDocument(), &locker);

  EXPECT_THAT(shown, HasSubstr(L"N. oggetti originali: 2 - Copiati: 1 su layer COPIE"));
  EXPECT_EQ(layerOfEntity(lockedSource), L"BLOCCATO");
  EXPECT_THAT(linesSeen(), ElementsAre(seen(L"BLOCCATO", 30), seen(L"COPIE", 0), seen(L"COPIE", 20), seen(L"MURI", 0),
                                       seen(L"STRADE", 10)));
}

// A single U takes back the whole one-cycle command: both copies disappear and the sources return
// to their layers.
TEST_F(LayerCopy, OneUUndoesACommandOfOneCycle) {
  CurDocData()->m_layerCpyLayer = L"COPIE";
  const std::vector<LineSeen> before = linesSeen();
  run({L"Zavotrek_LayerCpy", L"N", pick(walls_), pick(road_), L"", L""});
  ASSERT_EQ(liveEntities().size(), 5u);
  run({L"U"});
  EXPECT_EQ(linesSeen(), before);
  EXPECT_EQ(layerOfEntity(walls_), L"MURI");
}

// The empty line after the first pick ends that cycle and the second cycle picks road_; U then
// undoes only that second cycle, leaving walls_ moved and its copy on MURI.
TEST_F(LayerCopy, UndoAfterTwoCyclesUndoesTheSecondOnly) {
  CurDocData()->m_layerCpyLayer = L"COPIE";
  run({L"Zavotrek_LayerCpy", L"N", pick(walls_), L"", pick(road_), L"", L""});
  ASSERT_EQ(liveEntities().size(), 5u);
  run({L"U"});
  EXPECT_EQ(layerOfEntity(walls_), L"COPIE");
  EXPECT_EQ(layerOfEntity(road_), L"STRADE");
  EXPECT_THAT(linesSeen(), ElementsAre(seen(L"COPIE", 0), seen(L"COPIE", 20), seen(L"MURI", 0), seen(L"STRADE", 10)));
}

}  // namespace
}  // namespace duvrak::test
