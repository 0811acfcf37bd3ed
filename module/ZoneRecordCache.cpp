/*
 * Answers zone lookups from memory after the first: found rows are kept by code, and codes without
 * a row are remembered.
 */
#include "ZoneRecordCache.h"

#include "ZoneLookup.h"

const ZoneRecord* ZoneRecordCache::find(LPCTSTR zoneCode) {
  const std::wstring code = zoneCode != nullptr ? zoneCode : L"";
  if (const auto known = m_records.find(code); known != m_records.end()) return &known->second;
  if (m_missing.count(code) != 0) return nullptr;

  const _RecordsetPtr found = LookupZoneRecord(m_connection, m_tableName, code.c_str());
  if (found->EndOfFile) {
    found->Close();
    m_missing.insert(code);
    return nullptr;
  }
  ZoneRecord record;
  record.ReadZoneRecord(found);
  found->Close();
  // Map elements stay put when others are added, so this pointer outlives later finds.
  return &m_records.emplace(code, record).first->second;
}
