// The module's state of one open drawing: what the drawing load read from the drawing and the
// settings file, the choices commands remember between runs in the same drawing, and the results
// of the last drawing check or shapefile export. One record per document, made with the defaults
// below on first request and destroyed with its document; nothing here is written back to the
// drawing or to the settings file.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

#include "ZoneError.h"
#include "acarray.h"
#include "acdocman.h"
#include "dbcolor.h"
#include "dbid.h"

class CDocData {
 public:
  explicit CDocData(AcApDocument* document);
  CDocData(const CDocData&) = delete;
  CDocData& operator=(const CDocData&) = delete;

  // Asks for a section file (".cfg"): an existing one to load from when open is true, else one to
  // save into. The file dialog's result; on IDOK the chosen path is the last section file.
  int SelectCfgFile(bool open);

  AcApDocument* m_pDoc;             // the document this record belongs to
  int m_scale = 2000;               // drawing scale denominator N of 1:N
  CString m_tableName = _T("ZNT");  // the zone table in the zone database
  AcCmColor m_shapeColor;           // colour of a polygonal zone's main solid hatch
  CString m_lineFName;              // file the zone linetypes are loaded from
  int m_copyLinearObject = 0;       // 0: a linear zone is made from a copy of the picked polyline

  // Defaults for new entities appended by DvAppendToSpace.
  AcDbObjectId m_lastAppended;                // the entity appended last
  const ACHAR* m_pNewEntBlockName = nullptr;  // block record appended to when none is named; not owned
  AcCmColor* m_pNewEntColor = nullptr;        // colour every new entity gets; not owned
  AcDbObjectId m_newEntLinetype;              // linetype every new entity gets, when not null

  // Zone component layers shown: centroid "C", solid fill "D", pattern hatch "H", boundary "B".
  int m_viewCentroid = 1;
  int m_viewSolid = 1;
  int m_viewHatch = 1;
  int m_viewBoundary = 1;

  CString m_layerCpyLayer;       // target layer last used by the layer copy
  double m_scaleBarScale = 0.0;  // 0: not chosen yet (the drawing scale is proposed)
  double m_scaleBarLength = 0.0;
  double m_scaleBarStep = 0.0;

  CString m_shapePath;          // folder of the shapefile export
  CStringArray m_shapeFiles;    // shapefiles written by the current export
  AcArray<ZoneError> m_errors;  // zone errors of the last check or export
  CString m_lastCfgFile;        // full path of the last section file chosen
};

// The record of the host's current document, made with its defaults on first request; null only
// when no document is current.
CDocData* CurDocData();
