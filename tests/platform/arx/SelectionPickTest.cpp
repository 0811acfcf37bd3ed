// acedEntSel: a point picks the entity under it within the pick box, the top of the draw order
// first; "#handle"; Enter, a miss, Esc and keywords; an entity handed over by acedCommand. And
// acedRedraw's highlight, kept on the entity and listed for "@show".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "SelectionTestDrawing.h"
#include "acedads.h"
#include "duvrak/SelectionSets.h"
#include "sorttab.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// id and point are set only when status is RTNORM; otherwise id stays null and point stays at the
// origin.
struct Picked {
  int status = 0;
  AcDbObjectId id;
  AcGePoint3d point;
};

// The scripted lines answer acedEntSel's prompt for as long as input lives, which is this call.
// acedInitGet comes just before so that its keywords hold for this one prompt. An empty lines
// vector leaves no input, which cancels with RTCAN.
Picked pick(const std::vector<std::wstring>& lines, const wchar_t* keywords = nullptr) {
  ScriptedInput input(lines);
  if (keywords != nullptr) acedInitGet(0, keywords);
  ads_name entity{};
  ads_point point{};
  Picked result;
  result.status = acedEntSel(L"\nSelezionare oggetto: ", entity, point);
  if (result.status == RTNORM) {
    acdbGetObjectId(result.id, entity);
    result.point.set(point[X], point[Y], point[Z]);
  }
  return result;
}

using EntityPick = SelectionTestDrawing;

// Two lines crossing at 5,5: the one added later lies on top, unless the draw order says otherwise.
TEST_F(EntityPick, TakesTheTopOfTheDrawOrderWhereEntitiesOverlap) {
  const AcDbObjectId under = line(0, 0, 10, 10);
  const AcDbObjectId over = line(0, 10, 10, 0);
  EXPECT_EQ(pick({L"5,5"}).id, over);
  {
    // The draw order lives in the model space's sort table; both are closed before the next pick,
    // the table explicitly and the space at the end of the block.
    Opened<AcDbBlockTableRecord> space(database().modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* order = nullptr;
    ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray moved;
    moved.append(under);
    EXPECT_EQ(order->moveToTop(moved), Acad::eOk);
    order->close();
  }
  EXPECT_EQ(pick({L"5,5"}).id, under);
  EXPECT_EQ(pick({L"1,1"}).id, under) << "only one lies there";
}

// The pick box is 1.2375 units about the point; a circle is picked on its outline, not inside.
TEST_F(EntityPick, FindsOnlyWhatComesWithinThePickBox) {
  const AcDbObjectId horizontal = line(0, 0, 10, 0);
  const AcDbObjectId ring = circle(50, 50, 10);
  const Picked near = pick({L"5,1"});
  EXPECT_EQ(near.status, RTNORM);
  EXPECT_EQ(near.id, horizontal);
  EXPECT_EQ(near.point, AcGePoint3d(5, 1, 0)) << "the point picked";
  // The line lies along y 0. At 5,1 it is 1 unit off, within the 1.2375 of the box; at 5,1.5 it is
  // 1.5 off, and nothing is picked.
  EXPECT_EQ(pick({L"5,1.5"}).status, RTERROR);
  EXPECT_EQ(pick({L"50,50"}).status, RTERROR) << "the centre is far from the outline";
  // 60.5,50 lies 0.5 from the outline of the circle of radius 10 about 50,50, while the centre
  // lies 10 from it.
  EXPECT_EQ(pick({L"60.5,50"}).id, ring);
}

TEST_F(EntityPick, NamesAnEntityByItsHandle) {
  const AcDbObjectId target = line(3, 4, 10, 10);
  const Picked byHandle = pick({L"#" + handleOf(target)});
  EXPECT_EQ(byHandle.status, RTNORM);
  EXPECT_EQ(byHandle.id, target);
  EXPECT_EQ(byHandle.point, AcGePoint3d(3, 4, 0)) << "the start of a curve";
  // No entity has this handle. The next one names an object that exists but is no entity, and it
  // is refused just the same.
  EXPECT_EQ(pick({L"#FFFFF"}).status, RTERROR);
  EXPECT_EQ(pick({L"#" + handleOf(database().modelSpaceId())}).status, RTERROR) << "no entity";
}

struct EndCase {
  const char* name;
  std::vector<std::wstring> lines;
  const wchar_t* keywords;
  int status;
};

class EntityPickEnd : public SelectionTestDrawing, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EntityPickEnd, EndsWithItsStatus) {
  // One line along y 0, so TextIsAskedAgain's "5,0" picks it once "boh", neither a point nor a
  // keyword, has been asked again.
  line(0, 0, 10, 0);
  EXPECT_EQ(pick(GetParam().lines, GetParam().keywords).status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Answers, EntityPickEnd,
                         ::testing::Values(EndCase{"EnterPicksNothing", {L""}, nullptr, RTERROR},
                                           EndCase{"EscCancels", {L"^C"}, nullptr, RTCAN},
                                           EndCase{"EndOfInputCancels", {}, nullptr, RTCAN},
                                           EndCase{"AKeyword", {L"pun"}, L"Punto", RTKWORD},
                                           EndCase{"TextIsAskedAgain", {L"boh", L"5,0"}, nullptr, RTNORM}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(EntityPick, GivesTheKeywordThroughGetInput) {
  line(0, 0, 10, 0);
  // Typed "p" stands for Punto, the only keyword starting so; acedGetInput then gives the whole
  // keyword rather than what was typed.
  ASSERT_EQ(pick({L"p"}, L"Punto Oggetto").status, RTKWORD);
  ACHAR keyword[ACED_INPUT_BUFFER] = {};
  ASSERT_EQ(acedGetInput(keyword), RTNORM);
  EXPECT_STREQ(keyword, L"Punto");
}

// A host whose one command, PICK, asks for an entity.
class PickingHost : public FakeHostServices {
 public:
  // Any other command is left to the caller with false. PICK prompts with no scripted line, so the
  // entity that acedCommand passes as RTENAME is what answers acedEntSel.
  bool runCommand(std::wstring_view typed) override {
    if (typed != L"PICK") return false;
    picked = pick({});
    return true;
  }

  Picked picked;

 private:
  // Declared last, so it is built after picked exists and undone before picked goes.
  InstalledHost installed_{*this};
};

TEST_F(EntityPick, TakesAnEntityHandedOverByACommandCallWhole) {
  const AcDbObjectId target = line(20, 20, 30, 30);
  PickingHost host;
  ads_name name;
  nameOf(target, name);
  ASSERT_EQ(acedCommand(RTSTR, L"PICK", RTENAME, name, 0), RTNORM);
  EXPECT_EQ(host.picked.status, RTNORM);
  EXPECT_EQ(host.picked.id, target);
}

// --- The highlight ---

using Highlight = SelectionTestDrawing;

TEST_F(Highlight, IsKeptOnTheEntityAndListedForShow) {
  const AcDbObjectId a = line(0, 0, 1, 1);
  const AcDbObjectId b = circle(5, 5, 1);
  ads_name name;
  nameOf(a, name);
  // Mode 3 turns the highlight on and mode 4 turns it off. The listing gives the count, then each
  // highlighted entity's handle and DXF name.
  ASSERT_EQ(acedRedraw(name, 3), RTNORM);
  EXPECT_TRUE(highlighted(a));
  EXPECT_FALSE(highlighted(b));
  EXPECT_THAT(highlightedEntityLines(database()), ElementsAre(L"Evidenziati: 1", L"  " + handleOf(a) + L" LINE"));
  ASSERT_EQ(acedRedraw(name, 4), RTNORM);
  EXPECT_FALSE(highlighted(a));
  EXPECT_THAT(highlightedEntityLines(database()), ElementsAre(L"Evidenziati: 0"));
}

TEST_F(Highlight, ActsOnEveryEntityOfASet) {
  const AcDbObjectId a = line(0, 0, 1, 1);
  const AcDbObjectId b = circle(5, 5, 1);
  ads_name set;
  ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTNORM);
  // Given a set name, acedRedraw applies the mode to each entity the set holds.
  ASSERT_EQ(acedRedraw(set, 3), RTNORM);
  EXPECT_TRUE(highlighted(a));
  EXPECT_TRUE(highlighted(b));
  ASSERT_EQ(acedRedraw(set, 4), RTNORM);
  EXPECT_FALSE(highlighted(a));
  EXPECT_FALSE(highlighted(b));
  acedSSFree(set);
}

TEST_F(Highlight, RefusesWhatItCannotRedraw) {
  ads_name name;
  nameOf(line(0, 0, 1, 1), name);
  // Modes 5 and 0 are refused, while a null name with mode 1 redraws the whole drawing. A name
  // that belongs to no entity or set is refused.
  EXPECT_EQ(acedRedraw(name, 5), RTERROR);
  EXPECT_EQ(acedRedraw(name, 0), RTERROR);
  EXPECT_EQ(acedRedraw(nullptr, 1), RTNORM) << "the whole drawing";
  ads_name nothing{12345, 678};
  EXPECT_EQ(acedRedraw(nothing, 3), RTERROR);
}

}  // namespace
}  // namespace duvrak::test
