// acedGetVar and acedSetVar: typed result buffers, round trips, conversions between number types,
// ranges, read-only and unknown variables, and the variables of the current document.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "CasePrinter.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "acdocman.h"
#include "acedads.h"
#include "acutmem.h"
#include "duvrak/ActiveCommands.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/EditorView.h"

namespace {

using duvrak::test::PrintTo;

// A resbuf on the stack with a null next link, so nothing needs freeing.
resbuf shortValue(int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  return rb;
}

resbuf longValue(int value) {
  resbuf rb{};
  rb.restype = RTLONG;
  rb.resval.rlong = value;
  return rb;
}

resbuf realValue(double value) {
  resbuf rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  return rb;
}

// The caller picks RTPOINT or RT3DPOINT; Z is set either way to show what a 2D point drops.
resbuf pointValue(int type, double x, double y, double z) {
  resbuf rb{};
  rb.restype = static_cast<short>(type);
  rb.resval.rpoint[X] = x;
  rb.resval.rpoint[Y] = y;
  rb.resval.rpoint[Z] = z;
  return rb;
}

// The text of a string variable ("" when it cannot be read as one).
std::wstring textOf(const wchar_t* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
  std::wstring text = rb.resval.rstring;
  // The returned string belongs to the caller, so it is copied and then released.
  acutDelString(rb.resval.rstring);
  return text;
}

// Puts a short variable back after the test.
class ShortRestorer {
 public:
  // Reads the value on construction and writes it back on destruction, so later tests see the same
  // value. Copying is deleted, so that value is written back only once.
  explicit ShortRestorer(const wchar_t* name) : name_(name) { acedGetVar(name_, &saved_); }
  ~ShortRestorer() { acedSetVar(name_, &saved_); }
  ShortRestorer(const ShortRestorer&) = delete;
  ShortRestorer& operator=(const ShortRestorer&) = delete;

 private:
  const wchar_t* name_;
  resbuf saved_{};
};

TEST(SystemVariables, ReadInTheirTypesWithTheirDefaults) {
  resbuf rb{};
  // Names are not case sensitive, as "viewsize" and "ScreenSize" show. VIEWSIZE equals the current
  // view's height.
  ASSERT_EQ(acedGetVar(L"PICKBOX", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  EXPECT_EQ(rb.resval.rint, 3);
  ASSERT_EQ(acedGetVar(L"viewsize", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, duvrak::currentView().height);
  ASSERT_EQ(acedGetVar(L"ScreenSize", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTPOINT);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[X], 1280.0);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[Y], 720.0);
  ASSERT_EQ(acedGetVar(L"VIEWDIR", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[Z], 1.0);
  ASSERT_EQ(acedGetVar(L"CVPORT", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 2);
}

struct SetCase {
  const char* name;
  const wchar_t* variable;
  resbuf value;
  int status;
};

class SetVariable : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetVariable, TakesValuesOfItsTypeInRangeAndRefusesTheRest) {
  const SetCase& c = GetParam();
  // Restores the variable even when the set was refused.
  ShortRestorer restore(c.variable);
  resbuf before{};
  ASSERT_EQ(acedGetVar(c.variable, &before), RTNORM);
  EXPECT_EQ(acedSetVar(c.variable, &c.value), c.status);
  resbuf after{};
  ASSERT_EQ(acedGetVar(c.variable, &after), RTNORM);
  // A refused set leaves the old value. An accepted long is read back as a short, so
  // PickBoxFromALong sets 0 and reads 0.
  const int expected = c.status != RTNORM          ? before.resval.rint
                       : c.value.restype == RTLONG ? c.value.resval.rlong
                                                   : c.value.resval.rint;
  EXPECT_EQ(after.resval.rint, expected);
}

// PICKBOX takes 10 and 0 but refuses 51 and -1. OSMODE refuses a long of 70000 and any real, and
// CVPORT refuses 3.
INSTANTIATE_TEST_SUITE_P(Values, SetVariable,
                         ::testing::Values(SetCase{"PickBoxInRange", L"PICKBOX", shortValue(10), RTNORM},
                                           SetCase{"PickBoxFromALong", L"pickbox", longValue(0), RTNORM},
                                           SetCase{"PickBoxTooLarge", L"PICKBOX", shortValue(51), RTREJ},
                                           SetCase{"PickBoxNegative", L"PICKBOX", shortValue(-1), RTREJ},
                                           SetCase{"LongOutOfShortRange", L"OSMODE", longValue(70000), RTREJ},
                                           SetCase{"RealForAShort", L"OSMODE", realValue(1.0), RTREJ},
                                           SetCase{"OsnapModes", L"OSMODE", shortValue(0), RTNORM},
                                           SetCase{"OnlyTheModelSpaceViewport", L"CVPORT", shortValue(3), RTREJ}),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(SystemVariables, ReadOnlyOnesAreRefused) {
  const resbuf size = realValue(10.0);
  EXPECT_EQ(acedSetVar(L"VIEWSIZE", &size), RTREJ);
  resbuf text{};
  text.restype = RTSTR;
  text.resval.rstring = const_cast<ACHAR*>(L"Altro.dwg");
  EXPECT_EQ(acedSetVar(L"DWGNAME", &text), RTREJ);
  EXPECT_EQ(acedSetVar(L"CMDNAMES", &text), RTREJ);
}

TEST(SystemVariables, UnknownNamesAndNullArgumentsAreErrors) {
  resbuf rb{};
  // Unknown names and null arguments give RTERROR, unlike the RTREJ of a value that is refused.
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(L"", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
  EXPECT_EQ(acedGetVar(L"PICKBOX", nullptr), RTERROR);
  const resbuf value = shortValue(1);
  EXPECT_EQ(acedSetVar(L"NOSUCHVAR", &value), RTERROR);
  EXPECT_EQ(acedSetVar(L"PICKBOX", nullptr), RTERROR);
}

TEST(SystemVariables, LastPointTakesTwoAndThreeDimensionalPoints) {
  // A 2D point drops its Z of 99, and is read back as a 3D point with Z 0.
  const resbuf flat = pointValue(RTPOINT, 1.0, 2.0, 99.0);
  ASSERT_EQ(acedSetVar(L"LASTPOINT", &flat), RTNORM);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"LASTPOINT", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[Y], 2.0);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[Z], 0.0);
  const resbuf solid = pointValue(RT3DPOINT, 4.0, 5.0, 6.0);
  ASSERT_EQ(acedSetVar(L"LASTPOINT", &solid), RTNORM);
  ASSERT_EQ(acedGetVar(L"LASTPOINT", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[Z], 6.0);
  const resbuf number = realValue(1.0);
  EXPECT_EQ(acedSetVar(L"LASTPOINT", &number), RTREJ);
}

TEST(SystemVariables, ViewVariablesFollowTheEditorView) {
  // The saved view is put back at the end, so other tests see the default view.
  const duvrak::EditorView saved = duvrak::currentView();
  duvrak::EditorView zoomed = saved;
  zoomed.center = AcGePoint3d(50.0, 60.0, 0.0);
  zoomed.height = 12.5;
  duvrak::setCurrentView(zoomed);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"VIEWCTR", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[X], 50.0);
  ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 12.5);
  duvrak::setCurrentView(saved);
}

TEST(SystemVariables, CommandNamesShowTheRunningCommands) {
  EXPECT_EQ(textOf(L"CMDNAMES"), L"");
  {
    // While the scope lives, its command is listed. "_.line" shows as "LINE", and a transparent
    // "'_ZOOM" is appended with its apostrophe, giving "LINE'ZOOM".
    const duvrak::ActiveCommandScope line(L"_.line");
    EXPECT_EQ(textOf(L"CMDNAMES"), L"LINE");
    const duvrak::ActiveCommandScope zoom(L"'_ZOOM");
    EXPECT_EQ(textOf(L"CMDNAMES"), L"LINE'ZOOM");
  }
  EXPECT_EQ(textOf(L"CMDNAMES"), L"");
}

TEST(SystemVariables, DrawingNameAndFolderComeFromTheCurrentDocument) {
  // The opened document is current, so DWGNAME gives the file name and DWGPREFIX the folder with
  // its trailing backslash.
  AcApDocument* document = duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Tavola 1.dxf"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(textOf(L"DWGNAME"), L"Tavola 1.dxf");
  EXPECT_EQ(textOf(L"DWGPREFIX"), L"C:\\Disegni\\");
  ASSERT_TRUE(duvrak::closeDocument(document));
  // Only when no document is current after closing is DWGNAME expected to fail.
  if (acDocManager->curDocument() == nullptr) {
    resbuf rb{};
    EXPECT_EQ(acedGetVar(L"DWGNAME", &rb), RTERROR);
  }
}

// A host whose profile keeps environment values.
class ProfileHost : public duvrak::test::FakeHostServices {
 public:
  // Serves the values from the map, so a test can change the profile directly.
  std::optional<std::wstring> environmentValue(std::wstring_view name) const override {
    const auto found = values.find(std::wstring(name));
    return found != values.end() ? std::optional<std::wstring>(found->second) : std::nullopt;
  }
  bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) override {
    values[std::wstring(name)] = value;
    return true;
  }

  std::map<std::wstring, std::wstring> values;
};

// PICKBOX and OSMODE live in the host's profile, so the next session finds them; a value in the
// profile that is no setting is not taken.
TEST(SystemVariables, PickBoxAndOsnapModesAreKeptInTheProfile) {
  ProfileHost host;
  // The restorers are declared after the installed host, so they run first on exit and write back
  // while this profile is in place.
  const duvrak::test::InstalledHost installed(host);
  ShortRestorer restoreBox(L"PICKBOX");
  ShortRestorer restoreModes(L"OSMODE");
  const resbuf box = shortValue(7);
  ASSERT_EQ(acedSetVar(L"PICKBOX", &box), RTNORM);
  // Setting PICKBOX writes its text, "7", into the profile.
  EXPECT_EQ(host.values[L"PICKBOX"], L"7");

  // The next read takes 33, so OSMODE is read from the profile on each get.
  host.values[L"OSMODE"] = L"33";
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 33);
  // Text that is not a number is not taken, and the read gives 4133 instead.
  host.values[L"OSMODE"] = L"tutti";
  ASSERT_EQ(acedGetVar(L"OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 4133);
}

}  // namespace
