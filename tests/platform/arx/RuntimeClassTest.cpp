/*
 * Tests the runtime class system on four classes defined through the class macros: Shape at the
 * root, Polygon and Circle derived from it, and Square derived from Polygon. The checks cover
 * isKindOf, isDerivedFrom, isA and cast along that tree, DXF and application names, create, and
 * lookup in the class dictionary. RxClassRegistration adds a name to the dictionary for its own
 * lifetime and cannot displace an existing name. The last tests cover the system registry's
 * entries, and AcRxDictionary with case-folded or case-sensitive keys and replacement, removal and
 * sorted iteration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accmd.h"
#include "rxboiler.h"
#include "rxdict.h"
#include "rxdlinkr.h"

namespace runtime_class_test {

// Shape <- Polygon <- Square, and Circle beside Polygon.
class TestShape : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TestShape);
};

class TestPolygon : public TestShape {
 public:
  ACRX_DECLARE_MEMBERS(TestPolygon);
};

class TestSquare : public TestPolygon {
 public:
  ACRX_DECLARE_MEMBERS(TestSquare);
};

class TestCircle : public TestShape {
 public:
  ACRX_DECLARE_MEMBERS(TestCircle);
};

ACRX_NO_CONS_DEFINE_MEMBERS(TestShape, AcRxObject)
ACRX_CONS_DEFINE_MEMBERS(TestPolygon, TestShape, 1)
ACRX_DXF_DEFINE_MEMBERS(TestSquare, TestPolygon, 0, 0, 0, ZVTSQUARE, ZAVOTREKTEST)
ACRX_NO_CONS_DEFINE_MEMBERS(TestCircle, TestShape)

namespace {

TEST(RuntimeClass, KindOfFollowsTheHierarchyUpOnly) {
  const TestSquare square;
  EXPECT_TRUE(square.isKindOf(TestSquare::desc()));
  EXPECT_TRUE(square.isKindOf(TestPolygon::desc()));
  EXPECT_TRUE(square.isKindOf(TestShape::desc()));
  EXPECT_TRUE(square.isKindOf(AcRxObject::desc()));
  EXPECT_FALSE(square.isKindOf(TestCircle::desc()));
  // A null class description is a kind of nothing.
  EXPECT_FALSE(square.isKindOf(nullptr));

  const TestPolygon polygon;
  EXPECT_FALSE(polygon.isKindOf(TestSquare::desc()));
  // isDerivedFrom compares class descriptions without needing an instance, in the same upward
  // direction only.
  EXPECT_TRUE(TestSquare::desc()->isDerivedFrom(TestShape::desc()));
  EXPECT_FALSE(TestShape::desc()->isDerivedFrom(TestSquare::desc()));
}

TEST(RuntimeClass, IsAGivesTheMostDerivedClassThroughABasePointer) {
  const std::unique_ptr<TestShape> shape = std::make_unique<TestSquare>();
  EXPECT_EQ(shape->isA(), TestSquare::desc());
  EXPECT_STREQ(shape->isA()->name(), L"TestSquare");
  EXPECT_EQ(shape->isA()->myParent(), TestPolygon::desc());
  // AcRxObject is the root and has no parent.
  EXPECT_EQ(AcRxObject::desc()->myParent(), nullptr);
}

TEST(RuntimeClass, CastGivesNullForAnotherKind) {
  TestSquare square;
  TestCircle circle;
  const AcRxObject* asObject = &square;
  EXPECT_EQ(TestPolygon::cast(asObject), &square);
  EXPECT_EQ(TestShape::cast(asObject), &square);
  // A sibling branch and a null pointer both cast to null.
  EXPECT_EQ(TestCircle::cast(asObject), nullptr);
  EXPECT_EQ(TestSquare::cast(&circle), nullptr);
  EXPECT_EQ(TestSquare::cast(nullptr), nullptr);
}

TEST(RuntimeClass, NamesConstructorsAndTheClassDictionary) {
  EXPECT_STREQ(TestSquare::desc()->dxfName(), L"ZVTSQUARE");
  EXPECT_STREQ(TestSquare::desc()->appName(), L"ZAVOTREKTEST");
  EXPECT_STREQ(TestShape::desc()->dxfName(), L"");

  const std::unique_ptr<AcRxObject> made(TestPolygon::desc()->create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), TestPolygon::desc());
  EXPECT_EQ(TestShape::desc()->create(), nullptr);

  TestCircle::rxInit();
  EXPECT_EQ(acrxClassDictionary->at(L"TestCircle"), TestCircle::desc());
  EXPECT_EQ(acrxClassDictionary->at(L"AcRxObject"), AcRxObject::desc());
  // at returns an AcRxObject*, and AcRxClass::cast confirms that the entry is the class
  // description itself.
  EXPECT_EQ(AcRxClass::cast(acrxClassDictionary->at(L"TestSquare")), TestSquare::desc());
}

TEST(RuntimeClass, AClassLeavesTheDictionaryWithItsModule) {
  {
    const duvrak::RxClassRegistration unloaded(L"TestUnloadedClass", TestShape::desc(), nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(acrxClassDictionary->at(L"TestUnloadedClass"), unloaded.get());
  }
  EXPECT_EQ(acrxClassDictionary->at(L"TestUnloadedClass"), nullptr);
}

TEST(RuntimeClass, ASecondDefinitionOfANameLeavesTheFirstRegistered) {
  // The registration below reuses an existing name. The existing entry stays, and a message naming
  // it is written to stderr, which gtest captures.
  AcRxClass* const first = TestShape::desc();
  ::testing::internal::CaptureStderr();
  { const duvrak::RxClassRegistration twin(L"TestShape", AcRxObject::desc(), nullptr, nullptr, nullptr, 0); }
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("TestShape"), std::string::npos);
  EXPECT_EQ(acrxClassDictionary->at(L"TestShape"), first);
}

// The command stack under "ACAD_REGISTERED_COMMANDS" is the same object as acedRegCmds and as the
// entry under ACRX_COMMAND_DOCK. Casting the linker to a command stack gives null.
TEST(SystemRegistry, HoldsTheLinkerTheCommandStackAndTheClassDictionary) {
  AcRxDictionary* registry = acrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_NE(AcRxDynamicLinker::cast(registry->at(L"DynamicLinker")), nullptr);
  EXPECT_NE(AcEdCommandStack::cast(registry->at(L"ACAD_REGISTERED_COMMANDS")), nullptr);
  EXPECT_NE(acrxClassDictionary, nullptr);
  EXPECT_EQ(acedRegCmds, registry->at(ACRX_COMMAND_DOCK));
  EXPECT_EQ(AcEdCommandStack::cast(registry->at(L"DynamicLinker")), nullptr);
}

TEST(Dictionary, PutsReplacesRemovesAndIteratesInKeyOrder) {
  // This dictionary folds case and sorts its keys. "BETA" replaces the circle stored under "beta",
  // yet iteration still reports the first spelling. atPut and remove hand the displaced object
  // back, and the caller wraps it in a unique_ptr.
  const std::unique_ptr<AcRxDictionary> dictionary(acrxMakeDictionary(false, true));
  auto first = std::make_unique<TestCircle>();
  EXPECT_EQ(dictionary->atPut(L"beta", first.get()), nullptr);
  // The circle is kept in the unique_ptr during atPut and given up afterwards; it returns as the
  // replaced object at 620.
  first.release();
  EXPECT_EQ(dictionary->atPut(L"Alfa", std::make_unique<TestSquare>().release()), nullptr);
  const std::unique_ptr<AcRxObject> replaced(dictionary->atPut(L"BETA", std::make_unique<TestPolygon>().release()));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->isA(), TestCircle::desc());
  EXPECT_EQ(dictionary->numEntries(), 2u);
  EXPECT_TRUE(dictionary->has(L"ALFA"));
  EXPECT_EQ(dictionary->at(nullptr), nullptr);
  EXPECT_EQ(dictionary->atPut(nullptr, nullptr), nullptr);

  std::vector<std::wstring> keys;
  const std::unique_ptr<AcRxDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    keys.emplace_back(it->key());
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alfa", L"beta"}));

  const std::unique_ptr<AcRxObject> removed(dictionary->remove(L"alfa"));
  EXPECT_NE(removed, nullptr);
  EXPECT_EQ(dictionary->remove(L"alfa"), nullptr);
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST(Dictionary, CaseSensitiveKeysStayApart) {
  // The default dictionary keeps keys case-sensitive and does not delete its objects, so stack
  // objects can be put into it.
  const std::unique_ptr<AcRxDictionary> dictionary(acrxMakeDictionary());
  TestCircle lower;
  TestCircle upper;
  dictionary->atPut(L"key", &lower);
  dictionary->atPut(L"KEY", &upper);
  EXPECT_EQ(dictionary->at(L"key"), &lower);
  EXPECT_EQ(dictionary->at(L"KEY"), &upper);
  EXPECT_EQ(dictionary->at(L"Key"), nullptr);
  EXPECT_FALSE(dictionary->deletesObjects());
}

}  // namespace

}  // namespace runtime_class_test
