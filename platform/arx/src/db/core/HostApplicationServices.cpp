/*
 * Supplies the single process-wide host services object and its working database. A database set
 * explicitly wins, then the current document's, otherwise null.
 */
#include "acdocman.h"
#include "dbapserv.h"
#include "duvrak/DatabaseContent.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject);

AcDbHostApplicationServices::AcDbHostApplicationServices() = default;
AcDbHostApplicationServices::~AcDbHostApplicationServices() = default;

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
  if (mWorkingDatabase != nullptr) {
    return mWorkingDatabase;
  }
  AcApDocManager* documents = acDocManager;
  AcApDocument* document = documents != nullptr ? documents->curDocument() : nullptr;
  return document != nullptr ? document->database() : nullptr;
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* database) {
  // Any database not registered as live, null included, clears the override.
  mWorkingDatabase = duvrak::db::DatabaseContent::isLive(database) ? database : nullptr;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}
