#include "DvLinetypes.h"

#include "DvSymbolTables.h"

namespace {

// In the order they are tried: the family's own linetypes, then the host's two standard files.
constexpr const wchar_t* kLinetypeFiles[] = {L"Zavotrek.lin", L"ACAD.lin", L"ACADISO.lin"};

}  // namespace

Acad::ErrorStatus DvLoadLinetype(LPCTSTR name) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  Acad::ErrorStatus status = Acad::eFileNotFound;
  for (const wchar_t* file : kLinetypeFiles) {
    status = database->loadLineTypeFile(name, file);
    if (status == Acad::eOk) break;
  }
  return status;
}
