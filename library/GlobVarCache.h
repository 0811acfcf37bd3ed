// The settings store's cache: one typed value per key (resbufex), the keys of one section
// (CMapStringToResbufex), and the sections (GlobVarImp). Names match exactly here; the INI file
// itself ignores case, so every caller uses one exact form of each section and key name.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include "adscodes.h"
#include "adsdef.h"

// One cached value, laid out like the host's result buffer: a type code (RTREAL, RTLONG or RTSTR;
// RTNONE only until the value is first stored) and the value. A string is owned: copied with
// _wcsdup and freed when replaced or destroyed.
class resbufex {
 public:
  resbufex();
  ~resbufex();
  resbufex(const resbufex&) = delete;
  resbufex& operator=(const resbufex&) = delete;

  // Gives the new value its type; any string held before is freed.
  void setReal(ads_real value);
  void setLong(Adesk::Int32 value);
  // False, the old text kept, when the copy cannot be made.
  bool setString(LPCWSTR text);
  // An empty string, which holds no text until one is stored.
  void setEmptyString();

  // The string value; empty text for a string that was never stored.
  LPCWSTR string() const;

  short restype;
  ads_u_val resval;

 private:
  void freeString();
};

// The cached keys of one section.
class CMapStringToResbufex : public CMap<CString, LPCTSTR, resbufex, resbufex&> {
 public:
  CMapStringToResbufex() = default;
  CMapStringToResbufex(const CMapStringToResbufex&) = delete;
  // Refused: a cached section is never copied. Shows an error box and copies nothing.
  CMapStringToResbufex& operator=(const CMapStringToResbufex& other);
};

// The cached sections.
class GlobVarImp : public CMap<CString, LPCTSTR, CMapStringToResbufex, CMapStringToResbufex&> {
 public:
  // Null when the section is not cached.
  CMapStringToResbufex* findSection(LPCWSTR section);
  // The section, added empty when not cached yet.
  CMapStringToResbufex& section(LPCWSTR section);
};
