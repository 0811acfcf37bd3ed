/*
 * Implements the cache's value and maps. resbufex owns a _wcsdup copy only while its type is
 * RTSTR, and each setter frees that copy before retyping the value. GlobVarImp looks sections up
 * without adding them, or adds them through operator[].
 */
#include "GlobVarCache.h"

#include <cstdlib>

resbufex::resbufex() : restype(RTNONE) { resval.rstring = nullptr; }

resbufex::~resbufex() { freeString(); }

void resbufex::freeString() {
  if (restype == RTSTR) {
    free(resval.rstring);
    resval.rstring = nullptr;
  }
}

void resbufex::setReal(ads_real value) {
  freeString();
  restype = RTREAL;
  resval.rreal = value;
}

void resbufex::setLong(Adesk::Int32 value) {
  freeString();
  restype = RTLONG;
  resval.rlong = value;
}

bool resbufex::setString(LPCWSTR text) {
  // Copying before freeing keeps the old text when _wcsdup fails; a null text is stored as empty.
  ACHAR* copy = _wcsdup(text != nullptr ? text : L"");
  if (copy == nullptr) {
    return false;
  }
  freeString();
  restype = RTSTR;
  resval.rstring = copy;
  return true;
}

void resbufex::setEmptyString() {
  freeString();
  restype = RTSTR;
  // string() reads this null pointer as empty text.
  resval.rstring = nullptr;
}

LPCWSTR resbufex::string() const { return restype == RTSTR && resval.rstring != nullptr ? resval.rstring : L""; }

CMapStringToResbufex& CMapStringToResbufex::operator=(const CMapStringToResbufex&) {
  AfxMessageBox(_T("CMapStringToResbufex::operator=() called!"), MB_ICONERROR);
  return *this;
}

CMapStringToResbufex* GlobVarImp::findSection(LPCWSTR section) {
  CPair* pair = PLookup(section);
  return pair != nullptr ? &pair->value : nullptr;
}

CMapStringToResbufex& GlobVarImp::section(LPCWSTR section) { return (*this)[section]; }
