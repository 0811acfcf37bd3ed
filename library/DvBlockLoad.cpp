/*
 * Makes a block definition available in a drawing: DvGetOrLoadBlock returns the id of an existing
 * block, or else has loadBlockDefinition load the drawing file named after the block. The loader
 * checks the name, finds the file on the support path or in the current drawing's folder, reads it
 * into a separate database and inserts that as the named block.
 */
#include "DvBlockLoad.h"

#include <memory>
#include <new>

#include "DvPathUtil.h"
#include "DvSymbolTables.h"
#include "DvSysVars.h"
#include "acdbutil.h"
#include "acedads.h"
#include "acutads.h"
#include "share.h"

namespace {

// The longest block name that goes into a file name.
constexpr int kMaxBlockName = 255;

// The full path of the drawing file: on the support path, else in the drawing's folder.
bool findDrawingFile(LPCTSTR fileName, ACHAR (&found)[MAX_PATH]) {
  // The support path is tried first; only a miss falls back to DWGPREFIX joined with the file
  // name.
  if (acedFindFile(fileName, found, MAX_PATH) == RTNORM) return true;
  ACHAR inFolder[MAX_PATH];
  if (DvGetVarString(L"DWGPREFIX", inFolder, MAX_PATH) == nullptr) return false;
  if (DvPathAppendBuf(inFolder, fileName, MAX_PATH) == nullptr) return false;
  return acedFindFile(inFolder, found, MAX_PATH) == RTNORM;
}

}  // namespace

Acad::ErrorStatus loadBlockDefinition(AcDbDatabase* database, LPCTSTR blockName, LPCTSTR fileName,
                                      AcDbObjectId& blockId) {
  if (acdbSNValid(blockName, 0) != RTNORM) {
    acutPrintf(L"*** loadBlockDefinition: \"%s\" is not a valid symbol name\n", blockName != nullptr ? blockName : L"");
    return Acad::eInvalidBlockName;
  }
  // A null database means the working one; with none the call ends with eNoDatabase.
  if (database == nullptr) database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  ACHAR found[MAX_PATH];
  if (fileName == nullptr || !findDrawingFile(fileName, found)) {
    acutPrintf(L"*** loadBlockDefinition: couldn't find \"%s\"\n", fileName != nullptr ? fileName : L"");
    return Acad::eFileNotFound;
  }
  // nothrow turns a failed allocation into a null pointer; the unique_ptr deletes the source
  // database on every return.
  const std::unique_ptr<AcDbDatabase> source(new (std::nothrow) AcDbDatabase(false, true));
  if (!source) {
    acutPrintf(L"*** loadBlockDefinition: couldn't create AcDbDatabase\n");
    return Acad::eOutOfMemory;
  }
  // _SH_DENYWR lets others read the file but not write it while it is being read.
  const Acad::ErrorStatus status = source->readDwgFile(found, _SH_DENYWR);
  if (status != Acad::eOk) {
    acutPrintf(L"*** loadBlockDefinition: couldn't load \"%s\" (es=%s)\n", found, acadErrorStatusText(status));
    return status;
  }
  const Acad::ErrorStatus inserted = database->insert(blockId, blockName, source.get(), false);
  if (inserted != Acad::eOk) {
    acutPrintf(L"*** loadBlockDefinition: couldn't define block \"%s\" from \"%s\" (es=%s)\n", blockName, found,
               acadErrorStatusText(inserted));
  }
  return inserted;
}

Acad::ErrorStatus DvGetOrLoadBlock(LPCTSTR name, AcDbObjectId& blockId, AcDbDatabase* database) {
  if (database == nullptr) database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus status = database->getBlockTable(table, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  status = table->getAt(name, blockId);
  // Closed before loading, so the table is not held open while insert adds the block.
  table->close();
  if (status == Acad::eOk) return Acad::eOk;

  // Example: the name "VALVE" gives "VALVE.dwg"; longer names are cut to 255 characters before the
  // extension is added.
  CString fileName = CString(name).Left(kMaxBlockName);
  fileName += L".dwg";
  return loadBlockDefinition(database, name, fileName, blockId);
}
