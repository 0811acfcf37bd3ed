// AcDbDatabase::readDwgFile and saveAs: DXF drawings under the host's names and sharing rules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "DxfTestDrawing.h"
#include "dbents.h"
#include "dbmain.h"
#include "duvrak/UndoJournal.h"

namespace {

using duvrak::test::appendToModelSpace;
using duvrak::test::readFile;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

// Holds an flock on a file as another program would while it reads or writes it.
class OtherProgramLock {
 public:
  // Opens the file read-only and takes a non-blocking flock of the kind given; if the open or the
  // lock fails, the test fails instead of waiting.
  OtherProgramLock(const std::filesystem::path& file, int operation) : descriptor_(::open(file.c_str(), O_RDONLY)) {
    EXPECT_GE(descriptor_, 0);
    EXPECT_EQ(::flock(descriptor_, operation | LOCK_NB), 0);
  }
  // Closing the descriptor releases the lock.
  ~OtherProgramLock() { ::close(descriptor_); }
  // A copy would close the same descriptor twice.
  OtherProgramLock(const OtherProgramLock&) = delete;
  OtherProgramLock& operator=(const OtherProgramLock&) = delete;

 private:
  int descriptor_;
};

class DatabaseFile : public ::testing::Test {
 protected:
  // A drawing with one line, saved as `name`; its path.
  std::wstring saveDrawingWithALine(const std::string& name) {
    // The database is destroyed on return; only the saved file is left.
    AcDbDatabase database;
    appendToModelSpace(database, new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
    const std::wstring path = folder.widePath(name);
    EXPECT_EQ(database.saveAs(path.c_str()), Acad::eOk);
    return path;
  }

  // Counts the AcDbLine entities in model space, or returns -1 if model space cannot be opened.
  // Entities that fail to open are skipped.
  static int lineCount(AcDbDatabase& database) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* raw = nullptr;
    space->newIterator(raw);
    const std::unique_ptr<AcDbBlockTableRecordIterator> iterator(raw);
    int lines = 0;
    for (; !iterator->done(); iterator->step()) {
      AcDbEntity* entity = nullptr;
      if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      lines += entity->isKindOf(AcDbLine::desc()) ? 1 : 0;
      // Each entity is closed before the next step; model space is closed after the loop.
      entity->close();
    }
    space->close();
    return lines;
  }

  TempFolder folder;
};

TEST_F(DatabaseFile, ADrawingSavedIsReadBackIntoAnEmptyDatabase) {
  const std::wstring path = saveDrawingWithALine("tavola.dxf");
  // This constructor gives an empty database, the kind readDwgFile accepts; a database holding the
  // default drawing is refused.
  AcDbDatabase side(false, true);
  ASSERT_EQ(side.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(lineCount(side), 1);
}

TEST_F(DatabaseFile, ADrawingJustReadHasNothingToUndoAndRecordsWhatFollows) {
  const std::wstring path = saveDrawingWithALine("storia.dxf");
  AcDbDatabase side(false, true);
  ASSERT_EQ(side.readDwgFile(path.c_str()), Acad::eOk);
  // Reading records no undo steps. The line appended next is the one step, so undoing it leaves
  // only the line that was read.
  EXPECT_EQ(side.undoJournal().stepCount(), 0u);
  ASSERT_TRUE(side.undoJournal().isEnabled());
  appendToModelSpace(side, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  EXPECT_EQ(side.undoJournal().stepCount(), 1u);
  ASSERT_EQ(side.undoJournal().undoSteps(1), Acad::eOk);
  EXPECT_EQ(lineCount(side), 1) << "the line read stays, the one added is undone";
}

TEST_F(DatabaseFile, ADrawingAskedForAsDwgIsReadFromTheDxfBesideIt) {
  saveDrawingWithALine("POZZO.dxf");
  AcDbDatabase side(false, true);
  // Only POZZO.dxf exists; the .dwg name is read from it.
  EXPECT_EQ(side.readDwgFile(folder.widePath("POZZO.dwg").c_str(), 32), Acad::eOk);
  EXPECT_EQ(lineCount(side), 1);
}

TEST_F(DatabaseFile, BinaryDwgIsRefusedForReadingAndForWriting) {
  // Binary content under a .dwg name is reported as not implemented rather than as a parse
  // failure.
  writeText(folder.path("vera.dwg"), std::string("AC1024\0\0\0\0\0\x03\x01", 13));
  AcDbDatabase side(false, true);
  EXPECT_EQ(side.readDwgFile(folder.widePath("vera.dwg").c_str()), Acad::eNotImplementedYet);

  AcDbDatabase drawing;
  EXPECT_EQ(drawing.saveAs(folder.widePath("copia.dwg").c_str()), Acad::eNotImplementedYet);
  // The refused save writes nothing under either extension.
  EXPECT_FALSE(std::filesystem::exists(folder.path("copia.dwg")));
  EXPECT_FALSE(std::filesystem::exists(folder.path("copia.dxf")));
}

TEST_F(DatabaseFile, WhatCannotBeReadIsReportedWithItsStatus) {
  AcDbDatabase side(false, true);
  EXPECT_EQ(side.readDwgFile(folder.widePath("manca.dxf").c_str()), Acad::eFileNotFound);
  EXPECT_EQ(side.readDwgFile(folder.widePath("manca.dwg").c_str()), Acad::eFileNotFound);
  // A null path is reported like a missing file.
  EXPECT_EQ(side.readDwgFile(nullptr), Acad::eFileNotFound);
  // The file is missing, yet the status is eInvalidInput, so the sharing value is checked before
  // the file is looked up.
  EXPECT_EQ(side.readDwgFile(folder.widePath("manca.dxf").c_str(), 0x7F), Acad::eInvalidInput);
  writeText(folder.path("rotto.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnon un numero\n");
  // A group 10 value that is not a number aborts the DXF read.
  EXPECT_EQ(side.readDwgFile(folder.widePath("rotto.dxf").c_str()), Acad::eDxfReadAborted);

  AcDbDatabase full;  // with the default drawing: not to be read into
  const std::wstring path = saveDrawingWithALine("tavola.dxf");
  EXPECT_EQ(full.readDwgFile(path.c_str()), Acad::eInvalidInput);
}

TEST_F(DatabaseFile, ADenyWriteReadWaitsForNoReaderButIsRefusedWhileAnotherWrites) {
  const std::wstring path = saveDrawingWithALine("tavola.dxf");
  {
    // Another program's shared lock does not stop a deny-write read.
    const OtherProgramLock reader(folder.path("tavola.dxf"), LOCK_SH);
    AcDbDatabase side(false, true);
    EXPECT_EQ(side.readDwgFile(path.c_str(), _SH_DENYWR), Acad::eOk);
  }
  // An exclusive lock makes a deny-write read fail, while a read that asks for no sharing ignores
  // the lock.
  const OtherProgramLock writer(folder.path("tavola.dxf"), LOCK_EX);
  AcDbDatabase refused(false, true);
  EXPECT_EQ(refused.readDwgFile(path.c_str(), _SH_DENYWR), Acad::eFileSharingViolation);
  AcDbDatabase sharing(false, true);
  EXPECT_EQ(sharing.readDwgFile(path.c_str(), _SH_DENYNO), Acad::eOk) << "no sharing asked, none enforced";
}

TEST_F(DatabaseFile, SavingOverADrawingAnotherProgramHoldsLeavesItUntouched) {
  const std::wstring path = saveDrawingWithALine("tavola.dxf");
  // The contents are kept to prove that the refused save changes nothing.
  const std::string before = readFile(folder.path("tavola.dxf"));
  const OtherProgramLock reader(folder.path("tavola.dxf"), LOCK_SH);
  AcDbDatabase empty;
  // The shared lock held by another program makes saveAs fail before the file is overwritten.
  EXPECT_EQ(empty.saveAs(path.c_str()), Acad::eFileSharingViolation);
  EXPECT_EQ(readFile(folder.path("tavola.dxf")), before);
}

}  // namespace
