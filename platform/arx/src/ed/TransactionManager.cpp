/*
 * Provides one process-wide transaction manager; its two graphics calls forward to the queued
 * screen graphics and always return eOk.
 */
#include "actrans.h"
#include "rxboiler.h"
#include "duvrak/ScreenGraphics.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcTransactionManager, AcRxObject)

Acad::ErrorStatus AcTransactionManager::queueForGraphicsFlush() {
  duvrak::queueGraphicsFlush();
  return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::flushGraphics() {
  duvrak::flushQueuedGraphics();
  return Acad::eOk;
}

AcTransactionManager* acTransactionManagerPtr() {
  // Built on the first call; every later call returns the same object.
  static AcTransactionManager manager;
  return &manager;
}
