// acedSSGet's filter lists: each kind of group, wildcards and comma lists without case, the -4
// logical and relational operators, the Xdata filter, and malformed lists refused before anything
// is selected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "CasePrinter.h"
#include "SelectionTestDrawing.h"
#include "acedads.h"
#include "acutads.h"
#include "dbpl.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

// A line on "Muri" in red with the module's Xdata, a circle on "Muri", a polyline on layer 0 in
// green, a reference to "Albero" on "Verde" in blue, a reference to "Pozzo" with Xdata of another
// application.
class SelectionFilter : public SelectionTestDrawing {
 protected:
  SelectionFilter() {
    addLayer(L"Muri");
    addLayer(L"Verde");
    // The entities are added in the order of their letters, A to E, so a case's expected string
    // lists the labels in the order "_X" gives them back, as the None case shows with "ABCDE".
    labels[line(0, 0, 10, 0, L"Muri", 1)] = 'A';
    labels[circle(20, 0, 2, L"Muri")] = 'B';
    // An AcDbPolyline has the DXF name LWPOLYLINE, which both "*LINE" and "LW*" match. That is why
    // OneClassTwoPatterns, an XOR of the two, keeps the line A and drops the polyline C. Colour 3
    // is what the Or and Nested cases pick it by.
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, {0, 10});
    polyline->addVertexAt(1, {5, 15});
    polyline->setColorIndex(3);
    labels[drawing.append(polyline)] = 'C';
    labels[reference(L"Albero", 30, 0, L"Verde", 5)] = 'D';
    labels[reference(L"Pozzo", 40, 0)] = 'E';
    // The map is keyed by id, so finding an id by its letter walks every entry; a letter not in
    // the map gives the null id.
    const auto byLabel = [&](char label) {
      for (const auto& [id, named] : labels)
        if (named == label) return id;
      return AcDbObjectId();
    };
    // Only A carries the module's application and only E another one, so the "Zavotrek" case
    // selects A alone while "*" selects A and E.
    attachXdata(byLabel('A'), L"Zavotrek");
    attachXdata(byLabel('E'), L"Altro");
  }

  // The labels of what "_X" selects with the filter, in order; "RTERROR" when it fails.
  std::string selectWith(const resbuf* filter) {
    ads_name set{};
    const int status = acedSSGet(L"_X", nullptr, nullptr, filter, set);
    // On any status but RTNORM this returns before the set is read, since there is no set to free.
    // Any status but RTERROR is written with its number, so a failing case shows what came back.
    if (status != RTNORM) return status == RTERROR ? "RTERROR" : "status " + std::to_string(status);
    std::string selected;
    for (const AcDbObjectId& id : idsOf(set)) selected += labels[id];
    acedSSFree(set);
    return selected;
  }

  std::map<AcDbObjectId, char> labels;
};

// build is a function so that each run of a case makes a fresh resbuf chain, which the test
// releases once compared. selected is compared as it stands, so its letters must be in selection
// order.
struct FilterCase {
  const char* name;
  std::function<resbuf*()> build;
  const char* selected;  // labels, or "RTERROR"
};

class SelectionFilterCases : public SelectionFilter, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SelectionFilterCases, SelectsWhatTheListAccepts) {
  resbuf* filter = GetParam().build();
  EXPECT_EQ(selectWith(filter), GetParam().selected);
  acutRelRb(filter);
}

// Links rest behind the new -4 item, so op alone is a one-item list, and op with rest puts the
// operator in front of a list already built.
resbuf* op(const wchar_t* text, resbuf* rest = nullptr) {
  resbuf* item = acutBuildList(-4, text, 0);
  item->rbnext = rest;
  return item;
}

// Chains the lists in order.
resbuf* chain(std::initializer_list<resbuf*> parts) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (resbuf* part : parts) {
    if (head == nullptr)
      head = part;
    else
      tail->rbnext = part;
    // Each part may hold several items, so tail walks to the last one before the next part is
    // linked. xdataOf gives a -3 item followed by a 1001 item, so in WithoutXdata the NOT> goes
    // behind the 1001 item, not the -3 one.
    for (tail = part; tail->rbnext != nullptr; tail = tail->rbnext) {
    }
  }
  return head;
}

// acutBuildList takes 0 as the end of its arguments, so group code 0 is passed as RTDXF0.
resbuf* group(int code, const wchar_t* text) { return acutBuildList(code == 0 ? RTDXF0 : code, text, 0); }
resbuf* color(int index) { return acutBuildList(62, index, 0); }
// The Xdata filter is a -3 group holding a 1001 application name, which may be a wildcard such as
// "*".
resbuf* xdataOf(const wchar_t* app) { return acutBuildList(-3, 1001, app, 0); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, SelectionFilterCases,
    ::testing::Values(
        FilterCase{"None", [] { return nullptr; }, "ABCDE"},
        FilterCase{"DxfName", [] { return group(0, L"LINE"); }, "A"},
        FilterCase{"CommaListWithoutCase", [] { return group(0, L"circle,line"); }, "AB"},
        FilterCase{"Wildcard", [] { return group(0, L"*POLYLINE"); }, "C"},
        FilterCase{"Layer", [] { return group(8, L"muri"); }, "AB"},
        FilterCase{"LayerExcluded", [] { return group(8, L"~Muri"); }, "CDE"},
        FilterCase{"BlockName", [] { return chain({group(0, L"INSERT"), group(2, L"Alb*")}); }, "D"},
        FilterCase{"BlockNameOnlyForReferences", [] { return group(2, L"*"); }, "DE"},
        FilterCase{"ColourByLayer", [] { return color(256); }, "BE"},
        FilterCase{"ColourCompared", [] { return chain({op(L"<"), color(5)}); }, "AC"},
        FilterCase{"ColourOtherThan", [] { return chain({op(L"!="), color(256)}); }, "ACD"},
        FilterCase{"XdataOfTheApplication", [] { return xdataOf(L"Zavotrek"); }, "A"},
        FilterCase{"XdataOfAnyApplication", [] { return xdataOf(L"*"); }, "AE"},
        FilterCase{"WithoutXdata", [] { return chain({op(L"<NOT"), xdataOf(L"*"), op(L"NOT>")}); }, "BCD"},
        FilterCase{"Or", [] { return chain({op(L"<OR"), group(0, L"LINE"), color(3), op(L"OR>")}); }, "AC"},
        FilterCase{"Xor", [] { return chain({op(L"<XOR"), group(8, L"Muri"), color(1), op(L"XOR>")}); }, "B"},
        FilterCase{"Nested",
                   [] {
                     // Layer 0 holds C and E; within it the OR takes the reference E and the green
                     // polyline C, leaving "CE".
                     return chain({op(L"<AND"), group(8, L"0"), op(L"<OR"), group(0, L"INSERT"), color(3),
                                   op(L"OR>"), op(L"AND>")});
                   },
                   "CE"},
        // Several types by wildcard, and tests of one class by different patterns and layers:
        // each test keeps its own answer.
        FilterCase{"SeveralTypesByWildcard", [] { return group(0, L"L?NE,C*,*POLY*"); }, "ABC"},
        FilterCase{"OneClassTwoPatterns",
                   [] { return chain({op(L"<XOR"), group(0, L"*LINE"), group(0, L"LW*"), op(L"XOR>")}); }, "A"},
        FilterCase{"TypeAndLayerPerEntity",
                   [] {
                     // The first AND takes references on a layer starting with V, which is D. The
                     // second takes what is not a reference and not on Muri, which is C, as A and
                     // B lie on Muri and E is a reference.
                     return chain({op(L"<OR"), op(L"<AND"), group(0, L"INSERT"), group(8, L"V*"), op(L"AND>"),
                                   op(L"<AND"), group(0, L"~INSERT"), group(8, L"~Muri"), op(L"AND>"),
                                   op(L"OR>")});
                   },
                   "CD"},
        FilterCase{"TopLevelIsAnd", [] { return chain({group(8, L"Muri"), group(0, L"CIRCLE")}); }, "B"},
        FilterCase{"NothingMatches", [] { return group(0, L"HATCH"); }, "RTERROR"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });
// clang-format on

class MalformedFilter : public SelectionFilter, public ::testing::WithParamInterface<FilterCase> {};

// Each list is refused before anything is selected, even where part of it would match: the
// unclosed AND around LINE would match A. The name is filled with 7s so the checks show a refused
// call writes nothing into it; selected is not read here.
TEST_P(MalformedFilter, IsRefusedAndTheSetLeftAlone) {
  resbuf* filter = GetParam().build();
  ads_name set{7, 7};
  EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, filter, set), RTERROR);
  EXPECT_EQ(set[0], 7);
  EXPECT_EQ(set[1], 7);
  acutRelRb(filter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, MalformedFilter,
    ::testing::Values(
        FilterCase{"Unclosed", [] { return chain({op(L"<AND"), group(0, L"LINE")}); }, ""},
        FilterCase{"ClosedWithoutOpening", [] { return chain({group(0, L"LINE"), op(L"OR>")}); }, ""},
        FilterCase{"ClosedByAnother", [] { return chain({op(L"<AND"), group(0, L"LINE"), op(L"OR>")}); }, ""},
        FilterCase{"EmptyOr", [] { return chain({op(L"<OR"), op(L"OR>")}); }, ""},
        FilterCase{"NotOfTwo", [] { return chain({op(L"<NOT"), color(1), color(2), op(L"NOT>")}); }, ""},
        FilterCase{"XorOfOne", [] { return chain({op(L"<XOR"), color(1), op(L"XOR>")}); }, ""},
        FilterCase{"UnknownOperator", [] { return chain({op(L"<NAND"), color(1), op(L"NAND>")}); }, ""},
        FilterCase{"ComparisonOfAName", [] { return chain({op(L">"), group(8, L"Muri")}); }, ""},
        FilterCase{"ComparisonAtTheEnd", [] { return op(L"="); }, ""},
        FilterCase{"XdataWithoutApplication", [] { return acutBuildList(-3, 0); }, ""},
        FilterCase{"UnsupportedGroup", [] { return acutBuildList(40, 2.5, 0); }, ""}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace duvrak::test
