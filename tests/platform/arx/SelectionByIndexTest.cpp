// Selections of the whole drawing narrowed by layer or by type are answered from the index of the
// entities by layer and class: the set a walk over the drawing gives, in the order the entities
// were added, after every kind of change the drawing goes through once the index exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "SelectionTestDrawing.h"
#include "acedads.h"
#include "acutads.h"
#include "duvrak/UndoJournal.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SelectionByIndex : public SelectionTestDrawing {
 protected:
  SelectionByIndex() {
    addLayer(L"Muri");
    addLayer(L"Verde");
  }

  // What "_X" selects with a filter list of the one group; empty when nothing is selected.
  std::vector<AcDbObjectId> selectAll(int code, const wchar_t* pattern) {
    return selectAllWith(acutBuildList(code == 0 ? RTDXF0 : code, pattern, 0));
  }
  // The same with the filter list given, which is released.
  std::vector<AcDbObjectId> selectAllWith(resbuf* filter) {
    ads_name set{};
    std::vector<AcDbObjectId> selected;
    if (acedSSGet(L"_X", nullptr, nullptr, filter, set) == RTNORM) {
      selected = idsOf(set);
      acedSSFree(set);
    }
    acutRelRb(filter);
    return selected;
  }
  std::vector<AcDbObjectId> onLayer(const wchar_t* layer) { return selectAll(8, layer); }
  std::vector<AcDbObjectId> ofType(const wchar_t* type) { return selectAll(0, type); }

  void moveToLayer(AcDbObjectId id, const wchar_t* layer) {
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    ASSERT_EQ(entity->setLayer(layer), Acad::eOk);
  }
};

TEST_F(SelectionByIndex, FollowsEveryChangeMadeAfterTheFirstSelection) {
  const AcDbObjectId wall = line(0, 0, 10, 0, L"Muri");
  const AcDbObjectId tree = circle(20, 0, 2, L"Verde");
  const AcDbObjectId erased = line(0, 5, 10, 5, L"Muri");
  ASSERT_THAT(onLayer(L"Muri"), ElementsAre(wall, erased));
  ASSERT_THAT(ofType(L"CIRCLE"), ElementsAre(tree));

  moveToLayer(tree, L"Muri");
  erase(erased);
  const AcDbObjectId added = line(0, 9, 10, 9, L"Muri");
  auto* onPaper = new AcDbLine({0, 0, 0}, {1, 1, 0});
  ASSERT_EQ(onPaper->setLayer(L"Muri"), Acad::eOk);
  const AcDbObjectId paper = inPaperSpace(onPaper);
  EXPECT_THAT(onLayer(L"Muri"), ElementsAre(wall, tree, added, paper));
  EXPECT_THAT(onLayer(L"Verde"), IsEmpty());
  EXPECT_THAT(ofType(L"LINE"), ElementsAre(wall, added, paper));

  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, erased, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(entity->erase(false), Acad::eOk);
    entity->close();
  }
  EXPECT_THAT(onLayer(L"Muri"), ElementsAre(wall, tree, erased, added, paper));
  EXPECT_THAT(onLayer(L"m?r*"), ElementsAre(wall, tree, erased, added, paper));
}

TEST_F(SelectionByIndex, FollowsAnUndoneStep) {
  const AcDbObjectId wall = line(0, 0, 10, 0, L"Muri");
  db::UndoJournal& journal = database().undoJournal();
  journal.setEnabled(true);
  journal.beginGroup(L"PROVA");
  const AcDbObjectId added = line(0, 9, 10, 9, L"Muri");
  moveToLayer(wall, L"Verde");
  ASSERT_EQ(journal.endGroup(), Acad::eOk);
  ASSERT_THAT(onLayer(L"Muri"), ElementsAre(added));

  ASSERT_EQ(journal.undoSteps(1), Acad::eOk);
  EXPECT_THAT(onLayer(L"Muri"), ElementsAre(wall));
  EXPECT_THAT(onLayer(L"Verde"), IsEmpty());
}

// Filter lists whose items, logical groups included, ask only for layers and types are answered
// once per layer and type; one that asks for more still looks at each entity. The drawing: a red
// line and a circle on Muri, a line and a circle on Verde; each case names what it selects.
struct LayerAndTypeCase {
  const char* name;
  std::vector<std::pair<int, const wchar_t*>> items;
  std::vector<int> selected;  // 0 Muri line, 1 Muri circle, 2 Verde line, 3 Verde circle
};

class LayerAndTypeFilters : public SelectionByIndex, public ::testing::WithParamInterface<LayerAndTypeCase> {};

TEST_P(LayerAndTypeFilters, SelectWhatEachEntityAnswers) {
  const LayerAndTypeCase& c = GetParam();
  const AcDbObjectId entities[] = {line(0, 0, 10, 0, L"Muri", 1), circle(20, 0, 2, L"Muri"),
                                   line(0, 5, 10, 5, L"Verde"), circle(20, 5, 2, L"Verde")};
  // The circle on Verde moves to Muri and back once the index exists: its files follow.
  ASSERT_THAT(onLayer(L"Muri"), ElementsAre(entities[0], entities[1]));
  moveToLayer(entities[3], L"Muri");
  moveToLayer(entities[3], L"Verde");

  resbuf* filter = nullptr;
  resbuf* last = nullptr;
  for (const auto& [code, text] : c.items) {
    resbuf* item = code == 62 ? acutBuildList(62, static_cast<short>(std::wcstol(text, nullptr, 10)), 0)
                              : acutBuildList(code == 0 ? RTDXF0 : code, text, 0);
    (last == nullptr ? filter : last->rbnext) = item;
    last = item;
  }
  std::vector<AcDbObjectId> expected;
  for (const int index : c.selected) expected.push_back(entities[index]);
  EXPECT_EQ(selectAllWith(filter), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LayerAndTypeFilters,
    ::testing::Values(
        LayerAndTypeCase{"no circle, on Muri", {{-4, L"<NOT"}, {0, L"CIRCLE"}, {-4, L"NOT>"}, {8, L"Muri"}}, {0}},
        LayerAndTypeCase{"on Verde or a circle",
                         {{-4, L"<OR"}, {8, L"Verde"}, {0, L"CIRCLE"}, {-4, L"OR>"}},
                         {1, 2, 3}},
        LayerAndTypeCase{"on Muri or a line, not both",
                         {{-4, L"<XOR"}, {8, L"Muri"}, {0, L"LINE"}, {-4, L"XOR>"}},
                         {1, 2}},
        LayerAndTypeCase{"neither Muri nor a line",
                         {{-4, L"<NOT"}, {-4, L"<OR"}, {8, L"M*"}, {0, L"LINE"}, {-4, L"OR>"}, {-4, L"NOT>"}},
                         {3}},
        LayerAndTypeCase{"a red line, asked by colour too", {{0, L"LINE"}, {62, L"1"}}, {0}},
        LayerAndTypeCase{"no layer named so", {{8, L"Gialla"}}, {}}));

// A drawing made where a closed one was finds none of the closed one's entities.
TEST_F(SelectionByIndex, EachDrawingHasItsOwn) {
  for (int drawingNumber = 0; drawingNumber < 2; ++drawingNumber) {
    auto drawing = std::make_unique<EntityDrawing>();
    drawing->addLayer(L"Muri");
    auto* wall = new AcDbLine({0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(wall->setLayer(L"Muri"), Acad::eOk);
    const AcDbObjectId id = drawing->append(wall);
    resbuf* filter = acutBuildList(8, L"Muri", 0);
    ads_name set{};
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, filter, set), RTNORM);
    EXPECT_THAT(idsOf(set), ElementsAre(id)) << "drawing " << drawingNumber;
    acedSSFree(set);
    acutRelRb(filter);
  }
}

}  // namespace
}  // namespace duvrak::test
