/*
 * Builds the statements declared in ZoneFactorSave.h as text plus a list of bound values. The
 * column helpers collect a comma-separated list for one ALTER TABLE. The assignment helpers
 * collect "[column] = ?" pieces and push each value into the bound list in the same order, so the
 * code for the WHERE placeholder goes last. Pattern columns are named from each row's own number,
 * 1 to 5.
 */
#include "ZoneFactorSave.h"

#include <tchar.h>

#include <cmath>

#include "DvDatabase.h"
#include "UserScaleColumns.h"
#include "ZoneRecord.h"

namespace {

const int kPatternRowCount = 5;
const TCHAR kZoneColumn[] = _T("Zona");

CString userPatternColumn(int row) {
  CString name;
  name.Format(_T("DFS%dU"), row);
  return name;
}

// The tolerance is relative to the stored value: stored 2.0 and value 2.000000001 differ by 1e-9,
// which is within 2e-9, so nothing is written; a stored 0 matches only an exact 0.
bool sameFactor(double stored, double value) { return std::fabs(stored - value) <= 1e-9 * std::fabs(stored); }

// Starts with a space so that it can be appended straight after a SET or reset statement.
CString zoneCondition() {
  CString condition;
  condition.Format(_T(" WHERE %s = ?"), DvSqlName(kZoneColumn).GetString());
  return condition;
}

}  // namespace

void addMissingFactorColumn(CString& statement, bool& anyAdded, const _ConnectionPtr& connection, LPCTSTR tableName,
                            LPCTSTR column) {
  if (DvTableHasField(connection, tableName, column)) return;
  if (anyAdded) statement += _T(", ");
  statement.AppendFormat(_T("%s FLOAT"), DvSqlName(column).GetString());
  anyAdded = true;
}

void appendFactorSet(CString& statement, bool& anyAdded, std::vector<BoundValue>& values, LPCTSTR column,
                     double value) {
  if (anyAdded) statement += _T(", ");
  statement.AppendFormat(_T("%s = ?"), DvSqlName(column).GetString());
  values.emplace_back(column, value);
  anyAdded = true;
}

void addMissingUserFactorColumns(const _ConnectionPtr& connection, LPCTSTR tableName, bool block, bool line) {
  CString columns;
  bool anyAdded = false;
  for (int row = 1; row <= kPatternRowCount; ++row) {
    addMissingFactorColumn(columns, anyAdded, connection, tableName, userPatternColumn(row));
  }
  if (block) addMissingFactorColumn(columns, anyAdded, connection, tableName, _T("ScalaBloccoU"));
  if (line) addMissingFactorColumn(columns, anyAdded, connection, tableName, _T("TipoLineaScalaU"));
  // With nothing to add, the table is left untouched; otherwise one statement runs, such as ALTER
  // TABLE [t] ADD [DFS4U] FLOAT, [ScalaBloccoU] FLOAT.
  if (!anyAdded) return;
  CString change;
  change.Format(_T("ALTER TABLE %s ADD %s"), DvSqlName(tableName).GetString(), columns.GetString());
  connection->Execute(_bstr_t(change.GetString()), nullptr, adCmdText | adExecuteNoRecords);
}

void saveZoneUserFactors(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode,
                         const ZoneRecord& record, const ZoneUserFactors& factors) {
  // The columns are added before the update even when no factor ends up written, so the later SET
  // never names a missing column.
  addMissingUserFactorColumns(connection, tableName, factors.block > 0.0, factors.line > 0.0);

  CString assignments;
  bool anySet = false;
  std::vector<BoundValue> values;
  if (factors.hatch > 0.0) {
    for (int i = 0; i < record.m_patterns.length(); ++i) {
      const ZonePatternRow& row = record.m_patterns[i];
      if (!sameFactor(row.m_scaleU, factors.hatch)) {
        // The column comes from the row's own number, not the array index: with PAT2 empty, index
        // 1 holds row 3 and writes DFS3U.
        appendFactorSet(assignments, anySet, values, userPatternColumn(row.m_row), factors.hatch);
      }
    }
  }
  if (factors.block > 0.0 && !sameFactor(record.m_blockScaleU, factors.block)) {
    appendFactorSet(assignments, anySet, values, _T("ScalaBloccoU"), factors.block);
  }
  if (factors.line > 0.0 && !sameFactor(record.m_lineTypeScaleU, factors.line)) {
    appendFactorSet(assignments, anySet, values, _T("TipoLineaScalaU"), factors.line);
  }
  if (!anySet) return;
  CString update;
  update.Format(_T("UPDATE %s SET %s"), DvSqlName(tableName).GetString(), assignments.GetString());
  update += zoneCondition();
  // Bound last because the zone placeholder follows every SET placeholder.
  values.emplace_back(kZoneColumn, zoneCode);
  ExecuteBoundStatement(connection, update, values);
}

void resetZoneUserFactors(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode) {
  CString reset;
  // When BuildUserScaleReset yields no statement there is nothing to clear, and nothing runs.
  if (!BuildUserScaleReset(connection, tableName, reset)) return;
  reset += zoneCondition();
  ExecuteBoundStatement(connection, reset, {{kZoneColumn, zoneCode}});
}
