/*
 * Tests result-buffer lists. acutBuildList reads pairs of a type code and a value until RTNONE or
 * 0 and links one resbuf per pair in argument order. The group code alone decides which union
 * member is filled, and resbufValueKind reports the same choice. Each built chain is held in a
 * ResbufChain while it is inspected. acutNewRb, acutRelRb, acutNewString and acutDelString are
 * checked for zeroed items, release of whole mixed chains, string copies and null handling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "acutads.h"
#include "acutmem.h"
#include "duvrak/ResultBufferValue.h"

namespace {

using duvrak::ResbufChain;
using duvrak::ResbufValueKind;

// Z is nonzero so that a 2D point can be seen to drop it.
const ads_point kPoint{1.5, -2.25, 3.0};
const ads_name kName{0x1234, 0x5678};

// label names the test instance. type is passed to acutBuildList. expectedType is the restype the
// item should get, which differs only for RTDXF0, stored as 0. kind picks both the value passed
// and the union member checked.
struct BuildCase {
  const char* label;
  int type;
  short expectedType;
  ResbufValueKind kind;
};

void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.label; }

// Builds a one-item list, passing the value each kind takes.
resbuf* buildOne(const BuildCase& c) {
  // Each kind passes the argument its code family reads. Points, entity names and binary chunks go
  // by pointer, and 2D codes still get the 3-element point.
  switch (c.kind) {
    case ResbufValueKind::None: return acutBuildList(c.type, RTNONE);
    case ResbufValueKind::Real: return acutBuildList(c.type, 2.5, RTNONE);
    case ResbufValueKind::Point2d:
    case ResbufValueKind::Point3d: return acutBuildList(c.type, kPoint, RTNONE);
    case ResbufValueKind::Short: return acutBuildList(c.type, -7, RTNONE);
    case ResbufValueKind::Long: return acutBuildList(c.type, 2000000000, RTNONE);
    // 2^40 = 1099511627776 does not fit in 32 bits, so any narrowing would change the stored
    // value.
    case ResbufValueKind::Int64: return acutBuildList(c.type, Adesk::Int64{1} << 40, RTNONE);
    case ResbufValueKind::String: return acutBuildList(c.type, L"Zavotrek \u00E8", RTNONE);
    case ResbufValueKind::EntityName: return acutBuildList(c.type, kName, RTNONE);
    case ResbufValueKind::Binary: {
      // The zero in the middle means a copy stopping at the first zero byte would fail the memcmp
      // at 372.
      static char bytes[] = {1, 0, 2};
      const ads_binary chunk{3, bytes};
      return acutBuildList(c.type, &chunk, RTNONE);
    }
  }
  // Reached only for a value outside the enumerators.
  return nullptr;
}

class BuildListFamilies : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildListFamilies, GroupCodeDecidesTheValueKind) {
  const BuildCase& c = GetParam();
  const ResbufChain list(buildOne(c));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rbnext, nullptr);
  EXPECT_EQ(list->restype, c.expectedType);
  // Checks that the classification by code alone agrees with the family the case assigns.
  EXPECT_EQ(duvrak::resbufValueKind(c.type), c.kind);
  const ads_u_val& value = list->resval;
  switch (c.kind) {
    case ResbufValueKind::None: break;
    case ResbufValueKind::Real: EXPECT_EQ(value.rreal, 2.5); break;
    case ResbufValueKind::Point2d:
      EXPECT_EQ(value.rpoint[X], kPoint[X]);
      EXPECT_EQ(value.rpoint[Y], kPoint[Y]);
      // Only X and Y are taken for a 2D point; Z reads 0 although kPoint's Z is 3.0.
      EXPECT_EQ(value.rpoint[Z], 0.0);
      break;
    case ResbufValueKind::Point3d:
      EXPECT_EQ(value.rpoint[X], kPoint[X]);
      EXPECT_EQ(value.rpoint[Y], kPoint[Y]);
      EXPECT_EQ(value.rpoint[Z], kPoint[Z]);
      break;
    case ResbufValueKind::Short: EXPECT_EQ(value.rint, -7); break;
    case ResbufValueKind::Long: EXPECT_EQ(value.rlong, 2000000000); break;
    case ResbufValueKind::Int64: EXPECT_EQ(value.mnInt64, Adesk::Int64{1} << 40); break;
    case ResbufValueKind::String:
      ASSERT_NE(value.rstring, nullptr);
      EXPECT_STREQ(value.rstring, L"Zavotrek \u00E8");
      break;
    case ResbufValueKind::EntityName:
      EXPECT_EQ(value.rlname[0], kName[0]);
      EXPECT_EQ(value.rlname[1], kName[1]);
      break;
    case ResbufValueKind::Binary:
      ASSERT_EQ(value.rbinary.clen, 3);
      EXPECT_EQ(std::memcmp(value.rbinary.buf, "\1\0\2", 3), 0);
      break;
  }
}

// The name lambda at 422 turns every non-alphanumeric character into '_', because gtest accepts
// only letters, digits and underscores in test names. For example, "RTDXF0 becomes group 0"
// becomes "RTDXF0_becomes_group_0".
INSTANTIATE_TEST_SUITE_P(ResultBuffer, BuildListFamilies,
                         ::testing::Values(BuildCase{"RTSTR", RTSTR, RTSTR, ResbufValueKind::String},
                                           BuildCase{"RTDXF0 becomes group 0", RTDXF0, 0, ResbufValueKind::String},
                                           BuildCase{"entity type name 2", 2, 2, ResbufValueKind::String},
                                           BuildCase{"layer 8", 8, 8, ResbufValueKind::String},
                                           BuildCase{"subclass marker 100", 100, 100, ResbufValueKind::String},
                                           BuildCase{"conditional operator -4", -4, -4, ResbufValueKind::String},
                                           BuildCase{"Xdata string 1000", 1000, 1000, ResbufValueKind::String},
                                           BuildCase{"Xdata application 1001", 1001, 1001, ResbufValueKind::String},
                                           BuildCase{"Xdata handle 1005", 1005, 1005, ResbufValueKind::String},
                                           BuildCase{"RTPOINT", RTPOINT, RTPOINT, ResbufValueKind::Point2d},
                                           BuildCase{"RT3DPOINT", RT3DPOINT, RT3DPOINT, ResbufValueKind::Point3d},
                                           BuildCase{"point 10", 10, 10, ResbufValueKind::Point3d},
                                           BuildCase{"point 17", 17, 17, ResbufValueKind::Point3d},
                                           BuildCase{"extrusion 210", 210, 210, ResbufValueKind::Point3d},
                                           BuildCase{"Xdata point 1010", 1010, 1010, ResbufValueKind::Point3d},
                                           BuildCase{"Xdata point 1013", 1013, 1013, ResbufValueKind::Point3d},
                                           BuildCase{"RTREAL", RTREAL, RTREAL, ResbufValueKind::Real},
                                           BuildCase{"RTANG", RTANG, RTANG, ResbufValueKind::Real},
                                           BuildCase{"elevation 38", 38, 38, ResbufValueKind::Real},
                                           BuildCase{"real 59", 59, 59, ResbufValueKind::Real},
                                           BuildCase{"Xdata real 1040", 1040, 1040, ResbufValueKind::Real},
                                           BuildCase{"Xdata scale 1042", 1042, 1042, ResbufValueKind::Real},
                                           BuildCase{"RTSHORT", RTSHORT, RTSHORT, ResbufValueKind::Short},
                                           BuildCase{"colour 62", 62, 62, ResbufValueKind::Short},
                                           BuildCase{"flags 70", 70, 70, ResbufValueKind::Short},
                                           BuildCase{"short 79", 79, 79, ResbufValueKind::Short},
                                           BuildCase{"Xdata short 1070", 1070, 1070, ResbufValueKind::Short},
                                           BuildCase{"RTLONG", RTLONG, RTLONG, ResbufValueKind::Long},
                                           BuildCase{"long 90", 90, 90, ResbufValueKind::Long},
                                           BuildCase{"long 99", 99, 99, ResbufValueKind::Long},
                                           BuildCase{"Xdata long 1071", 1071, 1071, ResbufValueKind::Long},
                                           BuildCase{"int64 160", 160, 160, ResbufValueKind::Int64},
                                           BuildCase{"RTENAME", RTENAME, RTENAME, ResbufValueKind::EntityName},
                                           BuildCase{"RTPICKS", RTPICKS, RTPICKS, ResbufValueKind::EntityName},
                                           BuildCase{"entity -1", -1, -1, ResbufValueKind::EntityName},
                                           BuildCase{"entity -2", -2, -2, ResbufValueKind::EntityName},
                                           BuildCase{"soft pointer 330", 330, 330, ResbufValueKind::EntityName},
                                           BuildCase{"hard owner 369", 369, 369, ResbufValueKind::EntityName},
                                           BuildCase{"binary 310", 310, 310, ResbufValueKind::Binary},
                                           BuildCase{"Xdata chunk 1004", 1004, 1004, ResbufValueKind::Binary},
                                           BuildCase{"RTLB", RTLB, RTLB, ResbufValueKind::None},
                                           BuildCase{"RTT", RTT, RTT, ResbufValueKind::None},
                                           BuildCase{"Xdata marker -3", -3, -3, ResbufValueKind::None}),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                           std::string name = info.param.label;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

// The last value is a `long`, as code written for 32-bit Windows longs passes them.
TEST(ResultBuffer, BuildsAChainInArgumentOrder) {
  // Code 90 receives an int and 1071 a long, and both are read back through rlong.
  const ResbufChain list(acutBuildList(RTDXF0, L"INSERT", 2, L"CENTROIDE", 8, L"ZV_*", 90, 2000, 1071, 7L, RTNONE));
  std::vector<short> types;
  for (const resbuf* item = list.get(); item != nullptr; item = item->rbnext) {
    types.push_back(item->restype);
  }
  EXPECT_EQ(types, (std::vector<short>{0, 2, 8, 90, 1071}));
  EXPECT_STREQ(list->rbnext->rbnext->resval.rstring, L"ZV_*");
  EXPECT_EQ(list->rbnext->rbnext->rbnext->resval.rlong, 2000);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->rbnext->resval.rlong, 7);
}

TEST(ResultBuffer, ZeroEndsTheListLikeRtNone) {
  // A plain 0 in the type position ends the list after two items.
  const ResbufChain list(acutBuildList(RTSTR, L"_.UNDO", RTSTR, L"_GROUP", 0));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->rbnext, nullptr);
  EXPECT_EQ(list->rbnext->rbnext, nullptr);
}

// A list that ends at once yields null, not an empty item.
TEST(ResultBuffer, AnEmptyListIsNull) { EXPECT_EQ(acutBuildList(RTNONE), nullptr); }

// A refused list frees what it had built; the sanitizer build sees a leak otherwise.
TEST(ResultBuffer, RefusesUnknownCodesAndNullValues) {
  // Codes 25 and 5999 are refused, as are null pointers given for a string, point, entity name or
  // binary chunk. Each such call returns null even though an RTSTR item was built first.
  EXPECT_EQ(acutBuildList(RTSTR, L"a", 25, 1.0, RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(RTSTR, L"a", 5999, RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(RTSTR, L"a", 1000, static_cast<const ACHAR*>(nullptr), RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(RTSTR, L"a", 10, static_cast<const ads_real*>(nullptr), RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(RTENAME, static_cast<const Adesk::LongPtr*>(nullptr), RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(1004, static_cast<const ads_binary*>(nullptr), RTNONE), nullptr);
}

TEST(ResultBuffer, ReleaseFreesStringsAndChunksOfTheWholeChain) {
  // A mixed chain is built by hand and through acutBuildList: 1001 string, 1004 chunk, two 1000
  // strings, 330 name, then an RTSTR item with no string set. head->rbnext->rbnext->rbnext->rbnext
  // is the 330 item. acutRelRb must release everything down the chain, and releasing null also
  // returns RTNORM.
  resbuf* head = acutNewRb(1001);
  ASSERT_EQ(acutNewString(L"Zavotrek", head->resval.rstring), Acad::eOk);
  head->rbnext = acutNewRb(1004);
  head->rbnext->resval.rbinary.clen = 4;
  head->rbnext->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
  head->rbnext->rbnext = acutBuildList(1000, L"tema", 1000, L"Z1", 330, kName, RTNONE);
  head->rbnext->rbnext->rbnext->rbnext->rbnext = acutNewRb(RTSTR);  // a string never set
  EXPECT_EQ(acutRelRb(head), RTNORM);
  EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

TEST(ResultBuffer, NewRbStartsZeroed) {
  const ResbufChain item(acutNewRb(RT3DPOINT));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->restype, RT3DPOINT);
  EXPECT_EQ(item->rbnext, nullptr);
  // Z is the last member of the point, so a zero there shows the whole value area starts cleared.
  EXPECT_EQ(item->resval.rpoint[Z], 0.0);
}

TEST(ResultBuffer, NewStringCopiesAndDelStringClears) {
  const ACHAR original[] = L"perch\u00E8";
  ACHAR* copy = nullptr;
  ASSERT_EQ(acutNewString(original, copy), Acad::eOk);
  ASSERT_NE(copy, original);
  EXPECT_STREQ(copy, original);
  acutDelString(copy);
  EXPECT_EQ(copy, nullptr);

  ACHAR* none = reinterpret_cast<ACHAR*>(&copy);
  EXPECT_EQ(acutNewString(nullptr, none), Acad::eOk);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
