/*
 * Prefixes each wildcard-grammar character with a back-quote, for one name or for a comma-joined
 * list of names.
 */
#include "DvWildcards.h"

#include <tchar.h>

namespace {

const TCHAR kWildcardCharacters[] = _T("#@.*?~[]-,`");

}  // namespace

CString DvWcEscape(LPCTSTR name) {
  CString escaped;
  if (name == nullptr) return escaped;
  for (LPCTSTR at = name; *at != _T('\0'); ++at) {
    if (_tcschr(kWildcardCharacters, *at) != nullptr) escaped += _T('`');
    escaped += *at;
  }
  return escaped;
}

CString DvWcEscapeList(const CStringArray& names) {
  CString joined;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // An empty name still adds its separator: "A", "" and "B" give "A,,B".
    if (i > 0) joined += _T(',');
    joined += DvWcEscape(names[i]);
  }
  return joined;
}
