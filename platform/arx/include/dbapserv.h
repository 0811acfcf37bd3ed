// The host's services to the drawing database: above all the working database, the one the
// database functions act on when given none.
#pragma once

#include "rxobject.h"

class AcDbDatabase;

class AcDbHostApplicationServices : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);

  AcDbHostApplicationServices();
  ~AcDbHostApplicationServices() override;

  // The database last set as working one while it exists, else the current document's; null
  // when there is neither.
  AcDbDatabase* workingDatabase() const;
  // Null returns to the current document's database.
  void setWorkingDatabase(AcDbDatabase* database);

 private:
  AcDbDatabase* mWorkingDatabase = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
