/*
 * Keeps the host's open documents, the current document and a stack of resource handles behind the
 * document manager interface, as one instance for the whole process reached through
 * acDocManagerPtr and the duvrak functions at the end. openDocument and closeDocument pass
 * ownership in and out through unique pointers. Opening makes the new document current, and
 * closing the current one hands currency to the newest document still open. Every change is told
 * to the registered reactors through notify, which walks a copy of the reactor list, so a reactor
 * may add or remove reactors, open or close documents while it is told; open and close check their
 * state again after each notice for that reason.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "acedads.h"
#include "afxwin.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/Diagnostic.h"
#include "libloaderapi.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocumentIterator, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManager, AcRxObject)

namespace duvrak::arx {

namespace {

// One instance lives in documentManager. Only open, close and the reactor calls change documents_,
// current_ and reactors_.
class DocumentManager final : public AcApDocManager {
 public:
  // Both queries answer with current_, so the MDI-active document is always the current one;
  // setCurDocument and activateDocument both go through makeCurrent and ignore their lock mode and
  // flag.
  AcApDocument* curDocument() const override { return current_; }
  AcApDocument* mdiActiveDocument() const override { return current_; }
  int documentCount() const override { return static_cast<int>(documents_.size()); }
  // The caller owns the returned iterator; it walks the documents in the order they were opened.
  AcApDocumentIterator* newAcApDocumentIterator() override;
  Acad::ErrorStatus setCurDocument(AcApDocument* document, AcAp::DocLockMode, bool) override {
    return makeCurrent(document);
  }
  Acad::ErrorStatus activateDocument(AcApDocument* document, bool) override { return makeCurrent(document); }

  void addReactor(AcApDocManagerReactor* reactor) override;
  void removeReactor(AcApDocManagerReactor* reactor) override;

  // Saves the MFC resource handle in force and puts resources in its place; every push needs a
  // matching popResourceHandle to bring the saved handle back.
  void pushResourceHandle(HINSTANCE resources) override;
  void pushAcadResourceHandle() override { pushResourceHandle(hostResources()); }
  void popResourceHandle() override;

  // Takes ownership. Returns the document, or null when given null or when a reactor closed the
  // document again during documentCreated.
  AcApDocument* open(std::unique_ptr<AcApDocument> document);
  // Returns false for null or a document not held here; otherwise true, also when a reactor
  // already closed it during documentToBeDestroyed.
  bool close(const AcApDocument* document);
  HINSTANCE hostResources() const;
  void setHostResources(HINSTANCE resources) { hostResources_ = resources; }
  // The number of pushes not yet popped; zero when pushes and pops are balanced.
  std::size_t resourceDepth() const { return pushedResources_.size(); }

 private:
  class Iterator;

  bool isOpen(const AcApDocument* document) const;
  Acad::ErrorStatus makeCurrent(AcApDocument* document);
  // Makes the document (null for none) current, with the activation notices when it changes.
  void switchCurrent(AcApDocument* document);
  bool isReactor(const AcApDocManagerReactor* reactor) const;
  // Calls notice on every reactor added before it started and not removed since.
  template <typename Notice>
  void notify(Notice notice);

  // Kept in opening order, so back() is the newest document, the one made current when the current
  // document closes.
  std::vector<std::unique_ptr<AcApDocument>> documents_;
  // Null or a pointer into documents_: close clears it before erasing the current document, and
  // open sets it only to a document still held.
  AcApDocument* current_ = nullptr;
  // Not owned; addReactor keeps out null and duplicates, so each reactor is told once per notice.
  std::vector<AcApDocManagerReactor*> reactors_;
  std::vector<HINSTANCE> pushedResources_;  // the handle each push replaced
  HINSTANCE hostResources_ = nullptr;
};

// Walks a copy of the document pointers taken when it was made, so later opening or closing does
// not change the sequence it yields.
class DocumentManager::Iterator final : public AcApDocumentIterator {
 public:
  explicit Iterator(std::vector<AcApDocument*> documents) : documents_(std::move(documents)) {}

  bool done() const override { return position_ >= documents_.size(); }
  // Stepping once done leaves the position at the end rather than moving past it.
  void step() override {
    if (!done()) {
      ++position_;
    }
  }
  // Null once every document has been stepped over, and also for an iterator made while no
  // document was open.
  AcApDocument* document() override { return done() ? nullptr : documents_[position_]; }

 private:
  std::vector<AcApDocument*> documents_;
  std::size_t position_ = 0;
};

AcApDocumentIterator* DocumentManager::newAcApDocumentIterator() {
  std::vector<AcApDocument*> documents;
  documents.reserve(documents_.size());
  for (const auto& document : documents_) {
    documents.push_back(document.get());
  }
  return std::make_unique<Iterator>(std::move(documents)).release();
}

// Null never counts as open, so makeCurrent(nullptr) and close(nullptr) fail instead of acting on
// it.
bool DocumentManager::isOpen(const AcApDocument* document) const {
  return document != nullptr && std::any_of(documents_.begin(), documents_.end(),
                                            [document](const auto& open) { return open.get() == document; });
}

// Returns eInvalidInput for null or for a document this manager does not hold, leaving current_
// unchanged.
Acad::ErrorStatus DocumentManager::makeCurrent(AcApDocument* document) {
  if (!isOpen(document)) {
    return Acad::eInvalidInput;
  }
  switchCurrent(document);
  return Acad::eOk;
}

// With no change nothing is told. Otherwise the previous document, if any, is told
// documentToBeDeactivated, then current_ changes, then the new one is told documentToBeActivated,
// documentBecameCurrent and documentActivated in that order. Switching to null sends only the
// deactivation.
void DocumentManager::switchCurrent(AcApDocument* document) {
  if (document == current_) {
    return;
  }
  if (AcApDocument* previous = current_) {
    notify([previous](AcApDocManagerReactor& reactor) { reactor.documentToBeDeactivated(previous); });
  }
  // Set before the activation notices so that a reactor asking curDocument during them already
  // sees the new document.
  current_ = document;
  if (document == nullptr) {
    return;
  }
  notify([document](AcApDocManagerReactor& reactor) { reactor.documentToBeActivated(document); });
  notify([document](AcApDocManagerReactor& reactor) { reactor.documentBecameCurrent(document); });
  notify([document](AcApDocManagerReactor& reactor) { reactor.documentActivated(document); });
}

bool DocumentManager::isReactor(const AcApDocManagerReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

template <typename Notice>
void DocumentManager::notify(Notice notice) {
  // A reactor may add or remove reactors, itself included, while it is told.
  const std::vector<AcApDocManagerReactor*> told = reactors_;
  for (AcApDocManagerReactor* reactor : told) {
    if (isReactor(reactor)) {
      notice(*reactor);
    }
  }
}

// Null and an already added reactor are ignored.
void DocumentManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor != nullptr && !isReactor(reactor)) {
    reactors_.push_back(reactor);
  }
}

// Removing a reactor that was never added does nothing; one removed while a notice runs is skipped
// for the rest of it.
void DocumentManager::removeReactor(AcApDocManagerReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
}

AcApDocument* DocumentManager::open(std::unique_ptr<AcApDocument> document) {
  if (document == nullptr) {
    return nullptr;
  }
  documents_.push_back(std::move(document));
  AcApDocument* opened = documents_.back().get();
  notify([opened](AcApDocManagerReactor& reactor) { reactor.documentCreated(opened); });
  // A reactor may have closed it again.
  if (!isOpen(opened)) {
    return nullptr;
  }
  // A newly opened document always becomes current, even when another was current; that one is
  // first told documentToBeDeactivated.
  switchCurrent(opened);
  return opened;
}

bool DocumentManager::close(const AcApDocument* document) {
  if (!isOpen(document)) {
    return false;
  }
  // The reactor notices take a non-const pointer.
  AcApDocument* closing = const_cast<AcApDocument*>(document);
  notify([closing](AcApDocManagerReactor& reactor) { reactor.documentToBeDestroyed(closing); });
  // Looked up again: a reactor may have opened or closed documents meanwhile.
  const auto found = std::find_if(documents_.begin(), documents_.end(),
                                  [document](const auto& open) { return open.get() == document; });
  if (found == documents_.end()) {
    // A reactor closed it already during documentToBeDestroyed; that nested close did the removal
    // and notices, so nothing is left to do.
    return true;
  }
  // Copied before the erase below destroys the document; documentDestroyed gets only this name.
  const std::wstring fileName = document->fileName();
  const bool wasCurrent = current_ == document;
  if (wasCurrent) {
    current_ = nullptr;  // no deactivation notice for a document that is going
  }
  documents_.erase(found);
  notify([&fileName](AcApDocManagerReactor& reactor) { reactor.documentDestroyed(fileName.c_str()); });
  // Only when the closed document was current and no reactor made another current during
  // documentDestroyed. Example: with A, B and C opened in that order and C current, closing C
  // makes B current; closing B while A is current changes nothing.
  if (wasCurrent && current_ == nullptr && !documents_.empty()) {
    switchCurrent(documents_.back().get());
  }
  return true;
}

HINSTANCE DocumentManager::hostResources() const {
  // Falls back to the handle of the executable module while no host resource handle is set.
  return hostResources_ != nullptr ? hostResources_ : GetModuleHandleW(nullptr);
}

void DocumentManager::pushResourceHandle(HINSTANCE resources) {
  pushedResources_.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(resources);
}

void DocumentManager::popResourceHandle() {
  if (pushedResources_.empty()) {
    // An unbalanced pop only writes a diagnostic and leaves the resource handle in force as it
    // was.
    writeDiagnostic("popResourceHandle: no resource handle is pushed; nothing to pop");
    return;
  }
  AfxSetResourceHandle(pushedResources_.back());
  pushedResources_.pop_back();
}

// Made on first use and never destroyed, like the system registry.
DocumentManager& documentManager() {
  static DocumentManager& manager = *std::make_unique<DocumentManager>().release();
  return manager;
}

}  // namespace

}  // namespace duvrak::arx

// Hands out the instance made on first use; every call gives the same pointer.
AcApDocManager* acDocManagerPtr() { return &duvrak::arx::documentManager(); }

// The same handle that pushAcadResourceHandle pushes.
extern "C" HINSTANCE acedGetAcadResourceInstance() { return duvrak::arx::documentManager().hostResources(); }

namespace duvrak {

AcApDocument* openDocument(std::unique_ptr<AcApDocument> document) {
  return arx::documentManager().open(std::move(document));
}

bool closeDocument(const AcApDocument* document) { return arx::documentManager().close(document); }

void setHostResourceInstance(HINSTANCE resources) { arx::documentManager().setHostResources(resources); }

std::size_t resourceHandleDepth() { return arx::documentManager().resourceDepth(); }

}  // namespace duvrak
