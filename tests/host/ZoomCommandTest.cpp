// ZOOM and REGEN as a script runs them: windows, extents, centre, scale factors, the previous view,
// and what REGEN leaves on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingCommandFixture.h"
#include "acedads.h"
#include "duvrak/EditorView.h"
#include "duvrak/ScreenGraphics.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// Every expected view below is plain arithmetic on the typed values, so only rounding error is
// allowed.
constexpr double kTolerance = 1e-9;
// The default view: the A3 sheet, 297 high about (210, 148.5), on a 1280 x 720 screen.
constexpr double kSheetHeight = 297.0;
// A window is fitted by its width when it is wider than the screen's proportion. The view height
// is then the width times this ratio: the 40 x 10 window gives 40 x 720 / 1280 = 22.5.
constexpr double kScreenRatio = 720.0 / 1280.0;

class ZoomCommand : public DrawingCommandFixture {
 protected:
  // The line goes to model space. The pointer is released only after a successful append, so a
  // failed append still deletes it. A failing ASSERT here returns from this helper only, not from
  // the test.
  void addLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    AcDbObjectPointer<AcDbBlockTableRecord> space(drawing().modelSpaceId(), AcDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Acad::eOk);
    auto line = std::make_unique<AcDbLine>(start, end);
    ASSERT_EQ(space->appendAcDbEntity(line.get()), Acad::eOk);
    line.release()->close();
  }

  // Compares the editor's current view, as the last script left it, with the expected height and
  // centre.
  static void expectView(double height, double x, double y) {
    const EditorView& view = currentView();
    EXPECT_NEAR(view.height, height, kTolerance);
    EXPECT_NEAR(view.center.x, x, kTolerance);
    EXPECT_NEAR(view.center.y, y, kTolerance);
  }
};

// One scripted zoom. The name becomes the test name, the lines are typed at the command line in
// order, and height, x and y are the view expected afterwards.
struct ZoomRequest {
  const char* name;
  std::vector<std::wstring> lines;
  double height;
  double x;
  double y;
};

class ZoomRequests : public ZoomCommand, public ::testing::WithParamInterface<ZoomRequest> {};

TEST_P(ZoomRequests, ShowWhatWasAskedFor) {
  run(GetParam().lines);
  expectView(GetParam().height, GetParam().x, GetParam().y);
}

// Traced cases: the window 0,0-10,20 is taller than the screen, so its height 20 is kept about
// (5,10). "2x" halves the current 297 to 148.5. "f" with reversed corners still gives (5,5) and
// height 10. An empty answer, ^C, or extents of an empty drawing leave or restore the sheet view.
// "_P" goes back over the 2x zoom to the window.
INSTANTIATE_TEST_SUITE_P(
    Script, ZoomRequests,
    ::testing::Values(
        ZoomRequest{"WindowByTwoPoints", {L"ZOOM", L"0,0", L"10,20"}, 20.0, 5.0, 10.0},
        ZoomRequest{"WideWindowFitsItsWidth", {L"ZOOM", L"_W", L"0,0", L"40,10"}, 40.0 * kScreenRatio, 20.0, 5.0},
        ZoomRequest{"LocalWindowOption", {L"ZOOM", L"f", L"10,10", L"0,0"}, 10.0, 5.0, 5.0},
        ZoomRequest{"CentreAndHeight", {L"ZOOM", L"_C", L"5,5", L"50"}, 50.0, 5.0, 5.0},
        ZoomRequest{"CentreAndFactor", {L"ZOOM", L"_C", L"5,5", L"2x"}, kSheetHeight / 2.0, 5.0, 5.0},
        ZoomRequest{"CentreKeepsTheHeight", {L"ZOOM", L"_C", L"-5,5", L""}, kSheetHeight, -5.0, 5.0},
        ZoomRequest{"ScaleFactor", {L"ZOOM", L"4X"}, kSheetHeight / 4.0, 210.0, 148.5},
        ZoomRequest{"RealTimeChangesNothing", {L"ZOOM", L""}, kSheetHeight, 210.0, 148.5},
        ZoomRequest{"CancelChangesNothing", {L"ZOOM", L"_W", L"1,1", L"^C"}, kSheetHeight, 210.0, 148.5},
        ZoomRequest{
            "EmptyDrawingExtentsShowTheSheet", {L"ZOOM", L"1,1", L"2,2", L"ZOOM", L"_E"}, kSheetHeight, 210.0, 148.5},
        ZoomRequest{
            "PreviousGoesBackOneView", {L"ZOOM", L"0,0", L"10,20", L"ZOOM", L"2x", L"ZOOM", L"_P"}, 20.0, 5.0, 10.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines span x -10..30 and y 0..40. The extents are a 40 x 40 box about (10,20), taller than
// the screen, so the height is 40. "Tutto" gives the same view here.
TEST_F(ZoomCommand, ExtentsShowEveryEntityOfTheCurrentSpace) {
  addLine(AcGePoint3d(-10.0, 0.0, 0.0), AcGePoint3d(0.0, 40.0, 0.0));
  addLine(AcGePoint3d(20.0, 5.0, 0.0), AcGePoint3d(30.0, 5.0, 0.0));
  run({L"ZOOM", L"_E"});
  expectView(40.0, 10.0, 20.0);
  run({L"ZOOM", L"Tutto"});
  expectView(40.0, 10.0, 20.0);
}

// "-2x" and "abc" are refused with the message while the prompt stays open. The final "2" is then
// taken as a factor, halving 297 to 148.5 about the unchanged centre.
TEST_F(ZoomCommand, RefusesWhatIsNeitherPointNorFactorNorOption) {
  const std::wstring shown = run({L"ZOOM", L"-2x", L"abc", L"2"});
  EXPECT_THAT(shown, HasSubstr(L"Richiede un punto, un fattore di scala (nX) o un'opzione."));
  expectView(kSheetHeight / 2.0, 210.0, 148.5);
}

TEST_F(ZoomCommand, PreviousWithoutOneSaysSo) {
  const std::wstring shown = run({L"ZOOM", L"_P"});
  EXPECT_THAT(shown, HasSubstr(L"Nessuna vista precedente salvata."));
  expectView(kSheetHeight, 210.0, 148.5);
}

// acedGrDraw leaves one temporary vector. Both the local command name and the underscored English
// name clear them.
TEST_F(ZoomCommand, RegenTakesTheTemporaryVectorsAway) {
  const ads_point from = {0.0, 0.0, 0.0};
  const ads_point to = {5.0, 5.0, 0.0};
  ASSERT_EQ(acedGrDraw(from, to, 1, 0), RTNORM);
  ASSERT_EQ(temporaryVectors().size(), 1u);
  const std::wstring shown = run({L"RIGENERA"});
  EXPECT_THAT(shown, HasSubstr(L"Rigenerazione modello.\n"));
  EXPECT_TRUE(temporaryVectors().empty());
  ASSERT_EQ(acedGrDraw(from, to, 1, 0), RTNORM);
  run({L"_REGEN"});
  EXPECT_TRUE(temporaryVectors().empty());
}

// The vector drawn before the zoom is gone, because the zoom redrew the screen. The one drawn
// after is listed with colour 3, and the highlight flag 1 is shown as "evidenziato".
TEST_F(ZoomCommand, ShowAtTheCommandPromptListsTheViewAndTheVectors) {
  const ads_point from = {0.0, 0.0, 0.0};
  const ads_point to = {5.0, 5.0, 0.0};
  ASSERT_EQ(acedGrDraw(from, to, 3, 1), RTNORM);
  const std::wstring shown = run({L"ZOOM", L"_C", L"5,5", L"10", L"@show"});
  EXPECT_THAT(shown, HasSubstr(L"Vista: centro 5,5,0, altezza 10,"));
  EXPECT_THAT(shown, HasSubstr(L"Vettori temporanei: 0\n")) << "the zoom drew the screen anew";
  ASSERT_EQ(acedGrDraw(from, to, 3, 1), RTNORM);
  EXPECT_THAT(run({L"@show"}), HasSubstr(L"Vettori temporanei: 1\n  0,0,0 - 5,5,0 colore 3 evidenziato\n"));
}

}  // namespace
}  // namespace duvrak::test
