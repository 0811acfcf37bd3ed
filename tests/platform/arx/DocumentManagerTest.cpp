/*
 * Covers the resource-handle stack, where each pop puts back what its push replaced and a pop on
 * an empty stack leaves a message on stderr. It also checks that the host resource instance falls
 * back to the executable's module. Finally it checks the document lifecycle through
 * duvrak::openDocument and closeDocument: the newest document becomes current, closing the current
 * one makes the remaining one current, and documents never opened are refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acdocman.h"
#include "acedads.h"
#include "afxwin.h"
#include "duvrak/ArxDocuments.h"

namespace {

// Gives each n a distinct non-null handle that is only compared, never used.
HINSTANCE fakeHandle(int n) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(0x1000 + n)); }

// Pushes nest: two handles and then the host's, so three levels, and popping goes back through
// them in reverse order.
TEST(ResourceStack, EveryPopRestoresTheHandleItsPushReplaced) {
  const HINSTANCE start = AfxGetResourceHandle();
  acDocManager->pushResourceHandle(fakeHandle(1));
  EXPECT_EQ(AfxGetResourceHandle(), fakeHandle(1));
  acDocManager->pushResourceHandle(fakeHandle(2));
  acDocManager->pushAcadResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), acedGetAcadResourceInstance());
  EXPECT_EQ(duvrak::resourceHandleDepth(), 3u);

  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), fakeHandle(2));
  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), fakeHandle(1));
  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), start);
  EXPECT_EQ(duvrak::resourceHandleDepth(), 0u);
}

// The pop is captured from stderr; the message must name popResourceHandle, and neither the handle
// nor the depth may change.
TEST(ResourceStack, PoppingAnEmptyStackIsDiagnosedAndChangesNothing) {
  const HINSTANCE start = AfxGetResourceHandle();
  ::testing::internal::CaptureStderr();
  acDocManager->popResourceHandle();
  const std::string diagnostic = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(diagnostic.find("popResourceHandle"), std::string::npos);
  EXPECT_EQ(AfxGetResourceHandle(), start);
  EXPECT_EQ(duvrak::resourceHandleDepth(), 0u);
}

TEST(ResourceStack, TheHostsResourcesAreTheExecutablesUntilTheHostSetsThem) {
  EXPECT_EQ(acedGetAcadResourceInstance(), GetModuleHandleW(nullptr));
  duvrak::setHostResourceInstance(fakeHandle(9));
  EXPECT_EQ(acedGetAcadResourceInstance(), fakeHandle(9));
  // Clears the host handle set above before the test ends.
  duvrak::setHostResourceInstance(nullptr);
}

// A host document that carries a drawing database of its own.
class DocumentWithDatabase : public AcApDocument {
 public:
  using AcApDocument::AcApDocument;
  AcDbDatabase* database() const override { return database_; }
  // Changes only the file name; docTitle then shows the new name without its folder.
  void saveAs(const ACHAR* fileName) { setFileName(fileName); }

  AcDbDatabase* database_ = reinterpret_cast<AcDbDatabase*>(this);
};

// Lists the documents in the manager's iteration order; the unique_ptr deletes the iterator when
// the function returns.
std::vector<const AcApDocument*> openDocuments() {
  std::vector<const AcApDocument*> documents;
  const std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
  for (; !it->done(); it->step()) {
    documents.push_back(it->document());
  }
  return documents;
}

TEST(DocumentManager, OpensSwitchesAndClosesDocuments) {
  ASSERT_EQ(acDocManager->curDocument(), nullptr);
  // `second` is opened last, so it becomes current and active, and it comes after `first` in
  // iteration order.
  AcApDocument* first = duvrak::openDocument(std::make_unique<AcApDocument>(L"C:\\Disegni\\Tavola1.dxf"));
  auto* second = static_cast<DocumentWithDatabase*>(
      duvrak::openDocument(std::make_unique<DocumentWithDatabase>(L"C:\\Disegni\\Tavola2.dxf")));
  EXPECT_EQ(acDocManager->curDocument(), second);
  EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_EQ(openDocuments(), (std::vector<const AcApDocument*>{first, second}));

  EXPECT_STREQ(first->fileName(), L"C:\\Disegni\\Tavola1.dxf");
  EXPECT_STREQ(first->docTitle(), L"Tavola1.dxf");
  EXPECT_EQ(first->database(), nullptr);
  EXPECT_NE(second->database(), nullptr);
  second->saveAs(L"C:\\Altri\\Copia.dxf");
  EXPECT_STREQ(second->docTitle(), L"Copia.dxf");
  EXPECT_TRUE(second->isKindOf(AcApDocument::desc()));

  EXPECT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
  EXPECT_EQ(acDocManager->curDocument(), first);
  DocumentWithDatabase stranger(L"C:\\non-aperto.dxf");
  // `stranger` was never opened, so activating it, closing it or setting a null current document
  // is refused, and the current document stays `first`.
  EXPECT_EQ(acDocManager->activateDocument(&stranger), Acad::eInvalidInput);
  EXPECT_EQ(acDocManager->setCurDocument(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(acDocManager->curDocument(), first);

  EXPECT_FALSE(duvrak::closeDocument(&stranger));
  // `first` is current when it is closed, so the only remaining document, `second`, becomes
  // current.
  EXPECT_TRUE(duvrak::closeDocument(first));
  EXPECT_EQ(acDocManager->curDocument(), second);
  EXPECT_TRUE(duvrak::closeDocument(second));
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
  EXPECT_EQ(acDocManager->documentCount(), 0);
  EXPECT_EQ(duvrak::openDocument(nullptr), nullptr);
}

}  // namespace
