// The engine behind AcDbDatabase: the slots that own the objects, their handles, the order of the
// main entities (for acdbEntNext), the header values, the ids of the standard objects, and the
// observers told of every addition and change. The DXF reader and writer, the undo journal and the
// spatial index work through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <climits>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "dbmain.h"
#include "duvrak/ChunkedVector.h"
#include "duvrak/HandleIndex.h"

namespace duvrak::db {

// Using an object outside the open that allows it (reading it unopened, changing it while open for
// read): a programming error.
class OpenStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct ObjectSlot {
  static constexpr std::uint32_t kNoPosition = UINT32_MAX;

  AcDbDatabase* database = nullptr;
  AcDbHandle handle;
  std::unique_ptr<AcDbObject> object;
  // The state of the current write open: the object's data before its first change (for cancel
  // and the observers) and whether the open began with the object's addition.
  std::unique_ptr<AcDbObject> beforeImage;
  std::uint32_t index = 0;                         // creation order in the database
  std::uint32_t mainEntityPosition = kNoPosition;  // in the main entities, when it is one
  // Grows with every change of the object in the slot. It is only compared for equality (a cache
  // of the object is current while the count is the one it was made at), so it may wrap: only a
  // multiple of 2^32 changes between two looks would go unseen.
  std::uint32_t changes = 0;
  bool beforeImageErased = false;
  bool openedByAddition = false;
};
// Every object of a drawing has one: the plan of a municipality has over a million.
static_assert(sizeof(ObjectSlot) <= 48);

// The slots of a database in creation order, allocated 2048 at a time (96 KiB); a slot never moves,
// since the ids of its object point at it.
using ObjectSlots = ChunkedVector<ObjectSlot, 2048>;

// Told of what happens to a database's objects.
class DatabaseObserver {
 public:
  virtual ~DatabaseObserver() = default;
  // A new object has just joined the database (open for write).
  virtual void objectAppended(const AcDbObject& object);
  // An object open for write is about to change for the first time since it was opened.
  virtual void objectAboutToChange(const AcDbObject& object);
  // An object changed since its write open has been closed (or its changes cancelled).
  virtual void objectClosedAfterChange(const AcDbObject& object, bool cancelled);
};

// The header values (system variables kept in the drawing).
struct DatabaseHeader {
  AcDbObjectId clayer;
  AcDbObjectId celtype;
  AcDbObjectId textstyle;
  AcCmColor cecolor;
  double celtscale = 1.0;
  AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
  double ltscale = 1.0;
  double textsize = 2.5;
  double plinewid = 0.0;
  bool tilemode = true;
  Adesk::Int16 lunits = 2;
  Adesk::Int16 luprec = 4;
  AcGePoint3d ucsorg;
  AcGeVector3d ucsxdir = AcGeVector3d::kXAxis;
  AcGeVector3d ucsydir = AcGeVector3d::kYAxis;
  AcGePoint3d insbase;
  AcGePoint3d extmin{1e20, 1e20, 1e20};
  AcGePoint3d extmax{-1e20, -1e20, -1e20};
  Adesk::Int16 pdmode = 0;
  double pdsize = 0.0;
  Adesk::UInt8 sortents = 127;
  // A drawing read from a file that does not say is unitless and English; a new one is metric,
  // in millimetres (see the default drawing).
  Adesk::Int16 insunits = 0;
  AcDb::MeasurementValue measurement = AcDb::kEnglish;
};

// The objects every drawing has.
struct StandardObjectIds {
  AcDbObjectId blockTable;
  AcDbObjectId layerTable;
  AcDbObjectId linetypeTable;
  AcDbObjectId textStyleTable;
  AcDbObjectId viewTable;
  AcDbObjectId ucsTable;
  AcDbObjectId regAppTable;
  AcDbObjectId namedObjectsDictionary;
  AcDbObjectId modelSpace;
  AcDbObjectId paperSpace;
  AcDbObjectId layerZero;
  AcDbObjectId byLayerLinetype;
  AcDbObjectId byBlockLinetype;
  AcDbObjectId continuousLinetype;
  AcDbObjectId standardTextStyle;
};

class DatabaseContent {
 public:
  explicit DatabaseContent(AcDbDatabase& database);
  ~DatabaseContent();
  DatabaseContent(const DatabaseContent&) = delete;
  DatabaseContent& operator=(const DatabaseContent&) = delete;

  AcDbDatabase& database() const { return mDatabase; }

  // For a program that is ending: from now on a database that goes leaves its objects to the
  // process's end, which gives their memory back at once, instead of deleting them one by one
  // (for a large drawing that takes a good part of the time its read took). Objects' destructors
  // only free memory, so nothing else is lost. It cannot be undone.
  static void leaveObjectsToProcessEnd();

  // The handle no object is given: the handle seed stops there once every other one was given
  // (a seed after it would wrap to 0 and give handles again).
  static constexpr Adesk::UInt64 kLastHandle = UINT64_MAX;
  // The most objects a drawing holds: a slot keeps its creation index and its position among the
  // main entities in 32 bits (a position is below the count of objects, so never kNoPosition).
  static constexpr std::size_t kMostObjects = UINT32_MAX;

  // A slot for a new object with the next handle, or with `handle` (eHandleInUse when taken, eNullHandle
  // for the null handle); the object is then resident and open for write. With the next handle,
  // eOutOfRange when the drawing has no handle or no room left for the object and those it brings
  // along (see objectsLeft); with `handle`, eOutOfRange when it holds kMostObjects objects already.
  // Nothing is added then.
  Acad::ErrorStatus addObject(AcDbObjectId& id, AcDbObject* object);
  Acad::ErrorStatus addObjectWithHandle(AcDbObjectId& id, AcDbObject* object, AcDbHandle handle);

  std::size_t slotCount() const { return mSlots.size(); }
  // About how many objects are about to go in (a drawing being read), to make room for them.
  void expectObjects(std::size_t count) { mSlotsByHandle.reserve(count); }
  // The slot of creation index `index`; null when there is none.
  ObjectSlot* slotAt(std::size_t index);
  ObjectSlot* slotOfHandle(AcDbHandle handle) const;
  AcDbHandle handseed() const { return mHandseed; }
  // How many new objects can still be added with the next handles: each takes a handle and a slot.
  Adesk::UInt64 objectsLeft() const {
    return std::min<Adesk::UInt64>(kLastHandle - mHandseed.value(), kMostObjects - mSlots.size());
  }
  // Raises the next handle to `handle` (never lowers it).
  void raiseHandseed(AcDbHandle handle);
  // The next additions by addObject get `first`, the handle after it and so on instead of the
  // next handles, while each is free; the first that is not, or the null handle, ends the run. It
  // lets a drawing read keep the handles of objects (and of those each brings along) that go in
  // after ones with later handles.
  void offerHandlesFrom(AcDbHandle first) {
    mOfferedList.clear();
    mOfferedHandles = first;
  }
  // The next additions get `handles` in turn (an addition whose handle is null or taken gets the
  // next handle instead), then the run after the last one as offerHandlesFrom gives it: the objects
  // an object brings along keep their own handles whatever their order in the file.
  void offerHandles(std::span<const AcDbHandle> handles) {
    mOfferedList.assign(handles.rbegin(), handles.rend());
    mOfferedHandles = AcDbHandle();
  }
  // The handle after `handle`; kLastHandle stays itself.
  static AcDbHandle handleAfter(AcDbHandle handle);

  // The main entities (those of model and paper space) in the order they were added.
  void addMainEntity(const AcDbObjectId& entityId);
  // The last main entity that is not erased; null when none.
  AcDbObjectId lastMainEntity() const;
  // The entity after `current` (the first one for null): a container's owned entities follow it,
  // then the next main entity; erased ones are skipped. Null at the end.
  AcDbObjectId nextEntity(AcDbObjectId current) const;

  DatabaseHeader& header() { return mHeader; }
  const DatabaseHeader& header() const { return mHeader; }
  StandardObjectIds& standardIds() { return mStandardIds; }
  const StandardObjectIds& standardIds() const { return mStandardIds; }

  // Observers are not owned; remove one before it goes.
  void addObserver(DatabaseObserver* observer);
  void removeObserver(DatabaseObserver* observer);

  // Called by the objects (see AcDbObject): an addition, the first change within a write open,
  // the close of a changed object.
  void noteAppended(const AcDbObject& object);
  void noteAboutToChange(AcDbObject& object, ObjectSlot& slot);
  void noteClosedAfterChange(const AcDbObject& object, bool cancelled);
  // Whether a write open keeps the object's state before its first change, which a cancel
  // restores. A drawing being read turns it off: its objects are still being set up and nothing
  // cancels their opens.
  void setBeforeImagesKept(bool kept) { mBeforeImagesKept = kept; }
  bool beforeImagesKept() const { return mBeforeImagesKept; }
  // Grows with every change; what caches something of the content compares it.
  std::uint64_t changeCount() const { return mChangeCount; }
  void countChange() { ++mChangeCount; }

  // Whether `database` is a database that exists now.
  static bool isLive(const AcDbDatabase* database);
  // A number no other database of the process has had or will have: what outlives a database
  // (ads names, caches kept beside it) names it by this, never by its address, which a later
  // database may get.
  std::uint64_t serial() const { return mSerial; }
  // The database of that serial while it exists; null after.
  static AcDbDatabase* liveDatabase(std::uint64_t serial);

  // Opens as acdbOpenObject does (`rxClass` null: any class). Without `honourLayerLock` an entity
  // on a locked layer opens for write too: the database's own changes to owned objects.
  static Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                      const AcRxClass* rxClass, bool honourLayerLock = true);
  // An entity whose layer is locked.
  static bool isOnLockedLayer(const AcDbObject& object);

 private:
  ObjectSlot& newSlot(AcDbHandle handle);
  // The handle offered to the next addition; null when none is.
  AcDbHandle takeOfferedHandle();
  bool isFreeHandle(AcDbHandle handle) const;
  AcDbObjectId firstLiveMainEntityFrom(std::size_t position) const;
  AcDbObjectId nextOwnedEntity(const AcDbObjectId& current, const AcDbObjectId& owner) const;

  AcDbDatabase& mDatabase;
  std::uint64_t mSerial;
  ObjectSlots mSlots;
  HandleIndex mSlotsByHandle;
  AcDbHandle mHandseed{1};
  AcDbHandle mOfferedHandles;
  std::vector<AcDbHandle> mOfferedList;  // offered before the run, the next one last
  std::vector<AcDbObjectId> mMainEntities;
  DatabaseHeader mHeader;
  StandardObjectIds mStandardIds;
  std::vector<DatabaseObserver*> mObservers;
  std::uint64_t mChangeCount = 0;
  bool mBeforeImagesKept = true;

  // The owned ids of the container whose entities acdbEntNext is walking, so that a walk over a
  // long polyline costs one step per vertex (while the container itself does not change).
  struct OwnedWalk {
    AcDbObjectId owner;
    AcDbObjectIdArray owned;
    int position = 0;
    std::uint32_t ownerChanges = 0;
  };
  mutable OwnedWalk mOwnedWalk;
};

// While one exists (on this thread), assertReadEnabled lets closed objects be read: the
// database's own bookkeeping reads objects that nobody opened.
class InternalReadScope {
 public:
  InternalReadScope();
  ~InternalReadScope();
  InternalReadScope(const InternalReadScope&) = delete;
  InternalReadScope& operator=(const InternalReadScope&) = delete;

  static bool active();
};

// The object in the slot of `id`, whatever its open state; null for the null id. For the
// database's own bookkeeping, never to change an object.
AcDbObject* residentObject(AcDbObjectId id);

}  // namespace duvrak::db
