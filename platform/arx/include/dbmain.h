// The drawing database: objects, entities and the database that owns them.
//
// Every object added to a database lives in a slot of it (its AcDbObjectId) and belongs to the
// database from then on: closing an object never deletes it, an erased object stays in its slot,
// flagged, until the database is destroyed. An object not yet added ("new") belongs to whoever made
// it; it can be changed freely and is deleted by its maker.
//
// A resident object is used between an open (acdbOpenObject & co.) and its close(): opened for read
// by any number of readers, or for write by one, never both; an erased object opens only when asked
// for (openErased). Every change goes through assertWriteEnabled() first: the one place where the
// database learns that an object is about to change.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdAChar.h"
#include "acadstrc.h"
#include "acdb.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbextents.h"
#include "dbid.h"
#include "duvrak/ResultBufferValue.h"
#include "duvrak/XDataBlock.h"
#include "gemat3d.h"
#include "gepnt3d.h"
#include "gevec3d.h"
#include "rxobject.h"
#include "share.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbRegAppTable;
class AcDbSymbolTable;
class AcDbDictionary;

namespace duvrak::db {
class DatabaseObserver;
class TransformedExtents;
class DatabaseContent;
class SpatialIndex;
class UndoJournal;
struct ObjectStateAccess;
}  // namespace duvrak::db

class AcDbIdMapping;

// Declares the copy of a concrete class's data (see AcDbObject::cloneData); put it among the public
// members of every concrete class of the database.
#define DUVRAK_DB_COPYABLE(CLASS_NAME)                         \
  std::unique_ptr<AcDbObject> cloneData() const override {     \
    return std::unique_ptr<AcDbObject>(new CLASS_NAME(*this)); \
  }                                                            \
  void restoreData(const AcDbObject& source) override { *this = static_cast<const CLASS_NAME&>(source); }

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);

  ~AcDbObject() override;

  // Identity: null id, owner and database while the object is new.
  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return mOwnerId; }
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
  AcDbDatabase* database() const;
  void getAcDbHandle(AcDbHandle& handle) const;

  // Open state. A new object is always read- and write-enabled.
  bool isDatabaseResident() const { return mSlot != nullptr; }
  bool isNewObject() const { return mSlot == nullptr; }
  bool isErased() const { return mErased; }
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  // Changed through assertWriteEnabled since the open.
  bool isModified() const { return mModified; }

  // Ends one open (the last reader's, or the writer's). eOk also for a new object, which stays
  // its maker's to delete.
  Acad::ErrorStatus close();
  // Ends an open as close() does; later the changes made since the open are undone.
  Acad::ErrorStatus cancel();
  // Erases (or, with false, unerases) the object and the objects it owns; needs a write open.
  // eWasErased / eWasNotErased when already so.
  Acad::ErrorStatus erase(bool eraseIt = true);
  // From read (this one reader) to write; eWasOpenForRead when other readers hold it.
  Acad::ErrorStatus upgradeOpen();
  // From write back to read.
  Acad::ErrorStatus downgradeOpen();

  // Fail hard (duvrak::db::OpenStateError) when the object is not open so: a programming error.
  void assertReadEnabled() const;
  // Called by every setter first. Notes the change for the database (later the undo journal's
  // before-image and the spatial index).
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;

  // Xdata: a new chain (caller frees it with acutRelRb) of the application's items, starting with
  // its 1001 item, or of every application's items when `regappName` is null; null when there are
  // none.
  virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
  // Replaces the Xdata of each application named by a 1001 item of the chain with the items that
  // follow it; an application with no items loses its Xdata. eRegappIdNotFound for an application
  // that the database does not register (nothing changes), eInvalidResBuf for a chain that does
  // not start with 1001 or holds a code outside 1000-1071.
  virtual Acad::ErrorStatus setXData(const resbuf* xdata);

  // The object's extension dictionary (owned by it); eAlreadyInDb when it already has one,
  // eNoDatabase for a new object.
  Acad::ErrorStatus createExtensionDictionary();
  AcDbObjectId extensionDictionary() const { return mExtensionDictionary; }
  // Erases the extension dictionary when it is empty; eContainerNotEmpty otherwise.
  Acad::ErrorStatus releaseExtensionDictionary();

  // Persistent reactors: ids of objects to be told of this one's changes, kept with the object.
  void addPersistentReactor(AcDbObjectId reactorId);
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId reactorId);
  bool hasPersistentReactor(AcDbObjectId reactorId) const;
  Acad::ErrorStatus getPersistentReactors(AcDbObjectIdArray& reactorIds) const;

  // Puts `newObject` (new, not resident) in this object's place: it takes the id, the owner, the
  // open state and, when asked, the Xdata and the extension dictionary. Returns eObjectToBeDeleted:
  // this object then is new again and the caller deletes it. eIllegalReplacement for a new object
  // or a resident replacement, eNotOpenForWrite when this object is not open for write.
  virtual Acad::ErrorStatus handOverTo(AcDbObject* newObject, bool keepXData = true, bool keepExtDict = true);

  // A copy of the object's data without its identity (id, owner, open state); DUVRAK_DB_COPYABLE
  // writes it for each concrete class.
  virtual std::unique_ptr<AcDbObject> cloneData() const = 0;
  // Takes back the data of a copy made by cloneData (of the same class), keeping the identity.
  virtual void restoreData(const AcDbObject& source) = 0;

  // The objects this one owns and that share its fate (a polyline's vertices, a reference's
  // attributes, their sequence end); none by default.
  virtual void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const;

 protected:
  AcDbObject();
  // Copies the data (Xdata, extension dictionary, reactors), never the identity.
  AcDbObject(const AcDbObject& other);
  AcDbObject& operator=(const AcDbObject& other);

  // Called when the object has just been added to a database, before it is open; entities take
  // the database's defaults for what they lack.
  virtual void objectAddedToDatabase(AcDbDatabase* database);
  // How many objects join the database with this new one (a new polyline's vertices and their
  // sequence end): the database gives them handles too.
  virtual std::size_t objectsJoiningWith() const { return 0; }

 private:
  friend class AcDbDatabase;
  friend class duvrak::db::DatabaseContent;
  friend struct duvrak::db::ObjectStateAccess;  // undo and deep clone set identity and state

  // Starts and ends a write open.
  void beginWriteOpen();
  void endWriteOpen(bool cancelled);
  // Erases or unerases an owned object with the owner.
  static Acad::ErrorStatus eraseOwned(AcDbObjectId ownedId, bool eraseIt);

  duvrak::db::ObjectSlot* mSlot = nullptr;
  AcDbObjectId mOwnerId;
  int mReadCount = 0;
  bool mWriteOpen = false;
  int mNotifyCount = 0;
  bool mErased = false;
  bool mModified = false;

  duvrak::db::XDataBlock mXData;
  AcDbObjectId mExtensionDictionary;
  // Null while the object has no persistent reactor, as most have none.
  std::unique_ptr<std::vector<AcDbObjectId>> mPersistentReactors;
};

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  ~AcDbEntity() override;

  // The block table record the entity is in (through its owners); null when none.
  AcDbObjectId blockId() const;

  // The layer; a name or id that is not a layer of the database gives eKeyNotFound. By name, a new
  // entity looks in the working database. `doSubents` carries the change to the owned entities.
  ACHAR* layer() const;  // a copy, freed by the caller with acutDelString
  AcDbObjectId layerId() const { return mLayerId; }
  Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);

  AcCmColor color() const;
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  Adesk::UInt16 colorIndex() const;
  // 0 ByBlock, 1-255, 256 ByLayer; eOutOfRange otherwise.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, bool doSubents = true);

  ACHAR* linetype() const;  // a copy, freed by the caller with acutDelString
  AcDbObjectId linetypeId() const { return mLinetypeId; }
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true);
  Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, bool doSubents = true);

  double linetypeScale() const { return mLinetypeScale; }
  // eInvalidInput for a scale that is not positive.
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  AcDb::LineWeight lineWeight() const { return mLineWeight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
  AcDb::Visibility visibility() const { return mVisibility; }
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

  // Layer, colour, linetype, linetype scale, lineweight and visibility of the other entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
  // The current layer, linetype, colour, linetype scale and lineweight of the database (the
  // working one when null and the entity is new).
  void setDatabaseDefaults();
  void setDatabaseDefaults(AcDbDatabase* database);

  // Extents in world coordinates; eInvalidExtents when the class has none.
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The entity as one whose class computes its extents under a transformation exactly; null when
  // it does not. The classes that do answer themselves, without a cast across their bases.
  virtual const duvrak::db::TransformedExtents* transformedExtents() const;
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform);

  Acad::ErrorStatus highlight();
  Acad::ErrorStatus unhighlight();
  bool isHighlighted() const { return mHighlighted; }

 protected:
  AcDbEntity();
  AcDbEntity(const AcDbEntity& other);
  AcDbEntity& operator=(const AcDbEntity& other);

  void objectAddedToDatabase(AcDbDatabase* database) override;

 private:
  // Runs `change` on this entity (write-enabled first) and, with doSubents, on each owned entity.
  template <class Change>
  Acad::ErrorStatus applyProperty(bool doSubents, Change change);

  AcDbObjectId mLayerId;
  AcDbObjectId mLinetypeId;
  AcCmEntityColor mColor;  // the colour itself: an AcCmColor adds a text to show, made when asked
  double mLinetypeScale = 1.0;
  AcDb::LineWeight mLineWeight = AcDb::kLnWtByLayer;
  AcDb::Visibility mVisibility = AcDb::kVisible;
  bool mHighlighted = false;
};

// Iterates over the owned entities of a container (a polyline's vertices), forward or backward.
// A resident container lists ids (open them to read them); a new one lists its entities, which
// entity() returns.
class AcDbObjectIterator {
 public:
  struct Entry {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;  // the container's own, for a new container
  };

  explicit AcDbObjectIterator(std::vector<Entry> entries);
  explicit AcDbObjectIterator(const AcDbObjectIdArray& ids);

  void start(bool atEnd = false);
  bool done() const;
  // Erased entries are skipped unless `skipErased` is false.
  void step(bool backwards = false, bool skipErased = true);
  AcDbObjectId objectId() const;
  // The entity of a new container's entry; null for a resident one.
  AcDbEntity* entity();
  // Positions on the entry of `id`; eInvalidInput when it is not listed.
  Acad::ErrorStatus setPosition(AcDbObjectId id);

 private:
  void skipErased(bool backwards);

  std::vector<Entry> mEntries;
  std::ptrdiff_t mPosition = 0;
};

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // With `buildDefaultDrawing` the symbol tables, their default records, model and paper space
  // and the named-objects dictionary are made; without, the database is empty (to be read into).
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Takes a new object into the database (it stays open for write; close it). eAlreadyInDb for a
  // resident object, eNullObjectPointer for null.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& objectId, AcDbObject* object);
  Acad::ErrorStatus addAcDbObject(AcDbObject* object);

  // The id of the object with this handle; eUnknownHandle when there is none.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& objectId, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 xRefId = 0);
  // The next handle the database will give.
  AcDbHandle handseed() const;

  // Drawing files (duvrak/DrawingFiles.h): reads the DXF drawing `fileName` into this database,
  // which must be empty (made without the default drawing), holding the file as `shmode` asks
  // while it is read; "<name>.dwg" is read from "<name>.dxf" beside it when no DWG exists.
  // eFileNotFound, eFileSharingViolation, eNotImplementedYet for a DWG or binary file,
  // eDxfReadAborted for a malformed one. The code page and password are not used by DXF.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shmode = _SH_DENYWR, bool allowCPConversion = false,
                                const wchar_t* password = nullptr);
  // Writes the database as the DXF file `fileName`, replaced atomically; a ".dwg" name is
  // refused with eNotImplementedYet, a file others are reading with eFileSharingViolation.
  Acad::ErrorStatus saveAs(const ACHAR* fileName);

  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode);

  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId viewTableId() const;
  AcDbObjectId UCSTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId namedObjectsDictionaryId() const;

  // Model space, paper space, and the space new entities go to (model space with TILEMODE 1).
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId currentSpaceId() const;

  // Header values.
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
  AcCmColor cecolor() const;
  Acad::ErrorStatus setCecolor(const AcCmColor& color);
  double celtscale() const;
  Acad::ErrorStatus setCeltscale(double scale);
  AcDb::LineWeight celweight() const;
  Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
  double ltscale() const;
  Acad::ErrorStatus setLtscale(double scale);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId textStyleId);
  double textsize() const;
  Acad::ErrorStatus setTextsize(double size);
  double plinewid() const;
  Acad::ErrorStatus setPlinewid(double width);
  bool tilemode() const;
  Acad::ErrorStatus setTilemode(bool tilemode);
  Adesk::Int16 lunits() const;
  Acad::ErrorStatus setLunits(Adesk::Int16 units);
  Adesk::Int16 luprec() const;
  Acad::ErrorStatus setLuprec(Adesk::Int16 precision);
  AcGePoint3d ucsorg() const;
  AcGeVector3d ucsxdir() const;
  AcGeVector3d ucsydir() const;
  // eInvalidInput when the axes are not perpendicular or one has no length.
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
  AcGePoint3d insbase() const;
  Acad::ErrorStatus setInsbase(const AcGePoint3d& base);
  AcGePoint3d extmin() const;
  AcGePoint3d extmax() const;
  Acad::ErrorStatus setExtmin(const AcGePoint3d& point);
  Acad::ErrorStatus setExtmax(const AcGePoint3d& point);
  // SORTENTS: which operations follow the draw order (bits), kept in the drawing.
  Adesk::UInt8 sortEnts() const;
  Acad::ErrorStatus setSortEnts(Adesk::UInt8 sortEnts);
  // INSUNITS: the unit of the drawing's coordinates for inserting it elsewhere (0 unitless,
  // 1 inches, 4 millimetres, 6 metres...; eOutOfRange outside 0..24).
  Adesk::Int16 insunits() const;
  Acad::ErrorStatus setInsunits(Adesk::Int16 units);
  AcDb::MeasurementValue measurement() const;
  // eOutOfRange for a value that is not a MeasurementValue.
  Acad::ErrorStatus setMeasurement(AcDb::MeasurementValue type);
  Adesk::Int16 pdmode() const;
  Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
  double pdsize() const;
  Acad::ErrorStatus setPdsize(double size);

  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId layerZero() const;

  // Loads the linetype `ltname` ("*": every one) from the linetype file `filename`, found as
  // acedFindFile finds files. eFileNotFound when there is no such file, eInvalidInput for a
  // malformed one (nothing is loaded), eUndefinedLineType when the file has no such linetype,
  // eDuplicateRecordName when the drawing has it already (kept as it is; "*" skips those).
  Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltname, const ACHAR* filename);

  // Copies the objects (each with what it owns, its Xdata and its extension dictionary) into
  // `ownerId` of this database, their own database (a block table record or a dictionary); the
  // pairs go into `idMap`. Ids inside the copied set are translated when `deferXlation` is false
  // (a later call with false translates what earlier deferred calls copied). Copied entities are
  // drawn on top. eWrongDatabase for objects of another database, eInvalidOwnerObject for an
  // owner that cannot hold them, eNotApplicable for a class that cannot be copied (nothing copied).
  Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& ownerId,
                                     AcDbIdMapping& idMap, bool deferXlation = false);
  // The same from another database into this one: layers, linetypes, text styles, blocks and
  // registered applications the objects use come along, by name (`drc`: kDrcIgnore keeps a record
  // of the same name already here, kDrcReplace replaces its data).
  Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& ownerId,
                                       AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                       bool deferXlation = false);
  // Makes the model space of `source` the block `blockName` of this database, with the records
  // and nested blocks its entities use; a block of that name is redefined (its references follow).
  // The source is left unchanged. eInvalidInput for a null source or this database,
  // eInvalidSymbolName for an invalid name, eIllegalReplacement for a layout name; nothing changes
  // on eSelfReference, when the block would refer to itself (the source refers to a block of that
  // name, directly or through other blocks), nor on eMissingSymbolTableRec, when the source refers
  // to a block that neither drawing defines.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  // Platform extensions: the engine behind the objects.
  duvrak::db::DatabaseContent& content() { return *mContent; }
  const duvrak::db::DatabaseContent& content() const { return *mContent; }
  // The index of the entities' extents, per block table record (see duvrak/SpatialIndex.h).
  duvrak::db::SpatialIndex& spatialIndex();
  // The undo journal of the database (see duvrak/UndoJournal.h).
  duvrak::db::UndoJournal& undoJournal() { return *mUndoJournal; }

 private:
  std::unique_ptr<duvrak::db::DatabaseContent> mContent;
  // Declared after the content, so it goes first, while the content it observes is still there.
  std::unique_ptr<duvrak::db::SpatialIndex> mSpatialIndex;
  // Made once the default drawing is there; also goes before the content it observes.
  std::unique_ptr<duvrak::db::UndoJournal> mUndoJournal;
};

// Opens the object of `id` (see the open rules above). eNullObjectId for the null id, eWasErased
// for an erased object unless `openErased`, eWasOpenForWrite when it is open for write (for any
// mode but notify), eWasOpenForRead when opened for write while readers hold it, eOnLockedLayer
// for a write open of an entity on a locked layer, eNotThatKindOfClass when the object is not of
// the class asked for. The pointer is null unless eOk.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

namespace duvrak::db {
// The open of acdbOpenObject for an object of class `rxClass` (or derived from it).
Acad::ErrorStatus openObjectOfClass(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                    const AcRxClass* rxClass);
}  // namespace duvrak::db

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  AcDbObject* opened = nullptr;
  const Acad::ErrorStatus status = duvrak::db::openObjectOfClass(opened, id, mode, openErased, T::desc());
  object = status == Acad::eOk ? static_cast<T*>(opened) : nullptr;
  return status;
}

// ads names: the name of a resident object for the ADS functions. eInvalidAdsName for a name
// that names no object, eNullObjectId for the null id.
Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

extern "C" {
// The last main entity of model and paper space in the working database (not erased); RTERROR
// when there is none.
int acdbEntLast(ads_name result);
// The entity after `entity` (the first one for a null pointer or a null name) in creation order
// over model and paper space, stepping through the owned entities (attributes, vertices, sequence
// end) of a reference or polyline; RTERROR at the end or for an unknown name.
int acdbEntNext(const ads_name entity, ads_name result);
// Erases the entity, or unerases an erased one; RTERROR when it cannot be opened for write.
int acdbEntDel(const ads_name entity);
// Registers the application name in the working database (RTNORM also when it is registered
// already); RTERROR for an invalid name or when there is no working database.
int acdbRegApp(const ACHAR* appName);
}  // extern "C"
