/*
 * Checks the drawing's zones against the zone table. CheckShape loads the themes and scans the
 * drawing. For each theme it checks the polygonal hatches, point block references and linear
 * curves, counting the sound ones per kind. It then prints a summary and opens the error list when
 * errors were recorded. Errors build up in the document's m_errors through one ZoneError per kind;
 * its entity, extents, code and description are overwritten before each append. A
 * BlockDrawingCatalogue that lasts one run compares references with their drawings on disk, so
 * each drawing file is read once.
 */
#include "DrawingCheck.h"

#include <tchar.h>

#include <memory>

#include "BlockDrawingCatalogue.h"
#include "DocData.h"
#include "DvBlockAttributes.h"
#include "DvCommandLine.h"
#include "DvDictionaries.h"
#include "DvPathUtil.h"
#include "DvSymbolTables.h"
#include "ErrorListDialog.h"
#include "ZoneEntities.h"
#include "acdbutil.h"
#include "acutads.h"
#include "acutstr.h"
#include "dbhatch.h"
#include "dbobjptr.h"

namespace {

// Counters of one zone kind.
struct KindCount {
  long total = 0;
  long ok = 0;
};

void appendError(AcArray<ZoneError>& errors, ZoneError& entry, const CString& text) {
  entry.m_error = text;
  // append stores a copy, so the caller can go on reusing and changing the same entry.
  errors.append(entry);
}

// The zone's table row into `row` (the empty row when the code is not there) and its description
// into the entry. Whether the code was found.
bool lookUpZone(const DatiZone& zones, ZoneError& entry, DatiZona& row) {
  const bool found = zones.Lookup(entry.m_code, row) != FALSE;
  // For an unknown code the block checks see the empty row. No error line is added for the code
  // itself, but the zone is not counted as sound.
  if (!found) row = DatiZona();
  entry.m_description = found ? row.Descrizione : CString();
  return found;
}

// The prompts of the reference's block, filled anew for each reference.
void readPrompts(const AcDbBlockReference* reference, CMapStringToString& prompts) {
  prompts.RemoveAll();
  DvGetAttDefMap(reference->blockTableRecord(), prompts);
}

// The block checks of a centroid or point block; false when either finds a fault.
bool checkZoneBlock(const AcDbBlockReference* reference, const DatiZona& row, ZoneError& entry,
                    AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings) {
  CMapStringToString prompts;
  readPrompts(reference, prompts);
  bool ok = true;
  // The definition is compared only when the row names a block. The attributes are checked in
  // either case, and both checks run even after the first fails, so every fault is listed.
  if (!row.NomeBlocco.IsEmpty() && !checkBlockDefinition(reference, prompts, row.NomeBlocco, entry, errors, drawings)) {
    ok = false;
  }
  if (!checkZoneAttributes(reference, prompts, row.AttReq, entry, errors)) ok = false;
  return ok;
}

// What is wrong with the member at `position` (from 1) of a list of `count` ids that is not the
// zone's.
CString damagedMemberText(ZoneMembership membership, int position, int count, Acad::ErrorStatus openStatus) {
  CString text;
  switch (membership) {
    case ZoneMembership::kNotOpened:
      text.Format(_T("%s - errore AutoCAD aprendo l'entità %d/%d: %s"), kDamagedZonePrefix, position, count,
                  acadErrorStatusText(openStatus));
      break;
    case ZoneMembership::kOtherZone:
      text.Format(_T("%s - l'entità %d/%d appartiene a un'altra zona"), kDamagedZonePrefix, position, count);
      break;
    // Covers every other membership; callers pass only values other than kMember. For example, the
    // third of five ids gives "l'entità 3/5".
    default: text.Format(_T("%s - l'entità %d/%d non è legata alla zona"), kDamagedZonePrefix, position, count);
  }
  return text;
}

// The members of a polygonal zone; false when one is damaged or a centroid fails its checks.
bool checkPolygonMembers(AcDbObjectId mainId, const AcDbObjectIdArray& members, const DatiZona& row, ZoneError& entry,
                         AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings) {
  bool ok = true;
  bool centroidFound = false;
  for (int at = 0; at < members.length(); ++at) {
    // The hatch itself is skipped when it appears in its own member list.
    if (members[at] == mainId) continue;
    Acad::ErrorStatus openStatus = Acad::eOk;
    const ZoneMembership membership = zoneMembership(members[at], mainId, &openStatus);
    if (membership != ZoneMembership::kMember) {
      // A damaged member has no sound entity to show, so the entry's entity is cleared.
      entry.m_entity = AcDbObjectId::kNull;
      appendError(errors, entry, damagedMemberText(membership, at + 1, members.length(), openStatus));
      ok = false;
      continue;
    }
    AcDbEntityPointer member(members[at], AcDb::kForRead);
    if (const AcDbBlockReference* centroid = AcDbBlockReference::cast(member.object())) {
      // Errors of this centroid point at it, while the extents stay those of the hatch.
      entry.m_entity = members[at];
      if (!checkZoneBlock(centroid, row, entry, errors, drawings)) ok = false;
      centroidFound = true;
    }
  }
  // A missing centroid is a fault only when the row requires attributes. Several centroids are
  // each checked.
  if (!centroidFound && row.AttReq) {
    entry.m_entity = AcDbObjectId::kNull;
    appendError(errors, entry, kMissingCentroid);
    ok = false;
  }
  return ok;
}

// Objects whose zone Xdata cannot be read are zones found faulty; those of no zone kind get a line
// of their own, shown only when there are any.
void printSummary(const KindCount& polygonal, const KindCount& point, const KindCount& linear, long otherFaulty) {
  acutPrintf(_T("Zone trovate nel disegno:\n"));
  acutPrintf(_T("   Tipo    Totali   OK   Errori\n"));
  acutPrintf(_T("---------- ------ ------ ------\n"));
  // Errors are the total minus the sound ones. For example, 12 found and 9 sound give 3, and zones
  // that could not be read count among the 3.
  acutPrintf(_T("poligonali %6ld %6ld %6ld\n"), polygonal.total, polygonal.ok, polygonal.total - polygonal.ok);
  acutPrintf(_T("puntuali   %6ld %6ld %6ld\n"), point.total, point.ok, point.total - point.ok);
  acutPrintf(_T("lineari    %6ld %6ld %6ld\n"), linear.total, linear.ok, linear.total - linear.ok);
  // These objects are never sound, so the OK column is 0 and all of them are errors.
  if (otherFaulty > 0) acutPrintf(_T("altre      %6ld %6ld %6ld\n"), otherFaulty, 0L, otherFaulty);
}

}  // namespace

bool isBlankText(const ACHAR* text) {
  if (text == nullptr) return true;
  for (; *text != _T('\0'); ++text) {
    // Null, empty and all-blank texts all count as blank.
    if (!acutIsSpace(*text)) return false;
  }
  return true;
}

bool checkAttributeNotBlank(const AcDbAttribute* attribute, const CMapStringToString& prompts, ZoneError& entry,
                            AcArray<ZoneError>& errors) {
  if (!isBlankText(attribute->textStringConst())) return true;
  const CString tag = attribute->tagConst();
  CString prompt;
  // A tag missing from the map leaves the prompt empty, and the message shows "" for it.
  prompts.Lookup(tag, prompt);
  CString text;
  text.Format(_T("l'attributo \"%s\" (%s) non può essere vuoto"), prompt.GetString(), tag.GetString());
  appendError(errors, entry, text);
  return false;
}

bool checkZoneAttributes(const AcDbBlockReference* reference, const CMapStringToString& prompts, bool required,
                         ZoneError& entry, AcArray<ZoneError>& errors) {
  const std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  // A reference with no attribute iterator has nothing to check and passes.
  if (!attributes) return true;
  bool ok = true;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    // An attribute that cannot be opened fails the zone but is only printed; no entry is added.
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      ok = false;
      continue;
    }
    if (required && !checkAttributeNotBlank(attribute.object(), prompts, entry, errors)) ok = false;
  }
  return ok;
}

bool checkBlockDefinition(const AcDbBlockReference* reference, const CMapStringToString& prompts,
                          const CString& tableBlockName, ZoneError& entry, AcArray<ZoneError>& errors,
                          BlockDrawingCatalogue& drawings) {
  // An invalid name in the table is printed, not listed, and the zone counts as faulty.
  if (acdbSNValid(tableBlockName, 0) != RTNORM) {
    acutPrintf(_T("*** checkBlockDefinition: \"%s\" is not a valid symbol name\n"), tableBlockName.GetString());
    return false;
  }
  CString currentName;
  Acad::ErrorStatus status = DvGetBlockName(reference->blockTableRecord(), currentName);
  if (status != Acad::eOk) {
    acutPrintf(_T("*** checkBlockDefinition: couldn't get current block name (es=%s)\n"), acadErrorStatusText(status));
    return false;
  }
  bool ok = true;
  CString text;
  // Block names are compared without case.
  if (currentName.CompareNoCase(tableBlockName) != 0) {
    text.Format(_T("blocco \"%s\" sostituito con \"%s\""), currentName.GetString(), tableBlockName.GetString());
    appendError(errors, entry, text);
    ok = false;
  }
  CStringArray tags;
  // The tags of the block definition the reference uses in this drawing.
  status = DvGetAttDefs(reference->blockTableRecord(), &tags, nullptr);
  if (status != Acad::eOk) {
    acutPrintf(_T("*** checkBlockDefinition: couldn't get block \"%s\" attr list (es=%s)\n"),
               tableBlockName.GetString(), acadErrorStatusText(status));
    return false;
  }
  const BlockDrawing& drawing = drawings.drawingOf(tableBlockName);
  if (drawing.state == BlockDrawing::State::kNotFound) {
    text.Format(_T("blocco \"%s\" non trovato su disco"), tableBlockName.GetString());
    appendError(errors, entry, text);
    return false;
  }
  if (drawing.state != BlockDrawing::State::kRead) {
    acutPrintf(_T("*** checkBlockDefinition: the drawing of block \"%s\" could not be read\n"),
               tableBlockName.GetString());
    return false;
  }
  // Each disk tag found in the current block is blanked there, so the second loop reports only
  // current tags that the disk drawing lacks. For example, disk A,B against current A,C reports B
  // as added and C as removed.
  for (INT_PTR at = 0; at < drawing.tags.GetSize(); ++at) {
    const int found = DvFindInArray(tags, drawing.tags[at]);
    if (found >= 0) {
      tags[found].Empty();
      continue;
    }
    text.Format(_T("al blocco \"%s\" è stato aggiunto l'attributo \"%s\" (%s)"), tableBlockName.GetString(),
                drawing.prompts[at].GetString(), drawing.tags[at].GetString());
    appendError(errors, entry, text);
    ok = false;
  }
  for (INT_PTR at = 0; at < tags.GetSize(); ++at) {
    if (tags[at].IsEmpty()) continue;
    CString prompt;
    prompts.Lookup(tags[at], prompt);
    // A removed tag exists only in the current block, so its name and the reference's prompts are
    // used.
    text.Format(_T("al blocco \"%s\" è stato rimosso l'attributo \"%s\" (%s)"), currentName.GetString(),
                prompt.GetString(), tags[at].GetString());
    appendError(errors, entry, text);
    ok = false;
  }
  return ok;
}

void checkPolygonZones(long& okCount, const AcArray<AcDbObjectId>& hatches, const DatiZone& zones,
                       AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings) {
  // One entry is reused for every hatch; only its kind stays fixed.
  ZoneError entry(_T('P'));
  for (int i = 0; i < hatches.length(); ++i) {
    AcDbObjectPointer<AcDbHatch> hatch(hatches[i], AcDb::kForRead);
    if (hatch.openStatus() != Acad::eOk) {
      DvPrintErrorEs(hatch.openStatus(), _T("couldn't open entity"));
      continue;
    }
    CString theme;
    Acad::ErrorStatus status = zavtGetXD(hatch.object(), theme, entry.m_code);
    if (status != Acad::eOk) {
      hatch.close();
      DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
      continue;
    }
    DatiZona row;
    bool ok = lookUpZone(zones, entry, row);
    // Reset before each read, because the entry is reused: a failed read leaves empty extents
    // rather than the previous zone's.
    entry.m_extents = AcDbExtents();
    hatch->getGeomExtents(entry.m_extents);
    AcDbObjectIdArray members;
    status = DvGetIdArray(hatch.object(), kZoneEntitiesList, members);
    if (status != Acad::eOk) {
      // A zone whose member list cannot be read cannot be checked: it is damaged.
      DvPrintErrorEs(status, _T("DvGetIdArray() failed on main entity"));
      CString text;
      text.Format(_T("zona danneggiata - elenco delle entità illeggibile: %s"), acadErrorStatusText(status));
      // The unreadable list is reported on the hatch itself, and the zone is not counted as sound.
      entry.m_entity = hatches[i];
      appendError(errors, entry, text);
      continue;
    }
    if (!checkPolygonMembers(hatches[i], members, row, entry, errors, drawings)) ok = false;
    // A polygonal zone is sound only when its code is in the table and every member passes.
    if (ok) ++okCount;
  }
}

void checkPointZones(long& okCount, const AcArray<AcDbObjectId>& blockRefs, const DatiZone& zones,
                     AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings) {
  ZoneError entry(_T('N'));
  for (int i = 0; i < blockRefs.length(); ++i) {
    AcDbObjectPointer<AcDbBlockReference> reference(blockRefs[i], AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) {
      DvPrintErrorEs(reference.openStatus(), _T("couldn't open block"));
      continue;
    }
    CString theme;
    const Acad::ErrorStatus status = zavtGetXD(reference.object(), theme, entry.m_code);
    if (status != Acad::eOk) {
      reference.close();
      DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
      continue;
    }
    // Set before the checks, so the block errors point at this reference.
    entry.m_entity = blockRefs[i];
    entry.m_extents = AcDbExtents();
    reference->getGeomExtents(entry.m_extents);
    DatiZona row;
    bool ok = lookUpZone(zones, entry, row);
    if (!checkZoneBlock(reference.object(), row, entry, errors, drawings)) ok = false;
    if (ok) ++okCount;
  }
}

void checkLinearZones(long& okCount, const AcArray<AcDbObjectId>& curves, const DatiZone& zones) {
  for (int i = 0; i < curves.length(); ++i) {
    AcDbEntityPointer curve(curves[i], AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) {
      DvPrintErrorEs(curve.openStatus(), _T("couldn't open entity"));
      continue;
    }
    CString theme, code;
    const Acad::ErrorStatus status = zavtGetXD(curve.object(), theme, code);
    if (status != Acad::eOk) {
      curve.close();
      DvPrintErrorEs(status, _T("couldn't obtain Xdata"));
      continue;
    }
    // A linear zone is only looked up in the table. It adds no error lines, so a faulty one shows
    // only in the summary.
    if (zones.PLookup(code) != nullptr) ++okCount;
  }
}

void CheckShape() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  // The previous run's shape files and errors are cleared first.
  document->m_shapeFiles.RemoveAll();
  document->m_errors.removeAll();

  Tematismi themes;
  if (!themes.load(document->m_tableName)) return;
  const UnreadableZoneObjects& unreadable = themes.unreadable;
  // Stops only when the scan failed and left no themes and no errors; otherwise what was found is
  // still checked and reported.
  if (!themes.scan(document->m_errors) && themes.IsEmpty() && document->m_errors.isEmpty()) return;

  BlockDrawingCatalogue drawings;
  // The totals start from the objects whose Xdata could not be read, so these show as faulty in
  // the summary.
  KindCount polygonal{unreadable.polygonal}, point{unreadable.point}, linear{unreadable.linear};
  for (const Tematismi::CPair* theme = themes.PGetFirstAssoc(); theme != nullptr; theme = themes.PGetNextAssoc(theme)) {
    const Tematismo& group = theme->value;
    polygonal.total += group.hatches.length();
    checkPolygonZones(polygonal.ok, group.hatches, themes.datiZone, document->m_errors, drawings);
    point.total += group.blockRefs.length();
    checkPointZones(point.ok, group.blockRefs, themes.datiZone, document->m_errors, drawings);
    linear.total += group.curves.length();
    checkLinearZones(linear.ok, group.curves, themes.datiZone);
  }
  printSummary(polygonal, point, linear, unreadable.other);
  // The list opens when anything was recorded, including errors from the scan.
  if (!document->m_errors.isEmpty()) ShowErrors();
}
