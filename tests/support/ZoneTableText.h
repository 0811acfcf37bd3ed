// The zone table as the tests make and read it: the columns of a zone table (the user-factor
// columns apart, since a table may lack them) and the values of a row as one text.
#pragma once

#include <comdef.h>
#include <msado15.h>

#include <string>

#include "BoundQuery.h"

namespace duvrak::test {

inline constexpr const wchar_t* kZoneTableColumns =
    L"Zona TEXT(50), Descrizione TEXT(255), Tipologia TEXT(1), Shape TEXT(50), Sistema TEXT(100), "
    L"SottoSistema TEXT(100), AttReq YESNO, NomeBlocco TEXT(50), ScalaBlocco DOUBLE, ColoreBlocco TEXT(30), "
    L"TipoLinea TEXT(50), TipoLineaSpessore DOUBLE, TipoLineaScala DOUBLE, TipoLineaColore TEXT(30), "
    L"PAT1 TEXT(50), PAT2 TEXT(50), PAT3 TEXT(50), PAT4 TEXT(50), PAT5 TEXT(50), "
    L"COL1 TEXT(30), COL2 TEXT(30), COL3 TEXT(30), COL4 TEXT(30), COL5 TEXT(30), "
    L"ALFA1 DOUBLE, ALFA2 DOUBLE, ALFA3 DOUBLE, ALFA4 DOUBLE, ALFA5 DOUBLE, "
    L"DFS1 DOUBLE, DFS2 DOUBLE, DFS3 DOUBLE, DFS4 DOUBLE, DFS5 DOUBLE";
inline constexpr const wchar_t* kZoneTableUserColumns =
    L", ScalaBloccoU DOUBLE, TipoLineaScalaU DOUBLE, DFS1U DOUBLE, DFS2U DOUBLE, DFS3U DOUBLE, DFS4U DOUBLE, "
    L"DFS5U DOUBLE";

// The current row's values as text, each followed by `separator` but the last ("NULL" for NULL).
inline std::wstring rowText(const _RecordsetPtr& rows, const wchar_t* separator = L",") {
  std::wstring text;
  for (long i = 0; i < rows->Fields->Count; ++i) {
    const _variant_t value = rows->Fields->Item[i]->Value;
    if (i > 0) text += separator;
    text += value.vt == VT_NULL ? std::wstring(L"NULL") : std::wstring(static_cast<const wchar_t*>(_bstr_t(value)));
  }
  return text;
}

// The columns of ZNT's row of the zone code (bound), as rowText writes them.
inline std::wstring zoneRowText(const _ConnectionPtr& connection, const wchar_t* code, const wchar_t* columns) {
  const std::wstring sql = std::wstring(L"SELECT ") + columns + L" FROM ZNT WHERE Zona = ?";
  const _RecordsetPtr found = OpenBoundQuery(connection, sql.c_str(), {{L"Zona", code}});
  const std::wstring text = rowText(found);
  found->Close();
  return text;
}

}  // namespace duvrak::test
