#include "ExcelExport.h"

#include <afxwin.h>
#include <msado15.h>
#include <ole2.h>
#include <tchar.h>

#include <memory>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvDictionaries.h"
#include "DvPathUtil.h"
#include "HatchPolygon.h"
#include "ZoneDatabase.h"
#include "ZoneEntities.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbobjptr.h"

namespace {

constexpr const TCHAR kCaption[] = _T("ExcelExport");
constexpr const TCHAR kExcelProgId[] = _T("Excel.Application");
constexpr long kFirstTagColumn = 8;
constexpr const TCHAR* kHeaders[] = {_T("Zona"),      _T("Tipo"), _T("Descrizione"), _T("Area"),
                                     _T("Perimetro"), _T("CX"),   _T("CY")};
constexpr long kLastTextColumn = 3;
constexpr long kFirstNumberColumn = 4;
constexpr long kLastNumberColumn = 7;
// Number formats are set through NumberFormat, which takes the invariant codes whatever the
// locale: a decimal comma there would be read as a thousands separator.
constexpr const TCHAR kTextFormat[] = _T("@");
constexpr const TCHAR kNumberFormat[] = _T("0.000");

void putCell(const Excel::RangePtr& cells, int row, long column, const _variant_t& value) {
  cells->PutItem(_variant_t(static_cast<long>(row)), _variant_t(column), value);
}

void putText(const Excel::RangePtr& cells, int row, long column, LPCTSTR text) {
  putCell(cells, row, column, _variant_t(text));
}

void putNumber(const Excel::RangePtr& cells, int row, long column, double number) {
  putCell(cells, row, column, _variant_t(number));
}

// A column's cells take `format`; a text column is made so before anything is written into it, so
// that no code is ever read as a number, a date or a formula.
void setColumnFormat(const Excel::RangePtr& columns, long column, LPCTSTR format) {
  const Excel::RangePtr range(columns->Get_Default(_variant_t(column)));
  if (range == nullptr) _com_issue_error(E_NOINTERFACE);
  range->NumberFormat = _variant_t(format);
}

void putPosition(const ExcelZoneSheet& sheet, int row, const AcDbBlockReference* reference) {
  const AcGePoint3d position = reference->position();
  putNumber(sheet.cells, row, 6, position.x);
  putNumber(sheet.cells, row, 7, position.y);
}

// Calls `use` with every attribute of the block that opens, in the iterator's order.
template <class Use>
void forEachAttribute(const AcDbBlockReference* reference, Use use) {
  const std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  if (!attributes) return;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      continue;
    }
    use(attribute.object());
  }
}

// The zone table's descriptions by zone code. False, after the database's own message or the
// error box, when the table cannot be read.
bool readZoneDescriptions(LPCTSTR tableName, CMapStringToString& descriptions) {
  try {
    const _ConnectionPtr connection = NewZoneConnection();
    _RecordsetPtr recordset;
    const HRESULT created = recordset.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
    if (!OpenZoneDatabase(connection)) return false;

    CString sql;
    sql.Format(_T("SELECT * FROM %s"), DvSqlName(tableName).GetString());
    recordset->Open(_variant_t(sql.GetString()), _variant_t(static_cast<IDispatch*>(connection)), adOpenStatic,
                    adLockReadOnly, adCmdText);
    CString code, description;
    while (recordset->adoEOF == VARIANT_FALSE) {
      DvGetFieldString(recordset, _T("Zona"), code);
      DvGetFieldString(recordset, _T("Descrizione"), description);
      descriptions.SetAt(code, description);
      recordset->MoveNext();
    }
    recordset->Close();
    connection->Close();
    return true;
  } catch (const _com_error& error) {
    DvComErrorBox(kCaption, error);
    return false;
  }
}

// The running Excel, else a new one put into its running state; null when neither can be had.
Excel::_ApplicationPtr getExcel() {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(kExcelProgId, &clsid))) return nullptr;
  Excel::_ApplicationPtr excel;
  if (SUCCEEDED(excel.GetActiveObject(clsid))) return excel;
  IUnknownPtr created;
  if (FAILED(created.CreateInstance(clsid, nullptr, CLSCTX_SERVER))) return nullptr;
  // An out-of-process server is started before its interface is taken.
  if (FAILED(OleRun(created))) return nullptr;
  excel = created;
  return excel;
}

// The first block reference among the zone's members (the hatch itself left out), its tags
// added to the headers; the null id when there is none.
AcDbObjectId findCentroid(const AcDbObjectIdArray& members, AcDbObjectId hatchId, CStringArray& tags,
                          const ExcelZoneSheet& sheet) {
  for (const AcDbObjectId& member : members) {
    if (member == hatchId) continue;
    AcDbObjectPointer<AcDbBlockReference> reference(member, AcDb::kForRead);
    if (reference.openStatus() == Acad::eNotThatKindOfClass) continue;
    if (reference.openStatus() != Acad::eOk) {
      DvPrintErrorEs(reference.openStatus(), _T("couldn't open block"));
      continue;
    }
    WriteExcelAttributeHeaders(reference.object(), tags, sheet);
    return member;
  }
  return AcDbObjectId::kNull;
}

// One entity's row. False when the export must stop: the entity or its Xdata cannot be read.
bool exportEntity(AcDbObjectId id, int row, const CMapStringToString& descriptions, CStringArray& tags,
                  const ExcelZoneSheet& sheet) {
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) {
    DvPrintErrorEs(entity.openStatus(), _T("couldn't open entity"));
    return false;
  }
  CString theme, code;
  const Acad::ErrorStatus xdata = zavtGetXD(entity.object(), theme, code);
  if (xdata != Acad::eOk) {
    entity.close();
    DvPrintErrorEs(xdata, _T("couldn't obtain Xdata"));
    return false;
  }
  putText(sheet.cells, row, 1, code);
  CString description;
  if (descriptions.Lookup(code, description)) putText(sheet.cells, row, 3, description);

  int status = 0;
  if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
    putText(sheet.cells, row, 2, _T("N"));
    WriteExcelAttributeHeaders(reference, tags, sheet);
    status = WriteExcelPointZone(reference, tags, sheet, row);
  } else if (AcDbCurve::cast(entity.object()) != nullptr) {
    putText(sheet.cells, row, 2, _T("L"));
    status = WriteExcelLinearZone(entity.object(), sheet, row);
  } else if (const AcDbHatch* hatch = AcDbHatch::cast(entity.object())) {
    putText(sheet.cells, row, 2, _T("P"));
    AcDbObjectIdArray members;
    const Acad::ErrorStatus listed = DvGetIdArray(entity.object(), kZoneEntitiesList, members);
    if (listed != Acad::eOk) {
      entity.close();
      DvPrintErrorEs(listed, _T("DvGetIdArray() failed on main entity"));
      return true;
    }
    const AcDbObjectId centroid = findCentroid(members, id, tags, sheet);
    status = WriteExcelPolygonalZone(hatch, centroid, tags, sheet, row);
  } else {
    const CString className = entity->isA()->name();
    entity.close();
    acutPrintf(_T("*** unknown or unsupported entity: %s\n"), className.GetString());
    return true;
  }
  entity.close();
  if (status != 0) DvPrintErrorEs(static_cast<Acad::ErrorStatus>(status), _T("couldn't export entity"));
  return true;
}

// An export that stopped part way: its sheet is not a list of the zones, so the workbook is closed
// without being saved, and the line says so and at which object (its handle) it stopped, when the
// stop came at one.
void abandonWorkbook(const Excel::_WorkbookPtr& workbook, AcDbObjectId stoppedAt) {
  if (workbook != nullptr) workbook->raw_Close(_variant_t(false));
  if (stoppedAt.isNull()) {
    acutPrintf(_T("\nEsportazione interrotta: la cartella di lavoro non è stata salvata.\n"));
  } else {
    acutPrintf(
        _T("\nEsportazione interrotta all'oggetto con maniglia %s: la cartella di lavoro non è stata salvata.\n"),
        stoppedAt.handle().text().c_str());
  }
}

// Fills a new workbook of Excel with the zones. A workbook that could not be filled to the end (an
// entity or its zone data that cannot be read, a COM error) is closed unsaved.
void exportZones(const ads_name zones, const CMapStringToString& descriptions) {
  const Excel::_ApplicationPtr excel = getExcel();
  if (excel == nullptr) {
    AfxMessageBox(_T("Can't create Excel.Application"), MB_ICONERROR | MB_OK);
    return;
  }
  Excel::_WorkbookPtr workbook;
  AcDbObjectId current;
  try {
    if (excel->Visible == VARIANT_FALSE) excel->Visible = VARIANT_TRUE;
    workbook = excel->GetWorkbooks()->Add();
    const Excel::_WorksheetPtr worksheet(workbook->GetSheets()->GetItem(_variant_t(1L)));
    if (worksheet == nullptr) _com_issue_error(E_NOINTERFACE);
    const ExcelZoneSheet sheet{worksheet->GetCells(), worksheet->GetColumns()};

    for (long column = 1; column <= kLastTextColumn; ++column) setColumnFormat(sheet.columns, column, kTextFormat);
    for (long column = 1; column <= kLastNumberColumn; ++column) putText(sheet.cells, 1, column, kHeaders[column - 1]);

    CStringArray tags;
    Adesk::Int32 length = 0;
    acedSSLength(zones, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name name = {0, 0};
      current = AcDbObjectId::kNull;
      if (acedSSName(zones, i, name) == RTNORM) acdbGetObjectId(current, name);
      if (!exportEntity(current, static_cast<int>(i) + 2, descriptions, tags, sheet)) {
        abandonWorkbook(workbook, current);
        return;
      }
    }
    current = AcDbObjectId::kNull;
    for (long column = kFirstNumberColumn; column <= kLastNumberColumn; ++column) {
      setColumnFormat(sheet.columns, column, kNumberFormat);
    }
  } catch (const _com_error& error) {
    DvComErrorBox(kCaption, error);
    abandonWorkbook(workbook, current);
  }
}

}  // namespace

int WriteExcelAttributeHeaders(const AcDbBlockReference* reference, CStringArray& tags, const ExcelZoneSheet& sheet) {
  forEachAttribute(reference, [&](const AcDbAttribute* attribute) {
    const LPCTSTR tag = attribute->tagConst();
    if (DvFindInArray(tags, tag) >= 0) return;
    const long column = kFirstTagColumn + static_cast<long>(tags.Add(tag));
    setColumnFormat(sheet.columns, column, kTextFormat);
    putText(sheet.cells, 1, column, tag);
  });
  return 0;
}

int WriteExcelPointZone(const AcDbBlockReference* reference, const CStringArray& tags, const ExcelZoneSheet& sheet,
                        int row) {
  putPosition(sheet, row, reference);
  return WriteExcelAttributes(reference, tags, sheet, row);
}

int WriteExcelAttributes(const AcDbBlockReference* reference, const CStringArray& tags, const ExcelZoneSheet& sheet,
                         int row) {
  forEachAttribute(reference, [&](const AcDbAttribute* attribute) {
    const LPCTSTR tag = attribute->tagConst();
    const int index = DvFindInArray(tags, tag);
    if (index < 0) {
      acutPrintf(_T("\n*** INTERNAL ERROR: attribute '%s' not found\n"), tag);
      return;
    }
    putText(sheet.cells, row, kFirstTagColumn + index, attribute->textStringConst());
  });
  return 0;
}

int WriteExcelLinearZone(const AcDbEntity*, const ExcelZoneSheet&, int) { return 0; }

int WriteExcelPolygonalZone(const AcDbHatch* hatch, AcDbObjectId centroidId, const CStringArray& tags,
                            const ExcelZoneSheet& sheet, int row) {
  HatchPolygon polygon;
  CString reason;
  const int built = polygon.build(hatch, reason);
  if (built != HatchPolygon::kBuilt) {
    if (reason.IsEmpty()) reason = acadErrorStatusText(static_cast<Acad::ErrorStatus>(built));
    putText(sheet.cells, row, 4, reason);
    return built;
  }
  polygon.orient();
  putNumber(sheet.cells, row, 4, polygon.area());
  putNumber(sheet.cells, row, 5, polygon.perimeter());
  if (centroidId.isNull()) return 0;

  AcDbObjectPointer<AcDbBlockReference> centroid(centroidId, AcDb::kForRead);
  if (centroid.openStatus() != Acad::eOk) {
    DvPrintErrorEs(centroid.openStatus(), _T("couldn't open centroid"));
    return centroid.openStatus();
  }
  putPosition(sheet, row, centroid.object());
  return WriteExcelAttributes(centroid.object(), tags, sheet, row);
}

void ExcelExport() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  CMapStringToString descriptions;
  if (!readZoneDescriptions(document->m_tableName, descriptions)) return;

  ads_name zones = {0, 0};
  const int selected = selectZoneObjects(_T("_X"), zones);
  if (selected != RTNORM) {
    if (selected == RTCAN) DvCancelled(TRUE);
    return;
  }
  exportZones(zones, descriptions);
  acedSSFree(zones);
}
