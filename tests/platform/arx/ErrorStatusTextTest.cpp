/*
 * Checks that each listed Acad::ErrorStatus has its fixed integer value and that
 * acadErrorStatusText returns the enumerator's own name. Values outside the enumeration come back
 * as "ErrorStatus " followed by the number. Repeated calls with the same unknown value return the
 * same pointer, and a later call with another value does not change that string.
 */
#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "acadstrc.h"

namespace {

using duvrak::test::PrintTo;

// One row: the enumerator, the integer it must convert to, and its expected text.
struct StatusCase {
  Acad::ErrorStatus status;
  int number;
  const ACHAR* text;
};

class ErrorStatuses : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ErrorStatuses, HaveTheirNumberAndTheirNameAsText) {
  const StatusCase& c = GetParam();
  // Pinning the number makes a renumbered enumerator fail even when its name still matches.
  EXPECT_EQ(static_cast<int>(c.status), c.number);
  EXPECT_STREQ(acadErrorStatusText(c.status), c.text);
}

INSTANTIATE_TEST_SUITE_P(Acad, ErrorStatuses,
                         ::testing::Values(StatusCase{Acad::eOk, 0, L"eOk"},
                                           StatusCase{Acad::eNotApplicable, 2, L"eNotApplicable"},
                                           StatusCase{Acad::eInvalidInput, 3, L"eInvalidInput"},
                                           StatusCase{Acad::eOutOfMemory, 6, L"eOutOfMemory"},
                                           StatusCase{Acad::eNullObjectId, 16, L"eNullObjectId"},
                                           StatusCase{Acad::eIllegalEntityType, 21, L"eIllegalEntityType"},
                                           StatusCase{Acad::eKeyNotFound, 22, L"eKeyNotFound"},
                                           StatusCase{Acad::eDuplicateKey, 23, L"eDuplicateKey"},
                                           StatusCase{Acad::eObjectToBeDeleted, 36, L"eObjectToBeDeleted"},
                                           StatusCase{Acad::eEndOfObject, 40, L"eEndOfObject"},
                                           StatusCase{Acad::eNotThatKindOfClass, 46, L"eNotThatKindOfClass"},
                                           StatusCase{Acad::eInvalidBlockName, 47, L"eInvalidBlockName"},
                                           StatusCase{Acad::eMissingDxfField, 48, L"eMissingDxfField"},
                                           StatusCase{Acad::eFileNotFound, 72, L"eFileNotFound"},
                                           StatusCase{Acad::eWasErased, 78, L"eWasErased"},
                                           StatusCase{Acad::eOnLockedLayer, 87, L"eOnLockedLayer"},
                                           StatusCase{Acad::eNoDatabase, 124, L"eNoDatabase"},
                                           StatusCase{Acad::eInvalidOwnerObject, 166, L"eInvalidOwnerObject"},
                                           StatusCase{Acad::eUserBreak, 180, L"eUserBreak"}));

TEST(ErrorStatusText, NamesANumberThatIsNoStatusAndKeepsItsText) {
  // Neither 9999 nor -1 is used by any enumerator in the table above.
  const auto unknown = static_cast<Acad::ErrorStatus>(9999);
  const ACHAR* first = acadErrorStatusText(unknown);
  EXPECT_STREQ(first, L"ErrorStatus 9999");
  EXPECT_STREQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(-1)), L"ErrorStatus -1");
  // Same pointer for the same value. The repeated content check that follows shows that the -1
  // call in between did not overwrite the first text.
  EXPECT_EQ(acadErrorStatusText(unknown), first);
  EXPECT_STREQ(first, L"ErrorStatus 9999");
}

}  // namespace
