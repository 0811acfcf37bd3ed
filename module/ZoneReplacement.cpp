/*
 * Converts zones already drawn to another zone code, keeping each zone's change whole or undoing
 * it. ReplaceZone takes the kind from the first entity and lets the person pick the new code in
 * the chooser. It then reads that code's record and checks it can be drawn before touching any
 * zone, and converts the zones in order, stopping at the first failure. A polygonal zone is
 * rebuilt: its members are sorted and opened for write first, then PolygonalRebuild restyles
 * boundaries, remakes pattern hatches, restyles the main hatch, replaces the centroid and relinks
 * the member lists. Linear zones get new style and Xdata, point zones a new block; each conversion
 * runs inside a ZoneUndoGroup taken back on failure, and each refusal is shown in a box.
 */
#include "ZoneReplacement.h"

#include <afxwin.h>
#include <comdef.h>
#include <msado15.h>
#include <tchar.h>

#include "DocData.h"
#include "DvBlockAttributes.h"
#include "DvBlockLoad.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvDictionaries.h"
#include "DvDrawOrder.h"
#include "DvHatch.h"
#include "DvInsert.h"
#include "DvLayers.h"
#include "DvMessageBox.h"
#include "DvModuleResources.h"
#include "ZoneChooserDialog.h"
#include "ZoneDatabase.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneLookup.h"
#include "ZoneRecord.h"
#include "ZoneScaleRule.h"
#include "ZoneUndoGroup.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "gemat3d.h"

namespace {

// Return codes for failures that carry no Acad status of their own; they leave this file through
// ReplaceZone and ReplaceZoneBlock.
constexpr int kNoRecord = 22;
constexpr int kDatabaseNotOpened = 124;
constexpr int kChooserClosed = 180;
constexpr int kComError = 2;
constexpr int kTwoBlocks = 21;
constexpr int kNoNewReference = 6;
const TCHAR kSolidPattern[] = _T("SOLID");
const TCHAR kObjectNotChangeable[] = _T("un suo oggetto non si può modificare (layer bloccato o oggetto in uso)");

// The zone as the person knows it: its present code, or its handle when its Xdata cannot be read.
CString zoneNameOf(AcDbObjectId zoneId) {
  CString theme, code;
  AcDbEntityPointer zone(zoneId, AcDb::kForRead);
  // The Xdata holds theme and code, and only the code names the zone; once a rebuild rewrites the
  // Xdata, the zone is named by its new code.
  if (zone.openStatus() == Acad::eOk && zavtGetXD(zone.object(), theme, code) == Acad::eOk) return code;
  ACHAR handle[17] = {};
  // An AcDbHandle is 64 bits, so its hex text takes at most 16 characters plus the terminator.
  zoneId.handle().getIntoAsciiBuffer(handle, _countof(handle));
  return CString(_T("#")) + handle;
}

// Tells the person in a box that the zone stays as it was, and why; gives the status back.
int refuseReplacement(const CString& zoneName, int status, const CString& reason) {
  DvMessageBox(MB_ICONERROR, _T("La zona \"%1\" non è stata sostituita: %2."), zoneName.GetString(),
               reason.GetString());
  // Giving the status back lets each caller refuse and return in one statement.
  return status;
}

// Why an entity of the zone could not be opened for write, in the person's words.
CString openRefusalReason(Acad::ErrorStatus status) {
  // These three mean the entity exists but is on a locked layer or already held open, so one
  // reason covers them.
  if (status == Acad::eOnLockedLayer || status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForRead) {
    return kObjectNotChangeable;
  }
  CString reason;
  reason.Format(_T("un suo oggetto non si può aprire (%s)"), acadErrorStatusText(status));
  return reason;
}

// The members of a polygonal zone other than its main hatch, as the rebuild treats them.
struct ZoneMembers {
  AcDbObjectIdArray boundaries;  // curves, in list order: the outer boundary first
  AcDbObjectIdArray others;      // entities of no known part: kept as they are
  AcDbObjectIdArray oldHatches;  // pattern hatches, made anew
  // At most one block reference; null when the zone has none.
  AcDbObjectId centroid;
};

// Sorts the zone's members by part, opening each for write (and closing it again) so that nothing
// is changed unless every one of them can be. Members erased already are passed over. A failure
// gives its status and, in `reason`, why the zone cannot be rebuilt.
int readZoneMembers(AcDbObjectId mainId, const AcDbObjectIdArray& list, ZoneMembers& members, CString& reason) {
  // Each member is opened for write only to prove it can be; the pointer closes it at the end of
  // the iteration, so a zone with any unchangeable member is refused before any undo group starts.
  for (int at = 0; at < list.length(); ++at) {
    // The main entity, when it is in its own list, is not sorted with the members; the rebuild
    // handles it itself.
    if (list[at] == mainId) continue;
    AcDbEntityPointer member(list[at], AcDb::kForWrite);
    // An erased member is a stale entry; since linkMembers writes lists from the sorted members
    // only, it drops out of the zone's lists.
    if (member.openStatus() == Acad::eWasErased) continue;
    if (member.openStatus() != Acad::eOk) {
      acutPrintf(_T("\n*** Warning: couldn't open entity %d of %d (es=%s)\n"), at + 1, list.length(),
                 acadErrorStatusText(member.openStatus()));
      reason = openRefusalReason(member.openStatus());
      return member.openStatus();
    }
    if (AcDbBlockReference::cast(member.object()) != nullptr) {
      // A second block reference leaves the centroid ambiguous. Example: list [curve, block,
      // block] returns kTwoBlocks at the second block.
      if (!members.centroid.isNull()) {
        acutPrintf(_T("*** Errore interno: due blocchi!\n"));
        reason = _T("ha due blocchi centroide");
        return kTwoBlocks;
      }
      members.centroid = list[at];
    } else if (AcDbHatch::cast(member.object()) != nullptr) {
      members.oldHatches.append(list[at]);
    } else if (AcDbCurve::cast(member.object()) != nullptr) {
      members.boundaries.append(list[at]);
    } else {
      members.others.append(list[at]);
    }
  }
  // With no boundary no hatch can be traced, so the zone is refused here, before anything changes.
  if (members.boundaries.isEmpty()) {
    reason = _T("manca il suo contorno");
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

// The place of a reference without its scale: where it lies, its plane and its turn in it.
AcGeMatrix3d placeOf(const AcDbBlockReference& reference) {
  // Rotation in the block's plane comes first, then the plane is laid into world by the normal,
  // then moved to the position. Leaving scale out keeps the matrix rigid, so a reference moved by
  // it keeps its own scale.
  return AcGeMatrix3d::translation(reference.position().asVector()) * AcGeMatrix3d::planeToWorld(reference.normal()) *
         AcGeMatrix3d::rotation(reference.rotation(), AcGeVector3d::kZAxis);
}

// The rebuild of one polygonal zone after its members were read: every step changes the drawing,
// so a failure is reported and the caller takes the undo group back.
class PolygonalRebuild {
 public:
  PolygonalRebuild(CDocData* document, AcDbObjectId mainId, LPCTSTR zoneCode, ZoneRecord& record)
      : m_document(document), m_mainId(mainId), m_code(zoneCode), m_record(record), m_k(zoneScaleRatio(document)) {
    // All layer names are worked out up front; run makes four of them, and the centroid layer is
    // not among them.
    record.ZoneLayerName(m_boundaryLayer, zoneCode, kZoneKindPolygonal, kZoneComponentBoundary);
    record.ZoneLayerName(m_fillLayer, zoneCode, kZoneKindPolygonal, kZoneComponentFill);
    record.ZoneLayerName(m_hatchLayer, zoneCode, kZoneKindPolygonal, kZoneComponentHatch);
    record.ZoneLayerName(m_solidLayer, zoneCode, kZoneKindPolygonal, kZoneComponentSolid);
    record.ZoneLayerName(m_centroidLayer, zoneCode, kZoneKindPolygonal, kZoneComponentCentroid);
  }

  // Why the rebuild failed, in the person's words; empty until it does.
  const CString& failure() const { return m_failure; }

  // The order matters: old hatches go and boundaries are restyled before new hatches are traced on
  // them. Then the main hatch is restyled, fills go to the bottom and boundaries and centroid to
  // the top, and last the main entity and members are linked both ways. A failing step returns at
  // once; RebuildZone takes back what ran.
  int run(const ZoneMembers& members) {
    for (const CString* layer : {&m_boundaryLayer, &m_fillLayer, &m_hatchLayer, &m_solidLayer}) DvMkLayer(*layer);
    // The result is not tested: a linetype that falls back to CONTINUOUS does not stop the
    // rebuild.
    m_record.LoadZoneLinetype(m_document, true);
    int status = eraseOldHatches(members);
    if (status == Acad::eOk) status = styleBoundaries(members.boundaries);
    AcDbObjectIdArray hatchIds;
    // With no pattern rows hatchIds stays empty, and only the main hatch is sent to the bottom.
    if (status == Acad::eOk) status = makeHatches(members.boundaries, hatchIds);
    if (status == Acad::eOk) status = restyleMainHatch();
    if (status != Acad::eOk) return status;
    // The main hatch joins the new hatches so that all fills lie under the boundaries and the
    // centroid.
    hatchIds.append(m_mainId);
    DvSendObjBT(hatchIds, kDvToBottom);

    // Starts from the boundaries; replaceCentroid adds the new block's id. Others and hatches are
    // appended only after the move to top, so they are linked but not raised.
    AcDbObjectIdArray memberIds(members.boundaries);
    if (!members.centroid.isNull()) {
      status = replaceCentroid(members.centroid, memberIds);
      if (status != Acad::eOk) return status;
    }
    DvSendObjBT(memberIds, kDvToTop);
    memberIds.append(members.others);
    memberIds.append(hatchIds);
    // Example: two boundaries, a block, no others and two pattern rows give b1, b2, block, h1, h2,
    // main: six ids written on the main entity, five members given the main as owner.
    status = linkMembers(memberIds);
    if (status != Acad::eOk) return status;
    hideZoneSolidLayer(m_solidLayer);
    return Acad::eOk;
  }

 private:
  // Prints the technical text on the command line and keeps a reason in the person's words for the
  // box RebuildZone shows.
  int report(Acad::ErrorStatus status, LPCTSTR text) {
    DvPrintErrorEs(status, text);
    m_failure.Format(_T("la ricostruzione non è riuscita (%s)"), acadErrorStatusText(status));
    return status;
  }

  // The old pattern hatches go, and the boundaries forget them.
  int eraseOldHatches(const ZoneMembers& members) {
    // Each old hatch is erased first; a failed open or erase stops here, before any boundary is
    // touched.
    for (int i = 0; i < members.oldHatches.length(); ++i) {
      AcDbEntityPointer hatch(members.oldHatches[i], AcDb::kForWrite);
      const Acad::ErrorStatus status = hatch.openStatus() == Acad::eOk ? hatch->erase() : hatch.openStatus();
      if (status != Acad::eOk) return report(status, _T("error erasing hatch"));
    }
    for (int i = 0; i < members.boundaries.length(); ++i) {
      AcDbEntityPointer boundary(members.boundaries[i], AcDb::kForWrite);
      if (boundary.openStatus() != Acad::eOk) return report(boundary.openStatus(), _T("couldn't open boundary"));
      // An associative hatch sits on its boundary as a persistent reactor; removing the erased
      // hatches keeps the boundary from notifying them when it changes.
      for (int h = 0; h < members.oldHatches.length(); ++h) boundary->removePersistentReactor(members.oldHatches[h]);
    }
    return Acad::eOk;
  }

  int styleBoundaries(const AcDbObjectIdArray& boundaries) {
    for (int i = 0; i < boundaries.length(); ++i) {
      AcDbObjectPointer<AcDbCurve> curve(boundaries[i], AcDb::kForWrite);
      if (curve.openStatus() != Acad::eOk) return report(curve.openStatus(), _T("couldn't open boundary"));
      styleZoneBoundary(*curve.object(), m_record, m_boundaryLayer, m_k);
    }
    return Acad::eOk;
  }

  // One hatch per pattern row, made as insertion makes them; `hatchIds` ends with the first row's.
  int makeHatches(const AcDbObjectIdArray& boundaries, AcDbObjectIdArray& hatchIds) {
    // The first boundary is the outer loop, the rest inner loops; readZoneMembers guarantees at
    // least one boundary.
    AcDbObjectIdArray outerIds;
    outerIds.append(boundaries[0]);
    AcDbObjectIdArray innerIds;
    for (int i = 1; i < boundaries.length(); ++i) innerIds.append(boundaries[i]);
    // The old hatches are already gone through eraseOldHatches, so MakeZoneHatch is given nothing
    // to erase.
    const AcDbObjectIdArray noneToErase;
    const ZonePatternRows& rows = m_record.m_patterns;
    for (int i = 0; i < rows.length(); ++i) {
      const ZonePatternRow& row = rows[i];
      // CString == regards case, so only the exact name SOLID goes to the fill layer; "solid"
      // would go to the hatch layer.
      const CString& layer = row.m_patternName == kSolidPattern ? m_fillLayer : m_hatchLayer;
      if (!MakeZoneHatch(hatchIds, row.m_patternName, row.m_color, row.m_angle,
                         zoneEntityScale(m_record, ZoneScaled::kPatternHatch, &row, m_k), layer, noneToErase, outerIds,
                         innerIds)) {
        // MakeZoneHatch gives no status, so the reason is set here directly and eInvalidInput
        // stands for the failure.
        m_failure.Format(_T("il tratteggio \"%s\" non si può creare sul suo contorno"), row.m_patternName.GetString());
        return Acad::eInvalidInput;
      }
    }
    return Acad::eOk;
  }

  int restyleMainHatch() {
    // After layer and scale the pattern is set again with its own type and name so the new scale
    // takes effect, then the hatch is re-evaluated before the new code goes into its Xdata.
    AcDbObjectPointer<AcDbHatch> main(m_mainId, AcDb::kForWrite);
    if (main.openStatus() != Acad::eOk) return report(main.openStatus(), _T("couldn't open main hatch"));
    Acad::ErrorStatus status = main->setLayer(m_solidLayer);
    if (status != Acad::eOk) return report(status, _T("couldn't set layer on main entity"));
    main->setPatternScale(zoneEntityScale(m_record, ZoneScaled::kMainHatch, nullptr, m_k));
    main->setPattern(main->patternType(), main->patternName());
    status = main->evaluateHatch();
    if (status != Acad::eOk) return report(status, _T("couldn't evaluate hatch on main entity"));
    status = zavtAppendXD(main.object(), m_record.m_theme, m_code);
    if (status != Acad::eOk) return report(status, _T("couldn't append Xdata to main entity"));
    return Acad::eOk;
  }

  // The old centroid goes; the new zone's block takes its place when the zone has one.
  int replaceCentroid(AcDbObjectId centroidId, AcDbObjectIdArray& memberIds) {
    // A raw pointer, because ReplaceZoneBlock swaps it for the new reference, which must then be
    // closed here.
    AcDbBlockReference* reference = nullptr;
    Acad::ErrorStatus status = acdbOpenObject(reference, centroidId, AcDb::kForWrite);
    if (status != Acad::eOk) return report(status, _T("couldn't open centroid"));
    // A zone whose new record has no block loses its centroid, and memberIds gets no block id.
    if (m_record.m_blockName.IsEmpty()) {
      status = reference->erase();
      reference->close();
      return status == Acad::eOk ? Acad::eOk : report(status, _T("error erasing block"));
    }
    const int replaced = ReplaceZoneBlock(reference, m_record.m_blockName, m_centroidLayer,
                                          zoneEntityScale(m_record, ZoneScaled::kCentroidBlock, nullptr, m_k));
    // On failure ReplaceZoneBlock leaves the old reference unchanged and still open, so it is
    // closed here; its return code is reported as the status.
    if (replaced != 0) {
      reference->close();
      return report(static_cast<Acad::ErrorStatus>(replaced), _T("couldn't replace centroid"));
    }
    // The pointer now holds the new block, so its id, not the erased one's, goes in the member
    // list.
    memberIds.append(reference->objectId());
    reference->close();
    return Acad::eOk;
  }

  // The main entity gets the whole list; each other member gets a one-id list naming the main
  // entity as its owner.
  int linkMembers(const AcDbObjectIdArray& memberIds) {
    Acad::ErrorStatus status = DvSetIdArray(m_mainId, kZoneEntitiesList, memberIds);
    if (status != Acad::eOk) return report(status, _T("DvSetIdArray() failed on main entity"));
    AcDbObjectIdArray owner;
    owner.append(m_mainId);
    for (int i = 0; i < memberIds.length(); ++i) {
      // hatchIds ends with the main id, which is skipped here so the main entity is not made its
      // own owner.
      if (memberIds[i] == m_mainId) continue;
      status = DvSetIdArray(memberIds[i], kZoneOwnerList, owner);
      if (status != Acad::eOk) return report(status, _T("DvSetIdArray() failed on other entity"));
    }
    return Acad::eOk;
  }

  CDocData* m_document;
  AcDbObjectId m_mainId;
  // Borrowed: the caller's string must outlive the rebuild.
  LPCTSTR m_code;
  // Not const, because LoadZoneLinetype can change the record.
  ZoneRecord& m_record;
  double m_k;
  CString m_boundaryLayer, m_fillLayer, m_hatchLayer, m_solidLayer, m_centroidLayer;
  CString m_failure;
};

// Whether the new zone can be drawn at all: its table values give finite numbers, its block is in
// the drawing or on disk, and every pattern of a polygonal zone can be made. Nothing of the zones
// (`presentCode`) is changed yet.
int checkNewZone(TCHAR kind, LPCTSTR presentCode, LPCTSTR newCode, const ZoneRecord& record) {
  // Every check here only reads; a failure returns before ReplaceZone converts any zone.
  if (!zoneRecordDrawable(newCode, record, kind)) return Acad::eInvalidInput;
  // Patterns matter only for polygonal zones; for other kinds the loop condition ends it at once.
  for (int i = 0; kind == kZoneKindPolygonal && i < record.m_patterns.length(); ++i) {
    const Acad::ErrorStatus status = DvCheckHatchPattern(record.m_patterns[i].m_patternName);
    if (status != Acad::eOk) {
      CString reason;
      reason.Format(_T("il tratteggio \"%s\" non si trova"), record.m_patterns[i].m_patternName.GetString());
      return refuseReplacement(presentCode, status, reason);
    }
  }
  // Linear zones draw no block. A point zone with no block name passes here and is refused later
  // by ReplaceCentroidBlock.
  if ((kind == kZoneKindPolygonal || kind == kZoneKindPoint) && !record.m_blockName.IsEmpty()) {
    AcDbObjectId blockId;
    const Acad::ErrorStatus status = DvGetOrLoadBlock(record.m_blockName, blockId);
    if (status != Acad::eOk) {
      DvMessageBox(MB_ICONERROR, _T("Blocco \"%1\" non trovato!"), record.m_blockName.GetString());
      return status;
    }
  }
  return 0;
}

// Any kind other than linear or point is treated as polygonal.
int convertZone(CDocData* document, TCHAR kind, AcDbObjectId id, LPCTSTR code, ZoneRecord& record) {
  switch (kind) {
    case kZoneKindLinear: return ReplaceZoneXdata(document, id, code, record);
    case kZoneKindPoint: return ReplaceCentroidBlock(document, id, code, record);
    default: return RebuildZone(document, id, code, record);
  }
}

}  // namespace

int ReplaceZoneBlock(AcDbBlockReference*& reference, LPCTSTR blockName, LPCTSTR layerName, double scale) {
  // Made at the origin with no rotation, so placeOf(*made) is its own place before the move; its
  // scale is already set.
  AcDbBlockReference* made = DvMkInsert(layerName, AcGePoint3d::kOrigin, blockName, AcGeScale3d(scale), 0.0);
  if (made == nullptr) return kNoNewReference;
  // Put where the old one lies, in world terms, whatever the current UCS; the attributes follow.
  made->transformBy(placeOf(*reference) * placeOf(*made).inverse());
  CMapStringToString values;
  // Values are read while the old reference is still intact, before the erase below.
  DvGetAttValues(reference, values);
  DvSetAttValues(made, values);
  // The old reference is erased only after the new one exists, so the failure return above leaves
  // it as it was.
  reference->erase();
  reference->close();
  // The caller's pointer now holds the new reference, still open for write.
  reference = made;
  return 0;
}

int RebuildZone(CDocData* document, AcDbObjectId mainHatchId, LPCTSTR zoneCode, ZoneRecord& record) {
  // Taken before any change, so a refusal names the zone by the code it carries now.
  const CString zoneName = zoneNameOf(mainHatchId);
  AcDbObjectIdArray list;
  {
    // Opened for write though only read, so a main entity that cannot be changed is refused here.
    AcDbEntityPointer main(mainHatchId, AcDb::kForWrite);
    if (main.openStatus() != Acad::eOk) {
      DvPrintErrorEs(main.openStatus(), _T("couldn't open main hatch"));
      return refuseReplacement(zoneName, main.openStatus(), openRefusalReason(main.openStatus()));
    }
    const Acad::ErrorStatus status = DvGetIdArray(main.object(), kZoneEntitiesList, list);
    if (status != Acad::eOk) {
      DvPrintErrorEs(status, _T("DvGetIdArray() failed on main entity"));
      return refuseReplacement(zoneName, status, _T("l'elenco delle sue entità non si può leggere"));
    }
  }
  ZoneMembers members;
  CString reason;
  const int read = readZoneMembers(mainHatchId, zoneMembersOf(mainHatchId, list), members, reason);
  // A refusal from the member read comes before the undo group exists, so there is nothing to take
  // back.
  if (read != Acad::eOk) return refuseReplacement(zoneName, read, reason);

  // The undo group starts only after every member has proved writable.
  ZoneUndoGroup undoGroup;
  undoGroup.noteChanges();
  PolygonalRebuild rebuild(document, mainHatchId, zoneCode, record);
  const int status = rebuild.run(members);
  if (status != Acad::eOk) {
    // Undoes the steps that ran before the failure; the box then shows the rebuild's own reason.
    undoGroup.takeBack();
    return refuseReplacement(zoneName, status, rebuild.failure());
  }
  undoGroup.end();
  return 0;
}

int ReplaceZoneXdata(CDocData* document, AcDbObjectId curveId, LPCTSTR zoneCode, ZoneRecord& record) {
  CString layer;
  record.ZoneLayerName(layer, zoneCode, kZoneKindLinear, kZoneComponentBoundary);
  const CString zoneName = zoneNameOf(curveId);
  // Changes are noted only after the open succeeds, so a refused curve leaves the group with
  // nothing noted.
  ZoneUndoGroup undoGroup;
  AcDbObjectPointer<AcDbPolyline> curve(curveId, AcDb::kForWrite);
  if (curve.openStatus() != Acad::eOk) {
    DvPrintErrorEs(curve.openStatus(), _T("couldn't open entity"));
    // eNotThatKindOfClass means the entity is not an AcDbPolyline, which gets its own reason.
    return refuseReplacement(zoneName, curve.openStatus(),
                             curve.openStatus() == Acad::eNotThatKindOfClass
                                 ? CString(_T("la sua linea non è una polilinea"))
                                 : openRefusalReason(curve.openStatus()));
  }
  undoGroup.noteChanges();
  // Not tested: a missing linetype falls back to CONTINUOUS, reported on the command line rather
  // than in a box.
  record.LoadZoneLinetype(document, false);
  DvMkLayer(layer);
  applyLinearZoneStyle(curve.object(), record, layer, zoneScaleRatio(document));
  const Acad::ErrorStatus status = zavtAppendXD(curve.object(), record.m_theme, zoneCode);
  // Closed before the result is acted on, so the curve is no longer open when the group is taken
  // back or ended.
  curve.close();
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, _T("couldn't replace Xdata"));
    undoGroup.takeBack();
    return refuseReplacement(zoneName, status, _T("i suoi dati estesi non si possono scrivere"));
  }
  undoGroup.end();
  return 0;
}

int ReplaceCentroidBlock(CDocData* document, AcDbObjectId referenceId, LPCTSTR zoneCode, const ZoneRecord& record) {
  CString layer;
  record.ZoneLayerName(layer, zoneCode, kZoneKindPoint, kZoneComponentCentroid);
  const CString zoneName = zoneNameOf(referenceId);
  ZoneUndoGroup undoGroup;
  AcDbBlockReference* reference = nullptr;
  Acad::ErrorStatus status = acdbOpenObject(reference, referenceId, AcDb::kForWrite);
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, _T("couldn't open block"));
    return refuseReplacement(zoneName, status, openRefusalReason(status));
  }
  // A point zone is drawn by its block, so a new zone without one cannot replace it; nothing has
  // changed yet.
  if (record.m_blockName.IsEmpty()) {
    reference->close();
    DvPrintErrorEs(Acad::eInvalidInput, _T("couldn't replace block"));
    return refuseReplacement(zoneName, Acad::eInvalidInput, _T("la nuova zona non ha un blocco"));
  }
  undoGroup.noteChanges();
  // On success the pointer holds the new block, still open, and the colour and Xdata below go on
  // it.
  const int replaced =
      ReplaceZoneBlock(reference, record.m_blockName, layer,
                       zoneEntityScale(record, ZoneScaled::kPointBlock, nullptr, zoneScaleRatio(document)));
  if (replaced != 0) {
    reference->close();
    DvPrintErrorEs(static_cast<Acad::ErrorStatus>(replaced), _T("couldn't replace block"));
    undoGroup.takeBack();
    CString reason;
    reason.Format(_T("il blocco \"%s\" non si può inserire"), record.m_blockName.GetString());
    return refuseReplacement(zoneName, replaced, reason);
  }
  // A colour of none leaves the new reference with the colour it was inserted with.
  if (!record.m_blockColor.isNone()) reference->setColor(record.m_blockColor);
  status = zavtAppendXD(reference, record.m_theme, zoneCode);
  reference->close();
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, _T("couldn't append Xdata"));
    undoGroup.takeBack();
    return refuseReplacement(zoneName, status, _T("i suoi dati estesi non si possono scrivere"));
  }
  undoGroup.end();
  return 0;
}

int ReplaceZone(const AcDbObjectIdArray& ids, CString& zoneCode, int* converted) {
  // Zeroed first, so every early return reports no zone converted.
  if (converted != nullptr) *converted = 0;
  CDocData* document = CurDocData();
  if (document == nullptr || ids.isEmpty()) return Acad::eInvalidInput;
  // Kept for the refusal boxes, which name a zone by the code it carries before the change.
  const CString presentCode = zoneCode;
  try {
    const _ConnectionPtr connection = NewZoneConnection();
    if (!OpenZoneDatabase(connection)) return kDatabaseNotOpened;
    TCHAR kind = kZoneKindPolygonal;
    {
      // Only the first entity sets the kind; the other ids are taken to be of the same kind.
      AcDbEntityPointer first(ids[0], AcDb::kForRead);
      if (first.openStatus() != Acad::eOk) {
        DvPrintErrorEs(first.openStatus(), _T("couldn't open entity"));
        connection->Close();
        return first.openStatus();
      }
      kind = zoneKindOfEntity(first.object());
    }
    {
      DvResourceOverride resources;
      CSelezZonaDlg chooser(document, connection, true, CWnd::FromHandle(GetActiveWindow()));
      chooser.m_zona = zoneCode;
      chooser.SetTipologia(kind);
      if (chooser.DoModal() != IDOK) {
        connection->Close();
        return kChooserClosed;
      }
      zoneCode = chooser.GetZona();
    }
    ZoneRecord record;
    // The record is read and the connection closed before any zone changes, so the conversions run
    // with the database closed.
    _RecordsetPtr found = LookupZoneRecord(connection, document->m_tableName, zoneCode);
    const bool hasRecord = !found->EndOfFile;
    if (hasRecord) record.ReadZoneRecord(found);
    found->Close();
    connection->Close();
    if (!hasRecord) {
      DvMessageBox(MB_ICONERROR, _T("Record per la zona \"%1\" non trovato!"), zoneCode.GetString());
      return kNoRecord;
    }
    const int usable = checkNewZone(kind, presentCode, zoneCode, record);
    if (usable != 0) return usable;
    // Each zone is converted in order and the first failure stops the rest, the earlier ones kept.
    // Example: three ids where the second fails leave converted at 1 and return that zone's
    // status.
    for (int i = 0; i < ids.length(); ++i) {
      const int status = convertZone(document, kind, ids[i], zoneCode, record);
      if (status != 0) return status;
      if (converted != nullptr) ++*converted;
    }
    return 0;
  } catch (const _com_error& error) {
    DvComErrorBox(_T("InserZona"), error);
    return kComError;
  }
}
