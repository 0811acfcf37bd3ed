// The settings store: a module-wide cache over the module's INI file (found on the host's support
// path), with typed reads that always take a default, cache-only setters, setters that also write
// the file at once, and whole sections saved to the INI file or to a chosen file and loaded back.
//
// The first read of a key takes the file's value, or the caller's default when the file has none;
// from then on the cache answers, whatever default a later read gives. Statuses are ADS codes:
// RTNORM, or RTERROR.
//
// Text forms in the file: reals as the shortest text that reads back the same value (with a
// point), integers in decimal, strings as they are (at most 255 characters are read), colours as
// "RGB:r,g,b" for a true colour or the colour index in decimal. Every operation also takes the
// section and key (and a string default) as narrow text in the thread's ANSI code page.
#pragma once

#include <afxwin.h>

#include <memory>

#include "acuiComboBox.h"
#include "dbcolor.h"

class GlobVarImp;
class resbufex;

class GlobVar {
 public:
  // fileName: the INI file's plain name, looked up on the support path at first use (a full
  // path is taken as it is).
  explicit GlobVar(LPCTSTR fileName);
  ~GlobVar();
  GlobVar(const GlobVar&) = delete;
  GlobVar& operator=(const GlobVar&) = delete;

  // Reads. A key cached with another type prints one line naming it and gives 0, "<error>" or a
  // colour in its default state, the cache unchanged.
  double getReal(LPCWSTR section, LPCWSTR key, double defaultValue);
  double getReal(LPCSTR section, LPCSTR key, double defaultValue);
  int getInt(LPCWSTR section, LPCWSTR key, int defaultValue);
  int getInt(LPCSTR section, LPCSTR key, int defaultValue);
  // The text is the cache's: valid until the key's value is replaced.
  LPCWSTR getString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue);
  LPCWSTR getString(LPCSTR section, LPCSTR key, LPCSTR defaultValue);
  // The key's colour text (cached as a string) parsed into color; a text that is no colour
  // leaves color as it was. Returns color.
  AcCmColor& getColor(AcCmColor& color, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue);
  AcCmColor& getColor(AcCmColor& color, LPCSTR section, LPCSTR key, LPCSTR defaultValue);

  // Cache-only writes. RTERROR, nothing changed, when the key is cached with another type.
  int setReal(LPCWSTR section, LPCWSTR key, double value);
  int setReal(LPCSTR section, LPCSTR key, double value);
  int setInt(LPCWSTR section, LPCWSTR key, int value);
  int setInt(LPCSTR section, LPCSTR key, int value);
  int setString(LPCWSTR section, LPCWSTR key, LPCWSTR value);
  int setString(LPCSTR section, LPCSTR key, LPCWSTR value);
  int setColor(LPCWSTR section, LPCWSTR key, const AcCmColor& color);
  int setColor(LPCSTR section, LPCSTR key, const AcCmColor& color);
  // The colour of the combo box's current row; RTERROR, nothing changed, when no row is current.
  int setColor(LPCWSTR section, LPCWSTR key, const CAcUiTrueColorComboBox& combo);
  int setColor(LPCSTR section, LPCSTR key, const CAcUiTrueColorComboBox& combo);

  // Writes the value to the INI file, then to the cache as the setters do (the file is written
  // even when the key is cached with another type). RTERROR when either fails, the INI file not
  // found included.
  int writeInt(LPCWSTR section, LPCWSTR key, int value);
  int writeInt(LPCSTR section, LPCSTR key, int value);
  int writeString(LPCWSTR section, LPCWSTR key, LPCWSTR value);
  int writeString(LPCSTR section, LPCSTR key, LPCWSTR value);

  // Writes every cached key of the section into the INI file, or into filePath; an uncached
  // section writes nothing. False when the file is not found (or not named) or a write fails.
  bool saveSection(LPCWSTR section);
  bool saveSection(LPCSTR section);
  bool saveSectionToFile(LPCWSTR filePath, LPCWSTR section);
  bool saveSectionToFile(LPCWSTR filePath, LPCSTR section);
  // Updates the section's cached keys from the file's section; keys not cached yet are not taken.
  // False, after one line naming the fault, for an entry without "=" or a value of no known type
  // (earlier entries stay applied); false without a message when memory runs out.
  bool loadSectionFromFile(LPCWSTR filePath, LPCWSTR section);
  bool loadSectionFromFile(LPCWSTR filePath, LPCSTR section);

  // The INI file's full path; empty, after a "not found" line, until the file is found.
  LPCTSTR filePath();

 private:
  // The cached value, or a new one of `type` (added is then true).
  resbufex& entry(LPCWSTR section, LPCWSTR key, short type, bool& added);
  // Reads a new string entry's text from the file into the cache; returns the cached text.
  LPCWSTR readString(resbufex& value, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue);
  bool writeToFile(LPCWSTR section, LPCWSTR key, LPCWSTR text);
  bool saveSectionTo(LPCWSTR filePath, LPCWSTR section);

  std::unique_ptr<GlobVarImp> m_pImp;
  CString m_fileName;
  TCHAR m_filePath[MAX_PATH];
};

// The module's settings store, over "Zavotrek.ini".
extern GlobVar g_globVar;
