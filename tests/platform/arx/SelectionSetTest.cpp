// Selection sets: the modes of acedSSGet ("_X" order, windows against crossings, the last entity,
// the previous set), the interactive selection and its counts, the acedSS* functions, set names
// that are never taken for entity names (and freed ones refused), and the selection filters
// registered on the document removing entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "SelectionTestDrawing.h"
#include "acedads.h"
#include "acssgetfilter.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using SelectionModes = SelectionTestDrawing;

TEST_F(SelectionModes, EverythingComesModelSpaceFirstInTheOrderAdded) {
  const AcDbObjectId first = line(0, 0, 1, 0);
  const AcDbObjectId paper = inPaperSpace(new AcDbLine({0, 0, 0}, {5, 5, 0}));
  const AcDbObjectId second = circle(50, 50, 1);
  const AcDbObjectId erased = line(3, 3, 4, 4);
  erase(erased);
  ads_name set;
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  // paper was added second yet comes last: model space entities come first in the order added,
  // then paper space ones, and the erased line is left out.
  EXPECT_THAT(idsOf(set), ElementsAre(first, second, paper));
  EXPECT_EQ(acedSSFree(set), RTNORM);
}

// A window 0,0-10,10 against: a line inside it, a line crossing its border, a circle around it,
// a line beside it.
TEST_F(SelectionModes, AWindowTakesWhatLiesInsideACrossingAlsoWhatCrossesIt) {
  // Only inside lies wholly within the window; crossing runs from inside it across its border to x
  // 15. The circle of radius 20 about 5,5 encloses the window without its outline touching it, so
  // neither mode takes it, and the last line lies beyond x 10.
  const AcDbObjectId inside = line(2, 2, 8, 8);
  const AcDbObjectId crossing = line(5, 5, 15, 5);
  circle(5, 5, 20);
  line(20, 0, 30, 0);
  const ads_point corner1{10, 10, 0};
  const ads_point corner2{0, 0, 0};
  ads_name window;
  ads_name crossingSet;
  ASSERT_EQ(acedSSGet(L"_W", corner1, corner2, nullptr, window), RTNORM);
  ASSERT_EQ(acedSSGet(L"C", corner1, corner2, nullptr, crossingSet), RTNORM);
  EXPECT_THAT(idsOf(window), ElementsAre(inside));
  EXPECT_THAT(idsOf(crossingSet), ElementsAre(inside, crossing));
  acedSSFree(window);
  acedSSFree(crossingSet);
}

TEST_F(SelectionModes, RefusesWhatCannotSelect) {
  const AcDbObjectId only = line(0, 0, 1, 1);
  // The previous set is made to hold only the line that is then erased, so "_P" has nothing left
  // to give.
  setPreviousSelection(database(), {only});
  erase(only);
  line(2, 2, 3, 3);
  ads_name set{3, 4};
  const ads_point far1{100, 100, 0};
  const ads_point far2{200, 200, 0};
  EXPECT_EQ(acedSSGet(L"_W", far1, nullptr, nullptr, set), RTERROR) << "a window needs two points";
  EXPECT_EQ(acedSSGet(L"_Q", nullptr, nullptr, nullptr, set), RTERROR) << "no such mode";
  EXPECT_EQ(acedSSGet(L"_W", far1, far2, nullptr, set), RTERROR) << "nothing in the window";
  EXPECT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, set), RTERROR) << "the previous set was erased";
  EXPECT_EQ(set[0], 3);
}

TEST_F(SelectionModes, LastIsTheLastEntityStillThere) {
  const AcDbObjectId first = line(0, 0, 1, 1);
  const AcDbObjectId last = line(2, 2, 3, 3);
  ads_name set;
  // The last entity is the one added last; once it is erased, "L" without underscore gives the one
  // before it.
  ASSERT_EQ(acedSSGet(L"_L", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(last));
  acedSSFree(set);
  erase(last);
  ASSERT_EQ(acedSSGet(L"L", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(first));
  acedSSFree(set);
}

TEST_F(SelectionModes, AnInteractiveSelectionBecomesThePreviousSet) {
  const AcDbObjectId a = line(0, 0, 4, 0);
  const AcDbObjectId b = line(0, 2, 4, 2);
  line(50, 50, 60, 60);
  ads_name set;
  {
    // The window takes a and b but not the line at 50,50, and the empty line ends the selection.
    // input goes out of scope before the next call, so no scripted line is left over.
    ScriptedInput input{L"W -1,-1 5,5", L""};
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
  }
  acedSSFree(set);
  // "_X" is no interactive selection: the previous set stays.
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  acedSSFree(set);
  erase(b);
  ASSERT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(a)) << "erased entities are left out";
  acedSSFree(set);
}

// --- The interactive selection ---

using InteractiveSelection = SelectionTestDrawing;

TEST_F(InteractiveSelection, GathersLineAfterLineAndCountsWhatEachFound) {
  const AcDbObjectId a = line(0, 0, 4, 0);
  const AcDbObjectId b = line(0, 2, 4, 2);
  const AcDbObjectId c = circle(30, 30, 1);
  // Each line adds to the set. The window takes a and b: 2 found. The crossing -1,-1 1,1 reaches
  // only a, already held: 1 found, 1 duplicate, 2 in all. The handle adds c, for 3 in all. "Z" is
  // no selection and is refused, and the empty line ends.
  ScriptedInput input{L"W -1,-1 5,5", L"C -1,-1 1,1", L"#" + handleOf(c), L"Z", L""};
  ads_name set;
  ASSERT_EQ(acedSSGet(L"", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(a, b, c));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Selezionare oggetti: W -1,-1 5,5\n2 trovato(i)\n"));
  EXPECT_THAT(shown, HasSubstr(L"1 trovato(i) (1 duplicato(i)), 2 in totale"));
  EXPECT_THAT(shown, HasSubstr(L"1 trovato(i), 3 in totale"));
  EXPECT_THAT(shown, HasSubstr(L"*Non valido*")) << "a line that is no selection is refused";
  EXPECT_FALSE(highlighted(a)) << "the highlight of the selection goes at its end";
  acedSSFree(set);
}

TEST_F(InteractiveSelection, AskForTheCornersOfAWindowGivenAlone) {
  const AcDbObjectId a = line(1, 1, 2, 2);
  // W given alone makes the selection ask for each corner on a line of its own, the second under
  // the opposite-corner prompt.
  ScriptedInput input{L"W", L"0,0", L"3,3", L""};
  ads_name set;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(a));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Specificare angolo opposto: 3,3"));
  acedSSFree(set);
}

struct EndCase {
  const char* name;
  std::vector<std::wstring> lines;
  int status;
};

class InteractiveEnd : public SelectionTestDrawing, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InteractiveEnd, EndsWithItsStatus) {
  line(0, 0, 4, 0);
  ScriptedInput input(GetParam().lines);
  // Filled with 1 and 2 so that a failing selection can be seen to leave it as it was.
  ads_name set{1, 2};
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), GetParam().status);
  if (GetParam().status == RTNORM) {
    acedSSFree(set);
  } else {
    EXPECT_EQ(set[0], 1) << "no set is made";
  }
}

// A selection that ends empty gives RTERROR, while Esc or the end of input after ALL cancels with
// RTCAN though entities were found. "all" is taken without regard to case, and 2,0.5 picks the
// line along y 0, which lies 0.5 away.
INSTANTIATE_TEST_SUITE_P(Answers, InteractiveEnd,
                         ::testing::Values(EndCase{"EnterAtOnceSelectsNothing", {L""}, RTERROR},
                                           EndCase{"APickThatMissesSelectsNothing", {L"50,50", L""}, RTERROR},
                                           EndCase{"EscCancels", {L"ALL", L"^C"}, RTCAN},
                                           EndCase{"EndOfInputCancels", {L"ALL"}, RTCAN},
                                           EndCase{"AllThenEnter", {L"all", L""}, RTNORM},
                                           EndCase{"APointPicks", {L"2,0.5", L""}, RTNORM}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// --- The acedSS* functions and set names ---

using SelectionSetNames = SelectionTestDrawing;

TEST_F(SelectionSetNames, AddDeleteAndMembership) {
  ads_name a;
  ads_name b;
  nameOf(line(0, 0, 1, 1), a);
  nameOf(line(2, 2, 3, 3), b);
  ads_name set;
  // A null set makes a new set; given an existing set, the same name comes back in the result.
  ASSERT_EQ(acedSSAdd(a, nullptr, set), RTNORM);
  ads_name same;
  ASSERT_EQ(acedSSAdd(b, set, same), RTNORM);
  EXPECT_EQ(same[0], set[0]);
  EXPECT_EQ(acedSSAdd(a, set, same), RTNORM) << "adding it again changes nothing";
  long length = 0;
  ASSERT_EQ(acedSSLength(set, &length), RTNORM);
  EXPECT_EQ(length, 2);
  ads_name second;
  // Indices start at 0 in the order added, so index 1 is b, and 2, one past the end, is refused
  // like -1.
  ASSERT_EQ(acedSSName(set, 1, second), RTNORM);
  EXPECT_EQ(second[0], b[0]);
  EXPECT_EQ(acedSSName(set, 2, second), RTERROR);
  EXPECT_EQ(acedSSName(set, -1, second), RTERROR);
  EXPECT_EQ(acedSSMemb(a, set), RTNORM);
  EXPECT_EQ(acedSSDel(a, set), RTNORM);
  EXPECT_EQ(acedSSDel(a, set), RTERROR) << "no longer held";
  EXPECT_EQ(acedSSMemb(a, set), RTERROR);
  ASSERT_EQ(acedSSName(set, 0, second), RTNORM);
  EXPECT_EQ(second[0], b[0]);
  ads_name empty;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
  ASSERT_EQ(acedSSLength(empty, &length), RTNORM);
  EXPECT_EQ(length, 0);
  acedSSFree(set);
  acedSSFree(empty);
}

TEST_F(SelectionSetNames, AreNeverTakenForEntityNamesNorTheOtherWayRound) {
  ads_name entity;
  nameOf(line(0, 0, 1, 1), entity);
  ads_name set;
  ASSERT_EQ(acedSSAdd(entity, nullptr, set), RTNORM);
  AcDbObjectId id;
  // Set names and entity names share the ads_name form, so each call checks which kind it was
  // given. The set is refused as an id and as an entity to add; the entity is refused as a set to
  // measure or free.
  EXPECT_EQ(acdbGetObjectId(id, set), Acad::eInvalidAdsName);
  EXPECT_TRUE(isSelectionSetName(set));
  EXPECT_FALSE(isSelectionSetName(entity));
  ads_name result;
  EXPECT_EQ(acedSSAdd(set, nullptr, result), RTERROR) << "a set is no entity to add";
  Adesk::Int32 length = 0;
  EXPECT_EQ(acedSSLength(entity, &length), RTERROR) << "an entity is no set";
  EXPECT_EQ(acedSSFree(entity), RTERROR);
  acedSSFree(set);
}

TEST_F(SelectionSetNames, AFreedSetIsRefusedEverywhere) {
  ads_name entity;
  nameOf(line(0, 0, 1, 1), entity);
  ads_name set;
  ASSERT_EQ(acedSSAdd(entity, nullptr, set), RTNORM);
  // Once freed, the name is refused by each acedSS* call and by acedRedraw, a second free
  // included.
  ASSERT_EQ(acedSSFree(set), RTNORM);
  Adesk::Int32 length = 0;
  ads_name result;
  EXPECT_EQ(acedSSLength(set, &length), RTERROR);
  EXPECT_EQ(acedSSName(set, 0, result), RTERROR);
  EXPECT_EQ(acedSSAdd(entity, set, result), RTERROR);
  EXPECT_EQ(acedSSDel(entity, set), RTERROR);
  EXPECT_EQ(acedSSFree(set), RTERROR);
  EXPECT_EQ(acedRedraw(set, 3), RTERROR);
  // A name made up to look like a set's.
  ads_name forged{set[0] - 1000, set[1]};
  EXPECT_EQ(acedSSLength(forged, &length), RTERROR);
}

TEST_F(SelectionSetNames, OutliveTheirDrawingWithoutFollowingIt) {
  ads_name set;
  {
    // The drawing, and with it the line, is gone at the end of this block, while set lives on.
    EntityDrawing other;
    const AcDbObjectId id = other.append(new AcDbLine({0, 0, 0}, {1, 1, 0}));
    ads_name entity;
    nameOf(id, entity);
    ASSERT_EQ(acedSSAdd(entity, nullptr, set), RTNORM);
  }
  ads_name entity;
  // The set still gives back the entity's name, but the name no longer leads to an id, the set's
  // entity list is empty, and redrawing it still returns RTNORM.
  ASSERT_EQ(acedSSName(set, 0, entity), RTNORM);
  AcDbObjectId id;
  EXPECT_EQ(acdbGetObjectId(id, entity), Acad::eInvalidAdsName);
  EXPECT_THAT(*selectionSetEntities(set), IsEmpty());
  EXPECT_EQ(acedRedraw(set, 3), RTNORM);
  acedSSFree(set);
}

// --- Selection filters registered on the document ---

// Drops the entries its test names, from the last to the first, and notes what it was shown.
class DroppingFilter : public AcEdSSGetFilter {
 public:
  explicit DroppingFilter(std::function<bool(AcDbObjectId)> drop) : drop_(std::move(drop)) {}

  void ssgetAddFilter(int, AcEdSelectionSetService& service, const AcDbObjectIdArray& selectionSet,
                      const AcDbObjectIdArray& subSelectionSet) override {
    // The size of the set before this addition is noted, so a test can see what earlier additions
    // left.
    setSizes.push_back(selectionSet.length());
    // The entries are walked from the last back, so removing one moves only entries already
    // visited. In the "_X" test, dropping b at index 1 leaves a at index 0 to be looked at next.
    for (int index = subSelectionSet.length() - 1; index >= 0; --index) {
      if (drop_(subSelectionSet[index])) {
        EXPECT_EQ(service.remove(index), Acad::eOk);
      }
    }
    EXPECT_EQ(service.remove(subSelectionSet.length()), Acad::eInvalidIndex);
  }
  void endSSGet(Acad::PromptStatus status, int, AcEdSelectionSetService&, const AcDbObjectIdArray&) override {
    // One status is noted for each acedSSGet that ends, whether or not it selected anything.
    endings.push_back(status);
  }

  std::vector<int> setSizes;
  std::vector<Acad::PromptStatus> endings;

 private:
  std::function<bool(AcDbObjectId)> drop_;
};

using SelectionFilterReactor = SelectionTestDrawing;

TEST_F(SelectionFilterReactor, RemovesEntriesOfEachAddition) {
  const AcDbObjectId a = line(0, 0, 1, 0);
  const AcDbObjectId b = line(0, 1, 1, 1);
  const AcDbObjectId c = line(0, 2, 1, 2);
  DroppingFilter filter([&](AcDbObjectId id) { return id == b; });
  ASSERT_EQ(addSSgetFilterInputContextReactor(nullptr, &filter), Acad::eOk);
  // Registering the same filter a second time is refused with eDuplicateKey.
  EXPECT_EQ(addSSgetFilterInputContextReactor(nullptr, &filter), Acad::eDuplicateKey);
  ads_name set;
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(a, c));
  acedSSFree(set);
  {
    // The handle adds a, seen by the filter with an empty set. The window then finds a, b and c;
    // the filter drops b, and a duplicates what is held: 2 found, 1 duplicate, 2 in all, with the
    // filter seeing a set of 1.
    ScriptedInput input{L"#" + handleOf(a), L"W -1,-1 2,3", L""};
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_THAT(input.transcript(), HasSubstr(L"2 trovato(i) (1 duplicato(i)), 2 in totale"));
  }
  EXPECT_THAT(idsOf(set), ElementsAre(a, c));
  EXPECT_THAT(filter.setSizes, ElementsAre(0, 0, 1)) << "each addition sees the set so far";
  EXPECT_THAT(filter.endings, ElementsAre(Acad::eNormal, Acad::eNormal));
  acedSSFree(set);
  ASSERT_EQ(removeSSgetFilterInputContextReactor(nullptr, &filter), Acad::eOk);
  EXPECT_EQ(removeSSgetFilterInputContextReactor(nullptr, &filter), Acad::eKeyNotFound);
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_THAT(idsOf(set), ElementsAre(a, b, c)) << "a removed filter is no longer called";
  acedSSFree(set);
}

TEST_F(SelectionFilterReactor, DroppingEverythingSelectsNothing) {
  line(0, 0, 1, 0);
  DroppingFilter filter([](AcDbObjectId) { return true; });
  ASSERT_EQ(addSSgetFilterInputContextReactor(nullptr, &filter), Acad::eOk);
  ads_name set;
  // With every entry dropped the selection is empty and refused with RTERROR, and the filter is
  // told the selection ended with eError.
  EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTERROR);
  EXPECT_THAT(filter.endings, ElementsAre(Acad::eError));
  removeSSgetFilterInputContextReactor(nullptr, &filter);
}

}  // namespace
}  // namespace duvrak::test
