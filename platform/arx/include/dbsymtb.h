// Symbol tables and their records: blocks, layers, linetypes, text styles, views, UCSs and
// registered applications. A table finds its records by name without regard to case; erased
// records are found only when asked for. Names are checked as acdbSNValid does (block names may
// also start with '*': "*Model_Space", "*Paper_Space", anonymous blocks).
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbmain.h"
#include "duvrak/SharedIdList.h"
#include "gepnt2d.h"

class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;
class AcDbSortentsTable;

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

  ~AcDbSymbolTableRecord() override;

  // A copy of the name, freed by the caller with acutDelString.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  // The record's own text, valid until the name changes.
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  // eInvalidSymbolName for an invalid name, eDuplicateRecordName when another record of the
  // table has it.
  Acad::ErrorStatus setName(const ACHAR* name);
  // The name of an externally referenced symbol ("Xref|Name").
  bool isDependent() const;
  // Platform extension: the name of a record that depends on an external reference, as a drawing
  // gives it ("Xref|Name", every part a valid name), which setName refuses. eInvalidSymbolName for
  // a name without "|" or with a part that is not valid.
  Acad::ErrorStatus setDependentName(const ACHAR* name);

  // Platform extension: the name as it is.
  const std::wstring& nameText() const { return mName; }

 protected:
  AcDbSymbolTableRecord();
  AcDbSymbolTableRecord(const AcDbSymbolTableRecord& other);
  AcDbSymbolTableRecord& operator=(const AcDbSymbolTableRecord& other);

  // Whether the record may take the name; block records also take names starting with '*'.
  virtual bool isValidName(std::wstring_view name) const;

 private:
  Acad::ErrorStatus rename(const ACHAR* name);
  // Tells the owning table that the name changed from `oldName`.
  Acad::ErrorStatus noteRenamed(const std::wstring& oldName);

  std::wstring mName;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

  ~AcDbSymbolTable() override;

  // eKeyNotFound when no record (no erased one unless asked for) has the name.
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErased = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErased = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId recordId) const;

  // Adds a new record (it stays open for write; close it). eDuplicateRecordName when a record has
  // its name, eInvalidSymbolName for a record without a valid name, eWrongObjectType for a record
  // of another table, eNoDatabase when the table is not in a database.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);

  // A new iterator (the caller deletes it) over the records in the order they were added.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

  // Platform extensions: the records in order, and the look-up without an open (for the database's
  // own bookkeeping).
  duvrak::db::EntityIdView recordIds() const { return mRecords.view(); }
  AcDbObjectId findRecord(std::wstring_view name, bool includeErased = false) const;

 protected:
  AcDbSymbolTable();
  AcDbSymbolTable(const AcDbSymbolTable& other);
  AcDbSymbolTable& operator=(const AcDbSymbolTable& other);

  // The class of the table's records.
  virtual AcRxClass* recordClass() const = 0;

  template <class Record>
  Acad::ErrorStatus getTypedRecord(const ACHAR* name, Record*& record, AcDb::OpenMode mode, bool openErased) const {
    AcDbSymbolTableRecord* found = nullptr;
    const Acad::ErrorStatus status = getAt(name, found, mode, openErased);
    record = static_cast<Record*>(found);
    return status;
  }

 private:
  friend class AcDbSymbolTableRecord;

  Acad::ErrorStatus renameRecord(AcDbObjectId recordId, const std::wstring& oldName, const std::wstring& newName);

  // A record listed under a name, at its place in the list of records.
  struct IndexEntry {
    AcDbObjectId id;
    std::size_t position;
  };
  using RecordIndex = std::unordered_map<std::wstring, std::vector<IndexEntry>>;  // by upper-case name

  // Whether the entry is a record of this table (at its place) that has the name of `key` now.
  bool holds(const IndexEntry& entry, const std::wstring& key) const;

  // Both shared with the table's copies (the before-images kept for cancel and undo), so that a
  // copy costs nothing whatever the table's size. The index only grows: it lists each record
  // under every name it had, and a look-up takes only the entries the table holds now.
  duvrak::db::SharedIdList mRecords;
  std::shared_ptr<RecordIndex> mIndex = std::make_shared<RecordIndex>();
};

class AcDbSymbolTableIterator {
 public:
  virtual ~AcDbSymbolTableIterator();
  AcDbSymbolTableIterator(const AcDbSymbolTableIterator&) = delete;
  AcDbSymbolTableIterator& operator=(const AcDbSymbolTableIterator&) = delete;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& recordId) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode, bool openErased = false) const;
  // eInvalidInput when the record is not the table's.
  Acad::ErrorStatus seek(AcDbObjectId recordId);

 protected:
  AcDbSymbolTableIterator(AcDbObjectId tableId, bool atBeginning, bool skipDeleted);

 private:
  friend class AcDbSymbolTable;

  duvrak::db::EntityIdView records() const;
  void skipErased(bool forward);

  AcDbObjectId mTableId;
  std::ptrdiff_t mPosition = 0;
};

namespace duvrak::db {

// A table whose records are of class Record, with its typed look-up and iterator.
template <class Record, class Iterator>
class TypedSymbolTable : public AcDbSymbolTable {
 public:
  using AcDbSymbolTable::getAt;
  using AcDbSymbolTable::newIterator;

  Acad::ErrorStatus getAt(const ACHAR* name, Record*& record, AcDb::OpenMode mode, bool openErased = false) const {
    return getTypedRecord(name, record, mode, openErased);
  }
  Acad::ErrorStatus newIterator(Iterator*& iterator, bool atBeginning = true, bool skipDeleted = true) const {
    assertReadEnabled();
    iterator = new Iterator(objectId(), atBeginning, skipDeleted);
    return Acad::eOk;
  }

 protected:
  AcRxClass* recordClass() const override { return Record::desc(); }
};

// An iterator over a table whose records are of class Record.
template <class Record>
class TypedSymbolTableIterator : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::getRecord;

  TypedSymbolTableIterator(AcDbObjectId tableId, bool atBeginning, bool skipDeleted)
      : AcDbSymbolTableIterator(tableId, atBeginning, skipDeleted) {}

  Acad::ErrorStatus getRecord(Record*& record, AcDb::OpenMode mode, bool openErased = false) const {
    AcDbSymbolTableRecord* found = nullptr;
    const Acad::ErrorStatus status = getRecord(found, mode, openErased);
    record = static_cast<Record*>(found);
    return status;
  }
};

}  // namespace duvrak::db

// ---- Blocks ----

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  DUVRAK_DB_COPYABLE(AcDbBlockTableRecord)

  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // Adds a new entity to the database and to this block (open for write, resident); the entity
  // stays open for write. eNoDatabase for a block not in a database, eAlreadyInDb for a resident
  // entity, eNullEntityPointer for null.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);

  // A new iterator (the caller deletes it) over the entities in the order they were added.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  // Some entity of the block, not erased, is an attribute definition.
  bool hasAttributeDefinitions() const;
  // "*Model_Space" or a "*Paper_Space..." block.
  bool isLayout() const;
  // A block with a name starting with '*' that is no layout ("*U3", "*D7").
  bool isAnonymous() const;
  bool isFromExternalReference() const { return !mPathName.empty(); }
  Acad::ErrorStatus pathName(const ACHAR*& path) const;
  Acad::ErrorStatus setPathName(const ACHAR* path);
  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  Acad::ErrorStatus comments(const ACHAR*& text) const;
  Acad::ErrorStatus setComments(const ACHAR* text);

  // The block's draw-order table, the "ACAD_SORTENTS" entry of its extension dictionary, made
  // (with the dictionary) when missing and `createIfNecessary`; eKeyNotFound when missing
  // otherwise. Making it needs the block open (for read or write) and in a database.
  Acad::ErrorStatus getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode, bool createIfNecessary = true);

  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

  // Platform extension: the entities in the order they were added, erased ones included.
  duvrak::db::EntityIdView entityIds() const { return mEntities.view(); }

 protected:
  bool isValidName(std::wstring_view name) const override;

 private:
  // Shared with the record's copies (the before-images kept for cancel and undo): a copy costs
  // nothing whatever the block's size.
  duvrak::db::SharedIdList mEntities;
  std::wstring mPathName;
  std::wstring mComments;
  AcGePoint3d mOrigin;
};

class AcDbBlockTableRecordIterator {
 public:
  ~AcDbBlockTableRecordIterator();
  AcDbBlockTableRecordIterator(const AcDbBlockTableRecordIterator&) = delete;
  AcDbBlockTableRecordIterator& operator=(const AcDbBlockTableRecordIterator&) = delete;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErased = false) const;
  // eInvalidInput when the entity is not the block's.
  Acad::ErrorStatus seek(AcDbObjectId entityId);

 private:
  friend class AcDbBlockTableRecord;
  AcDbBlockTableRecordIterator(AcDbObjectId blockId, bool atBeginning, bool skipDeleted);

  duvrak::db::EntityIdView entities() const;
  void skipErased(bool forward);

  AcDbObjectId mBlockId;
  std::ptrdiff_t mPosition = 0;
};

class AcDbBlockTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbBlockTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbBlockTable : public duvrak::db::TypedSymbolTable<AcDbBlockTableRecord, AcDbBlockTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  DUVRAK_DB_COPYABLE(AcDbBlockTable)
  AcDbBlockTable();
  ~AcDbBlockTable() override;
};

// ---- Layers ----

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  DUVRAK_DB_COPYABLE(AcDbLayerTableRecord)

  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;

  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  Acad::ErrorStatus setIsPlottable(bool plottable);
  // The layer's colour (white, index 7, for a new layer); setColor refuses ByLayer and ByBlock
  // with eInvalidInput.
  AcCmColor color() const;
  Acad::ErrorStatus setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const;
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId linetypeId);
  AcDb::LineWeight lineWeight() const;
  // eInvalidLineWeight for ByLayer and ByBlock.
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  const ACHAR* description() const;
  Acad::ErrorStatus setDescription(const ACHAR* text);

 private:
  bool mOff = false;
  bool mFrozen = false;
  bool mLocked = false;
  bool mPlottable = true;
  AcCmColor mColor;
  AcDbObjectId mLinetypeId;
  AcDb::LineWeight mLineWeight = AcDb::kLnWtByLwDefault;
  std::wstring mDescription;
};

class AcDbLayerTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbLayerTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbLayerTable : public duvrak::db::TypedSymbolTable<AcDbLayerTableRecord, AcDbLayerTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  DUVRAK_DB_COPYABLE(AcDbLayerTable)
  AcDbLayerTable();
  ~AcDbLayerTable() override;
};

// ---- Linetypes ----

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  DUVRAK_DB_COPYABLE(AcDbLinetypeTableRecord)

  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;

  // The description ("__ __ __").
  Acad::ErrorStatus comments(const ACHAR*& text) const;
  Acad::ErrorStatus setComments(const ACHAR* text);
  Acad::ErrorStatus asciiDescription(const ACHAR*& text) const { return comments(text); }
  Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }

  // The length of one repetition of the pattern.
  double patternLength() const;
  Acad::ErrorStatus setPatternLength(double length);
  // The dashes: positive lengths are drawn, negative ones are gaps, zero a dot.
  int numDashes() const;
  // eInvalidInput for a negative count; new dashes have length 0.
  Acad::ErrorStatus setNumDashes(int count);
  double dashLengthAt(int index) const;                         // 0 outside the dashes
  Acad::ErrorStatus setDashLengthAt(int index, double length);  // eInvalidIndex outside
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);

 private:
  std::wstring mComments;
  double mPatternLength = 0.0;
  std::vector<double> mDashes;
  bool mScaledToFit = false;
};

class AcDbLinetypeTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbLinetypeTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbLinetypeTable : public duvrak::db::TypedSymbolTable<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
  DUVRAK_DB_COPYABLE(AcDbLinetypeTable)
  AcDbLinetypeTable();
  ~AcDbLinetypeTable() override;
};

// ---- Text styles ----

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  DUVRAK_DB_COPYABLE(AcDbTextStyleTableRecord)

  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;

  // The font file ("txt.shx", "arial.ttf").
  Acad::ErrorStatus fileName(const ACHAR*& name) const;
  Acad::ErrorStatus setFileName(const ACHAR* name);
  Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
  Acad::ErrorStatus setBigFontFileName(const ACHAR* name);
  // A TrueType font by typeface; eInvalidInput for a null or empty typeface. The typeface is a copy
  // freed by the caller with acutDelString (null when the style uses a font file).
  Acad::ErrorStatus setFont(const ACHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  Acad::ErrorStatus font(ACHAR*& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  // The fixed height (0: asked for each text); eInvalidInput when negative.
  double textSize() const;
  Acad::ErrorStatus setTextSize(double size);
  // The width factor; eInvalidInput when not positive.
  double xScale() const;
  Acad::ErrorStatus setXScale(double scale);
  // Radians, within (-85, 85) degrees; eInvalidInput otherwise.
  double obliquingAngle() const;
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const;
  Acad::ErrorStatus setPriorSize(double size);
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  bool isVertical() const;
  void setIsVertical(bool vertical);

 private:
  std::wstring mFileName;
  std::wstring mBigFontFileName;
  std::wstring mTypeface;
  bool mBold = false;
  bool mItalic = false;
  int mCharset = 0;
  int mPitchAndFamily = 0;
  double mTextSize = 0.0;
  double mXScale = 1.0;
  double mObliquingAngle = 0.0;
  double mPriorSize = 2.5;
  bool mShapeFile = false;
  bool mVertical = false;
};

class AcDbTextStyleTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbTextStyleTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbTextStyleTable : public duvrak::db::TypedSymbolTable<AcDbTextStyleTableRecord, AcDbTextStyleTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
  DUVRAK_DB_COPYABLE(AcDbTextStyleTable)
  AcDbTextStyleTable();
  ~AcDbTextStyleTable() override;
};

// ---- Views ----

class AcDbViewTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
  DUVRAK_DB_COPYABLE(AcDbViewTableRecord)

  AcDbViewTableRecord();
  ~AcDbViewTableRecord() override;

  AcGePoint2d centerPoint() const;
  void setCenterPoint(const AcGePoint2d& center);
  double height() const;
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  AcGePoint3d target() const;
  void setTarget(const AcGePoint3d& target);
  AcGeVector3d viewDirection() const;
  void setViewDirection(const AcGeVector3d& direction);
  double viewTwist() const;
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool enabled);
  bool frontClipEnabled() const;
  void setFrontClipEnabled(bool enabled);
  bool backClipEnabled() const;
  void setBackClipEnabled(bool enabled);
  bool frontClipAtEye() const;
  void setFrontClipAtEye(bool atEye);
  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool paperspace);

 private:
  AcGePoint2d mCenter;
  double mHeight = 1.0;
  double mWidth = 1.0;
  AcGePoint3d mTarget;
  AcGeVector3d mDirection = AcGeVector3d::kZAxis;
  double mTwist = 0.0;
  double mLensLength = 50.0;
  double mFrontClip = 0.0;
  double mBackClip = 0.0;
  bool mPerspective = false;
  bool mFrontClipEnabled = false;
  bool mBackClipEnabled = false;
  bool mFrontClipAtEye = true;
  bool mPaperspace = false;
};

class AcDbViewTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbViewTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbViewTable : public duvrak::db::TypedSymbolTable<AcDbViewTableRecord, AcDbViewTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewTable);
  DUVRAK_DB_COPYABLE(AcDbViewTable)
  AcDbViewTable();
  ~AcDbViewTable() override;
};

// ---- User coordinate systems ----

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
  DUVRAK_DB_COPYABLE(AcDbUCSTableRecord)

  AcDbUCSTableRecord();
  ~AcDbUCSTableRecord() override;

  AcGePoint3d origin() const;
  void setOrigin(const AcGePoint3d& origin);
  AcGeVector3d xAxis() const;
  void setXAxis(const AcGeVector3d& axis);
  AcGeVector3d yAxis() const;
  void setYAxis(const AcGeVector3d& axis);

 private:
  AcGePoint3d mOrigin;
  AcGeVector3d mXAxis = AcGeVector3d::kXAxis;
  AcGeVector3d mYAxis = AcGeVector3d::kYAxis;
};

class AcDbUCSTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbUCSTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbUCSTable : public duvrak::db::TypedSymbolTable<AcDbUCSTableRecord, AcDbUCSTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbUCSTable);
  DUVRAK_DB_COPYABLE(AcDbUCSTable)
  AcDbUCSTable();
  ~AcDbUCSTable() override;
};

// ---- Registered applications ----

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  DUVRAK_DB_COPYABLE(AcDbRegAppTableRecord)

  AcDbRegAppTableRecord();
  ~AcDbRegAppTableRecord() override;
};

class AcDbRegAppTableIterator : public duvrak::db::TypedSymbolTableIterator<AcDbRegAppTableRecord> {
 public:
  using TypedSymbolTableIterator::TypedSymbolTableIterator;
};

class AcDbRegAppTable : public duvrak::db::TypedSymbolTable<AcDbRegAppTableRecord, AcDbRegAppTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
  DUVRAK_DB_COPYABLE(AcDbRegAppTable)
  AcDbRegAppTable();
  ~AcDbRegAppTable() override;
};
