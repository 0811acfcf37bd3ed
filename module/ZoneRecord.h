// One zone's drawing data, read from its row of the zone table: the block, line and hatch
// properties that zone drawing, replacement and rescaling work from.
//
// The zone table's user factor columns (ScalaBloccoU, TipoLineaScalaU, DFS1U .. DFS5U) may be
// missing; a missing, NULL, unconvertible or zero user factor reads as 1. Every other column the
// record reads must exist: a missing one, or a value of the wrong form, raises the field reader's
// _com_error (after its line on the command line), which the command's handler shows.
#pragma once

#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>
#include <windows.h>

#include "acarray.h"
#include "dbcolor.h"

class CDocData;

// One hatch of a polygonal zone: the columns PATn, COLn, ALFAn, DFSn, DFSnU of row number n.
struct ZonePatternRow {
  int m_row = 0;          // n, 1 to 5
  CString m_patternName;  // never empty; "SOLID" for a solid fill
  AcCmColor m_color;
  double m_angle = 0.0;   // radians
  double m_scale = 0.0;   // pattern scale factor
  double m_scaleU = 1.0;  // user pattern scale factor, never 0
};

// The pattern rows of a zone, in ascending row number.
class ZonePatternRows : public AcArray<ZonePatternRow> {
 public:
  ZonePatternRows() : AcArray<ZonePatternRow>(0, 8) {}

  // Replaces the rows with those of the recordset's current row: one per filled PATn.
  void readZonePatterns(const _RecordsetPtr& recordset);

  // Index of the first row at or after `first` whose pattern name equals `patternName` without
  // regard to case; -1 when there is none.
  int findZonePattern(LPCTSTR patternName, int first) const;
};

class ZoneRecord {
 public:
  ZoneRecord() = default;

  // Fills the record from the recordset's current row (zone table columns, read by name). A
  // failing reader's _com_error is thrown on and leaves the record partly filled.
  void ReadZoneRecord(const _RecordsetPtr& recordset);

  // The layer of a zone entity: the short form "ZV_<code>_<component>_<kind>" unless the setting
  // "codificaLayer" is 0, then "ZV_<description>_<theme>_<system>_<kind>_<component>_<code>".
  void ZoneLayerName(CString& name, LPCTSTR zoneCode, TCHAR kind, TCHAR component) const;

  // Makes the record's linetype usable in the working database, loading it from the document's
  // linetype file when missing. False when it had to be replaced by "CONTINUOUS" (a missing name is
  // reported once per module lifetime, by a box when `showBox`, else on the command line).
  bool LoadZoneLinetype(const CDocData* document, bool showBox);

  // The first column whose value would give a zone of `kind` a number that is not finite (a
  // pattern angle ALFAn of a polygonal zone, the line width TipoLineaSpessore of a polygonal or
  // linear zone); empty when every value drawn is finite. The scales need no such test: the scale
  // rule never gives a factor that is not finite.
  CString unusableColumn(TCHAR kind) const;

  CString m_description;          // Descrizione
  CString m_theme;                // Shape
  CString m_system;               // Sistema
  CString m_blockName;            // NomeBlocco; empty: no block
  double m_blockScale = 0.0;      // ScalaBlocco
  double m_blockScaleU = 1.0;     // ScalaBloccoU, never 0
  AcCmColor m_blockColor;         // ColoreBlocco
  CString m_lineType;             // TipoLinea; empty: the curves keep their linetype
  double m_lineWidth = 0.0;       // TipoLineaSpessore
  double m_lineTypeScale = 0.0;   // TipoLineaScala
  double m_lineTypeScaleU = 1.0;  // TipoLineaScalaU, never 0
  AcCmColor m_lineColor;          // TipoLineaColore
  ZonePatternRows m_patterns;
};
