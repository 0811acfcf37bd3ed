// The per-document records: made with their defaults for any document, kept apart per document,
// and destroyed with their document.
#include "DocData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataManager.h"
#include "duvrak/ArxDocuments.h"

namespace {

// Opens drawings for a test and closes the ones still open at its end.
class OpenDrawings {
 public:
  // Closes every document this helper opened, including any a test already closed on its own, such
  // as the first drawing in the DataManager test; the result of each close is ignored here.
  ~OpenDrawings() {
    for (const AcApDocument* document : opened_) duvrak::closeDocument(document);
  }
  // Hands the new document to duvrak::openDocument as a unique_ptr and keeps only the raw pointer
  // it returns. The tests then call CurDocData with no argument and get this document's record, so
  // opening makes it the current document.
  AcApDocument* open(const wchar_t* path) {
    opened_.push_back(duvrak::openDocument(std::make_unique<AcApDocument>(path)));
    return opened_.back();
  }

 private:
  std::vector<AcApDocument*> opened_;
};

// No command has run when the record is first asked for, so CurDocData must build it on that first
// request and fill in every default checked below.
TEST(DocData, ADrawingOpenedBeforeAnyCommandGetsTheDefaults) {
  OpenDrawings drawings;
  AcApDocument* document = drawings.open(L"C:\\Disegni\\Piano.dxf");
  CDocData* data = CurDocData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_pDoc, document);
  EXPECT_EQ(data->m_scale, 2000);
  EXPECT_STREQ(data->m_tableName, L"ZNT");
  EXPECT_EQ(data->m_shapeColor, AcCmColor());
  EXPECT_TRUE(data->m_lineFName.IsEmpty());
  EXPECT_EQ(data->m_copyLinearObject, 0);
  EXPECT_TRUE(data->m_lastAppended.isNull());
  EXPECT_EQ(data->m_pNewEntBlockName, nullptr);
  EXPECT_EQ(data->m_pNewEntColor, nullptr);
  EXPECT_TRUE(data->m_newEntLinetype.isNull());
  EXPECT_EQ(data->m_viewCentroid, 1);
  EXPECT_EQ(data->m_viewSolid, 1);
  EXPECT_EQ(data->m_viewHatch, 1);
  EXPECT_EQ(data->m_viewBoundary, 1);
  EXPECT_TRUE(data->m_layerCpyLayer.IsEmpty());
  EXPECT_EQ(data->m_scaleBarScale, 0.0);
  EXPECT_EQ(data->m_scaleBarLength, 0.0);
  EXPECT_EQ(data->m_scaleBarStep, 0.0);
  EXPECT_TRUE(data->m_shapePath.IsEmpty());
  EXPECT_EQ(data->m_shapeFiles.GetSize(), 0);
  EXPECT_EQ(data->m_errors.length(), 0);
  // The error list starts empty but grows eight entries at a time.
  EXPECT_EQ(data->m_errors.growLength(), 8);
  EXPECT_TRUE(data->m_lastCfgFile.IsEmpty());
  // A second call must return the same pointer, so the record is made once per document and not on
  // every request.
  EXPECT_EQ(CurDocData(), data) << "the same record at every request";
}

TEST(DocData, TwoDrawingsKeepTheirOwnRecords) {
  OpenDrawings drawings;
  AcApDocument* first = drawings.open(L"C:\\Disegni\\Nord.dxf");
  CDocData* firstData = CurDocData();
  firstData->m_scale = 500;
  firstData->m_lastCfgFile = L"C:\\Disegni\\Nord.cfg";
  // The error carries its own kind and code, so the check on the first drawing after switching
  // back shows the appended entry stayed in that drawing's list.
  ZoneError error(_T('P'));
  error.m_code = L"B1";
  firstData->m_errors.append(error);

  AcApDocument* second = drawings.open(L"C:\\Disegni\\Sud.dxf");
  CDocData* secondData = CurDocData();
  ASSERT_NE(secondData, firstData);
  EXPECT_EQ(secondData->m_pDoc, second);
  EXPECT_EQ(secondData->m_scale, 2000);
  EXPECT_EQ(secondData->m_errors.length(), 0);
  EXPECT_TRUE(secondData->m_lastCfgFile.IsEmpty());
  secondData->m_scale = 10000;

  // Switching the current document back must select the first drawing's record again, with its own
  // scale of 500 and its one error, untouched by the changes made to the second.
  ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
  EXPECT_EQ(CurDocData(), firstData) << "switching documents switches records";
  EXPECT_EQ(CurDocData()->m_scale, 500);
  ASSERT_EQ(CurDocData()->m_errors.length(), 1);
  EXPECT_STREQ(CurDocData()->m_errors[0].m_code, L"B1");
  ASSERT_EQ(acDocManager->setCurDocument(second), Acad::eOk);
  EXPECT_EQ(CurDocData()->m_scale, 10000);
}

// Relies on every earlier test closing its drawings through OpenDrawings, so that no document is
// current here.
TEST(DocData, NoRecordWithoutACurrentDocument) {
  ASSERT_EQ(acDocManager->curDocument(), nullptr);
  EXPECT_EQ(CurDocData(), nullptr);
}

// With a physical length of 0 and a grow length of 8, the 20 appends make the array reallocate at
// 8, 16 and 24 entries. Every field checked afterwards shows each ZoneError was copied whole each
// time the array moved.
TEST(ZoneError, IsCopiedWholeWhenTheErrorListGrows) {
  EXPECT_EQ(ZoneError().m_kind, _T('?'));
  AcArray<ZoneError> errors(0, 8);
  for (int i = 0; i < 20; ++i) {
    ZoneError error(i % 2 == 0 ? _T('L') : _T('N'));
    error.m_code.Format(_T("Z%d"), i);
    error.m_description = L"descrizione";
    error.m_error = L"manca il centroide della zona";
    error.m_extents.addPoint(AcGePoint3d(i, 2.0 * i, 0.0));
    errors.append(error);
  }
  ASSERT_EQ(errors.length(), 20);
  for (int i = 0; i < 20; ++i) {
    CString code;
    code.Format(_T("Z%d"), i);
    EXPECT_STREQ(errors[i].m_code, code);
    EXPECT_EQ(errors[i].m_kind, i % 2 == 0 ? _T('L') : _T('N'));
    EXPECT_STREQ(errors[i].m_error, L"manca il centroide della zona");
    EXPECT_EQ(errors[i].m_extents.maxPoint(), AcGePoint3d(i, 2.0 * i, 0.0));
  }
}

// A record that counts how many of its kind live.
struct CountedRecord {
  // The manager builds its records from a document pointer, so this constructor has the shape it
  // needs. The live count shows when records are made and destroyed.
  explicit CountedRecord(AcApDocument* document) : document(document) { ++alive; }
  ~CountedRecord() { --alive; }
  AcApDocument* document;
  // Shared by all tests. The absolute counts checked below hold only if every earlier test left it
  // at zero.
  static inline int alive = 0;
};

TEST(DataManager, MakesOneRecordPerDocumentAndDestroysItWithTheDocument) {
  OpenDrawings drawings;
  CDataManager<CountedRecord> manager;
  AcApDocument* first = drawings.open(L"C:\\Disegni\\Uno.dxf");
  AcApDocument* second = drawings.open(L"C:\\Disegni\\Due.dxf");
  EXPECT_EQ(manager.recordCount(), 0U) << "records are made on request";

  // With no argument the current document is used, which is the drawing opened last, here the
  // second.
  CountedRecord* secondRecord = manager.docData();
  ASSERT_NE(secondRecord, nullptr);
  EXPECT_EQ(secondRecord->document, second);
  EXPECT_EQ(manager.docData(first)->document, first);
  EXPECT_EQ(manager.docData(second), secondRecord);
  // A null document gives no record and makes none. The live count of 2 confirms this.
  EXPECT_EQ(manager.docData(nullptr), nullptr);
  EXPECT_EQ(CountedRecord::alive, 2);

  // Closing a document must reach the manager, so that it destroys that document's record alone
  // and leaves the other's in place.
  EXPECT_TRUE(duvrak::closeDocument(first));
  EXPECT_EQ(CountedRecord::alive, 1);
  EXPECT_EQ(manager.recordCount(), 1U);
  EXPECT_EQ(manager.docData(), secondRecord) << "the other document keeps its record";
}

// The manager is destroyed while its document is still open, so its records go with it. Closing
// the document afterwards must not reach the destroyed manager.
TEST(DataManager, ADestroyedManagerHearsNoMoreNotices) {
  OpenDrawings drawings;
  AcApDocument* document = drawings.open(L"C:\\Disegni\\Tre.dxf");
  {
    CDataManager<CountedRecord> manager;
    manager.docData(document);
    EXPECT_EQ(CountedRecord::alive, 1);
  }
  EXPECT_EQ(CountedRecord::alive, 0) << "the manager owns its records";
  EXPECT_TRUE(duvrak::closeDocument(document));  // no call into the manager that is gone
}

}  // namespace
