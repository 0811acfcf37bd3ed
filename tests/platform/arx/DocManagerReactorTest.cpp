// The document manager's notices to its reactors: which ones, in which order, and reactors that
// come and go while they are told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acdocman.h"
#include "duvrak/ArxDocuments.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every notice as "notice title" into a log.
class LoggingReactor : public AcApDocManagerReactor {
 public:
  // The log is held by reference so that several reactors write into one shared log; `name`
  // prefixes each line to tell them apart.
  explicit LoggingReactor(std::vector<std::wstring>& log, std::wstring name = L"")
      : log_(log), name_(std::move(name)) {}

  void documentCreated(AcApDocument* d) override { note(L"created", d); }
  // Logs first and then runs the hook, so a test can act in the middle of this notice.
  void documentToBeDestroyed(AcApDocument* d) override {
    note(L"toBeDestroyed", d);
    if (onToBeDestroyed) onToBeDestroyed(d);
  }
  // Only a file name is passed once the document is gone, so this line logs the full path and not
  // the title.
  void documentDestroyed(const ACHAR* fileName) override { log_.push_back(name_ + L"destroyed " + fileName); }
  void documentToBeDeactivated(AcApDocument* d) override { note(L"toBeDeactivated", d); }
  void documentToBeActivated(AcApDocument* d) override { note(L"toBeActivated", d); }
  void documentBecameCurrent(AcApDocument* d) override { note(L"becameCurrent", d); }
  void documentActivated(AcApDocument* d) override { note(L"activated", d); }

  // Empty by default; a test sets it to add or remove reactors, or to inspect the document while
  // it is being destroyed.
  std::function<void(AcApDocument*)> onToBeDestroyed;

 private:
  // docTitle is the file name without its folder, as in "A.dxf".
  void note(const wchar_t* notice, AcApDocument* document) {
    log_.push_back(name_ + notice + L" " + document->docTitle());
  }

  std::vector<std::wstring>& log_;
  std::wstring name_;
};

// Opens a plain document through the host; the manager makes the newly opened document current.
AcApDocument* open(const wchar_t* path) { return duvrak::openDocument(std::make_unique<AcApDocument>(path)); }

// Closing the current document A activates B without any toBeDeactivated for A, and destroyed
// comes after toBeDestroyed with the full path.
TEST(DocManagerReactor, IsToldOfEveryOpenSwitchAndClose) {
  std::vector<std::wstring> log;
  LoggingReactor reactor(log);
  acDocManager->addReactor(&reactor);
  acDocManager->addReactor(&reactor);  // a second add changes nothing

  AcApDocument* first = open(L"C:\\Disegni\\A.dxf");
  AcApDocument* second = open(L"C:\\Disegni\\B.dxf");
  EXPECT_EQ(acDocManager->setCurDocument(second), Acad::eOk);  // already current: no notice
  EXPECT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
  // While it is told, the document is still open and valid.
  reactor.onToBeDestroyed = [](AcApDocument* d) { EXPECT_STREQ(d->fileName(), L"C:\\Disegni\\A.dxf"); };
  EXPECT_TRUE(duvrak::closeDocument(first));
  reactor.onToBeDestroyed = nullptr;
  EXPECT_TRUE(duvrak::closeDocument(second));
  // `reactor` and `log` are locals, so the reactor must be removed before they go out of scope.
  acDocManager->removeReactor(&reactor);

  EXPECT_THAT(log,
              ElementsAre(L"created A.dxf", L"toBeActivated A.dxf", L"becameCurrent A.dxf", L"activated A.dxf",
                          L"created B.dxf", L"toBeDeactivated A.dxf", L"toBeActivated B.dxf", L"becameCurrent B.dxf",
                          L"activated B.dxf", L"toBeDeactivated B.dxf", L"toBeActivated A.dxf", L"becameCurrent A.dxf",
                          L"activated A.dxf", L"toBeDestroyed A.dxf", L"destroyed C:\\Disegni\\A.dxf",
                          L"toBeActivated B.dxf", L"becameCurrent B.dxf", L"activated B.dxf", L"toBeDestroyed B.dxf",
                          L"destroyed C:\\Disegni\\B.dxf"));
}

TEST(DocManagerReactor, ARemovedReactorIsNeverCalledAgain) {
  std::vector<std::wstring> log;
  LoggingReactor first(log, L"1:");
  LoggingReactor second(log, L"2:");
  acDocManager->addReactor(&first);
  acDocManager->addReactor(&second);
  AcApDocument* document = open(L"C:\\Disegni\\C.dxf");
  log.clear();

  // The first reactor, told first, takes the second one away: the second hears nothing more,
  // not even of the notice under way.
  first.onToBeDestroyed = [&second](AcApDocument*) { acDocManager->removeReactor(&second); };
  EXPECT_TRUE(duvrak::closeDocument(document));
  EXPECT_THAT(log, ElementsAre(L"1:toBeDestroyed C.dxf", L"1:destroyed C:\\Disegni\\C.dxf"));

  acDocManager->removeReactor(&first);
  acDocManager->removeReactor(&first);  // removing one that is not there changes nothing
  log.clear();
  AcApDocument* other = open(L"C:\\Disegni\\D.dxf");
  EXPECT_TRUE(duvrak::closeDocument(other));
  EXPECT_THAT(log, IsEmpty());
}

// `late` is added during adder's toBeDestroyed, so it hears only the destroyed notice that
// follows.
TEST(DocManagerReactor, AReactorAddedDuringANoticeHearsFromTheNextOneOn) {
  std::vector<std::wstring> log;
  LoggingReactor late(log, L"late:");
  LoggingReactor adder(log, L"adder:");
  adder.onToBeDestroyed = [&late](AcApDocument*) { acDocManager->addReactor(&late); };
  acDocManager->addReactor(&adder);
  AcApDocument* document = open(L"C:\\Disegni\\E.dxf");
  log.clear();

  EXPECT_TRUE(duvrak::closeDocument(document));
  // Both reactors are locals and must leave the manager before the test returns.
  acDocManager->removeReactor(&adder);
  acDocManager->removeReactor(&late);
  EXPECT_THAT(log, ElementsAre(L"adder:toBeDestroyed E.dxf", L"adder:destroyed C:\\Disegni\\E.dxf",
                               L"late:destroyed C:\\Disegni\\E.dxf"));
}

}  // namespace
