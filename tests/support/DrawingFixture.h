// A drawing for the library's tests: a throw-away prefix whose host searches C:\Support, a current
// document (C:\Progetti\Tavola.dxf unless told) holding a fresh drawing, which is the working one,
// and the transcript of what the library prints.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "ScriptedInput.h"
#include "SupportFolderTest.h"
#include "acdocman.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/ArxDocuments.h"

namespace duvrak::test {

// A host document with a drawing database of its own.
class DrawingDocument : public AcApDocument {
 public:
  explicit DrawingDocument(const ACHAR* fileName)
      : AcApDocument(fileName), mDatabase(std::make_unique<AcDbDatabase>()) {}
  AcDbDatabase* database() const override { return mDatabase.get(); }

 private:
  std::unique_ptr<AcDbDatabase> mDatabase;
};

class DrawingTest : public SupportFolderTest {
 protected:
  explicit DrawingTest(const wchar_t* drawingPath = L"C:\\Progetti\\Tavola.dxf") {
    mPrefix.makeFolder("drive_c/Support");
    mPrefix.makeFolder("drive_c/Progetti");
    mDocument = openDocument(std::make_unique<DrawingDocument>(drawingPath));
  }
  ~DrawingTest() override { closeDocument(mDocument); }

  AcDbDatabase* db() const { return mDocument->database(); }

  // A file of the support folder C:\Support, or of the drawing's folder C:\Progetti.
  void writeSupportFile(const std::string& name, std::string_view content) const {
    mPrefix.writeFile("drive_c/Support/" + name, content);
  }
  void writeDrawingFolderFile(const std::string& name, std::string_view content) const {
    mPrefix.writeFile("drive_c/Progetti/" + name, content);
  }

  // Adds the entity to model space (or the block) and closes it; its id.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId blockId = AcDbObjectId()) const {
    std::unique_ptr<AcDbEntity> owned(entity);
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId.isNull() ? db()->modelSpaceId() : blockId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, owned.get()), Acad::eOk);
    block->close();
    owned.release()->close();
    return id;
  }

  // Adds an empty block definition; its id.
  AcDbObjectId addBlock(const wchar_t* name) const {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block.get()), Acad::eOk);
    block.release()->close();
    table->close();
    return id;
  }

  // Saves a drawing holding the entities in its model space as the file `path` (a block drawing).
  static void saveBlockDrawing(const wchar_t* path, std::initializer_list<AcDbEntity*> entities) {
    AcDbDatabase drawing(true, true);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (AcDbEntity* entity : entities) {
      std::unique_ptr<AcDbEntity> owned(entity);
      ASSERT_EQ(space->appendAcDbEntity(owned.get()), Acad::eOk);
      owned.release()->close();
    }
    space->close();
    ASSERT_EQ(drawing.saveAs(path), Acad::eOk);
  }

  AcApDocument* mDocument = nullptr;
  ScriptedInput mInput{};
};

// Opens an object of the class for a test and closes it at the end of the scope.
template <class T>
class Opened {
 public:
  Opened(AcDbObjectId id, AcDb::OpenMode mode) { EXPECT_EQ(acdbOpenObject(mObject, id, mode), Acad::eOk); }
  ~Opened() {
    if (mObject != nullptr) mObject->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  T* operator->() const { return mObject; }
  T* get() const { return mObject; }

 private:
  T* mObject = nullptr;
};

}  // namespace duvrak::test
