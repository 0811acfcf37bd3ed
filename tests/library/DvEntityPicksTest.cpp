// The library's entity picks through scripted answers: the pick highlighted, empty picks warned
// about (with or without a beep) and retried only when asked, keywords, and the type and block
// checks with their error boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DvCommandLine.h"
#include "ScriptedInput.h"
#include "TranscriptCount.h"
#include "WorkingDrawing.h"
#include "dbents.h"
#include "dbpl.h"
#include "duvrak/BeepLog.h"
#include "duvrak/EditorView.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// Drives DvEntSel, DvEntSelKw and DvEntSelOfType with typed answers from ScriptedInput against
// four labelled entities. The run dispatcher picks the call and its fixed arguments for each case.
// The shared test then checks the status, which entity was picked and that it is still
// highlighted, the keyword, part of the transcript, how often the empty-pick warning appears, the
// beep count, and that every scripted line was read. The picked entity is unhighlighted and closed
// after the check so nothing stays open between cases.
constexpr wchar_t kNothingPicked[] = L"ATTENZIONE: Non è stato selezionato nulla!";

enum class Call { EntSel, EntSelRetry, EntSelKw, OfPolyline, OfTree, OfTypeWithFormat };

struct PickCase {
  const char* name;
  Call call;
  std::vector<std::wstring> lines;
  int status;
  // Unused unless the status is RTNORM; cases that end otherwise leave it 0.
  char picked;           // the label of the entity picked on RTNORM
  const wchar_t* shown;  // a text the transcript holds (may be null)
  std::size_t warnings;  // times "Non è stato selezionato nulla" is printed
  std::uint64_t beeps;
};

// A line along 0,0-10,0 (L), a polyline along 0,20-10,20 (P), references to "Albero" at 30,0 (A)
// and to "Pozzo" at 50,0 (Z), each block a line one unit long.
class DvEntityPicks : public WorkingDrawing, public ::testing::WithParamInterface<PickCase> {
 protected:
  DvEntityPicks() {
    // A default view is set so that typed points are picked against the fixture's plan
    // coordinates.
    setCurrentView(EditorView{});
    labels_['L'] = add(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, {0, 20});
    polyline->addVertexAt(1, {10, 20});
    labels_['P'] = add(std::move(polyline));
    labels_['A'] = addReference(L"Albero", 30);
    labels_['Z'] = addReference(L"Pozzo", 50);
  }

  // The block holds one line from 0 to 1, so the reference at x covers x to x+1 on y 0; a pick at
  // 30.5,0 hits A and one at 50.5,0 hits Z.
  AcDbObjectId addReference(const ACHAR* blockName, double x) {
    const AcDbObjectId block = addBlock(blockName);
    add(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), block);
    return add(std::make_unique<AcDbBlockReference>(AcGePoint3d(x, 0, 0), block));
  }

  // Returns '?' for an id that has no label, which never matches a case's expected label.
  char labelOf(AcDbObjectId id) const {
    for (const auto& [label, labelled] : labels_) {
      if (labelled == id) return label;
    }
    return '?';
  }

  static int run(Call call, ads_name entity, ads_point point, ACHAR* keyword) {
    switch (call) {
      case Call::EntSel: return DvEntSel(L"Selezionare oggetto", entity, point, FALSE);
      case Call::EntSelRetry: return DvEntSel(L"Selezionare oggetto", entity, point, TRUE);
      case Call::EntSelKw: return DvEntSelKw(L"Oggetto o [Punto interno]", keyword, L"Punto", entity, point, FALSE);
      case Call::OfPolyline:
        // Only this typed call passes TRUE, so an empty answer is warned about and retried instead
        // of ending the pick.
        return DvEntSelOfType(L"Selezionare l'oggetto lineare", entity, point, L"LWPOLYLINE", nullptr, nullptr, TRUE);
      case Call::OfTree:
        return DvEntSelOfType(L"Selezionare blocco", entity, point, L"INSERT", L"alb*", nullptr, FALSE);
      case Call::OfTypeWithFormat:
        return DvEntSelOfType(L"Selezionare blocco", entity, point, L"INSERT", nullptr, L"Non è un %s.", FALSE);
    }
    return 0;
  }

 private:
  std::map<char, AcDbObjectId> labels_;
};

TEST_P(DvEntityPicks, AnswersAsTheScriptSays) {
  const PickCase& c = GetParam();
  resetBeepLog();
  ScriptedInput input(c.lines);
  ads_name entity{};
  ads_point point{};
  // Starts as "stale" so the RTKWORD check proves the call wrote the full keyword over it.
  ACHAR keyword[ACED_INPUT_BUFFER] = L"stale";
  EXPECT_EQ(run(c.call, entity, point, keyword), c.status);
  const std::wstring shown = input.transcript();
  if (c.status == RTNORM) {
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, entity), Acad::eOk);
    EXPECT_EQ(labelOf(id), c.picked);
    AcDbEntity* picked = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(picked, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(picked->isHighlighted()) << "the pick stays highlighted";
    picked->unhighlight();
    picked->close();
  }
  if (c.status == RTKWORD) {
    EXPECT_STREQ(keyword, L"Punto");
  }
  if (c.shown != nullptr) {
    EXPECT_THAT(shown, HasSubstr(c.shown));
  }
  // Counts occurrences, so a warning printed twice for two failed answers is told apart from a
  // single one.
  EXPECT_EQ(timesShown(shown, kNothingPicked), c.warnings);
  EXPECT_EQ(beepCount(), c.beeps);
  // A leftover line would mean the call stopped early.
  EXPECT_EQ(input.nextLine(), std::nullopt) << "every answer was read";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, DvEntityPicks,
    ::testing::Values(
        PickCase{"PicksAndShowsThePrompt", Call::EntSel, {L"5,0"}, RTNORM, 'L', L"\nSelezionare oggetto: 5,0", 0, 0},
        PickCase{"EmptyPickEndsWithoutRetry", Call::EntSel, {L""}, RTERROR, 0, nullptr, 0, 0},
        PickCase{"MissEndsWithoutRetry", Call::EntSel, {L"5,5"}, RTERROR, 0, nullptr, 0, 0},
        PickCase{"EmptyPickWarnsBeepsAndRetries", Call::EntSelRetry, {L"", L"5,5", L"5,20"}, RTNORM, 'P',
                 L"\nATTENZIONE: Non è stato selezionato nulla!\n", 2, 2},
        PickCase{"EscEnds", Call::EntSelRetry, {L"^C"}, RTCAN, 0, nullptr, 0, 0},
        PickCase{"KeywordEnds", Call::EntSelKw, {L"pu"}, RTKWORD, 0, nullptr, 0, 0},
        PickCase{"KeywordPromptStillPicks", Call::EntSelKw, {L"30.5,0"}, RTNORM, 'A', nullptr, 0, 0},
        PickCase{"WrongTypeIsRefusedInABox", Call::OfPolyline, {L"5,0", L"@answer ok", L"", L"5,20"}, RTNORM, 'P',
                 L"ERRORE: Si deve selezionare un LWPOLYLINE!", 1, 0},
        PickCase{"WrongBlockIsRefusedInABox", Call::OfTree, {L"50.5,0", L"@answer ok", L"30.5,0"}, RTNORM, 'A',
                 L"ERRORE: Si deve selezionare un INSERT di nome alb*!", 0, 0},
        PickCase{"TheCallersFormat", Call::OfTypeWithFormat, {L"5,0", L"@answer ok", L"50.5,0"}, RTNORM, 'Z',
                 L"Non è un INSERT.", 0, 0},
        PickCase{"TypedPickEndsOnEmptyWithoutRetry", Call::OfTree, {L""}, RTERROR, 0, nullptr, 0, 0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace duvrak::test
