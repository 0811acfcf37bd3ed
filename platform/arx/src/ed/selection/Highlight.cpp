/*
 * Sets and reads the highlight flag on the resident entity objects, and lists the highlighted
 * entities of a database as text lines. Null and erased ids are never changed and never count as
 * highlighted.
 */
#include "Highlight.h"

#include <string>
#include <vector>

#include "dbmain.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/SelectionSets.h"
#include "duvrak/WinFormat.h"
#include "rxclass.h"

namespace duvrak::ed {

namespace {

// The entity read as it is, also while someone has it open (the highlight is no data of the
// drawing: changing it records nothing).
AcDbEntity* residentEntity(AcDbObjectId id) {
  // Null and erased ids give null, so setHighlighted returns false and isHighlighted returns false
  // for them.
  if (id.isNull() || id.isErased()) return nullptr;
  return AcDbEntity::cast(db::residentObject(id));
}

}  // namespace

bool setHighlighted(AcDbObjectId id, bool highlighted) {
  AcDbEntity* entity = residentEntity(id);
  if (entity == nullptr) return false;
  highlighted ? entity->highlight() : entity->unhighlight();
  return true;
}

bool isHighlighted(AcDbObjectId id) {
  const AcDbEntity* entity = residentEntity(id);
  return entity != nullptr && entity->isHighlighted();
}

}  // namespace duvrak::ed

std::vector<std::wstring> duvrak::highlightedEntityLines(AcDbDatabase& database) {
  std::vector<std::wstring> entries;
  // Held for the whole walk over the database's entities.
  db::InternalReadScope reading;
  // A null id asks for the first entity; a null id comes back after the last one.
  for (AcDbObjectId id = database.content().nextEntity({}); !id.isNull(); id = database.content().nextEntity(id)) {
    const AcDbEntity* entity = AcDbEntity::cast(db::residentObject(id));
    if (entity == nullptr || !entity->isHighlighted()) continue;
    const ACHAR* dxfName = entity->isA()->dxfName();
    // The DXF name is used when the class has a non-empty one, else the class name, e.g. "  2A
    // LINE".
    entries.push_back(formatWideV(L"  %s %s", id.handle().text().c_str(),
                                  dxfName != nullptr && *dxfName != 0 ? dxfName : entity->isA()->name()));
  }
  // The count line comes first, then one line per highlighted entity.
  std::vector<std::wstring> lines{formatWideV(L"Evidenziati: %d", static_cast<int>(entries.size()))};
  lines.insert(lines.end(), entries.begin(), entries.end());
  return lines;
}
