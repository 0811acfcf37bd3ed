/*
 * Implements block table records: appending entities, classifying layouts and anonymous blocks by
 * name, plain text and origin properties, and the draw-order table kept in each block's extension
 * dictionary. The iterator holds only the block id and a signed position and fetches the block's
 * entity list again on every call rather than keeping a copy; running past either end makes done()
 * true, and then every accessor gives a null id or eInvalidInput.
 */
#include <algorithm>

#include "acdbutil.h"
#include "adscodes.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/CaseFold.h"
#include "duvrak/DatabaseContent.h"
#include "sorttab.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, 0, 0, 0, BLOCK_RECORD, ACAD);

namespace {

constexpr wchar_t kModelSpace[] = L"*Model_Space";
constexpr wchar_t kPaperSpacePrefix[] = L"*Paper_Space";
constexpr wchar_t kSortentsEntry[] = L"ACAD_SORTENTS";

}  // namespace

AcDbBlockTable::AcDbBlockTable() = default;
AcDbBlockTable::~AcDbBlockTable() = default;

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

bool AcDbBlockTableRecord::isValidName(std::wstring_view name) const {
  // "*Model_Space", "*Paper_Space0", "*U12": a star, then a valid name.
  if (!name.empty() && name.front() == L'*') {
    name.remove_prefix(1);
  }
  return AcDbSymbolTableRecord::isValidName(name);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId ignored;
  return appendAcDbEntity(ignored, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity) {
  if (entity == nullptr) {
    return Acad::eNullEntityPointer;
  }
  // These checks come before the write assertion, so a bad entity is refused without touching the
  // block.
  if (entity->isDatabaseResident()) {
    return Acad::eAlreadyInDb;
  }
  AcDbDatabase* db = database();
  if (db == nullptr) {
    return Acad::eNoDatabase;
  }
  assertWriteEnabled();
  // The database assigns the id; only after it accepts are the owner set and the id appended, so a
  // failed add leaves the block's list unchanged.
  const Acad::ErrorStatus status = db->addAcDbObject(entityId, entity);
  if (status != Acad::eOk) {
    return status;
  }
  entity->setOwnerId(objectId());
  mEntities.append(entityId);
  // Entities of model and paper space are also registered as main entities of the database
  // content.
  if (isLayout()) {
    db->content().addMainEntity(entityId);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  // The caller owns the new iterator and must delete it.
  iterator = new AcDbBlockTableRecordIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  const AcRxClass* definitionClass = AcDbAttributeDefinition::desc();
  const duvrak::db::EntityIdView entities = entityIds();
  // Erased and non-resident entries are ignored, so a block whose only attribute definitions were
  // erased answers false.
  return std::any_of(entities.begin(), entities.end(), [definitionClass](const AcDbObjectId& id) {
    const AcDbObject* entity = duvrak::db::residentObject(id);
    return entity != nullptr && !entity->isErased() && entity->isKindOf(definitionClass);
  });
}

bool AcDbBlockTableRecord::isLayout() const {
  const std::wstring& name = nameText();
  // Both tests ignore case; the paper space one compares just the first 12 characters, the prefix
  // without its terminator, so "*paper_space12" is a layout.
  return duvrak::equalNoCase(name, kModelSpace) ||
         duvrak::equalNoCase(std::wstring_view(name).substr(0, std::size(kPaperSpacePrefix) - 1), kPaperSpacePrefix);
}

bool AcDbBlockTableRecord::isAnonymous() const {
  // So "*U12" is anonymous while "*Model_Space" is not.
  return !nameText().empty() && nameText().front() == L'*' && !isLayout();
}

Acad::ErrorStatus AcDbBlockTableRecord::pathName(const ACHAR*& path) const {
  path = mPathName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path) {
  assertWriteEnabled();
  mPathName = path != nullptr ? path : L"";
  return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const { return mOrigin; }

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  mOrigin = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& text) const {
  text = mComments.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text) {
  assertWriteEnabled();
  mComments = text != nullptr ? text : L"";
  return Acad::eOk;
}

void AcDbBlockTableRecord::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const {
  // Appends to ownedIds without clearing what the caller already put there.
  for (const AcDbObjectId& id : entityIds()) {
    ownedIds.append(id);
  }
}

namespace {

// Makes the block's extension dictionary and its draw-order table; the block is open for write.
Acad::ErrorStatus createSortentsTable(AcDbBlockTableRecord& block) {
  // A new dictionary is made only when there is none or the existing one was erased.
  if (block.extensionDictionary().isNull() || block.extensionDictionary().isErased()) {
    const Acad::ErrorStatus status = block.createExtensionDictionary();
    if (status != Acad::eOk) {
      return status;
    }
  }
  AcDbDictionary* dictionary = nullptr;
  Acad::ErrorStatus status = acdbOpenObject(dictionary, block.extensionDictionary(), AcDb::kForWrite);
  if (status != Acad::eOk) {
    return status;
  }
  auto table = std::make_unique<AcDbSortentsTable>();
  table->setBlockId(block.objectId());
  AcDbObjectId tableId;
  status = dictionary->setAt(kSortentsEntry, table.get(), tableId);
  // On success the table belongs to the dictionary and is closed here; on failure the unique_ptr
  // deletes it.
  if (status == Acad::eOk) {
    table.release()->close();
  }
  // Closed whether or not setAt succeeded; setAt's status is what the caller sees.
  dictionary->close();
  return status;
}

}  // namespace

Acad::ErrorStatus AcDbBlockTableRecord::getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode,
                                                         bool createIfNecessary) {
  table = nullptr;
  if (!isDatabaseResident()) {
    return Acad::eNoDatabase;
  }
  assertReadEnabled();
  AcDbObjectId tableId;
  const auto* dictionary = AcDbDictionary::cast(duvrak::db::residentObject(extensionDictionary()));
  if (dictionary != nullptr && !dictionary->isErased()) {
    duvrak::db::InternalReadScope reading;
    // A missing entry leaves tableId null, and that, not getAt's status, is what the code below
    // tests.
    dictionary->getAt(kSortentsEntry, tableId);
  }
  if (tableId.isNull()) {
    if (!createIfNecessary) {
      return Acad::eKeyNotFound;
    }
    // Made on demand: a block open for read is upgraded for the while.
    const bool wasWriteEnabled = isWriteEnabled();
    // A block open for read is upgraded, the table made, then downgraded again even when creation
    // failed, so the caller's open mode is kept.
    if (!wasWriteEnabled) {
      const Acad::ErrorStatus status = upgradeOpen();
      if (status != Acad::eOk) {
        return status;
      }
    }
    const Acad::ErrorStatus status = createSortentsTable(*this);
    if (!wasWriteEnabled) {
      downgradeOpen();
    }
    if (status != Acad::eOk) {
      return status;
    }
    // The second look passes false for createIfNecessary, so a table that still cannot be found
    // gives eKeyNotFound instead of another attempt.
    return getSortentsTable(table, mode, false);
  }
  return acdbOpenObject(table, tableId, mode);
}

// ---- Iterator over a block's entities ----

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId blockId, bool atBeginning, bool skipDeleted)
    : mBlockId(blockId) {
  start(atBeginning, skipDeleted);
}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

duvrak::db::EntityIdView AcDbBlockTableRecordIterator::entities() const {
  const auto* block = AcDbBlockTableRecord::cast(duvrak::db::residentObject(mBlockId));
  return block != nullptr ? block->entityIds() : duvrak::db::EntityIdView();
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  const auto count = static_cast<std::ptrdiff_t>(entities().size());
  // Starting at the end gives count - 1, which is -1 for an empty block, so done() is true at
  // once.
  mPosition = atBeginning ? 0 : count - 1;
  if (skipDeleted) {
    skipErased(atBeginning);
  }
}

bool AcDbBlockTableRecordIterator::done() const {
  return mPosition < 0 || mPosition >= static_cast<std::ptrdiff_t>(entities().size());
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  // A finished iterator does not move, so stepping past an end again keeps it just outside the
  // list.
  if (done()) {
    return;
  }
  mPosition += forward ? 1 : -1;
  if (skipDeleted) {
    skipErased(forward);
  }
}

void AcDbBlockTableRecordIterator::skipErased(bool forward) {
  // Erased entries are passed over in the direction of travel until a live one or an end is
  // reached.
  while (!done() && entities()[static_cast<std::size_t>(mPosition)].isErased()) {
    mPosition += forward ? 1 : -1;
  }
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const {
  entityId = objectId();
  return entityId.isNull() ? Acad::eInvalidInput : Acad::eOk;
}

AcDbObjectId AcDbBlockTableRecordIterator::objectId() const {
  return done() ? AcDbObjectId() : entities()[static_cast<std::size_t>(mPosition)];
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  const AcDbObjectId id = objectId();
  return id.isNull() ? Acad::eInvalidInput : acdbOpenAcDbEntity(entity, id, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId entityId) {
  const duvrak::db::EntityIdView ids = entities();
  if (entityId.isNull()) {
    return Acad::eInvalidInput;
  }
  // Seeking does not check erasure: it lands on the id even when erased, and an id this block does
  // not hold is refused without moving.
  const auto found = std::find(ids.begin(), ids.end(), entityId);
  if (found == ids.end()) {
    return Acad::eInvalidInput;
  }
  mPosition = static_cast<std::ptrdiff_t>(found.position());
  return Acad::eOk;
}
