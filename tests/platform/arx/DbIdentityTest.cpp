// Object identity: handles and their hex text, ids in containers and by handle, the header
// values of a drawing, the working database the database functions use, and what a database
// leaves behind when the process ends.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "CasePrinter.h"
#include "DbTestSupport.h"
#include "DxfTestDrawing.h"
#include "acdbutil.h"
#include "adscodes.h"
#include "dbents.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::dbtest {
namespace {

using duvrak::test::PrintTo;

// One parsing case: the hex text read, the value expected, and the text written back.
struct HandleText {
  const ACHAR* text;
  Adesk::UInt64 value;
  const ACHAR* written;
};

class HandleTextTest : public ::testing::TestWithParam<HandleText> {};

TEST_P(HandleTextTest, ReadsAndWritesHexAsDxfDoes) {
  // Hex is read without case and leading zeros are dropped on writing. Empty text, a 17-digit
  // value or a non-hex digit such as 'G' all give 0.
  const AcDbHandle handle(GetParam().text);
  EXPECT_EQ(handle.value(), GetParam().value);
  EXPECT_EQ(handle.text(), GetParam().written);
  // 17 characters hold the 16 hex digits of a 64-bit value plus the terminator.
  ACHAR buffer[17];
  ASSERT_TRUE(handle.getIntoAsciiBuffer(buffer, 17));
  EXPECT_STREQ(buffer, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Texts, HandleTextTest,
                         ::testing::Values(HandleText{L"1F", 0x1F, L"1F"}, HandleText{L"1f", 0x1F, L"1F"},
                                           HandleText{L"00A", 0xA, L"A"},
                                           HandleText{L"FFFFFFFFFFFFFFFF", ~0ULL, L"FFFFFFFFFFFFFFFF"},
                                           HandleText{L"10000000000000000", 0, L"0"}, HandleText{L"1G", 0, L"0"},
                                           HandleText{L"", 0, L"0"}));

TEST(HandleBufferTest, ATooSmallBufferIsRefused) {
  ACHAR buffer[2] = {L'x', L'x'};
  // 0x1FF needs three digits plus a terminator, so a two-character buffer is refused and left as
  // an empty string.
  EXPECT_FALSE(AcDbHandle(0x1FF).getIntoAsciiBuffer(buffer, 2));
  EXPECT_EQ(buffer[0], 0);
  // The two-part constructor takes the low word, then the high word: 0x2 << 32 | 0x1 =
  // 0x200000001.
  EXPECT_EQ(AcDbHandle(0x1, 0x2).value(), 0x200000001ULL);
}

using IdentityTest = DatabaseTest;

TEST_F(IdentityTest, IdsAreFoundByHandleAndServeAsKeys) {
  const AcDbObjectId first = addPlain();
  const AcDbObjectId second = addPlain();
  EXPECT_NE(first.handle(), second.handle());
  EXPECT_EQ(first.database(), db.get());
  AcDbObjectId found;
  ASSERT_EQ(db->getAcDbObjectId(found, false, second.handle()), Acad::eOk);
  EXPECT_EQ(found, second);
  EXPECT_EQ(db->getAcDbObjectId(found, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
  // handseed stays above every handle given out so far.
  EXPECT_GT(db->handseed(), second.handle());

  // first appears twice in the list, so the set holds 2 ids, which relies on the hash and equality
  // of AcDbObjectId.
  std::unordered_set<AcDbObjectId> set = {first, second, first};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(first < second || second < first);
  EXPECT_TRUE(first.isValid());
  EXPECT_FALSE(AcDbObjectId::kNull.isValid());
  EXPECT_FALSE(AcDbObjectId::kNull.isErased());
  EXPECT_EQ(AcDbObjectId::kNull.database(), nullptr);
  // An id stays the same after erasure.
  erase(first);
  EXPECT_TRUE(first.isValid());
  EXPECT_TRUE(first.isErased());
}

TEST_F(IdentityTest, ObjectsReadFromAFileKeepTheirHandles) {
  AcDbDatabase empty(false, true);
  auto entity = std::make_unique<PlainEntity>();
  AcDbObjectId id;
  // An object added this way keeps the handle it is given, and handseed moves to the next handle,
  // 0x2B.
  ASSERT_EQ(empty.content().addObjectWithHandle(id, entity.get(), AcDbHandle(0x2A)), Acad::eOk);
  entity.release()->close();
  EXPECT_EQ(id.handle(), AcDbHandle(0x2A));
  EXPECT_EQ(empty.handseed(), AcDbHandle(0x2B));
  auto another = std::make_unique<PlainEntity>();
  AcDbObjectId other;
  // A handle already used gives eHandleInUse and a null handle gives eNullHandle. In both cases
  // another stays new and its unique_ptr still owns it.
  EXPECT_EQ(empty.content().addObjectWithHandle(other, another.get(), AcDbHandle(0x2A)), Acad::eHandleInUse);
  EXPECT_EQ(empty.content().addObjectWithHandle(other, another.get(), AcDbHandle()), Acad::eNullHandle);
  EXPECT_TRUE(another->isNewObject());
}

TEST_F(IdentityTest, HeaderValuesAreCheckedWhenSet) {
  // Each setter checks its input: the id of a table other than the layer table, a precision of 9,
  // a units value of 0, a negative width and a zero text size are all refused.
  EXPECT_EQ(db->setClayer(db->continuousLinetype()), Acad::eInvalidLayer);
  EXPECT_EQ(db->setCeltype(db->layerZero()), Acad::eUndefinedLineType);
  EXPECT_EQ(db->setLuprec(9), Acad::eOutOfRange);
  EXPECT_EQ(db->setLunits(0), Acad::eOutOfRange);
  EXPECT_EQ(db->setPlinewid(-1.0), Acad::eInvalidInput);
  EXPECT_EQ(db->setTextsize(0.0), Acad::eInvalidInput);
  ASSERT_EQ(db->setPlinewid(0.5), Acad::eOk);
  EXPECT_DOUBLE_EQ(db->plinewid(), 0.5);
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  // With tilemode off, paper space becomes the current space.
  EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());
}

TEST_F(IdentityTest, RealsAreWrittenWithTheWorkingDrawingsPrecision) {
  ASSERT_EQ(db->setLuprec(2), Acad::eOk);
  ACHAR text[32];
  // A unit and precision of -1 take the working database's luprec, which is 2 here, so 3.14159 is
  // written as "3.14".
  ASSERT_EQ(acdbRToS(3.14159, -1, -1, text), RTNORM);
  EXPECT_STREQ(text, L"3.14");
  AcDbDatabase other;
  ASSERT_EQ(other.setLuprec(0), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  // The unit is given this time, but a precision of -1 still comes from the working database, now
  // other with luprec 0, so the result is "3".
  ASSERT_EQ(acdbRToS(3.14159, 2, -1, text), RTNORM);
  EXPECT_STREQ(text, L"3");
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST(WorkingDatabaseTest, ADestroyedDatabaseStopsBeingTheWorkingOne) {
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  {
    // The working database is set to side; destroying side at the end of the block puts the
    // previous one back.
    AcDbDatabase side(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(&side);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), &side);
  }
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), before);
}

// A program that ends leaves the objects of the databases that go to the process's end: their
// memory stays in use (a database deleted before gives its objects' memory back; what the
// database keeps beside them, such as its undo records, goes either way), and the database is
// gone all the same. Run in a child, where the switch does not outlive the test.
TEST(ProcessEndTest, ADatabaseThatGoesLeavesItsObjectsInMemory) {
  // Fills a database with 20000 lines, then deletes it. Returns the drop in heap bytes in use
  // (mallinfo2's uordblks) and reports whether DatabaseContent still counts the deleted pointer as
  // live.
  const auto memoryGivenBackByDeleting = [](int& liveAfter) {
    auto database = std::make_unique<AcDbDatabase>();
    for (int i = 0; i < 20000; ++i) {
      duvrak::test::appendToModelSpace(*database, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    }
    const AcDbDatabase* gone = database.get();
    const std::size_t before = ::mallinfo2().uordblks;
    database.reset();
    const std::size_t after = ::mallinfo2().uordblks;
    liveAfter = duvrak::db::DatabaseContent::isLive(gone) ? 1 : 0;
    // Returns 0 when usage grew, so the unsigned subtraction never wraps.
    return before > after ? before - after : 0;
  };
  // leaveObjectsToProcessEnd is switched on only in the child, which ends with _exit, so neither
  // the switch nor exit handlers reach the parent or the other tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int liveAfterDelete = 0;
    int liveAfterLeave = 0;
    const std::size_t deleting = memoryGivenBackByDeleting(liveAfterDelete);
    duvrak::db::DatabaseContent::leaveObjectsToProcessEnd();
    const std::size_t leaving = memoryGivenBackByDeleting(liveAfterLeave);
    // Deleting must give back more than 2u << 20 = 2,097,152 bytes, leaving must give back less
    // than half of that, and neither database may stay live.
    const bool ok = deleting > (2u << 20) && leaving < deleting / 2 && liveAfterDelete == 0 && liveAfterLeave == 0;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only a normal exit with code 0 means every check in the child held.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace duvrak::dbtest
