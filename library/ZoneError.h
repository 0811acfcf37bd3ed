// One entry of a drawing's error list: a zone object found faulty by the drawing check or the
// shapefile export, with what is wrong with it. Copied by value.
#pragma once

#include <afxwin.h>

#include "dbextents.h"
#include "dbid.h"

struct ZoneError {
  // kind: the zone kind letter, 'P' polygonal, 'L' linear, 'N' point; '?' while not known.
  explicit ZoneError(ACHAR kind = _T('?')) : m_kind(kind) {}

  AcDbExtents m_extents;  // of the faulty entity; the error list zooms to them
  AcDbObjectId m_entity;  // the faulty entity; null when there is none to show
  CString m_code;         // the zone code found on the entity (may be empty: still an error)
  CString m_description;  // the zone's description
  CString m_error;        // what is wrong, in the checker's words
  ACHAR m_kind;
  bool m_removed = false;  // deleted or fixed in the error list; taken out when the list closes
};
