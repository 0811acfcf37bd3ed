// The drawing editor's transaction manager, as far as the module uses it: the graphics flush,
// which draws on screen the objects changed so far in the middle of a command (the changes are
// queued, then flushed). Transactions themselves are not provided.
#pragma once

#include "acadstrc.h"
#include "rxobject.h"

class AcTransactionManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcTransactionManager);

  // Queues the objects changed since the last flush of the current document to be drawn. eOk.
  virtual Acad::ErrorStatus queueForGraphicsFlush();
  // Draws what was queued (nothing when nothing was). eOk.
  virtual Acad::ErrorStatus flushGraphics();
};

// The editor's transaction manager; it works on the current document.
AcTransactionManager* acTransactionManagerPtr();
#define actrTransactionManager acTransactionManagerPtr()
