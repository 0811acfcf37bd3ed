// The zone records of one walk over the drawing's zones, each code looked up in the zone table
// once however many zones carry it.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "ZoneRecord.h"

class ZoneRecordCache {
 public:
  ZoneRecordCache(const _ConnectionPtr& connection, LPCTSTR tableName)
      : m_connection(connection), m_tableName(tableName) {}

  // The zone's record; null when the table has no row for the code. COM failures are thrown.
  const ZoneRecord* find(LPCTSTR zoneCode);

 private:
  _ConnectionPtr m_connection;
  CString m_tableName;
  std::map<std::wstring, ZoneRecord> m_records;
  std::set<std::wstring> m_missing;  // codes without a row
};
