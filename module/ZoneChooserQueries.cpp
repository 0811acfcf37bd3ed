/*
 * Builds the three zone-table queries the zone chooser reads: systems, subsystems and zones of one
 * kind. TableQuery gathers the statement text and its bound values side by side, so each "?" and
 * its value are added in the same step and stay in the same order. Each Query function makes one
 * TableQuery, adds the filters it needs, adds the order last and opens the result on the caller's
 * connection through OpenBoundQuery. Column and table names go through DvSqlName; values only ever
 * go in as bound values.
 */
#include "ZoneChooserQueries.h"

#include <afxstr.h>
#include <tchar.h>

#include <vector>

#include "BoundQuery.h"
#include "DvDatabase.h"

namespace {

bool isEmpty(LPCTSTR text) { return text == nullptr || text[0] == _T('\0'); }

// A statement over one table with its "?" placeholders and the values bound to them, in order.
class TableQuery {
 public:
  TableQuery(LPCTSTR selectList, LPCTSTR tableName, TCHAR kind) {
    // The kind filter is always present and is bound first, so it takes the first placeholder;
    // kind 'L' binds the one-letter text "L".
    m_sql.Format(_T("SELECT %s FROM %s WHERE [Tipologia] = ?"), selectList, DvSqlName(tableName).GetString());
    m_values.push_back({_T("Tipologia"), CString(kind, 1)});
  }

  // Adds "AND [column] = ?" for a value that is not empty; an empty value does not filter.
  void filterBy(LPCTSTR column, LPCTSTR value) {
    // A null or empty value adds neither text nor a value, which keeps the placeholders and the
    // bound values the same in number.
    if (isEmpty(value)) return;
    m_sql.AppendFormat(_T(" AND %s = ?"), DvSqlName(column).GetString());
    m_values.push_back({column, value});
  }

  void orderBy(LPCTSTR column, bool ascending) {
    // Call this after every filterBy, because the clause must end the statement and a later " AND"
    // would follow ORDER BY.
    m_sql.AppendFormat(_T(" ORDER BY %s%s"), DvSqlName(column).GetString(), ascending ? _T("") : _T(" DESC"));
  }

  _RecordsetPtr open(const _ConnectionPtr& connection) const { return OpenBoundQuery(connection, m_sql, m_values); }

 private:
  CString m_sql;
  std::vector<BoundValue> m_values;
};

}  // namespace

_RecordsetPtr QueryZoneSystems(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind) {
  TableQuery query(_T("DISTINCT [Sistema]"), tableName, kind);
  query.orderBy(_T("Sistema"), true);
  return query.open(connection);
}

_RecordsetPtr QueryZoneSubsystems(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind, LPCTSTR system) {
  TableQuery query(_T("DISTINCT [SottoSistema]"), tableName, kind);
  query.filterBy(_T("Sistema"), system);
  query.orderBy(_T("SottoSistema"), true);
  return query.open(connection);
}

_RecordsetPtr QueryZoneList(const _ConnectionPtr& connection, LPCTSTR tableName, TCHAR kind, LPCTSTR system,
                            LPCTSTR subsystem, ZoneListOrder order, bool ascending) {
  TableQuery query(_T("[Zona], [Descrizione], [AttReq], [NomeBlocco]"), tableName, kind);
  query.filterBy(_T("Sistema"), system);
  query.filterBy(_T("SottoSistema"), subsystem);
  // Any order other than ByDescription sorts by Zona. With system "A" and subsystem "", two values
  // are bound, Tipologia then Sistema.
  query.orderBy(order == ZoneListOrder::ByDescription ? _T("Descrizione") : _T("Zona"), ascending);
  return query.open(connection);
}
