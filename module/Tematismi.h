// The picture the whole-drawing commands (the drawing check, the shapefile export) work from: the
// zone table reduced to what they need per zone code, and every zone object of the drawing grouped
// by theme and by zone kind. A command builds one on its stack, loads it, scans the drawing, uses
// it and throws it away.
#pragma once

#include <afxstr.h>
#include <afxtempl.h>
#include <windows.h>

#include "ZoneError.h"
#include "acarray.h"
#include "dbid.h"

// One row of the zone table as the checks need it.
struct DatiZona {
  CString Descrizione;  // "?" when the table's is empty
  CString NomeBlocco;   // block of a point zone or centroid; empty: none
  bool AttReq = false;  // the block's attributes are required
};

// Zone code (exact, case included) -> its row; a code held twice keeps the later row.
class DatiZone : public CMap<CString, LPCTSTR, DatiZona, DatiZona&> {};

// The zone objects of one theme, each array in selection order.
struct Tematismo {
  AcArray<AcDbObjectId> blockRefs;  // point zones
  AcArray<AcDbObjectId> curves;     // linear zones
  AcArray<AcDbObjectId> hatches;    // main hatches of polygonal zones
};

// The zone objects whose zone Xdata cannot be read (they carry the application's Xdata in another
// layout), counted by the zone kind their class tells; `other` for entities of no zone kind.
struct UnreadableZoneObjects {
  long polygonal = 0;
  long point = 0;
  long linear = 0;
  long other = 0;
};

// Theme (the zone Xdata's first text, exact) -> its zone objects.
class Tematismi : public CMap<CString, LPCTSTR, Tematismo, Tematismo&> {
 public:
  virtual ~Tematismi() = default;

  // Fills datiZone with every row of the zone table. False when the database could not be opened
  // (already told) or a database error occurred (shown in a box captioned "Caricamento Tematismi").
  bool load(LPCTSTR tableName);

  // Groups every zone object of the drawing (those on locked layers left out) and appends to
  // `errors` one "zona non presente nel database" entry per object whose code datiZone lacks, and
  // one "dati estesi illeggibili" entry (with its id and extents) per object whose zone Xdata
  // cannot be read, which is counted in `unreadable` instead of being grouped.
  // False when nothing was selected (after a box) or an entity could not be read (reported and
  // passed over; the others are still grouped).
  bool scan(AcArray<ZoneError>& errors);

  DatiZone datiZone;
  UnreadableZoneObjects unreadable;
};

// The error text of a zone object whose code is not in the zone table.
constexpr const TCHAR* kZoneNotInTable = _T("zona non presente nel database");

// The error text of a zone object whose zone Xdata cannot be read; the status text follows it.
constexpr const TCHAR* kUnreadableXdata = _T("dati estesi illeggibili");
