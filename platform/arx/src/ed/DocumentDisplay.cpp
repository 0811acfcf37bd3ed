/*
 * Keeps one DocumentDisplay per open document, made on first request with the document's initial
 * view and erased when the document manager reports the document is about to be destroyed. With no
 * current document, one session display serves. The holder is a function-local static, registered
 * as a reactor for its whole life.
 */
#include "DocumentDisplay.h"

#include <unordered_map>

#include "acdocman.h"

namespace duvrak::ed {

namespace {

// The displays of the open documents, each dropped when its document is about to go.
class DocumentDisplays final : public AcApDocManagerReactor {
 public:
  DocumentDisplays() { acDocManager->addReactor(this); }
  ~DocumentDisplays() override { acDocManager->removeReactor(this); }
  DocumentDisplays(const DocumentDisplays&) = delete;
  DocumentDisplays& operator=(const DocumentDisplays&) = delete;

  DocumentDisplay& current() {
    const AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr) return session_;
    auto found = displays_.find(document);
    if (found == displays_.end()) {
      // Made on first use, with the view its database starts with.
      DocumentDisplay display;
      display.view = initialViewOf(document->database());
      found = displays_.emplace(document, std::move(display)).first;
    }
    return found->second;
  }

  // Erasing here keeps a later document at the same address from inheriting this display.
  void documentToBeDestroyed(AcApDocument* document) override { displays_.erase(document); }

 private:
  std::unordered_map<const AcApDocument*, DocumentDisplay> displays_;
  DocumentDisplay session_;
};

}  // namespace

DocumentDisplay& currentDisplay() {
  static DocumentDisplays displays;
  return displays.current();
}

}  // namespace duvrak::ed
