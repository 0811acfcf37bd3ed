/*
 * WriteShape clears the document's results, loads and scans the themes, takes a folder and a
 * placement for it, then calls writeThemeShape for each nonempty kind of each exportable theme,
 * all of them appending to the same document->m_errors. writeThemeShape makes two passes over a
 * set's zone objects: prepareZone declares the attribute fields and checks the stopping rules,
 * keeping each polygon's centroid block, and writeZone writes the records only when no entry
 * exists anywhere in the run. The set's ShapeFieldNames links the passes: the first pass gives
 * each tag its field, and the second finds it again. The sets are moved into place only when the
 * run ends with no entry; otherwise they are discarded and the list is shown.
 */
#include "ShapeExport.h"

#include <afxwin.h>
#include <tchar.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DocData.h"
#include "DrawingCheck.h"
#include "DvBlockAttributes.h"
#include "DvCommandLine.h"
#include "DvCurveIterator.h"
#include "DvDictionaries.h"
#include "DvPathUtil.h"
#include "DvSelectFolder.h"
#include "DvSymbolTables.h"
#include "ErrorListDialog.h"
#include "GlobVar.h"
#include "HatchPolygon.h"
#include "ShapeFieldNames.h"
#include "ShapeSetPlacement.h"
#include "ShapeThemeNames.h"
#include "ShapeWriter.h"
#include "ZoneEntities.h"
#include "acedads.h"
#include "acutads.h"
#include "acutmem.h"
#include "dbcurve.h"
#include "dbobjptr.h"

namespace {

// Every text field is declared 255 characters wide, and writeText names this number when a value
// does not fit. Numbers get 15 places with 5 decimals.
constexpr int kTextWidth = 255;
constexpr int kNumberWidth = 15;
constexpr int kNumberDecimals = 5;
// What the record writers return when the object cannot be made or written.
constexpr int kObjectNotMade = Acad::eNullObjectPointer;
constexpr int kObjectNotWritten = Acad::eFilerError;
// What they return when a field value cannot be written; the error text says why.
constexpr int kFieldNotWritten = Acad::eOutOfRange;
// Browse flags of the folder chooser: file-system folders only, an edit box, the new style.
constexpr UINT kFolderBrowseFlags = 0x51;

// These are the names of the fixed fields. fieldNamesFor reserves them so that no attribute tag is
// given one of them, and declareFixedFields declares them, so the two lists must stay alike.
const char kZona[] = "ZONA";
const char kTipoLinea[] = "TIPOLINEA";
const char kNomeBlocco[] = "NOMEBLOCCO";
const char kArea[] = "AREA";
const char kPerimeter[] = "PERIMETER";
const char kCx[] = "CX";
const char kCy[] = "CY";

// What a set of each shape type is named and holds.
struct ShapeSetKind {
  int shapeType;
  // This suffix is appended to the theme name to form the set's base path, e.g. theme "FOGNE" with
  // points gives "FOGNE_N".
  const TCHAR* suffix;
  // This is the kind letter of entries about the whole set, the same letter that prepareZone and
  // writeZone give the set's zone objects.
  ACHAR kind;
};

// Any shape type not listed here has no set kind; setKindOf then returns null, and writeThemeShape
// reports the type and makes no set.
constexpr ShapeSetKind kSetKinds[] = {{SHPT_POINT, _T("_N"), _T('N')},
                                      {SHPT_ARC, _T("_L"), _T('L')},
                                      {SHPT_POLYGON, _T("_P"), _T('P')}};

const ShapeSetKind* setKindOf(int shapeType) {
  for (const ShapeSetKind& kind : kSetKinds) {
    if (kind.shapeType == shapeType) return &kind;
  }
  return nullptr;
}

// The fixed fields of a set, in their order of declaration.
ShapeFieldNames fieldNamesFor(int shapeType) {
  // writeThemeShape has already rejected any type without a set kind, so here the default branch
  // only meets SHPT_POLYGON.
  switch (shapeType) {
    case SHPT_POINT: return ShapeFieldNames{kZona, kNomeBlocco};
    case SHPT_ARC: return ShapeFieldNames{kZona, kTipoLinea};
    default: return ShapeFieldNames{kZona, kArea, kPerimeter, kCx, kCy};
  }
}

// ZONA is declared first for every kind; the function returns false at the first declaration that
// gives a negative result, leaving the rest undeclared.
bool declareFixedFields(ShapeWriter& writer, int shapeType) {
  if (writer.addStringField(kZona, kTextWidth) < 0) return false;
  switch (shapeType) {
    case SHPT_POINT: return writer.addStringField(kNomeBlocco, kTextWidth) >= 0;
    case SHPT_ARC: return writer.addStringField(kTipoLinea, kTextWidth) >= 0;
    default:
      for (const char* name : {kArea, kPerimeter, kCx, kCy}) {
        if (writer.addDoubleField(name, kNumberWidth, kNumberDecimals) < 0) return false;
      }
      return true;
  }
}

// The entry keeps the text after it is appended, so a caller that reuses one entry for several
// zones must overwrite or empty m_error, as writeZone does.
void appendError(AcArray<ZoneError>& errors, ZoneError& entry, const CString& text) {
  entry.m_error = text;
  errors.append(entry);
}

// The entity's id and extents into the entry.
void pointEntryAt(ZoneError& entry, const AcDbEntity* entity) {
  entry.m_entity = entity->objectId();
  // The extents are reset first, so when getGeomExtents fails the entry shows empty extents rather
  // than those of the previous zone that used the entry.
  entry.m_extents = AcDbExtents();
  entity->getGeomExtents(entry.m_extents);
}

// The zone object's code, id and extents into the entry, for an entry about its set or theme.
void pointEntryAtObject(ZoneError& entry, AcDbObjectId id) {
  AcDbEntityPointer entity(id, AcDb::kForRead);
  if (entity.openStatus() != Acad::eOk) return;
  CString theme;
  // Only the code is kept; the theme is read because zavtGetXD returns both.
  zavtGetXD(entity.object(), theme, entry.m_code);
  pointEntryAt(entry, entity.object());
}

// An entry about a whole set, shown at its first zone object.
void appendSetError(AcArray<ZoneError>& errors, ACHAR kind, LPCTSTR format, LPCTSTR basePath, AcDbObjectId first) {
  ZoneError entry(kind);
  pointEntryAtObject(entry, first);
  CString text;
  // The format takes the base path as its one %s argument.
  text.Format(format, basePath);
  appendError(errors, entry, text);
}

// The entry's format, with the system's reason for a file operation of the writer that failed.
CString withReason(LPCTSTR format, const ShapeWriter& writer) {
  const CString reason = writer.failureText();
  // The result is still a format with its %s for appendSetError, with the reason after it, e.g.
  // "impossibile creare lo shapefile \"%s\": " followed by the system's text.
  return reason.IsEmpty() ? CString(format) : CString(format) + _T(": ") + reason;
}

// An entry about a file of the export, with the system's reason.
void appendFileError(AcArray<ZoneError>& errors, LPCTSTR format, LPCTSTR path, DWORD error) {
  // The kind '?' marks an entry about a file or folder rather than a zone object; the format takes
  // the path and then the reason text.
  ZoneError entry(_T('?'));
  CString text;
  text.Format(format, path, ShapeFileErrorText(error).GetString());
  appendError(errors, entry, text);
}

// The zone's table row (the empty row when its code is not there) and its description into the entry.
DatiZona lookUpZone(const DatiZone& zones, ZoneError& entry) {
  DatiZona row;
  // A code missing from the table yields a default-constructed row, so the description becomes
  // that row's and AttReq its default.
  if (!zones.Lookup(entry.m_code, row)) row = DatiZona();
  entry.m_description = row.Descrizione;
  return row;
}

// The checks run in this order: code page 1252, then width, then the write. Each failure sets its
// own Italian reason and returns without writing.
bool writeText(ShapeWriter& writer, const char* field, LPCTSTR value, CString& errorText) {
  if (!IsAnsiText(value)) {
    errorText.Format(_T("il testo \"%s\" del campo %s ha caratteri fuori dalla code page 1252"), value,
                     CString(field).GetString());
    return false;
  }
  if (!writer.fitsString(field, value)) {
    errorText.Format(_T("il testo del campo %s supera i %d caratteri"), CString(field).GetString(), kTextWidth);
    return false;
  }
  if (!writer.writeString(field, value)) {
    errorText.Format(_T("impossibile scrivere il campo %s"), CString(field).GetString());
    return false;
  }
  return true;
}

bool writeNumber(ShapeWriter& writer, const char* field, double value, CString& errorText) {
  // A value is checked against the declared width and decimals before it is written, so an
  // oversized area or coordinate gives a readable reason instead of a bare status.
  if (!writer.fitsDouble(field, value)) {
    errorText.Format(_T("il valore %.5f non entra nel campo %s"), value, CString(field).GetString());
    return false;
  }
  if (!writer.writeDouble(field, value)) {
    errorText.Format(_T("impossibile scrivere il campo %s"), CString(field).GetString());
    return false;
  }
  return true;
}

// Calls `use` with every attribute of the block in order; a status when one cannot be opened
// (reported), or the first non-zero result of `use`.
template <class Use>
int forEachAttribute(const AcDbBlockReference* reference, Use use) {
  const std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  // A block with no attribute iterator counts as having no attributes.
  if (!attributes) return Acad::eOk;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      // The walk stops at the first attribute that cannot be opened, unlike addAttributeFields,
      // which skips such an attribute.
      return attribute.openStatus();
    }
    const int result = use(attribute.object());
    if (result != 0) return result;
  }
  return Acad::eOk;
}

// A polygon ring needs three corners and its closing point.
bool hasDegenerateRing(const HatchPolygon& polygon) {
  for (int ring = 0; ring < polygon.ringCount(); ++ring) {
    // ringLast minus the ring's start plus one counts its points, closing point included; e.g.
    // start 4 and last 6 give 3 points, which is too few.
    if (polygon.ringLast(ring) - polygon.ringStarts[ring] + 1 < 4) return true;
  }
  return false;
}

// The first block reference among the zone's members (its main hatch left out); null when none.
AcDbObjectId findCentroid(const AcDbObjectIdArray& members, AcDbObjectId mainId) {
  for (const AcDbObjectId& member : members) {
    // The main hatch is in its own member list, so it is passed over.
    if (member == mainId) continue;
    AcDbObjectPointer<AcDbBlockReference> reference(member, AcDb::kForRead);
    if (reference.openStatus() == Acad::eOk) return member;
    // Members that are not blocks fail with eNotThatKindOfClass and are passed over silently; any
    // other failure is printed and the search goes on.
    if (reference.openStatus() != Acad::eNotThatKindOfClass) {
      DvPrintErrorEs(reference.openStatus(), _T("couldn't open block"));
    }
  }
  return AcDbObjectId::kNull;
}

// Opens the zone object for read and reads its code into the entry. kNotOpened or kNoXdata after
// the line and an entry.
enum class ZoneObjectRead { kRead, kNotOpened, kNoXdata };

ZoneObjectRead readZoneObject(AcDbObjectId id, AcDbEntityPointer& entity, ZoneError& entry,
                              AcArray<ZoneError>& errors) {
  // On success the entity stays open for the caller; on each failure an entry is appended.
  if (entity.open(id, AcDb::kForRead) != Acad::eOk) {
    DvPrintErrorEs(entity.openStatus(), _T("couldn't open entity"));
    // The entity cannot be measured, so the entry points only at its id, with empty extents.
    entry.m_entity = id;
    entry.m_extents = AcDbExtents();
    appendError(errors, entry, CString(_T("impossibile aprire l'entità: ")) + acadErrorStatusText(entity.openStatus()));
    return ZoneObjectRead::kNotOpened;
  }
  CString theme;
  const Acad::ErrorStatus xdata = zavtGetXD(entity.object(), theme, entry.m_code);
  if (xdata != Acad::eOk) {
    pointEntryAt(entry, entity.object());
    entity.close();
    DvPrintErrorEs(xdata, _T("couldn't obtain Xdata"));
    appendError(errors, entry, CString(_T("dati estesi illeggibili: ")) + acadErrorStatusText(xdata));
    return ZoneObjectRead::kNoXdata;
  }
  return ZoneObjectRead::kRead;
}

// The first pass over one zone object: its kind, its attribute fields, its centroid, and the
// rules that stop the export. False when the first pass must end.
bool prepareZone(AcDbObjectId id, const DatiZone& zones, ShapeWriter& writer, ShapeFieldNames& names,
                 AcDbObjectId& centroid, ZoneError& entry, AcArray<ZoneError>& errors) {
  AcDbEntityPointer entity;
  const ZoneObjectRead read = readZoneObject(id, entity, entry, errors);
  // An object that cannot be opened leaves the others to be prepared; its entry stops the export.
  if (read != ZoneObjectRead::kRead) return read == ZoneObjectRead::kNotOpened;
  // The row's AttReq decides whether blank attributes and a missing centroid become entries.
  const DatiZona row = lookUpZone(zones, entry);

  // For a point zone, the block's own attributes give the set's fields.
  if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
    entry.m_kind = _T('N');
    return addAttributeFields(reference, row.AttReq, writer, names, entry, errors);
  }
  // Anything that is neither a block nor a hatch is taken as linear here and adds no fields.
  if (AcDbHatch::cast(entity.object()) == nullptr) {
    entry.m_kind = _T('L');
    return true;
  }
  entry.m_kind = _T('P');
  // The entry points at the hatch, so the entries below are shown there.
  pointEntryAt(entry, entity.object());
  AcDbObjectIdArray members;
  const Acad::ErrorStatus listed = DvGetIdArray(entity.object(), kZoneEntitiesList, members);
  if (listed != Acad::eOk) {
    entity.close();
    DvPrintErrorEs(listed, _T("DvGetIdArray() failed on main entity"));
    CString text;
    text.Format(_T("%s - elenco delle entità illeggibile: %s"), kDamagedZonePrefix, acadErrorStatusText(listed));
    appendError(errors, entry, text);
    // The first pass goes on, but the entry is enough to stop the export before any record is
    // written.
    return true;
  }
  // The hatch is closed before its members are opened to search for the centroid.
  entity.close();
  // The centroid goes back to writeThemeShape, which keeps it for writeZone, so the members are
  // searched only once.
  centroid = findCentroid(members, id);
  if (!centroid.isNull()) {
    AcDbObjectPointer<AcDbBlockReference> reference(centroid, AcDb::kForRead);
    return addAttributeFields(reference.object(), row.AttReq, writer, names, entry, errors);
  }
  // When the zone has required attributes but no centroid block, they cannot be checked. The entry
  // gets a null entity, since no block exists to show, and the first pass ends.
  if (row.AttReq) {
    entry.m_entity = AcDbObjectId::kNull;
    appendError(errors, entry, kMissingCentroid);
    return false;
  }
  return true;
}

// The second pass over one zone object: its record. False, after the entry, when it failed.
bool writeZone(AcDbObjectId id, AcDbObjectId centroid, const DatiZone& zones, ShapeWriter& writer,
               const ShapeFieldNames& names, ZoneError& entry, AcArray<ZoneError>& errors) {
  AcDbEntityPointer entity;
  if (readZoneObject(id, entity, entry, errors) != ZoneObjectRead::kRead) return false;
  // Only the description is needed here, for a possible entry.
  lookUpZone(zones, entry);
  // The entry carries the text of the previous zone, and the record writers set it only when the
  // status alone says too little.
  entry.m_error.Empty();

  int status = Acad::eOk;
  if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
    entry.m_kind = _T('N');
    status = writePointRecord(reference, entry.m_error, writer, names);
  } else if (AcDbCurve::cast(entity.object()) != nullptr) {
    entry.m_kind = _T('L');
    status = writeLineRecord(entity.object(), entry.m_error, writer);
  } else if (const AcDbHatch* hatch = AcDbHatch::cast(entity.object())) {
    entry.m_kind = _T('P');
    status = writePolygonRecord(hatch, centroid, entry.m_error, writer, names);
  }
  // ZONA is written last, and only when the kind's own object and fields succeeded.
  if (status == Acad::eOk && !writeText(writer, kZona, entry.m_code, entry.m_error)) status = kFieldNotWritten;
  if (status != Acad::eOk) {
    pointEntryAt(entry, entity.object());
    // With no reason text from the writer, the status's own text is used.
    if (entry.m_error.IsEmpty()) entry.m_error = acadErrorStatusText(static_cast<Acad::ErrorStatus>(status));
    errors.append(entry);
    entity.close();
    DvPrintErrorEs(static_cast<Acad::ErrorStatus>(status), _T("couldn't write entity to shape"));
    return false;
  }
  entity.close();
  // The writer's object is released only after a fully written record.
  writer.destroyObject();
  return true;
}

// The chosen folder, kept as the document's and in the settings; false when the person cancels.
bool chooseFolder(CDocData* document, CString& folder) {
  const CString initial = document->m_shapePath;
  CSelectFolder chooser(GetActiveWindow(), _T("Selezionare cartella per le shape."),
                        initial.IsEmpty() ? nullptr : initial.GetString(), kFolderBrowseFlags);
  // A cancel, a path that cannot be read and an empty path all end the command without a message.
  if (chooser.Browse() == nullptr || !chooser.GetPath(folder) || folder.IsEmpty()) return false;
  document->m_shapePath = folder;
  // The folder is kept under section "Zavotrek", key "shapePath", besides the document's copy.
  g_globVar.writeString(_T("Zavotrek"), _T("shapePath"), folder);
  return true;
}

// The first zone object of the theme, for an entry about the theme itself.
void pointEntryAtTheme(ZoneError& entry, const Tematismo& group) {
  // The first nonempty list wins in the order blocks, curves, hatches; a theme with all three
  // empty leaves the entry untouched.
  for (const auto& [ids, kind] :
       {std::pair{&group.blockRefs, _T('N')}, std::pair{&group.curves, _T('L')}, std::pair{&group.hatches, _T('P')}}) {
    if (ids->isEmpty()) continue;
    entry.m_kind = kind;
    pointEntryAtObject(entry, ids->first());
    return;
  }
}

// The themes that can name files in the folder, in order of their names; an entry for each one
// that cannot, and for each one whose files would be another's under a file system that ignores case.
std::vector<CString> exportableThemes(const Tematismi& themes, LPCTSTR folder, AcArray<ZoneError>& errors) {
  std::vector<CString> names;
  for (const Tematismi::CPair* theme = themes.PGetFirstAssoc(); theme != nullptr; theme = themes.PGetNextAssoc(theme)) {
    names.push_back(theme->key);
  }
  // The sort is case-sensitive and gives a fixed order: of two themes with the same file key, the
  // one sorted first keeps the files and the later one gets the entry, e.g. "ACQUA" before
  // "Acqua".
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  std::vector<CString> exportable;
  CMapStringToString owners;  // file key -> the theme that has it
  for (const CString& name : names) {
    // A theme with its own fault gets that entry and is not compared for clashes.
    CString fault = ShapeThemeFault(folder, name);
    CString owner;
    if (fault.IsEmpty() && owners.Lookup(ShapeThemeFileKey(name), owner)) {
      fault.Format(_T("i tematismi \"%s\" e \"%s\" darebbero gli stessi shapefile"), owner.GetString(),
                   name.GetString());
    }
    if (fault.IsEmpty()) {
      owners.SetAt(ShapeThemeFileKey(name), name);
      exportable.push_back(name);
      continue;
    }
    ZoneError entry;
    // The name came from the map itself, so PLookup finds it.
    pointEntryAtTheme(entry, themes.PLookup(name)->value);
    appendError(errors, entry, fault);
  }
  return exportable;
}

}  // namespace

bool addAttributeFields(const AcDbBlockReference* reference, bool required, ShapeWriter& writer, ShapeFieldNames& names,
                        ZoneError& entry, AcArray<ZoneError>& errors) {
  // Entries about blank attributes are shown at this block.
  pointEntryAt(entry, reference);
  CMapStringToString prompts;
  // The attribute definitions are read only at the first blank required attribute, and at most
  // once per block.
  bool promptsRead = false;
  const std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  if (!attributes) return true;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      // An attribute that cannot be opened is skipped here; writeAttributeValues stops at it
      // later.
      continue;
    }
    if (required && isBlankText(attribute->textStringConst())) {
      if (!promptsRead) DvGetAttDefMap(reference->blockTableRecord(), prompts);
      promptsRead = true;
      checkAttributeNotBlank(attribute.object(), prompts, entry, errors);
    }
    bool isNew = false;
    // A tag already met in any earlier block of the set is not new and is not declared again; e.g.
    // two blocks with tag NOTE share one field.
    const CStringA field = names.fieldOf(attribute->tagConst(), isNew);
    if (isNew && writer.addStringField(field, kTextWidth) < 0) return false;
  }
  return true;
}

int writeAttributeValues(const AcDbBlockReference* reference, ShapeWriter& writer, const ShapeFieldNames& names,
                         CString& errorText) {
  return forEachAttribute(reference, [&](const AcDbAttribute* attribute) {
    CStringA field;
    // A tag has no field only if the first pass never met it.
    if (!names.lookup(attribute->tagConst(), field)) {
      errorText.Format(_T("l'attributo %s non ha un campo"), attribute->tagConst());
      return kFieldNotWritten;
    }
    return writeText(writer, field, attribute->textStringConst(), errorText) ? 0 : kFieldNotWritten;
  });
}

int writePointRecord(const AcDbBlockReference* reference, CString& errorText, ShapeWriter& writer,
                     const ShapeFieldNames& names) {
  CString blockName;
  // The block name is read before any object is made, so a failure here leaves nothing half
  // written.
  const Acad::ErrorStatus named = DvGetBlockName(reference->blockTableRecord(), blockName);
  if (named != Acad::eOk) {
    errorText = _T("couldn't get block name");
    DvPrintErrorEs(named, errorText);
    return named;
  }
  const AcGePoint3d position = reference->position();
  if (!writer.createSimpleObject(1, &position.x, &position.y, nullptr)) return kObjectNotMade;
  if (writer.writeObject(-1) < 0) return kObjectNotWritten;
  // NOMEBLOCCO and then the attribute fields are written; writeZone adds ZONA afterwards.
  if (!writeText(writer, kNomeBlocco, blockName, errorText)) return kFieldNotWritten;
  return writeAttributeValues(reference, writer, names, errorText);
}

int writeLineRecord(AcDbEntity* curve, CString& errorText, ShapeWriter& writer) {
  DvCurveIterator iterator;
  if (!iterator.start(curve)) {
    DvPrintErrorEs(iterator.status, _T("couldn't start iterator"));
    return iterator.status;
  }
  AcGePoint2dArray points(0, 8);
  bool wrapped = false;
  // The walk stops when no vertex is left or when a closed curve comes back to its start
  // (wrapped).
  while (iterator.next(wrapped) && !wrapped) {
    // A single arc segment rejects the whole curve, since only straight vertices are kept.
    if (iterator.bulge != 0.0) {
      errorText = _T("polilinee curve non supportate");
      acedPrompt(_T("*** Errore: Polilinee curve non supportate!\n"));
      return Acad::eNotApplicable;
    }
    points.append(AcGePoint2d(iterator.point.x, iterator.point.y));
  }
  // A vertex that could not be read ends the walk early; the line would lose it.
  if (!wrapped && iterator.status != Acad::eEndOfObject) return iterator.status;
  if (points.length() < 2) {
    errorText = _T("curva non valida (meno di due vertici)");
    acedPrompt(_T("*** ATTENZIONE: curva non valida (meno di due vertici)\n"));
    return Acad::eInvalidInput;
  }
  // A closed curve gets its first point again as the closing point unless it is already there;
  // e.g. a closed rectangle of 4 vertices becomes 5 points.
  if (wrapped && points.length() > 2 && !points.last().isEqualTo(points.first())) points.append(points.first());
  if (!writer.createObjectFrom2dArray(-1, 0, nullptr, nullptr, points)) return kObjectNotMade;
  if (writer.writeObject(-1) < 0) return kObjectNotWritten;
  // The linetype name belongs to the caller and is freed with acutDelString once written; a null
  // name is written as empty text.
  ACHAR* linetype = curve->linetype();
  const bool written = writeText(writer, kTipoLinea, linetype != nullptr ? linetype : _T(""), errorText);
  acutDelString(linetype);
  return written ? 0 : kFieldNotWritten;
}

int writePolygonRecord(const AcDbHatch* hatch, AcDbObjectId centroidId, CString& errorText, ShapeWriter& writer,
                       const ShapeFieldNames& names) {
  HatchPolygon polygon;
  const int built = polygon.build(hatch, errorText);
  // A polygon that cannot be built returns the build's own status, with errorText set by build.
  if (built != HatchPolygon::kBuilt) return built;
  if (hasDegenerateRing(polygon)) {
    errorText = _T("contorno con meno di tre vertici");
    return Acad::eInvalidInput;
  }
  // The rings are oriented before the shape is made from them.
  polygon.orient();
  if (!polygon.toShape(writer)) return kObjectNotMade;
  if (writer.writeObject(-1) < 0) return kObjectNotWritten;
  if (!writeNumber(writer, kArea, polygon.area(), errorText) ||
      !writeNumber(writer, kPerimeter, polygon.perimeter(), errorText)) {
    return kFieldNotWritten;
  }
  // Without a centroid, CX, CY and the attribute fields stay unwritten.
  if (centroidId.isNull()) return 0;

  AcDbObjectPointer<AcDbBlockReference> centroid(centroidId, AcDb::kForRead);
  if (centroid.openStatus() != Acad::eOk) {
    DvPrintErrorEs(centroid.openStatus(), _T("couldn't open centroid"));
    return centroid.openStatus();
  }
  const AcGePoint3d position = centroid->position();
  if (!writeNumber(writer, kCx, position.x, errorText) || !writeNumber(writer, kCy, position.y, errorText)) {
    return kFieldNotWritten;
  }
  return writeAttributeValues(centroid.object(), writer, names, errorText);
}

bool writeThemeShape(const ShapeSetPlacement& placement, LPCTSTR folder, LPCTSTR theme, int shapeType,
                     const AcArray<AcDbObjectId>& ids, const DatiZone& zones, CStringArray& shapeFiles,
                     AcArray<ZoneError>& errors) {
  const ShapeSetKind* kind = setKindOf(shapeType);
  if (kind == nullptr) {
    acutPrintf(_T("*** unsupported shape type #%d\n"), shapeType);
    return false;
  }
  CString basePath(folder);
  DvPathAppend(basePath, CString(theme) + kind->suffix);
  // The first zone object locates entries about the set; it is null when the list is empty.
  const AcDbObjectId first = ids.isEmpty() ? AcDbObjectId::kNull : ids.first();
  ShapeWriter writer;
  // Files are created at the placement's write path for this base, while shapeFiles receives the
  // final base path.
  if (!writer.open(placement.writeBase(basePath), shapeType)) {
    appendSetError(errors, kind->kind, withReason(_T("impossibile creare lo shapefile \"%s\""), writer), basePath,
                   first);
    writer.close();
    return false;
  }
  acutPrintf(_T("Shape file: %s\n"), basePath.GetString());
  shapeFiles.Add(basePath);
  ShapeFieldNames names = fieldNamesFor(shapeType);
  // The fixed fields are declared before the first pass declares the attribute fields, so they
  // come first in every set.
  if (!declareFixedFields(writer, shapeType)) {
    appendSetError(errors, kind->kind, _T("impossibile dichiarare i campi dello shapefile \"%s\""), basePath, first);
    return false;
  }

  AcDbObjectIdArray centroids;
  // Only polygon sets keep centroids, one slot per zone object in the order of ids.
  centroids.setLogicalLength(shapeType == SHPT_POLYGON ? ids.length() : 0);
  ZoneError entry;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObjectId centroid;
    const bool goOn = prepareZone(ids[i], zones, writer, names, centroid, entry, errors);
    // The centroid is stored even when the pass ends, since the slot is filled either way.
    if (shapeType == SHPT_POLYGON) centroids[i] = centroid;
    if (!goOn) break;
  }
  // errors is shared by every set of the run, so after any entry, here or in an earlier set, later
  // sets only run their first pass and gather their own entries.
  if (!errors.isEmpty()) return false;

  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObjectId centroid = shapeType == SHPT_POLYGON ? centroids[i] : AcDbObjectId::kNull;
    // The second pass stops at the first record that fails.
    if (!writeZone(ids[i], centroid, zones, writer, names, entry, errors)) return false;
  }
  // A failed close is reported with the system's reason, like a failed open.
  if (!writer.close()) {
    appendSetError(errors, kind->kind, withReason(_T("scrittura dello shapefile \"%s\" non riuscita"), writer),
                   basePath, first);
    return false;
  }
  return true;
}

void WriteShape() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  // Results of an earlier run are cleared first, so a run that stops leaves no old list of files.
  document->m_shapeFiles.RemoveAll();
  document->m_errors.removeAll();

  Tematismi themes;
  // A table that cannot be loaded ends the command without the error list.
  if (!themes.load(document->m_tableName)) return;
  if (!themes.scan(document->m_errors)) {
    ShowErrors();
    return;
  }
  CString folder;
  if (!chooseFolder(document, folder)) return;

  ShapeSetPlacement placement;
  CString failedPath;
  // The folder is taken for this run, waiting up to g_shapeFolderWaitMs; failedPath names what
  // could not be prepared.
  const DWORD taken = placement.begin(folder, g_shapeFolderWaitMs, failedPath);
  if (taken == ERROR_LOCK_VIOLATION) {
    // A folder in use by another export gets only a message on the command line, not an entry.
    acutPrintf(_T("La cartella %s è in uso da un'altra esportazione.\n"), folder.GetString());
    return;
  }
  if (taken != ERROR_SUCCESS) {
    appendFileError(document->m_errors, _T("impossibile preparare la cartella \"%s\": %s"), failedPath, taken);
    ShowErrors();
    return;
  }
  CStringArray written;
  for (const CString& name : exportableThemes(themes, folder, document->m_errors)) {
    const Tematismo& group = themes.PLookup(name)->value;
    for (const auto& [ids, shapeType] : {std::pair{&group.blockRefs, SHPT_POINT}, std::pair{&group.curves, SHPT_ARC},
                                         std::pair{&group.hatches, SHPT_POLYGON}}) {
      if (ids->isEmpty()) continue;
      // The result is not needed here, since every failure is already an entry in m_errors.
      writeThemeShape(placement, folder, name, shapeType, *ids, themes.datiZone, written, document->m_errors);
    }
  }
  if (document->m_errors.isEmpty()) {
    // Nothing is moved into place unless every set was written without an entry.
    const DWORD placed = placement.place(written, failedPath);
    if (placed != ERROR_SUCCESS) {
      appendFileError(document->m_errors, _T("impossibile sostituire \"%s\": %s"), failedPath, placed);
    }
  }
  if (!document->m_errors.isEmpty()) {
    // Any entry, including a failed placement, discards the run's files.
    placement.discard();
    ShowErrors();
    return;
  }
  // The list of files is kept only after a complete export.
  document->m_shapeFiles.Copy(written);
}
