// -LAYER and UCS run as a script runs them: layers made, made current, switched, frozen and
// locked by name lists and patterns, with the refusals; the UCS set to the world, moved and
// turned about Z, and how points typed afterwards land.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DrawingCommandFixture.h"
#include "acutmem.h"

namespace duvrak::test {
namespace {

using ::testing::HasSubstr;

// Reads the layer table directly, so the tests check what the commands did to the drawing and not
// only what they printed.
class LayerCommand : public DrawingCommandFixture {
 protected:
  // The table is opened for read and closed before returning; a name not in the table gives the
  // null id.
  AcDbObjectId layerId(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(drawing().getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
  }

  // state is a const query of the layer record such as isOff; a missing layer records a failure
  // naming it and counts as false.
  bool is(const wchar_t* name, bool (AcDbLayerTableRecord::*state)() const) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
    EXPECT_EQ(layer.openStatus(), Acad::eOk) << name;
    return layer.openStatus() == Acad::eOk && ((*layer).*state)();
  }

  std::wstring currentLayer() {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(drawing().clayer(), AcDb::kForRead);
    return layer->nameText();
  }
};

TEST_F(LayerCommand, MakeAddsTheLayerAndMakesItCurrentAndSetChangesTheCurrentLayer) {
  // The empty answer after the name ends -LAYER, so LINE starts as a new command; the last empty
  // answer ends LINE.
  run({L"-LAYER", L"_Make", L"STRADE", L"", L"LINE", L"0,0", L"1,0", L""});
  EXPECT_EQ(currentLayer(), L"STRADE");
  AcDbObjectPointer<AcDbEntity> line(entities().back(), AcDb::kForRead);
  ACHAR* layer = line->layer();  // the caller's copy
  EXPECT_STREQ(layer, L"STRADE");
  // Freed here because the string returned by layer() is the test's to release.
  acutDelString(layer);
  line.close();
  run({L"-LAYER", L"_Set", L"0", L""});
  EXPECT_EQ(currentLayer(), L"0");
  // Crea is given where _Make was, on a layer that already exists, so the layer is only made
  // current.
  run({L"-LAYER", L"Crea", L"STRADE", L""});
  EXPECT_EQ(currentLayer(), L"STRADE") << "an existing layer is made current";
}

TEST_F(LayerCommand, NewMakesEveryListedLayerAndKeepsTheCurrentOne) {
  // The comma list, even with a space after the comma, names two layers, and the current layer
  // stays 0.
  run({L"-LAYER", L"_New", L"ACQUE, VERDE", L""});
  EXPECT_FALSE(layerId(L"ACQUE").isNull());
  EXPECT_FALSE(layerId(L"VERDE").isNull());
  EXPECT_EQ(currentLayer(), L"0");
}

TEST_F(LayerCommand, StateOptionsTakeNamesAndPatternsWithoutCase) {
  // One -LAYER run takes several options in a row; zv_* matches ZV_A and ZV_B despite the case,
  // and not ALTRO.
  run({L"-LAYER", L"_New", L"ZV_A,ZV_B,ALTRO", L"_OFF", L"zv_*", L"_LOck", L"ZV_A,ALTRO", L"_Freeze", L"ALTRO", L""});
  EXPECT_TRUE(is(L"ZV_A", &AcDbLayerTableRecord::isOff));
  EXPECT_TRUE(is(L"ZV_B", &AcDbLayerTableRecord::isOff));
  EXPECT_FALSE(is(L"ALTRO", &AcDbLayerTableRecord::isOff));
  EXPECT_TRUE(is(L"ZV_A", &AcDbLayerTableRecord::isLocked));
  EXPECT_TRUE(is(L"ALTRO", &AcDbLayerTableRecord::isLocked));
  EXPECT_TRUE(is(L"ALTRO", &AcDbLayerTableRecord::isFrozen));
  // * unlocks every layer, while ZV_A stays off because only ZV_B is named for ON.
  run({L"-LAYER", L"ON", L"ZV_B", L"SBlocca", L"*", L"SCongela", L"ALTRO", L""});
  EXPECT_FALSE(is(L"ZV_B", &AcDbLayerTableRecord::isOff));
  EXPECT_TRUE(is(L"ZV_A", &AcDbLayerTableRecord::isOff));
  EXPECT_FALSE(is(L"ZV_A", &AcDbLayerTableRecord::isLocked));
  EXPECT_FALSE(is(L"ALTRO", &AcDbLayerTableRecord::isFrozen));
}

TEST_F(LayerCommand, RefusalsAreSaidAndChangeNothing) {
  // Each refusal is followed by the next option of the same run: a missing layer, freezing the
  // current layer 0, a pattern matching nothing, a name with <, and setting a frozen layer
  // current.
  const std::wstring shown = run({L"-LAYER", L"_Set", L"MANCA", L"_Freeze", L"0", L"_ON", L"NIENTE*", L"_Make", L"A<B",
                                  L"_New", L"GELO", L"_Freeze", L"GELO", L"_Set", L"GELO", L""});
  EXPECT_THAT(shown, HasSubstr(L"Impossibile trovare il layer \"MANCA\"."));
  EXPECT_THAT(shown, HasSubstr(L"Impossibile congelare il layer corrente."));
  EXPECT_THAT(shown, HasSubstr(L"Nessun layer corrisponde a \"NIENTE*\"."));
  EXPECT_THAT(shown, HasSubstr(L"Nome di layer non valido: \"A<B\"."));
  EXPECT_THAT(shown, HasSubstr(L"Impossibile rendere corrente il layer congelato \"GELO\"."));
  EXPECT_FALSE(is(L"0", &AcDbLayerTableRecord::isFrozen));
  EXPECT_EQ(currentLayer(), L"0");
}

class UcsCommand : public DrawingCommandFixture {
 protected:
  // The start point of the last line drawn, in world coordinates.
  AcGePoint3d lastLineStart() {
    // The last entity is taken to be a line; any other entity fails the open and the expectation
    // records it.
    AcDbObjectPointer<AcDbLine> line(entities().back(), AcDb::kForRead);
    EXPECT_EQ(line.openStatus(), Acad::eOk);
    return line->startPoint();
  }
};

TEST_F(UcsCommand, OriginMovesWhereTypedPointsLand) {
  // 1,2 typed in a UCS with origin 100,50 lands at 101,52 in world coordinates.
  run({L"UCS", L"_Origin", L"100,50", L"LINE", L"1,2", L"3,4", L""});
  EXPECT_TRUE(lastLineStart().isEqualTo(AcGePoint3d(101, 52, 0))) << lastLineStart().x << "," << lastLineStart().y;
  run({L"UCS", L"_World", L"LINE", L"1,2", L"3,4", L""});
  EXPECT_TRUE(lastLineStart().isEqualTo(AcGePoint3d(1, 2, 0)));
}

TEST_F(UcsCommand, ZTurnsTheAxesAboutTheOrigin) {
  // Turning 90 degrees about Z takes the UCS X axis onto world Y, so UCS point 1,0 is world 0,1.
  run({L"UCS", L"_Z", L"90", L"LINE", L"1,0", L"2,0", L""});
  EXPECT_TRUE(lastLineStart().isEqualTo(AcGePoint3d(0, 1, 0))) << lastLineStart().x << "," << lastLineStart().y;
  EXPECT_TRUE(drawing().ucsxdir().isEqualTo(AcGeVector3d::kYAxis));
  run({L"UCS", L"", L"LINE", L"1,0", L"2,0", L""});
  EXPECT_TRUE(lastLineStart().isEqualTo(AcGePoint3d(1, 0, 0))) << "Enter: the world";
}

TEST_F(UcsCommand, APointIsTheOriginAndASecondOneTheXAxis) {
  // Origin 10,10 with a point at 10,20 on the X axis turns X onto world Y, so 1,0 lands at 10,11.
  run({L"UCS", L"10,10", L"10,20", L"LINE", L"1,0", L"2,0", L""});
  EXPECT_TRUE(lastLineStart().isEqualTo(AcGePoint3d(10, 11, 0)));
  EXPECT_TRUE(drawing().ucsorg().isEqualTo(AcGePoint3d(10, 10, 0)));
}

}  // namespace
}  // namespace duvrak::test
