/*
 * Caches, by block name, the attribute definitions read from each block's drawing on disk.
 * drawingOf creates the entry on the first request. readBlockDrawing finds "<name>.dwg" with
 * acedFindFile and reads it into a side database. readAttributeDefinitions collects the tags and
 * prompts of the non-constant attribute definitions in that database's model space. An entry
 * becomes kRead only when the whole read succeeds; otherwise it stays kUnreadable or is marked
 * kNotFound.
 */
#include "BlockDrawingCatalogue.h"

#include <tchar.h>

#include <new>

#include "acedads.h"
#include "acutads.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "share.h"

namespace {

// The file's model space walked to its end; any entity that does not open is a failure, so that a
// drawing read in part never passes for one that lacks attributes.
Acad::ErrorStatus readAttributeDefinitions(AcDbDatabase& file, BlockDrawing& drawing) {
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus status = file.getBlockTable(table, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  AcDbObjectId modelSpaceId;
  status = table->getAt(_T("*Model_Space"), modelSpaceId);
  // The block table is closed as soon as the id is found, before model space is opened.
  table->close();
  if (status != Acad::eOk) return status;
  AcDbObjectPointer<AcDbBlockTableRecord> modelSpace(modelSpaceId, AcDb::kForRead);
  if (modelSpace.openStatus() != Acad::eOk) return modelSpace.openStatus();
  AcDbBlockTableRecordIterator* created = nullptr;
  status = modelSpace->newIterator(created);
  // The iterator is wrapped before its status is checked, so it is deleted on every return path.
  const std::unique_ptr<AcDbBlockTableRecordIterator> entities(created);
  if (status != Acad::eOk) return status;
  if (!entities) return Acad::eOutOfMemory;
  for (; !entities->done(); entities->step()) {
    AcDbEntity* opened = nullptr;
    status = entities->getEntity(opened, AcDb::kForRead);
    if (status != Acad::eOk) return status;
    AcDbEntityPointer entity;
    // acquire hands the opened entity to the smart pointer, which closes it at the end of each
    // pass or on an early return.
    entity.acquire(opened);
    const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity.object());
    // Constant definitions are skipped, so tags and prompts list only attributes that references
    // carry.
    if (definition == nullptr || definition->isConstant()) continue;
    drawing.tags.Add(definition->tagConst());
    drawing.prompts.Add(definition->promptConst());
  }
  return Acad::eOk;
}

void readBlockDrawing(const CString& blockName, BlockDrawing& drawing, int& filesRead) {
  ACHAR found[MAX_PATH] = {};
  const CString fileName = blockName + _T(".dwg");
  if (acedFindFile(fileName, found, MAX_PATH) != RTNORM) {
    drawing.state = BlockDrawing::State::kNotFound;
    return;
  }
  // An empty database without default contents, ready for readDwgFile. When it cannot be made, the
  // state stays kUnreadable and the file is not counted.
  const std::unique_ptr<AcDbDatabase> file(new (std::nothrow) AcDbDatabase(false, true));
  if (!file) {
    acutPrintf(_T("*** checkBlockDefinition: couldn't create AcDbDatabase\n"));
    return;
  }
  // Counted before the read, so a file that then fails to load still counts in filesRead.
  ++filesRead;
  // _SH_DENYWR lets others read the file but not write it while it is being read.
  Acad::ErrorStatus status = file->readDwgFile(found, _SH_DENYWR);
  if (status == Acad::eOk) status = readAttributeDefinitions(*file, drawing);
  if (status != Acad::eOk) {
    acutPrintf(_T("*** checkBlockDefinition: couldn't load \"%s\" (es=%s)\n"), found, acadErrorStatusText(status));
    // Tags read before the failure are dropped, so an unreadable drawing lists none; its state
    // stays kUnreadable.
    drawing.tags.RemoveAll();
    drawing.prompts.RemoveAll();
    return;
  }
  drawing.state = BlockDrawing::State::kRead;
}

}  // namespace

const BlockDrawing& BlockDrawingCatalogue::drawingOf(const CString& blockName) {
  CString key = blockName;
  key.MakeUpper();
  // operator[] inserts a null pointer for a new key, so null marks a name not yet read. The entry
  // is kept whatever the outcome, so a failed drawing is never read again. For example, "Albero"
  // and "ALBERO" share the key "ALBERO".
  std::unique_ptr<BlockDrawing>& drawing = m_drawings[key];
  if (!drawing) {
    drawing = std::make_unique<BlockDrawing>();
    // The name as given, not the upper-case key, is used to find the file.
    readBlockDrawing(blockName, *drawing, m_filesRead);
  }
  return *drawing;
}
