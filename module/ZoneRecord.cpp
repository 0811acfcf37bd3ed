/*
 * Fills a ZoneRecord from the current row of a zone-table recordset: names, block and line
 * settings with their user factors, and up to five pattern rows. Pattern rows can be found by
 * name, and unusableColumn names the first column whose value, as read, is not finite for the zone
 * kind.
 */
#include "ZoneRecord.h"

#include <tchar.h>

#include <cmath>

#include "DvDatabase.h"
#include "DvGeometry.h"
#include "ZoneDatabase.h"
#include "ZoneEntities.h"

namespace {

const int kPatternRowCount = 5;

// A user factor column: missing, NULL, not a number or 0 all read as 1.
double readUserFactor(const _RecordsetPtr& recordset, LPCTSTR column) {
  _variant_t value;
  if (!GetFieldVariant(recordset, column, value, VT_R8) || value.dblVal == 0.0) return 1.0;
  return value.dblVal;
}

CString numberedColumn(LPCTSTR group, int row) {
  CString name;
  name.Format(_T("%s%d"), group, row);
  return name;
}

CString numberedUserColumn(LPCTSTR group, int row) {
  CString name;
  name.Format(_T("%s%dU"), group, row);
  return name;
}

}  // namespace

void ZonePatternRows::readZonePatterns(const _RecordsetPtr& recordset) {
  // Cleared first, so reading another row replaces the patterns instead of adding to them.
  setLogicalLength(0);
  for (int n = 1; n <= kPatternRowCount; ++n) {
    ZonePatternRow row;
    DvGetFieldString(recordset, numberedColumn(_T("PAT"), n), row.m_patternName);
    // A row without a pattern name is skipped, so the array is compacted while m_row keeps the
    // column number n.
    if (row.m_patternName.IsEmpty()) continue;
    row.m_row = n;
    DvGetFieldColor(recordset, numberedColumn(_T("COL"), n), row.m_color);
    double degrees = 0.0;
    DvGetFieldReal(recordset, numberedColumn(_T("ALFA"), n), degrees);
    // ALFAn holds degrees and the row keeps radians: 90 becomes about 1.5708.
    row.m_angle = DvDegToRad(degrees);
    DvGetFieldReal(recordset, numberedColumn(_T("DFS"), n), row.m_scale);
    row.m_scaleU = readUserFactor(recordset, numberedUserColumn(_T("DFS"), n));
    append(row);
  }
}

// The match ignores case and a negative start counts as 0. The result is an array index, not
// m_row; calling again from the last match plus one finds later rows with the same pattern.
int ZonePatternRows::findZonePattern(LPCTSTR patternName, int first) const {
  if (patternName == nullptr) return -1;
  for (int i = first < 0 ? 0 : first; i < length(); ++i) {
    if (at(i).m_patternName.CompareNoCase(patternName) == 0) return i;
  }
  return -1;
}

void ZoneRecord::ReadZoneRecord(const _RecordsetPtr& recordset) {
  DvGetFieldString(recordset, _T("Descrizione"), m_description);
  DvGetFieldString(recordset, _T("Shape"), m_theme);
  DvGetFieldString(recordset, _T("Sistema"), m_system);
  DvGetFieldString(recordset, _T("NomeBlocco"), m_blockName);
  DvGetFieldReal(recordset, _T("ScalaBlocco"), m_blockScale);
  DvGetFieldColor(recordset, _T("ColoreBlocco"), m_blockColor);
  m_blockScaleU = readUserFactor(recordset, _T("ScalaBloccoU"));

  DvGetFieldString(recordset, _T("TipoLinea"), m_lineType);
  DvGetFieldReal(recordset, _T("TipoLineaSpessore"), m_lineWidth);
  DvGetFieldReal(recordset, _T("TipoLineaScala"), m_lineTypeScale);
  DvGetFieldColor(recordset, _T("TipoLineaColore"), m_lineColor);
  m_lineTypeScaleU = readUserFactor(recordset, _T("TipoLineaScalaU"));

  m_patterns.readZonePatterns(recordset);
}

CString ZoneRecord::unusableColumn(TCHAR kind) const {
  // Point zones and unknown kinds have no columns to check and count as usable.
  if (kind != kZoneKindPolygonal && kind != kZoneKindLinear) return CString();
  if (!std::isfinite(m_lineWidth)) return _T("TipoLineaSpessore");
  for (int i = 0; kind == kZoneKindPolygonal && i < m_patterns.length(); ++i) {
    // The name uses the row's own number, for example ALFA3 for a row stored at index 1.
    if (!std::isfinite(m_patterns[i].m_angle)) return numberedColumn(_T("ALFA"), m_patterns[i].m_row);
  }
  return CString();
}
