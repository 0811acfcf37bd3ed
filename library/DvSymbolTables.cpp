/*
 * Implements the symbol-table look-ups with four templates over the working database. openTable
 * opens a table for read; getRecord and hasRecord open it, query it and close it before returning;
 * getRecordName opens a record by id and copies its name. The public functions only pick the table
 * and record types, so a change to a template changes every family at once.
 */
#include "DvSymbolTables.h"

#include "dbapserv.h"

namespace {

// Opens the working database's table of type Table for read.
template <class Table>
Acad::ErrorStatus openTable(Table*& table) {
  // Cleared first, so a caller sees null when there is no working database.
  table = nullptr;
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  return database->getSymbolTable(table, AcDb::kForRead);
}

template <class Table, class Record>
Acad::ErrorStatus getRecord(LPCTSTR name, Record*& record, AcDb::OpenMode mode) {
  record = nullptr;
  Table* table = nullptr;
  Acad::ErrorStatus status = openTable(table);
  if (status != Acad::eOk) return status;
  status = table->getAt(name, record, mode);
  // The table is closed whatever getAt returned; a record it opened stays open for the caller.
  table->close();
  return status;
}

template <class Record>
Acad::ErrorStatus getRecordName(AcDbObjectId id, CString& name) {
  Record* record = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(record, id, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  // The name is copied into the CString before the record is closed.
  name = record->nameText().c_str();
  record->close();
  return Acad::eOk;
}

template <class Table>
bool hasRecord(LPCTSTR name) {
  if (name == nullptr || *name == L'\0') return false;
  Table* table = nullptr;
  if (openTable(table) != Acad::eOk) return false;
  const bool found = table->has(name);
  table->close();
  return found;
}

}  // namespace

AcDbDatabase* DvWorkingDatabase() {
  const AcDbHostApplicationServices* services = acdbHostApplicationServices();
  // Null services give a null database, so openTable reports eNoDatabase.
  return services != nullptr ? services->workingDatabase() : nullptr;
}

Acad::ErrorStatus DvGetBlock(LPCTSTR name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode) {
  return getRecord<AcDbBlockTable>(name, record, mode);
}

Acad::ErrorStatus DvGetLayer(LPCTSTR name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode) {
  return getRecord<AcDbLayerTable>(name, record, mode);
}

Acad::ErrorStatus DvGetTextStyle(LPCTSTR name, AcDbTextStyleTableRecord*& record, AcDb::OpenMode mode) {
  return getRecord<AcDbTextStyleTable>(name, record, mode);
}

Acad::ErrorStatus DvGetLinetype(LPCTSTR name, AcDbObjectId& id) {
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus status = openTable(table);
  if (status != Acad::eOk) return status;
  // This overload of getAt yields only the id, so no record is left open.
  status = table->getAt(name, id);
  table->close();
  return status;
}

Acad::ErrorStatus DvGetBlockName(AcDbObjectId id, CString& name) {
  return getRecordName<AcDbBlockTableRecord>(id, name);
}

Acad::ErrorStatus DvGetLayerName(AcDbObjectId id, CString& name) {
  return getRecordName<AcDbLayerTableRecord>(id, name);
}

Acad::ErrorStatus DvGetLinetypeName(AcDbObjectId id, CString& name) {
  return getRecordName<AcDbLinetypeTableRecord>(id, name);
}

bool DvHasBlock(LPCTSTR name) { return hasRecord<AcDbBlockTable>(name); }
bool DvHasLayer(LPCTSTR name) { return hasRecord<AcDbLayerTable>(name); }
bool DvHasLinetype(LPCTSTR name) { return hasRecord<AcDbLinetypeTable>(name); }
bool DvHasTextStyle(LPCTSTR name) { return hasRecord<AcDbTextStyleTable>(name); }
