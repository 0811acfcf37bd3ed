// Documents: the open drawings, the current one, and the stack of resource handles through which a
// module's dialogs and strings are found (pushResourceHandle ... popResourceHandle around them).
#pragma once

#include <string>

#include "acadstrc.h"
#include "rxobject.h"
#include "windef.h"

class AcDbDatabase;

namespace AcAp {

enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};

}  // namespace AcAp

// An open drawing. The host makes one per drawing it opens; a host document class derives from it
// to give the document its drawing database.
class AcApDocument : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocument);

  explicit AcApDocument(const ACHAR* fileName);
  ~AcApDocument() override;
  AcApDocument(const AcApDocument&) = delete;
  AcApDocument& operator=(const AcApDocument&) = delete;

  // The drawing's full path ("C:\\Disegni\\Tavola.dxf").
  virtual const ACHAR* fileName() const;
  // The file name without its folder.
  virtual const ACHAR* docTitle() const;
  // The drawing database; null in a document that has none.
  virtual AcDbDatabase* database() const;

 protected:
  // After the drawing was saved under another name.
  void setFileName(const ACHAR* fileName);

 private:
  std::wstring fileName_;
  std::wstring title_;
};

class AcApDocumentIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocumentIterator);

  virtual bool done() const = 0;
  virtual void step() = 0;
  virtual AcApDocument* document() = 0;
};

// Notices of the document manager to those that follow the open drawings (a per-document data
// manager keeps one record per document and drops it when its document goes). Every notice does
// nothing unless overridden. A document that becomes current gets, in this order,
// documentToBeDeactivated (for the one current before, if any), documentToBeActivated,
// documentBecameCurrent and documentActivated.
class AcApDocManagerReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);

  // A document was opened or made; it becomes current right after.
  virtual void documentCreated(AcApDocument* document);
  // The document is about to be closed and deleted; it is still valid and open.
  virtual void documentToBeDestroyed(AcApDocument* document);
  // The document of that file name was closed and deleted.
  virtual void documentDestroyed(const ACHAR* fileName);
  virtual void documentToBeDeactivated(AcApDocument* document);
  virtual void documentToBeActivated(AcApDocument* document);
  virtual void documentBecameCurrent(AcApDocument* document);
  virtual void documentActivated(AcApDocument* document);
};

class AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);

  // The document commands work on, and the one the person sees; null when no drawing is open.
  virtual AcApDocument* curDocument() const = 0;
  virtual AcApDocument* mdiActiveDocument() const = 0;
  virtual int documentCount() const = 0;
  // A new iterator over the open documents in the order they were opened, owned by the caller.
  virtual AcApDocumentIterator* newAcApDocumentIterator() = 0;
  // eInvalidInput for a document that is not open.
  virtual Acad::ErrorStatus setCurDocument(AcApDocument* document, AcAp::DocLockMode lockMode = AcAp::kNone,
                                           bool activate = false) = 0;
  virtual Acad::ErrorStatus activateDocument(AcApDocument* document, bool passScript = false) = 0;

  // Adds a reactor to be told of the manager's notices (once, however often it is added) until it
  // is removed; the reactor is not owned. A reactor added or removed during a notice takes part
  // from the next notice on; a removed one is never called again.
  virtual void addReactor(AcApDocManagerReactor* reactor) = 0;
  // Removing a reactor that was never added changes nothing.
  virtual void removeReactor(AcApDocManagerReactor* reactor) = 0;

  // Makes `resources` the handle dialogs and strings are found through (AfxSetResourceHandle)
  // until the matching pop, which restores the one before.
  virtual void pushResourceHandle(HINSTANCE resources) = 0;
  // The same with the host's own resources.
  virtual void pushAcadResourceHandle() = 0;
  // Popping more than was pushed changes nothing and is reported as a developer diagnostic.
  virtual void popResourceHandle() = 0;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
